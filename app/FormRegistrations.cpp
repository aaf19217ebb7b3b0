// Every form the main window's menu opens is registered here, by the component name of its
// menu item (src/shell/MenuHandlers.cpp lists them with their tab or dialog). An item left out
// tells the user that the feature is not available in this version.
#include "FormRegistrations.h"

#include "FormRegistry.h"
#include "frmCadastroGruposAtendimento.h"
#include "frmCadastroMedicos.h"
#include "frmRepassev2.h"

void registerForms()
{
    // "Cadastros" > "Médico"
    FormRegistry::add(QStringLiteral("Mdico1"),
                      {.before = frmCadastroMedicos::PreparaMenu,
                       .create = [] { return FormRegistry::into(frmCadastroMedicos::CadastroMedicos); }});
    // "Cadastros" > "Grupos de Atendimento"
    FormRegistry::add(QStringLiteral("GruposdeAtendimento1"),
                      {.before = frmCadastroGruposAtendimento::PreparaMenu,
                       .create = [] { return FormRegistry::into(frmCadastroGruposAtendimento::CadastroGruposAtendimento); }});

    // "Faturamento" > "Repasse" > "Repasse e relatórios de pagamento"
    FormRegistry::add(QStringLiteral("Repasseerelatriosdepagamento1"), FormRegistry::form(frmRepassev2::Repassev2));
}
