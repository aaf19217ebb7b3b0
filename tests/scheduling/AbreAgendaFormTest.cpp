// The slot generation form offscreen: a series of weeks skipping holidays and blocked days, a
// blocked day refusing generation, blocking and unblocking (also when another desk blocked the
// day meanwhile), removal, a series whose connection dies half-way, and the agenda's "Editar
// Agenda" giving dsMedicos back to the agenda's doctor.
#include "ConnectionKiller.h"
#include "AgendaAcoesSupport.h"

#include "AbreAgendaRegras.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "DbConnection.h"
#include "ServerErrors.h"
#include "frmAbreAgenda.h"
#include "frmAgendaConsultaHorarios.h"
#include "ServidorParado.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableView>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

using namespace AgendaTeste;
using namespace AbreAgenda;

namespace {

// A Monday. The tests name other days as offsets from it, so the holiday and block dates written
// as literals in SetUp() sit at offsets 2 (the 18th), 8 (the 24th), 10 (the 26th) and 11 (the
// 27th). Moving this date means moving those literals with it.
const QDate kSegunda(2026, 3, 16);

// Adds known holidays, one blocked day and a form of its own to the agenda fixture. The helpers
// read the tables directly through SQL, so a test can compare what was stored with what the form
// shows.
class AbreAgendaForm : public AgendaFixture
{
public:
    void SetUp() override
    {
        TestDatabase::reset({"feriadosrecessos"});
        AgendaFixture::SetUp(); // its reset last: the demo agenda's rows are taken away
        // Holidays already present for 2026 would remove further days from a generated series, so
        // the year is emptied before the three known rows go in.
        exec(QStringLiteral("DELETE FROM vestrel35_clientes.feriadosrecessos WHERE YEAR(FerData) = 2026"));
        // Cli_ID tells whose holiday it is: 1 is the clinic the tests work in, 0 is national and 2
        // is another branch. The first two must stop generation on their day; the third must not.
        exec(
            QStringLiteral("INSERT INTO vestrel35_clientes.feriadosrecessos (FerData, Cli_ID, FerDescri) VALUES "
                           "('2026-03-18', 1, 'Recesso'), ('2026-03-27', 0, 'Nacional'), ('2026-03-26', 2, 'Filial')"));
        // One active block (status 'A') for Dra. Marina, on a Tuesday inside the four-week series.
        // It carries the real time from NOW(), which no test compares.
        exec(QStringLiteral("INSERT INTO vestrel35_clientes.agenda_bloqueio (Cli_ID, Med_ID, blo_Data, "
                            "blo_DataInclusao, blo_Status) VALUES (1, 32001, '2026-03-24', NOW(), 'A')"));
    }

    void TearDown() override
    {
        // The form goes first, while the data and the session it was built on are still in place;
        // the base fixture takes those down last.
        abre.reset();
        // These actions are registered on frmAgendaConsulta itself, not on an agenda object, so
        // they would stay registered for the next test. Tests that registered nothing pass through
        // here too.
        frmAgendaConsulta::removeAcao(AgendaMenu::Item::EditarAgenda);
        frmAgendaConsulta::removeAcao(AgendaMenu::Item::AgendarSessao);
        AgendaFixture::TearDown();
    }

    // The form as the agenda opens it, on Dr. Marina and a day.
    TAbreAgenda &abreForm(const QDate &dia, TestSession::User user = TestSession::User::FuncionarioTodos)
    {
        // The login comes before the form is built because the doctor list depends on who is
        // logged in, as the test with a doctor's login shows.
        TestSession::loginAs(user, TestSession::Matriz);
        abre = std::make_unique<TAbreAgenda>(frmAbreAgenda::Abertura{.TipoChamado = QStringLiteral("C"),
                                                                     .OrigemChamado = QStringLiteral("AGENDA"),
                                                                     .MedicoChamado = kMarina,
                                                                     .DataChamado = dia});
        abre->show();
        QCoreApplication::processEvents();
        return *abre;
    }

    // Moves the form to another day. Setting the date from code is not a click on the calendar, so
    // SelecionaDia() is called explicitly to make the form take up the new day.
    void escolheDia(const QDate &dia)
    {
        abre->Calendario->setSelectedDate(dia);
        abre->SelecionaDia();
    }

