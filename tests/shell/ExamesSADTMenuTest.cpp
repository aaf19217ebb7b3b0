// "Modelos" > "Cadastro de Exames para Guia SP/SADT" opens the exam model registry modally, on
// the session clinic's operators, and frees it afterwards.
#include "FormRegistrations.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestSession.h"
#include "frmCadastroExamesguiasSPSADT.h"

#include <QComboBox>
#include <QDialog>

TEST(ExamesSADTMenu, TheMenuItemOpensTheRegistryModally)
{
    registerForms();
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    auto window = makeMainWindow();
    ScriptedDialogs dialogs;
    bool visto = false;
    dialogs.onModal(QStringLiteral("TCadastroExamesguiasSPSADT"), [&](QWidget *w) {
        visto = true;
        auto *form = dynamic_cast<TCadastroExamesguiasSPSADT *>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isModal());
        EXPECT_EQ(form->lkpOperadora->currentText(), QString::fromUtf8("Bem Estar Saúde"));
        static_cast<QDialog *>(w)->accept();
    });
    clickItem(*window, "CadastrodeExamesparaGuiaSPSADT1");
    EXPECT_TRUE(visto);
    EXPECT_TRUE(frmCadastroExamesguiasSPSADT::CadastroExamesguiasSPSADT.isNull());
    window.reset();
    TestSession::logout();
}
