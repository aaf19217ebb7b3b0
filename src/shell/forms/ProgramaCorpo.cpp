#include "ProgramaCorpo.h"

#include "DbConnection.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "DmDataArquivo.h"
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

} // namespace ProgramaCorpo
