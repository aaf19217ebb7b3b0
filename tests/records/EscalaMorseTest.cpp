// TEscalaMorse driven offscreen (total and class, save, changes and their log, removal, the
// change rule, the print) and the conditional writes of an assessment raced from two
// connections.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

#include "DataTestConnection.h"
#include "Dataset.h"
#include "DocumentForms.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "MorseGravacao.h"
#include "MorseRegras.h"
#include "PdfProbe.h"
#include "TestSession.h"
#include "frmEscalaMorse.h"

namespace EscalaMorseCasos {

using DocumentForms::scalar;

namespace {

// The name expected in log lines. It has to match the user that SetUp logs in, because the stored
// log is compared with a line built from this constant.
const QString kLogado = QStringLiteral("Dr. José Araújo");

// Fixture for the form tests. Rows are written straight into the table, the form is driven through
// its buttons, and results are read back with queries, so a test sees both what is shown and what
// is stored.
class EscalaMorse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order counts: reset first restores the table, then the delete below empties it, so
        // tests may count rows without a filter.
        TestDatabase::reset({"morse"});
        // The demo assessments are not this fixture's.
        TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.morse");
        // This user is doctor 1: a saved assessment gets Med_ID 1, and rows added with another
        // doctor's number are treated as someone else's.
        TestSession::loginAs(TestSession::User::Medico);
    }
    // Destroys the form while the clock and the scripted dialogs are still alive.
    void TearDown() override { form.reset(); }

    static QDate hoje() { return QDate::currentDate(); }
    // Inserts an assessment directly, bypassing the form's rules, so a test can set any day,
    // doctor, clinic, patient or status. The answers 2, 1, 1, 2, 1, 1 are worth 25 + 0 + 0 + 20 +
    // 0 + 0, which is the 45 written as MorTotal; change the answers and the total together, since
    // nothing here computes it.
    static void addRow(qint64 id, const QDate &data, qint64 medId, const QString &status = QStringLiteral("A"),
                       qint64 cli = 1, qint64 pac = 35001)
    {
        TestDatabase::execAsRoot(
            QStringLiteral(
                "INSERT INTO vestrel35_clientes.morse (MorID, Pac_Codigo, Cli_ID, Med_ID, Mor_Data, Mor_log, "
                "MorHistoricoQueda, MorDiagnosticoSec, MorAuxilioDeambular, MorTerapiaVenosa, MorMarcha, "
                "MorEstadoMental, MorTotal, MorStatus) VALUES (%1, %2, %3, %4, '%5', 'criada', '2', '1', "
                "'1', '2', '1', '1', 45, '%6')")
                .arg(id)
                .arg(pac)
                .arg(cli)
                .arg(medId)
                .arg(data.toString(Qt::ISODate), status)
                .toUtf8());
    }
    // Opens the form for patient 35001, the default patient of addRow. Rows must be added before
    // this call to be in the list when it first loads.
    TEscalaMorse *open()
    {
        form = std::make_unique<TEscalaMorse>(frmEscalaMorse::Abertura{.PacCodigoIDMorse = 35001});
        form->show();
        QApplication::processEvents();
        return form.get();
    }
    FormDriver drive() const { return FormDriver(form.get()); }
    // Clicks one option per character, in question order: the button's name is the question's
    // objeto followed by the character. A space leaves that group as it is, so " 23" answers the
    // second with 2 and the third with 3. A short string leaves the remaining groups alone; one
    // longer than the list of questions would index past its end.
    void answer(const QString &seis) const
    {
        for (int i = 0; i < seis.size(); ++i)
            if (seis.at(i) != u' ')
                drive().click(MorseRegras::questoes().at(i).objeto + seis.at(i));
    }
    // Reads the log from the database and not from the form, so a line still pending on screen is
    // not in it.
    QString log(qint64 id) const
    {
        return scalar(QStringLiteral("SELECT Mor_log FROM morse WHERE MorID = %1").arg(id)).toString();
    }
    // The highest id is the row just saved, because the table starts empty and the test using this
    // saves a single assessment.
    static qint64 lastId() { return scalar(QStringLiteral("SELECT MAX(MorID) FROM morse")).toLongLong(); }
    // Counts the rows the form's own list holds, which can be fewer than the table has.
    static int listed(TEscalaMorse *f) { return f->dsListaMorse()->recordCount(); }

