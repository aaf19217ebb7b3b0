// Login and logout through the main window, for each kind of user: the panel feeds the login,
// the home page and the menus follow, the logout brings the panel back, and the next login
// works. (The login's own rules are tested on the login class.)
#include "FormDriver.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"
#include "frmConfiguracoes.h"
#include "uBtnTabSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Answers the clinic chooser with a click on the name of a row.
void pickClinicNaJanela(ScriptedDialogs &dialogs, int row, QStringList *listed)
{
    dialogs.onModal(QStringLiteral("TSelecioneClinica"), [row, listed](QWidget *w) {
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("gridClinicas"));
        ASSERT_NE(grid, nullptr);
        for (int i = 0; i < grid->rowCount(); ++i)
            *listed << grid->item(i, 1)->text();
        FormDriver::pickRow(grid, row, 1); // a click on the clinic's name
    });
}

struct Kind
{
    const char *name;
    const char *button; // the radio button of the kind
    const char *login;
    const char *senha;
    int chooserRow; // -1: one clinic, no chooser
    const char *welcome;
    qint64 clinic;        // the session clinic
    QStringList enabled;  // some items the grant enables
    QStringList disabled; // and some it leaves off
};

class LoginThroughTheWindow : public ::testing::TestWithParam<Kind>
{
protected:
    void SetUp() override
    {
        // the demo users, clinics and versions as the demo files give them (other tests change them)
        TestDatabase::reset({QStringLiteral("consulta"), QStringLiteral("cad_funcionario"),
                             QStringLiteral("cad_medicos"),
                             QStringLiteral("vestrel35_administradores.cad_usuariomestre"),
                             QStringLiteral("vestrel35_administradores.cad_clientes"),
                             QStringLiteral("vestrel35_administradores.versao_ativa"),
                             QStringLiteral("vestrel35_administradores.sistema_versao")});
        TestSession::logout();
        m_registered = FormRegistry::items();
        registerForms();
        window = makeMainWindow();
    }
    void TearDown() override
    {
        // the program's registrations go again, so other tests see only their own
        for (const QString &item : FormRegistry::items())
            if (!m_registered.contains(item))
                FormRegistry::remove(item);
    }

    // Types the user and the password and presses Enter in the password box.
    void logIn(const Kind &k, ScriptedDialogs &dialogs, QStringList *listed)
    {
        if (k.chooserRow >= 0)
            pickClinicNaJanela(dialogs, k.chooserRow, listed);
        FormDriver drive(window.get());
        drive.click(QString::fromLatin1(k.button));
        drive.replace(QStringLiteral("editlogin"), QString::fromUtf8(k.login));
        drive.replace(QStringLiteral("editSenha"), QString::fromUtf8(k.senha));
        drive.key(QStringLiteral("editSenha"), Qt::Key_Return);
    }

    std::unique_ptr<TVestrelClinicaMenu> window;
    QStringList m_registered;
};

const Kind kKinds[] = {
    {"funcionario",
     "rbClinica",
     "1",
     "Func2026",
     -1,
     "Bem vindo(a) Ana Faturista",
     1,
     {"AgendadeConsulta1", "Faturamento1", "Mdico1"},
     {"Funcionrio1", "Configuraes1", "Prontuario1"}},
    {"administrador",
     "rbAdministrativo",
     "1",
     "Admin2026",
     1,
     "Bem vindo(a) Helena Administradora",
     0,
     {"Funcionrio1", "Configuraes1", "Financeiro1", "RelatriosdaEmpresa1"},
     {}},
    {"medico",
     "rbMedico",
     "crm123456",
     "Medico2026",
     0,
     "Bem vindo(a) Dr. José Araújo",
     0,
     {"Configuraes1", "Faturamento1", "Prontuario1"},
     {"Financeiro1", "RelatriosdaEmpresa1"}},
};

} // namespace

