// The routines of the slot generation on the throwaway database: which days and times a series
// gets, what the removal takes, the day's blocks and the month's days; two desks generating the
// same weeks or blocking the same day at once.
#include "AgendaDb.h"

#include "AppError.h"
#include "DbConnection.h"
#include "TransactionGuard.h"
#include "VestrelConstants.h"

#include <QSet>

#include <atomic>

#include <gtest/gtest.h>

using namespace AgendaDb;

namespace {

constexpr qint64 kMarinaRotinas = 32001;
constexpr qint64 kJoseRotinas = 1;
const QDate kSegundaRotinas(2030, 3, 4); // a Monday, far from the demo agenda

// Describes one call of the generation routine. The defaults make a single day, 08:00 to 09:00
// every 30 minutes, so three slots, and each test changes only the fields it is about.
struct Serie
{
    qint64 cliId = 1;
    qint64 medId = kMarinaRotinas;
    QDate dia = kSegundaRotinas;
    QString ini = QStringLiteral("08:00:00"), fim = QStringLiteral("09:00:00"), intervalo = QStringLiteral("00:30:00");
    QString tipo = QStringLiteral("C");
    // These two are the owners whose holidays get no slots. As the weekly test shows, -1 matches
    // no owner, so slots are generated on those holidays as well.
    qint64 feriadoClinica = 1, feriadoNacional = 0;
    int semanal = 0;
    QList<int> dias; // 0 Monday .. 6 Sunday
    int semanas = 0;

    // The 18 arguments are positional: ten fields, seven weekday flags, then the number of weeks.
    // A field put in another place here would silently change the meaning of the ones after it.
    QString sql() const
    {
        QStringList a;
        a << QString::number(cliId) << QString::number(medId) << QStringLiteral("'%1'").arg(dia.toString(Qt::ISODate))
          << QStringLiteral("'%1'").arg(ini) << QStringLiteral("'%1'").arg(fim) << QStringLiteral("'%1'").arg(intervalo)
          << QStringLiteral("'%1'").arg(tipo) << QString::number(feriadoClinica) << QString::number(feriadoNacional)
          << QString::number(semanal);
        // Turns the list of weekdays into seven flags starting on Monday; {0, 2} becomes 1, 0, 1,
        // 0, 0, 0, 0.
        for (int d = 0; d < 7; ++d)
            a << (dias.contains(d) ? QStringLiteral("1") : QStringLiteral("0"));
        a << QString::number(semanas);
        return QStringLiteral("CALL vestrel35_clientes.sp_geraagendamendica(%1)").arg(a.join(QStringLiteral(", ")));
    }
};

// The routine answers with the number of slots it created, so 0 is a valid answer when every time
// was already there.
int gera(const Serie &s)
{
    return scalar(s.sql()).toInt();
}

// The doctor's live rows ("day HH:MM" sorted) from a day on.
QStringList horarios(qint64 medId = kMarinaRotinas, qint64 cliId = 1)
{
    // Each text ends in the status letter followed by the origin letter, so "2030-03-04 08:00 HC"
    // is a free slot for a consultation. Cancelled, transferred and appeal rows are left out, and
    // the date limit keeps out any earlier agenda. Con_Codigo settles the order of rows that share
    // a time.
    QSqlQuery q =
        run(QStringLiteral("SELECT CONCAT(Con_Data, ' ', Con_Hora, ' ', Con_Status, Con_Origem) FROM "
                           "vestrel35_clientes.consulta WHERE Cli_ID=%1 AND Med_ID=%2 AND Con_Data>='2030-01-01' "
                           "AND Con_Status NOT IN ('C','T','G') ORDER BY Con_Data, Con_Hora, Con_Codigo")
                .arg(cliId)
                .arg(medId));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Puts a row in the table without going through the routine, to set up what it will find. A
// patient of 0 is written as NULL, as in a free slot, and the combined date and time is built from
// the same day and hour, so the columns agree.
void linha(qint64 cliId, qint64 medId, const QDate &d, const char *hora, const char *status, qint64 pac = 0)
{
    run(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
                       "Con_Status, Pac_Codigo, Con_Origem) VALUES (%1, '%2', '%3', '%2 %3:00', %4, '%5', %6, 'C')")
            .arg(cliId)
            .arg(d.toString(Qt::ISODate), QString::fromLatin1(hora))
            .arg(medId)
            .arg(QString::fromLatin1(status), pac ? QString::number(pac) : QStringLiteral("NULL")));
}

// Builds the same text that horarios returns, with the day given as a distance from the first
// Monday: dia(8, "08:30 AC") is "2030-03-12 08:30 AC".
QString dia(int deslocamento, const char *resto)
{
    return kSegundaRotinas.addDays(deslocamento).toString(Qt::ISODate) + QLatin1Char(' ') + QString::fromLatin1(resto);
}

// Every test starts with no appointments from 2030 on and the same holidays and blocks. As
// distances from the first Monday, the holidays fall on days 1, 2 and 3, Dr. Marina's active block
// on day 7, her lifted one on day 9 and Dr. José's on day 4. The expected lists below are built on
// these numbers.
class GeraAgendaRoutines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetAgenda();
        run(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Data >= '2030-01-01'"));
        // Tuesday national, Wednesday the clinic's, Thursday the branch's (never the head office's
        // concern); the second Monday blocked for Dr. Marina, the first Friday for Dr. José.
        run(QStringLiteral("INSERT INTO vestrel35_clientes.feriadosrecessos (FerData, Cli_ID, FerDescri) VALUES "
                           "('2030-03-05', 0, 'Nacional'), ('2030-03-06', 1, 'Recesso'), ('2030-03-07', 2, 'Filial')"));
        run(QStringLiteral("INSERT INTO vestrel35_clientes.agenda_bloqueio (Cli_ID, Med_ID, blo_Data, "
                           "blo_DataInclusao, blo_Status) VALUES (1, 32001, '2030-03-11', NOW(), 'A'), "
                           "(1, 32001, '2030-03-13', NOW(), 'I'), (1, 1, '2030-03-08', NOW(), 'A')"));
    }
};

} // namespace

