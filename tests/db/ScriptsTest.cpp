// The user commands' own logic: the test run's verdict (scripts/run-tests.sh, called by ./test.sh),
// the build log that ./run.sh keeps (scripts/build-log.sh), and what ./run.sh refuses for its data
// folder and the settings file (scripts/private-folder.sh, scripts/db-settings.sh). Each case runs
// the real script with bash in a temporary folder, a stand-in `ctest` first on PATH where the case
// needs one.
#include "ArquivoPrivado.h"
#include "LocalSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kScripts = QStringLiteral(VESTREL_SOURCE_DIR "/scripts/");

struct Saida
{
    int code = -1;
    QString out;
};

Saida bash(const QStringList &args, const QString &pathFirst = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    if (!pathFirst.isEmpty())
        e.insert(QStringLiteral("PATH"), pathFirst + u':' + e.value(QStringLiteral("PATH")));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

void write(const QString &path, const QByteArray &text, bool executable = false)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A stand-in for ctest: the first run gives FIRST (and names a failed test when it is not 0),
// the run of the failed tests gives AGAIN.
void fakeCtest(const QString &bin, int first, int again)
{
    write(bin + QStringLiteral("/ctest"),
          QStringLiteral("#!/usr/bin/env bash\n"
                         "if [[ \" $* \" == *' --rerun-failed '* ]]; then echo rerun; exit %2; fi\n"
                         "mkdir -p Testing/Temporary\n"
                         "if [ %1 -ne 0 ]; then echo '7:test_exemplo' > Testing/Temporary/LastTestsFailed.log; fi\n"
                         "echo first; exit %1\n")
              .arg(first)
              .arg(again)
              .toUtf8(),
          true);
}

} // namespace

// A test that fails once fails the run, even when it passes on the second try.
TEST(TestRunVerdict, AFailureOnTheFirstRunFailsTheRunWhateverTheSecondSays)
{
    struct Case
    {
        int first, again;
        bool passes;
        const char *said;
    };
    const Case cases[] = {
        {0, 0, true, ""},
        {8, 0, false, "== FLAKY: test_exemplo"},
        {8, 8, false, "== FAILED: test_exemplo"},
    };
    for (const Case &c : cases) {
        QTemporaryDir bin, build;
        fakeCtest(bin.path(), c.first, c.again);
        const Saida r = bash({kScripts + QStringLiteral("run-tests.sh"), build.path()}, bin.path());
        SCOPED_TRACE(r.out.toStdString());
        EXPECT_EQ(r.code == 0, c.passes);
        EXPECT_TRUE(r.out.contains(QLatin1String(c.said)));
        EXPECT_EQ(r.out.contains(QLatin1String("rerun")), c.first != 0);
    }
}

// ./run.sh with nothing to compile keeps the log of the last build that compiled; a build that
// compiled, or failed, replaces it; the first build always leaves one.
TEST(RunBuildLog, OnlyABuildThatCompiledOrFailedReplacesTheLog)
{
    struct Case
    {
        const char *output;
        int status;
        bool hadLog, replaced;
    };
    const Case cases[] = {
        {"[1/1] Re-checking globbed directories...\nninja: no work to do.\n", 0, true, false},
        {"[1/2] Re-checking globbed directories...\n[2/2] Re-checking the floors on the compile commands\n", 0, true,
         false},
        {"[1/1] Re-checking globbed directories...\n[1/2] Building CXX object a.o\n[2/2] Linking CXX executable "
         "vestrel\n",
         0, true, true},
        {"CMake Error: broken\n", 1, true, true},
        {"ninja: no work to do.\n", 0, false, true},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("build.log"));
        const QString novo = log + QStringLiteral(".new");
        if (c.hadLog)
            write(log, "old log\n");
        write(dir.filePath(QStringLiteral("saida")), c.output);
        const Saida r = bash({QStringLiteral("-c"),
                            QStringLiteral(". \"$1\"; build_progress \"$2\" < \"$3\"; build_log_keep \"$2\" \"$4\" %1")
                                .arg(c.status),
                            QStringLiteral("run"), kScripts + QStringLiteral("build-log.sh"), novo,
                            dir.filePath(QStringLiteral("saida")), log});
        SCOPED_TRACE(std::string(c.output));
        ASSERT_EQ(r.code, 0) << r.out.toStdString();
        EXPECT_EQ(read(log), c.replaced ? QByteArray(c.output) : QByteArray("old log\n"));
        EXPECT_FALSE(QFile::exists(novo));
    }
}

// ./run.sh compiles with as many jobs as CMAKE_BUILD_PARALLEL_LEVEL asks (as ./test.sh's build
// does), and with one per core when it is unset or not a number above 0.
TEST(RunBuildJobs, TheParallelLevelOfTheEnvironmentElseOnePerCore)
{
    const Saida cores = bash({QStringLiteral("-c"), QStringLiteral("nproc")});
    ASSERT_EQ(cores.code, 0);
    const QString perCore = cores.out.trimmed();
    struct Case
    {
        const char *level; // nullptr: unset
        QString jobs;
    };
    const Case cases[] = {
        {nullptr, perCore},
        {"2", QStringLiteral("2")},
        {"016", QStringLiteral("16")},
        {"", perCore},
        {"0", perCore},
        {"-3", perCore},
        {"dois", perCore},
        {"2 ", perCore},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level ? c.level : "<unset>");
        const QString set = c.level ? QStringLiteral("export CMAKE_BUILD_PARALLEL_LEVEL=\"$2\"")
                                    : QStringLiteral("unset CMAKE_BUILD_PARALLEL_LEVEL");
        const Saida r = bash({QStringLiteral("-c"), QStringLiteral("set -eu; %1; . \"$1\"; build_jobs").arg(set),
                              QStringLiteral("run"), kScripts + QStringLiteral("build-log.sh"),
                              QString::fromLatin1(c.level ? c.level : "")});
        ASSERT_EQ(r.code, 0) << r.out.toStdString();
        EXPECT_EQ(r.out.trimmed(), c.jobs);
    }
    // run.sh takes its jobs from there.
    QFile run(QStringLiteral(VESTREL_SOURCE_DIR "/run.sh"));
    ASSERT_TRUE(run.open(QIODevice::ReadOnly));
    EXPECT_TRUE(run.readAll().contains("-j \"$(build_jobs)\""));
}

namespace {

QStringList tudoEm(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The program's own settings file in a home folder of the case's own (the program's folder follows
// HOME), so LocalSettings tells what the program says of the file the script is given.
class HomeDoCaso
{
public:
    HomeDoCaso() : m_antes(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(m_home.path())); }
    ~HomeDoCaso() { qputenv("HOME", m_antes); }
    HomeDoCaso(const HomeDoCaso &) = delete;
    HomeDoCaso &operator=(const HomeDoCaso &) = delete;
    bool ok() const { return m_home.isValid() && LocalSettings::folder().startsWith(m_home.path() + u'/'); }
    QString outro() const { return m_home.filePath(QStringLiteral("outro.ini")); }

private:
    QByteArray m_antes;
    QTemporaryDir m_home;
};

} // namespace

// scripts/db-settings.sh refuses the settings file the program refuses, in the program's words: a
// link, a name that is no regular file, another user's file and a file with a second name (a hard
// link). Nothing is written, and the other name of a hard link keeps its mode and bytes.
TEST(RunSettingsFile, TheScriptRefusesWhatTheProgramRefusesInItsWords)
{
    struct Caso
    {
        const char *nome;
        std::function<void(const QString &ini, const QString &outro)> planta;
        bool soRoot = false;
    };
    const auto escreve = [](const QString &caminho) {
        write(caminho, "[IP]\nMySQL=\"senha cifrada\"\n");
        ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0644), 0);
    };
    const Caso casos[] = {
        {"a second name of another file (a hard link)",
         [&](const QString &ini, const QString &outro) {
             escreve(outro);
             ASSERT_EQ(::link(QFile::encodeName(outro).constData(), QFile::encodeName(ini).constData()), 0);
         }},
        {"another user's file",
         [&](const QString &ini, const QString &) {
             escreve(ini);
             ASSERT_EQ(::chown(QFile::encodeName(ini).constData(), 65534, 65534), 0);
         },
         true},
        {"a link",
         [&](const QString &ini, const QString &outro) {
             escreve(outro);
             ASSERT_TRUE(ArquivoPrivado::planta(outro, ini));
         }},
        {"a folder", [](const QString &ini, const QString &) { ASSERT_TRUE(QDir().mkdir(ini)); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.soRoot && ::geteuid() != 0)
            continue; // only the superuser can give a file to another user (the tests run as root)
        const HomeDoCaso home;
        ASSERT_TRUE(home.ok()) << LocalSettings::folder().toStdString();
        const QString ini = LocalSettings::filePath();
        ASSERT_TRUE(QDir().mkpath(LocalSettings::folder()));
        ASSERT_EQ(::chmod(QFile::encodeName(LocalSettings::folder()).constData(), 0700), 0);
        c.planta(ini, home.outro());
        struct stat antes;
        ASSERT_EQ(::lstat(QFile::encodeName(ini).constData(), &antes), 0);
        const QByteArray bytes = ArquivoPrivado::conteudo(ini);
        const QString recusa = LocalSettings::refusal();
        ASSERT_FALSE(recusa.isEmpty()) << "the program refuses it";

        const Saida r = bash({kScripts + QStringLiteral("db-settings.sh"), ini, QStringLiteral("localhost"), QString(),
                              QStringLiteral("/run/vestrel/mysql.sock")});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out.toStdString(), QString(recusa + u'\n').toStdString());
        struct stat depois;
        ASSERT_EQ(::lstat(QFile::encodeName(ini).constData(), &depois), 0);
        EXPECT_EQ(depois.st_mode, antes.st_mode);
        EXPECT_EQ(depois.st_uid, antes.st_uid);
        EXPECT_EQ(ArquivoPrivado::conteudo(ini), bytes);
        if (QFileInfo::exists(home.outro())) {
            EXPECT_EQ(ArquivoPrivado::modoDoNome(home.outro()), 0644) << "the other name's file was not touched";
            EXPECT_EQ(ArquivoPrivado::conteudo(home.outro()), "[IP]\nMySQL=\"senha cifrada\"\n");
        }
        EXPECT_EQ(tudoEm(LocalSettings::folder()), QStringList{QStringLiteral("VestrelCONF.INI")});
    }
}

// sudo ./run.sh for a user's data folder: root would make root's folders and files in that user's
// tree (Vestrel/, VestrelCONF.INI, mariadb/). scripts/private-folder.sh refuses, in the program's
// words for a folder of another user, whether the folder is missing or an earlier run left a
// root's one there, and makes nothing; root's own folder is made as before.
TEST(RunDataFolder, RootIsRefusedAFolderInAnotherUsersTree)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a run as root; the tests run as root";
    struct Caso
    {
        const char *nome;
        bool alheia;  // the folder above is another user's
        bool jaFeita; // an earlier run as root left the folder there
        bool recusada;
    };
    const Caso casos[] = {
        {"a missing folder in another user's tree", true, false, true},
        {"root's folder left in another user's tree", true, true, true},
        {"root's own folder", false, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir raiz;
        const QString usuario = raiz.filePath(QStringLiteral("ana"));
        ASSERT_TRUE(QDir().mkdir(usuario));
        ASSERT_EQ(::chmod(QFile::encodeName(usuario).constData(), 0755), 0);
        const QString pasta = usuario + QStringLiteral("/.local/share/Vestrel");
        if (c.jaFeita) {
            ASSERT_TRUE(QDir().mkpath(pasta));
        }
        if (c.alheia) {
            ASSERT_EQ(::chown(QFile::encodeName(usuario).constData(), 65534, 65534), 0);
        }
        const QStringList antes = tudoEm(usuario);
        const int modoAntes = ArquivoPrivado::modo(pasta);

        // as sudo leaves it: the user who ran sudo named, and that user's folder
        const Saida r = bash({QStringLiteral("-c"), QStringLiteral("SUDO_USER=ana exec bash \"$0\" \"$1\""),
                              kScripts + QStringLiteral("private-folder.sh"), pasta});
        if (c.recusada) {
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.out.startsWith(
                QStringLiteral("A pasta %1 pertence a outro usuário do computador; o Vestrel não a usa. Rode ./run.sh "
                               "como o usuário dono dela, sem sudo")
                    .arg(usuario)))
                << r.out.toStdString();
            EXPECT_EQ(tudoEm(usuario), antes) << "nothing made";
            EXPECT_EQ(ArquivoPrivado::modo(pasta), modoAntes) << "nothing changed";
        } else {
            EXPECT_EQ(r.code, 0) << r.out.toStdString();
            EXPECT_EQ(ArquivoPrivado::modo(pasta), 0700);
        }
    }
}
