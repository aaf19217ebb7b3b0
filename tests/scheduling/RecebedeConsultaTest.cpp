// The receiving window driven offscreen on the demo appointments: cash, a card payment in
// instalments with one edited by hand, the payment-choice rule, a settled row refused, reopened
// and removed, settling, marking and reopening (also with a failing write), the receipt as PDF,
// and another clinic's receivables kept out of the list and its totals.
#include "CapturedPrinter.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "RecebimentoGravacao.h"
#include "Recebimentos.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmEfetuaRecebimento.h"
#include "frmEmitirRecibo.h"
#include "frmRecebedeConsulta.h"
#include "myProcsNumeros.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>

using namespace Recebimentos;

namespace {

constexpr qint64 kSemRecebimentos = 43000; // Fernanda Ribeiro Alves, private, no receivables
constexpr qint64 kComSerie = 43001;        // Lucas Gabriel Ferreira: series 43000-43002 (first "R"), 43003 open

// Each test starts from the demo rows, opens the window through abre(), acts through `drive`, and
// reads the result back with linhas() or rec(). Those two query the table directly, so a check on
// the stored row doesn't depend on what the window's list shows.
class RecebedeConsultaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the login and before any window opens, so each test finds
        // receivables 43000 to 43003 as the demo data has them, whatever the previous test settled
        // or removed.
        TestDatabase::reset({"recebimentos"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        db = TestDatabase::connection();
    }
    void TearDown() override
    {
        // The window goes before the trigger is dropped. The drop uses IF EXISTS because few tests
        // create the trigger; one left behind would refuse writes in the tests that follow.
        form.reset();
        exec(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_receb_falha"));
    }

    // Loads the receivables of the appointment first and then builds the window over them. Rows a
    // test inserts or updates beforehand are therefore in the list, and changes made in the table
    // afterwards are not, until the window reads it again.
    TRecebedeConsulta &abre(qint64 conCodigo)
    {
        frmRecebedeConsulta::AbreRecebimentosDaConsulta(conCodigo);
        form = std::make_unique<TRecebedeConsulta>(Aberturas::RecebeConsulta{.ConsultaCodigoRecebe = conCodigo});
        form->show();
        // The driver keeps a pointer to this form, so it is built anew each time the form is.
        drive = std::make_unique<FormDriver>(form.get());
        return *form;
    }

    // Returns void because ASSERT_TRUE needs it. A failed assertion here leaves this helper only,
    // and the test goes on with its next line.
    void exec(const QString &sql)
    {
        // Statements that create or drop a trigger go through the root connection, the rest
        // through the test's own. The match is case sensitive, so the keyword must be written in
        // capitals.
        if (sql.contains(QLatin1String("TRIGGER")))
            TestDatabase::execAsRoot(sql);
        else
            ASSERT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
    }

    // Receivables of an appointment as "value/status/letter/parcela/total/seriesIsFirst" lines.
    QList<QSqlRecord> linhas(qint64 conCodigo)
    {
        // Hands back whole records in code order, so index 0 is the row with the lowest code:
        // after cash and then a series, r[0] is the cash and r[1] the first instalment. An
        // appointment without receivables gives an empty list.
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT * FROM vestrel35_clientes.recebimentos WHERE Cli_ID=1 AND rec_OrigemID=%1 "
                              "ORDER BY rec_Codigo")
                   .arg(conCodigo));
        QList<QSqlRecord> out;
        while (q.next())
            out << q.record();
        return out;
    }

