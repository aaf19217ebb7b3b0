#pragma once
// "Arquivos de prontuários de pacientes": one patient's documents filed in the clinic's cloud
// drive (controle_drive rows "A"), with filing, download, a new description, removal and the
// cloud file's details, all done by the additional-settings form (frmConfiguracoesAdicionais).
// Who may change a row: an administrator always, an employee on the day it was filed, a doctor
// the rows he filed himself. The search controls are there but stay disabled.
#include <QDialog>
#include <QPointer>

class DataLink;
class Dataset;
class DatasetGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class TConfiguracoesAdicionais;

class TArquivoProntuarioPacientes;

namespace frmArquivoProntuarioPacientes {

inline QPointer<TArquivoProntuarioPacientes> ArquivoProntuarioPacientes;
inline qint64 pPacCodigoArq = 0; // the record the opener shows

// What the window leaves to its opener: the record, the client connected with the session
// clinic's credentials (the form created at start-up), the window's data opened for the clinic
// and the record, and the window run modally. False, nothing opened, when the clinic's
// credentials allow no connection; a refused sign-in or a failed request passes as its error.
bool AbreArquivoProntuario(qint64 pacCodigo);

} // namespace frmArquivoProntuarioPacientes

class TArquivoProntuarioPacientes : public QDialog
{
    Q_OBJECT
public:
    explicit TArquivoProntuarioPacientes(QWidget *parent = nullptr);
    ~TArquivoProntuarioPacientes() override;
    // Opens the patient and his documents ("A") of the clinic.
    void abreDados(qint64 cliId, qint64 pacCodigo);

    Dataset *dsPacienteArquivo = nullptr;
    Dataset *dsArquivoControle = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();

    void FormShow();
    void dPacienteArquivoDataChange();
    void dArquivoControleDataChange();
    void EnableDisableButtons(bool habilita);
    void UploadBtnClick();
    void DownloadBtnClick();
    void RenameBtnClick();
    void RemoveBtnClick();
    void FileInfoBtnClick();
    void ShowMessage(const QString &texto, bool isError);

    bool pacienteCarregado() const;
    bool temLinha() const;
    bool linhaPermitida() const; // the logged user may change the current row
    void atualizaBotoes();
    void releLista(qint64 idControle);
    qint64 pacCodigo() const;
    TConfiguracoesAdicionais &configuracoes() const;

    qint64 m_cliId = 0;
    DataLink *dPacienteArquivo = nullptr;
    DataLink *dArquivoControle = nullptr;
    DatasetGrid *grid = nullptr;
    QTableView *GrListaPaciente = nullptr;
    QPushButton *UploadBtn = nullptr;
    QPushButton *DownloadBtn = nullptr;
    QPushButton *RenameBtn = nullptr;
    QPushButton *RemoveBtn = nullptr;
    QPushButton *FileInfoBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QLineEdit *SearchEd = nullptr;
    QPushButton *SearchBtn = nullptr;
    QPushButton *ClearBtn = nullptr;
    QLabel *lbConectado = nullptr;
    QProgressBar *ProgressBar = nullptr;
};