// The end time is included: 08:00 to 08:20 in steps of five minutes gives 20 / 5 + 1 = 5 slots.
// For the same reason a start equal to the end still gives one.
TEST_F(GeraAgendaRoutines, OneDayTakesTheTimesFromStartToEndInSteps)
{
    Serie s;
    s.ini = QStringLiteral("08:00:00");
    s.fim = QStringLiteral("08:20:00");
    s.intervalo = QStringLiteral("00:5:00"); // five minutes, as the form passes one digit
    s.tipo = QStringLiteral("E");
    EXPECT_EQ(gera(s), 5);
    EXPECT_EQ(horarios(), (QStringList{dia(0, "08:00 HE"), dia(0, "08:05 HE"), dia(0, "08:10 HE"), dia(0, "08:15 HE"),
                                       dia(0, "08:20 HE")}));
    // The combined column must match the separate date and time on all five rows, and a generated
    // slot has no patient.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta WHERE Med_ID=32001 AND "
                                    "Con_Data='2030-03-04' AND Con_Data_Horario = TIMESTAMP(Con_Data, Con_Hora) "
                                    "AND Pac_Codigo IS NULL"))
                  .toInt(),
              5);

    // An hour's step, start equal to end, and nothing after midnight.
    s.dia = kSegundaRotinas.addDays(14);
    s.ini = s.fim = QStringLiteral("10:00:00");
    s.intervalo = QStringLiteral("01:00:00");
    EXPECT_EQ(gera(s), 1);
    s.dia = kSegundaRotinas.addDays(15);
    // The step after 23:30 is 00:15 of the next day. If the time wrapped round at midnight, 00:15
    // would again be before 23:59 and the series would continue, so exactly one slot is expected.
    s.ini = QStringLiteral("23:30:00");
    s.fim = QStringLiteral("23:59:00");
    s.intervalo = QStringLiteral("00:45:00");
    EXPECT_EQ(gera(s), 1);
    // Generated again: every time exists already.
    EXPECT_EQ(gera(s), 0);
}

