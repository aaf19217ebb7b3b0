#pragma once
// The supplier registry ("Cadastro de Fornecedores"), opened in its own tab of the work area.
// It keeps the clinic's suppliers and payees in fornecedor_financeiro through the shared
// DmClinica->dsFornecedor (its search given as parameters): search by name, kind and status,
// include, alter, remove (the row stays, with status "I") and save with the required fields
// of the clinic's "F" settings row.
#include <QPointer>
#include <QWidget>

class ButtonStates;
class CadastroBase;
class DataLink;
class DatasetGrid;
class Dataset;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTextEdit;
class TCadastroFornecedor;

namespace frmCadastroFornecedor {
// The form while it exists.
inline QPointer<TCadastroFornecedor> CadastroFornecedor;
} // namespace frmCadastroFornecedor

class TCadastroFornecedor : public QWidget
{
    Q_OBJECT

public:
    explicit TCadastroFornecedor(QWidget *parent = nullptr);
    ~TCadastroFornecedor() override;

    // --- the bar of buttons ---
    QPushButton *btnIncluir;
    QPushButton *btnAlterar;
    QPushButton *btnExcluir;
    QPushButton *btnCancelar;
    QPushButton *btnSalvar;

    // --- search and list ---
    QLineEdit *editLocalizar;
    QPushButton *btnLocalizar;
    QGroupBox *rgStatusPEsquisa; // "Ativos", "Removidos"
    QGroupBox *rgTipoFor;        // "Todos", "Serviço", "Manutenção", "Distribuidor", "Fabricante"
    QTableView *GrListaFornecedor;
    QLabel *lbInformacao;

    // --- the record ---
    QWidget *pnlCadastro;
    QLineEdit *editFor_Codigo;
    QLineEdit *editFor_Data;
    QLineEdit *editForPagNome;
    QLineEdit *editFor_CNPJCPF;
    QLineEdit *editFor_Fone1;
    QLineEdit *editFor_Fone2;
    QLineEdit *editFor_Mail;
    QLineEdit *editFor_CEP;
    QLineEdit *editFor_Endereco;
    QLineEdit *editFor_Num;
    QLineEdit *editFor_Comp;
    QLineEdit *editFor_Bairro;
    QLineEdit *editFor_Cidade;
    QLineEdit *editFor_Estado;
    QGroupBox *rgStatus;         // "Ativo" = "A", "Removido" = "I"
    QGroupBox *rgTipoFornecedor; // "Serviço", "Manutenção", "Distribuidor", "Fabricante"
    QTextEdit *memoFor_Observacao;

private:
    void abreTela();
    void buildLayout();
    void bindFields();
    void applyState(int state);

    void abrirLista();
    void localizar();
    void incluir();
    void alterar();
    void excluir();
    void salvar();
    QWidget *campo(const QString &coluna) const;

    Dataset *ds() const;

    DataLink *m_link = nullptr;
    DatasetGrid *m_grid = nullptr;
    CadastroBase *m_base = nullptr;
    ButtonStates *m_buttons = nullptr;
    QList<QRadioButton *> m_statusPesquisa;
    QList<QRadioButton *> m_tipoPesquisa;
};