    // The stored slots of one doctor and day in clinic 1, ordered by hour, each as the hour
    // followed by its status: a slot at 08:00 with status H reads "08:00H". An empty list means
    // the day has no slot.
    QStringList horas(const QDate &dia, qint64 medId = kMarina)
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT CONCAT(Con_Hora, Con_Status) FROM vestrel35_clientes.consulta WHERE Cli_ID=1 AND "
                              "Med_ID=%1 AND Con_Data='%2' ORDER BY Con_Hora")
                   .arg(medId)
                   .arg(dia.toString(Qt::ISODate)));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // Counts the whole table, whatever the clinic, doctor or day, so a slot written in the wrong
    // place also shows up. It relies on the fixture leaving no slots but the test's own.
    int count() { return scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta")).toInt(); }

    // Counts Dra. Marina's block rows with the given status ('A' active, 'I' lifted) on the day
    // selected in the form's calendar. The form must therefore be open, and choosing another day
    // changes what is counted.
    int blocos(const char *status)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.agenda_bloqueio WHERE Cli_ID=1 AND "
                                     "Med_ID=32001 AND blo_Data='%1' AND blo_Status='%2'")
                          .arg(abre->Calendario->selectedDate().toString(Qt::ISODate), QString::fromLatin1(status)))
            .toInt();
    }

    // Stays null in the "Editar Agenda" tests, where the agenda opens a form of its own.
    std::unique_ptr<TAbreAgenda> abre;
};

} // namespace

TEST_F(AbreAgendaForm, FourWeeksOfWeekdaysSkipHolidaysAndBlockedDays)
{
    TAbreAgenda &f = abreForm(kSegunda);
    FormDriver drive(&f);
    EXPECT_EQ(f.lkpMedico->currentText(), QStringLiteral("Dra. Marina Lopes"));
    EXPECT_EQ(drive.text("lbTitulo"), QStringLiteral("EDITAR AGENDA"));
    EXPECT_FALSE(f.lbBloqueada->isVisible());
    EXPECT_TRUE(f.ckbSomenteDia->isChecked());
    EXPECT_EQ(drive.text("editSemanas"), QStringLiteral("4"));
    EXPECT_EQ(f.editHoraInicial->text(), QStringLiteral("08:00"));
    EXPECT_EQ(f.cbHoraDe->count(), 0) << "no interval yet";

    // The interval fills both lists: "De" starts on the first hour, 08:00, and "até" on the
    // second, 08:30.
    drive.type("editIntervalo", "30");
    ASSERT_EQ(f.cbHoraDe->currentText(), QStringLiteral("08:00"));
    ASSERT_EQ(f.cbHoraAte->currentText(), QStringLiteral("08:30"));
    // The end hour gets a slot as well, so 08:00 to 09:00 every 30 minutes makes three slots a
    // day, not two.
    f.cbHoraAte->setCurrentText(QStringLiteral("09:00"));
    // Boxes 0 to 4 are Monday to Friday. Clicking them also clears the "only this day" box, which
    // was ticked when the form opened.
    for (int d = 0; d < 5; ++d)
        FormDriver::click(f.ckbDias[d]);
    EXPECT_FALSE(f.ckbSomenteDia->isChecked());
    drive.click("btnGerar");

    // 20 weekdays from the 16th: not the clinic's recess (18th), the blocked 24th or the
    // national holiday (27th); the branch's day (26th) is none of ours.
    int total = 0;
    // Four weeks are 28 days. Of their 20 weekdays three are skipped, which leaves 17 days with 3
    // slots each, so total ends at 51.
    for (int d = 0; d < 28; ++d) {
        const QDate dia = kSegunda.addDays(d);
        // dayOfWeek() gives 6 and 7 for Saturday and Sunday. Offset 10, the other branch's
        // holiday, is left out of the condition so that its slots are required.
        const bool vazio = dia.dayOfWeek() > 5 || d == 2 || d == 8 || d == 11;
        EXPECT_EQ(horas(dia), vazio ? QStringList{} : (QStringList{"08:00H", "08:30H", "09:00H"})) << d;
        total += vazio ? 0 : 3;
    }
    EXPECT_EQ(f.memoInfo->toPlainText(), kMsgTotalGerados + QStringLiteral("\n") + QString::number(total));
    // The grid lists the selected day alone: the three slots of the 16th, not the 51 of the
    // series.
    EXPECT_EQ(f.GrAgenda->model()->rowCount(), 3);
    // The text covers the month on display. The series runs on to 10 April, but its April days do
    // not appear here.
    EXPECT_EQ(f.diasNegrito(), QStringLiteral("202603=16,17,19,20,23,25,26,30,31"));

    // The blocked day refuses a generation of its own, in both modes.
    escolheDia(QDate(2026, 3, 24));
    EXPECT_TRUE(f.lbBloqueada->isVisible());
    for (bool somenteDia : {false, true}) {
        f.ckbSomenteDia->setChecked(somenteDia);
        // The answer is prepared before the click because the box opens, and has to be answered,
        // while the click is still being handled.
        dialogs.answerMessageBox(Dialogs::Ok, kMsgDiaBloqueado);
        drive.click("btnGerar");
        // The blocked day has a caption of its own; the other refusals of the generation checks
        // use kCaptionDizezuri.
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, kCaptionZuviviv);
    }
    EXPECT_TRUE(horas(QDate(2026, 3, 24)).isEmpty());
}

