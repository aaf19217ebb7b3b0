#pragma once
// The contacts book ("Agenda de Contatos"), opened in its own tab of the work area: the
// clinic's people and companies that are not patients, in agenda_telefonica through the shared
// DmClinica->dsAgendaTelefonica (its search given as parameters). A searchable list on the left
// (a contains search, run 500 ms after the last change of the text) and the current contact's
// card on the right. Rows are never deleted: "Remover" marks them "R".
#include <QPointer>
#include <QWidget>

class ButtonStates;
class CadastroBase;
class DataLink;
class DatasetGrid;
class Dataset;
class DeferredTimer;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class TAgendaTelefonica;

namespace frmAgendaTelefonica {
// The form while it exists.
inline QPointer<TAgendaTelefonica> AgendaTelefonica;
} // namespace frmAgendaTelefonica

class TAgendaTelefonica : public QWidget
{
    Q_OBJECT

public:
    explicit TAgendaTelefonica(QWidget *parent = nullptr);
    ~TAgendaTelefonica() override;

    // --- buttons ---
    QPushButton *btnNovo;
    QPushButton *btnEditar;
    QPushButton *btnRemover;
    QPushButton *btnSalvar;
    QPushButton *btnCancelar;

    // --- search and list ---
    QLineEdit *edtLocalizar;
    QGroupBox *rgStatusPesquisa; // "Ativos", "Removidos"
    QTableView *GrListaAgenda;
    DeferredTimer *tmrBusca;

    // --- the card ---
    QWidget *pnlCabecalho;
    QLineEdit *edtNome;
    QLineEdit *edtApelido;
    QGroupBox *rgTipoPessoa; // "Física" = "F", "Jurídica" = "J"
    QLabel *imgFoto;
    QPushButton *btnFoto;
    QLabel *lblObrigNome;
    QLabel *lblObrigCelular;
    QLabel *lblObrigEmail;
    QTabWidget *pgcDados;
    QWidget *tsGeral;
    QWidget *tsEndereco;
    QWidget *tsObservacoes;
    QLineEdit *edtCelular;
    QLineEdit *edtFone1;
    QLineEdit *edtFone2;
    QLineEdit *edtEmail;
    QLineEdit *edtLinkedin;
    QLineEdit *edtCPFCNPJ;
    QDateEdit *edtDataNascimento;
    QLineEdit *edtTags;
    QLineEdit *edtSite;
    QLineEdit *edtCEP;
    QLineEdit *edtEndereco;
    QLineEdit *edtNumero;
    QLineEdit *edtComplemento;
    QLineEdit *edtBairro;
    QLineEdit *edtCidade;
    QLineEdit *edtEstado;
    QPlainTextEdit *memObservacao;

    // Reads the list again for the search text and status, keeping the row number.
    void AtualizarListaContatos();

private:
    void abreTela();
    void buildLayout();
    void bindFields();
    void aplicarEdicao();

    void novo();
    void editar();
    void remover();
    void cancelar();
    void salvar();
    void foto();
    void consultaCep();
    bool validar();
    void esconderMarcas();

    Dataset *ds() const;

    DataLink *m_link = nullptr;
    CadastroBase *m_base = nullptr;
    DatasetGrid *m_grid = nullptr;
    QList<QRadioButton *> m_status;
};
