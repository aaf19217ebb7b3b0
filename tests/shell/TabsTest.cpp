// The work area: close-button tab sheets, one tab per menu item, modal and own-window items,
// unregistered items, and the logout's closing of the tabs.
#include "AppError.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "MenuAcoes.h"
#include "MenuDireitos.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "uBtnTabSheet.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A work form with something the user can change, so a fresh one is told from an old one.
class TFormTeste : public QWidget
{
public:
    // The line edit is a child of the form and dies with it. Its object name is what
    // FormDriver::replace uses to find it when a test types into the form.
    TFormTeste()
    {
        setObjectName(QStringLiteral("FormTeste"));
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edtNome"));
    }
    QLineEdit *edit;
};

// The object name is the key under which the tests script this dialog with
// ScriptedDialogs::onModal, so a change here must be repeated there.
class TDialogoTeste : public QDialog
{
public:
    TDialogoTeste() { setObjectName(QStringLiteral("DialogoTeste")); }
};

// Registrations made by a test, removed when it ends.
class Registrations
{
public:
    // Runs after the test body has ended, when the locals captured by the factories are already
    // gone. Until the names are removed here, nothing may open one of these items.
    ~Registrations()
    {
        for (const QString &item : m_items)
            FormRegistry::remove(item);
    }
    // The name is noted only after the registration succeeded, so a throw leaves nothing to undo.
    // The destructor only removes: a registration that stood under the same name before the test
    // is not put back by this class.
    void add(const char *item, FormRegistry::Factory factory)
    {
        FormRegistry::add(QString::fromLatin1(item), std::move(factory));
        m_items << QString::fromLatin1(item);
    }

private:
    QStringList m_items;
};

// Counts how often each step of a factory ran. countedTab keeps a reference to it, so it must
// outlive every click on the item.
struct Counters
{
    int before = 0;
    int created = 0;
    int after = 0;
};

// A tab item's factory that counts its steps and creates the form into `global`.
FormRegistry::Factory countedTab(QPointer<TFormTeste> &global, Counters &n)
{
    // The three steps run in this order: preparation, creation, follow-up. `global` and `n` are
    // captured by reference, so both must stay at the same address for as long as the item can be
    // opened.
    return {[&n] { ++n.before; },
            [&global, &n] {
                // Counted before the form is made, so this is the number of attempts to create it.
                ++n.created;
                return static_cast<QWidget *>(FormRegistry::into(global));
            },
            [&n](QWidget *) { ++n.after; }};
}

// The names in tab order from the left, so a comparison checks which tabs are open and also their
// positions.
QStringList tabNames(const QTabWidget *tabs)
{
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i)
        names << tabs->widget(i)->objectName();
    return names;
}

} // namespace

