// The main menu's "Funcionário", "Filiais" and "Clínica/Consultório", registered by the program
// body, opened in the work area by the branch account's administrator: each form works on the
// branch account's rows only.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>

#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "FuncionariosTestSupport.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroFuncionarios.h"
#include "frmFilial.h"
#include "frmVestrelClinicaMenu.h"
#include "frmcadastroClinicaConsultorio.h"

using namespace FuncionariosTeste;

namespace {

// Opens three main-menu entries in a real menu window and compares the rows each form then shows
// with the branch's own. The fixture resets the tables, registers the forms and logs in before it
// builds the window; the test then triggers the menu actions and reads the shared DmClinica
// datasets and the forms' global pointers. chaves turns one dataset column into a list in row
// order, so a comparison checks the rows, their order and their number together.
QList<qint64> chaves(Dataset *ds, const char *campo)
{
    QList<qint64> ids;
    for (int i = 0; i < ds->recordCount(); ++i)
        ids << ds->valueAt(i, ds->fieldIndex(QString::fromLatin1(campo))).toLongLong();
    return ids;
}

class MenuFuncionarios : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"cad_funcionario", "filial"});
        // Must be taken before registerForms: TearDown removes the items that are not in this
        // list.
        m_registrados = FormRegistry::items();
        registerForms();
        TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
        // The dataset belongs to the shared data module and outlives a test, so rows left open
        // under another login must not be there when the form opens.
        DmClinica->dsFuncionario->close();
        window = std::make_unique<TVestrelClinicaMenu>();
        window->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes while the registrations, the dataset and the session it was built on
        // still exist.
        window.reset();
        // The program body's registrations go again: other tests see only their own.
        for (const QString &item : FormRegistry::items())
            if (!m_registrados.contains(item))
                FormRegistry::remove(item);
        DmClinica->dsFuncionario->close();
        TestSession::logout();
    }
    void clica(const char *item)
    {
        // QAction::trigger does nothing on a disabled action, so the entry is enabled first
        // whatever the login allows.
        window->setMenuItemEnabled(QString::fromLatin1(item), true);
        window->menuItem(QString::fromLatin1(item))->trigger();
    }

    std::unique_ptr<TVestrelClinicaMenu> window;
    QStringList m_registrados;
};

TEST_F(MenuFuncionarios, EachItemOpensItsTabOnTheAccountsRows)
{
    clica("Funcionrio1");
    ASSERT_TRUE(frmCadastroFuncionarios::CadastroFuncionarios);
    EXPECT_NE(Forms::findTab(window->PageControl1, QStringLiteral("TFuncionario")), nullptr);
    EXPECT_EQ(chaves(DmClinica->dsFuncionario, "Fun_ID"), QList<qint64>{Eduardo});

    clica("Filiais1");
    ASSERT_TRUE(frmFilial::Filial);
    EXPECT_NE(Forms::findTab(window->PageControl1, QStringLiteral("TFilial")), nullptr);
    EXPECT_EQ(chaves(frmFilial::Filial->dsFilial, "Fil_ID"), QList<qint64>{FilialCambui});

    clica("Clnica1");
    ASSERT_TRUE(frmcadastroClinicaConsultorio::cadastroClinicaConsultorio);
    EXPECT_NE(Forms::findTab(window->PageControl1, QStringLiteral("TClinica")), nullptr);
    EXPECT_EQ(frmcadastroClinicaConsultorio::cadastroClinicaConsultorio->editNome->text(),
              QStringLiteral("Clínica São Lucas Ltda. - Filial Campinas"));

    // Closing a tab with a pending edit frees the form and leaves the shared rows unchanged.
    frmCadastroFuncionarios::CadastroFuncionarios->Alterar();
    // Proves the edit is really pending; without it the Browse expected after the close would show
    // nothing.
    EXPECT_EQ(DmClinica->dsFuncionario->state(), Dataset::State::Edit);
    Forms::closeTab(window->PageControl1, QStringLiteral("TFuncionario"));
    EXPECT_FALSE(frmCadastroFuncionarios::CadastroFuncionarios);
    EXPECT_EQ(DmClinica->dsFuncionario->state(), Dataset::State::Browse);
    frmcadastroClinicaConsultorio::cadastroClinicaConsultorio->Alterar();
    Forms::closeTab(window->PageControl1, QStringLiteral("TClinica"));
    EXPECT_EQ(DmClinica->dsEmpresa->state(), Dataset::State::Browse);
}

} // namespace
