// The periphery of the home page: the operators' notice board (filled by a worker with a
// connection of its own, one "Entregar " line per operator the routine lists, in its order) and
// the installer download the version check starts.
#include "Folders.h"
#include "FormDriver.h"
#include "HttpDouble.h"
#include "InstaladorAtualizacao.h"
#include "FormRegistrations.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives each test a logged-out main window over freshly reset tables. The tests rewrite the
// operators' calendar and the version rows, so the same tables are reset again afterwards for
// whatever runs next.
class NoticeBoard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("cad_operadoras"), QStringLiteral("calendario_operadora"),
                             QStringLiteral("vestrel35_administradores.sistema_versao"),
                             QStringLiteral("vestrel35_administradores.versao_ativa")});
        TestSession::logout();
        registerForms();
        window = makeMainWindow();
    }
    void TearDown() override
    {
        // The order matters: the refresh must end before the window it reports to is destroyed,
        // and the calendar must have its own name back before the reset below refers to it.
        waitBoard();
        window.reset();
        // Does nothing unless the failing-refresh test stopped between its two renames; IF EXISTS
        // keeps it from being an error in the other tests.
        TestDatabase::execAsRoot("RENAME TABLE IF EXISTS vestrel35_clientes.calendario_oculto "
                                 "TO vestrel35_clientes.calendario_operadora");
        TestSession::logout();
        TestDatabase::reset({QStringLiteral("cad_operadoras"), QStringLiteral("calendario_operadora"),
                             QStringLiteral("vestrel35_administradores.sistema_versao"),
                             QStringLiteral("vestrel35_administradores.versao_ativa")});
    }

    void waitBoard() const
    {
        // qWaitFor() runs the event loop while it polls, so the worker's result can reach the
        // window. A timeout of 15 seconds is recorded as a failure but does not stop the caller,
        // so TearDown still completes.
        if (window) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return !window->avisosEmAndamento(); }, 15000));
        }
    }
    // Every head-office operator due on any day.
    static void allDue()
    {
        // Inserts a row for each head-office operator, and turns a row that already exists into an
        // every-day one. With calTodosDias set, the outcome does not depend on the weekday the
        // test runs on.
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.calendario_operadora (Cli_ID, Op_ID, calTodosDias, calTodaSeg, calTodaTer,"
            " calTodaQua, calTodaQui, calTodaSex, calDias) SELECT Cli_ID, Op_ID, 'X', '', '', '', '', '', ''"
            " FROM vestrel35_clientes.cad_operadoras WHERE Cli_ID = 1"
            " ON DUPLICATE KEY UPDATE calTodosDias = 'X', calTodaSeg = '', calDias = ''");
    }
    // The lines the routine gives for the head office, as the board writes them.
    static QStringList expectedLines()
    {
        // A connection name of its own keeps this check apart from the connection the board's
        // worker uses.
        QSqlQuery q(TestDatabase::connection(QStringLiteral("aviso-check")));
        // On failure the error text becomes the single line returned, so the comparison that
        // follows fails with the reason in its message.
        if (!q.exec(QStringLiteral("CALL vestrel35_clientes.sp_listaavisooperadora(1)")))
            return {q.lastError().text()};
        QStringList lines;
        while (q.next())
            lines << QStringLiteral("Entregar ") + q.value(0).toString();
        // A CALL yields a further result after its rows. All of them must be consumed before the
        // connection can take another statement.
        while (q.nextResult()) {
        }
        return lines;
    }
    QStringList lines() const
    {
        QStringList l;
        for (int i = 0; i < window->listBoxAviso->count(); ++i)
            l << window->listBoxAviso->item(i)->text();
        return l;
    }
    // Logs in as a user would, through the widgets, so whatever the login itself starts is
    // exercised too. TestSession::loginAs() is used where a test wants the session alone.
    void logInThroughThePanel(const char *button, const char *login, const char *senha, ScriptedDialogs &dialogs)
    {
        // Logins other than the clinic's are given an answer for the clinic chooser. It must be
        // registered before the Return key is sent, because a modal dialog holds up that call
        // until it is closed.
        if (QByteArray(button) != "rbClinica")
            dialogs.onModal(QStringLiteral("TSelecioneClinica"), [](QWidget *w) {
                FormDriver::pickRow(w->findChild<QTableWidget *>(QStringLiteral("gridClinicas")), 0, 1);
            });
        FormDriver drive(window.get());
        drive.click(QString::fromLatin1(button));
        drive.replace(QStringLiteral("editlogin"), QString::fromLatin1(login));
        drive.replace(QStringLiteral("editSenha"), QString::fromLatin1(senha));
        drive.key(QStringLiteral("editSenha"), Qt::Key_Return);
    }

    std::unique_ptr<TVestrelClinicaMenu> window;
};

} // namespace

