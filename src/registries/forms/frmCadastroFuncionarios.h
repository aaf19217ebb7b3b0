#pragma once
// The employee registry ("Cadastro de Funcionarios"): the clinic's employee users, their
// password, the thirteen rights that open the menus and an optional window of login hours.
// It lives in the work-area tab "TFuncionario" and edits the shared DmClinica->dsFuncionario,
// which the menu item re-opens on the session clinic's employees once the form exists.
//
//   auto *form = FormRegistry::into(frmCadastroFuncionarios::CadastroFuncionarios);
//   frmCadastroFuncionarios::PreparaMenu();                 // what the menu item does after
//
// Rights, status and hours changed here take effect at the employee's next login.
#include <QHash>
#include <QPointer>
#include <QWidget>

class ButtonStates;
class CadastroBase;
class DataLink;
class Dataset;
class DatasetGrid;
class MaskedEditBinding;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TCadastroFuncionarios : public QWidget
{
    Q_OBJECT

public:
    explicit TCadastroFuncionarios(QWidget *parent = nullptr);
    ~TCadastroFuncionarios() override;

    // Search and list.
    QLineEdit *editLocalizar;
    QPushButton *btnLocalizar;
    QTableView *GrListaFuncionario;
    // The row.
    QWidget *pnlDados;
    QLineEdit *editLogin, *editDataCadastro, *editDataAlteracao;
    QLabel *lbNomeAlterou;
    QLineEdit *editNome, *editFone1, *editFone2, *editEmail;
    QGroupBox *rgStatus; // "Ativo" A, "Inativo" R
    QLineEdit *editSenha, *editRepeteSenha;
    QGroupBox *gbFormularios, *gbRelatorios;
    QHash<QString, QCheckBox *> ckbDireitos; // by the right's column (FuncionarioRegras::direitos())
    QCheckBox *ckbPermiteAcessoAplicativo;
    QCheckBox *ckbPermiteAcessoLimitado;
    QLineEdit *editHoraIni, *editHoraFim;
    // Buttons.
    QPushButton *btnIncluir, *btnAlterar, *btnInativar, *btnCancelar, *btnSalvar, *btnAjuda;

    // The actions of the buttons.
    void Localizar();
    void Incluir();
    void Alterar();
    void Inativar();
    void Cancelar();
    void Salvar();
    void LimitarClicado();

private:
    void abreTela();
    void montaTela();
    void ligaDados();
    void abreSeFechado();
    void travaHoras();
    void limpaSenhas();
    bool validaSenha();
    bool validaEmail();

    Dataset *m_ds;
    DataLink *m_link;
    DatasetGrid *m_grid;
    CadastroBase *m_base = nullptr;
    ButtonStates *m_estados;
    MaskedEditBinding *m_horaIni = nullptr;
    MaskedEditBinding *m_horaFim = nullptr;
};

namespace frmCadastroFuncionarios {

// The form of the tab, cleared when it is destroyed.
inline QPointer<TCadastroFuncionarios> CadastroFuncionarios;

// What the main menu's "Funcionário" does once the form exists: dsFuncionario re-opened on the
// session clinic's employees.
void PreparaMenu();

} // namespace frmCadastroFuncionarios