// Each row opens a sheet, reads its tab, closes it with its button and leaves the widget with one
// tab again, so the rows do not influence each other.
TEST(TabSheet, CaptionGetsRoomForTheButtonOnceAndTheButtonClosesItsSheet)
{
    // Any tab widget (the agenda has its own).
    QTabWidget tabs;
    // Index 0 stays open throughout. It gives the test a tab to switch to and back from, and
    // accounts for the single tab left after each close.
    tabs.addTab(new QWidget, QStringLiteral("Agenda"));
    tabs.resize(600, 300);
    // Without this the buttons could not pass the isVisible check, as a child of a hidden window
    // is never visible.
    tabs.show();

    // Caption given, then tab text expected. Six blanks are appended unless the caption already
    // holds six in a row at some place: "Dois  brancos" has only two and gains six, while "A
    // B" has its six in the middle and stays as it is.
    const struct
    {
        const char *caption;
        const char *shown;
    } cases[] = {
        {"Prontuário de: Maria", "Prontuário de: Maria      "},
        {"Médico       ", "Médico       "},       // already ends in seven blanks
        {"  Agenda        ", "  Agenda        "}, // eight
        {"A      B", "A      B"},                 // six blanks in a row, inside
        {"Dois  brancos", "Dois  brancos      "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        // A QPointer turns null when its object is destroyed, which is how the close is observed
        // further down.
        QPointer<TBtnTabSheet> sheet = new TBtnTabSheet(&tabs);
        sheet->setCaption(QString::fromUtf8(c.caption));
        QPointer<QLineEdit> hosted = new QLineEdit(sheet);
        const int index = sheet->attachTo(&tabs);
        tabs.setCurrentIndex(index);
        // Lets queued show and layout events run, so that text and geometry are read in their
        // settled state.
        QCoreApplication::processEvents();
        EXPECT_EQ(tabs.tabText(index), QString::fromUtf8(c.shown));
        // shown again: not lengthened
        tabs.setCurrentIndex(0);
        // Leaving the tab and coming back hides and shows the sheet a second time. If the blanks
        // were added at each showing, the text would now be six longer.
        tabs.setCurrentIndex(index);
        EXPECT_EQ(tabs.tabText(index), QString::fromUtf8(c.shown));

        TCustumTabBtn *x = sheet->FBtn();
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->text(), QStringLiteral("X"));
        EXPECT_EQ(x->size(), QSize(19, 20));
        EXPECT_TRUE(x->isVisible());
        EXPECT_EQ(tabs.tabBar()->tabButton(index, QTabBar::RightSide), x);
        // Both rectangles are in the tab bar's coordinates: tabRect by definition, and the
        // button's geometry because setTabButton makes the button a child of the bar. They can be
        // compared without mapping.
        const QRect tabRect = tabs.tabBar()->tabRect(index);
        const QRect buttonRect = x->geometry();
        EXPECT_TRUE(tabRect.contains(buttonRect)) << "the button is on its own tab";
        EXPECT_GT(buttonRect.center().x(), tabRect.center().x()) << "at the tab's right edge";

        // The sheet must already be destroyed when the click returns, since the pointers are
        // tested with no event processing by the test in between.
        FormDriver::click(x);
        EXPECT_TRUE(sheet.isNull());
        EXPECT_TRUE(hosted.isNull()) << "what the sheet holds goes with it";
        EXPECT_EQ(tabs.count(), 1);
        // Runs deletions still waiting in the queue, so none of them falls into the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(TabSheet, ButtonsStayOnTheirTabsWhenAnotherTabCloses)
{
    // Four tabs in the end: "Inicio" at 0 and the three sheets at 1 to 3.
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Inicio"));
    tabs.resize(800, 300);
    tabs.show();
    QList<QPointer<TBtnTabSheet>> sheets;
    for (const char *caption : {"Primeira", "Segunda", "Terceira"}) {
        auto *sheet = new TBtnTabSheet(&tabs);
        sheet->setCaption(QString::fromUtf8(caption));
        sheet->attachTo(&tabs);
        sheets << sheet;
    }
    // Closing the sheet at index 1 moves "Segunda" from 2 to 1 and "Terceira" from 3 to 2. A
    // button tied to a remembered index would now belong to the wrong tab.
    FormDriver::click(sheets[0]->FBtn());
    ASSERT_EQ(tabs.count(), 3);
    for (int i = 1; i < 3; ++i) {
        // The index is asked for again here because the close has shifted it.
        const int index = sheets[i]->tabIndex();
        EXPECT_EQ(tabs.tabBar()->tabButton(index, QTabBar::RightSide), sheets[i]->FBtn());
    }
    // the "X" of the last one closes the last one
    FormDriver::click(sheets[2]->FBtn());
    EXPECT_TRUE(sheets[2].isNull());
    EXPECT_FALSE(sheets[1].isNull());
    // Four tabs less the two closed: "Inicio" and "Segunda" remain.
    EXPECT_EQ(tabs.count(), 2);
}

// Gives each test a newly made main window and its own list of registrations. The tests register a
// factory, click the menu item and then look at the window's page control, which starts with the
// single tab TabSheet1.
class WorkArea : public ::testing::Test
{
protected:
    void SetUp() override { window = makeMainWindow(); }
    QTabWidget *tabs() const { return window->PageControl1; }

    // Members are destroyed in reverse order, so the registrations are taken back first and the
    // window goes afterwards. With the two swapped, the window would be torn down while the test's
    // factories were still registered.
    std::unique_ptr<TVestrelClinicaMenu> window;
    Registrations registrations;
};

TEST_F(WorkArea, AnItemOpensOneTabAndASecondClickOnlyActivatesIt)
{
    QPointer<TFormTeste> medicos;
    Counters n;
    registrations.add("Mdico1", countedTab(medicos, n));
    QPointer<TFormTeste> filial;
    Counters nf;
    registrations.add("Filiais1", countedTab(filial, nf));

    clickItem(*window, "Mdico1");
    clickItem(*window, "Filiais1");
    // The sheet names belong to the items and not to the forms, for both forms here are called
    // FormTeste.
    ASSERT_EQ(tabNames(tabs()), (QStringList{"TabSheet1", "TMedico", "TFilial"}));
    EXPECT_EQ(tabs()->currentWidget()->objectName(), "TFilial");

    // The other tab is current at this moment, so the click has something to activate.
    clickItem(*window, "Mdico1");
    EXPECT_EQ(tabs()->count(), 3);
    EXPECT_EQ(tabs()->currentWidget()->objectName(), "TMedico");
    EXPECT_EQ(n.before, 1) << "the doctor list is not prepared again";
    EXPECT_EQ(n.created, 1);
    EXPECT_EQ(n.after, 1);

    // The sheet as the table gives it: caption, image, panel, the form on the panel.
    auto *sheet = qobject_cast<TBtnTabSheet *>(tabs()->widget(1));
    ASSERT_NE(sheet, nullptr);
    // Seven blanks at the end already, so the caption is not lengthened on the tab.
    EXPECT_EQ(sheet->caption(), QStringLiteral("Médico       "));
    EXPECT_FALSE(tabs()->tabIcon(1).isNull()) << "image 8";
    EXPECT_TRUE(tabs()->tabIcon(2).isNull());
    QWidget *host = sheet->findChild<QWidget *>(QStringLiteral("PMedico"));
    ASSERT_NE(host, nullptr);
    ASSERT_FALSE(medicos.isNull());
    // The form is embedded: it is a child of the panel and no longer a window, although the
    // factory only creates it and does no placing itself.
    EXPECT_EQ(medicos->parentWidget(), host);
    EXPECT_FALSE(medicos->isWindow());
    EXPECT_TRUE(medicos->isVisible());
}

TEST_F(WorkArea, TabsOfTheTableCarryTheirNamesCaptionsAndPanels)
{
    // One global and one counter for each item. With a shared global, the second item would find
    // the first one's form in it.
    QPointer<TFormTeste> f1, f2, f3;
    Counters n1, n2, n3;
    registrations.add("Agenda1", countedTab(f1, n1));
    registrations.add("Agenda2", countedTab(f2, n2));
    registrations.add("Repasseerelatriosdepagamento1", countedTab(f3, n3));
    clickItem(*window, "Agenda1");
    clickItem(*window, "Agenda2");
    clickItem(*window, "Repasseerelatriosdepagamento1");
    // The home tab and three sheets. The items were clicked from left to right, so their indexes
    // are 1, 2 and 3.
    ASSERT_EQ(tabs()->count(), 4);
    EXPECT_EQ(tabs()->tabText(1), QStringLiteral("  Agenda        "));
    EXPECT_EQ(tabs()->tabText(2), QStringLiteral("Agenda Telefônica        "));
    EXPECT_EQ(tabs()->tabText(3), QStringLiteral("Repasse e relatório de pagamentos       "));
    // findChild searches all levels below the sheet, so this proves the panel's name but not its
    // depth.
    EXPECT_NE(tabs()->widget(1)->findChild<QWidget *>(QStringLiteral("PAgenda")), nullptr);
    EXPECT_NE(tabs()->widget(2)->findChild<QWidget *>(QStringLiteral("PAgendaTel")), nullptr);
    EXPECT_NE(tabs()->widget(3)->findChild<QWidget *>(QStringLiteral("PRepasseNv2")), nullptr);
}

TEST_F(WorkArea, TheTabsCloseButtonFreesTheFormAndTheNextClickMakesAFreshOne)
{
    QPointer<TFormTeste> form;
    Counters n;
    registrations.add("Cooperativas1", countedTab(form, n));
    clickItem(*window, "Cooperativas1");
    ASSERT_FALSE(form.isNull());
    // The typed text marks this form as the old one. If the next click brought back the same form,
    // the edit would still hold "digitado".
    FormDriver(form).replace(QStringLiteral("edtNome"), QStringLiteral("digitado"));

    auto *sheet = qobject_cast<TBtnTabSheet *>(tabs()->currentWidget());
    ASSERT_NE(sheet, nullptr);
    FormDriver::click(sheet->FBtn());
    EXPECT_TRUE(form.isNull()) << "the form's global is cleared with the form";
    EXPECT_EQ(tabs()->count(), 1);
    // Only the home tab is left, so it must be the current one.
    EXPECT_EQ(tabs()->currentIndex(), 0);

    clickItem(*window, "Cooperativas1");
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->edit->text(), QString()) << "a fresh form, in its initial state";
    // Two creations, one per click, as the closed form was not kept.
    EXPECT_EQ(n.created, 2);
}

TEST_F(WorkArea, APreparationThatFailsTellsTheUserAndTheNextClickTriesAgain)
{
    QPointer<TFormTeste> form;
    int attempts = 0;
    // The first step throws on attempt 1 and passes from attempt 2 on. The third step is left
    // empty, which a registration may do.
    registrations.add("Funcionrio1", {[&attempts] {
                                          if (++attempts == 1)
                                              throw EDatabaseError(QStringLiteral("Lost connection to server"));
                                      },
                                      [&form] { return static_cast<QWidget *>(FormRegistry::into(form)); },
                                      {}});
    ScriptedDialogs dialogs;
    // Scripted before the click, because the message appears while the click is still being
    // handled.
    dialogs.acceptError(QStringLiteral("Lost connection to server"));
    clickItem(*window, "Funcionrio1");
    // The failure came in the preparation, so the creation step was never reached and the global
    // stays null.
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(tabNames(tabs()), QStringList{"TabSheet1"}) << "no empty tab is left behind";

    clickItem(*window, "Funcionrio1");
    EXPECT_EQ(attempts, 2) << "the preparation runs again";
    EXPECT_FALSE(form.isNull());
    EXPECT_EQ(tabNames(tabs()), (QStringList{"TabSheet1", "TFuncionario"}));
}

TEST_F(WorkArea, AModalItemRunsItsFormAndFreesIt)
{
    QPointer<TDialogoTeste> dialog;
    int before = 0;
    QStringList order;
    // Each step writes its name into `order`, which makes the sequence itself testable and not
    // just the fact that the steps ran.
    registrations.add("Prontuario1", {[&] {
                                          order << "before";
                                          ++before;
                                      },
                                      [&] {
                                          order << "create";
                                          return static_cast<QWidget *>(FormRegistry::into(dialog));
                                      },
                                      [&](QWidget *form) {
                                          order << "after";
                                          EXPECT_EQ(form, dialog.data());
                                      }});
    ScriptedDialogs dialogs;
    // Called while the dialog is open. It has to end the dialog with accept, or the click that
    // opened it would not return.
    dialogs.onModal(QStringLiteral("DialogoTeste"), [&](QWidget *w) {
        order << "shown";
        EXPECT_TRUE(w->isModal() || static_cast<QDialog *>(w)->isModal());
        static_cast<QDialog *>(w)->accept();
    });
    clickItem(*window, "Prontuario1");
    // The follow-up step comes before the dialog is shown, so it can still fill the form before
    // the user sees it.
    EXPECT_EQ(order, (QStringList{"before", "create", "after", "shown"}));
    EXPECT_TRUE(dialog.isNull()) << "freed by its opener, global cleared";
    EXPECT_EQ(tabs()->count(), 1) << "no tab for a modal item";
}

TEST_F(WorkArea, ItemsWithoutAFormTellTheUserAndTheTwoEmptyItemsDoNothing)
{
    // One item of each way of opening, none registered (other tests of this program register
    // the program's forms: taken away here).
    for (const char *item : {"Mdico1", "Prontuario1", "Atendimentos1", "Alterar1", "JvGIFAnimator1"}) {
        SCOPED_TRACE(item);
        // Removed for the rest of the program's run, not only for this test: a later test that
        // needs one of these items has to register it again.
        FormRegistry::remove(QString::fromLatin1(item));
        ASSERT_FALSE(FormRegistry::contains(QString::fromLatin1(item)));
        // A new script for each item, so `last` below can only find the box of this item.
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Este recurso ainda não está disponível nesta versão."));
        if (qstrcmp(item, "JvGIFAnimator1") == 0)
            window->AbreItemMenu(QString::fromLatin1(item));
        else
            clickItem(*window, item);
        // The box is read back from the record after the click has returned, to check its caption,
        // icon and buttons as well as its text.
        const ScriptedDialogs::Shown *box = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->caption, QStringLiteral("VESTREL DIZEZURI"));
        EXPECT_EQ(box->icon, Dialogs::Icon::Information);
        EXPECT_EQ(box->buttons, Dialogs::Ok);
        EXPECT_EQ(tabs()->count(), 1);
    }
    // No dialog at all (an unexpected one fails the test).
    clickItem(*window, "MateriaiseMedicamentos1");
    clickItem(*window, "Pacotes1");
    EXPECT_EQ(tabs()->count(), 1);
}

