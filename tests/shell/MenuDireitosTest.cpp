// Menu rights by kind of user: the decision table's edge cases, and its application to a menu
// bar across logins and logouts.
#include "MenuDireitos.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

using MenuDireitos::State;

// Indexes a grant by component name so that a test can ask for one item's state. QHash::insert
// overwrites, so a name listed twice would keep the state of its last entry.
QHash<QString, State> states(const MenuDireitos::Grant &g)
{
    QHash<QString, State> s;
    for (const MenuDireitos::Item &i : g.items)
        s.insert(i.component, i.state);
    return s;
}

// The names are sorted because the order of items within a grant is not part of what the tests
// check. Repeated names are kept, so a component granted twice fails the comparison with its
// expected list.
QStringList withState(const MenuDireitos::Grant &g, State state)
{
    QStringList names;
    for (const MenuDireitos::Item &i : g.items)
        if (i.state == state)
            names << i.component;
    names.sort();
    return names;
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

TEST(MenuDireitos, EmployeeWithoutFlagsGetsTheBasicMenusOnly)
{
    // The third argument is the access level that separates the two sorts of doctor further down.
    // For an employee "S" adds nothing: nine basic items are on.
    const MenuDireitos::Grant g = MenuDireitos::forLogin(LoginKind::Clinica, {}, QStringLiteral("S"));
    EXPECT_EQ(withState(g, State::On),
              sorted({"AgendadeConsulta1", "GerarAgenda1", "Pacientes1", "Pronturios1", "Modelos1", "Cadastros1",
                      "FeriadoseRecessos1", "Relatorios1", "DadosPessoais1"}));
    // An employee's grant decides each item it lists, on or off. A restricted doctor's grant
    // differs: it leaves some top menus Unchanged.
    EXPECT_TRUE(withState(g, State::Unchanged).isEmpty());
    EXPECT_TRUE(g.showsMessagesIcon);
    EXPECT_FALSE(g.startsNoticeBoard);
    EXPECT_FALSE(g.arquivoTipoLibera);
}

// Each employee flag switches exactly its items (and the notice board or archive right).
TEST(MenuDireitos, EachEmployeeFlagOpensItsOwnItems)
{
    // The base is computed, not written out again, so each case below states just what its flag
    // adds. The test above pins the base list itself.
    const QStringList base = withState(MenuDireitos::forLogin(LoginKind::Clinica, {}, {}), State::On);
    struct Case
    {
        // A pointer to a data member lets one loop set a different flag in each case, without a
        // branch per flag.
        bool MenuDireitos::EmployeeFlags::*flag;
        // The items expected on top of the base. The list is empty for FunRArquivo, whose effect
        // shows in arquivoTipoLibera alone.
        QStringList opens;
        bool noticeBoard;
        bool archive;
    };
    const QList<Case> cases = {
        {&MenuDireitos::EmployeeFlags::Fun_Medico, {"Mdico1", "GruposdeAtendimento1"}, false, false},
        {&MenuDireitos::EmployeeFlags::Fun_Operadora, {"OperadorasConvnios1", "Cooperativas1"}, false, false},
        {&MenuDireitos::EmployeeFlags::Fun_Tabela, {"abelas1"}, false, false},
        {&MenuDireitos::EmployeeFlags::Fun_Faturamento, {"Faturamento1"}, true, false},
        {&MenuDireitos::EmployeeFlags::Fun_Financeiro, {"Financeiro1"}, false, false},
        {&MenuDireitos::EmployeeFlags::Fun_Fornecedor, {"Fornecedorr1"}, false, false},
        {&MenuDireitos::EmployeeFlags::FunRAtendimento, {"Atendimentos1"}, false, false},
        {&MenuDireitos::EmployeeFlags::FunRFinanceiro, {"Financeiro2"}, false, false},
        {&MenuDireitos::EmployeeFlags::FunRFaturamento, {"Faturamento2"}, false, false},
        {&MenuDireitos::EmployeeFlags::FunRImplantes, {"Implantes1"}, false, false},
        {&MenuDireitos::EmployeeFlags::FunRArquivo, {}, false, true},
    };
    for (const Case &c : cases) {
        // A new object for each case keeps the flags from adding up; otherwise the second case
        // would also open the first one's items.
        MenuDireitos::EmployeeFlags f;
        // The member access binds tighter than the pointer-to-member operator, so this reads
        // c.flag first and then sets that member of f.
        f.*c.flag = true;
        const MenuDireitos::Grant g = MenuDireitos::forLogin(LoginKind::Clinica, f, {});
        SCOPED_TRACE(c.opens.join(',').toStdString());
        // The whole list is compared, so an item too many fails as surely as one missing. For
        // Fun_Medico it is the base plus Mdico1 and GruposdeAtendimento1, eleven names in all.
        EXPECT_EQ(withState(g, State::On), sorted(base + c.opens));
        EXPECT_EQ(g.startsNoticeBoard, c.noticeBoard);
        EXPECT_EQ(g.arquivoTipoLibera, c.archive);
    }
    // Every flag at once still leaves the administrator's own items off.
    const MenuDireitos::Grant all = MenuDireitos::forLogin(LoginKind::Clinica, MenuDireitos::EmployeeFlags::all(), {});
    // Prontuario1 and Pronturios1 are two different components: the first stays off here, while
    // the second belongs to the basic items of an employee. Correcting the spelling of either
    // would mix them up.
    EXPECT_EQ(withState(all, State::Off), sorted({"Prontuario1", "Anamnese1", "Funcionrio1", "Filiais1", "Clnica1",
                                                  "Configuraes1", "RelatriosdaEmpresa1"}));
}

TEST(MenuDireitos, AdministratorGetsEveryItemAndTheNoticeBoard)
{
    // "N" restricts a doctor, but it takes nothing away from an administrator, as the next check
    // shows.
    const MenuDireitos::Grant g = MenuDireitos::forLogin(LoginKind::Administrativo, {}, QStringLiteral("N"));
    // The expected list comes from switchedComponents(), so a component added there must also be
    // switched on for the administrator.
    EXPECT_EQ(withState(g, State::On), sorted(MenuDireitos::switchedComponents()));
    EXPECT_TRUE(g.startsNoticeBoard);
    EXPECT_FALSE(g.arquivoTipoLibera);
    // An employee's flags do not reach an administrator's archive right.
    EXPECT_FALSE(
        MenuDireitos::forLogin(LoginKind::Administrativo, MenuDireitos::EmployeeFlags::all(), {}).arquivoTipoLibera);
}

TEST(MenuDireitos, DoctorsByAccessLevel)
{
    // Restricted: agenda, records, anamnesis and models; no registry, billing, finance or report
    // menu (their top menus stay as the logout left them: disabled).
    const MenuDireitos::Grant r =
        MenuDireitos::forLogin(LoginKind::Medico, MenuDireitos::EmployeeFlags::all(), QStringLiteral("N"));
    // All the employee flags are passed, yet Mdico1, which Fun_Medico opens for an employee, is
    // not in this list: the flags do not widen a doctor's rights.
    EXPECT_EQ(withState(r, State::On),
              sorted({"AgendadeConsulta1", "Pacientes1", "Prontuario1", "Anamnese1", "Modelos1", "DadosPessoais1"}));
    // GerarAgenda1, Pronturios1 and RelatriosdaEmpresa1 sit under top menus that this doctor does
    // get, so each needs an Off of its own to stay closed.
    EXPECT_EQ(withState(r, State::Off),
              sorted({"GerarAgenda1", "Pronturios1", "FeriadoseRecessos1", "RelatriosdaEmpresa1"}));
    const QHash<QString, State> rs = states(r);
    // Unchanged closes these menus only if the logged-out state was applied before the grant.
    // Without that step they would keep what the previous user had.
    for (const char *top : {"Cadastros1", "Faturamento1", "Financeiro1", "Relatorios1"})
        EXPECT_EQ(rs.value(QLatin1String(top)), State::Unchanged) << top;
    EXPECT_FALSE(r.startsNoticeBoard);
    EXPECT_FALSE(r.arquivoTipoLibera);

    // Doctor-administrator: everything but the finance menus and the company reports.
    const MenuDireitos::Grant a = MenuDireitos::forLogin(LoginKind::Medico, {}, QStringLiteral("S"));
    // Relatorios1 is on for this doctor, so Financeiro2 inside it has to be switched off by
    // itself.
    EXPECT_EQ(withState(a, State::Off), sorted({"Financeiro1", "Financeiro2", "RelatriosdaEmpresa1"}));
    EXPECT_TRUE(withState(a, State::Unchanged).isEmpty());
    EXPECT_FALSE(a.startsNoticeBoard);

    // With no login the grant holds no items at all, not a list of Off entries, even at level "S".
    // Closing the menus is the work of loggedOut().
    EXPECT_TRUE(MenuDireitos::forLogin(LoginKind::None, {}, QStringLiteral("S")).items.isEmpty());
}

// The menu bar as the main window builds it: top menus are QMenus, items QActions.
class MenuBarFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These strings become the object names by which the menus and items are looked up, so
        // their spelling must match the component names of the grants letter for letter.
        const QList<std::pair<const char *, QStringList>> menus = {
            {"AgendadeConsulta1", {"Agenda1", "GerarAgenda1"}},
            {"Pacientes1", {"Pronturios1", "Prontuario1", "Anamnese1"}},
            {"Modelos1", {"CadastrarModelos1"}},
            {"Cadastros1",
             {"Agenda2", "Funcionrio1", "Mdico1", "GruposdeAtendimento1", "OperadorasConvnios1", "Cooperativas1",
              "Fornecedorr1", "FeriadoseRecessos1", "Filiais1", "abelas1", "Clnica1", "Configuraes1"}},
            {"Faturamento1", {"FaturarGuias1"}},
            {"Financeiro1", {"Pagamentos1"}},
            {"Relatorios1", {"Faturamento2", "Financeiro2", "Implantes1", "Atendimentos1"}},
            {"DadosPessoais1", {"Alterar1", "RelatriosdaEmpresa1"}},
        };
        for (const auto &[top, items] : menus) {
            QMenu *m = window.menuBar()->addMenu(QLatin1String(top));
            // addMenu() sets just the visible title. The object name has to be given separately,
            // or findChild() would not find the menu.
            m->setObjectName(QLatin1String(top));
            for (const QString &item : items)
                m->addAction(item)->setObjectName(item);
        }
        // Each test starts from the state a logout leaves, which the Unchanged entries of a grant
        // build on.
        MenuDireitos::apply(window.menuBar(), MenuDireitos::loggedOut());
    }
    // Tells whether a user could get to the item: an action can be enabled while the top menu
    // holding it is disabled, so both are checked. A name that matches nothing counts as out of
    // reach.
    bool reachable(const QString &name) const
    {
        if (auto *menu = window.findChild<QMenu *>(name))
            return menu->menuAction()->isEnabled();
        QAction *action = window.findChild<QAction *>(name);
        if (!action)
            return false;
        // An action made by QMenu::addAction() has that menu as its parent. One level is enough,
        // since the bar built above has no submenus.
        auto *parent = qobject_cast<QMenu *>(action->parent());
        return action->isEnabled() && (!parent || parent->menuAction()->isEnabled());
    }
    QMainWindow window;
};

