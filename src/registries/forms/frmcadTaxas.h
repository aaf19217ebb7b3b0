#pragma once
// The registry of an operator's fees, medical gases, equipment rentals and daily rates
// (taxasmatmed_convenio), with code, TUSS unit and unit value. Opened modally from "Cadastros"
// > "Tabelas" > "Taxas/Gases/Aluguéis", on the shared DmClinica->dsCadTaxas; the guides'
// other-expense dialogs read the same list.
#include <QDialog>
#include <QPointer>
#include <QVariant>

class CaixaNumeroTaxas;
class CatalogDataset;
class CadastroBase;
class DataLink;
class DatasetGrid;
class LineEditBinding;
class LookupComboBinding;
class RadioGroupBinding;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TcadTaxas : public QDialog
{
    Q_OBJECT

public:
    explicit TcadTaxas(QWidget *parent = nullptr);
    ~TcadTaxas() override;

    // The named components.
    QWidget *pnlOperadora = nullptr;
    QComboBox *lkpOperadora = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QLineEdit *editLocalizar = nullptr;
    QPushButton *btnLocalizar = nullptr;
    QTableView *GrListaOperadora = nullptr;
    QLabel *lbLegendaTaxa = nullptr;
    QLabel *lbLegendaGas = nullptr;
    QLabel *lbLegendaDiaria = nullptr;
    QWidget *pnlDados = nullptr;
    QLineEdit *editCodigo = nullptr;
    QLineEdit *editDescricao = nullptr;
    QLineEdit *editDataCadastro = nullptr;
    QLineEdit *editDataAlteracao = nullptr;
    QComboBox *lkpUnidade = nullptr;
    QLineEdit *editPorte = nullptr;
    QLineEdit *editValor = nullptr;
    QLineEdit *editObservacao = nullptr;
    QGroupBox *rgTaxaTipo = nullptr;
    QRadioButton *rbTaxa = nullptr;
    QRadioButton *rbGas = nullptr;
    QRadioButton *rbAluguel = nullptr;
    QRadioButton *rbDiaria = nullptr;
    QComboBox *lkpTabela = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSalvar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    void bindControls();
    void connectHandlers();

    void pesquisar();
    void localizar();
    void incluir();
    void alterar();
    void excluir();
    void salvar();
    // Reopens the list on its operator, with the name condition when `nome` is not blank.
    void abreLista(const QString &nome);

    CatalogDataset *ds = nullptr; // DmClinica->dsCadTaxas
    DataLink *link = nullptr;
    CadastroBase *m_base = nullptr;
    DatasetGrid *grid = nullptr;
    LookupComboBinding *operadora = nullptr;
    CaixaNumeroTaxas *valor = nullptr; // "Valor": reads money as the box shows it
    CaixaNumeroTaxas *porte = nullptr; // "Porte"
    RadioGroupBinding *tipo = nullptr;
    QVariant m_opListado; // the operator "Pesquisar" listed (null before the first)
};

namespace frmcadTaxas {
inline QPointer<TcadTaxas> cadTaxas;
} // namespace frmcadTaxas
