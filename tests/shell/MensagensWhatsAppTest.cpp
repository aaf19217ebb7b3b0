// The WhatsApp reminder settings: the clinic's settings row and its log, the clinic's own text
// within 255 characters once stored, package requests and their cancellation, the preview of
// the message and the monthly usage report.
#include "Dataset.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "MensagensWhatsApp.h"
#include "PdfProbe.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmMensagensWhatsApp.h"

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One list serves both SetUp and TearDown, so the tables put back are the same before and after
// each test. A test that writes to a further table needs that table added here.
const QStringList kTables{QStringLiteral("vestrel35_mensagens.mensagenscofiguracaoclientes"),
                          QStringLiteral("vestrel35_mensagens.solicitapacmensagens"),
                          QStringLiteral("vestrel35_mensagens.creditos"),
                          QStringLiteral("vestrel35_mensagens.controledeconsultas")};

// Fixture for the tests of the settings form. It puts the four tables back, removes the settings
// row of clinic 1 and logs the employee in, so each test begins as a clinic that has never opened
// the form. The helpers read the stored result directly: query runs a statement, one takes its
// first value, and log takes the log text that each save extends.
class WhatsApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first, since it may bring back the very row that is deleted next.
        TestDatabase::reset(kTables);
        // The head office starts without its settings row (the demo may give it one).
        TestDatabase::execAsRoot("DELETE FROM vestrel35_mensagens.mensagenscofiguracaoclientes WHERE Cli_ID = 1");
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override
    {
        TestSession::logout();
        TestDatabase::reset(kTables);
    }
    static QSqlQuery query(const QString &sql)
    {
        QSqlQuery q(TestDatabase::connection(QStringLiteral("whatsapp-check")));
        // A failed statement is reported with its SQL, but does not end the test.
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
        return q;
    }
    static QVariant one(const QString &sql)
    {
        QSqlQuery q = query(sql);
        // Without a row the result is a null value, which reads as 0 or as an empty text. A check
        // that expects 0 or empty therefore relies on query to report a failed statement.
        return q.next() ? q.value(0) : QVariant();
    }
    static QString log()
    {
        return one(QStringLiteral("SELECT MemLog FROM vestrel35_mensagens.mensagenscofiguracaoclientes WHERE Cli_ID=1"))
            .toString();
    }
};

// The moment the fixed clock starts from. The odd seconds make the time easy to recognise in the
// log lines.
const QDateTime kAgora(QDate(2026, 5, 20), QTime(14, 30, 5));

} // namespace