TEST_F(GeraAgendaRoutines, WeeklySeriesLeavesOutHolidaysPerOptionBlockedDaysAndTakenTimes)
{
    struct Caso
    {
        const char *opcao;
        qint64 clinica, nacional;
        QList<int> semDia; // days after the first Monday that get no slot
    };
    // Day 7 is left out in every case because the block applies whatever the holiday options are.
    // Day 1 depends on the national option and day 2 on the clinic's. Day 3, the branch's holiday,
    // gets slots even when owner 2 is passed, because the series is generated for clinic 1.
    const QList<Caso> casos = {
        {"Todos", 1, 0, {1, 2, 7}},
        {"Nacionais", -1, 0, {1, 7}},
        {"Cadastrados", 1, -1, {2, 7}},
        {"Gerar nos feriados", -1, -1, {7}},
        {"another clinic's holidays are not ours", 2, -1, {7}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.opcao);
        run(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Data >= '2030-01-01'"));
        // Taken: 08:30 of the second Tuesday; cancelled (its time free again): 09:00 of that day.
        linha(1, kMarinaRotinas, kSegundaRotinas.addDays(8), "08:30", "A", 35001);
        linha(1, kMarinaRotinas, kSegundaRotinas.addDays(8), "09:00", "C", 35001);
        // Rows of another doctor and another clinic at the same times do not count.
        linha(1, kJoseRotinas, kSegundaRotinas, "08:00", "H");
        linha(2, kMarinaRotinas, kSegundaRotinas, "08:30", "H");
        Serie s;
        s.feriadoClinica = c.clinica;
        s.feriadoNacional = c.nacional;
        s.semanal = 1;
        s.dias = {0, 1, 2, 3, 4};
        s.semanas = 2;
        QStringList esperado;
        for (int d = 0; d < 14; ++d) {
            // Day 0 is a Monday, so remainders 5 and 6 are the weekend, which was not checked.
            if (d % 7 >= 5 || c.semDia.contains(d))
                continue;
            for (const char *h : {"08:00", "08:30", "09:00"}) {
                if (d == 8 && QLatin1String(h) == QLatin1String("08:30"))
                    esperado << dia(d, "08:30 AC");
                else
                    esperado << dia(d, QByteArray(QByteArray(h) + " HC").constData());
            }
        }
        // The list includes the appointment that already held 08:30, which the routine did not
        // create. In the first case seven days remain, giving 21 rows, of which 20 are new. The
        // cancelled 09:00 does not hold its time, so a new slot is made there.
        EXPECT_EQ(gera(s), esperado.size() - 1);
        EXPECT_EQ(horarios(), esperado);
        EXPECT_EQ(horarios(kJoseRotinas), QStringList{dia(0, "08:00 HC")});
        EXPECT_EQ(horarios(kMarinaRotinas, 2), QStringList{dia(0, "08:30 HC")});
    }
}

TEST_F(GeraAgendaRoutines, WeeksStartOnTheChosenDayAndCoverTheCheckedWeekdays)
{
    // From a Wednesday, three weeks of Mondays and Wednesdays: 6, 11, 13, 18, 20 and 25 March
    // minus the blocked 11th; the routine leaves the holidays to the arguments.
    Serie s;
    // The three weeks are 21 days counted from this Wednesday, not calendar weeks, so the last
    // Monday covered is 25 March less the week's offset, and the days found are 2, 9, 14, 16 and
    // 21 after the first Monday. Day 9 has a lifted block and gets its slot; day 7 is blocked and
    // does not.
    s.dia = kSegundaRotinas.addDays(2);
    s.fim = s.ini;
    s.feriadoClinica = -1;
    s.feriadoNacional = -1;
    s.semanal = 1;
    s.dias = {0, 2};
    s.semanas = 3;
    EXPECT_EQ(gera(s), 5);
    EXPECT_EQ(horarios(), (QStringList{dia(2, "08:00 HC"), dia(9, "08:00 HC"), dia(14, "08:00 HC"), dia(16, "08:00 HC"),
                                       dia(21, "08:00 HC")}));
}

TEST_F(GeraAgendaRoutines, BadArgumentsFailAndCreateNothing)
{
    // Each change spoils one thing in an otherwise valid series: a step of zero, which would never
    // reach the end, an unknown kind, 53 weeks, no weeks, or a doctor of another clinic.
    for (const auto &muda : std::initializer_list<std::function<void(Serie &)>>{
             [](Serie &s) { s.intervalo = QStringLiteral("00:0:00"); }, [](Serie &s) { s.tipo = QStringLiteral("X"); },
             [](Serie &s) {
                 s.semanal = 1;
                 s.dias = {0};
                 s.semanas = 53;
             },
             [](Serie &s) {
                 s.semanal = 1;
                 s.dias = {0};
                 s.semanas = 0;
             },
             [](Serie &s) { s.medId = 2; }, // the branch's doctor, not the head office's
         }) {
        Serie s;
        muda(s);
        // The query is run directly because the refusal is the expected result, seen as exec
        // returning false.
        QSqlQuery q(TestDatabase::connection());
        EXPECT_FALSE(q.exec(s.sql())) << s.sql().toStdString();
    }
    // Checked once after all the bad calls: a single row left by any of them would show up here.
    EXPECT_TRUE(horarios().isEmpty());
}

TEST_F(GeraAgendaRoutines, RemovalTakesFreeSlotsOfThatClinicAndDoctorOnly)
{
    const QString guarda = QString::fromLatin1(VestrelConstants::VESTREL_AGENDA_GUARD);
    // Returns whether the server accepted the call, so a refusal can be expected in the same way
    // as a success.
    auto remove = [&](const char *tipo, const QString &chave) {
        QSqlQuery q(TestDatabase::connection());
        return q.exec(QStringLiteral("CALL vestrel35_clientes.sp_removeagenda(1, 32001, '%1', '%2', '%3')")
                          .arg(kSegundaRotinas.toString(Qt::ISODate), QString::fromLatin1(tipo), chave));
    };
    // Sets up one row for each limit of the removal: the day before, the day itself and the day
    // after, booked times beside free ones, another doctor and another clinic.
    auto prepara = [] {
        run(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Data >= '2030-01-01'"));
        linha(1, kMarinaRotinas, kSegundaRotinas.addDays(-1), "08:00", "H");
        linha(1, kMarinaRotinas, kSegundaRotinas, "08:00", "H");
        linha(1, kMarinaRotinas, kSegundaRotinas, "08:30", "A", 35001);
        linha(1, kMarinaRotinas, kSegundaRotinas.addDays(1), "08:00", "H");
        linha(1, kMarinaRotinas, kSegundaRotinas.addDays(1), "08:30", "J", 35001);
        linha(1, kJoseRotinas, kSegundaRotinas, "08:00", "H");
        linha(2, kMarinaRotinas, kSegundaRotinas, "08:00", "H");
    };
    const QStringList outros = {dia(0, "08:00 HC")};

    prepara();
    // Kind D takes the free slot of the given day only. The free one of the next day stays, and so
    // does the booked 08:30.
    ASSERT_TRUE(remove("D", guarda));
    EXPECT_EQ(horarios(),
              (QStringList{dia(-1, "08:00 HC"), dia(0, "08:30 AC"), dia(1, "08:00 HC"), dia(1, "08:30 JC")}));
    EXPECT_EQ(horarios(kJoseRotinas), outros);
    EXPECT_EQ(horarios(kMarinaRotinas, 2), outros);

    prepara();
    // Kind T goes on from the given day, so the next day's free slot disappears too, while the day
    // before is untouched.
    ASSERT_TRUE(remove("T", guarda));
    EXPECT_EQ(horarios(), (QStringList{dia(-1, "08:00 HC"), dia(0, "08:30 AC"), dia(1, "08:30 JC")}));
    EXPECT_EQ(horarios(kJoseRotinas), outros);
    EXPECT_EQ(horarios(kMarinaRotinas, 2), outros);

    // A wrong guard, an empty one, one differing in case only, or another kind: nothing goes.
    prepara();
    const QStringList antes = horarios();
    EXPECT_FALSE(remove("T", QStringLiteral("0123456789")));
    EXPECT_FALSE(remove("T", QString()));
    // Flips the guard to whichever case it does not already have, so the text passed differs from
    // the real one in case only.
    EXPECT_FALSE(remove("T", guarda.toLower() == guarda ? guarda.toUpper() : guarda.toLower()));
    EXPECT_FALSE(remove("X", guarda));
    EXPECT_EQ(horarios(), antes);
}

TEST_F(GeraAgendaRoutines, BlockedDayAndDaysOfTheMonth)
{
    // The first next() must find a row and the second must not, so an active block gives exactly
    // one row.
    QSqlQuery q = run(QStringLiteral("CALL vestrel35_clientes.sp_agendabloqueadadia(1, 32001, '2030-03-11')"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("blo_Status")).toString(), QStringLiteral("A"));
    EXPECT_FALSE(q.next());
    // A lifted block and another doctor's block do not count.
    EXPECT_FALSE(run(QStringLiteral("CALL vestrel35_clientes.sp_agendabloqueadadia(1, 32001, '2030-03-13')")).next());
    EXPECT_FALSE(run(QStringLiteral("CALL vestrel35_clientes.sp_agendabloqueadadia(1, 32001, '2030-03-08')")).next());
    // The block belongs to clinic 1, so asking for the same doctor and day in clinic 2 finds
    // nothing.
    EXPECT_FALSE(run(QStringLiteral("CALL vestrel35_clientes.sp_agendabloqueadadia(2, 32001, '2030-03-11')")).next());

    linha(1, kMarinaRotinas, QDate(2030, 3, 4), "08:00", "H");
    linha(1, kMarinaRotinas, QDate(2030, 3, 4), "09:00", "A", 35001);
    linha(1, kMarinaRotinas, QDate(2030, 3, 20), "08:00", "C", 35001); // cancelled only: no mark
    linha(1, kMarinaRotinas, QDate(2030, 3, 31), "08:00", "J", 35001);
    linha(1, kMarinaRotinas, QDate(2030, 4, 1), "08:00", "H");
    linha(2, kMarinaRotinas, QDate(2030, 3, 10), "08:00", "H");
    QSqlQuery d = run(QStringLiteral("CALL vestrel35_clientes.sp_listadiasagendaocupada(1, 32001, '2030', '03')"));
    QList<int> dias;
    while (d.next())
        dias << d.value(QStringLiteral("Dia")).toInt();
    // A day appears once however many rows it has: 4 March has two. The 20th has only a cancelled
    // row, 1 April is in another month and the 10th belongs to another clinic, which leaves 4 and
    // 31.
    EXPECT_EQ(dias, (QList<int>{4, 31}));
}

// Two desks generating the same doctor's weeks at the same moment: each time once, and the two
// totals add up to the rows made.
TEST(GeraAgendaCorrida, TwoDesksGeneratingTheSameWeeksCreateEachTimeOnce)
{
    resetAgenda();
    run(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Data >= '2030-01-01'"));
    for (int rodada = 0; rodada < 4; ++rodada) {
        SCOPED_TRACE(rodada);
        Serie s;
        // Each round moves 28 days on, past the four weeks of the round before, so both desks
        // always start with empty weeks.
        s.dia = kSegundaRotinas.addDays(rodada * 28);
        s.fim = QStringLiteral("12:00:00");
        s.intervalo = QStringLiteral("00:10:00");
        s.feriadoClinica = -1;
        s.feriadoNacional = -1;
        s.semanal = 1;
        s.dias = {0, 1, 2, 3, 4};
        s.semanas = 4;
        std::atomic<int> total = 0;
        const auto erros = onThreads(2, [&](int, DbConnection &conn) {
            DbConnection::Lease lease(conn);
            QSqlQuery q = conn.exec(s.sql());
            // A call that returns no row must not pass as 0. If one desk made all 500 slots and
            // the other gave no answer, adding 0 would still match the rows; -1000 turns the total
            // into -500 and the comparison fails.
            total += q.next() ? q.value(0).toInt() : -1000;
        });
        for (const QString &e : erros)
            ASSERT_TRUE(e.isEmpty()) << e.toStdString();
        const int linhas = count(QStringLiteral("Med_ID=32001 AND Con_Data BETWEEN '%1' AND '%2'")
                                     .arg(s.dia.toString(Qt::ISODate), s.dia.addDays(27).toString(Qt::ISODate)));
        // Four weeks of five days make 20 days, and 08:00 to 12:00 every 10 minutes makes 240 / 10
        // + 1 = 25 times, so 500 rows.
        EXPECT_EQ(linhas, 20 * 25);
        EXPECT_EQ(total.load(), linhas);
        // The count alone could hide one time made twice and another not made at all. Grouping by
        // clinic, day and time finds the repeated one directly.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM vestrel35_clientes.consulta WHERE "
                                        "Med_ID=32001 AND Con_Data >= '2030-01-01' GROUP BY Cli_ID, Con_Data, Con_Hora "
                                        "HAVING COUNT(*) > 1) D"))
                      .toInt(),
                  0);
    }
}