    // Looks the row up by code alone, without the clinic, so it can also read a row of clinic 2. A
    // missing row comes back as an empty record, which the tests take as "removed".
    QSqlRecord rec(qint64 codigo)
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT * FROM vestrel35_clientes.recebimentos WHERE rec_Codigo=%1").arg(codigo));
        return q.next() ? q.record() : QSqlRecord();
    }

    // The popup's "Efetuar Recebimento" on the row `codigo`; `drive` runs the dialog.
    void efetuar(qint64 codigo, std::function<void(TEfetuaRecebimento &)> faz)
    {
        // The menu action works on the list's current row, so the list is placed on `codigo`
        // first.
        ASSERT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), codigo));
        // Registered before the trigger: the dialog is modal, and trigger() doesn't return until
        // it has closed, so a handler set afterwards would come too late.
        dialogs.onModal(QStringLiteral("TEfetuaRecebimento"),
                        [faz](QWidget *w) { faz(*static_cast<TEfetuaRecebimento *>(w)); });
        form->EfetuarRecebimento1->trigger();
        EXPECT_EQ(DmClinica->dsRecebimentos->state(), Dataset::State::Browse) << "nothing pending on the list";
    }

    // Makes each UPDATE of a receivable fail with a known text, while INSERT and DELETE still
    // work. Settling, marking and reopening can so be tested on the error path; the trigger stays
    // until it is dropped by the test or by TearDown.
    void falhaNaGravacao()
    {
        exec(QStringLiteral("CREATE TRIGGER vestrel35_clientes.tst_receb_falha BEFORE UPDATE ON "
                            "vestrel35_clientes.recebimentos FOR EACH ROW "
                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gravação recusada no teste'"));
    }

    // The date is the real current one, because the expectations compare with QDate::currentDate()
    // and one inserted row uses the server's CURDATE(). The time of day is what is pinned.
    FixedClock clock{QDateTime(QDate::currentDate(), QTime(16, 5))};
    ScriptedDialogs dialogs;
    QSqlDatabase db;
    std::unique_ptr<TRecebedeConsulta> form;
    // Declared after `form`, so it is destroyed before it.
    std::unique_ptr<FormDriver> drive;
};

} // namespace

// Follows two entries on one appointment: cash, which is stored as received at once, and a card
// series, whose rows stay open. The instalment list is then edited by hand to show that the saved
// rows come from the list and not from the boxes above it.
TEST_F(RecebedeConsultaTest, CashThenACardInThreeWithOneInstalmentEdited)
{
    TRecebedeConsulta &f = abre(kSemRecebimentos);
    EXPECT_FALSE(f.btnAlterar->isEnabled());
    EXPECT_FALSE(f.pnlEdicao->isVisible());

    drive->click("btnIncluir");
    EXPECT_TRUE(f.pnlEdicao->isVisible());
    EXPECT_FALSE(f.btnIncluir->isEnabled());
    drive->click("rbDinheiro");
    drive->replace("editTotal", "150,00");
    drive->click("btnSalvar");
    EXPECT_FALSE(f.pnlEdicao->isVisible());
    QList<QSqlRecord> r = linhas(kSemRecebimentos);
    ASSERT_EQ(r.size(), 1);
    // Cash needs no settling step: the row is born with status "R" and its received amount filled
    // in.
    EXPECT_EQ(r[0].value("rec_Status").toString(), QStringLiteral("R"));
    EXPECT_EQ(r[0].value("rec_TipoRecebimento").toString(), QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(r[0].value("rec_ValorRecebido").toDouble(), 150.0);
    EXPECT_EQ(r[0].value("rec_NotaFiscal").toString(), QStringLiteral("N"));

    drive->click("btnIncluir");
    drive->click("rbCartaoCredito");
    drive->click("cbParcelado");
    ASSERT_TRUE(f.pnlParcelas->isVisible());
    drive->replace("editTotal", "100,00");
    drive->replace("editQtdeParcelas", "3");
    drive->click("btnGerarParcelas");
    ASSERT_EQ(f.GrParcelas->rowCount(), 3);
    // 100,00 in three gives 33,33 twice, and the cent left over goes to the last row: 33,33 +
    // 33,33 + 33,34 = 100,00.
    EXPECT_EQ(f.GrParcelas->item(2, 2)->text(), QStringLiteral("R$ 33,34"));
    // Rows count from 0, so this picks the second instalment, the one that becomes 40,00.
    drive->pickRow("GrParcelas", 1);
    ASSERT_TRUE(f.pnlParcela->isVisible());
    EXPECT_EQ(drive->text("editValorParcela"), QStringLiteral("33,33"));
    drive->replace("editValorParcela", "40,00");
    drive->click("btnSalvarParcela");
    drive->replace("editQtdeParcelas", "5"); // retyped after generating: the list is what counts
    drive->click("btnSalvar");

    r = linhas(kSemRecebimentos);
    ASSERT_EQ(r.size(), 4);
    // The series is identified by the code of its first row, which all three rows carry in
    // rec_ParcelaID, the first one included.
    const qint64 serie = r[1].value("rec_Codigo").toLongLong();
    const QList<double> valores = {33.33, 40.0, 33.34}; // saved as typed: the sum is not forced
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(r[i].value("rec_ParcelaID").toLongLong(), serie);
        EXPECT_EQ(r[i].value("rec_parcela").toInt(), i);
        EXPECT_EQ(r[i].value("rec_parcelaTotal").toInt(), 3);
        // The total stays the 100,00 that was typed, although the edited instalments now add up to
        // 106,67.
        EXPECT_DOUBLE_EQ(r[i].value("rec_ValorTotal").toDouble(), 100.0);
        EXPECT_DOUBLE_EQ(r[i].value("rec_ValorParcela").toDouble(), valores[i - 1]);
        EXPECT_EQ(r[i].value("rec_Status").toString(), QStringLiteral("A"));
        EXPECT_EQ(r[i].value("rec_DataAReceber").toDate(), QDate::currentDate().addMonths(i - 1));
    }
    EXPECT_EQ(DmClinica->dsRecebimentos->recordCount(), 4);
    // The "to receive" label counts the received rows as well: 150,00 in cash plus 33,33 + 40,00 +
    // 33,34 makes 256,67. The label below it takes the received part alone.
    EXPECT_EQ(drive->text("lbTotalAReceber"), QStringLiteral("R$ 256,67"));
    EXPECT_EQ(drive->text("lbTotalRecebido"), QStringLiteral("R$ 150,00"));
}

