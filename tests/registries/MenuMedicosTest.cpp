// The main menu's "Médico" and "Grupos de Atendimento" with the program body's registrations,
// opened in the work area by the branch's administrator.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "ShellWindow.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroGruposAtendimento.h"
#include "frmCadastroMedicos.h"

namespace {

QStringList nomes(Dataset *ds)
{
    QStringList n;
    for (int i = 0; i < ds->recordCount(); ++i)
        n << ds->valueAt(i, ds->fieldIndex(QStringLiteral("Med_Nome"))).toString();
    return n;
}

class MenuMedicos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"cad_medicos"});
        registerForms();
        TestSession::dataModule();
        DmClinica->dsCBO->close();
        DmClinica->dsConselho->close();
        TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
        window = makeMainWindow();
    }
    void TearDown() override
    {
        window.reset();
        for (const QString &item : FormRegistry::items())
            FormRegistry::remove(item);
        DmClinica->dsMedicos2->close();
        TestSession::logout();
    }
    std::unique_ptr<TVestrelClinicaMenu> window;
};

TEST_F(MenuMedicos, EachItemOpensOneTabOnTheBranchsRows)
{
    clickItem(*window, "Mdico1");
    ASSERT_TRUE(frmCadastroMedicos::CadastroMedicos);
    EXPECT_NE(Forms::findTab(window->PageControl1, QStringLiteral("TMedico")), nullptr);
    EXPECT_TRUE(DmClinica->dsCBO->isOpen());
    EXPECT_TRUE(DmClinica->dsConselho->isOpen());
    EXPECT_EQ(nomes(DmClinica->dsMedicos2),
              (QStringList{QStringLiteral("Dr. José Araújo"), QStringLiteral("Dra. Luísa Martins")}));

    // A second click only brings the tab forward: the list is not read again.
    const int abas = window->PageControl1->count();
    DmClinica->dsMedicos2->moveTo(1);
    clickItem(*window, "Mdico1");
    EXPECT_EQ(window->PageControl1->count(), abas);
    EXPECT_EQ(DmClinica->dsMedicos2->recNo(), 1);

    // The branch has no group of care: the group registry opens on an empty list.
    clickItem(*window, "GruposdeAtendimento1");
    ASSERT_TRUE(frmCadastroGruposAtendimento::CadastroGruposAtendimento);
    EXPECT_NE(Forms::findTab(window->PageControl1, QStringLiteral("TGrupoAtend")), nullptr);
    EXPECT_TRUE(frmCadastroGruposAtendimento::CadastroGruposAtendimento->dsGrupo->isEmpty());

    // Closing the tab frees the form.
    Forms::closeTab(window->PageControl1, QStringLiteral("TMedico"));
    EXPECT_FALSE(frmCadastroMedicos::CadastroMedicos);
}

} // namespace
