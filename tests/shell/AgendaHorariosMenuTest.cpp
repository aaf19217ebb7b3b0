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

TEST(AgendaHorariosMenu, GerarOpensTheGenerationFormWithoutTheAgendasChoiceAndHolidaysOpenATab)
{
    TestDatabase::reset({"feriadosrecessos"});
    registerForms();
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    auto window = makeMainWindow();
    ScriptedDialogs dialogs;
    // What an earlier opening from the agenda left behind does not count.
    frmAbreAgenda::TipoChamado = QStringLiteral("E");
    frmAbreAgenda::OrigemChamado = QStringLiteral("AGENDA");
    frmAbreAgenda::MedicoChamado = 1;
    bool viu = false;
    dialogs.onModal(QStringLiteral("TAbreAgenda"), [&](QWidget *w) {
        auto *f = static_cast<TAbreAgenda *>(w);
        viu = f->windowTitle() == QStringLiteral("Abrir agenda")
              && f->lbTitulo->text() == QStringLiteral("EDITAR AGENDA") && f->lkpMedico->currentIndex() < 0
              && f->lkpMedico->count() > 0;
        f->reject();
    });
    clickItem(*window, "GerarAgenda1");
    EXPECT_TRUE(viu);
    EXPECT_TRUE(frmAbreAgenda::OrigemChamado.isEmpty());
    EXPECT_TRUE(frmAbreAgenda::AbreAgenda.isNull()) << "freed by the shell";

    clickItem(*window, "FeriadoseRecessos1");
    QWidget *tab = window->PageControl1->currentWidget();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->objectName(), QStringLiteral("TFeriadoRecesso"));
    EXPECT_EQ(window->PageControl1->tabText(window->PageControl1->currentIndex()).trimmed(),
              QStringLiteral("Feriados/Recessos"));
    EXPECT_NE(tab->findChild<Tferiadosrecessos *>(), nullptr);
}