// Choosing cash after ticking instalments must undo that choice, not merely hide it. If the box
// stayed ticked while invisible, saving would still follow the instalment path.
TEST_F(RecebedeConsultaTest, CashAfterInstalmentsWritesOneReceivable)
{
    TRecebedeConsulta &f = abre(kSemRecebimentos);
    drive->click("btnIncluir");
    drive->click("rbCartaoCredito");
    drive->click("cbParcelado");
    EXPECT_TRUE(f.pnlOutroMeio->isVisible());
    drive->click("rbDinheiro");
    EXPECT_FALSE(f.cbParcelado->isChecked());
    EXPECT_FALSE(f.cbParcelado->isVisible());
    EXPECT_FALSE(f.pnlParcelas->isVisible());
    drive->replace("editTotal", "80,00");
    drive->click("rbNFSim");
    drive->click("btnSalvar");
    const QList<QSqlRecord> r = linhas(kSemRecebimentos);
    ASSERT_EQ(r.size(), 1);
    // A receivable outside a series is stored as 1 of 1, with 0 as its series id.
    EXPECT_EQ(r[0].value("rec_parcelaTotal").toInt(), 1);
    EXPECT_EQ(r[0].value("rec_ParcelaID").toLongLong(), 0);
    EXPECT_EQ(r[0].value("rec_NotaFiscal").toString(), QStringLiteral("S"));
}

// Walks through the checks in the order the window makes them: form of payment, the text for
// "other", the amount, then the instalments. Each refusal must leave the panel open, so that the
// next step can correct one thing and try again.
TEST_F(RecebedeConsultaTest, ChecksAndBadInputLeaveThePanelAsTyped)
{
    TRecebedeConsulta &f = abre(kSemRecebimentos);
    drive->click("btnIncluir");
    // Answers are queued before the click, since the message box blocks inside it. The text given
    // is the one the box is expected to show.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe a forma de recebimento."));
    drive->click("btnSalvar");
    drive->click("rbOutro");
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Especifique qual o outro meio de recebimento."));
    drive->click("btnSalvar");
    drive->replace("editOutroMeio", "Pix da clínica com texto longo");
    // The typed text has 30 characters and the box keeps the first 20.
    EXPECT_EQ(f.editOutroMeio->text().size(), 20);
    drive->replace("editTotal", "-5,00");
    dialogs.answerMessageBox(Dialogs::Ok, kMsgValorNegativo);
    drive->click("btnSalvar");
    // Two cents can't give three instalments a cent each, so generating is refused and the list
    // stays empty.
    drive->replace("editTotal", "0,02");
    drive->click("cbParcelado");
    drive->replace("editQtdeParcelas", "3");
    dialogs.answerMessageBox(Dialogs::Ok, kMsgParcelaMinima);
    drive->click("btnGerarParcelas");
    dialogs.answerMessageBox(
        Dialogs::Ok, QStringLiteral("Clique no botão Gerar Parcelas e confira as datas de vencimento e valores."));
    // The instalment box is ticked but no list was generated, so saving asks for it and writes
    // nothing.
    drive->click("btnSalvar");
    EXPECT_TRUE(f.pnlEdicao->isVisible());
    EXPECT_EQ(drive->text("editTotal"), QStringLiteral("0,02"));
    EXPECT_TRUE(linhas(kSemRecebimentos).isEmpty());
}

