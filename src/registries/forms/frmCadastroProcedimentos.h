#pragma once
// The procedures of one operator's price table (cad_procedimentos): search, include, alter,
// remove, the total, the classification of the code and the bulk change of the TISS table.
// Opened modally over the operator current in DmClinica->dsCadOperadora, on the shared
// DmClinica->dsCadProcedimentos, which its opener prepares (PreparaTabelaDoOperador).
#include <QDialog>
#include <QPointer>
#include <QString>

class ButtonStates;
class CatalogDataset;
class DataLink;
class DatasetGrid;
class LookupComboBinding;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TCadastroProcedimentos : public QDialog
{
    Q_OBJECT

public:
    // Over the operator current in DmClinica->dsCadOperadora.
    explicit TCadastroProcedimentos(QWidget *parent = nullptr);
    ~TCadastroProcedimentos() override;

    // The operator's coding standard ("01" TUSS, "02" CBHPM, "03" SISAU) the classification
    // label reads: its Op_Padrao when the form is made.
    QString CodigoTipoClasse;

    // The named components.
    QLabel *lbOperadora = nullptr;
    QLineEdit *editLocalizar = nullptr;
    QPushButton *btnLocalizar = nullptr;
    QTableView *GrListaOperadora = nullptr;
    QLabel *lbInformacao = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QWidget *pnlDados = nullptr;
    QLineEdit *editCodigo = nullptr;
    QLabel *lbClassificacao = nullptr;
    QLineEdit *editDescricao = nullptr;
    QLineEdit *editPorteSala = nullptr;
    QLineEdit *editPorteAnest = nullptr;
    QLineEdit *editAux = nullptr;
    QLineEdit *editVrMedico = nullptr;
    QLineEdit *editVrFilme = nullptr;
    QLineEdit *editUco = nullptr;
    QLineEdit *editUcoPorc = nullptr;
    QLineEdit *editUcoValor = nullptr;
    QLineEdit *editSegundoProced = nullptr;
    QLineEdit *editVrTotal = nullptr;
    QComboBox *lkpTabela = nullptr;
    QLineEdit *editData = nullptr;
    QLineEdit *editDataAlteracao = nullptr;
    QPushButton *btnTrocarTabela = nullptr;
    QComboBox *lkpTrocaTabela = nullptr;
    QPushButton *btnAplicar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public Q_SLOTS:
    void done(int result) override;

private:
    void buildLayout();
    void bindControls();
    void connectHandlers();

    qint64 opId() const;
    void localizar();
    void incluir();
    void alterar();
    void excluir();
    void salvar();
    void trocarTabela();
    void aplicar();
    void recalculaTotal(const QString &field);
    void mostraClassificacao();
    void aplicaEstado();

    CatalogDataset *ds = nullptr; // DmClinica->dsCadProcedimentos
    DataLink *link = nullptr;
    DataLink *linkOperadora = nullptr;
    DatasetGrid *grid = nullptr;
    ButtonStates *buttons = nullptr;
    LookupComboBinding *trocaTabela = nullptr;
};

namespace frmCadastroProcedimentos {

// The form's global instance, set by its opener.
inline QPointer<TCadastroProcedimentos> CadastroProcedimentos;

// The registry's list: at most this many procedures, the first by description.
inline constexpr int Limite = 20;

// (Re)opens dsCadProcedimentos on the operator's procedures whose code or description starts
// with the typed text ("%" and "_" matched as themselves), at most Limite of them.
void AbreLista(CatalogDataset *ds, qint64 opId, const QString &texto);

// What the operator registry's "Tabela de Procedimentos" prepares before creating the form,
// over the operator current in DmClinica->dsCadOperadora: dsTerminologias open (or re-read) and
// dsCadProcedimentos on every procedure of the operator (the registry's first 20).
void PreparaTabelaDoOperador();

} // namespace frmCadastroProcedimentos
