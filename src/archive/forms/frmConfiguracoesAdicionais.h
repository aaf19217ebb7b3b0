#pragma once
// "Configurações adicionais": created at start-up and never shown. It holds the clinic's
// cloud-drive client and files patient documents in the clinic's drive (DriveArquivamento):
// the connect with the clinic's stored credentials, the filing, the download, the removal and
// the cloud file's details, each with its questions and messages. The patient cloud-file
// window (frmArquivoProntuarioPacientes) is its one user.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class Dataset;
class TGDFileInfo;
class TGoogleDrive;
struct DriveConsentimento;

class TConfiguracoesAdicionais;

namespace frmConfiguracoesAdicionais {

inline QPointer<TConfiguracoesAdicionais> ConfiguracoesAdicionais;

inline bool CompGerado = false;      // the client has been created
inline bool PDriveConectado = false; // the last connect succeeded
inline int PgMax = 0;                // total and position of the last transfer progress
inline int PgPosition = 0;
inline TGDFileInfo *PParentFI = nullptr; // the item of the last existence check (the client's find cache)

// Whether Shift is held (a removal with it deletes for good); replaceable for the tests.
inline std::function<bool()> ShiftPressionado;
bool shiftPressionadoAgora();

} // namespace frmConfiguracoesAdicionais

class TConfiguracoesAdicionais : public QWidget
{
    Q_OBJECT
public:
    explicit TConfiguracoesAdicionais(QWidget *parent = nullptr);
    ~TConfiguracoesAdicionais() override;

    // Connects the client with the session clinic's credentials: false when its kind allows no
    // connection (nothing sent). A refused sign-in or a failed request passes as its error.
    bool ConectaGoogleDrive();
    // Files a local document for the record: "Enviado." or the failure's message.
    void EnviaArquivo(qint64 pNumProntuario, const QString &pDescricaoArquivo, const QString &pCaminho);
    // Finds the document's cloud file and downloads it where the user picks (the document's
    // name proposed); false when there is no such cloud file.
    bool LocalizaeBaixa(const QString &pNomeArqu, qint64 pProntNumDef);
    // Removes a filed document after the user's confirmation (a second one with Shift held,
    // which deletes for good), or only its row when the cloud file is gone; false when the user
    // declined or the row is not the clinic's.
    bool RemoveArquivo(const QString &pNomeArqu, qint64 pProntNumDef, qint64 pNumControle);
    // Shows the cloud file's details; nothing when there is no such cloud file.
    void FileInfo(const QString &pNomeArqu, qint64 pProntNumDef);

    // Creates the client once (its traffic log named by [Drive] ArquivoLog, off when empty; a
    // log that cannot be written is told in a box, once).
    void CriaComponentes();
    TGoogleDrive *GoogleDrive() const { return m_drive.get(); }

    Dataset *dsDadosConexao = nullptr; // objectName "dsDadosConexão"
    Dataset *dsRefToken = nullptr;

private:
    // "False", "Dir" or "File": the document's cloud file, by its exact name along the clinic's
    // and the patient's folders; sets PParentFI.
    QString LocalizaeConfirmaExistencia(const QString &pNomeArqu, qint64 pProntNumDef);
    bool UploadArquivo(const QString &pastaId, qint64 prontuario, const QString &descricao, const QString &caminho);
    void AbrePasta(const QString &caminho);
    void OnProgress(qint64 position, qint64 total, bool &cancel);
    static void OnAuthCodeRequest(TGoogleDrive &drive, const DriveConsentimento &consentimento, QString &code);

    std::unique_ptr<TGoogleDrive> m_drive;
    bool FCancel = false;
};
