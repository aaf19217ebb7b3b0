// The main of every test program: an offscreen application in pt_BR, QStandardPaths in test
// mode and a temporary base folder, so that no test touches the user's files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "AppLocale.h"
#include "TestEnvironment.h"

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

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VestrelTests"));
    AppLocale::install(app);

    ::testing::InitGoogleTest(&argc, argv);
    TestEnvironment::runStartupHooks();
    const int rc = RUN_ALL_TESTS();
    TestEnvironment::runShutdownHooks();
    return rc;
}
