#pragma once
// "Taxas de Guia SP/SADT": adds and removes the other-expense rows (gases, fees, rentals) of a
// TISS 4.00 SP/SADT guide from the operator's expense registry, and lists the daily rates
// written elsewhere. The caller sets the four globals and opens it:
//
//   frmIncluiTaxasSADTv400::pIDGuiaTax = guId;  pOpIDTax = opId;  pOpConCodigoTax = conCodigo;
//   frmIncluiTaxasSADTv400::pDataExecucaoTaxa = data;
//   frmIncluiTaxasSADTv400::abre(this);   // then: read the expenses again and re-sum the guide
//
// Every save and removal is one transaction that locks the guide, refuses a guide in a lot and
// numbers the guide's rows again.
#include <QDate>
#include <QDialog>
#include <QPointer>

class Dataset;
class DatasetGrid;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TIncluiTaxasSADTv400;

namespace frmIncluiTaxasSADTv400 {

inline qint64 pIDGuiaTax = 0;       // the guide's GuID
inline qint64 pOpIDTax = 0;         // the guide's operator (OpNumero)
inline qint64 pOpConCodigoTax = -1; // the guide's appointment (Con_Codigo), -1 without one
inline QDate pDataExecucaoTaxa;     // default execution date of a new row
inline QPointer<TIncluiTaxasSADTv400> IncluiTaxasSADTv400;

// Runs the dialog modally on the globals and frees it.
void abre(QWidget *parent);

// The expense kinds' colours, shared by this dialog and the guide's "Taxas" page: their legend
// labels ("lbLegendaGas", "lbLegendaTaxa", "lbLegendaDiaria") and the rows of an expense grid
// ("01" gas, "07" fee/rental, "05" daily rate; black text).
struct Legendas
{
    QLabel *gas = nullptr;
    QLabel *taxa = nullptr;
    QLabel *diaria = nullptr;
};
Legendas criaLegendas(QWidget *parent);
void coloreDespesas(DatasetGrid &grade);

} // namespace frmIncluiTaxasSADTv400

class TIncluiTaxasSADTv400 : public QDialog
{
public:
    explicit TIncluiTaxasSADTv400(QWidget *parent = nullptr);

    QLineEdit *editTaxCodigo = nullptr;
    QComboBox *lkpTaxa = nullptr;
    QDoubleSpinBox *editTaxQtde = nullptr;
    QDoubleSpinBox *editTaxVrUnit = nullptr;
    QDoubleSpinBox *editTaxVrTotal = nullptr;
    QDoubleSpinBox *editTaxRedAcresc = nullptr;
    QLineEdit *edittaxUnidade = nullptr;
    QDateEdit *dtpTaxExecucao = nullptr;
    QComboBox *lkpTaxTabela = nullptr;
    QTableView *GrListaTaxas = nullptr;
    QPushButton *Button4 = nullptr; // "Salvar"
    QPushButton *btnRemove = nullptr;
    QLabel *lbLegendaGas = nullptr;
    QLabel *lbLegendaTaxa = nullptr;
    QLabel *lbLegendaDiaria = nullptr;

    Dataset *dsTaxasGuia = nullptr;

    void LimpaCamposTaxa();
    void editTaxCodigoKeyDown();
    void lkpTaxaExit();
    void editTaxQtdeChange();
    void Button4Click();
    void btnRemoveClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void abreLista();
    void preencheDoItem();
    void dTaxasGuiaDataChange();

    DatasetGrid *m_grade = nullptr;
};