TEST_P(LoginThroughTheWindow, LogsInShowsTheAllowedMenusLogsOutAndInAgain)
{
    const Kind &k = GetParam();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first login" : "after a logout");
        ScriptedDialogs dialogs;
        QStringList listed;
        logIn(k, dialogs, &listed);

        ASSERT_TRUE(Session.isLoggedIn());
        EXPECT_FALSE(window->PanLogin->isVisible());
        EXPECT_TRUE(window->btnSair->isVisible());
        EXPECT_TRUE(window->dbImageLogo->isVisible());
        EXPECT_TRUE(window->JvGIFAnimator1->isVisible());
        EXPECT_EQ(window->lbNomeUsuario->text(), QString::fromUtf8(k.welcome));
        const qint64 clinic = Session.cliId();
        if (k.chooserRow >= 0) {
            ASSERT_EQ(listed.size(), 2) << "both demo clinics are offered";
            // the chosen row (by name) is the session clinic
            EXPECT_EQ(DmClinica->dsEmpresa->value(QStringLiteral("Cli_Fantasia")).toString(), listed[k.chooserRow]);
        } else {
            EXPECT_EQ(clinic, k.clinic);
        }
        EXPECT_EQ(window->lbClinica->text(), DmClinica->dsEmpresa->value(QStringLiteral("Cli_Fantasia")).toString());
        for (const QString &item : k.enabled)
            EXPECT_TRUE(window->menuItem(item)->isEnabled()) << item.toStdString();
        for (const QString &item : k.disabled)
            EXPECT_FALSE(window->menuItem(item)->isEnabled()) << item.toStdString();
        // the demo's done appointments of the last month fill the chart
        EXPECT_TRUE(window->PanGrafico->isVisible());

        // Whoever may open it finds "Configurações" in a tab.
        if (window->menuItem(QStringLiteral("Configuraes1"))->isEnabled()) {
            window->menuItem(QStringLiteral("Configuraes1"))->trigger();
            ASSERT_EQ(window->PageControl1->count(), 2);
            EXPECT_EQ(window->PageControl1->currentWidget()->objectName(), QStringLiteral("TConfiguracao"));
            EXPECT_EQ(window->PageControl1->tabText(1), QStringLiteral("Configuração       "));
            EXPECT_FALSE(frmConfiguracoes::Configuracoes.isNull());
        }

        FormDriver(window.get()).click(QStringLiteral("btnSair"));
        EXPECT_FALSE(Session.isLoggedIn());
        EXPECT_TRUE(window->PanLogin->isVisible());
        EXPECT_FALSE(window->btnSair->isVisible());
        EXPECT_FALSE(window->dbImageLogo->isVisible());
        EXPECT_FALSE(window->PanGrafico->isVisible());
        EXPECT_EQ(window->PageControl1->count(), 1);
        EXPECT_TRUE(frmConfiguracoes::Configuracoes.isNull()) << "the logout freed the tab's form";
        EXPECT_EQ(window->lbNomeUsuario->text(), QStringLiteral("Efetue login para mais opções."));
        EXPECT_EQ(window->editlogin->text(), QString());
        EXPECT_EQ(window->editSenha->text(), QString());
        for (const char *menu : {"AgendadeConsulta1", "Cadastros1", "DadosPessoais1", "Pronturios1"})
            EXPECT_FALSE(window->menuItem(QString::fromLatin1(menu))->isEnabled()) << menu;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoginThroughTheWindow, ::testing::ValuesIn(kKinds),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LoginPanel, ARefusedLoginLeavesThePanelWaiting)
{
    TestDatabase::reset({QStringLiteral("cad_funcionario")});
    TestSession::logout();
    auto window = makeMainWindow();
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Login ou senha não conferem."));
    FormDriver drive(window.get());
    drive.click(QStringLiteral("rbClinica"));
    drive.replace(QStringLiteral("editlogin"), QStringLiteral("1"));
    drive.replace(QStringLiteral("editSenha"), QStringLiteral("errada"));
    drive.click(QStringLiteral("btnEntrar"));
    EXPECT_FALSE(Session.isLoggedIn());
    EXPECT_TRUE(window->PanLogin->isVisible());
    EXPECT_FALSE(window->btnSair->isVisible());
    EXPECT_FALSE(window->menuItem(QStringLiteral("AgendadeConsulta1"))->isEnabled());
    EXPECT_EQ(Session.loginKind, LoginKind::Clinica);
    drive.click(QStringLiteral("rbMedico"));
    EXPECT_EQ(Session.loginKind, LoginKind::Medico) << "the kind follows the checked button";
}