// A series whose second instalment fails writes nothing; the panel keeps what was typed.
TEST_F(RecebedeConsultaTest, AFailedSeriesWritesNothingAndKeepsThePanel)
{
    // The trigger lets the first instalment in and refuses the second, so a row has already been
    // inserted when the error comes and must be rolled back. It bears the name that TearDown
    // drops.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_clientes.tst_receb_falha BEFORE INSERT ON vestrel35_clientes.recebimentos "
        "FOR EACH ROW BEGIN IF NEW.rec_parcela = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'segunda "
        "parcela recusada'; END IF; END"));
    TRecebedeConsulta &f = abre(kSemRecebimentos);
    drive->click("btnIncluir");
    drive->click("rbCheque");
    drive->click("cbParcelado");
    drive->replace("editTotal", "90,00");
    drive->replace("editQtdeParcelas", "3");
    drive->click("btnGerarParcelas");
    // The text comes from the trigger, which shows that the database's own message reaches the
    // user.
    dialogs.acceptError(QStringLiteral("segunda parcela recusada"));
    drive->click("btnSalvar");
    EXPECT_TRUE(linhas(kSemRecebimentos).isEmpty());
    EXPECT_TRUE(f.pnlEdicao->isVisible());
    EXPECT_EQ(f.GrParcelas->rowCount(), 3);
    // The list is still in its insert state, so the entry can be corrected and saved again without
    // starting over.
    EXPECT_EQ(DmClinica->dsRecebimentos->state(), Dataset::State::Insert);
}

// Takes 43003, a receivable outside the series, through its whole life: settled, refused for
// change and removal while received, reopened, altered and at last removed. Each step relies on
// the status left by the one before.
TEST_F(RecebedeConsultaTest, AReceivedSingleRowIsRefusedThenReopenedAndRemoved)
{
    abre(kComSerie);
    efetuar(43003, [](TEfetuaRecebimento &d) {
        FormDriver dd(&d);
        // The date box is filled with eight digits and no separators, day first.
        dd.replace("editDataRecebimento", QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        dd.replace("editTotalR", "80,00");
        dd.replace("editMultaR", "2,50");
        dd.replace("editObservacao", "pago no balcão");
        dd.click("btnEfetuar");
    });
    QSqlRecord r = rec(43003);
    EXPECT_EQ(r.value("rec_Status").toString(), QStringLiteral("R"));
    // The amount typed in editMultaR is kept in rec_Adicional, apart from the 80,00 received.
    EXPECT_DOUBLE_EQ(r.value("rec_Adicional").toDouble(), 2.5);
    EXPECT_EQ(r.value("rec_Observacao").toString(), QStringLiteral("pago no balcão"));
    EXPECT_EQ(r.value("rec_DataRecebido").toDate(), QDate::currentDate());

    ASSERT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), 43003));
    // A received row must be reopened before it can be altered, so the click shows this message
    // and the panel stays closed.
    dialogs.answerMessageBox(Dialogs::Ok, kMsgAlterarAposReabrir);
    drive->click("btnAlterar");
    EXPECT_FALSE(form->pnlEdicao->isVisible());
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover este recebimento?"));
    // The removal asks for confirmation first and refuses afterwards, so two answers are queued in
    // that order.
    dialogs.answerMessageBox(Dialogs::Ok, kMsgRemoverAposReabrir);
    drive->click("btnExcluir");
    EXPECT_FALSE(rec(43003).isEmpty());

    efetuar(43003, [](TEfetuaRecebimento &d) { FormDriver(&d).click("btnReabrir"); });
    r = rec(43003);
    EXPECT_EQ(r.value("rec_Status").toString(), QStringLiteral("A"));
    // Reopening clears the date of receipt as well as the status, so the row no longer looks paid.
    EXPECT_TRUE(r.value("rec_DataRecebido").isNull());

    // Reopened, it alters as before: a card row stays to be received.
    ASSERT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), 43003));
    drive->click("btnAlterar");
    // When altering an existing row, the form of payment can't be changed.
    EXPECT_FALSE(form->rgFormaRecebimento->isEnabled());
    drive->replace("editTotal", "85,00");
    drive->click("btnSalvar");
    EXPECT_DOUBLE_EQ(rec(43003).value("rec_ValorParcela").toDouble(), 85.0);
    // For a row outside a series, the total follows the instalment value, so both become 85,00. An
    // instalment of a series keeps the total of its series.
    EXPECT_DOUBLE_EQ(rec(43003).value("rec_ValorTotal").toDouble(), 85.0);

    ASSERT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), 43003));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover este recebimento?"));
    drive->click("btnExcluir");
    EXPECT_TRUE(rec(43003).isEmpty());
}