TEST_F(NoticeBoard, ABillingLoginListsTheDueOperatorsInTheRoutinesOrder)
{
    allDue();
    // Read straight from the routine before the login, so the board is compared with the
    // database's own order and not with a list fixed here.
    const QStringList expected = expectedLines();
    // With fewer than three lines the check of the order would prove little. The message prints
    // the lines, which also shows an SQL error if the routine failed.
    ASSERT_GE(expected.size(), 3) << expected.join(QLatin1Char('|')).toStdString();

    ScriptedDialogs dialogs;
    logInThroughThePanel("rbClinica", "1", "Func2026", dialogs);
    ASSERT_TRUE(Session.isLoggedIn());
    waitBoard();
    EXPECT_EQ(lines(), expected);
    EXPECT_TRUE(window->Panel3->isVisible());

    // The logout hides and clears the board.
    FormDriver(window.get()).click(QStringLiteral("btnSair"));
    EXPECT_FALSE(window->Panel3->isVisible());
    EXPECT_EQ(window->listBoxAviso->count(), 0);
}

TEST_F(NoticeBoard, NothingDueOrADoctorLeavesTheBoardHidden)
{
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.calendario_operadora WHERE Cli_ID = 1");
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    // loginAs() does not go through the panel, so the refresh is started by hand.
    window->CarregaAvisos();
    waitBoard();
    EXPECT_FALSE(window->Panel3->isVisible());
    EXPECT_EQ(window->listBoxAviso->count(), 0);
    TestSession::logout();

    // A doctor's login never starts the board, whatever is due.
    allDue();
    // Everything was made due just above, so an empty board can come only from the kind of user.
    ScriptedDialogs dialogs;
    logInThroughThePanel("rbMedico", "CRM123456", "Medico2026", dialogs);
    ASSERT_TRUE(Session.isLoggedIn());
    // Checked twice: here for a refresh started directly by the login, and again after
    // processEvents() for one that was queued.
    EXPECT_FALSE(window->avisosEmAndamento());
    QCoreApplication::processEvents(); // whatever the login queued
    EXPECT_FALSE(window->avisosEmAndamento());
    EXPECT_FALSE(window->Panel3->isVisible());
    EXPECT_EQ(window->listBoxAviso->count(), 0);
}

TEST_F(NoticeBoard, EachOperatorsClickRefreshesTheBoardAndOneRefreshRunsAtATime)
{
    allDue();
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    ScriptedDialogs dialogs;
    // Whether the registry's form is registered in this build or not, its item refreshes.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("ainda não está disponível")).always();
    clickItem(*window, "OperadorasConvnios1");
    // A second start while the first runs is ignored: one set of lines, not two.
    window->CarregaAvisos();
    waitBoard();
    // Kept as the measure for the second click, after one operator has been taken off the
    // calendar.
    const QStringList first = lines();
    EXPECT_EQ(first, expectedLines());

    // The second click (tab open or not) reads the routine again.
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.calendario_operadora WHERE Cli_ID = 1 AND Op_ID = 30001");
    clickItem(*window, "OperadorasConvnios1");
    waitBoard();
    EXPECT_EQ(lines(), expectedLines());
    // One calendar row was deleted, so exactly one line must go: three lines would become two. Old
    // lines left on the board would make the list longer instead.
    EXPECT_EQ(lines().size(), first.size() - 1);
    // isVisible() would be false here, because the page holding the panel is behind another tab.
    // isHidden() looks at the panel's own state alone.
    EXPECT_FALSE(window->Panel3->isHidden()) << "shown on the home page, behind the registry's tab";
}