TEST_F(AbreAgendaForm, OneDayAndTheChecksBeforeIt)
{
    TAbreAgenda &f = abreForm(kSegunda);
    FormDriver drive(&f);
    // A start hour the time check refuses leaves the lists empty.
    f.editHoraInicial->setText(QStringLiteral("25:00"));
    // The hour is checked when the interval is typed, and a refused hour brings no message at that
    // point. The user hears of it at "Gerar", where the empty lists lead to the request for an
    // interval.
    drive.type("editIntervalo", "15");
    EXPECT_EQ(f.cbHoraDe->count(), 0);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgInformeIntervalo);
    drive.click("btnGerar");

    // 75 minutes: said, and 60 used.
    f.editHoraInicial->setText(QStringLiteral("07:00"));
    // This message appears while the interval is being replaced, before any button is pressed. The
    // lists are then built with the corrected 60 minutes, hence 08:00 as the second hour after
    // 07:00.
    dialogs.answerMessageBox(Dialogs::Ok, kMsgTempoMaximo);
    drive.replace("editIntervalo", "75");
    EXPECT_EQ(drive.text("editIntervalo"), QStringLiteral("60"));
    EXPECT_EQ(f.cbHoraAte->currentText(), QStringLiteral("08:00"));
    // Typed letters and a third digit are refused by the box.
    drive.replace("editIntervalo", "5x0");
    EXPECT_EQ(drive.text("editIntervalo"), QStringLiteral("50"));

    drive.replace("editIntervalo", "5");
    // From 07:00 to 07:10 in steps of 5 minutes gives three slots. The "only this day" box is
    // still ticked, so they all fall on the selected Monday.
    f.cbHoraAte->setCurrentText(QStringLiteral("07:10"));
    f.rbExame->setChecked(true);
    drive.click("btnGerar");
    EXPECT_EQ(horas(kSegunda), (QStringList{"07:00H", "07:05H", "07:10H"}));
    // The exam option is stored as origin 'E' on each of the three slots.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta WHERE Con_Origem='E'")).toInt(),
              3);

    // Weekly without a weekday, then 0 weeks.
    f.ckbSomenteDia->setChecked(false);
    // The weeks box still holds a valid number here, so the missing weekday is the sole reason for
    // the refusal.
    dialogs.answerMessageBox(Dialogs::Ok, kMsgSemDiaSemana);
    drive.click("btnGerar");
    // Box 6 is Sunday. One ticked weekday is enough to pass that check and bring the number of
    // weeks to be tested.
    FormDriver::click(f.ckbDias[6]);
    drive.replace("editSemanas", "0");
    dialogs.answerMessageBox(Dialogs::Ok, kMsgSemanas);
    drive.click("btnGerar");
    // Still the three slots generated above: neither refused attempt wrote anything.
    EXPECT_EQ(count(), 3);
}