// Asking to remove the third instalment removes the second too, because the removal covers the
// open rows of the series. The first is already received and stays.
TEST_F(RecebedeConsultaTest, RemovingAnInstalmentRemovesTheOpenOnesOfItsSeries)
{
    abre(kComSerie);
    ASSERT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), 43002));
    // An instalment gets its own question, different from the one asked for a single receivable.
    // Only the start of the text is given here.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Este recebimento esta parcelado"));
    drive->click("btnExcluir");
    EXPECT_FALSE(rec(43000).isEmpty());
    EXPECT_TRUE(rec(43001).isEmpty());
    EXPECT_TRUE(rec(43002).isEmpty());
    EXPECT_EQ(DmClinica->dsRecebimentos->recordCount(), 1) << "the list shows what is left of the series";
    // What remains is 43000, worth 100,00. It is already received, yet it counts in this label.
    EXPECT_EQ(drive->text("lbTotalAReceber"), QStringLiteral("R$ 100,00"));
}

// Runs each of the three status changes against a failing UPDATE and then again with the trigger
// gone. The failing part must leave 43001 open, because the second half settles that same row.
TEST_F(RecebedeConsultaTest, SettleMarkAndReopenEachAlsoWithAFailingWrite)
{
    abre(kComSerie);
    // Created once the window is open; from here to the DROP below, any UPDATE of a receivable
    // fails.
    falhaNaGravacao();
    // a failed settle: its message, the dialog closes, nothing written
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro ao salvar o recebimento: "));
    efetuar(43001, [](TEfetuaRecebimento &d) {
        FormDriver dd(&d);
        dd.replace("editDataRecebimento", QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        dd.replace("editTotalR", "100,00");
        dd.click("btnEfetuar");
    });
    EXPECT_EQ(rec(43001).value("rec_Status").toString(), QStringLiteral("A"));
    // a failed mark and a failed reopen: their messages, the dialog stays open
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja marcar este recebimento como inadimplência?"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro ao atualizar o status: "));
    // The answers are used in the order the boxes appear: the confirmation, the error of the mark,
    // then the error of the reopening.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro ao cancelar o recebimento: "));
    efetuar(43001, [](TEfetuaRecebimento &d) {
        FormDriver dd(&d);
        dd.click("btnNaoRecebido");
        EXPECT_TRUE(d.isVisible());
        dd.click("btnReabrir");
        EXPECT_TRUE(d.isVisible());
        // After a failed mark or reopening the dialog is still there and has to be closed by hand,
        // unlike after the failed settle above, where no such click is needed.
        dd.click("btnFechar");
    });
    EXPECT_EQ(rec(43001).value("rec_Status").toString(), QStringLiteral("A"));
    // Without this the writes below would fail too; TearDown would come too late.
    exec(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_receb_falha"));

    // the date box refuses what is not a date; then the settle
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Data inválida."));
    efetuar(43001, [](TEfetuaRecebimento &d) {
        FormDriver dd(&d);
        // 31 February has the right number of digits but is no date in the calendar, so it tests
        // the date check and not the input format.
        dd.replace("editDataRecebimento", "31022026");
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason); // leaving the box
        // The check runs when the box loses focus. The event is sent directly, so that it doesn't
        // depend on how focus moves offscreen.
        QCoreApplication::sendEvent(d.editDataRecebimento, &sai);
        dd.replace("editDataRecebimento", QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        dd.replace("editTotalR", "100,00");
        dd.click("btnEfetuar");
    });
    EXPECT_EQ(rec(43001).value("rec_Status").toString(), QStringLiteral("R"));

    // marked as a debt, the patient's registry lists it
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja marcar este recebimento como inadimplência?"));
    efetuar(43002, [](TEfetuaRecebimento &d) { FormDriver(&d).click("btnNaoRecebido"); });
    EXPECT_EQ(rec(43002).value("rec_Status").toString(), QStringLiteral("N"));
    Dataset *inad = DmClinica->dsInadimplentes;
    // Closed before its parameters change, so that open() runs the query with the new clinic and
    // patient.
    inad->close();
    inad->setParam(QStringLiteral("pCLi_ID"), 1);
    inad->setParam(QStringLiteral("pPacCodigo"), 35007);
    inad->open();
    EXPECT_TRUE(inad->locate(QStringLiteral("rec_Codigo"), 43002));

    // A debt can be reopened just like a received row, and it goes back to "A".
    efetuar(43002, [](TEfetuaRecebimento &d) { FormDriver(&d).click("btnReabrir"); });
    EXPECT_EQ(rec(43002).value("rec_Status").toString(), QStringLiteral("A"));
}

