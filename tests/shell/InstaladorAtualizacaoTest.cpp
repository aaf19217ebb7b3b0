// The download of a newer installer: asynchronous, through the web policy, written under a
// temporary name, counted as done only when the whole announced body arrived; the installer
// starts detached with "/Silent" while the program goes on.
#include "Folders.h"
#include "HttpDouble.h"
#include "InstaladorAtualizacao.h"
#include "ConfiguracaoLocal.h"
#include "LocalSettings.h"
#include "ScriptedDialogs.h"
#include "Session.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kPronta = QStringLiteral("A atualização esta pronta para ser instalada");

// A served "installer": a script that writes how many arguments it got and each of them to
// args.txt beside itself.
const QByteArray kScript = "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n";

class InstallerDownload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(Folders::tempDir()).removeRecursively();
        Session.STDOWNLOADVERSION = QStringLiteral("3.5.0.1");
        LocalSettings::remove(QStringLiteral("URL"), QStringLiteral("VERSAO"));
        update = std::make_unique<InstaladorAtualizacao>(&bar, [] { return ConfiguracaoLocal::SalvaDadosConfigIni(); });
    }
    void TearDown() override { QDir(Folders::tempDir()).removeRecursively(); }

    // Starts and lets the event loop run until the update ended.
    void run(const QString &version, const QString &url)
    {
        QSignalSpy ended(update.get(), &InstaladorAtualizacao::finished);
        ASSERT_TRUE(update->start(version, url));
        EXPECT_TRUE(update->isRunning() || ended.count() == 1);
        EXPECT_TRUE(ended.count() == 1 || ended.wait(15000));
    }
    static QString setup() { return InstaladorAtualizacao::installerPath(); }
    static QString args() { return QDir(Folders::tempDir()).filePath(QStringLiteral("args.txt")); }
    static QStringList leftovers() { return QDir(Folders::tempDir()).entryList(QDir::Files | QDir::Hidden); }

    QProgressBar bar;
    std::unique_ptr<InstaladorAtualizacao> update;
};

} // namespace

TEST_F(InstallerDownload, AServedInstallerIsSavedItsVersionStoredAndRunsWithSilentOnly)
{
    HttpDouble peer;
    peer.route(QStringLiteral("/Setup.exe"), {200, kScript, "application/octet-stream"});
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Yes, kPronta);
    run(QStringLiteral("3.5.0.2"), peer.url(QStringLiteral("/Setup.exe")).toString());

    QFile file(setup());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kScript);
    EXPECT_TRUE(file.permissions() & QFileDevice::ExeOwner);
    QStringList files = leftovers();
    files.removeAll(QStringLiteral("args.txt")); // the installer may have run already
    EXPECT_EQ(files, QStringList{QStringLiteral("Setup.exe")}) << "no temporary file stays";
    EXPECT_EQ(Session.STDOWNLOADVERSION, QStringLiteral("3.5.0.2"));
    EXPECT_EQ(LocalSettings::text(QStringLiteral("URL"), QStringLiteral("VERSAO")), QStringLiteral("3.5.0.2"));
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(bar.maximum(), kScript.size()) << "the bar counted the announced size";
    EXPECT_FALSE(update->isRunning());

    // The installer runs detached: the program did not wait for it, and it got "/Silent" alone.
    ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(args()) && QFileInfo(args()).size() > 0; }, 10000));
    QFile got(args());
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll(), QByteArray("1\n/Silent\n"));
}

namespace {
struct Failure
{
    const char *name;
    std::function<QString(HttpDouble &, QTcpServer &)> url; // the URL to download
};
} // namespace

class InstallerDownloadFails : public InstallerDownload, public ::testing::WithParamInterface<Failure>
{};

