// The program's entry: the application in pt_BR with the program's error handler, the forms of
// the menu registered, the start-up objects created in their order, then the message loop
// until the main window closes.
#include <QApplication>
#include <QStyleFactory>

#include "AppLocale.h"
#include "DialogMessage.h"
#include "FormRegistrations.h"
#include "ProgramaCorpo.h"
#include "VestrelApplication.h"
#include "frmVestrelClinicaMenu.h"
#include "myProcsSistema.h"

int main(int argc, char **argv)
{
    // The embedded browsers share their drawing contexts; set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    VestrelApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vestrel"));
    QApplication::setOrganizationName(QStringLiteral("Vestrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vestrel"));
    // The embedded browser reads its emulation value from the program's settings store; a
    // store that cannot be written does not stop the program.
    myProcs::ConfigurarEmulacaoWebBrowser();
    // The "Windows11 Light" style does not exist here: the portable Fusion look instead.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    AppLocale::install(app);

    registerForms();

    TVestrelClinicaMenu *mainForm = nullptr;
    // Creating the data module asks for the server's address and connects (a few seconds
    // when the endpoints do not answer).
    ShowWaitMessage(QStringLiteral("Conectando ao banco de dados..."),
                    [&] { mainForm = ProgramaCorpo::createStartupObjects(); });
    mainForm->show();
    const int rc = app.exec();
    ProgramaCorpo::destroyStartupObjects();
    return rc;
}
