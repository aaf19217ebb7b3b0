// The internal messages: the message centre lists the last 60 messages of the logged user,
// marks read what the user opens, and the writer posts a message to a contact of the clinic.
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FormRegistrations.h"
#include "MensagensUsuario.h"
#include "MenuAcoes.h"
#include "ShellWindow.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmEscrevermensagem.h"
#include "frmMensagens.h"

#include <QDate>
#include <QDialog>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Fixture for the tests of the message centre. Each test starts with the chat table reset and an
// employee logged in. The forms work on the session's user, while the checks read the table over a
// connection of their own, so they see what was stored and not what a grid still holds. SetUp and
// TearDown both reset the table, so no test depends on the rows another one left.
class Mensagens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("chat")});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override
    {
        // Only the failed-send test creates this trigger, hence IF EXISTS. While it stands every
        // insert into chat is refused, so it goes before the table is reset.
        TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_recusa_chat");
        TestSession::logout();
        TestDatabase::reset({QStringLiteral("chat")});
    }
    static QSqlQuery query(const QString &sql)
    {
        // A statement that fails is recorded as a test failure, but the test goes on with a query
        // that has no rows.
        QSqlQuery q(TestDatabase::connection(QStringLiteral("chat-check")));
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
        return q;
    }
    static int count(const QString &where)
    {
        // The condition is pasted in after WHERE, so "1=1" counts the whole table. A query without
        // a row gives -1, which cannot be mistaken for "no match".
        QSqlQuery q = query(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.chat WHERE ") + where);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // 70 unread messages to Ana (employee 1) from the doctor, one a day, the newest yesterday.
    static void seventyToAna()
    {
        // The sequence table seq_1_to_70 yields one row per number: seq 70 is dated 71 - 70 = 1
        // day ago and seq 1 is dated 70 days ago. Sender and recipient both have the number 1;
        // only the kind, 'M' or 'F', tells them apart.
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.chat (Cli_ID, Fun_ID, Chat_FunOrigem, Fun_Nome, chat_mensagem, paraFun_ID,"
            " paraChat_FunOrigem, paraFun_Nome, chat_Lida, chat_DataEnvio)"
            " SELECT 1, 1, 'M', 'Dr. José Araújo', CONCAT('Recado ', seq), 1, 'F', 'Ana Faturista', 'N',"
            " CURDATE() - INTERVAL (71 - seq) DAY FROM seq_1_to_70");
    }
    static QString cell(QTableView *grid, int row, int column)
    {
        return grid->model()->index(row, column).data().toString();
    }
};

} // namespace

