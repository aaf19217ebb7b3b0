// Every form the main window's menu opens is registered here, by the component name of its
// menu item (src/shell/MenuHandlers.cpp lists the items with their tab or dialog). An item left
// out tells the user that the feature is not available in this version.
#include "FormRegistrations.h"

#include "FormRegistry.h"
#include "MenuHandlers.h"
#include "frmCadCooperativas.h"
#include "frmCadastroOperadoras.h"
#include "frmCadastroProcedimentos.h"
#include "frmConfiguracoes.h"
#include "frmRepassev2.h"
#include "frmTabelasOperadoras.h"
#include "frmValorizaProcedimento.h"

void registerForms()
{
    // "Cadastros" > "Operadoras/Convênios": the clinic's active operators, every name, are read
    // before the form is made.
    FormRegistry::add(QString::fromLatin1(MenuHandlers::OperadorasConvenios),
                      {[] { TCadastroOperadoras::prepararDados(); },
                       [] { return static_cast<QWidget *>(FormRegistry::into(frmCadastroOperadoras::CadastroOperadoras)); },
                       {}});
    // "Cadastros" > "Cooperativas"
    FormRegistry::add(QStringLiteral("Cooperativas1"), FormRegistry::form(frmCadCooperativas::CadCooperativas));
    // "Cadastros" > "Configurações"
    FormRegistry::add(QStringLiteral("Configuraes1"), FormRegistry::form(frmConfiguracoes::Configuracoes));
    // "Faturamento" > "Repasse" > "Repasse e relatórios de pagamento"
    FormRegistry::add(QStringLiteral("Repasseerelatriosdepagamento1"), FormRegistry::form(frmRepassev2::Repassev2));
    // "Cadastros" > "Tabelas" > "Tabelas Operadoras" and "Valorização de Tabelas" (modal)
    FormRegistry::add(QStringLiteral("abelasOperadoras1"), FormRegistry::form(frmTabelasOperadoras::TabelasOperadoras));
    FormRegistry::add(QStringLiteral("ValorizaodeTabelas1"),
                      FormRegistry::form(frmValorizaProcedimento::ValorizaProcedimento));
    // Not a menu item: the operator registry's "Tabela de Procedimentos" opens it (modally) over
    // its current operator; `before` prepares the datasets and the coding standard.
    FormRegistry::add(QStringLiteral("TCadastroProcedimentos"),
                      {.before = frmCadastroProcedimentos::PreparaTabelaDoOperador,
                       .create = [] { return static_cast<QWidget *>(
                                          FormRegistry::into(frmCadastroProcedimentos::CadastroProcedimentos)); },
                       .after = {}});
}
