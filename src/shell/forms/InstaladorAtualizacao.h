#pragma once
// The download of a newer installer, started by the login's version check after the user
// agreed. It runs on the user-interface thread's event loop without blocking it: the request
// is asynchronous, so the login goes on and the user keeps working while the bar at the bottom
// of the home page moves. Every question and message is asked on the user-interface thread.
//
//   InstaladorAtualizacao update(ProgressoUpdate, [] { return ConfiguracaoLocal::SalvaDadosConfigIni(); });
//   update.start(QStringLiteral("3.5.0.12"), QStringLiteral("https://host/Setup.exe"));
//
// The installer is "Setup.exe" in the program's temporary folder (Folders::tempFolder(), kept
// open while the update runs: the file checked, written and run is in the folder checked). When
// it is there already for the published version (Session.STDOWNLOADVERSION) and is the user's
// own regular file that neither group nor others may change (checked through a handle that
// follows no link), it is offered at once without a request. Anything else at its name (a link,
// another user's file, a file others may write) is removed and downloaded again; so is an
// installer of another version:
// - only https URLs are followed (plain http only towards this machine, for tests), with the
//   certificate verified, also across redirects;
// - the body is written under a temporary name of its own (its user's alone) and takes the
//   name "Setup.exe" (replacing a link there, never writing through it) only when the
//   answer was a success status and, when the server announced a size, exactly that many bytes
//   arrived; anything else gives "Falha no download do arquivo.", leaves no "Setup.exe" and
//   keeps STDOWNLOADVERSION;
// - after a good download STDOWNLOADVERSION becomes the published version and the local
//   settings file is written.
// On Yes to "A atualização esta pronta para ser instalada, deseja continuar?" the installer is
// checked again through the folder kept open (a file with other names, hard links, is refused
// and removed as well) and set exactly 0700, and the file checked starts through its handle
// (PrivateFiles::openProgram, myProcs::StartProgram), detached with the one argument "/Silent":
// a link swapped in for the folder's name after the check cannot change which file runs. The
// program keeps running. A file changed or gone since the download is not run (it is removed,
// and downloaded again the next time the update is accepted): "Não foi possível iniciar a
// atualização <path>: o arquivo mudou depois de baixado (ou não está mais lá), e o programa não o
// executa. …". A file that cannot start is reported in the default error box ("Não foi possível
// iniciar a atualização <path>: o sistema não conseguiu executar o arquivo."; the system's reason
// goes to the log).
#include "PrivateFiles.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;

class InstaladorAtualizacao : public QObject
{
    Q_OBJECT

public:
    using SaveSettings = std::function<bool()>;
    InstaladorAtualizacao(QProgressBar *bar, SaveSettings saveSettings, QObject *parent = nullptr);
    ~InstaladorAtualizacao() override;

    // Starts the update of a published version; false (and nothing done) while one runs.
    bool start(const QString &version, const QString &url);
    bool isRunning() const { return m_running; }

    // The installer's path: Folders::tempDir() + "/Setup.exe".
    static QString installerPath();
    // The longest pause without data before a download counts as failed (ms).
    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }

Q_SIGNALS:
    // The update ended (downloaded or not, installed or not).
    void finished();

private:
    void download(const QString &url);
    void onReadyRead();
    void onProgress(qint64 received, qint64 total);
    void onFinished();
    void failDownload();
    void offerInstall();
    // The installer's name in the folder.
    static QString installerName();
    void end();

    QPointer<QProgressBar> m_bar;
    SaveSettings m_saveSettings;
    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    PrivateFiles::Folder m_folder;
    std::unique_ptr<PrivateFiles::SaveFile> m_file;
    QString m_version;
    qint64 m_received = 0;
    bool m_writeFailed = false;
    bool m_running = false;
    int m_stallTimeoutMs = 30000;
};
