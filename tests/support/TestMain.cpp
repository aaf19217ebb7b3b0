// The main of every test program: an offscreen application in pt_BR, QStandardPaths in test
// mode and a temporary base folder, so that no test touches the user's files. The application
// is the program's own (an exception out of a handler reaches the default error box), and a
// scripted dialog service without scripts is installed, so a dialog that no test expects fails
// that test instead of hanging the program.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "AppLocale.h"
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "VestrelApplication.h"

namespace {

// The program's connections keep the clinics' time zone (-03:00, DbConnectionSettings::timeZone).
// The tests run on the same clock, so a day written by the server and a day read on the client
// agree at any hour of the machine's day; the server the tests start inherits it too. Set before
// every other static initialiser, a test's constant "today" included.
struct ClinicTimeZone
{
    ClinicTimeZone()
    {
        qputenv("TZ", "<-03>3");
        tzset();
    }
};
__attribute__((init_priority(101))) const ClinicTimeZone clinicTimeZone;

// A crash names the test it happened in and the stack, on stderr, before the program dies the
// default way (ctest still reports the signal). The name is copied at each test's start so the
// handler reads only plain memory.
char g_currentTest[512] = "(before the first test)";

class CurrentTestName : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &info) override
    {
        std::snprintf(g_currentTest, sizeof g_currentTest, "%s.%s", info.test_suite_name(), info.name());
    }
    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        std::snprintf(g_currentTest, sizeof g_currentTest, "(after %s.%s)", info.test_suite_name(), info.name());
    }
};

void writeErr(const char *text) { [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text, std::strlen(text)); }

extern "C" void reportCrash(int sig)
{
    writeErr("\n*** ");
    writeErr(strsignal(sig));
    writeErr(" in ");
    writeErr(g_currentTest);
    writeErr("\n");
    void *frames[64];
    const int n = backtrace(frames, 64);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void installCrashReport()
{
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(sig, reportCrash);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray runtime = QDir::tempPath().toUtf8() + "/runtime-vestrel-tests";
        QDir().mkpath(QString::fromUtf8(runtime));
        QFile::setPermissions(QString::fromUtf8(runtime), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QStandardPaths::setTestModeEnabled(true);

    QTemporaryDir baseDir(QDir::tempPath() + QStringLiteral("/vestrel-test-XXXXXX"));
    qputenv("VESTREL_BASE_DIR", baseDir.path().toUtf8());
    // A home of its own, so the application-data folder (the local settings file lives there)
    // is not shared with the user nor with test programs running at the same time.
    const QString home = baseDir.path() + QStringLiteral("/home");
    QDir().mkpath(home);
    qputenv("VESTREL_REAL_HOME", qgetenv("HOME"));
    qputenv("HOME", home.toUtf8());

    VestrelApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VestrelTests"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vestrel"));
    AppLocale::install(app);

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CurrentTestName);
    installCrashReport();
    TestEnvironment::runStartupHooks();
    int rc = 0;
    {
        ScriptedDialogs strict;
        rc = RUN_ALL_TESTS();
    }
    TestEnvironment::runShutdownHooks();
    return rc;
}
