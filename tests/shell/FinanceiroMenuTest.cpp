// "Financeiro" > "Recebimentos" and "Pagamentos" open the browsers in tabs, their month lists
// read for the session clinic first.
#include "DmClinicaDados.h"
#include "FormRegistrations.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestSession.h"
#include "frmRecebimento.h"
#include "frmpagamentos.h"

#include <QComboBox>

// Logs an employee in, clicks the two menu items and checks through the forms' pointers that each
// browser exists and its month list is open. The tab count is 3: the home page and one tab for
// each browser. The window is destroyed before the session is logged out.
TEST(FinanceiroMenu, TheItemsOpenTheBrowsersOnTheClinicsMonths)
{
    registerForms();
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    auto window = makeMainWindow();
    ScriptedDialogs dialogs;
    clickItem(*window, "Recebimentos1");
    ASSERT_FALSE(frmRecebimento::Recebimento.isNull());
    EXPECT_TRUE(DmClinica->dsListaRecebe->isOpen());
    EXPECT_GT(frmRecebimento::Recebimento->lkpListaData->count(), 0) << "the demo months";
    clickItem(*window, "Pagamentos1");
    ASSERT_FALSE(frmpagamentos::pagamentos.isNull());
    EXPECT_TRUE(DmClinica->dsListaPagVencimento->isOpen());
    EXPECT_EQ(window->PageControl1->count(), 3);
    window.reset();
    TestSession::logout();
}
