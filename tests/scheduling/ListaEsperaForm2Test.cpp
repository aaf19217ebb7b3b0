// The patients waiting for a vacancy (TlistaEsperaForm2): "Agendar" moves the chosen appointment
// into the free slot the booking was opened for, in one transaction that re-checks both rows.
#include "ConnectionKiller.h"
#include "AgendaAcoesSupport.h"

#include "FormDriver.h"
#include "AgendamentoGravacao.h"
#include "DataTestConnection.h"
#include "DeferredTimer.h"
#include "ListaEsperaJanelas.h"
#include "frmListaEspera.h"
#include "frmlistaEsperaForm2.h"

#include <QAction>
#include <QLineEdit>
#include <QThread>

#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>

using namespace AgendaTeste;

namespace {

// Checks the transfer of a later appointment into a free slot, through the form and directly
// through the writing class from competing threads. The helpers seed an appointment together with
// its waiting row, open the form on a slot, and read the list from the stored procedure without
// the form. Rows are seeded before the form opens, and dialog answers are queued before the action
// that raises them. A completed move leaves the slot A, the origin T and a new H row at the
// origin's hour; a refused or interrupted one must leave none of that behind.
class ListaEsperaForm2Test : public AgendaFixture
{
protected:
    // An appointment whose patient waits for a vacancy.
    qint64 aguardando(qint64 medId, const QDate &dia, const char *hora, const char *status = "A", qint64 pac = 35001)
    {
        // The name in FunNomeIncluiu differs from the user who logs in later, which lets a test
        // tell whether the move copied it or recorded who made the transfer.
        const qint64 c =
            slot(medId, dia, hora, status, pac, QStringLiteral("Con_PriVez, Con_Observ, Cbo_Codigo, FunNomeIncluiu"),
                 QStringLiteral("'S', 'Prefere cedo', '225125', 'Bruno Recepção'"));
        // This row, linked by the appointment's code, is what puts the appointment on the waiting
        // list; the status in consulta alone does not.
        exec(
            QStringLiteral("INSERT INTO vestrel35_clientes.aguarda_desistencia_agenda (Cli_ID, Con_Codigo, ada_Espera) "
                           "VALUES (1, %1, 'S')")
                .arg(c));
        return c;
    }

    // The login comes before the form is built, and the event loop runs once after show() so that
    // queued work is done before the test reads the list. The caller owns the form, and its
    // destruction closes it.
    std::unique_ptr<TlistaEsperaForm2> abre(qint64 medId, const QDate &dia, qint64 livre)
    {
        TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
        auto f = std::make_unique<TlistaEsperaForm2>(
            Aberturas::ListaEsperaForm2{.IDMedicoForm2 = medId, .IDDataForm2 = dia, .IDConsultaForm2 = livre});
        f->show();
        QCoreApplication::processEvents();
        return f;
    }

    // Reads the list on the test's own connection, so the answer does not depend on what an open
    // form has loaded. The codes come back as strings, which is why callers convert with
    // QString::number before comparing.
    QStringList listados(qint64 medId, const QDate &dia)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("CALL vestrel35_clientes.sp_agendalistaaguardadesistencia(1, %1, '%2', '')")
                               .arg(medId)
                               .arg(dia.toString(Qt::ISODate))));
        QStringList out;
        while (q.next())
            out << q.value(QStringLiteral("Con_Codigo")).toString();
        // A CALL returns further results after its rows; they are drained so that the connection
        // can run the next statement.
        while (q.nextResult()) {
        }
        return out;
    }
};

// Kept apart from the fixture above because its test goes through the agenda's menu and needs none
// of those helpers.
class ListaEsperaAgendaTest : public AgendaFixture
{};

} // namespace