// The form is opened twice, an hour apart on the fixed clock. The first opening must create the
// settings row with its single log line; the second must find the row and leave it as it is.
TEST_F(WhatsApp, TheFirstOpeningWritesTheSettingsRowAndOneLogLineTheSecondNothing)
{
    // Set before the form exists, because opening the form already writes a log line with the
    // time.
    FixedClock clock(kAgora);
    ScriptedDialogs dialogs;
    {
        // The inner block destroys the first form before the table is checked and the second form
        // is opened.
        TMensagensWhatsApp form;
        form.show();
        EXPECT_EQ(form.lbTotalCreditos->text(), QStringLiteral("1212")) << "the demo's credits left";
        // the demo agenda's booked and confirmed appointments of the head office in the 15 days
        const QString previstos = one(QStringLiteral(
            "SELECT COUNT(*) FROM vestrel35_clientes.consulta WHERE Cli_ID=1 AND Con_Status IN ('A', 'J') "
            "AND Con_Data >= CURDATE() AND Con_Data < CURDATE() + INTERVAL 15 DAY")).toString();
        // If the demo had no appointments in the period, the comparison below would be between two
        // zeros and prove little.
        EXPECT_NE(previstos, QStringLiteral("0"));
        // The expected figure is counted from the database's current date, not from the fixed
        // clock. The end is excluded: today and the 14 days after it make 15.
        EXPECT_EQ(form.lbTotalPrevisto->text(), previstos);
        EXPECT_TRUE(form.rbEnvioDesativado->isChecked());
        EXPECT_TRUE(form.rbMotivoDesativado->isChecked());
        // The month of the report is proposed from the fixed clock, not from the computer's date.
        EXPECT_EQ(form.dtMesRelatorio->date(), kAgora.date());
        EXPECT_EQ(form.GridPacotes->model()->rowCount(), 3) << "only the packages on offer";
        EXPECT_EQ(form.GridCreditos->model()->rowCount(), 2);
    }
    // COUNT(*) OVER () puts the number of matching rows beside the columns, so a duplicate
    // settings row would show up as 2 in this same query.
    QSqlQuery q =
        query(QStringLiteral("SELECT MenAtiva, MenPergMotCancelamento, MemPersonalizada, MemLog, COUNT(*) OVER () "
                             "FROM vestrel35_mensagens.mensagenscofiguracaoclientes WHERE Cli_ID=1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("D"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("D"));
    // An empty QString equals a null one, so this accepts either NULL or an empty text in the
    // column.
    EXPECT_EQ(q.value(2).toString(), QString());
    EXPECT_EQ(q.value(3).toString(),
              QStringLiteral("20/05/2026 14:30:05 - Ana Faturista - Configurações iniciais aplicadas"));
    EXPECT_EQ(q.value(4).toInt(), 1);

    // An hour later, a line written by the second opening would carry 15:30:05 and could not be
    // taken for the first.
    clock.advance(3600);
    TMensagensWhatsApp again;
    again.show();
    EXPECT_EQ(log(), QStringLiteral("20/05/2026 14:30:05 - Ana Faturista - Configurações iniciais aplicadas"));
    // Counted without a clinic filter: the second opening must not add a row for any clinic.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM vestrel35_mensagens.mensagenscofiguracaoclientes")).toInt(), 1);
}

// Two saves a minute apart, with one switch changed in between, show that each entry records the
// values of its own moment and is placed in front of the older ones.
TEST_F(WhatsApp, TwoSavesStackTheirLogLinesNewestFirst)
{
    FixedClock clock(kAgora);
    ScriptedDialogs dialogs;
    TMensagensWhatsApp form;
    form.show();
    FormDriver drive(&form);
    drive.click(QStringLiteral("rbEnvioAtivado"));
    drive.type(QStringLiteral("memoPersonalizada"), QStringLiteral("Traga seus exames."));
    // Both saves announce themselves with the same message, so its answer is given twice in
    // advance.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados.")).times(2);
    drive.click(QStringLiteral("btnSalvar"));
    // Gives the second entry its own time, 14:31:05, so the order of the two can be checked.
    clock.advance(60);
    drive.click(QStringLiteral("rbMotivoAtivado"));
    drive.click(QStringLiteral("btnSalvar"));

    // Two line ends close the entry: the own text is stored with a CR LF at its end, and another
    // one separates the entry from the next.
    const QString first =
        QStringLiteral("20/05/2026 14:30:05 - Ana Faturista - Salvou com os dados: Controle de envio: A, "
                       "envio do motivo do cancelamento: D, mensagem personalizada: Traga seus exames.\r\n\r\n");
    const QString second =
        QStringLiteral("20/05/2026 14:31:05 - Ana Faturista - Salvou com os dados: Controle de envio: A, "
                       "envio do motivo do cancelamento: A, mensagem personalizada: Traga seus exames.\r\n\r\n");
    // The entry made on opening stays at the bottom and, being the first ever written, has no line
    // end after it.
    EXPECT_EQ(log(), second + first
                         + QStringLiteral("20/05/2026 14:30:05 - Ana Faturista - Configurações iniciais aplicadas"));
    QSqlQuery q = query(QStringLiteral("SELECT MenAtiva, MenPergMotCancelamento, MemPersonalizada "
                                       "FROM vestrel35_mensagens.mensagenscofiguracaoclientes WHERE Cli_ID=1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("A"));
    // The CR LF was not typed; saving adds it, and it counts towards the limit of 255.
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Traga seus exames.\r\n"));

    // A new opening shows what was stored.
    TMensagensWhatsApp again;
    again.show();
    EXPECT_TRUE(again.rbEnvioAtivado->isChecked());
    EXPECT_TRUE(again.rbMotivoAtivado->isChecked());
    // The added line end is not shown again. If it were, the text would grow by a line with every
    // opening and save.
    EXPECT_EQ(again.memoPersonalizada->toPlainText(), QStringLiteral("Traga seus exames."));
}

// Every line is stored with a CR LF, so a text takes its characters plus two for each line. For
// two lines of 125 and 126 characters that is 125 + 2 + 126 + 2 = 255, which just fits; one
// character more gives 256.
TEST_F(WhatsApp, TheOwnTextCountsTheLineEndsThatSalvarAdds)
{
    struct Case
    {
        QString text;
        bool fits;
    };
    // The length typed does not decide alone: the first and the fourth text both have 253
    // characters, but the first is one line (255 stored) and the fourth is two (256 stored).
    const Case cases[] = {
        {QString(253, QLatin1Char('a')), true},  // 253 + CR LF = 255
        {QString(254, QLatin1Char('a')), false}, // 256
        {QString(125, QLatin1Char('a')) + QLatin1Char('\n') + QString(126, QLatin1Char('b')), true},  // 255
        {QString(126, QLatin1Char('a')) + QLatin1Char('\n') + QString(126, QLatin1Char('b')), false}, // 256
        {QString(), true},
    };
    ScriptedDialogs dialogs;
    TMensagensWhatsApp form;
    form.show();
    // The same form serves all the cases, so each begins with the row and the log that the one
    // before it left.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.size());
        // The rule is checked on its own first, then through the save button, and the two must
        // agree.
        EXPECT_EQ(MensagensWhatsApp::cabeNoLimite(c.text), c.fits);
        form.memoPersonalizada->setPlainText(c.text);
        // Each successful save adds a log line, so an unchanged log shows that a refused save did
        // not touch the row.
        const QString before = log();
        // The answer is chosen before the click because the message box appears during it. For the
        // refusal a fragment of the message is enough; its full wording is checked in the next
        // test.
        if (c.fits)
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Dados gravados."));
        else
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("no máximo 255 caracteres"));
        FormDriver(&form).click(QStringLiteral("btnSalvar"));
        const QString stored =
            one(QStringLiteral("SELECT MemPersonalizada FROM vestrel35_mensagens.mensagenscofiguracaoclientes "
                               "WHERE Cli_ID=1"))
                .toString();
        // The expected value comes from the function that builds the stored text. Its exact
        // characters, CR LF included, are fixed by the test of the two saves.
        if (c.fits)
            EXPECT_EQ(stored, MensagensWhatsApp::textoPersonalizado(c.text));
        else
            EXPECT_EQ(log(), before) << "a refused text writes nothing";
    }
}

// The check of "Salvar" names the column and counts what would be stored, line ends included.
TEST(MensagensWhatsAppRegras, ATooLongOwnTextIsRefusedWithItsStoredLength)
{
    // The third text already ends in a line break, which must not be counted a second time: 126 +
    // 2 + 126 + 2 = 256, not 258. Zero can stand for "fits" because a refused text is longer than
    // 255.
    const struct
    {
        QString texto;
        int armazenado; // 0: fits
    } casos[] = {
        {QString(253, QLatin1Char('a')), 0},
        {QString(254, QLatin1Char('a')), 256},
        {QString(126, QLatin1Char('a')) + QLatin1Char('\n') + QString(126, QLatin1Char('b')) + QLatin1Char('\n'), 256},
        {QString(300, QLatin1Char('a')), 302},
        {QString(), 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.size());
        // The result is optional: no value means the text is accepted.
        const auto recusa = MensagensWhatsApp::verificaPersonalizada(c.texto);
        ASSERT_EQ(recusa.has_value(), c.armazenado != 0);
        if (recusa) {
            EXPECT_EQ(recusa->coluna, QStringLiteral("MemPersonalizada"));
            // The user is told the stored length, not the typed one: 254 characters are reported
            // as 256.
            EXPECT_EQ(recusa->mensagem, QStringLiteral("A mensagem particular pode ter no máximo 255 caracteres, "
                                                       "contando as quebras de linha; ela tem %1.")
                                            .arg(c.armazenado));
        }
    }
}

// Follows two requests for credits. The first is refused behind the form's back before the clinic
// tries to cancel it; the second is cancelled while still pending. The list and the cancel action
// must follow the state in the table after each step.
TEST_F(WhatsApp, ARequestIsPendingARefusedOneCannotBeCancelledAPendingOneIs)
{
    ScriptedDialogs dialogs;
    TMensagensWhatsApp form;
    form.show();
    EXPECT_FALSE(form.actCancelarSolicitacao->isEnabled()) << "nothing pending";
    ASSERT_TRUE(form.actSolicitarPacote->isEnabled());
    FormDriver drive(&form);
    // The second row is picked on purpose: a form that ignored the selection and took the first
    // package would store another pacID.
    drive.pickRow(QStringLiteral("GridPacotes"), 1);
    // The package's number is read from the dataset after the row is picked, so the test does not
    // fix a demo number.
    const QVariant pacote = form.dsPacotesMensagens->value(QStringLiteral("pacID"));
    EXPECT_EQ(form.lbCodigo->text(), pacote.toString());
    // The second answer is for the request made further down, after the refusal.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Créditos solicitados.")).times(2);
    form.actSolicitarPacote->trigger();
    ASSERT_EQ(form.GridSolicitacoes->model()->rowCount(), 1);
    EXPECT_TRUE(form.actCancelarSolicitacao->isEnabled());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM vestrel35_mensagens.solicitapacmensagens WHERE Cli_ID=1 "
                                 "AND solStatus='S' AND pacID=%1")
                      .arg(pacote.toLongLong()))
                  .toInt(),
              1);

    // Refused by the seller while the list still shows it pending: nothing changes.
    TestDatabase::execAsRoot("UPDATE vestrel35_mensagens.solicitapacmensagens SET solStatus='R', "
                             "solMotivoRecusa='Recusado pelo fornecedor'");
    // The list still shows the request as pending, so this message can only come from looking at
    // the stored state again when cancelling.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O pedido não pode ser cancelado, ele foi alterado antes do "
                                                         "cancelamento, verifique se foi atendido ou recusado."));
    form.actCancelarSolicitacao->trigger();
    // A cancellation would have replaced this reason with its own text.
    EXPECT_EQ(one(QStringLiteral("SELECT solMotivoRecusa FROM vestrel35_mensagens.solicitapacmensagens")).toString(),
              QStringLiteral("Recusado pelo fornecedor"));
    // After the failed attempt the list is read again. The refused request drops out, and with
    // nothing pending the action is disabled.
    EXPECT_EQ(form.GridSolicitacoes->model()->rowCount(), 0);
    EXPECT_FALSE(form.actCancelarSolicitacao->isEnabled());

    // A pending one is cancelled by the clinic.
    form.actSolicitarPacote->trigger();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Pedido cancelado."));
    form.actCancelarSolicitacao->trigger();
    // A cancelled request gets the same status 'R' as a refused one; only the reason tells them
    // apart, so the seller's refusal above is not counted. LIKE leaves the end open because the
    // clock is not fixed in this test.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM vestrel35_mensagens.solicitapacmensagens WHERE solStatus='R' "
                                 "AND solMotivoRecusa LIKE 'Pedido cancelado pelo cliente em: %'"))
                  .toInt(),
              1);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM vestrel35_mensagens.solicitapacmensagens WHERE solStatus='S'"))
                  .toInt(),
              0);
    EXPECT_EQ(form.lbTotalCreditos->text(), QStringLiteral("1212")) << "the total keeps the opening's value";
}