TEST_F(AbreAgendaForm, BlockAndUnblockADay)
{
    // A slot on the day is what makes "Bloquear" ask for confirmation first.
    slot(kMarina, kSegunda, "08:00", "H");
    TAbreAgenda &f = abreForm(kSegunda);
    FormDriver drive(&f);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgSemBloqueio);
    drive.click("btnDesbloquear");

    // The day has slots: the question first; No leaves it.
    dialogs.answerMessageBox(Dialogs::No, kPerguntaBloquear);
    drive.click("btnBloquear");
    EXPECT_EQ(blocos("A"), 0);
    dialogs.answerMessageBox(Dialogs::Yes, kPerguntaBloquear);
    drive.click("btnBloquear");
    EXPECT_EQ(blocos("A"), 1);
    EXPECT_TRUE(f.lbBloqueada->isVisible());
    // The stored time is the test's fixed one, kHoje at 09:10, and not the real time. The day has
    // a single block row at this point, so the query needs no status.
    EXPECT_EQ(scalar(QStringLiteral("SELECT blo_DataInclusao FROM vestrel35_clientes.agenda_bloqueio WHERE "
                                    "Med_ID=32001 AND blo_Data='2026-03-16'"))
                  .toDateTime(),
              QDateTime(kHoje, QTime(9, 10)));
    // On a day already blocked the refusal comes straight away, without the confirmation question,
    // and no second active row appears.
    dialogs.answerMessageBox(Dialogs::Ok, kMsgJaBloqueado);
    drive.click("btnBloquear");
    EXPECT_EQ(blocos("A"), 1);

    // Lifting the block asks nothing, so no answer is prepared.
    drive.click("btnDesbloquear");
    EXPECT_EQ(blocos("A"), 0);
    // The row is kept and its status goes from 'A' to 'I', so the history of blocks stays in the
    // table.
    EXPECT_EQ(blocos("I"), 1);
    EXPECT_FALSE(f.lbBloqueada->isVisible());
    // Lifting stamps both the exclusion and the alteration time, with the same fixed moment as the
    // inclusion.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.agenda_bloqueio WHERE Med_ID=32001 AND "
                                    "blo_Data='2026-03-16' AND blo_DataExclusao='2026-03-10 09:10:00' AND "
                                    "blo_DataAlteracao='2026-03-10 09:10:00'"))
                  .toInt(),
              1);
    // Blocked again after the lift: a new active row beside the lifted one.
    dialogs.answerMessageBox(Dialogs::Yes, kPerguntaBloquear);
    drive.click("btnBloquear");
    EXPECT_EQ(blocos("A"), 1);
    EXPECT_EQ(blocos("I"), 1);
}

TEST_F(AbreAgendaForm, AnotherDeskBlockedTheDayMeanwhile)
{
    // The 17th is free when the form opens. The row inserted next goes in behind the form's back,
    // so what the form has on screen is out of date when the button is clicked.
    TAbreAgenda &f = abreForm(kSegunda.addDays(1));
    EXPECT_FALSE(f.lbBloqueada->isVisible());
    exec(QStringLiteral("INSERT INTO vestrel35_clientes.agenda_bloqueio (Cli_ID, Med_ID, blo_Data, blo_DataInclusao, "
                        "blo_Status) VALUES (1, 32001, '2026-03-17', NOW(), 'A')"));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgJaBloqueado);
    FormDriver(&f).click("btnBloquear");
    // Still one row, the other desk's: the click found it and added none.
    EXPECT_EQ(blocos("A"), 1);
    // The refusal also brings the form up to date: the label, hidden a moment ago, now shows the
    // block.
    EXPECT_TRUE(f.lbBloqueada->isVisible());
    // Losing the race is told as an ordinary message, not as a database error.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 0);
}

TEST_F(AbreAgendaForm, RemovalYesTheDayNoFromTheDayOnCancelNothing)
{
    // Free slots (status H) on the day before, the day itself and the day after. With the A and J
    // slots and Dr. José's, the table holds six rows, and each one stands for a boundary that the
    // removal must respect.
    for (int d : {-1, 0, 1})
        slot(kMarina, kSegunda.addDays(d), "08:00", "H");
    slot(kMarina, kSegunda, "08:30", "A", 35001);
    slot(kMarina, kSegunda.addDays(1), "08:30", "J", 35001);
    slot(kJose, kSegunda, "08:00", "H");
    TAbreAgenda &f = abreForm(kSegunda);
    FormDriver drive(&f);
    dialogs.answerMessageBox(Dialogs::Cancel, kPerguntaRemover);
    drive.click("btnExcluir");
    EXPECT_EQ(count(), 6);
    dialogs.answerMessageBox(Dialogs::Yes, kPerguntaRemover);
    drive.click("btnExcluir");
    // Yes removes the free slot of the selected day. The slot with status A stays, and the
    // following day is not touched.
    EXPECT_EQ(horas(kSegunda), QStringList{"08:30A"});
    EXPECT_EQ(horas(kSegunda.addDays(1)), (QStringList{"08:00H", "08:30J"}));
    EXPECT_EQ(f.GrAgenda->model()->rowCount(), 1);
    // No does not mean "do not remove" here: it removes from the selected day onward. The 16th has
    // no free slot left by now, so the effect shows on the 17th.
    dialogs.answerMessageBox(Dialogs::No, kPerguntaRemover);
    drive.click("btnExcluir");
    EXPECT_EQ(horas(kSegunda.addDays(1)), QStringList{"08:30J"});
    // The day before, and below it the other doctor's slot at the same hour, are outside both
    // kinds of removal.
    EXPECT_EQ(horas(kSegunda.addDays(-1)), QStringList{"08:00H"});
    EXPECT_EQ(horas(kSegunda, kJose), QStringList{"08:00H"});
}

TEST_F(AbreAgendaForm, ADoctorSeesHimselfAndHisGroupOnly)
{
    TestSession::loginAs(TestSession::User::Medico, TestSession::Matriz);
    // An empty Abertura, unlike the one abreForm() passes, names no doctor, so the form has to
    // settle on the one who is logged in.
    abre = std::make_unique<TAbreAgenda>(frmAbreAgenda::Abertura{});
    abre->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(abre->lkpMedico->currentText(), QStringLiteral("Dr. José Araújo"));
    EXPECT_EQ(abre->lkpMedico->findText(QStringLiteral("Dra. Marina Lopes")), -1);
    EXPECT_EQ(abre->lkpMedico->count(), DmClinica->dsMedicos->recordCount());
    // The limit leaves room for one more entry beside the doctor himself.
    EXPECT_LE(abre->lkpMedico->count(), 2);
}

// A long series whose connection is killed while it writes: none of its slots stay, and the
// form reports the failure in the error box as a save's (the routine writes), never as a read's.
TEST_F(AbreAgendaForm, ASeriesCutByALostConnectionLeavesNoSlot)
{
    // The trigger makes a single insert sleep for 20 seconds: the slot of 16 June at 10:00. That
    // is day offset 92 of a 140-day series, so many slots are already written when the connection
    // is cut, and there is something to undo.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE OR REPLACE TRIGGER vestrel35_clientes.teste_dorme_geracao BEFORE INSERT ON vestrel35_clientes.consulta "
        "FOR EACH ROW SET @teste_dormiu = IF(NEW.Con_Data = '2026-06-16' AND NEW.Con_Hora = '10:00', SLEEP(20), 0)"));
    // Drops the trigger in a destructor so that it also goes when an ASSERT leaves the test early.
    // Left behind, it would act on later inserts into the same table.
    struct Limpa
    {
        ~Limpa()
        {
            TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.teste_dorme_geracao"));
        }
    } limpa;
    TAbreAgenda &f = abreForm(kSegunda);
    FormDriver drive(&f);
    drive.type("editIntervalo", "10");
    f.cbHoraAte->setCurrentText(QStringLiteral("18:00"));
    for (int d = 0; d < 7; ++d)
        FormDriver::click(f.ckbDias[d]);
    // Twenty weeks take the series past 16 June; with the default four it would end in April and
    // the trigger would not sleep.
    drive.replace("editSemanas", "20");

    // The server reports 'User sleep' for a connection that is inside SLEEP(), which singles out
    // the one held by the trigger. The watcher has to exist before the click, because the click
    // does not return until the generation ends.
    ConnectionKiller vigia(QStringLiteral("STATE = 'User sleep'"));
    dialogs.acceptError(ServerErrors::lostConnectionMessage());
    drive.click("btnGerar");
    // Checked first, because without the kill the expectations below would say nothing about a
    // lost connection.
    EXPECT_TRUE(vigia.join()) << vigia.error().toStdString();
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 1);
    const ScriptedDialogs::Shown *caixa = dialogs.last(ScriptedDialogs::Kind::Error);
    // last() gives a pointer, so the test stops here if no error box was shown instead of reading
    // through null.
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->text, QStringLiteral("A conexão com o servidor foi perdida. Nada foi gravado; tente novamente."));
    EXPECT_EQ(count(), 0) << "no slot of the series stays";
    // No total may be announced for a series that was undone.
    EXPECT_TRUE(f.memoInfo->toPlainText().isEmpty());
}