// With 70 messages and a limit of 60, the list must run from "Recado 70" down to "Recado 11". The
// counts of read rows then follow each step: one after opening, two after a click, and no change
// in the sent list.
TEST_F(Mensagens, TheCentreListsSixtyOfSeventyAndMarksOnlyTheNewestRead)
{
    // The demo's own messages would upset the exact counts below, so the table is emptied first.
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.chat");
    seventyToAna();
    ScriptedDialogs dialogs;
    TMensagens form;
    form.show();
    EXPECT_TRUE(form.rbRecebidas->isChecked());
    // An ASSERT, because the lines below read rows that must exist.
    ASSERT_EQ(form.GridMensagens->model()->rowCount(), 60);
    // Newest first; "Nome" is who sent it; the pane shows the current message.
    EXPECT_EQ(cell(form.GridMensagens, 0, 2), QStringLiteral("Dr. José Araújo"));
    // Nothing has been clicked yet: opening the centre makes the first row current, and that alone
    // shows its text and marks it read.
    EXPECT_EQ(form.memoMensagem->toPlainText(), QStringLiteral("Recado 70"));
    EXPECT_EQ(count(QStringLiteral("chat_Lida='S'")), 1);
    // The reading date is compared with CURDATE(), so it must be today without a time of day.
    EXPECT_EQ(count(QStringLiteral("chat_Lida='S' AND chat_mensagem='Recado 70' AND chat_DataLida=CURDATE()")), 1);
    // Unread rows are white on blue; the read one is drawn normally.
    const QModelIndex unread = form.GridMensagens->model()->index(1, 0);
    EXPECT_EQ(unread.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(unread.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    // Only "not blue" is asked here. A row that supplies no brush gives a default one, which is
    // black, and passes.
    EXPECT_NE(form.GridMensagens->model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0, 0, 255));

    // A click on a received message marks it read.
    FormDriver drive(&form);
    // Row 0 is "Recado 70", so row 5 is 70 - 5 = "Recado 65". The row marked on opening stays
    // read, which makes two.
    drive.pickRow(QStringLiteral("GridMensagens"), 5);
    EXPECT_EQ(form.memoMensagem->toPlainText(), QStringLiteral("Recado 65"));
    EXPECT_EQ(count(QStringLiteral("chat_Lida='S'")), 2);
    EXPECT_EQ(count(QStringLiteral("chat_Lida='S' AND chat_mensagem='Recado 65'")), 1);

    // Sent: "Nome" is the recipient; a click changes nothing.
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_clientes.chat (Cli_ID, Fun_ID, Chat_FunOrigem, Fun_Nome, chat_mensagem, paraFun_ID,"
        " paraChat_FunOrigem, paraFun_Nome, chat_Lida, chat_DataEnvio) VALUES (1, 1, 'F', 'Ana Faturista',"
        " 'Pergunta', 2, 'F', 'Bruno Recepção', 'N', CURDATE())");
    // The row was inserted while the form was open, so switching to the sent list has to read the
    // table again. The doctor's 70 messages also carry Fun_ID 1; a list filtered by number alone
    // would show 71 rows instead of 1.
    drive.click(QStringLiteral("rbEnviadas"));
    ASSERT_EQ(form.GridMensagens->model()->rowCount(), 1);
    EXPECT_EQ(cell(form.GridMensagens, 0, 2), QStringLiteral("Bruno Recepção"));
    drive.pickRow(QStringLiteral("GridMensagens"), 0);
    // The flag tells whether the recipient has read the message, so the sender looking at it must
    // leave 'N'.
    EXPECT_EQ(count(QStringLiteral("chat_mensagem='Pergunta' AND chat_Lida='N'")), 1);
}

TEST_F(Mensagens, TheSameIdOfAnotherKindIsAnotherPerson)
{
    // Demo: message 2 goes to the employee 1, message 3 to the doctor 1.
    TestSession::logout();
    // SetUp has already logged the employee in, so that session is ended before the doctor's
    // begins.
    TestSession::loginAs(TestSession::User::Medico);
    EXPECT_EQ(MensagensUsuario::daSessao().FunOrigemM, QStringLiteral("M"));
    ScriptedDialogs dialogs;
    TMensagens form;
    form.show();
    // One row proves that the recipient's kind takes part in the filter: by number alone, the
    // message to employee 1 would be listed too.
    ASSERT_EQ(form.GridMensagens->model()->rowCount(), 1);
    EXPECT_EQ(form.memoMensagem->toPlainText(), QStringLiteral("Feito, doutor. Todos confirmados."));
    EXPECT_EQ(count(QStringLiteral("chat_id=3 AND chat_Lida='S'")), 1);
    EXPECT_EQ(count(QStringLiteral("chat_id=2 AND chat_Lida='N'")), 1) << "the employee's message stays unread";
}

// The writer is opened twice: once closed with a draft in it, once used to send. Each handler is
// registered before the click, because the click opens a modal dialog and returns only when the
// handler has closed it or the message was sent.
TEST_F(Mensagens, TheWriterRefusesABlankMessagePostsToTheChosenContactAndLeavesNothingWhenClosed)
{
    // The demo's rows stay in the table, so the test compares with this figure instead of a fixed
    // number.
    const int before = count(QStringLiteral("1=1"));
    ScriptedDialogs dialogs;
    TMensagens form;
    form.show();
    dialogs.onModal(QStringLiteral("TEscrevermensagem"), [](QWidget *w) {
        FormDriver drive(w);
        drive.type(QStringLiteral("memoMensagem"), QStringLiteral("rascunho"));
        drive.click(QStringLiteral("btnFechar"));
    });
    FormDriver(&form).click(QStringLiteral("btnEscrever"));
    EXPECT_EQ(count(QStringLiteral("1=1")), before) << "a closed writer leaves no row";
    // The writer works on a record in insert state; closing must cancel it, or the dataset would
    // still hold the draft.
    EXPECT_EQ(DmClinica->dsMensagem->state(), Dataset::State::Browse);

    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Escreva uma mensagem."));
    dialogs.onModal(QStringLiteral("TEscrevermensagem"), [](QWidget *w) {
        FormDriver drive(w);
        auto *grid = drive.get<QTableView>(QStringLiteral("GridContatos"));
        // The contact is looked up by name, so the test does not rely on the order of the grid. -1
        // means not found and stops the handler at the ASSERT.
        int doctor = -1;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 1).data().toString() == QStringLiteral("Dr. José Araújo"))
                doctor = r;
        ASSERT_GE(doctor, 0);
        drive.pickRow(QStringLiteral("GridContatos"), doctor);
        // Three spaces, not an empty text: the refusal has to look past white space.
        drive.type(QStringLiteral("memoMensagem"), QStringLiteral("   "));
        drive.click(QStringLiteral("btnEnviar")); // blank: refused, the writer stays
        EXPECT_TRUE(w->isVisible());
        // Selecting everything lets the new text replace the three spaces. Otherwise they would be
        // stored in front of it and the query by exact text below would find nothing.
        drive.get<QPlainTextEdit>(QStringLiteral("memoMensagem"))->selectAll();
        drive.type(QStringLiteral("memoMensagem"), QStringLiteral("Doutor, o paciente das 10h chegou."));
        drive.click(QStringLiteral("btnEnviar"));
    });
    FormDriver(&form).click(QStringLiteral("btnEscrever"));
    // Two clicks on send but one new row: the refused attempt stored nothing.
    EXPECT_EQ(count(QStringLiteral("1=1")), before + 1);
    QSqlQuery q = query(QStringLiteral(
        "SELECT Cli_ID, Fun_ID, Chat_FunOrigem, Fun_Nome, paraFun_ID, paraChat_FunOrigem, paraFun_Nome, chat_Lida,"
        " chat_DataEnvio FROM vestrel35_clientes.chat WHERE chat_mensagem='Doutor, o paciente das 10h chegou.'"));
    ASSERT_TRUE(q.next());
    // The columns are read in the order of the SELECT: clinic, then number, kind and name of the
    // sender, then the same three of the recipient. Here 1/'F' writes to 1/'M'.
    EXPECT_EQ(q.value(0).toLongLong(), 1);
    EXPECT_EQ(q.value(1).toLongLong(), 1);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("F"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Ana Faturista"));
    EXPECT_EQ(q.value(4).toLongLong(), 1);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("M"));
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("Dr. José Araújo"));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("N"));
    // The sending date is stored as the day alone, so it reads back as midnight.
    EXPECT_EQ(q.value(8).toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
}

