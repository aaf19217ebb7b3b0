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
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPronta = QStringLiteral("A atualização esta pronta para ser instalada");

// A served "installer": a script that writes how many arguments it got and each of them to
// `saida` (it is started through its handle: its own name is no path beside it).
QByteArray instaladorQueEscreve(const QString &saida)
{
    return "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + QFile::encodeName(saida) + "'\n";
}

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
    static QString args() { return Folders::baseDir() + QStringLiteral("/VestrelTemp/args.txt"); }
    // The served installer, writing into args.txt of the temporary folder.
    static QByteArray servido() { return instaladorQueEscreve(args()); }
    static QStringList leftovers() { return QDir(Folders::tempDir()).entryList(QDir::Files | QDir::Hidden); }

    QProgressBar bar;
    std::unique_ptr<InstaladorAtualizacao> update;
};

} // namespace

TEST_F(InstallerDownload, AServedInstallerIsSavedItsVersionStoredAndRunsWithSilentOnly)
{
    HttpDouble peer;
    peer.route(QStringLiteral("/Setup.exe"), {200, servido(), "application/octet-stream"});
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Yes, kPronta);
    run(QStringLiteral("3.5.0.2"), peer.url(QStringLiteral("/Setup.exe")).toString());

    QFile file(setup());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), servido());
    EXPECT_TRUE(file.permissions() & QFileDevice::ExeOwner);
    QStringList files = leftovers();
    files.removeAll(QStringLiteral("args.txt")); // the installer may have run already
    EXPECT_EQ(files, QStringList{QStringLiteral("Setup.exe")}) << "no temporary file stays";
    EXPECT_EQ(Session.STDOWNLOADVERSION, QStringLiteral("3.5.0.2"));
    EXPECT_EQ(LocalSettings::text(QStringLiteral("URL"), QStringLiteral("VERSAO")), QStringLiteral("3.5.0.2"));
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(bar.maximum(), servido().size()) << "the bar counted the announced size";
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
    peer.route(QStringLiteral("/Setup.exe"), {200, servido(), "application/octet-stream"});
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
    peer.route(QStringLiteral("/Setup.exe"), {200, servido(), "application/octet-stream"});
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
    EXPECT_EQ(now.readAll(), servido());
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
    peer.route(QStringLiteral("/Setup.exe"), {200, servido(), "application/octet-stream"});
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
    EXPECT_EQ(baixado.readAll(), servido());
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
    int mode;        // of the installer found in the folder
    bool others;     // another user's (only the superuser can make one)
    bool hardLinked; // a second name of a file of the user's elsewhere
    bool offered;    // run as it is, without a download
};
} // namespace

class InstallerPresent : public InstallerDownload, public ::testing::WithParamInterface<Presente>
{};

