// Further sessions from the agenda: a session booked with the model appointment's values, a
// slot another desk took after the day was listed (refused, never overwritten), fit-in slots
// and their time question; and desks racing for the same slots with the session's booking.
#include "AgendaAcoesSupport.h"
#include "AgendaDb.h"

#include "AgendamentoGravacao.h"
#include "frmAgendaConsultaHorarios.h"
#include "frmAgendamentoSessoes.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>

#include <atomic>

using namespace AgendaTeste;

namespace {

// kHoje is 10 March 2026. The bold days checked below follow from these two dates: 3 is kHoje
// minus seven, 12 is this day and 19 is this day plus seven.
const QDate kSessao(2026, 3, 12);
const QString kOcupado = QStringLiteral("Ocorreu um erro ao agendar, o horário foi ocupado por outro agendamento.");

// Puts the session actions into the agenda's menu for one test; TearDown takes both out again
// before the base fixture goes.
class SessoesTest : public AgendaFixture
{
public:
    void SetUp() override
    {
        AgendaFixture::SetUp();
        frmAgendaConsulta::registraHorariosESessoes();
    }
    void TearDown() override
    {
        frmAgendaConsulta::removeAcao(AgendaMenu::Item::EditarAgenda);
        frmAgendaConsulta::removeAcao(AgendaMenu::Item::AgendarSessao);
        AgendaFixture::TearDown();
    }

    // Moves the form's day list onto the slot of this time.
    static bool escolheHora(TAgendamentoSessoes &, const QString &hora)
    {
        // The form argument is not used: the day list follows the cursor of the shared
        // dsAgendaSessao dataset. The result is false when no listed row has this time.
        return DmClinica->dsAgendaSessao->locate(QStringLiteral("Con_Hora"), hora);
    }
};

} // namespace