TEST_F(Mensagens, AFailedSendSaysSoAndKeepsTheWriterOpen)
{
    // The trigger raises an error before the row is written. Inserts alone are refused, so the
    // centre can still list messages and mark them read.
    TestDatabase::execAsRoot(
        "CREATE TRIGGER vestrel35_clientes.tst_recusa_chat BEFORE INSERT ON vestrel35_clientes.chat"
        " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'");
    const int before = count(QStringLiteral("1=1"));
    ScriptedDialogs dialogs;
    TMensagens form;
    form.show();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Não foi possível enviar a mensagem."));
    // Starts false, so the test also fails if the handler never runs.
    bool stayedOpen = false;
    dialogs.onModal(QStringLiteral("TEscrevermensagem"), [&stayedOpen](QWidget *w) {
        FormDriver drive(w);
        drive.pickRow(QStringLiteral("GridContatos"), 0);
        drive.type(QStringLiteral("memoMensagem"), QStringLiteral("Olá"));
        drive.click(QStringLiteral("btnEnviar"));
        // Both conditions are sampled here because they hold only until the close button is
        // clicked: the window is still up and the record still in insert state, with the text not
        // lost.
        stayedOpen = w->isVisible() && DmClinica->dsMensagem->state() == Dataset::State::Insert;
        drive.click(QStringLiteral("btnFechar"));
    });
    FormDriver(&form).click(QStringLiteral("btnEscrever"));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    EXPECT_EQ(count(QStringLiteral("1=1")), before);
    // Closing after the failed send must cancel the pending record just as closing a draft does.
    EXPECT_EQ(DmClinica->dsMensagem->state(), Dataset::State::Browse);
}

// The messages icon of the home page and the (never shown) tray icon open the same centre, on
// the logged user's messages.
TEST_F(Mensagens, TheIconAndTheTrayOpenTheCentreOfTheLoggedUser)
{
    // The other tests build the form themselves; this one goes through the main window, which
    // opens it from a menu entry.
    registerForms();
    auto window = makeMainWindow();
    ScriptedDialogs dialogs;
    QStringList listed;
    // Collects the "Nome" column and then closes the dialog, so that the call which opened it can
    // return. The names from both openings pile up in one list.
    auto readList = [&listed](QWidget *w) {
        auto *grid = w->findChild<QTableView *>(QStringLiteral("GridMensagens"));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            listed << grid->model()->index(r, 2).data().toString();
        static_cast<QDialog *>(w)->reject();
    };
    dialogs.onModal(QStringLiteral("TMensagens"), readList).times(2);
    window->AbreItemMenu(QString::fromLatin1(MenuAcoes::MensagensIcone));
    // The tray icon is not visible and cannot be clicked, so its signal is emitted by hand.
    Q_EMIT window->TrayIconMem->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window->TrayIconMem->isVisible());
    const MensagensUsuario::Usuario usuario = MensagensUsuario::daSessao();
    EXPECT_EQ(usuario.FunIDM, 1);
    EXPECT_EQ(usuario.FunOrigemM, QStringLiteral("F"));
    EXPECT_EQ(usuario.FunNomeM, QStringLiteral("Ana Faturista"));
    // The demo's two messages to Ana, twice; the centre was freed each time.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Dr. José Araújo"), QStringLiteral("Helena Administradora"),
                                   QStringLiteral("Dr. José Araújo"), QStringLiteral("Helena Administradora")}));
    // The qualified name is needed: inside this test plain Mensagens means the fixture, not the
    // pointer to the form.
    EXPECT_TRUE(frmMensagens::Mensagens.isNull());
}
