#pragma once
// The patient registry ("Cadastro de Pacientes"), always modal. It searches, includes, alters
// and inactivates the clinic's patients through the shared DmClinica->dsVestrelPaciente, so the
// row current when it closes is the patient its opener reads afterwards (an empty dataset:
// none). The opener says how it calls the form (OrigemChamadaCADPAC):
//   Menu          search enabled, required fields not enforced (also the default);
//   AlterarAgenda the opener positioned dsVestrelPaciente on one patient: search disabled;
//   Validar       the clinic's required fields are painted at show and enforced by the save.
//
//   auto *form = new TCadastroPacientes({.OrigemChamadaCADPAC = frmCadastroPacientes::Origem::AlterarAgenda}, this);
//   form->editLocalizar->setText(nome);
//   Forms::execModal(form);
#include <QDialog>
#include <QPointer>
#include <QString>

#include "DataBindings.h"

class ButtonStates;
class CadastroBase;
class CatalogDataset;
class Dataset;
class DatasetGrid;
class LookupComboBinding;
class MaskedEditBinding;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;
class TCadastroPacientes;

namespace frmCadastroPacientes {
inline QPointer<TCadastroPacientes> CadastroPacientes;
// How the form is called (see above).
enum class Origem { Menu, AlterarAgenda, Validar };
struct Abertura
{
    Origem OrigemChamadaCADPAC = Origem::Menu;
};
} // namespace frmCadastroPacientes

class TCadastroPacientes : public QDialog
{
    Q_OBJECT

public:
    // As the menu opens it.
    explicit TCadastroPacientes(QWidget *parent = nullptr);
    explicit TCadastroPacientes(const frmCadastroPacientes::Abertura &abertura, QWidget *parent = nullptr);

    frmCadastroPacientes::Origem origemChamada() const { return m_abertura.OrigemChamadaCADPAC; }
    ~TCadastroPacientes() override;

    // --- buttons ---
    QPushButton *btnIncluir;
    QPushButton *btnAlterar;
    QPushButton *btnInativar;
    QPushButton *btnCancelar;
    QPushButton *btnSalvar;
    QPushButton *btnImplantes;
    QPushButton *btnArquivo;
    QPushButton *btnFinanceiro;
    QPushButton *btnExames;
    QToolButton *btnAjuda;

    // --- search (Panel7) and list ---
    QWidget *Panel7;
    QLineEdit *editLocalizar;
    QPushButton *btnLocalizar;
    QGroupBox *rgTipoBusca;
    QRadioButton *rbNome;
    QRadioButton *rbProntuario;
    QRadioButton *rbCPF;
    QGroupBox *rgStatusPEsquisa;
    QRadioButton *rbAtivos;
    QRadioButton *rbInativos;
    QTableView *GrListaPaciente;

    QTabWidget *PageControl1;
    QWidget *tsInformacoesGerais;
    QWidget *tsOutrasInformacoes;

    // --- "Informações Gerais" ---
    QWidget *pnlGerais;
    QLineEdit *editPac_Codigo;
    QLineEdit *editPac_Data;
    QLineEdit *editPac_Nome;
    QLineEdit *editPac_Fone1;
    QLineEdit *editPac_Fone2;
    QLineEdit *editPac_Email;
    QLineEdit *editPac_CEP;
    QLineEdit *editPac_Endereco;
    QLineEdit *editPac_Num;
    QLineEdit *editPac_Comp;
    QLineEdit *editPac_Bairro;
    QLineEdit *editPac_Cidade;
    QLineEdit *editPac_Estado;
    QLineEdit *editPac_CPF;
    QCheckBox *ckbEstrangeiro;
    QLineEdit *editPac_RG;
    QLineEdit *editPac_Pai;
    QLineEdit *editPac_Mae;
    QLineEdit *editPac_Nascimento;
    QLineEdit *editPac_SUS;
    QGroupBox *rgSexo;
    QGroupBox *rgStatus;
    QLineEdit *editpac_nacionalidade;
    QLineEdit *editpac_profissao;
    QGroupBox *rgEstadoCivil;
    QLineEdit *editPac_DataAlteracao;
    QLineEdit *editFunNomeIncluiu;
    QLineEdit *editFunNomeAlterou;
    QLabel *lbWhatsApp;
    QPushButton *btnVoltarMensagens;

    // --- "Outras Informações" ---
    QWidget *pnlOutras;
    QComboBox *cbOperadora;
    QLineEdit *editPac_Plano;
    QLineEdit *editPac_Matricula;
    QLineEdit *editPac_Via;
    QLineEdit *editPac_Validade;
    QComboBox *cbOperadora2;
    QLineEdit *editPac_Plano2;
    QLineEdit *editPac_Matricula2;
    QLineEdit *editPac_Via2;
    QLineEdit *editPac_Validade2;
    QTextEdit *memoObservacao;
    QTextEdit *memoPendencias;
    QPlainTextEdit *memoInadimplentes;

    // The required-field check of the clinic's "P" row on the current patient: returns whether
    // every one passed, and paints every field the save would refuse (the required ones, and the
    // name, a phone, a wrong CPF or e-mail); it only paints.
    bool ValidaCamposObrigPacientes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void abreTela();
    void buildLayout();
    void bindFields();
    void applyState(int state);

    void tipoBuscaMudou();
    void localizar();
    void incluir();
    void alterar();
    void inativar();
    void salvar();
    bool validaSalvar();
    void verificaDuplicado(const QString &coluna);
    void limpaOperadora(bool segunda);
    void mostraInadimplentes();
    void voltarMensagens();
    void abrirImplantes();
    void abrirFinanceiro();
    void abrirExames();
    void abrirArquivo();

    Dataset *ds() const;

    frmCadastroPacientes::Abertura m_abertura;
    DataLink *m_link = nullptr;
    DatasetGrid *m_grid = nullptr;
    CadastroBase *m_base = nullptr;
    ButtonStates *m_buttons = nullptr;
    MaskedEditBinding *m_cpf = nullptr;
    Dataset *dsConfiguraMensagens = nullptr;
};