// Another desk settled the row meanwhile: the dialog tells and writes nothing over it.
TEST_F(RecebedeConsultaTest, ASettleLostToAnotherDeskIsTold)
{
    abre(kComSerie);
    ASSERT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), 43003));
    // Changes the row behind the window's back: the list still holds status "A", the table now has
    // "N". The settle applies only to the status that was read, so it finds nothing to update and
    // reports the conflict.
    exec(QStringLiteral("UPDATE vestrel35_clientes.recebimentos SET rec_Status='N' WHERE rec_Codigo=43003"));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgAlteradoOutraEstacao);
    efetuar(43003, [](TEfetuaRecebimento &d) {
        FormDriver dd(&d);
        dd.replace("editDataRecebimento", QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        dd.replace("editTotalR", "80,00");
        dd.click("btnEfetuar");
    });
    // The other desk's "N" stands; the 80,00 typed here is not stored.
    EXPECT_EQ(rec(43003).value("rec_Status").toString(), QStringLiteral("N"));
    ASSERT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), 43003));
    EXPECT_EQ(DmClinica->dsRecebimentos->value(QStringLiteral("rec_Status")).toString(), QStringLiteral("N"))
        << "the list was read again";
}

// Prints one receipt for all the receivables of an appointment, and checks both the dialog's boxes
// and the text of the exported PDF. The rows are written directly, without the window: 50,00 in
// cash and a series of two for another 50,00.
TEST_F(RecebedeConsultaTest, ReceiptOfEveryReceivableAsPdf)
{
    RecebimentoGravacao w = RecebimentoGravacao::forSession();
    NovoRecebimento n;
    n.conCodigo = kSemRecebimentos;
    n.dataConsulta = QDate::currentDate();
    n.pacCodigo = 35006;
    n.pacNome = QStringLiteral("Fernanda Ribeiro Alves");
    n.letra = QStringLiteral("D");
    n.totalCentavos = 5000;
    w.incluiUm(n);
    n.letra = QStringLiteral("E");
    // 5000 cents in two gives 25,00 each, so this appointment has three rows adding up to 100,00.
    w.incluiSerie(n, geraParcelas(QStringLiteral("2"), 5000, QDate::currentDate()).parcelas);
    // the agenda's listing stands on another patient's appointment
    Dataset *agenda = DmClinica->dsAgendaConsulta;
    // The name on the receipt must come from the appointment this window was opened for. With the
    // agenda on someone else's row, a receipt that took its name from there would fail the check
    // below.
    agenda->close();
    agenda->setParam(QStringLiteral("pCliID"), 1);
    agenda->setParam(QStringLiteral("pMedID"), 1);
    agenda->setParam(QStringLiteral("pConData"), QDate::currentDate());
    agenda->setParam(QStringLiteral("pConStatus"), QStringLiteral("C"));
    agenda->setParam(QStringLiteral("pConStatus2"), QStringLiteral("T"));
    agenda->open();
    ASSERT_TRUE(agenda->locate(QStringLiteral("Con_Codigo"), 43001)); // Lucas Gabriel Ferreira

    // Opened after the inserts, so that the list holds all three rows.
    abre(kSemRecebimentos);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("recibo.pdf"));
    const QString cidade = DmClinica->dsEmpresa->value(QStringLiteral("Cli_Cidade")).toString();
    const QString fantasia = DmClinica->dsEmpresa->value(QStringLiteral("Cli_Fantasia")).toString();
    QString palavras;
    // Queued now, used when the preview exports the PDF from inside the receipt dialog.
    dialogs.answerSaveFile(pdf);
    // Captures by reference because the words for the amount are read in here and needed after the
    // dialog has closed, when the PDF is searched.
    dialogs.onModal(QStringLiteral("TEmitirRecibo"), [&](QWidget *w) {
        auto &r = *static_cast<TEmitirRecibo *>(w);
        FormDriver dr(&r);
        EXPECT_EQ(dr.text("editValor"), QStringLiteral("50,00"));
        EXPECT_EQ(dr.text("editRecebiDe"), QStringLiteral("Fernanda Ribeiro Alves"));
        dr.click("ckTodos");
        // With all receivables ticked, the box goes from the selected 50,00 to 50,00 + 25,00 +
        // 25,00.
        EXPECT_EQ(dr.text("editValor"), QStringLiteral("100,00"));
        palavras = dr.text("editQuantia");
        EXPECT_EQ(palavras, myProcs::valorPorExtenso(100.0));
        EXPECT_EQ(dr.text("editLocalData"), myProcs::DataPorExtenso(cidade, QDate::currentDate()));
        dr.replace("editCorrespondente", "consulta particular");
        // The preview opens on top of the receipt dialog, inside the click on btnImprimir, so its
        // handler is set while the outer one is still running.
        dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *p) {
            p->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
            p->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
        });
        dr.click("btnImprimir");
        dr.click("ckTodos"); // back to the selected receivable
        EXPECT_EQ(dr.text("editValor"), QStringLiteral("50,00"));
        dr.click("btnFechar");
    });
    // The receipt starts from the list's current row. On the cash row that is 50,00; on an
    // instalment it would be 25,00, and the first check would fail.
    ASSERT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_TipoRecebimento"), QStringLiteral("D")));
    drive->click("btnRecibo");
    // simplified() turns line breaks and runs of spaces into single spaces, so a phrase is found
    // even where the page layout breaks it.
    const QString texto = CapturedPrinter::pdfText(pdf).simplified();
    for (const QString &esperado : QStringList{
             QStringLiteral("RECIBO"), fantasia, QStringLiteral("Valor de: R$ 100,00"),
             QStringLiteral("Recebi(emos) de Fernanda Ribeiro Alves"), QStringLiteral("a quantia de ") + palavras,
             QStringLiteral("correspondente a: consulta particular"),
             myProcs::DataPorExtenso(cidade, QDate::currentDate())})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

