#pragma once
// The requesting-doctor registry ("Cadastro de Médico Solicitante"): a modal dialog the guide
// editors open to register, on the fly, the outside doctor who requested an exam. Requesting
// doctors are rows of cad_medicos with Med_Status "S"; they never log in. The dialog works on
// the shared DmClinica->dsMedicos2, the doctor registry's list.
//
// The guide editors open it through the one opener, which refuses while the doctor registry
// has a pending change on that dataset:
//
//   if (frmCadastroMedicoSolicitante::AbreCadastroMedicoSolicitante(this))
//       ... DmClinica->dsMedicoSolicitante has been refreshed ...
#include <QDialog>
#include <QPointer>

class ButtonStates;
class CadastroBase;
class DataLink;
class Dataset;
class DatasetGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TCadastroMedicoSolicitante : public QDialog
{
    Q_OBJECT

public:
    explicit TCadastroMedicoSolicitante(QWidget *parent = nullptr);
    ~TCadastroMedicoSolicitante() override;

    QLineEdit *editLocalizar;
    QPushButton *btnLocalizar;
    QTableView *GrListaMedico;
    QWidget *pnlDados;
    QLabel *lbCodigo, *lbData;
    QLineEdit *editNome, *editCRMNum, *editUF, *editCRM;
    QComboBox *lkpConselho, *lkpEspecialidade;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnCancelar, *btnSalvar, *btnAjuda;

    void Localizar();
    void Incluir();
    void Alterar();
    void Cancelar();
    void Excluir();
    void Salvar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void montaTela();
    void ligaDados();

    QPointer<Dataset> m_ds; // DmClinica->dsMedicos2, which may go before the form at exit
    DataLink *m_link;
    DatasetGrid *m_grid;
    CadastroBase *m_base = nullptr;
    ButtonStates *m_estados;
};

namespace frmCadastroMedicoSolicitante {

// The text of the opener's refusal while the doctor registry includes or edits a doctor.
QString avisoCadastroEmEdicao();

// Opens the dialog as the guide editors do: dsMedicos2 re-opened on the clinic's requesting
// doctors with an empty list, the dialog run modally and freed, then dsMedicoSolicitante
// refreshed (when open), so a doctor saved in the dialog can be chosen at once.
// While dsMedicos2 is being inserted or edited (the doctor registry's pending change, which
// re-opening would drop) it says so, opens nothing and returns false.
bool AbreCadastroMedicoSolicitante(QWidget *parent = nullptr);

} // namespace frmCadastroMedicoSolicitante
