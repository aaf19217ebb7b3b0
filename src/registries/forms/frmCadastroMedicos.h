#pragma once
// The doctor registry ("Cadastro de Médicos"): the clinic's professionals, their council
// identity (the login), specialties, password, administrator flag and the operators they
// attend. It lives in the work-area tab "TMedico" and edits the shared DmClinica->dsMedicos2,
// which the requesting-doctor dialog shares (see frmCadastroMedicoSolicitante.h).
//
//   frmCadastroMedicos::PreparaMenu();                      // what the menu item prepares
//   auto *form = FormRegistry::into(frmCadastroMedicos::CadastroMedicos);
#include <QPointer>
#include <QWidget>

class ButtonStates;
class CadastroBase;
class DataLink;
class Dataset;
class DatasetGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

class TCadastroMedicos : public QWidget
{
    Q_OBJECT

public:
    explicit TCadastroMedicos(QWidget *parent = nullptr);
    ~TCadastroMedicos() override;

    // Search.
    QLineEdit *editLocalizar;
    QPushButton *btnLocalizar;
    QGroupBox *rgStatusPEsquisa;     // "Ativos" A, "Inativos" I, "Removidos" E, "Solicitante" S
    QTableView *GrListaMedico;
    // Pages.
    QTabWidget *pgcMedico;
    QWidget *tsDadosBasicos;
    QWidget *tsOutrasInformacoes;
    // "Dados Básicos": the row.
    QWidget *pnlDados;
    QLineEdit *editNome, *editFone1, *editFone2, *editMail, *editRG, *editCPF;
    QLineEdit *editCRMNum, *editUF;
    QLineEdit *editCRM, *editLogin;  // the council identity, composed by the save (grey)
    QComboBox *lkpConselho, *lkpEspecialidade, *lkpEspecialidade2;
    QGroupBox *rgStatus;             // "Ativo" A, "Inativo" I, "Excluido" E, "Solicitante" S
    QCheckBox *ckbAdministrador, *ckbPreviaAgendaEmail;
    QLineEdit *editSenha, *editRepeteSenha;
    QLabel *lbConfirmacaoEmail;
    // "Outras Informações": the operators the doctor attends.
    QTableView *GrOpLista, *GrOpMed;
    QPushButton *btnIncluirOperadora, *btnRemoverOperadora;
    // Buttons.
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnCancelar, *btnSalvar;
    QPushButton *btnReenviarEmail, *btnCooperativas, *btnAjuda;

    // The form's own queries of the operators page.
    Dataset *dsOpLista; // the operators the doctor does not have (MedicosCadastro::criaOperadorasForaDoMedico)
    Dataset *dsOpMed;   // the operators it has (MedicosCadastro::criaOperadorasDoMedico)

    // The actions of the buttons.
    void Localizar();
    void Incluir();
    void Alterar();
    void Cancelar();
    void Excluir();
    void Salvar();
    void Cooperativas();
    void CarregaOperadoras();
    void IncluirOperadora();
    void RemoverOperadora();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void abreTela();
    void montaTela();
    void ligaDados();
    void ConfigureEmailConfirmation();
    void limpaSenhas();
    bool validaEmail();
    bool validaSenha();
    QString letraStatusPesquisa() const;

    QPointer<Dataset> m_ds; // DmClinica->dsMedicos2, which may go before the form at exit
    DataLink *m_link;
    DatasetGrid *m_grid;
    DatasetGrid *m_gridOpLista;
    DatasetGrid *m_gridOpMed;
    CadastroBase *m_base = nullptr;
    ButtonStates *m_estados;
};

namespace frmCadastroMedicos {

// The form of the tab, cleared when it is destroyed.
inline QPointer<TCadastroMedicos> CadastroMedicos;

// What the main menu's "Médico" does before creating the form: dsCBO and dsConselho refreshed
// (opened when closed) and dsMedicos2 re-opened on the clinic's first twenty active doctors.
void PreparaMenu();

} // namespace frmCadastroMedicos
