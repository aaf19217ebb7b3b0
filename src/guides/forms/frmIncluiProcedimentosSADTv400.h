#pragma once
// "Procedimentos de Guias SADT": adds executed-procedure lines to the TISS 4.00 guide open in an
// editor (one line of quantity 1 per unit) and removes them. The calling editor gives the dialog
// its lines and guide when it opens it:
//
//   frmIncluiProcedimentosSADTv400::abre(this, {QStringLiteral("C"), medId, opId, dsExecutados, guId, data, lote});
//   // then: refresh the lines, number SeqRef, re-sum and reprice the guide
//
// Each "Salvar" writes its units in one transaction that locks the guide and refuses a guide in
// a lot; each unit is priced with the lines written before it (the 4.00 repeat count).
#include "LinhaProcedimento.h"
#include "ProcedimentosSADTTela.h"

#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QPointer>
#include <QString>

class Dataset;
class DatasetGrid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TIncluiProcedimentosSADTv400;

namespace frmIncluiProcedimentosSADTv400 {

// The dialog's opening: the calling editor's origin and proposals, and what the dialog needs of
// it: its lines dataset (dsExecutados, the guide's lines with Qtde > 0, shown by the lower grid
// and read again after every write), the key and date of its edited guide row (dsGuiaEdit) and
// the lot of its displayed guide row (dsGuia), which do not change while the dialog shows.
struct Abertura
{
    QString origem;                      // SOrigemChamadaS
    qint64 medIdProposto = 0;            // the professional proposed for the lines
    qint64 opId = 0;                     // OpIDBuscaChamada
    Dataset *linhasExecutadas = nullptr; // the editor's lines; not owned
    qint64 guiaId = 0;
    QDate guiaData;
    qint64 guiaCodigoLote = 0;
};

inline QPointer<TIncluiProcedimentosSADTv400> IncluiProcedimentosSADTv400;

// The statement of an editor's lines dataset (parameter pGuiID).
inline const QString kSqlExecutados =
    QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=:pGuiID AND Qtde>0");

// The opening protocol: creates the dialog on the editor's lines, presets the proposed
// professional and degree "12 Clínico", sets the operator, runs it modally and frees it.
void abre(QWidget *parent, const Abertura &abertura);

} // namespace frmIncluiProcedimentosSADTv400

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

class TIncluiProcedimentosSADTv400 : public QDialog, public ProcedimentosSADTTela
{
public:
    explicit TIncluiProcedimentosSADTv400(QWidget *parent = nullptr);
    ~TIncluiProcedimentosSADTv400() override;

    // Points the dialog and its lower grid at the calling editor's guide and lines.
    void ligaEditor(const frmIncluiProcedimentosSADTv400::Abertura &abertura);
    // Chooses the professional by Med_ID; false when the list does not hold him.
    bool setProfissional(qint64 medId);

    void btnBuscaClick();
    void CarregaDadosProcedimento();
    void CalculaTotal();
    void lkpProfissionalCloseUp();
    void Button2Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectHandlers();
    void dExibeProcedimentoDataChange();
    void limpaProfissional();
    bool temProcedimento() const;
    LinhaProcedimento::EntradaUnidade entradaUnidade() const;
    LinhaProcedimento::Procedimento procedimento() const;
    std::optional<LinhaProcedimento::Profissional> profissionalDaLinha(QString *recusa);
    void mostraPreco(const LinhaProcedimento::PrecoUnidade &u);

    Dataset *dsProfissionais = nullptr; // the clinic's active doctors, the dialog's own list
    frmIncluiProcedimentosSADTv400::Abertura m_editor; // the calling editor's guide and lines
    DatasetGrid *m_grade2 = nullptr;
    LinhaProcedimento::PercentuaisOperadora m_operadora;
    // The calculation's gate: quiet while a procedure's values are being loaded.
    bool LiberaCalculo = false;
};