TEST_F(MenuBarFixture, LoggedOutOnlyTheHomeIsUsable)
{
    for (const char *top : {"AgendadeConsulta1", "Pacientes1", "Modelos1", "Cadastros1", "Faturamento1", "Financeiro1",
                            "Relatorios1", "DadosPessoais1"})
        EXPECT_FALSE(reachable(QLatin1String(top))) << top;
    // These are asked for their own state, not through reachable(), which would be false anyway
    // because Pacientes1 is disabled. The logout must switch off the items themselves.
    for (const char *item : {"Pronturios1", "Prontuario1", "Anamnese1"})
        EXPECT_FALSE(window.findChild<QAction *>(QLatin1String(item))->isEnabled()) << item;
}

TEST_F(MenuBarFixture, AnAdministratorsRightsDoNotOutliveTheLogout)
{
    MenuDireitos::apply(window.menuBar(), MenuDireitos::forLogin(LoginKind::Administrativo, {}, {}).items);
    for (const char *item : {"Funcionrio1", "Filiais1", "Clnica1", "Configuraes1", "RelatriosdaEmpresa1"})
        EXPECT_TRUE(reachable(QLatin1String(item))) << item;

    // The logout between two logins is what clears the administrator's rights before the next
    // grant is applied.
    MenuDireitos::apply(window.menuBar(), MenuDireitos::loggedOut());
    MenuDireitos::apply(window.menuBar(), MenuDireitos::forLogin(LoginKind::Clinica, {}, {}).items);
    for (const char *item : {"Funcionrio1", "Filiais1", "Clnica1", "Configuraes1", "Faturamento1", "Financeiro1"})
        EXPECT_FALSE(reachable(QLatin1String(item))) << item;
    // Agenda2 and Alterar1 are not among the items a grant switches on; they open because their
    // top menus, Cadastros1 and DadosPessoais1, do.
    for (const char *item : {"Agenda2", "FeriadoseRecessos1", "Pronturios1", "Alterar1"})
        EXPECT_TRUE(reachable(QLatin1String(item))) << item;
    // Relatorios1 is open to this employee, so it is the item's own Off that keeps Implantes1
    // away.
    EXPECT_FALSE(reachable(QStringLiteral("Implantes1")));

    // A restricted doctor after that: the registries stay out of reach, the agenda is open.
    MenuDireitos::apply(window.menuBar(), MenuDireitos::loggedOut());
    MenuDireitos::apply(window.menuBar(), MenuDireitos::forLogin(LoginKind::Medico, {}, QStringLiteral("N")).items);
    // Two mechanisms are covered: Mdico1, FaturarGuias1, Pagamentos1 and Implantes1 are held back
    // by top menus left disabled, GerarAgenda1 and Pronturios1 by their own Off under an open
    // menu.
    for (const char *item :
         {"Mdico1", "Agenda2", "FaturarGuias1", "Pagamentos1", "Implantes1", "GerarAgenda1", "Pronturios1"})
        EXPECT_FALSE(reachable(QLatin1String(item))) << item;
    for (const char *item : {"Agenda1", "Prontuario1", "Anamnese1", "CadastrarModelos1", "Alterar1"})
        EXPECT_TRUE(reachable(QLatin1String(item))) << item;
}

} // namespace