// The handler checks the form while it is open; afterwards the rows are read from the table
// itself, so a form that only looks right does not pass.
TEST_F(SessoesTest, BooksSessionsAndFitInsAndNeverOverwritesATakenSlot)
{
    const qint64 modelo =
        slot(kJose, kHoje, "09:00", "A", 35001, QStringLiteral("Cbo_Codigo"), QStringLiteral("'225125'"));
    // The model is an exam, a return visit, a first visit: a session is still "C", "N", "N".
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Origem='E', Con_Tipo='R', Con_PriVez='S' WHERE "
                        "Con_Codigo=%1")
             .arg(modelo));
    // Status "H" is a free slot. Of the five rows made for 12 March two may be listed; the other
    // three are kept out by status, doctor or clinic.
    const qint64 livre = slot(kJose, kSessao, "08:00", "H");
    const qint64 tomado = slot(kJose, kSessao, "08:30", "H");
    slot(kJose, kSessao, "09:00", "C", 35003);                          // cancelled: not listed
    slot(kMarina, kSessao, "08:00", "H");                               // another doctor
    slot(kJose, kSessao, "10:00", "H", 0, {}, {}, TestSession::Filial); // another clinic
    // With the model this makes three coming appointments of the patient on two days, 10 and 19
    // March. The row of 3 March is past: it counts for the bold days but not for the session list.
    slot(kJose, kSessao.addDays(7), "08:00", "J", 35001);               // a coming session already
    slot(kJose, kSessao.addDays(7), "11:00", "A", 35001);               // and another that day: listed once
    slot(kJose, kHoje.addDays(-7), "08:00", "A", 35001);                // past
    open();
    escolhe(QStringLiteral("Dr. José Araújo"), kHoje);
    seleciona(modelo);

    bool rodou = false;
    // Queued before menu() opens the form, which blocks until the form closes. rodou is asserted
    // afterwards because a handler that never ran would leave its checks unmade.
    dialogs.onModal(QStringLiteral("TAgendamentoSessoes"), [&](QWidget *w) {
        auto &f = *static_cast<TAgendamentoSessoes *>(w);
        rodou = true;
        EXPECT_EQ(f.editMedNome->text(), QStringLiteral("Dr. José Araújo"));
        EXPECT_EQ(f.editProntuario->text(), QStringLiteral("35001"));
        EXPECT_EQ(f.medIdSessao(), kJose);
        EXPECT_EQ(f.Calendario->selectedDate(), kHoje);
        EXPECT_EQ(DmClinica->dsSessoesAgenda->recordCount(), 2) << "today's and next week's";
        EXPECT_EQ(f.GrSessoes->model()->rowCount(), 2) << "a day of two appointments is listed once";

        f.Calendario->setSelectedDate(kSessao);
        f.SelecionaDia();
        EXPECT_EQ(f.GrAgenda->model()->rowCount(), 2);
        // Nothing is booked for the patient on the 12th yet, so bold days are not limited to the
        // patient's own.
        EXPECT_EQ(f.diasNegrito(), QStringLiteral("202603=3,10,12,19"));

        // A free slot: booked with the model's values, no message.
        ASSERT_TRUE(escolheHora(f, QStringLiteral("08:00")));
        // Sets the enabled state of the actions from the current row, so it has to run again after
        // the cursor moves and before isEnabled() is read.
        f.PopupMenu1Popup();
        EXPECT_TRUE(f.Agendar1->isEnabled());
        f.Agendar1->trigger();
        ASSERT_TRUE(escolheHora(f, QStringLiteral("08:00")));
        f.PopupMenu1Popup();
        EXPECT_FALSE(f.Agendar1->isEnabled()) << "a booked slot";
        EXPECT_TRUE(f.IncluirEncaixe1->isEnabled());
        EXPECT_EQ(DmClinica->dsSessoesAgenda->recordCount(), 3);

        // Another desk books 08:30 after the day was listed.
        exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='A', Pac_Codigo=35004, "
                            "FunNomeIncluiu='Outra mesa' WHERE Con_Codigo=%1")
                 .arg(tomado));
        ASSERT_TRUE(escolheHora(f, QStringLiteral("08:30")));
        f.PopupMenu1Popup();
        ASSERT_TRUE(f.Agendar1->isEnabled()) << "still free as listed";
        // The box opens inside trigger(), so its answer is queued first. The list still shows the
        // slot as free: the refusal has to come from the table at the moment of writing.
        dialogs.answerMessageBox(Dialogs::Ok, kOcupado);
        f.Agendar1->trigger();
        ASSERT_TRUE(escolheHora(f, QStringLiteral("08:30")));
        EXPECT_EQ(DmClinica->dsAgendaSessao->value(QStringLiteral("Con_Status")).toString(), QStringLiteral("A"))
            << "the day is read again";

        // Fit-ins: the time is asked again until it is valid; dismissing creates nothing.
        dialogs.answerInput(QStringLiteral("24:00"), QStringLiteral("Informe a hora no formato HH:MM"));
        // One trigger() uses up three answers: 24:00 is past the last hour, 9:5 lacks the two
        // digits of HH and MM, and 07:30 is accepted.
        dialogs.answerInput(QStringLiteral("9:5"), QStringLiteral("Informe a hora no formato HH:MM"));
        dialogs.answerInput(QStringLiteral("07:30"), QStringLiteral("Informe a hora no formato HH:MM"));
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Horário de encaixe gerado."));
        f.IncluirEncaixe1->trigger();
        EXPECT_EQ(f.GrAgenda->model()->rowCount(), 3);
        dialogs.cancelInput(QStringLiteral("Informe a hora no formato HH:MM"));
        f.IncluirEncaixe1->trigger();
        EXPECT_EQ(f.GrAgenda->model()->rowCount(), 3);
        f.reject();
    });
    menu(AgendaMenu::Item::AgendarSessao, modelo);
    ASSERT_TRUE(rodou);
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::Input)->caption, QStringLiteral("VESTREL DIZEZURI"));

    // Patient, operator and specialty follow the model, but kind, first-visit flag and origin do
    // not: R, S and E there must be N, N and C here.
    const QSqlRecord r = AgendaDb::row(livre);
    EXPECT_EQ(r.value("Con_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(r.value("Pac_Codigo").toLongLong(), 35001);
    EXPECT_EQ(r.value("Op_ID").toLongLong(), 30001);
    EXPECT_EQ(r.value("Cbo_Codigo").toString(), QStringLiteral("225125"));
    EXPECT_EQ(r.value("Con_Tipo").toString(), QStringLiteral("N"));
    EXPECT_EQ(r.value("Con_PriVez").toString(), QStringLiteral("N"));
    EXPECT_EQ(r.value("Con_Origem").toString(), QStringLiteral("C"));
    EXPECT_EQ(r.value("FunNomeIncluiu").toString(), Session.LoginPor);
    // Without this the comparison above would also hold for two empty names.
    EXPECT_FALSE(Session.LoginPor.isEmpty());

    const QSqlRecord o = AgendaDb::row(tomado);
    EXPECT_EQ(o.value("Pac_Codigo").toLongLong(), 35004);
    EXPECT_EQ(o.value("FunNomeIncluiu").toString(), QStringLiteral("Outra mesa"));

    // A fit-in is created free, without a patient and marked by Con_Encaixe; Con_Data_Horario
    // repeats date and time and has to agree with both.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta WHERE Cli_ID=1 AND Med_ID=1 AND "
                                    "Con_Data='2026-03-12' AND Con_Hora='07:30' AND Con_Status='H' AND "
                                    "Con_Encaixe='X' AND Con_Origem='C' AND Pac_Codigo IS NULL AND "
                                    "Con_Data_Horario='2026-03-12 07:30:00'"))
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta WHERE Con_Hora='00:00'")).toInt(),
              0)
        << "the dismissed question made no slot";
}