TEST_F(NoticeBoard, AFailingRefreshReachesTheDefaultErrorBox)
{
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    TestDatabase::execAsRoot(
        "RENAME TABLE vestrel35_clientes.calendario_operadora TO vestrel35_clientes.calendario_oculto");
    ScriptedDialogs dialogs;
    // The expected error is registered before the refresh starts, since its box appears while
    // waitBoard() is running the event loop.
    dialogs.acceptError(QStringLiteral("Detalhes no registro do programa."));
    window->CarregaAvisos();
    waitBoard();
    EXPECT_FALSE(window->Panel3->isVisible());
    // The board is free for the next refresh.
    TestDatabase::execAsRoot(
        "RENAME TABLE vestrel35_clientes.calendario_oculto TO vestrel35_clientes.calendario_operadora");
    allDue();
    // A start is ignored while a refresh is under way, so this call brings lines only if the
    // failed one has cleared that state.
    window->CarregaAvisos();
    waitBoard();
    EXPECT_EQ(lines(), expectedLines());
}

TEST_F(NoticeBoard, ALogoutWhileTheRefreshRunsDropsItsLines)
{
    allDue();
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    window->CarregaAvisos();
    TestSession::logout(); // before the worker's names come back
    // The worker is not cut short by the logout. The test waits for it to finish, then checks that
    // its names were not written to the board.
    waitBoard();
    EXPECT_EQ(window->listBoxAviso->count(), 0);
    EXPECT_FALSE(window->Panel3->isVisible());
}

// The version check's Yes starts the download from the main window: the bar at the bottom of
// the home page fills and the installer is offered.
TEST_F(NoticeBoard, TheVersionChecksYesDownloadsTheInstallerFromTheWindow)
{
    HttpDouble peer;
    // The size is also the expected end of the progress bar: 4096 bytes give a maximum and a value
    // of 4096.
    const QByteArray body(4096, 'x');
    peer.route(QStringLiteral("/Setup.exe"), {200, body, "application/octet-stream"});
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_administradores.sistema_versao SET Sistema_Versao='99.0.0.1', "
                                            "Sistema_LocalUpdate='%1' WHERE Sistema_ID='C'")
                                 .arg(peer.url(QStringLiteral("/Setup.exe")).toString()));
    // Emptied first, so that an installer left by an earlier run cannot pass for the one
    // downloaded here.
    QDir(Folders::tempDir()).removeRecursively();
    ScriptedDialogs dialogs;
    // One answer for each step: Yes starts the download, Ok closes the notice that it is running,
    // and No declines the installation, so nothing is executed.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Uma nova versão esta disponível, deseja baixar agora?"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O sistema está baixando a atualização"));
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("A atualização esta pronta para ser instalada"));
    logInThroughThePanel("rbClinica", "1", "Func2026", dialogs);
    ASSERT_TRUE(Session.isLoggedIn());
    // Stops the test here if no download was started, as the lines below dereference this pointer.
    ASSERT_NE(window->atualizacao(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->atualizacao()->isRunning(); }, 15000));
    EXPECT_EQ(window->ProgressoUpdate->maximum(), body.size());
    EXPECT_EQ(window->ProgressoUpdate->value(), body.size());
    QFile setup(InstaladorAtualizacao::installerPath());
    ASSERT_TRUE(setup.open(QIODevice::ReadOnly));
    EXPECT_EQ(setup.readAll(), body);
    EXPECT_EQ(Session.STDOWNLOADVERSION, QStringLiteral("99.0.0.1"));
    // Closed before the folder is removed, because Windows does not delete a file that is still
    // open.
    setup.close();
    QDir(Folders::tempDir()).removeRecursively();
}