// The text is typed but not saved, so the preview has to take it from the form and not from the
// settings row.
TEST_F(WhatsApp, ThePreviewShowsTheStandardLinesAndTheOwnText)
{
    ScriptedDialogs dialogs;
    TMensagensWhatsApp form;
    form.show();
    FormDriver(&form).type(QStringLiteral("memoPersonalizada"), QStringLiteral("Chegue 15 minutos antes."));
    // Filled by the handler while the preview is open and checked after it has closed.
    QStringList shown;
    dialogs.onModal(QStringLiteral("TExemploMensagemWhatsAPP"), [&shown](QWidget *w) {
        // Splitting keeps empty lines, so an index in the list is the line's position in the
        // message.
        shown = w->findChild<QPlainTextEdit *>(QStringLiteral("memoExemplo"))->toPlainText().split(QLatin1Char('\n'));
        static_cast<QDialog *>(w)->accept();
    });
    FormDriver(&form).click(QStringLiteral("btnPreVisualizar"));
    ASSERT_EQ(shown.size(), 13);
    // The preview shows the names of the fields in brackets where a real message has the patient's
    // data. The space at the end belongs to the line.
    EXPECT_EQ(shown[0],
              QStringLiteral("Olá (Nome do paciente), sua consulta está agendada para o dia: (Data) às (Hora) com "
                             "Dr(a). (Nome do Médico) em (Nome da Clínica). "));
    // The separating line holds one space and is not empty.
    EXPECT_EQ(shown[1], QStringLiteral(" "));
    EXPECT_EQ(shown[7], QStringLiteral("NÃO para Cancelar."));
    EXPECT_EQ(shown[10], QStringLiteral("Em caso de dúvidas ligue para (Telefone da clínica)."));
    // The clinic's own text comes last, after the standard lines.
    EXPECT_EQ(shown[12], QStringLiteral("Chegue 15 minutos antes."));
}