// With this computer's server stopped, each action that connects before its first statement
// says what was not done: a save that nothing was saved, a day's reading that its data were not
// read.
TEST_F(AbreAgendaForm, WithTheServerStoppedEachActionSaysWhatWasNotDone)
{
    // With a slot on the day, "Bloquear" asks its question before it goes to the server.
    slot(kMarina, kSegunda, "08:00", "H");
    TAbreAgenda &f = abreForm(kSegunda);
    FormDriver drive(&f);
    drive.type("editIntervalo", "30"); // "Gerar" passes its checks and reaches the server

    // Created after the form has opened and read its day, so that each failure below comes from
    // the action being tried and not from the opening.
    ServidorParado parado(*DmClinica->UniConnectionCliente);
    const QString nadaGravado =
        QStringLiteral("Não foi possível conectar ao servidor de dados deste computador. Nada foi gravado; verifique se "
                       "ele foi iniciado (./run.sh) e tente novamente.");
    const QString naoLidos =
        QStringLiteral("Não foi possível conectar ao servidor de dados deste computador. Os dados não foram lidos; "
                       "verifique se ele foi iniciado (./run.sh) e tente novamente.");
    // Each case pairs an action with the exact text expected. Removing and blocking ask for
    // confirmation before they connect, so their answers are prepared inside the action.
    const struct
    {
        const char *acao;
        std::function<void()> faz;
        QString mensagem;
    } cases[] = {
        {"Gerar", [&] { drive.click("btnGerar"); }, nadaGravado},
        {"Excluir",
         [&] {
             dialogs.answerMessageBox(Dialogs::Yes, kPerguntaRemover);
             drive.click("btnExcluir");
         },
         nadaGravado},
        {"Bloquear",
         [&] {
             dialogs.answerMessageBox(Dialogs::Yes, kPerguntaBloquear);
             drive.click("btnBloquear");
         },
         nadaGravado},
        {"a day chosen", [&] { Q_EMIT f.Calendario->clicked(kSegunda.addDays(1)); }, naoLidos},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.acao);
        // Forgets the boxes of the previous case, so that the count at the end of the loop refers
        // to this action alone.
        dialogs.clearShown();
        // Both messages share this beginning, which is enough to accept the box; the full text is
        // compared below.
        dialogs.acceptError(QStringLiteral("Não foi possível conectar"));
        c.faz();
        const ScriptedDialogs::Shown *caixa = dialogs.last(ScriptedDialogs::Kind::Error);
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->text, c.mensagem);
        EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 1) << "one failure, one box";
    }
    // The server has to be back before the tables can be read to confirm that nothing changed.
    parado.volta();
    EXPECT_EQ(horas(kSegunda), QStringList{"08:00H"});
    EXPECT_EQ(blocos("A"), 0);
}

