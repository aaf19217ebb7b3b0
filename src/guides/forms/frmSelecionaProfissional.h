#pragma once
// "Selecione o profissional": the executing professional of procedure lines, his degree of
// participation and his CPF or code at the operator. The dialog lists the clinic's active
// doctors itself (the agenda rewrites and moves the shared dsMedicos) and hands the chosen
// doctor's row, re-read through dsMedicoGuia, to the caller: SelecionaProfGuiaSADT() is true after
// "Salvar".
#include <QComboBox>
#include <QDialog>
#include <QString>

class Dataset;
class QLineEdit;

// The professional's box: the Delete key clears the choice.
class TLookupProfissional : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class TSelecionaProfissional : public QDialog
{
public:
    explicit TSelecionaProfissional(QWidget *parent = nullptr);

    struct Profissional
    {
        qint64 medId = 0;
        QString nome;
        QString grau;        // the two-digit degree code
        QString codigoOpCPF; // as typed
        QString crmTabTISS;  // Med_CRMTabTISS
        QString crmNum;      // Med_CRMNum
        QString crmUF;       // Med_CRMUF
        QString cbo;         // Cbo_Codigo
    };

    TLookupProfissional *lkpProfissional = nullptr;
    QComboBox *lkpGrauPart = nullptr;
    QLineEdit *editCPFCodigoOP = nullptr;

    // Chooses a doctor by Med_ID (a caller's preset); false when the list does not hold him.
    bool setProfissional(qint64 medId);
    qint64 profissionalId() const; // 0 when none chosen
    // Closing the professional's list, or the caller after a preset: the chosen doctor's
    // CPF into the CPF box.
    void lkpProfissionalCloseUp();
    // The choice after "Salvar".
    const Profissional &escolhido() const { return m_escolhido; }
    // True after "Salvar"; "Fechar" and the window's button leave it false.
    bool SelecionaProfGuiaSADT() const { return m_salvou; }
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void releMedicoGuia(qint64 medId);
    void salvar();

    Dataset *dsProfissionais = nullptr;
    Profissional m_escolhido;
    bool m_salvou = false;
};
