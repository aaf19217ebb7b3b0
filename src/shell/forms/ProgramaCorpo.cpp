#include "ProgramaCorpo.h"

#include "AppLocale.h"
#include "DialogMessage.h"
#include "VestrelApplication.h"
#include "myProcsSistema.h"
#include "DbConnection.h"
#include "Dialogs.h"

#include <QApplication>

#include "DmClinicaDados.h"
#include "DmDataArquivo.h"
#include "EstiloPrograma.h"
#include "FormRegistry.h"
#include "frmAguardePanel.h"
#include "frmLoading.h"
#include "frmSobre.h"
#include "frmVestrelClinicaMenu.h"

namespace ProgramaCorpo {

TVestrelClinicaMenu *createStartupObjects()
{
    // what the data layer must tell the user reaches the dialog service
    setUserNoticeHandler(&Dialogs::showNotice);
    frmVestrelClinicaMenu::VestrelClinicaMenu = new TVestrelClinicaMenu();
    DmClinicaDados::DmClinica = new TDmClinica();
    DmClinica->ConfigurarEConectarBanco();
    frmAguardePanel::AguardePanel = new TAguardePanel(VestrelClinicaMenu);
    DmDataArquivo::DataArquivo = new TDataArquivo();
    FormRegistry::createStartupObject(FormRegistry::StartupSlot::DadosFaturamento);
    frmSobre::Sobre = new TSobre();
    frmLoading::Loading = new TLoading();
    FormRegistry::createStartupObject(FormRegistry::StartupSlot::ConfiguracoesAdicionais);
    return VestrelClinicaMenu;
}

void destroyStartupObjects()
{
    delete VestrelClinicaMenu.data();
    delete Loading.data();
    delete Sobre.data();
    delete AguardePanel.data();
    delete DataArquivo.data();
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
    // The embedded browser reads its emulation value from the program's settings store; a
    // store that cannot be written does not stop the program.
    myProcs::ConfigurarEmulacaoWebBrowser();
    // The "Windows11 Light" style does not exist here: the portable Fusion look instead.
    QApplication::setStyle(new EstiloPrograma);
    AppLocale::install(app);

    registerForms();

    TVestrelClinicaMenu *mainForm = nullptr;
    // Creating the data module asks for the server's address and connects: a few seconds when
    // the endpoints or a server over the network do not answer, and then the wait message says
    // so. With the server on this machine it takes milliseconds, and the message would only
    // flash before the main window.
    if (ConexaoInicialPodeDemorar())
        ShowWaitMessage(QStringLiteral("Conectando ao banco de dados..."), [&] { mainForm = createStartupObjects(); });
    else
        mainForm = createStartupObjects();
    if (beforeShow)
        beforeShow(*mainForm);
    mainForm->show();
    const int rc = app.exec();
    destroyStartupObjects();
    return rc;
}

} // namespace ProgramaCorpo
