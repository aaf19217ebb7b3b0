// The operators' notice board of the home page: filled by a worker with a connection of its
// own, one "Entregar " line per operator the routine lists, in its order.
#include "FormDriver.h"
#include "FormRegistrations.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"

#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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
        waitBoard();
        window.reset();
        TestDatabase::execAsRoot("RENAME TABLE IF EXISTS vestrel35_clientes.calendario_oculto "
                                 "TO vestrel35_clientes.calendario_operadora");
        TestSession::logout();
        TestDatabase::reset({QStringLiteral("cad_operadoras"), QStringLiteral("calendario_operadora")});
    }

    void waitBoard() const
    {
        if (window) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return !window->avisosEmAndamento(); }, 15000));
        }
    }
    // Every head-office operator due on any day.
    static void allDue()
    {
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.calendario_operadora (Cli_ID, Op_ID, calTodosDias, calTodaSeg, calTodaTer,"
            " calTodaQua, calTodaQui, calTodaSex, calDias) SELECT Cli_ID, Op_ID, 'X', '', '', '', '', '', ''"
            " FROM vestrel35_clientes.cad_operadoras WHERE Cli_ID = 1"
            " ON DUPLICATE KEY UPDATE calTodosDias = 'X', calTodaSeg = '', calDias = ''");
    }
    // The lines the routine gives for the head office, as the board writes them.
    static QStringList expectedLines()
    {
        QSqlQuery q(TestDatabase::connection(QStringLiteral("aviso-check")));
        if (!q.exec(QStringLiteral("CALL vestrel35_clientes.sp_listaavisooperadora(1)")))
            return {q.lastError().text()};
        QStringList lines;
        while (q.next())
            lines << QStringLiteral("Entregar ") + q.value(0).toString();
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
    void logInThroughThePanel(const char *button, const char *login, const char *senha, ScriptedDialogs &dialogs)
    {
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
    const QStringList expected = expectedLines();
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
    window->CarregaAvisos();
    waitBoard();
    EXPECT_FALSE(window->Panel3->isVisible());
    EXPECT_EQ(window->listBoxAviso->count(), 0);
    TestSession::logout();

    // A doctor's login never starts the board, whatever is due.
    allDue();
    ScriptedDialogs dialogs;
    logInThroughThePanel("rbMedico", "CRM123456", "Medico2026", dialogs);
    ASSERT_TRUE(Session.isLoggedIn());
    EXPECT_FALSE(window->avisosEmAndamento());
    QTest::qWait(100);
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
    const QStringList first = lines();
    EXPECT_EQ(first, expectedLines());

    // The second click (tab open or not) reads the routine again.
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.calendario_operadora WHERE Cli_ID = 1 AND Op_ID = 30001");
    clickItem(*window, "OperadorasConvnios1");
    waitBoard();
    EXPECT_EQ(lines(), expectedLines());
    EXPECT_EQ(lines().size(), first.size() - 1);
    EXPECT_TRUE(window->Panel3->isVisible());
}

TEST_F(NoticeBoard, AFailingRefreshReachesTheDefaultErrorBox)
{
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    TestDatabase::execAsRoot(
        "RENAME TABLE vestrel35_clientes.calendario_operadora TO vestrel35_clientes.calendario_oculto");
    ScriptedDialogs dialogs;
    dialogs.acceptError(QStringLiteral("calendario_operadora"));
    window->CarregaAvisos();
    waitBoard();
    EXPECT_FALSE(window->Panel3->isVisible());
    // The board is free for the next refresh.
    TestDatabase::execAsRoot(
        "RENAME TABLE vestrel35_clientes.calendario_oculto TO vestrel35_clientes.calendario_operadora");
    allDue();
    window->CarregaAvisos();
    waitBoard();
    EXPECT_EQ(lines(), expectedLines());
}
