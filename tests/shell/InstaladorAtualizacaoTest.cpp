// The download of a newer installer: asynchronous, through the web policy, written under a
// temporary name, counted as done only when the whole announced body arrived; the installer
// starts detached with "/Silent" while the program goes on.
#include "ArquivoPrivado.h"
#include "Folders.h"
#include "HttpDouble.h"
#include "InstaladorAtualizacao.h"
#include "ConfiguracaoLocal.h"
#include "LocalSettings.h"
#include "ScriptedDialogs.h"
#include "Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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
    ASSERT_TRUE(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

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

// A link at "Setup.exe" in a temporary folder an earlier version left open to others is no
// installer of the program's: it is not offered nor run, the download comes again and replaces
// the link with a file of the user's alone, and the link's target keeps its bytes and mode. A
// folder that takes no file says why in Portuguese.
TEST_F(InstallerDownload, ALinkAtTheInstallersNameIsNeitherRunNorWrittenThrough)
{
    const ArquivoPrivado::Umask022 umask;
    const QString pasta = Folders::baseDir() + QStringLiteral("/VestrelTemp");
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0755), 0);
    QTemporaryDir fora;
    const QString alvo = fora.filePath(QStringLiteral("alvo.sh"));
    {
        QFile a(alvo);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("#!/bin/sh\necho de outro\n");
    }
    ASSERT_TRUE(ArquivoPrivado::planta(alvo, pasta + QStringLiteral("/Setup.exe")));
    HttpDouble peer;
    peer.route(QStringLiteral("/Setup.exe"), {200, kScript, "application/octet-stream"});
    {
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::No, kPronta);
        // the version of the last download: a real installer would be offered without a request
        run(QStringLiteral("3.5.0.1"), peer.url(QStringLiteral("/Setup.exe")).toString());
    }
    EXPECT_EQ(peer.hits(QStringLiteral("/Setup.exe")), 1);
    EXPECT_EQ(setup(), pasta + QStringLiteral("/Setup.exe"));
    EXPECT_FALSE(QFileInfo(setup()).isSymLink());
    QFile baixado(setup());
    ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
    EXPECT_EQ(baixado.readAll(), kScript);
    EXPECT_EQ(ArquivoPrivado::modo(setup()), 0700) << "offered: its user's alone, ready to run";
    EXPECT_EQ(ArquivoPrivado::modo(pasta), 0700);
    QFile intacto(alvo);
    ASSERT_TRUE(intacto.open(QIODevice::ReadOnly));
    EXPECT_EQ(intacto.readAll(), "#!/bin/sh\necho de outro\n");
    EXPECT_EQ(ArquivoPrivado::modo(alvo), 0644);

    // a folder that takes no file: the reason in Portuguese, the system's words in the log only
    ASSERT_TRUE(QFile::remove(setup()));
    {
        const ArquivoPrivado::PastaSemEscrita semEscrita(pasta);
        if (!semEscrita.ok())
            GTEST_SKIP() << "running with rights that ignore folder permissions";
        ScriptedDialogs dialogs;
        dialogs.acceptError(
            QStringLiteral("Não foi possível gravar o arquivo %1: sem permissão para gravar na pasta %2.")
                .arg(setup(), pasta));
        run(QStringLiteral("3.5.0.2"), peer.url(QStringLiteral("/Setup.exe")).toString());
        EXPECT_EQ(peer.hits(QStringLiteral("/Setup.exe")), 1);
    }
    EXPECT_EQ(Session.STDOWNLOADVERSION, QStringLiteral("3.5.0.1"));
}

TEST_F(InstallerDownload, AStartWhileOneRunsIsIgnoredAndAFileThatCannotStartIsReported)
{
    HttpDouble peer;
    // Not a program: the start fails, said in Portuguese (the system's reason goes to the log).
    // The download is held until the second start has been tried.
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
    EXPECT_EQ(error->text, QStringLiteral("Não foi possível iniciar a atualização %1: o sistema não conseguiu executar "
                                          "o arquivo.")
                               .arg(setup()));
}

namespace {
struct Presente
{
    const char *name;
    int mode;     // of the installer found in the folder
    bool others;  // another user's (only the superuser can make one)
    bool offered; // run as it is, without a download
};
} // namespace

class InstallerPresent : public InstallerDownload, public ::testing::WithParamInterface<Presente>
{};

// An installer found for the published version (in a temporary folder an earlier version left
// open to everyone) is run only when it is the user's own file that neither group nor others may
// change, and then exactly 0700; anything else is removed and downloaded again, never run.
TEST_P(InstallerPresent, IsRunOnlyWhenItIsTheUsersOwnAndNoOneElseMayChangeIt)
{
    const Presente &c = GetParam();
    if (c.others && ::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can plant another user's file";
    const QString pasta = Folders::tempDir();
    ASSERT_FALSE(pasta.isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);
    {
        QFile plantado(setup());
        ASSERT_TRUE(plantado.open(QIODevice::WriteOnly));
        plantado.write("#!/bin/sh\necho plantado > \"$(dirname \"$0\")/args.txt\"\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(setup()).constData(), mode_t(c.mode)), 0);
    if (c.others) {
        ASSERT_EQ(::chown(QFile::encodeName(setup()).constData(), 65534, 65534), 0);
    }

    HttpDouble peer;
    peer.route(QStringLiteral("/Setup.exe"), {200, kScript, "application/octet-stream"});
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Yes, kPronta);
    run(Session.STDOWNLOADVERSION, peer.url(QStringLiteral("/Setup.exe")).toString());

    EXPECT_EQ(peer.hits(QStringLiteral("/Setup.exe")), c.offered ? 0 : 1);
    EXPECT_EQ(ArquivoPrivado::modo(setup()), 0700);
    EXPECT_EQ(ArquivoPrivado::modo(pasta), 0700);
    ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(args()) && QFileInfo(args()).size() > 0; }, 10000));
    QFile got(args());
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll(), c.offered ? QByteArray("plantado\n") : QByteArray("1\n/Silent\n"));
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallerPresent,
                         ::testing::Values(Presente{"Own0600", 0600, false, true},
                                           Presente{"Own0644", 0644, false, true},
                                           Presente{"Own0755", 0755, false, true},
                                           Presente{"OwnButOthersMayWrite0666", 0666, false, false},
                                           Presente{"OwnButTheGroupMayWrite0775", 0775, false, false},
                                           Presente{"AnotherUsers0755", 0755, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });
