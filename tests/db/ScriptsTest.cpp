// The user commands' own logic: the test run's verdict (scripts/run-tests.sh, called by ./test.sh)
// and the build log that ./run.sh keeps (scripts/build-log.sh). Each case runs the real script
// with bash in a temporary folder, a stand-in `ctest` first on PATH where the case needs one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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
