#pragma once
// The one class of the SP/SADT expense dialogs ("Taxas de Guia SP/SADT") of the 4.00 and the
// older guides: their widgets and layout, the operator's fee list and the TISS tables they offer,
// a fee chosen by its code or in the list filling the boxes, and "Remover" enabled while the
// guide has rows. A dialog derives from this class, builds its screen with montaTela() and
// ligaTela(), and says whose fees it offers, how it reads the guide's rows, computes the total
// and writes or removes a row.

#include <QDate>
#include <QDialog>
#include <QList>

class Dataset;
class DatasetGrid;
struct GridColumn;
class QComboBox;
class QDateEdit;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace DespesasCores {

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

} // namespace DespesasCores

class TaxasSADTTela : public QDialog
{
public:
    ~TaxasSADTTela() override;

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
    Dataset *dsTaxasGuia = nullptr; // the guide's other expenses, the grid

    // Empties the boxes: quantity 1, factor 1, the execution date dataExecucao() (today without one).
    void LimpaCamposTaxa();
    // Enter in the code box: the fee of that code fills the boxes.
    void editTaxCodigoKeyDown();
    // Leaving the fee list: the chosen fee fills the boxes unless it is the one shown already.
    void lkpTaxaExit();
    // The total from the unit value, the quantity and the factor.
    virtual void editTaxQtdeChange() = 0;
    // "Salvar" and "Remover".
    virtual void Button4Click() = 0;
    virtual void btnRemoveClick() = 0;

    // The columns of a list of a guide's other expenses (consulta_outrasdespesas rows), the
    // description `larguraDescricao` pixels wide.
    static QList<GridColumn> colunasDespesas(int larguraDescricao);

protected:
    explicit TaxasSADTTela(QWidget *parent);

    // Creates the widgets on the dialog and lays them out; the code and expense boxes report
    // their events to the dialog's filter. Returns the grid of `despesas` (GrListaTaxas), its
    // rows coloured by kind.
    DatasetGrid *montaTela(QDialog *dialogo, Dataset *despesas);
    // After montaTela: the handlers; a change of any of `recalculam` computes the total again.
    void ligaTela(const QList<QDoubleSpinBox *> &recalculam);

    // The clinic and operator whose fees are offered, and a new row's default execution date.
    virtual qint64 cliIdTaxas() const = 0;
    virtual qint64 opIdTaxas() const = 0;
    virtual QDate dataExecucao() const = 0;
    // (Re)reads the guide's rows into dsTaxasGuia.
    virtual void abreLista() = 0;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The current fee of the operator's list into the boxes.
    void preencheDoItem();
    // "Remover" only while the guide has rows.
    void habilitaRemover();

    bool tabelaSemEscolha = false; // the TISS table list starts with none chosen
    bool codigoAparado = false;    // the typed code is looked up trimmed
};