// Whatever goes wrong: "Falha no download do arquivo.", no Setup.exe (the old one was already
// replaced), nothing half-written, the version of the last good download kept.
TEST_P(InstallerDownloadFails, WithTheMessageNoFileAndTheVersionKept)
{
    QFile old(setup());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("instalador antigo");
    old.close();

    HttpDouble peer;
    peer.route(QStringLiteral("/Setup.exe"), {200, kScript, "application/octet-stream"});
    QTcpServer shortServer;
    ASSERT_TRUE(shortServer.listen(QHostAddress::LocalHost));
    // Announces 1000 bytes, sends 10 and hangs up.
    QObject::connect(&shortServer, &QTcpServer::newConnection, &shortServer, [&shortServer] {
        QTcpSocket *s = shortServer.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            s->readAll();
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 1000\r\n"
                     "Connection: close\r\n\r\n0123456789");
            s->disconnectFromHost();
        });
    });

    ScriptedDialogs dialogs;
    dialogs.acceptMessage(QStringLiteral("Falha no download do arquivo."));
    run(QStringLiteral("3.5.0.2"), GetParam().url(peer, shortServer));
    EXPECT_FALSE(QFile::exists(setup()));
    EXPECT_EQ(leftovers(), QStringList{});
    EXPECT_EQ(Session.STDOWNLOADVERSION, QStringLiteral("3.5.0.1"));
    EXPECT_FALSE(LocalSettings::contains(QStringLiteral("URL"), QStringLiteral("VERSAO")));
    EXPECT_FALSE(update->isRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallerDownloadFails,
    ::testing::Values(
        Failure{"NotFound", [](HttpDouble &p, QTcpServer &) { return p.url(QStringLiteral("/nada.exe")).toString(); }},
        Failure{"ServerError",
                [](HttpDouble &p, QTcpServer &) {
                    p.route(QStringLiteral("/erro"), {500, "falhou", "text/plain"});
                    return p.url(QStringLiteral("/erro")).toString();
                }},
        Failure{"Unreachable",
                [](HttpDouble &, QTcpServer &) {
                    QTcpServer probe; // a port that was free a moment ago
                    probe.listen(QHostAddress::LocalHost);
                    const quint16 port = probe.serverPort();
                    probe.close();
                    return QStringLiteral("http://127.0.0.1:%1/Setup.exe").arg(port);
                }},
        Failure{"ShortBody",
                [](HttpDouble &, QTcpServer &s) {
                    return QStringLiteral("http://127.0.0.1:%1/Setup.exe").arg(s.serverPort());
                }},
        Failure{"PlainHttpElsewhere",
                [](HttpDouble &, QTcpServer &) { return QStringLiteral("http://example.com/Setup.exe"); }},
        Failure{"NotAUrl", [](HttpDouble &, QTcpServer &) { return QStringLiteral("ftp://127.0.0.1/Setup.exe"); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(InstallerDownload, TheSameVersionPresentIsOfferedWithoutARequestANewOneIsDownloadedAgain)
{
    HttpDouble peer;
    peer.route(QStringLiteral("/Setup.exe"), {200, kScript, "application/octet-stream"});
    QFile old(setup());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("instalador 3.5.0.1");
    old.close();

    // Same version, file present: the question at once, no request; No keeps the file.
    {
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::No, kPronta);
        run(QStringLiteral("3.5.0.1"), peer.url(QStringLiteral("/Setup.exe")).toString());
    }
    EXPECT_EQ(peer.hits(QStringLiteral("/Setup.exe")), 0);
    ASSERT_TRUE(QFile::exists(setup()));

    // A new version replaces it.
    {
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::No, kPronta);
        run(QStringLiteral("3.5.0.9"), peer.url(QStringLiteral("/Setup.exe")).toString());
    }
    EXPECT_EQ(peer.hits(QStringLiteral("/Setup.exe")), 1);
    QFile now(setup());
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), kScript);
    EXPECT_EQ(Session.STDOWNLOADVERSION, QStringLiteral("3.5.0.9"));
    EXPECT_FALSE(QFile::exists(args())) << "No does not run it";
}

TEST_F(InstallerDownload, AStartWhileOneRunsIsIgnoredAndAFileThatCannotStartIsReported)
{
    HttpDouble peer;
    // Not a program: the start fails with the system's reason. The download is held until the
    // second start has been tried.
    peer.route(QStringLiteral("/Setup.exe"),
               {200, "MZ não é um programa deste sistema", "application/octet-stream", true});
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Yes, kPronta);
    dialogs.acceptError(QStringLiteral("Não foi possível iniciar a atualização"));
    QSignalSpy ended(update.get(), &InstaladorAtualizacao::finished);
    ASSERT_TRUE(update->start(QStringLiteral("3.5.0.3"), peer.url(QStringLiteral("/Setup.exe")).toString()));
    EXPECT_FALSE(update->start(QStringLiteral("3.5.0.4"), peer.url(QStringLiteral("/Setup.exe")).toString()));
    peer.release(QStringLiteral("/Setup.exe"));
    ASSERT_TRUE(ended.wait(15000));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(peer.hits(QStringLiteral("/Setup.exe")), 1);
    EXPECT_EQ(Session.STDOWNLOADVERSION, QStringLiteral("3.5.0.3"));
    const ScriptedDialogs::Shown *error = dialogs.last(ScriptedDialogs::Kind::Error);
    ASSERT_NE(error, nullptr);
    EXPECT_GT(error->text.size(), QStringLiteral("Não foi possível iniciar a atualização : ").size() + setup().size())
        << "the reason follows: " << error->text.toStdString();
}