    // The day is the real one, to agree with hoje() and the dates of added rows. The hour is
    // fixed, so a log line can be predicted to the character.
    FixedClock clock{QDateTime(QDate::currentDate(), QTime(10, 0))};
    // Answers are queued here before the click that brings up the message.
    ScriptedDialogs dialogs;
    // Declared last, so it would be destroyed before the clock and dialogs even without TearDown.
    std::unique_ptr<TEscalaMorse> form;
};

// Follows one assessment from the first click to the stored row. The points seen here are 25 for
// the first group, 15 for the second, 30 for the third's option 3, 20 for the fourth and 10 for
// the fifth.
TEST_F(EscalaMorse, TotalAndClassFollowTheClicksAndTheSaveChecksEveryGroup)
{
    TEscalaMorse *f = open();
    EXPECT_EQ(drive().text(QStringLiteral("lbTotal")), QStringLiteral("0"));
    // With an empty list there is no current assessment to change or print.
    EXPECT_FALSE(f->btnAlterar->isEnabled());
    EXPECT_FALSE(f->btnImprimir->isEnabled());
    drive().click(QStringLiteral("btnNova"));
    EXPECT_TRUE(f->btnSalvar->isEnabled());
    // The list is locked during editing, so the current row cannot move away from the answers
    // being given.
    EXPECT_FALSE(f->GrListaMorse->isEnabled());
    answer(QStringLiteral("2"));
    EXPECT_EQ(drive().text(QStringLiteral("lbTotal")), QStringLiteral("25"));
    EXPECT_EQ(drive().text(QStringLiteral("lbClasse")), QStringLiteral("Moderado"));
    // The first group keeps its answer: 25 + 15 + 30 = 70.
    answer(QStringLiteral(" 23"));
    EXPECT_EQ(drive().text(QStringLiteral("lbTotal")), QStringLiteral("70"));
    EXPECT_EQ(drive().text(QStringLiteral("lbClasse")), QStringLiteral("Alto"));
    // Option 1 is worth nothing, so answering it takes the first two groups' points away again and
    // leaves the third's 30. The total must follow a changed answer down as well as up.
    answer(QStringLiteral("11"));
    EXPECT_EQ(drive().text(QStringLiteral("lbTotal")), QStringLiteral("30"));
    EXPECT_EQ(drive().text(QStringLiteral("lbClasse")), QStringLiteral("Moderado"));

    // Three groups unanswered: the reminder, still editing, nothing stored.
    dialogs.acceptMessage(MorseRegras::lembrete());
    drive().click(QStringLiteral("btnSalvar"));
    // A refused save keeps the form in editing, so the three answers already given are not lost.
    EXPECT_TRUE(f->editando());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM morse")).toInt(), 0);

    // Completes the last three groups and skips the first three, which still hold 1, 1 and 3.
    answer(QStringLiteral("   221"));
    drive().click(QStringLiteral("btnSalvar"));
    EXPECT_FALSE(f->editando());
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MorTotal, Mor_log, Med_ID, Mor_Data, MorStatus, Pac_Codigo, Cli_ID, "
                                      "MorHistoricoQueda, MorAuxilioDeambular, MorEstadoMental FROM morse")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 30 + 20 + 10);
    // Exact comparison works because the clock stands still between the save and this line.
    EXPECT_EQ(q.value(1).toString(), MorseRegras::linhaLog(clock.now(), kLogado, MorseRegras::Acao::Incluiu));
    EXPECT_EQ(q.value(2).toLongLong(), 1);
    EXPECT_EQ(q.value(3).toDate(), hoje());
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("A"));
    EXPECT_EQ(q.value(5).toLongLong(), 35001);
    EXPECT_EQ(q.value(6).toLongLong(), 1);
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("3"));
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("1"));
    // One row in total: the refused attempt left nothing behind.
    EXPECT_FALSE(q.next());
    // The new assessment is listed without reopening the form, and becomes the current one, as its
    // total and the enabled button show.
    EXPECT_EQ(listed(f), 1);
    EXPECT_EQ(drive().text(QStringLiteral("lbTotal")), QStringLiteral("60"));
    EXPECT_TRUE(f->btnAlterar->isEnabled());
}

