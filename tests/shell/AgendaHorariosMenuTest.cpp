// "Agenda" > "Gerar" and "Cadastros" > "Feriados e Recessos" from the main window's menu.
#include "FormRegistrations.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"
#include "frmAbreAgenda.h"
#include "frmferiadosrecessos.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

// Clicks two menu items of a real main window and checks what each opens: a modal form, inspected
// by a scripted handler while it is up, and then a tab of the page control.
TEST(AgendaHorariosMenu, GerarOpensTheGenerationFormWithoutTheAgendasChoiceAndHolidaysOpenATab)
{
    TestDatabase::reset({"feriadosrecessos"});
    registerForms();
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    auto window = makeMainWindow();
    ScriptedDialogs dialogs;
    // The menu opens it without the agenda's preselection.
    bool viu = false;
    // Starts as a text the form would not give, so an empty value later proves that the handler
    // ran.
    QString origem = QStringLiteral("?");
    // Registered before the click, because the modal form is up only during it; what the checks
    // need is copied to locals.
    dialogs.onModal(QStringLiteral("TAbreAgenda"), [&](QWidget *w) {
        auto *f = static_cast<TAbreAgenda *>(w);
        origem = f->abertura().OrigemChamado;
        viu = f->windowTitle() == QStringLiteral("Abrir agenda")
              && f->lbTitulo->text() == QStringLiteral("EDITAR AGENDA") && f->lkpMedico->currentIndex() < 0
              && f->lkpMedico->count() > 0;
        // Closes the form, so that the click can return.
        f->reject();
    });
    clickItem(*window, "GerarAgenda1");
    EXPECT_TRUE(viu);
    EXPECT_TRUE(origem.isEmpty());
    EXPECT_TRUE(frmAbreAgenda::AbreAgenda.isNull()) << "freed by the shell";

    clickItem(*window, "FeriadoseRecessos1");
    QWidget *tab = window->PageControl1->currentWidget();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->objectName(), QStringLiteral("TFeriadoRecesso"));
    EXPECT_EQ(window->PageControl1->tabText(window->PageControl1->currentIndex()).trimmed(),
              QStringLiteral("Feriados/Recessos"));
    EXPECT_NE(tab->findChild<Tferiadosrecessos *>(), nullptr);
}
