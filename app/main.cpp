// The program's entry: the application in pt_BR with the program's error handler, then (until
// the main window takes its place) a window that tells whether the database was reached.
#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QWidget>

#include "AppLocale.h"
#include "DialogMessage.h"
#include "StartupCheck.h"
#include "VestrelApplication.h"
#include "myProcsSistema.h"

int main(int argc, char **argv)
{
    VestrelApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vestrel"));
    QApplication::setOrganizationName(QStringLiteral("Vestrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vestrel"));
    // The embedded browser reads its emulation value from the program's settings store; a
    // store that cannot be written does not stop the program.
    myProcs::ConfigurarEmulacaoWebBrowser();
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    AppLocale::install(app);

    StartupCheck::Result result;
    ShowWaitMessage(QStringLiteral("Conectando ao banco de dados..."), [&] { result = StartupCheck::reachDatabase(); });

    qInfo().noquote() << StartupCheck::describe(result);

    QWidget window;
    window.setObjectName(QStringLiteral("TVestrelClinicaMenu"));
    window.setWindowTitle(QStringLiteral("Vestrel"));
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(StartupCheck::describe(result), &window);
    label->setObjectName(QStringLiteral("lbConected"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    window.resize(640, 240);
    window.show();
    return app.exec();
}