// Desks blocking one day at the same moment: one active block; the others are refused by the
// server (duplicate key) and wrote nothing.
TEST(GeraAgendaCorrida, DesksBlockingOneDayLeaveOneActiveBlock)
{
    resetAgenda();
    for (int rodada = 0; rodada < 10; ++rodada) {
        // A new day per round means that no block from an earlier round can decide the race.
        const QDate d = kSegundaRotinas.addDays(rodada);
        std::atomic<int> venceram = 0, duplicados = 0;
        const auto erros = onThreads(4, [&](int, DbConnection &conn) {
            try {
                DbConnection::Lease lease(conn);
                TransactionGuard tx(conn);
                conn.execute(QStringLiteral("INSERT INTO vestrel35_clientes.agenda_bloqueio (Cli_ID, Med_ID, blo_Data, "
                                            "blo_DataInclusao, blo_Status) VALUES (1, 32001, '%1', NOW(), 'A')")
                                 .arg(d.toString(Qt::ISODate)));
                // The win is counted only after the commit has gone through. A refused insert
                // throws before this line and leaves the transaction's scope uncommitted.
                tx.commit();
                ++venceram;
            } catch (const EDatabaseError &e) {
                // 1062 is MySQL's code for a duplicate key, the one failure expected here.
                // Anything else is thrown on, so it is not counted as a lost race.
                if (e.nativeCode() != 1062)
                    throw;
                ++duplicados;
            }
        });
        for (const QString &e : erros)
            ASSERT_TRUE(e.isEmpty()) << e.toStdString();
        // One win and three duplicates account for all four threads.
        EXPECT_EQ(venceram.load(), 1);
        EXPECT_EQ(duplicados.load(), 3);
        // The query does not filter by status, so it also shows that the refused desks left no row
        // of another kind behind.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.agenda_bloqueio WHERE Med_ID=32001 "
                                        "AND blo_Data='%1'")
                             .arg(d.toString(Qt::ISODate)))
                      .toInt(),
                  1);
    }
}