TEST_F(RecebedeConsultaTest, AnotherClinicsReceivablesStayOut)
{
    // This row shares the appointment 43001 and the series id 43000 with the demo series and
    // differs in the clinic. Its 999 would stand out in any total that left the clinic out of its
    // filter.
    exec(
        QStringLiteral("INSERT INTO vestrel35_clientes.recebimentos (rec_Codigo, Cli_ID, rec_OrigemInfo, "
                       "rec_OrigemID, rec_parcela, rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, "
                       "rec_ValorRecebido, rec_Status, rec_TipoRecebimento, rec_DataAReceber, rec_DescreveOrigem, "
                       "rec_Descricao, rec_DataDocumento) VALUES (43090, 2, 'AGD', 43001, 1, 3, 43000, 999, 999, 999, "
                       "'R', 'C', CURDATE(), 'Agenda', '', CURDATE())"));
    abre(kComSerie);
    EXPECT_EQ(DmClinica->dsRecebimentos->recordCount(), 4);
    EXPECT_FALSE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), 43090));
    // 100,00 for each of the three instalments plus 80,00 for 43003; the foreign row would have
    // made it 1.379,00.
    EXPECT_EQ(drive->text("lbTotalAReceber"), QStringLiteral("R$ 380,00"));
    EXPECT_EQ(drive->text("lbTotalRecebido"), QStringLiteral("R$ 100,00"));
    // removing the series leaves the other clinic's row of the same series id alone
    ASSERT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), 43001));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Este recebimento esta parcelado"));
    drive->click("btnExcluir");
    EXPECT_FALSE(rec(43090).isEmpty());
    // The list is down to 43000, the received instalment.
    EXPECT_EQ(DmClinica->dsRecebimentos->recordCount(), 1);
}

