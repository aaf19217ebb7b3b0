#pragma once
// The one class of the dialogs that enter a guide's procedure line: the 4.00 SP/SADT and fee
// guides' "Procedimentos de Guias SADT", the older SP/SADT and fee guides' and the booking form's
// line editor ("Busca Procedimentos SADT Faturamento"). It holds what they share: the procedure
// search over the operator's price table (DmClinica->dsProcedimento), the route and technique
// options, the professional with his degree and CPF or code, and "Salvar"'s check, which is the
// rule LinhaProcedimento::confereLinha. Each dialog lays its screen out (the SP/SADT ones with
// ProcedimentosSADTTela), names its clinic and operator, its rules and what a checked line does.
#include "GuiaCodigos.h"
#include "LinhaProcedimentoRegras.h"

#include <QDialog>
#include <QGroupBox>
#include <QString>
#include <QStringList>

#include <optional>

class Dataset;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

// A radio group by item index (-1: none chosen), its items in columns.
class TGrupoOpcoes : public QGroupBox
{
public:
    TGrupoOpcoes(const QString &titulo, const QStringList &itens, int colunas, QWidget *parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int item); // -1 clears the choice
    QButtonGroup *grupo() const { return m_grupo; }

private:
    QButtonGroup *m_grupo;
};

class TLinhaProcedimentoDialogo : public QDialog
{
public:
    ~TLinhaProcedimentoDialogo() override;

    // The search: the box, "Procurar", the catalogue's grid, the notice of a full list and the
    // chosen procedure's name ("Nenhum").
    QLineEdit *editBusca = nullptr;
    QPushButton *btnBusca = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *lbMaxRegistros = nullptr;
    QLabel *lbNomeProcedimentoSelecionado = nullptr;
    // The line's values.
    QSpinBox *editQtde = nullptr;
    QDoubleSpinBox *editredAcres = nullptr;
    QDoubleSpinBox *editVrFilme = nullptr;
    QDoubleSpinBox *editVrUCO = nullptr;
    TGrupoOpcoes *rbVia = nullptr;
    TGrupoOpcoes *rbTecnica = nullptr;
    // The professional; ckbMedicoNao ("Não incluir médico com os procedimentos") only where the
    // dialog offers it.
    QComboBox *lkpProfissional = nullptr;
    QComboBox *lkpGrauPart = nullptr;
    QLineEdit *editCPFCodigoOP = nullptr;
    QCheckBox *ckbMedicoNao = nullptr;
    QPushButton *Button2 = nullptr; // "Salvar"
    QPushButton *btnFecha = nullptr;

    // Chooses the professional by Med_ID; false when the list does not hold him.
    bool setProfissional(qint64 medId);
    // "Procurar": the operator's procedures whose code or name starts with the text (20 at most).
    void btnBuscaClick();
    // The chosen professional's CPF into its box.
    void lkpProfissionalCloseUp();
    // "Salvar": the check, then the dialog's own write (grava).
    void Button2Click();

protected:
    explicit TLinhaProcedimentoDialogo(QWidget *parent);

    // The clinic and operator whose procedures the search finds.
    virtual qint64 cliIdBusca() const = 0;
    virtual qint64 opIdBusca() const = 0;
    // What this dialog checks beyond the common checks.
    virtual LinhaProcedimento::RegrasLinha regrasLinha() const = 0;
    // The line passed the check.
    virtual void grava() = 0;
    // The box a refusal puts the focus on.
    virtual QWidget *caixaDe(LinhaProcedimento::CampoLinha campo) const;

    // Creates the list of the clinic's active doctors and fills lkpProfissional from it (once the
    // layout made the box), and connects the search, the professional and "Salvar".
    void ligaBase();

    bool temProcedimento() const;
    // The current procedure of the list.
    LinhaProcedimento::Procedimento procedimento() const;
    // A professional goes with the line: chosen, and "without the doctor" not marked.
    bool comProfissional() const;
    // The chosen professional's columns when he goes with the line and the list holds him.
    std::optional<LinhaProcedimento::Profissional> profissionalDaLinha() const;
    // What the check sees.
    LinhaProcedimento::EntradaLinha entradaLinha() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    Dataset *dsProfissionais = nullptr; // the clinic's active doctors, the dialog's own list
    bool aparaCPF = false;             // the CPF taken from the list is trimmed
};