// The session booking is the status model's conditional write: desks racing for the same free
// slots, each with its own connection, leave one patient per slot.
TEST(SessoesCorrida, DesksBookingTheSameSlotsHaveOneWinnerEach)
{
    // No fixture here: the test clears its own date first, so rows left by an earlier run cannot
    // stand beside its slots.
    AgendaDb::resetAgenda();
    AgendaDb::run(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Data='2030-05-06'"));
    constexpr int kThreads = 8, kTentativas = 50;
    QList<qint64> alvos;
    for (int j = 0; j < kTentativas; ++j) {
        // Five minutes apart: 07:00 for j = 0, 11:05 for j = 49. arg() fills both %1 places, which
        // keeps the two time columns in step.
        alvos << AgendaDb::run(
                     QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, "
                                    "Con_Data_Horario, Med_ID, Con_Status, Con_Origem) VALUES (1, '2030-05-06', '%1', "
                                    "'2030-05-06 %1:00', 32001, 'H', 'C')")
                         .arg(QTime(7, 0).addSecs(300 * j).toString(QStringLiteral("HH:mm"))))
                     .lastInsertId()
                     .toLongLong();
    }
    std::vector<std::array<std::atomic<bool>, kTentativas>> venceu(kThreads);
    std::atomic<int> pronto = 0;
    const auto erros = AgendaDb::onThreads(kThreads, [&](int i, DbConnection &conn) {
        Agenda::AgendamentoGravacao w(conn, 1, QStringLiteral("Mesa %1").arg(i));
        for (int j = 0; j < kTentativas; ++j) {
            // Every desk on the same slot at about the same moment.
            const int alvo = (j + 1) * kThreads;
            // The counter is never reset: desks wait for 8 at slot 0, 16 at slot 1 and 400 at slot
            // 49, so none tries a slot before all eight have reached it.
            ++pronto;
            while (pronto.load() < alvo)
                QThread::yieldCurrentThread();
            venceu[i][j] =
                w.bookFreeSlot(alvos[j], {{QStringLiteral("Pac_Codigo"), 35001 + i},
                                          {QStringLiteral("Op_ID"), 30001},
                                          {QStringLiteral("Con_Tipo"), QStringLiteral("N")},
                                          {QStringLiteral("Con_PriVez"), QStringLiteral("N")},
                                          {QStringLiteral("Con_Origem"), QStringLiteral("C")},
                                          {QStringLiteral("FunNomeIncluiu"), QStringLiteral("Mesa %1").arg(i)}})
                    .won();
        }
    });
    for (const QString &e : erros)
        ASSERT_TRUE(e.isEmpty()) << e.toStdString();
    for (int j = 0; j < kTentativas; ++j) {
        int vencedor = -1, vencedores = 0;
        for (int i = 0; i < kThreads; ++i)
            if (venceu[i][j]) {
                vencedor = i;
                ++vencedores;
            }
        // Needed before the row is read: with no winner vencedor is still -1, with several it is
        // only the last. A row mixed from two desks fails the comparisons below.
        ASSERT_EQ(vencedores, 1) << "slot " << j;
        const QSqlRecord r = AgendaDb::row(alvos[j]);
        EXPECT_EQ(r.value("Pac_Codigo").toLongLong(), 35001 + vencedor);
        EXPECT_EQ(r.value("FunNomeIncluiu").toString(), QStringLiteral("Mesa %1").arg(vencedor));
    }
}
