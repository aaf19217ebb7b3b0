#pragma once
// The screen and the pricing of the procedure-line dialogs that add units to a guide: the SP/SADT
// ones ("Procedimentos de Guias SADT") of the 4.00 and the older guides (the 4.00 fee guide's too)
// and the older fee guide's. A dialog derives from this class and builds its screen with
// montaTela() (the fee guide's with its own Textos); the lower grid (DBGrid2) is wired by each
// dialog to its own lines. The booking form's line editor lays its screen out its own way from
// the pieces in ProcedimentosSADTPecas; the search, the professional and the check they all
// share are TLinhaProcedimentoDialogo's.
#include "GuiaCodigos.h"
#include "LinhaProcedimento.h"
#include "LinhaProcedimentoDialogo.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QObject;
class QTableView;
class QWidget;
class TGrupoOpcoes;

namespace ProcedimentosSADTPecas {

// The bold heading "lblTitulo".
QLabel *titulo(QWidget *pai, const QString &texto);
// The search: the box "editBusca", the button "btnBusca" ("Procurar"), the procedure catalogue's
// grid "DBGrid1" (DmClinica->dsProcedimento, owned by `dono`), the hidden notice of a full list
// "lbMaxRegistros" and the chosen procedure's name "lbNomeProcedimentoSelecionado" ("Nenhum").
struct Busca
{
    QLineEdit *editBusca = nullptr;
    QPushButton *btnBusca = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *lbMaxRegistros = nullptr;
    QLabel *lbNomeProcedimentoSelecionado = nullptr;
};
Busca busca(QWidget *pai);
// A group of options named `nome` whose buttons are named `nome` + their item ("rbVia0").
TGrupoOpcoes *opcoes(QWidget *pai, const char *nome, const QString &legenda, const QStringList &textos);
// The texts of LinhaProcedimento::vias() and tecnicas(), item by item.
QStringList textosVia();
QStringList textosTecnica();
// The professional: "lkpProfissional" (its events go to `filtro`), "lkpGrauPart" offering `graus`
// (text "code text", data the code) and "editCPFCodigoOP".
struct Profissional
{
    QComboBox *lkpProfissional = nullptr;
    QComboBox *lkpGrauPart = nullptr;
    QLineEdit *editCPFCodigoOP = nullptr;
};
Profissional profissional(QWidget *pai, QObject *filtro, const QList<GuiaCodigos::Item> &graus);

} // namespace ProcedimentosSADTPecas

class ProcedimentosSADTTela : public TLinhaProcedimentoDialogo
{
public:
    ~ProcedimentosSADTTela() override;

    QDoubleSpinBox *editVrMedico = nullptr;
    QLabel *lbPorcMedico = nullptr;
    QLineEdit *editTotalProced = nullptr;
    QLabel *lbPorcVia = nullptr;
    QLabel *lbPorcUco = nullptr;
    QLineEdit *editVrUCOCalc = nullptr;
    QLineEdit *editValorUnit = nullptr;
    QLineEdit *editValorTotal = nullptr;
    QTableView *DBGrid2 = nullptr;
    QPushButton *Button1 = nullptr; // "Remover"

    // The chosen procedure's values into the boxes (quantity 0, the factor fatorInicial()), then
    // the price; every box cleared when none is chosen.
    void CarregaDadosProcedimento();
    // The price of one unit shown, while the calculation is free and a procedure is chosen.
    void CalculaTotal();
    // "Remover": the current line of the lower grid.
    virtual void Button1Click() = 0;

protected:
    explicit ProcedimentosSADTTela(QWidget *parent);

    // The captions that differ between the dialogs (the defaults are the SP/SADT ones).
    struct Textos
    {
        QString titulo = QStringLiteral("PROCEDIMENTOS PARA GUIA SP/SADT");
        QString legendaVia = QStringLiteral("Via de acesso");
        // "Vr. Médico", "Red/Acres", "Vr. Filme", "Vr. UCO" boxes
        QStringList rotulosValores = {QStringLiteral("Vr. Médico:"), QStringLiteral("Red/Acres:"),
                                      QStringLiteral("Vr. Filme:"), QStringLiteral("Vr. UCO:")};
        // participation, route, UCO, unit value and total rows
        QStringList rotulosCalculo = {QStringLiteral("Participação:"), QStringLiteral("Via:"), QStringLiteral("UCO:"),
                                      QStringLiteral("Valor Unitário:"), QStringLiteral("Valor Total:")};
        QString legendaGrade = QStringLiteral("Procedimentos incluídos na GUIA"); // empty: none
        QString rotuloSelecionado; // a caption beside the chosen procedure's name; empty: none
    };

    // Creates the widgets on the dialog and lays them out; lkpGrauPart offers `graus` (text
    // "code text", data the code), lkpProfissional reports its events to the dialog's filter
    // and the upper grid shows the procedure catalogue (DmClinica->dsProcedimento).
    void montaTela(QDialog *dialogo, const QList<GuiaCodigos::Item> &graus, const Textos &textos);
    void montaTela(QDialog *dialogo, const QList<GuiaCodigos::Item> &graus); // the SP/SADT captions
    // After montaTela: the professionals' list and every handler of the screen.
    void ligaTela();

    // The operator of the percentages (read when the dialog shows).
    virtual qint64 opIdPercentuais() const { return opIdBusca(); }
    // Runs when the dialog shows, before the boxes are reset (e.g. reading the guide's lines).
    virtual void aoMostrar() {}
    // The factor a chosen procedure starts with.
    virtual double fatorInicial() const { return 1; }
    // The catalogue's current row changed.
    virtual void dExibeProcedimentoDataChange();
    // What the price of one unit is computed from.
    virtual LinhaProcedimento::EntradaUnidade entradaUnidade() const;
    // The price of one unit over the guide's lines.
    virtual LinhaProcedimento::PrecoUnidade calculaPreco(const LinhaProcedimento::EntradaUnidade &e) = 0;
    void mostraPreco(const LinhaProcedimento::PrecoUnidade &u);

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    LinhaProcedimento::PercentuaisOperadora m_operadora;
    // The calculation's gate: quiet while a procedure's values are being loaded.
    bool LiberaCalculo = false;
};
