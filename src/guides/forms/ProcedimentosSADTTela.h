#pragma once
// The widgets and layout shared by the procedure-line dialogs of the guides: the SP/SADT ones
// ("Procedimentos de Guias SADT") of the 4.00 and the older guides and the older fee guide's. A
// dialog derives from QDialog and this struct and builds its screen with montaTela() (the fee
// guide's with its own Textos); the lower grid (DBGrid2) is wired by each dialog to its own
// lines. The booking form's line editor lays its screen out its own way from the pieces in
// ProcedimentosSADTPecas.
#include "GuiaCodigos.h"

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

struct ProcedimentosSADTTela
{
    QLineEdit *editBusca = nullptr;
    QPushButton *btnBusca = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *lbNomeProcedimentoSelecionado = nullptr;
    QLabel *lbMaxRegistros = nullptr;
    QComboBox *lkpProfissional = nullptr;
    QComboBox *lkpGrauPart = nullptr;
    QLineEdit *editCPFCodigoOP = nullptr;
    QCheckBox *ckbMedicoNao = nullptr;
    QDoubleSpinBox *editVrMedico = nullptr;
    QDoubleSpinBox *editredAcres = nullptr;
    QDoubleSpinBox *editVrFilme = nullptr;
    QDoubleSpinBox *editVrUCO = nullptr;
    TGrupoOpcoes *rbVia = nullptr;
    TGrupoOpcoes *rbTecnica = nullptr;
    QSpinBox *editQtde = nullptr;
    QLabel *lbPorcMedico = nullptr;
    QLineEdit *editTotalProced = nullptr;
    QLabel *lbPorcVia = nullptr;
    QLabel *lbPorcUco = nullptr;
    QLineEdit *editVrUCOCalc = nullptr;
    QLineEdit *editValorUnit = nullptr;
    QLineEdit *editValorTotal = nullptr;
    QTableView *DBGrid2 = nullptr;
    QPushButton *Button2 = nullptr; // "Salvar"
    QPushButton *Button1 = nullptr; // "Remover"
    QPushButton *btnFecha = nullptr;

protected:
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
};