TEST_F(WorkArea, AWindowItemOpensANewWindowOfTheMainWindowPerClick)
{
    // One entry per creation, so the list shows that the second click made another window and did
    // not reuse the first.
    QList<QPointer<QWidget>> windows;
    registrations.add("Atendimentos1", {{},
                                        [&] {
                                            // Created without a parent. The parent checked below
                                            // is therefore given by the shell when it opens the
                                            // window.
                                            auto *w = new QWidget;
                                            w->setObjectName(QStringLiteral("FormPDFViewer"));
                                            windows << w;
                                            return w;
                                        },
                                        {}});
    clickItem(*window, "Atendimentos1");
    clickItem(*window, "Atendimentos1");
    ASSERT_EQ(windows.size(), 2);
    for (const auto &w : windows) {
        ASSERT_FALSE(w.isNull());
        // A widget with a parent is a window only if it carries a window flag, so this and the
        // parent check together show an owned top-level window.
        EXPECT_TRUE(w->isWindow());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->parentWidget(), window.get());
    }
    EXPECT_NE(windows[0], windows[1]);
}

TEST_F(WorkArea, LogoutClosesEveryTabButTheHomeFromTheRightAndStopsAtAnOpenForm)
{
    QStringList destroyed;
    // Sized before the loop, because the factories hold references to the elements. Appending
    // inside the loop could move the elements and leave those references dangling.
    QList<QPointer<TFormTeste>> forms(3);
    QList<Counters> counters(3);
    const char *items[] = {"Mdico1", "Filiais1", "Cooperativas1"};
    for (int i = 0; i < 3; ++i) {
        registrations.add(items[i], countedTab(forms[i], counters[i]));
        clickItem(*window, items[i]);
        // Connected after the click, since the form does not exist before it. `i` is copied, as
        // each handler needs its own number.
        QObject::connect(forms[i], &QObject::destroyed, [&destroyed, i] { destroyed << QString::number(i); });
    }
    // A portal window of the main window's own does not stop the logout.
    QPointer<QWidget> portal;
    // The assignment stores the window in `portal` and data() hands the same pointer to the shell.
    registrations.add("Atendimentos1", {{}, [&portal] { return (portal = new QWidget).data(); }, {}});
    clickItem(*window, "Atendimentos1");
    window->PanLogin->hide(); // as a login leaves it
    window->btnSair->show();

    // A logout while a modal form of another item is open: the tabs go, the logout stops.
    QPointer<TDialogoTeste> dialog;
    registrations.add("Anamnese1", FormRegistry::form(dialog));
    ScriptedDialogs dialogs;
    // Runs inside the click on Anamnese1, while the dialog is open. The logout is started first
    // and the dialog ended afterwards, so the logout meets an open form.
    dialogs.onModal(QStringLiteral("DialogoTeste"), [&](QWidget *w) {
        window->btnSair->click();
        static_cast<QDialog *>(w)->reject();
    });
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Alguns formulários se encontram em aberto."));
    clickItem(*window, "Anamnese1");
    // Form 2 sits in the right-most tab and form 0 next to the home tab, so closing from the right
    // destroys them in the order 2, 1, 0.
    EXPECT_EQ(destroyed, (QStringList{"2", "1", "0"})) << "from the right-most";
    EXPECT_EQ(tabNames(tabs()), QStringList{"TabSheet1"});
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_FALSE(window->PanLogin->isVisible()) << "the logout stopped";
    EXPECT_TRUE(window->btnSair->isVisible());

    // Without the modal form the logout completes; the portal stays open.
    for (const char *menu : {"AgendadeConsulta1", "Cadastros1", "Pronturios1"})
        window->setMenuItemEnabled(QString::fromLatin1(menu), true);
    // The three menus were enabled just before, so finding them disabled afterwards is the work of
    // this logout and not of the earlier state.
    FormDriver(window.get()).click(QStringLiteral("btnSair"));
    EXPECT_TRUE(window->PanLogin->isVisible());
    EXPECT_FALSE(window->btnSair->isVisible());
    for (const char *menu : {"AgendadeConsulta1", "Cadastros1", "Pronturios1"})
        EXPECT_FALSE(window->menuItem(QString::fromLatin1(menu))->isEnabled()) << menu;
    ASSERT_FALSE(portal.isNull());
    EXPECT_TRUE(portal->isVisible());
}

