#include "InstaladorAtualizacao.h"

#include "BlockingHttp.h"
#include "Dialogs.h"
#include "Folders.h"
#include "PrivateFiles.h"
#include "Session.h"
#include "WriteFailure.h"
#include "myProcs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace {
const QString kCaption = QStringLiteral("VESTREL DIZEZURI");
const QString kFalha = QStringLiteral("Falha no download do arquivo.");
const QString kPronta = QStringLiteral("A atualização esta pronta para ser instalada, deseja continuar?");
} // namespace

InstaladorAtualizacao::InstaladorAtualizacao(QProgressBar *bar, SaveSettings saveSettings, QObject *parent)
    : QObject(parent), m_bar(bar), m_saveSettings(std::move(saveSettings))
{}

InstaladorAtualizacao::~InstaladorAtualizacao()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    if (m_file)
        m_file->cancel();
}

QString InstaladorAtualizacao::installerName()
{
    return QStringLiteral("Setup.exe");
}

QString InstaladorAtualizacao::installerPath()
{
    const QString folder = Folders::tempDir();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(installerName());
}

bool InstaladorAtualizacao::start(const QString &version, const QString &url)
{
    if (m_running)
        return false;
    m_running = true;
    m_version = version;

    // The folder is made or checked and kept open; one that cannot be made, or is refused, ends
    // the update with why.
    m_folder = Folders::tempFolder();
    if (!m_folder.isOpen()) {
        Dialogs::showError(Folders::tempFolderMessage(m_folder));
        end();
        return true;
    }

    // The installer of this published version is here already: offered without a download when
    // it is the user's own file no one else may change. Anything else at its name is no
    // installer of the program's: it goes, and the download comes again.
    if (version == Session.STDOWNLOADVERSION && PrivateFiles::claimProgram(m_folder, installerName())) {
        offerInstall();
        end();
        return true;
    }
    if (!PrivateFiles::removeFile(m_folder, installerName())) {
        Dialogs::showError(QStringLiteral("Não foi possível substituir o arquivo %1.")
                               .arg(WriteFailure::shownPath(m_folder.filePath(installerName()))));
        end();
        return true;
    }
    download(url);
    return true;
}

void InstaladorAtualizacao::download(const QString &url)
{
    const QUrl target(url);
    if (!BlockingHttp::isAllowedUrl(target)) {
        failDownload();
        return;
    }
    // a private file of the program's, written under a new name and renamed over "Setup.exe"
    // when complete: a link at the name is replaced, never written through
    const QString path = m_folder.filePath(installerName());
    m_file = std::make_unique<PrivateFiles::SaveFile>(m_folder, installerName());
    if (!m_file->open()) {
        const QString message = WriteFailure::message(*m_file, path);
        m_file.reset();
        Dialogs::showError(message);
        end();
        return;
    }
    m_received = 0;
    m_writeFailed = false;
    if (m_bar) {
        m_bar->setRange(0, 1);
        m_bar->setValue(0);
    }
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(m_stallTimeoutMs);
    m_reply = m_network->get(request);
    QNetworkReply *reply = m_reply;
    // A redirect is followed only to an address the policy allows (never from https to http).
    connect(reply, &QNetworkReply::redirected, this, [reply](const QUrl &to) {
        if (BlockingHttp::isAllowedUrl(to))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, this, &InstaladorAtualizacao::onReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &InstaladorAtualizacao::onProgress);
    connect(reply, &QNetworkReply::finished, this, &InstaladorAtualizacao::onFinished);
}

void InstaladorAtualizacao::onReadyRead()
{
    if (!m_reply || !m_file)
        return;
    const QByteArray chunk = m_reply->readAll();
    // Only the body of a success answer is the installer.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300)
        return;
    if (m_file->device().write(chunk) != chunk.size())
        m_writeFailed = true;
    m_received += chunk.size();
}

void InstaladorAtualizacao::onProgress(qint64 received, qint64 total)
{
    if (!m_bar)
        return;
    // With an announced size the bar shows how much of it arrived; without one it can only be
    // full of what arrived.
    const int scale = total > 0 && total > std::numeric_limits<int>::max() ? 1024 : 1;
    if (total > 0) {
        m_bar->setRange(0, int(total / scale));
        m_bar->setValue(int(std::min(received, total) / scale));
    } else {
        const int done = int(std::min<qint64>(received, std::numeric_limits<int>::max()));
        m_bar->setRange(0, std::max(done, 1));
        m_bar->setValue(done);
    }
}

void InstaladorAtualizacao::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    onReadyRead();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool complete = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 && !m_writeFailed
                          && (!announced.isValid() || announced.toLongLong() == m_received);
    m_reply = nullptr;
    reply->deleteLater();

    if (!complete || !m_file->commit()) {
        failDownload();
        return;
    }
    m_file.reset();
    Session.STDOWNLOADVERSION = m_version;
    if (m_saveSettings && !m_saveSettings())
        Dialogs::showError(QStringLiteral("Não foi possível gravar as configurações locais (%1).")
                               .arg(QStringLiteral("VestrelCONF.INI")));
    if (!PrivateFiles::claimProgram(m_folder, installerName())) {
        Dialogs::messageBox(QStringLiteral("Não foi possível baixar o arquivo."), kCaption, Dialogs::Icon::Information,
                            Dialogs::Ok, Dialogs::Ok);
    } else {
        offerInstall();
    }
    end();
}

void InstaladorAtualizacao::failDownload()
{
    if (m_file) {
        m_file->cancel();
        m_file.reset();
    }
    if (m_bar)
        m_bar->setValue(m_bar->minimum());
    Dialogs::showMessage(kFalha);
    end();
}

void InstaladorAtualizacao::offerInstall()
{
    if (Dialogs::messageBox(kPronta, kCaption, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No)
        != Dialogs::Yes)
        return;
    // checked again through the folder checked, set exactly 0700 and kept open: the file started
    // is the one checked, whatever the folder's name holds by now
    const QString path = m_folder.filePath(installerName());
    const PrivateFiles::Program installer = PrivateFiles::openProgram(m_folder, installerName());
    if (!installer.isOpen()) {
        // changed or gone since the download: removed by the check (the log says why), never run
        Dialogs::showError(
            QStringLiteral("Não foi possível iniciar a atualização %1: o arquivo mudou depois de baixado "
                           "(ou não está mais lá), e o programa não o executa. Ele será baixado de novo "
                           "quando a atualização for aceita outra vez.")
                .arg(WriteFailure::shownPath(path)));
        return;
    }
    QString reason;
    if (!myProcs::StartProgram(installer, {QStringLiteral("/Silent")}, &reason)) {
        // the system's own (English) text goes to the log
        qWarning("Início de %s: %s", qPrintable(path), qPrintable(reason));
        Dialogs::showError(
            QStringLiteral("Não foi possível iniciar a atualização %1: o sistema não conseguiu executar o arquivo.")
                .arg(WriteFailure::shownPath(path)));
    }
}

void InstaladorAtualizacao::end()
{
    if (!m_running)
        return;
    m_running = false;
    m_folder = PrivateFiles::Folder();
    Q_EMIT finished();
}