// The agenda's "Lista de espera" opens the chosen doctor's waiting list.
TEST_F(ListaEsperaAgendaTest, TheAgendasItemOpensTheChosenDoctorsList)
{
    ListaEsperaJanelas::registra();
    // Two entries for the same clinic, one for doctor 1 and one for doctor 32001. A count of 1
    // below therefore shows that the chosen doctor was passed on to the list.
    exec(
        QStringLiteral("INSERT INTO vestrel35_clientes.lista_espera (Cli_ID, Med_ID, Pac_Codigo, Esp_DataIni, "
                       "Esp_DataFim, Esp_TemFim, Esp_Status, Esp_log) VALUES (1, 1, 35001, '2026-03-01', '2026-03-01', "
                       "'N', 'A', ''), (1, 32001, 35002, '2026-03-01', '2026-03-01', 'N', 'A', '')"));
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    open();
    escolhe(QStringLiteral("Dr. José Araújo"), kHoje);
    qint64 med = 0;
    QString nome, paciente;
    int linhas = -1;
    dialogs.onModal(QStringLiteral("ListaEspera"), [&](QWidget *w) {
        auto *f = static_cast<TListaEspera *>(w);
        med = f->abertura().MedIDEspera;
        nome = f->editNomeMedico->text();
        linhas = f->dsListaEspera->recordCount();
        paciente = f->editPac_Nome->text();
        // Closing the modal window lets the menu call return.
        f->reject();
    });
    menu(AgendaMenu::Item::ListaEspera, livre);
    EXPECT_EQ(med, kJose);
    EXPECT_EQ(nome, QStringLiteral("Dr. José Araújo"));
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(paciente, QStringLiteral("Maria Aparecida dos Santos"));
    EXPECT_TRUE(form->TimerAtualizaConsulta->isActive()) << "the refresh resumes";
}