// Checks that the log grows by one line per save, and that undoing a change adds none.
TEST_F(EscalaMorse, ThreeChangesLeaveFourLinesAndUndoNone)
{
    TEscalaMorse *f = open();
    drive().click(QStringLiteral("btnNova"));
    // Six options worth nothing, so the starting total is 0.
    answer(QStringLiteral("111111"));
    drive().click(QStringLiteral("btnSalvar"));
    const qint64 id = lastId();
    // Each pass answers a single group and must keep what earlier passes saved.
    for (const char *nova : {"2", " 2", "  3"}) {
        // Moves the fixed clock on, so the changes are not logged at the same instant.
        clock.advance(60);
        drive().click(QStringLiteral("btnAlterar"));
        answer(QString::fromLatin1(nova));
        drive().click(QStringLiteral("btnSalvar"));
    }
    QStringList linhas = log(id).split(QStringLiteral("\r\n"));
    // One line for the inclusion and three for the changes.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas.first().endsWith(QStringLiteral(" incluiu")));
    EXPECT_TRUE(linhas.last().endsWith(QStringLiteral(" alterou")));
    // The three passes add up: 25 from the first, 15 from the second and 30 from the third.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MorTotal FROM morse")).toInt(), 25 + 15 + 30);

    drive().click(QStringLiteral("btnAlterar"));
    // Four stored lines plus the pending one. The text box gives its lines back separated by a
    // plain line feed, unlike the stored log with its carriage returns.
    EXPECT_EQ(f->memLog->toPlainText().split(u'\n').size(), 5); // the pending line is shown
    answer(QStringLiteral("1"));
    // Undo has to drop both the new answer and the pending log line; the queries below look at the
    // row, and the label shows the form has gone back to 70.
    drive().click(QStringLiteral("btnDesfazer"));
    EXPECT_EQ(log(id).split(QStringLiteral("\r\n")).size(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MorHistoricoQueda FROM morse")).toString(), QStringLiteral("2"));
    EXPECT_EQ(drive().text(QStringLiteral("lbTotal")), QStringLiteral("70"));
}

// Removal is a change of status, not a delete: the row stays with its history and merely leaves
// the list.
TEST_F(EscalaMorse, RemovingTheOnlyAssessmentEmptiesTheList)
{
    addRow(54901, hoje(), 1);
    TEscalaMorse *f = open();
    ASSERT_EQ(listed(f), 1);
    // The added row's 45 points already fall in the highest class, while the 30 of another test is
    // still moderate.
    EXPECT_EQ(drive().text(QStringLiteral("lbClasse")), QStringLiteral("Alto"));
    drive().click(QStringLiteral("btnRemover"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MorStatus FROM morse WHERE MorID = 54901")).toString(),
              QStringLiteral("R"));
    EXPECT_TRUE(log(54901).endsWith(QStringLiteral("::Dr. José Araújo removeu")));
    // The removal line is appended after the old text, which stays intact.
    EXPECT_TRUE(log(54901).startsWith(QStringLiteral("criada\r\n")));
    EXPECT_EQ(listed(f), 0);
    // With no row left to show, the form closes the assessment's dataset and goes back to the
    // empty state: total 0, and nothing to remove.
    EXPECT_FALSE(f->dsMorse()->isOpen());
    EXPECT_EQ(drive().text(QStringLiteral("lbTotal")), QStringLiteral("0"));
    EXPECT_FALSE(f->btnRemover->isEnabled());
}

// Five rows, of which two are listed. Being listed depends on patient, clinic and status; being
// changeable depends on day and doctor.
TEST_F(EscalaMorse, OnlyTodaysOwnAssessmentsChangeAndOthersStayOut)
{
    addRow(54901, hoje().addDays(-1), 1);
    addRow(54902, hoje(), 32001);
    addRow(54903, hoje(), 1, QStringLiteral("R"));           // removed
    addRow(54904, hoje(), 1, QStringLiteral("A"), 1, 35002); // another patient's
    addRow(54905, hoje(), 1, QStringLiteral("A"), 2, 35001); // the branch's
    TEscalaMorse *f = open();
    ASSERT_EQ(listed(f), 2);
    // The newest row is also the current one after opening, so the clicks below act on 54902
    // without picking it.
    EXPECT_EQ(f->dsListaMorse()->value(QStringLiteral("MorID")).toLongLong(), 54902); // newest first
    // Today's of another doctor: enabled, refused with the message.
    dialogs.answerMessageBox(Dialogs::Ok, MorseRegras::kAlteracaoNegada);
    drive().click(QStringLiteral("btnAlterar"));
    EXPECT_FALSE(f->editando());
    // Queued again because each refused click shows its own message.
    dialogs.answerMessageBox(Dialogs::Ok, MorseRegras::kAlteracaoNegada);
    drive().click(QStringLiteral("btnRemover"));
    // Neither refusal wrote to the log.
    EXPECT_EQ(log(54902), QStringLiteral("criada"));
    // Yesterday's own: both disabled.
    drive().pickRow(QStringLiteral("GrListaMorse"), 1);
    EXPECT_EQ(drive().text(QStringLiteral("lbID")), QStringLiteral("54901"));
    EXPECT_FALSE(f->btnAlterar->isEnabled());
    EXPECT_FALSE(f->btnRemover->isEnabled());
    // Printing changes nothing, so an old assessment can still be printed.
    EXPECT_TRUE(f->btnImprimir->isEnabled());
}

// The form enters editing while the row is active, and the row is removed behind its back. The
// save must notice this at the moment of writing, as what the form loaded is out of date by then.
TEST_F(EscalaMorse, ChangeSavedAfterAnotherStationRemovedItIsRefused)
{
    addRow(54901, hoje(), 1);
    TEscalaMorse *f = open();
    drive().click(QStringLiteral("btnAlterar"));
    answer(QStringLiteral("1"));
    auto outra = makeTestConnection();
    // The condition names the row, its doctor and today, so this removal is a valid one and really
    // happens before the form saves.
    ASSERT_TRUE(MorseGravacao::remover(outra.get(), {1, 54901, 1, hoje()}, QStringLiteral("outra removeu")));
    dialogs.answerMessageBox(Dialogs::Ok, MorseRegras::kAlteradaEmOutraEstacao);
    drive().click(QStringLiteral("btnSalvar"));
    // The removal stands, the first answer is still the 2 of addRow, and the form's log line was
    // not added.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MorStatus FROM morse")).toString(), QStringLiteral("R"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MorHistoricoQueda FROM morse")).toString(), QStringLiteral("2"));
    EXPECT_EQ(log(54901), QStringLiteral("criada\r\noutra removeu"));
    // After the refusal the list is read again, so the removed row goes away.
    EXPECT_EQ(listed(f), 0);
}

// The row's 45 points come from two answers, one of 25 and one of 20, and both must appear in the
// print beside the answers worth nothing.
TEST_F(EscalaMorse, PrintShowsTheAnswersTheClassAndThePages)
{
    addRow(54901, hoje(), 1);
    open();
    QTemporaryDir dir;
    // Set up before the click, since the preview opens during it. The returned path can be read
    // only once the click has come back.
    const QString pdf = DocumentForms::exportNextPreview(dialogs, dir, QStringLiteral("morse"));
    drive().click(QStringLiteral("btnImprimir"));
    const QString text = PdfProbe::flatText(pdf);
    for (const char *part : {"ESCALA DE MORSE", "Sistema DormIAN", "Sim - 20", "Sim - 25", "Não - 0",
                             "Resultado: 45 - Alto", "Maria Aparecida dos Santos", "Dr. José Araújo",
                             "Assinatura do responsável", "Página: 1 de 1", "Emitida em: "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

// The writes themselves, each side on a connection of its own.
class MorseCorrida : public ::testing::Test
{
protected:
    // Makes the one row these tests compete for, through the same write the form's tests rely on,
    // and keeps its id.
    void SetUp() override
    {
        TestDatabase::reset({"morse"});
        TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.morse");
        auto c = makeTestConnection();
        MorseGravacao::Nova n;
        n.cliId = 1;
        n.pacCodigo = 35001;
        n.medId = 1;
        n.data = QDate::currentDate();
        // Goes through the question list, so every answer column gets a value; all are worth
        // nothing and the total starts at 0.
        for (const MorseRegras::Questao &q : MorseRegras::questoes())
            n.respostas.insert(q.coluna, QStringLiteral("1"));
        n.linhaLog = QStringLiteral("incluiu");
        id = MorseGravacao::incluir(c.get(), n);
        ASSERT_GT(id, 0);
    }
    // The condition that matches the row: its id, its doctor and today. Tests copy it and spoil
    // one field to get a refusal.
    MorseGravacao::Condicao cond() const { return {1, id, 1, QDate::currentDate()}; }
    // A full set of answers in which just the first varies, so the total is 25 for "2" and 0 for
    // "1".
    static QVariantMap respostas(const QString &primeira)
    {
        QVariantMap r;
        for (const MorseRegras::Questao &q : MorseRegras::questoes())
            r.insert(q.coluna, QStringLiteral("1"));
        // Inserting an existing key replaces its value, so this must come after the loop.
        r.insert(MorseRegras::questoes().first().coluna, primeira);
        return r;
    }
    QString log() const
    {
        return scalar(QStringLiteral("SELECT Mor_log FROM morse WHERE MorID = %1").arg(id)).toString();
    }
    qint64 id = 0;
};

TEST_F(MorseCorrida, AChangeAfterARemovalNeverRevivesIt)
{
    auto a = makeTestConnection();
    auto b = makeTestConnection();
    ASSERT_TRUE(MorseGravacao::remover(a.get(), cond(), QStringLiteral("a removeu")));
    // The write returns false instead of raising an error when the row no longer meets the
    // condition, so callers have to look at the result.
    EXPECT_FALSE(MorseGravacao::alterar(b.get(), cond(), respostas(QStringLiteral("2")), QStringLiteral("b alterou")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MorStatus FROM morse")).toString(), QStringLiteral("R"));
    // The refused change left neither answers nor a log line.
    EXPECT_EQ(log(), QStringLiteral("incluiu\r\na removeu"));
    // Nor another doctor, nor another day.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.morse SET MorStatus = 'A'");
    // The row was made active again above, so this refusal can come only from the doctor.
    MorseGravacao::Condicao outro = cond();
    outro.medId = 32001;
    EXPECT_FALSE(MorseGravacao::alterar(b.get(), outro, respostas(QStringLiteral("2")), QStringLiteral("x")));
    MorseGravacao::Condicao amanha = cond();
    // The row is dated today, so a condition for tomorrow does not match it.
    amanha.hoje = amanha.hoje.addDays(1);
    EXPECT_FALSE(MorseGravacao::remover(b.get(), amanha, QStringLiteral("x")));
    EXPECT_EQ(log(), QStringLiteral("incluiu\r\na removeu"));
}

// Two threads append to the same log. If a write read the log and then stored it back in a
// separate step, one side could overwrite the other's line.
TEST_F(MorseCorrida, TwoChangesAtOnceKeepBothLines)
{
    // Atomic because both threads count their successes in it.
    std::atomic<int> ganhos{0};
    // Run by each thread with its own line prefix and answer. The connection is made inside, so
    // the threads do not share one.
    auto lado = [&](const QString &linha, const QString &resposta) {
        auto c = makeTestConnection();
        // Ten changes per side, logged as a0 to a9 or b0 to b9, so each line can be looked for by
        // name afterwards.
        for (int i = 0; i < 10; ++i)
            if (MorseGravacao::alterar(c.get(), cond(), respostas(resposta), linha + QString::number(i)))
                ++ganhos;
    };
    std::unique_ptr<QThread> t1(QThread::create(lado, QStringLiteral("a"), QStringLiteral("2")));
    std::unique_ptr<QThread> t2(QThread::create(lado, QStringLiteral("b"), QStringLiteral("1")));
    t1->start();
    t2->start();
    // Both threads use this function's locals by reference, so they must end before the results
    // are read or the function returns.
    t1->wait();
    t2->wait();
    // A change made by the other side in between is no reason for refusal: the condition covers
    // status, doctor and day, not the previous answers.
    EXPECT_EQ(ganhos.load(), 20);
    const QStringList linhas = log().split(QStringLiteral("\r\n"));
    // The inclusion's line plus twenty changes.
    EXPECT_EQ(linhas.size(), 21);
    // The order of the two sides is left open; what counts is that no line is missing.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(linhas.contains(QStringLiteral("a%1").arg(i)));
        EXPECT_TRUE(linhas.contains(QStringLiteral("b%1").arg(i)));
    }
}

// The log must keep growing whole however often a row is saved.
TEST_F(MorseCorrida, TwelveChangesAllSave)
{
    auto c = makeTestConnection();
    const QDateTime quando(QDate::currentDate(), QTime(10, 0));
    // From the second pass on the answers are the same as those stored and just the log line
    // differs, yet the write must still report success.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(
            MorseGravacao::alterar(c.get(), cond(), respostas(QStringLiteral("2")),
                                   MorseRegras::linhaLog(quando.addSecs(i), kLogado, MorseRegras::Acao::Alterou)));
    // Twelve changes after the line of the inclusion.
    EXPECT_EQ(log().split(QStringLiteral("\r\n")).size(), 13);
    // Shows that a text well over 400 characters is stored without being cut.
    EXPECT_GT(log().size(), 200 * 2);
    // The caller passes answers and no total, so the write itself works out the 25.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MorTotal FROM morse")).toInt(), 25);
}

} // namespace

} // namespace EscalaMorseCasos
