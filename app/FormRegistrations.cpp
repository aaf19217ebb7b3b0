// Every form the main window's menu opens is registered here, by the component name of its
// menu item (src/shell/MenuHandlers.cpp lists the items with their tab or dialog). An item left
// out tells the user that the feature is not available in this version.
#include "FormRegistrations.h"

#include "FormRegistry.h"
#include "frmConfiguracoes.h"
#include "frmRepassev2.h"

void registerForms()
{
    // "Cadastros" > "Configurações"
    FormRegistry::add(QStringLiteral("Configuraes1"), FormRegistry::form(frmConfiguracoes::Configuracoes));
    // "Faturamento" > "Repasse" > "Repasse e relatórios de pagamento"
    FormRegistry::add(QStringLiteral("Repasseerelatriosdepagamento1"), FormRegistry::form(frmRepassev2::Repassev2));
}