// "Editar Agenda": the form opens on the agenda's doctor and day; whatever doctor is chosen
// there, dsMedicos is back on the agenda's doctor afterwards.
TEST_F(AbreAgendaForm, EditarAgendaGivesTheDoctorListBackToTheAgenda)
{
    frmAgendaConsulta::registraHorariosESessoes();
    slot(kJose, kHoje, "08:00", "H");
    TAgendaConsulta &agenda = open();
    escolhe(QStringLiteral("Dr. José Araújo"), kHoje);
    // A precondition: the shared list must stand on Dr. José before the form opens, or finding it
    // there afterwards would prove nothing.
    ASSERT_EQ(DmClinica->dsMedicos->value(QStringLiteral("Med_ID")).toLongLong(), kJose);
    bool viu = false;
    frmAbreAgenda::Abertura aberta;
    // The callback runs while menu() is still waiting for the modal form. What it sees is kept in
    // viu and aberta and checked once the form has closed.
    dialogs.onModal(QStringLiteral("TAbreAgenda"), [&](QWidget *w) {
        auto *f = static_cast<TAbreAgenda *>(w);
        aberta = f->abertura();
        viu = f->lkpMedico->currentText() == QStringLiteral("Dr. José Araújo") && f->Calendario->selectedDate() == kHoje
              && f->GrAgenda->model()->rowCount() == 1;
        // A slot made there for the agenda's doctor and day.
        f->editIntervalo->setText(QStringLiteral("30"));
        // Equal start and end hours are accepted and make exactly one slot, so the grid goes from
        // one row to two.
        f->cbHoraDe->setCurrentText(QStringLiteral("10:00"));
        f->cbHoraAte->setCurrentText(QStringLiteral("10:00"));
        FormDriver(f).click("btnGerar");
        EXPECT_EQ(f->GrAgenda->model()->rowCount(), 2);
        // Then another doctor chosen: the shared list moves onto her.
        const int i = f->lkpMedico->findText(QStringLiteral("Dra. Marina Lopes"));
        f->lkpMedico->setCurrentIndex(i);
        // QComboBox emits activated for a choice made by the user, not for setCurrentIndex(), so
        // the signal is sent by hand to make the form react.
        Q_EMIT f->lkpMedico->activated(i);
        EXPECT_EQ(DmClinica->dsMedicos->value(QStringLiteral("Med_ID")).toLongLong(), kMarina);
        // The form closes while dsMedicos stands on Dra. Marina, which leaves the agenda something
        // to restore.
        f->reject();
    });
    menu(AgendaMenu::Item::EditarAgenda);
    // Also fails if the form did not open at all, since viu starts as false.
    EXPECT_TRUE(viu);
    EXPECT_EQ(aberta.OrigemChamado, QStringLiteral("AGENDA"));
    EXPECT_EQ(aberta.MedicoChamado, kJose);
    EXPECT_EQ(DmClinica->dsMedicos->value(QStringLiteral("Med_ID")).toLongLong(), kJose);
    EXPECT_EQ(agenda.medicoEscolhido(), kJose);
    EXPECT_EQ(agenda.lkpMedico->currentText(), QStringLiteral("Dr. José Araújo"));
    EXPECT_TRUE(lista()->locate(QStringLiteral("Con_Hora"), QStringLiteral("10:00"))) << "the listing is read again";
    EXPECT_EQ(lista()->recordCount(), 2);
}

// "Editar Agenda" with this computer's server stopped: the form's data are read before its window
// opens, so the failure is one box saying the data were not read, and no window opens on data
// that were not read; the agenda stays on its doctor. Without a doctor chosen in the agenda, then
// with a doctor and a day.
TEST_F(AbreAgendaForm, EditarAgendaWithTheServerStoppedIsOneBoxAndNoWindow)
{
    frmAgendaConsulta::registraHorariosESessoes();
    slot(kJose, kHoje, "08:00", "H");
    TAgendaConsulta &agenda = open();
    const QString naoLidos =
        ServidorParado::conectar() + QStringLiteral("Os dados não foram lidos") + ServidorParado::conselho();
    // The order matters: the agenda has no doctor at first, and once the second case has chosen
    // one the first could not be reproduced.
    const struct
    {
        const char *nome;
        bool comMedico;
    } casos[] = {{"no doctor chosen", false}, {"the agenda on a doctor and a day", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.comMedico)
            escolhe(QStringLiteral("Dr. José Araújo"), kHoje);
        bool abriu = false;
        // The handler is optional because the form is expected not to open. Should it open after
        // all, it is rejected at once, so the test fails on abriu instead of waiting on a modal
        // window.
        dialogs
            .onModal(QStringLiteral("TAbreAgenda"),
                     [&abriu](QWidget *w) {
                         abriu = true;
                         static_cast<QDialog *>(w)->reject();
                     })
            .optional();
        dialogs.clearShown();
        {
            // The stop covers the menu call alone. The second case needs the server again to
            // choose a doctor and a day.
            ServidorParado parado(*DmClinica->UniConnectionCliente);
            dialogs.acceptError(QStringLiteral("Não foi possível conectar"));
            menu(AgendaMenu::Item::EditarAgenda);
        }
        EXPECT_FALSE(abriu) << "no window on data that were not read";
        // Looks at modal windows in general, so a different one opening would be noticed too.
        EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 0);
        EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 1) << "one failure, one box";
        const ScriptedDialogs::Shown *caixa = dialogs.last(ScriptedDialogs::Kind::Error);
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->text, naoLidos);
        if (c.comMedico) {
            EXPECT_EQ(agenda.medicoEscolhido(), kJose);
            EXPECT_EQ(DmClinica->dsMedicos->value(QStringLiteral("Med_ID")).toLongLong(), kJose);
        }
    }
}
