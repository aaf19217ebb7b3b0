#include "ProgramaCorpo.h"

#include "AppLocale.h"
#include "DialogMessage.h"
#include "VestrelApplication.h"
#include "myProcsSistema.h"
#include "DeferredTimer.h"
#include "Dialogs.h"

#include <QApplication>
#include <QFrame>

#include "DmClinicaDados.h"
#include "ConexoesPrograma.h"
#include "EstiloPrograma.h"
#include "FormRegistry.h"
#include "Guarded.h"
#include "LocalSettings.h"
#include "PrimeiraPintura.h"
#include "frmAguardePanel.h"
#include "frmLoading.h"
#include "frmSobre.h"
#include "frmVestrelClinicaMenu.h"

namespace ProgramaCorpo {

namespace {

TVestrelClinicaMenu *createMainWindow()
{
    // what the data layer must tell the user reaches the dialog service
    ConexoesPrograma::instalaAvisos(&Dialogs::showNotice);
    frmVestrelClinicaMenu::VestrelClinicaMenu = new TVestrelClinicaMenu();
    return VestrelClinicaMenu;
}

// Objects 2 to 8, in their order.
void createDataModulesAndForms()
{
    DmClinicaDados::DmClinica = new TDmClinica();
    DmClinica->ConfigurarEConectarBanco();
    frmAguardePanel::AguardePanel = new TAguardePanel(VestrelClinicaMenu);
    ConexoesPrograma::criaModuloArquivo();
    FormRegistry::createStartupObject(FormRegistry::StartupSlot::DadosFaturamento);
    frmSobre::Sobre = new TSobre();
    frmLoading::Loading = new TLoading();
    FormRegistry::createStartupObject(FormRegistry::StartupSlot::ConfiguracoesAdicionais);
    // the status labels and the logo of a window shown before the data module existed
    if (VestrelClinicaMenu)
        VestrelClinicaMenu->ligaModuloDeDados();
}

} // namespace

TVestrelClinicaMenu *start(const std::function<void(TVestrelClinicaMenu &)> &beforeShow)
{
    // The local settings hold the database password and name the server to trust: a folder or
    // file the program may not use (a link, another user's) ends the start in one box that
    // says why, as ./run.sh does; one left open to others is closed to them before it is read.
    if (const QString motivo = LocalSettings::secure(); !motivo.isEmpty()) {
        qWarning("Configurações locais recusadas: %s", qPrintable(motivo));
        Dialogs::showError(motivo);
        return nullptr;
    }
    // The embedded browser reads its emulation value from the program's settings store, written
    // through its checked folder; a store that cannot be written does not stop the program.
    myProcs::ConfigurarEmulacaoWebBrowser();
    TVestrelClinicaMenu *mainForm = createMainWindow();
    // Objects 2 to 8 once: right after the login panel's first paint, or a second after the
    // show when the window is not painted (started minimised). A deferred timer, as they touch
    // the session: never inside a wait that runs the event loop.
    auto *resto = new DeferredTimer(mainForm);
    resto->setSingleShot(true);
    Forms::connectHandler(resto, &DeferredTimer::timeout, mainForm, [resto] {
        resto->deleteLater();
        // Connecting takes milliseconds through the local server, a few seconds when the
        // endpoints or a server over the network do not answer; the wait message says so then
        // (over the window, which is on the screen by then).
        if (ConexoesPrograma::conexaoInicialPodeDemorar())
            ShowWaitMessage(QStringLiteral("Conectando ao banco de dados..."), &createDataModulesAndForms);
        else
            createDataModulesAndForms();
    });
    resto->start(1000);
    Forms::depoisDaPrimeiraPintura(mainForm->PanLogin, resto, [resto] { resto->start(0); });
    if (beforeShow)
        beforeShow(*mainForm);
    mainForm->show();
    return mainForm;
}

void destroyStartupObjects()
{
    delete VestrelClinicaMenu.data();
    delete Loading.data();
    delete Sobre.data();
    delete AguardePanel.data();
    ConexoesPrograma::liberaModuloArquivo();
    delete DmClinica.data();
}

int run(int argc, char **argv, const std::function<void()> &registerForms,
        const std::function<void(TVestrelClinicaMenu &)> &beforeShow)
{
    // The embedded browsers share their drawing contexts; set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    VestrelApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vestrel"));
    QApplication::setOrganizationName(QStringLiteral("Vestrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vestrel"));
    // The "Windows11 Light" style does not exist here: the portable Fusion look instead.
    QApplication::setStyle(new EstiloPrograma);
    AppLocale::install(app);

    registerForms();

    if (!start(beforeShow))
        return 1;
    const int rc = app.exec();
    destroyStartupObjects();
    return rc;
}

} // namespace ProgramaCorpo