// An installer found for the published version (in a temporary folder an earlier version left
// open to everyone) is run only when it is the user's own file that neither group nor others may
// change and has no other name, and then exactly 0700; anything else is removed and downloaded
// again, never run, and a file of the user's with that second name keeps its bytes and mode.
TEST_P(InstallerPresent, IsRunOnlyWhenItIsTheUsersOwnAndNoOneElseMayChangeIt)
{
    const Presente &c = GetParam();
    if (c.others && ::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can plant another user's file";
    const QString pasta = Folders::tempDir();
    ASSERT_FALSE(pasta.isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);
    const QByteArray plantado = "#!/bin/sh\necho plantado > '" + QFile::encodeName(args()) + "'\n";
    const QString outroNome = Folders::baseDir() + QStringLiteral("/ferramenta.sh");
    QFile::remove(outroNome);
    const auto limpa = qScopeGuard([&] { QFile::remove(outroNome); });
    const QString planta = c.hardLinked ? outroNome : setup();
    {
        QFile arquivo(planta);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(plantado);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(planta).constData(), mode_t(c.mode)), 0);
    if (c.others) {
        ASSERT_EQ(::chown(QFile::encodeName(planta).constData(), 65534, 65534), 0);
    }
    if (c.hardLinked) {
        ASSERT_EQ(::link(QFile::encodeName(outroNome).constData(), QFile::encodeName(setup()).constData()), 0);
    }

    HttpDouble peer;
    peer.route(QStringLiteral("/Setup.exe"), {200, servido(), "application/octet-stream"});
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
    if (c.hardLinked) {
        EXPECT_EQ(ArquivoPrivado::modo(outroNome), c.mode) << "the user's file under its other name was not touched";
        EXPECT_EQ(ArquivoPrivado::conteudo(outroNome), plantado);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallerPresent,
                         ::testing::Values(Presente{"Own0600", 0600, false, false, true},
                                           Presente{"Own0644", 0644, false, false, true},
                                           Presente{"Own0755", 0755, false, false, true},
                                           Presente{"OwnButOthersMayWrite0666", 0666, false, false, false},
                                           Presente{"OwnButTheGroupMayWrite0775", 0775, false, false, false},
                                           Presente{"AnotherUsers0755", 0755, true, false, false},
                                           Presente{"OwnWithASecondNameElsewhere0755", 0755, false, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

// Answers as ScriptedDialogs does, then runs `depois` once after the answer Yes to the question
// that contains `texto`.
class DepoisDoSim : public ScriptedDialogs
{
public:
    DepoisDoSim(QString texto, std::function<void()> depois) : m_texto(std::move(texto)), m_depois(std::move(depois)) {}
    Dialogs::Button messageBox(const QString &text, const QString &caption, Dialogs::Icon icon,
                               Dialogs::Buttons buttons, Dialogs::Button defaultButton) override
    {
        const Dialogs::Button resposta = ScriptedDialogs::messageBox(text, caption, icon, buttons, defaultButton);
        if (resposta == Dialogs::Yes && text.contains(m_texto) && m_depois)
            std::exchange(m_depois, nullptr)();
        return resposta;
    }

private:
    QString m_texto;
    std::function<void()> m_depois;
};

} // namespace

// The installer that starts after "Sim" is the file checked: a link to another folder holding
// another "Setup.exe" put at the temporary folder's name right after the answer (someone who may
// write into the base folder) does not make that other file run.
TEST_F(InstallerDownload, TheFileCheckedRunsAfterYesWhateverTakesItsFoldersNameMeanwhile)
{
    QTemporaryDir fora;
    ASSERT_TRUE(fora.isValid());
    const QString saida = fora.filePath(QStringLiteral("rodou.txt"));
    const QString outra = fora.filePath(QStringLiteral("outra"));
    ASSERT_TRUE(QDir().mkdir(outra));
    const QString outroSetup = outra + QStringLiteral("/Setup.exe");
    {
        QFile f(outroSetup);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho outro > '" + QFile::encodeName(saida) + "'\n");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(outroSetup).constData(), 0700), 0);

    const QString pasta = Folders::tempDir();
    ASSERT_FALSE(pasta.isEmpty());
    const QString antiga = pasta + QStringLiteral(".antiga");
    // the folder's name back before the fixture cleans it
    const auto devolve = qScopeGuard([&] {
        if (QFileInfo(pasta).isSymLink())
            QFile::remove(pasta);
        if (QFileInfo::exists(antiga))
            QDir().rename(antiga, pasta);
    });
    HttpDouble peer;
    peer.route(QStringLiteral("/Setup.exe"), {200, instaladorQueEscreve(saida), "application/octet-stream"});
    DepoisDoSim dialogs(kPronta, [&] {
        ASSERT_EQ(::rename(QFile::encodeName(pasta).constData(), QFile::encodeName(antiga).constData()), 0);
        ASSERT_TRUE(ArquivoPrivado::planta(outra, pasta));
    });
    dialogs.answerMessageBox(Dialogs::Yes, kPronta);
    run(QStringLiteral("3.5.0.2"), peer.url(QStringLiteral("/Setup.exe")).toString());

    ASSERT_TRUE(QFileInfo(pasta).isSymLink()) << "the folder was swapped after the answer";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(saida).size() > 0; }, 10000));
    EXPECT_EQ(ArquivoPrivado::conteudo(saida), QByteArray("1\n/Silent\n")) << "the file checked ran, not the other one";
    EXPECT_EQ(ArquivoPrivado::modo(outroSetup), 0700);
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 0);
}

// An installer changed after "Sim" (made writable by others) is not run: it is removed, and the
// box says why and that it is downloaded again, instead of blaming the system.
TEST_F(InstallerDownload, AnInstallerChangedAfterYesIsRemovedNotRun)
{
    HttpDouble peer;
    peer.route(QStringLiteral("/Setup.exe"), {200, servido(), "application/octet-stream"});
    DepoisDoSim dialogs(kPronta, [] { ASSERT_EQ(::chmod(QFile::encodeName(setup()).constData(), 0777), 0); });
    dialogs.answerMessageBox(Dialogs::Yes, kPronta);
    dialogs.acceptError(QStringLiteral("Não foi possível iniciar a atualização"));
    run(QStringLiteral("3.5.0.2"), peer.url(QStringLiteral("/Setup.exe")).toString());

    const ScriptedDialogs::Shown *error = dialogs.last(ScriptedDialogs::Kind::Error);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text,
              QStringLiteral("Não foi possível iniciar a atualização %1: o arquivo mudou depois de baixado "
                             "(ou não está mais lá), e o programa não o executa. Ele será baixado de novo "
                             "quando a atualização for aceita outra vez.")
                  .arg(setup()));
    EXPECT_FALSE(QFile::exists(setup()));
    EXPECT_FALSE(QFile::exists(args())) << "nothing ran";

    // accepted again, the same version is downloaded again
    {
        ScriptedDialogs again;
        again.answerMessageBox(Dialogs::No, kPronta);
        run(QStringLiteral("3.5.0.2"), peer.url(QStringLiteral("/Setup.exe")).toString());
    }
    EXPECT_EQ(peer.hits(QStringLiteral("/Setup.exe")), 2);
    EXPECT_EQ(ArquivoPrivado::conteudo(setup()), servido());
}