// The money boxes show thousands ("1.500,00"): each one reads back the amount it shows, so a
// receivable of R$ 1.500,00 alters, settles and splits without being retyped.
TEST_F(RecebedeConsultaTest, BoxesShowingThousandsReadTheirAmountBack)
{
    // Written before the window opens, so that the boxes are filled from these amounts.
    exec(QStringLiteral("UPDATE vestrel35_clientes.recebimentos SET rec_ValorParcela=1500, rec_ValorTotal=1500 "
                        "WHERE rec_Codigo=43003"));
    // The row stays open, but already has a received amount and an addition of a thousand or more,
    // so the settle dialog starts with both boxes filled.
    exec(QStringLiteral("UPDATE vestrel35_clientes.recebimentos SET rec_ValorRecebido=1500, rec_Adicional=1000 "
                        "WHERE rec_Codigo=43002"));
    TRecebedeConsulta &f = abre(kComSerie);

    // altered without retyping the amount
    ASSERT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), 43003));
    drive->click("btnAlterar");
    EXPECT_EQ(drive->text("editTotal"), QStringLiteral("1.500,00"));
    drive->replace("editObservacao", "alterada");
    drive->click("btnSalvar");
    QSqlRecord r = rec(43003);
    EXPECT_EQ(r.value("rec_Observacao").toString(), QStringLiteral("alterada"));
    // The point separates thousands: "1.500,00" must come back as 1500, not as 1.5.
    EXPECT_DOUBLE_EQ(r.value("rec_ValorParcela").toDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(r.value("rec_ValorTotal").toDouble(), 1500.0);

    // settled with the amounts the dialog shows
    efetuar(43002, [](TEfetuaRecebimento &d) {
        FormDriver dd(&d);
        EXPECT_EQ(dd.text("editTotalR"), QStringLiteral("1.500,00"));
        EXPECT_EQ(dd.text("editMultaR"), QStringLiteral("1.000,00"));
        // The date is the one thing typed here; both amounts go back exactly as the dialog shows
        // them.
        dd.replace("editDataRecebimento", QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        dd.click("btnEfetuar");
    });
    r = rec(43002);
    EXPECT_EQ(r.value("rec_Status").toString(), QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(r.value("rec_ValorRecebido").toDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(r.value("rec_Adicional").toDouble(), 1000.0);

    // a new series typed with thousands, one instalment saved back as the box shows it
    drive->click("btnIncluir");
    drive->click("rbCartaoCredito");
    drive->click("cbParcelado");
    drive->replace("editTotal", "4.500,00");
    drive->replace("editQtdeParcelas", "3");
    drive->click("btnGerarParcelas");
    ASSERT_EQ(f.GrParcelas->rowCount(), 3);
    drive->pickRow("GrParcelas", 1);
    EXPECT_EQ(drive->text("editValorParcela"), QStringLiteral("1.500,00"));
    // Saved without touching the box, so the value makes the full trip from the list to the box
    // and back.
    drive->click("btnSalvarParcela");
    EXPECT_EQ(f.GrParcelas->item(1, 2)->text(), QStringLiteral("R$ 1.500,00"));
    drive->pickRow("GrParcelas", 2);
    drive->replace("editValorParcela", "1.234,56");
    drive->click("btnSalvarParcela");
    drive->click("btnSalvar");
    // The demo series also has three instalments, so the query asks for codes above 43003 to get
    // the new series alone.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT rec_ValorTotal, rec_ValorParcela FROM vestrel35_clientes.recebimentos "
                                      "WHERE Cli_ID=1 AND rec_OrigemID=%1 AND rec_parcelaTotal=3 AND "
                                      "rec_Codigo > 43003 ORDER BY rec_parcela")
                           .arg(kComSerie)));
    QList<double> parcelas;
    while (q.next()) {
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 4500.0);
        parcelas << q.value(1).toDouble();
    }
    // The instalments add up to 4.234,56 while each row keeps the total of 4.500,00: as in the
    // first test, the sum is not forced.
    EXPECT_EQ(parcelas, (QList<double>{1500.0, 1500.0, 1234.56}));
}

// The receipt of R$ 1.500,00 prints the amount its box shows.
TEST_F(RecebedeConsultaTest, ReceiptOfAThousandAndMorePrints)
{
    exec(QStringLiteral("UPDATE vestrel35_clientes.recebimentos SET rec_ValorParcela=1500, rec_ValorTotal=1500 "
                        "WHERE rec_Codigo=43003"));
    abre(kComSerie);
    // 43003 stands outside the series, so the box shows this row's own 1.500,00.
    ASSERT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), 43003));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("recibo.pdf"));
    dialogs.answerSaveFile(pdf);
    dialogs.onModal(QStringLiteral("TEmitirRecibo"), [&](QWidget *w) {
        FormDriver dr(w);
        EXPECT_EQ(dr.text("editValor"), QStringLiteral("1.500,00"));
        EXPECT_EQ(dr.text("editQuantia"), myProcs::valorPorExtenso(1500.0));
        // Set before the click on btnImprimir, because the preview blocks inside that click until
        // actFechar closes it.
        dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *p) {
            p->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
            p->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
        });
        dr.click("btnImprimir");
        dr.click("btnFechar");
    });
    drive->click("btnRecibo");
    const QString texto = CapturedPrinter::pdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor de: R$ 1.500,00"))) << texto.toStdString();
}