TEST_F(WorkArea, EveryItemTheRightsSwitchIsAMenuItemOfTheWindow)
{
    // Compares the names used by the rights with the window's real menu. A misspelt or renamed
    // component shows up here as a null menu item.
    for (const QString &name : MenuDireitos::switchedComponents())
        EXPECT_NE(window->menuItem(name), nullptr) << name.toStdString();
    for (const MenuDireitos::Item &item : MenuDireitos::loggedOut())
        EXPECT_NE(window->menuItem(item.component), nullptr) << item.component.toStdString();
    // A restricted doctor's grant on the real menu: the registries' menu stays as it was.
    window->setMenuItemEnabled(QStringLiteral("Cadastros1"), false);
    // Cadastros1 was disabled by hand just before, so its check below shows that this login's
    // rights do not enable it.
    window->applyMenuRights(MenuDireitos::forLogin(LoginKind::Medico, {}, QStringLiteral("N")));
    EXPECT_TRUE(window->menuItem(QStringLiteral("AgendadeConsulta1"))->isEnabled());
    EXPECT_TRUE(window->menuItem(QStringLiteral("Prontuario1"))->isEnabled());
    EXPECT_FALSE(window->menuItem(QStringLiteral("Cadastros1"))->isEnabled());
    EXPECT_FALSE(window->menuItem(QStringLiteral("GerarAgenda1"))->isEnabled());
    EXPECT_TRUE(window->JvGIFAnimator1->isVisible());
}
