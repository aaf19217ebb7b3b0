#pragma once
// The widgets and layout shared by the SP/SADT expense dialogs ("Taxas de Guia SP/SADT") of the
// 4.00 and the older guides. A dialog derives from QDialog and this struct and builds its screen
// with montaTela().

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

struct TaxasSADTTela
{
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

    // The columns of a list of a guide's other expenses (consulta_outrasdespesas rows), the
    // description `larguraDescricao` pixels wide.
    static QList<GridColumn> colunasDespesas(int larguraDescricao);

protected:
    // Creates the widgets on the dialog and lays them out; the code and expense boxes report
    // their events to the dialog's filter. Returns the grid of `despesas` (GrListaTaxas), its
    // rows coloured by kind.
    DatasetGrid *montaTela(QDialog *dialogo, Dataset *despesas);
};