TEST_F(ListaEsperaForm2Test, MovesTheWaitingAppointmentIntoTheFreeSlot)
{
    const QDate dia20(2026, 3, 20), dia12(2026, 3, 12);
    const qint64 origem = aguardando(kJose, dia20, "14:00");
    const qint64 livre = slot(kJose, dia12, "09:30", "H");
    auto f = abre(kJose, dia12, livre);
    EXPECT_EQ(f->lbData->text(), QStringLiteral("12/03/2026"));
    ASSERT_EQ(f->dsListaEspera->recordCount(), 1);
    EXPECT_EQ(f->lbTotal->text(), QStringLiteral("1"));

    dialogs.answerMessageBox(Dialogs::Ok, frmlistaEsperaForm2::kMsgTransferida);
    f->Agendar1->trigger();
    EXPECT_EQ(f->result(), QDialog::Accepted);

    // The slot takes over the origin's patient, type, first-visit flag, note and Cbo_Codigo, and
    // becomes an ordinary booking with status A.
    EXPECT_EQ(col(livre, "Con_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(col(livre, "Pac_Codigo").toLongLong(), 35001);
    EXPECT_EQ(col(livre, "Op_ID").toLongLong(), 30001);
    EXPECT_EQ(col(livre, "Con_Tipo").toString(), QStringLiteral("N"));
    EXPECT_EQ(col(livre, "Con_PriVez").toString(), QStringLiteral("S"));
    EXPECT_EQ(col(livre, "Con_Observ").toString(), QStringLiteral("Prefere cedo"));
    EXPECT_EQ(col(livre, "Con_Origem").toString(), QStringLiteral("C"));
    EXPECT_EQ(col(livre, "Cbo_Codigo").toString(), QStringLiteral("225125"));
    // The logged-in user, not the 'Bruno Recepção' stored on the origin: the new booking records
    // who made the transfer.
    EXPECT_EQ(col(livre, "FunNomeIncluiu").toString(), QStringLiteral("Ana Faturista"));
    EXPECT_EQ(col(origem, "Con_Status").toString(), QStringLiteral("T"));
    // The origin keeps its note and gains the target's date and hour, so 'Prefere cedo' becomes
    // 'Prefere cedo transferido para: 12/03/2026, 09:30'.
    EXPECT_EQ(col(origem, "Con_Observ").toString(), QStringLiteral("Prefere cedo transferido para: 12/03/2026, 09:30"));
    EXPECT_EQ(letrasAs(kJose, dia20, "14:00"), (QStringList{"T", "H"}));
    // A moved appointment is never offered again.
    EXPECT_TRUE(listados(kJose, dia12).isEmpty());
}

TEST_F(ListaEsperaForm2Test, ASlotBookedMeanwhileByAnotherDeskRefusesTheMove)
{
    const QDate dia(2026, 3, 12);
    const qint64 origem = aguardando(kJose, dia.addDays(8), "14:00");
    const qint64 livre = slot(kJose, dia, "09:30", "H");
    auto f = abre(kJose, dia, livre);
    // Written after the form opened, so the form still believes the slot is free. The refusal has
    // to come from reading the row again at the time of the move.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='A', Pac_Codigo=35002 WHERE Con_Codigo=%1")
             .arg(livre));
    dialogs.answerMessageBox(Dialogs::Ok, frmlistaEsperaForm2::kMsgNaoTransferiu);
    f->Agendar1->trigger();
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(col(livre, "Pac_Codigo").toLongLong(), 35002);
    EXPECT_EQ(col(origem, "Con_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(col(origem, "Con_Observ").toString(), QStringLiteral("Prefere cedo"));
    // A single A row at the old hour shows that the refused move did not leave a new free row
    // there either.
    EXPECT_EQ(letrasAs(kJose, dia.addDays(8), "14:00"), QStringList{"A"});

    // The listed booking changed meanwhile (confirmed): not moved either; the list is re-read.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='H', Pac_Codigo=NULL WHERE Con_Codigo=%1")
             .arg(livre));
    // The slot was just freed again, so the change of the origin from A to J is the one reason
    // left for this refusal.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='J' WHERE Con_Codigo=%1").arg(origem));
    dialogs.answerMessageBox(Dialogs::Ok, frmlistaEsperaForm2::kMsgNaoTransferiu);
    f->Agendar1->trigger();
    EXPECT_EQ(col(livre, "Con_Status").toString(), QStringLiteral("H"));
    // J can reach the form's dataset only if the list was read again after the refusal.
    EXPECT_EQ(f->dsListaEspera->value(QStringLiteral("Con_Status")).toString(), QStringLiteral("J"));
}

TEST_F(ListaEsperaForm2Test, ADoctorIdAboveThirtyTwoBitsAndTheSearch)
{
    // Above 2147483647, the largest signed 32-bit value. Cut to 32 bits it would become
    // -1294967296, and the list or the move would miss the doctor's rows.
    const qint64 medGrande = 3000000000LL;
    const QDate dia(2026, 3, 12);
    const qint64 origem = aguardando(medGrande, dia.addDays(3), "10:00");
    // A J appointment is listed as well as an A one, so the form opens with two rows.
    aguardando(medGrande, dia.addDays(4), "10:00", "J", 35002);
    const qint64 livre = slot(medGrande, dia, "08:00", "H");
    auto f = abre(medGrande, dia, livre);
    ASSERT_EQ(f->dsListaEspera->recordCount(), 2);

    dialogs.answerInput(QStringLiteral("João"), QStringLiteral("Informe o nome do paciente:"));
    f->Localizar1->trigger();
    EXPECT_EQ(f->dsListaEspera->recordCount(), 1);
    // An empty answer brings the message and drops the name filter, so the list goes back from one
    // row to two.
    dialogs.answerInput(QString(), QStringLiteral("Informe o nome do paciente:"));
    dialogs.acceptMessage(QStringLiteral("Nenhum paciente informado"));
    f->Localizar1->trigger();
    ASSERT_EQ(f->dsListaEspera->recordCount(), 2);

    // The move acts on the current row, so the cursor is put on the intended appointment before
    // the action.
    ASSERT_TRUE(f->dsListaEspera->locate(QStringLiteral("Con_Codigo"), origem));
    dialogs.answerMessageBox(Dialogs::Ok, frmlistaEsperaForm2::kMsgTransferida);
    f->Agendar1->trigger();
    EXPECT_EQ(col(livre, "Med_ID").toLongLong(), medGrande);
    EXPECT_EQ(col(livre, "Pac_Codigo").toLongLong(), 35001);
    EXPECT_EQ(col(origem, "Con_Status").toString(), QStringLiteral("T"));
}

// A name longer than the patient's name column: the box keeps what the column holds, and the
// search runs (finding no one) instead of refusing with a message about saving.
TEST_F(ListaEsperaForm2Test, ASearchLongerThanTheNameStopsAtItsWidth)
{
    const QDate dia(2026, 3, 12);
    aguardando(kJose, dia.addDays(3), "10:00");
    const qint64 livre = slot(kJose, dia, "08:00", "H");
    auto f = abre(kJose, dia, livre);
    ASSERT_EQ(f->dsListaEspera->recordCount(), 1);
    // Four letters plus 9996 make 10000 characters. The start matches a real first name, so an
    // empty result shows that the rest took part in the search.
    dialogs.answerInput(QStringLiteral("João") + QString(9996, u'x'), QStringLiteral("Informe o nome do paciente:"));
    f->Localizar1->trigger();
    // No error and an open dataset tell a search that found nobody from one that was refused.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 0);
    EXPECT_TRUE(f->dsListaEspera->isOpen());
    EXPECT_EQ(f->dsListaEspera->recordCount(), 0);
    EXPECT_EQ(f->lbTotal->text(), QStringLiteral("0"));
}

TEST_F(ListaEsperaForm2Test, AnEmptyListRefusesTheMove)
{
    const QDate dia(2026, 3, 12);
    const qint64 livre = slot(kJose, dia, "09:30", "H");
    auto f = abre(kJose, dia, livre);
    EXPECT_EQ(f->lbTotal->text(), QStringLiteral("0"));
    // With no current row to move, the form gives the same message as for a lost race and leaves
    // the slot free.
    dialogs.answerMessageBox(Dialogs::Ok, frmlistaEsperaForm2::kMsgNaoTransferiu);
    f->Agendar1->trigger();
    EXPECT_EQ(col(livre, "Con_Status").toString(), QStringLiteral("H"));
}

// The connection dies while the move's last write waits in a test-only trigger: every row is as
// before, the error box shows and the success message never does.
TEST_F(ListaEsperaForm2Test, AMoveCutByALostConnectionLeavesTheRowsAsBefore)
{
    const QDate dia(2026, 3, 12);
    const qint64 origem = aguardando(kJose, dia.addDays(8), "14:00");
    const qint64 livre = slot(kJose, dia, "09:30", "H");
    auto f = abre(kJose, dia, livre);
    // The sleep applies to an inserted row with status H at 14:00, which is the free row that
    // replaces the origin. By then the move has started its other writes, so the cut falls inside
    // the transaction. The trigger is created after the seeding.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE OR REPLACE TRIGGER vestrel35_clientes.teste_dorme_espera BEFORE INSERT ON vestrel35_clientes.consulta "
        "FOR EACH ROW SET @teste_dormiu = IF(NEW.Con_Status = 'H' AND NEW.Con_Hora = '14:00', SLEEP(20), 0)"));
    // Dropped from a destructor, so a failed assertion or an exception cannot leave the trigger
    // behind to slow other tests.
    struct Limpa
    {
        ~Limpa()
        {
            TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.teste_dorme_espera"));
        }
    } limpa;
    // Started before the action, because the trigger call below blocks until the connection is
    // cut. The patterns match the running insert by its text or by the sleep inside the trigger.
    ConnectionKiller vigia(
        QStringLiteral("INFO LIKE 'INSERT INTO vestrel35_clientes.consulta%' OR INFO LIKE '%SLEEP(20)%'"));
    dialogs.acceptError();
    f->Agendar1->trigger();
    // Waits for the watcher and confirms that it did its work; otherwise the checks below would
    // prove nothing about a lost connection.
    EXPECT_TRUE(vigia.join()) << vigia.error().toStdString();
    EXPECT_FALSE(dialogs.sawText(frmlistaEsperaForm2::kMsgTransferida));
    EXPECT_EQ(col(origem, "Con_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(col(origem, "Con_Observ").toString(), QStringLiteral("Prefere cedo"));
    EXPECT_EQ(col(livre, "Con_Status").toString(), QStringLiteral("H"));
    EXPECT_TRUE(col(livre, "Pac_Codigo").isNull());
    EXPECT_EQ(letrasAs(kJose, dia.addDays(8), "14:00"), QStringList{"A"});
}

// Desks racing, each with its own connection: the odd ones move waiting appointments of their own
// into the slots, the even ones book the same slots. One winner per slot; a loser wrote nothing
// and its appointment still waits in the list; a moved one is listed no more.
TEST_F(ListaEsperaForm2Test, MovesAndBookingsRacingForTheSameSlotsHaveOneWinnerEach)
{
    // Four movers and four bookers meet at each of the 50 slots.
    constexpr int kThreads = 8, kTentativas = 50;
    const QDate dia(2026, 3, 12);
    // Slots are five minutes apart: j = 0 gives 07:00 and j = 49 gives 11:05, so no two share an
    // hour.
    const auto hora = [](int j) { return QTime(7, 0).addSecs(j * 300).toString(QStringLiteral("HH:mm")).toLatin1(); };
    QList<qint64> alvos;
    for (int j = 0; j < kTentativas; ++j)
        alvos << slot(kJose, dia, hora(j).constData(), "H");
    QHash<int, QList<qint64>> origens;
    // Thread 1 gets its 50 origins on the 13th, thread 3 on the 15th, and so on to the 19th.
    // Movers thus compete for the slots and not for the same origins.
    for (int i = 1; i < kThreads; i += 2)
        for (int j = 0; j < kTentativas; ++j)
            origens[i] << aguardando(kJose, dia.addDays(i), hora(j).constData());
    // One cell per thread and attempt, written by that thread alone. The vector gets its size at
    // once because atomics cannot be copied or moved.
    std::vector<std::array<std::atomic<bool>, kTentativas>> venceu(kThreads);
    std::barrier sincronia(kThreads);
    std::mutex m;
    QStringList erros;
    std::vector<std::unique_ptr<QThread>> threads;
    // The index is captured by value because the loop changes it; the rest is captured by
    // reference and outlives the threads, which are waited for below.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(QThread::create([&, i] {
            auto conn = makeTestConnection(60000);
            try {
                conn->connectToServer();
                Agenda::AgendamentoGravacao w(*conn, TestSession::Matriz, QStringLiteral("Mesa %1").arg(i));
                for (int j = 0; j < kTentativas; ++j) {
                    // All eight threads are released together for slot j, which keeps the attempts
                    // overlapping instead of letting one thread run ahead.
                    sincronia.arrive_and_wait();
                    venceu[i][j] =
                        (i % 2 == 0
                             ? w.bookFreeSlot(alvos[j], {{QStringLiteral("Pac_Codigo"), 35002},
                                                         {QStringLiteral("Op_ID"), 30001},
                                                         {QStringLiteral("Con_Tipo"), QStringLiteral("N")}})
                             : w.pasteTransfer(origens[i][j], Agenda::AppointmentStatus::Agendado, alvos[j], kJose))
                            .won();
                }
                conn->disconnectFromServer();
            } catch (const std::exception &e) {
                // An exception leaving a thread would end the program, so its text is kept for the
                // main thread. The mutex is needed because several threads may append to the same
                // list.
                std::lock_guard lock(m);
                erros << QString::fromUtf8(e.what());
            }
        }));
    for (auto &t : threads)
        t->start();
    // The results and error texts are read only after the last thread has ended.
    for (auto &t : threads)
        t->wait();
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral(" | ")).toStdString();

    const QStringList aindaListados = listados(kJose, dia);
    for (int j = 0; j < kTentativas; ++j) {
        SCOPED_TRACE(j);
        int vencedores = 0;
        for (int i = 0; i < kThreads; ++i)
            vencedores += venceu[i][j] ? 1 : 0;
        // Zero winners would mean a lost slot and two a double booking; going on with either would
        // make the row checks below misleading.
        ASSERT_EQ(vencedores, 1);
        EXPECT_EQ(col(alvos[j], "Con_Status").toString(), QStringLiteral("A"));
        for (int i = 1; i < kThreads; i += 2) {
            const qint64 o = origens[i][j];
            if (venceu[i][j]) {
                EXPECT_EQ(col(o, "Con_Status").toString(), QStringLiteral("T"));
                EXPECT_FALSE(aindaListados.contains(QString::number(o)));
            } else {
                EXPECT_EQ(col(o, "Con_Status").toString(), QStringLiteral("A"));
                EXPECT_EQ(col(o, "Con_Observ").toString(), QStringLiteral("Prefere cedo"));
                // A loser's old hour still holds one A row and no H row, so no part of its
                // transfer was kept. When a booker wins slot j, this applies to all four movers.
                EXPECT_EQ(letrasAs(kJose, dia.addDays(i), hora(j).constData()), QStringList{"A"});
                EXPECT_TRUE(aindaListados.contains(QString::number(o)));
            }
        }
    }
}
