// The registries opened from the main window's menu, as the program body registers them.
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "MenuAcoes.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"
#include "frmCadCooperativas.h"
#include "frmAgendaTelefonica.h"
#include "frmCadastroFornecedor.h"
#include "frmCadastroOperadoras.h"
#include "frmRelatorioImplantes.h"

#include <QDialog>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Clicks the main window's menu entries and compares what each opened registry lists with the rows
// expected for the clinic logged in. Both tests run one table of cases, head office then branch,
// and each pass logs in, builds a new window, clicks, checks, destroys the window and logs out.
// The order matters, because the forms live inside the window and read datasets that the whole
// program shares.
class MenuRegistration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"cad_operadoras", "cad_cooperativa", "fornecedor_financeiro", "agenda_telefonica"});
        registerForms();
    }
    void TearDown() override
    {
        window.reset();
        // Empties the registry, so that the registerForms of the next SetUp starts without the
        // items of this one.
        for (const QString &item : FormRegistry::items())
            FormRegistry::remove(item);
        // These datasets outlive the window; closed here, they cannot carry one test's rows into
        // the next.
        DmClinica->dsCadOperadora->close();
        DmClinica->dsCooperativa->close();
        TestSession::logout();
    }

    // Takes the display text of one column in row order, so comparing the result checks the
    // sorting and the row count as well as the names.
    QStringList listed(QTableView *grid, int column)
    {
        QStringList names;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            names << grid->model()->index(r, column).data().toString();
        return names;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<TVestrelClinicaMenu> window;
};

} // namespace

TEST_F(MenuRegistration, EachClinicOpensItsOwnOperatorsAndCooperatives)
{
    // The same clicks must give different lists for each login. The expected order ignores
    // accents: "Zelo Particular" stands before "Zênite Saúde 3.x".
    const struct {
        TestSession::User user;
        qint64 clinic;
        QStringList operators;
        QStringList cooperatives;
    } cases[] = {
        {TestSession::User::FuncionarioTodos,
         TestSession::Matriz,
         {QStringLiteral("Bem Estar Saúde"), "Horizonte Azul", QStringLiteral("Horizonte Coop"), QStringLiteral("Particular"),
          "Rio Claro 3.x",
          QStringLiteral("Saúde Vida"), "Serra Azul 3.x", QStringLiteral("Servidor Municipal"), QStringLiteral("Vale Saúde 3.x"), QStringLiteral("Vitalis Saúde"),
          QStringLiteral("Vitta Coop"), QStringLiteral("Zelo Particular"), QStringLiteral("Zênite Saúde 3.x")},
         {QStringLiteral("Cooperativa dos Anestesiologistas de São Paulo"), QStringLiteral("Coopermed Paulista")}},
        {TestSession::User::Administrador,
         TestSession::Filial,
         {QStringLiteral("Campinas Med"), QStringLiteral("Saúde Vida")},
         {QStringLiteral("Cooperativa Médica de Campinas")}},
    };
    for (const auto &c : cases) {
        // Adds the clinic's number to a failure message, since both passes run the same lines.
        SCOPED_TRACE(c.clinic);
        TestSession::loginAs(c.user, c.clinic);
        window = makeMainWindow();
        QTabWidget *tabs = window->PageControl1;

        clickItem(*window, MenuAcoes::OperadorasConvenios);
        // The click must also bring the tab to the front; the lines below take the form from the
        // current tab, so a wrong tab ends the test here.
        ASSERT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TOperadora"));
        // Only the start of the caption is compared, with its run of spaces; whatever follows them
        // is left open.
        EXPECT_TRUE(tabs->tabText(tabs->currentIndex()).startsWith(QStringLiteral("Convênio       ")));
        auto *operadoras = qobject_cast<TCadastroOperadoras *>(Forms::formOf(tabs->currentWidget()));
        ASSERT_NE(operadoras, nullptr);
        // The global pointer and the form inside the tab must be one and the same object.
        EXPECT_EQ(frmCadastroOperadoras::CadastroOperadoras, operadoras);
        EXPECT_EQ(operadoras->parentWidget()->objectName(), QStringLiteral("POperadora"));
        EXPECT_EQ(listed(operadoras->GrListaOperadora, 1), c.operators);

        clickItem(*window, "Cooperativas1");
        ASSERT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TCooperativa"));
        auto *cooperativas = qobject_cast<TCadCooperativas *>(Forms::formOf(tabs->currentWidget()));
        ASSERT_NE(cooperativas, nullptr);
        EXPECT_EQ(listed(cooperativas->GrListaOperadora, 1), c.cooperatives);

        // A second click on the operators only brings their tab forward.
        clickItem(*window, MenuAcoes::OperadorasConvenios);
        EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TOperadora"));
        // The two tabs opened here and one that no click of this test asked for; a second
        // operators tab would make four.
        EXPECT_EQ(tabs->count(), 3);
        window.reset();
        // Destroying the window frees the form and clears its global pointer, so the next clinic
        // starts without the old form.
        EXPECT_TRUE(frmCadastroOperadoras::CadastroOperadoras.isNull());
        TestSession::logout();
    }
}

TEST_F(MenuRegistration, SuppliersContactsAndTheImplantsReportPerClinic)
{
    const struct {
        TestSession::User user;
        qint64 clinic;
        QString supplier;
        QString contact;
    } cases[] = {
        {TestSession::User::FuncionarioTodos, TestSession::Matriz, QStringLiteral("Antiga Copiadora Central"),
         QStringLiteral("Carla Mendes Ribeiro")},
        {TestSession::User::Administrador, TestSession::Filial, QStringLiteral("Filial Distribuidora Médica"),
         QStringLiteral("Clínica Parceira Rio Ltda")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clinic);
        TestSession::loginAs(c.user, c.clinic);
        window = makeMainWindow();
        QTabWidget *tabs = window->PageControl1;

        clickItem(*window, "Fornecedorr1");
        ASSERT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TFornecedor"));
        auto *fornecedores = qobject_cast<TCadastroFornecedor *>(Forms::formOf(tabs->currentWidget()));
        ASSERT_NE(fornecedores, nullptr);
        // value(0) gives an empty string for an empty list, so a missing supplier fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(listed(fornecedores->GrListaFornecedor, 1).value(0), c.supplier);

        clickItem(*window, "Agenda2");
        ASSERT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TAgendaTel"));
        auto *agenda = qobject_cast<TAgendaTelefonica *>(Forms::formOf(tabs->currentWidget()));
        ASSERT_NE(agenda, nullptr);
        // Read from the shared dataset's current record, not from the grid: the first contact must
        // already be loaded when the tab opens.
        EXPECT_EQ(DmClinica->dsAgendaTelefonica->value(QStringLiteral("Ag_Nome")).toString(), c.contact);

        bool aberto = false;
        // Set before the click, because a modal dialog holds the click until it is closed.
        // Rejecting it lets the test go on, and the flag proves that the dialog really appeared.
        dialogs.onModal(QStringLiteral("RelatorioImplantes"), [&](QWidget *w) {
            aberto = true;
            static_cast<QDialog *>(w)->reject();
        });
        clickItem(*window, "Implantes1");
        EXPECT_TRUE(aberto);
        window.reset();
        TestSession::logout();
    }
}