// The same button has two outcomes: a month without sends gives a message box and no preview, a
// month with sends opens the report, which is exported to PDF so that its text can be read.
TEST_F(WhatsApp, AMonthWithoutSendsSaysSoAndAMonthWithSendsPreviewsTheReport)
{
    ScriptedDialogs dialogs;
    TMensagensWhatsApp form;
    form.show();
    // The real date is used here, since the demo's sends belong to the current month and the row
    // inserted below is dated NOW().
    const QDate hoje = QDate::currentDate();

    // Three years back lies well before the demo's sends.
    form.dtMesRelatorio->setDate(hoje.addYears(-3));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhuma mensagem enviada no período."));
    FormDriver(&form).click(QStringLiteral("btnGerar"));

    // Another clinic's sends are not this clinic's.
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_mensagens.controledeconsultas (Con_Codigo, Cli_ID, Con_CstWhatsEnvia,"
        " Con_CstDataHoraEnvia) VALUES (30013, 2, 'S', NOW())");
    // The other clinic's row falls in this same month. If it were counted, today's line would show
    // 3 instead of 2, or 6 instead of 5 on the first of the month.
    form.dtMesRelatorio->setDate(hoje);
    QTemporaryDir dir;
    // The name is given without an extension; the export adds ".pdf", which is why the file is
    // read below under the longer name.
    const QString pdf = dir.filePath(QStringLiteral("uso"));
    // Answered in advance, because the save dialog comes up while the preview's handler is still
    // running.
    dialogs.answerSaveFile(pdf, QStringLiteral("Exportar PDF"));
    dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
        // The export runs first, while the preview is open; closing it then lets the click on the
        // button return.
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    FormDriver(&form).click(QStringLiteral("btnGerar"));
    const QString text = PdfProbe::flatText(pdf + QStringLiteral(".pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Relatório de envio de mensagens WhatsAPP de: ")
                              + hoje.toString(QStringLiteral("MM/yyyy"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Data/Hora Envio Qtde Descrição"))) << text.toStdString();
    // The demo's five sends of the month: three on the first, two today (one line when today is the first).
    const QString primeiro = QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy"));
    // Sends are grouped by day, so the time is printed as 00:00:00 and the number after it is the
    // quantity. On the first of the month both groups fall on one day, 3 + 2 = 5. The space after
    // the number keeps 5 from matching 50.
    if (hoje.day() == 1) {
        EXPECT_TRUE(text.contains(primeiro + QStringLiteral(" 00:00:00 5 "))) << text.toStdString();
    } else {
        EXPECT_TRUE(text.contains(primeiro + QStringLiteral(" 00:00:00 3 "))) << text.toStdString();
        EXPECT_TRUE(text.contains(hoje.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00 2 ")))
            << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Clínica São Lucas"))) << text.toStdString();
}
