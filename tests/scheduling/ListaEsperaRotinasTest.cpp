// The waiting list's routines over one table of entries: statuses, doctors, clinics, periods
// around a day, names holding "%" and "_".
#include "AgendaDb.h"

#include <gtest/gtest.h>

using namespace AgendaDb;

namespace {

// Day zero of the test data. Starts and limits are stored as offsets from it, so -5 is 05/03/2026
// and 3 is 13/03/2026.
const QDate kDiaEspera(2026, 3, 10);

// Fills the tables afresh before each test and wraps the stored procedures so that they return
// entry codes in row order. Comparing two lists therefore checks the sorting as well as the
// selection.
class ListaEsperaRotinasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"lista_espera", "cad_paciente", "consulta"});
        // The tests compare complete lists, so no entry other than those inserted below may
        // remain.
        run(QStringLiteral("DELETE FROM vestrel35_clientes.lista_espera"));
        // Patients of the head office (and one of the branch) whose names test the patterns.
        run(QStringLiteral(
            "INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, "
            "Pac_Fone1) "
            "VALUES (1, 45901, '2026-01-01', 'Ana 100% Silva', 'A', '(11)1111-1111'), "
            "(1, 45902, '2026-01-01', 'Ana_Souza', 'A', NULL), (1, 45903, '2026-01-01', 'Anax Souza', 'A', NULL), "
            "(1, 45904, '2026-01-01', 'Ana 1000 Silva', 'A', NULL), (2, 45905, '2026-01-01', 'Ana Filial', 'A', "
            "NULL)"));
        // The appointment that the booked entry 45804 points to; its date must come back with that
        // entry.
        run(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, "
                           "Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Origem) VALUES "
                           "(1, 45950, '2026-03-20', '09:00', '2026-03-20 09:00:00', 1, 'A', 45904, 'C')"));
        // code, clinic, doctor, patient, start offset, limit offset (null: no limit), status, appointment
        struct E
        {
            int codigo, cli, med, pac, ini;
            // Empty means no limit. The end date column is still filled, with the start date, and
            // Esp_TemFim is set to "N".
            std::optional<int> fim;
            const char *status;
            // 0 stands for no appointment and is written to the table as NULL.
            qint64 con;
        };
        const E entradas[] = {
            {45801, 1, 1, 45901, -5, 3, "A", 0},                // holds days -5 .. +3
            {45802, 1, 1, 45902, -1, std::nullopt, "A", 0},     // from day -1 on, no limit
            {45803, 1, 1, 45903, 2, 2, "A", 0},                 // only day +2
            {45804, 1, 1, 45904, -9, 0, "E", 45950},            // booked
            {45805, 1, 1, 45903, -9, std::nullopt, "C", 0},     // cancelled
            {45806, 1, 32001, 45901, -9, std::nullopt, "A", 0}, // another doctor
            {45807, 2, 1, 45905, -9, std::nullopt, "A", 0},     // another clinic, same doctor id
            {45808, 1, 1, 45904, -3, -1, "A", 0},               // limit before the day
        };
        for (const E &e : entradas) {
            const QDate ini = kDiaEspera.addDays(e.ini);
            // Single arg calls fill the lowest marker left, so their order must follow the column
            // list; the last call fills %5 to %9 together. Entry 45802, for example, gets
            // 2026-03-09 as both start and end, "N" and NULL. %9 stands without quotes so that
            // NULL is a real null and not text.
            run(QStringLiteral(
                    "INSERT INTO vestrel35_clientes.lista_espera (Espera_Codigo, Cli_ID, Med_ID, Pac_Codigo, "
                    "Esp_DataIni, Esp_DataFim, Esp_TemFim, Esp_Status, Con_Codigo, Esp_log) VALUES "
                    "(%1, %2, %3, %4, '%5', '%6', '%7', '%8', %9, '')")
                    .arg(e.codigo)
                    .arg(e.cli)
                    .arg(e.med)
                    .arg(e.pac)
                    .arg(ini.toString(Qt::ISODate), (e.fim ? kDiaEspera.addDays(*e.fim) : ini).toString(Qt::ISODate),
                         e.fim ? QStringLiteral("S") : QStringLiteral("N"), QString::fromLatin1(e.status),
                         e.con ? QString::number(e.con) : QStringLiteral("NULL")));
        }
    }

    // Copies the rows out before the query is destroyed, so callers can keep them and run further
    // statements.
    QList<QSqlRecord> call(const QString &sql)
    {
        QSqlQuery q = run(sql);
        QList<QSqlRecord> rows;
        while (q.next())
            rows << q.record();
        // A CALL can deliver more results after its rows. They are stepped through so that nothing
        // is left pending when the next statement runs.
        while (q.nextResult()) {
        }
        return rows;
    }

    static QList<qint64> codigos(const QList<QSqlRecord> &rows)
    {
        QList<qint64> out;
        for (const QSqlRecord &r : rows)
            out << r.value(QStringLiteral("Espera_Codigo")).toLongLong();
        return out;
    }

    // Status and name go in through one arg call, which replaces both markers in a single pass, so
    // a "%" in the name is not mistaken for a marker.
    QList<qint64> lista(qint64 cli, qint64 med, const char *status, const QString &nome)
    {
        return codigos(call(QStringLiteral("CALL vestrel35_clientes.sp_retornalistaespera(%1, %2, '%3', '%4')")
                                .arg(cli)
                                .arg(med)
                                .arg(QString::fromLatin1(status), nome)));
    }

    // The day is passed as text rather than QDate so that malformed dates can reach the procedure.
    // An empty name means no name filter.
    QList<qint64> localiza(qint64 cli, qint64 med, const QString &dia, const QString &nome = {})
    {
        return codigos(call(QStringLiteral("CALL vestrel35_clientes.sp_localizaemespera(%1, %2, '%3', '%4')")
                                .arg(cli)
                                .arg(med)
                                .arg(dia, nome)));
    }

    // Takes the same clinic, doctor and day as localiza but no name, so the two can be compared
    // directly.
    QList<qint64> aviso(qint64 cli, qint64 med, const QString &dia)
    {
        return codigos(call(QStringLiteral("CALL vestrel35_clientes.sp_verificalistaespinfo(%1, %2, '%3')")
                                .arg(cli)
                                .arg(med)
                                .arg(dia)));
    }
};

} // namespace

// The order follows the start date, not the code: 45801 starts on day -5, 45808 on -3, 45802 on -1
// and 45803 on +2. The name part "100%" must find 45801 alone; as a wildcard it would also take
// 45808, whose patient is "Ana 1000 Silva".
TEST_F(ListaEsperaRotinasTest, TheDoctorsListByStatusAndNamePartOldestFirst)
{
    EXPECT_EQ(lista(1, 1, "A", QString()), (QList<qint64>{45801, 45808, 45802, 45803}));
    EXPECT_EQ(lista(1, 1, "E", QString()), QList<qint64>{45804});
    EXPECT_EQ(lista(1, 1, "C", QString()), QList<qint64>{45805});
    EXPECT_EQ(lista(2, 1, "A", QString()), QList<qint64>{45807}) << "the branch sees only its own";
    EXPECT_EQ(lista(1, 32001, "A", QString()), QList<qint64>{45806});
    // "%" and "_" are taken literally; any other part matches inside the name.
    EXPECT_EQ(lista(1, 1, "A", QStringLiteral("100%")), QList<qint64>{45801});
    // The part matches the "a_S" inside "Ana_Souza", so case is ignored.
    EXPECT_EQ(lista(1, 1, "A", QStringLiteral("a_s")), QList<qint64>{45802});
    EXPECT_EQ(lista(1, 1, "A", QStringLiteral("souza")), (QList<qint64>{45802, 45803}));
    EXPECT_TRUE(lista(1, 1, "A", QStringLiteral("Ninguém")).isEmpty());

    // Reads whole records here, because the wrappers keep only the codes and drop the appointment,
    // patient and doctor columns.
    const QList<QSqlRecord> agendado =
        call(QStringLiteral("CALL vestrel35_clientes.sp_retornalistaespera(1, 1, 'E', '')"));
    // Fatal, because the lines below index the first row.
    ASSERT_EQ(agendado.size(), 1);
    EXPECT_EQ(agendado[0].value("Con_Data").toDate(), QDate(2026, 3, 20));
    // The stored "S" or "N" comes back as the words "Sim" and "Não".
    EXPECT_EQ(agendado[0].value("TemDataFim").toString(), QStringLiteral("Sim"));
    EXPECT_EQ(agendado[0].value("Pac_Nome").toString(), QStringLiteral("Ana 1000 Silva"));
    EXPECT_EQ(agendado[0].value("Med_Nome").toString(), QStringLiteral("Dr. José Araújo"));
    // "Ana_" must find only "Ana_Souza". With "_" as a wildcard, "Anax Souza" and the two names
    // starting with "Ana " would match too.
    const QList<QSqlRecord> semLimite =
        call(QStringLiteral("CALL vestrel35_clientes.sp_retornalistaespera(1, 1, 'A', 'Ana_')"));
    ASSERT_EQ(semLimite.size(), 1);
    EXPECT_EQ(semLimite[0].value("TemDataFim").toString(), QStringLiteral("Não"));
}

// This procedure takes no day, only clinic, doctor and patient. Entry 45808 is returned although
// its limit falls before kDiaEspera.
TEST_F(ListaEsperaRotinasTest, APatientsWaitingEntriesWithTheDoctor)
{
    const auto verifica = [&](qint64 cli, qint64 med, qint64 pac) {
        return codigos(call(QStringLiteral("CALL vestrel35_clientes.sp_verificasepacienteestanaespera(%1, %2, %3)")
                                .arg(cli)
                                .arg(med)
                                .arg(pac)));
    };
    // Patient 45904 has two entries with this doctor, 45804 with status "E" and 45808 with "A";
    // only the second counts.
    EXPECT_EQ(verifica(1, 1, 45904), QList<qint64>{45808}) << "the booked entry is not waiting";
    EXPECT_EQ(verifica(1, 1, 45903), QList<qint64>{45803}) << "the cancelled entry is not waiting";
    EXPECT_EQ(verifica(1, 32001, 45901), QList<qint64>{45806});
    EXPECT_TRUE(verifica(2, 1, 45901).isEmpty());
    EXPECT_TRUE(verifica(1, 1, 45905).isEmpty()) << "the branch's patient";
}

TEST_F(ListaEsperaRotinasTest, TheSearchAndTheAgendasNoticeAgreeOnEveryDay)
{
    // The range starts before the earliest start (-9) and runs past the last limit (+3), so every
    // change in the covered entries falls inside it.
    for (int d = -12; d <= 12; ++d) {
        const QString dia = kDiaEspera.addDays(d).toString(Qt::ISODate);
        SCOPED_TRACE(dia.toStdString());
        // Each pair has at least one entry with status "A", so the comparison is not merely
        // between empty lists. Row order must agree as well.
        for (const auto &[cli, med] : {std::pair<qint64, qint64>{1, 1}, {1, 32001}, {2, 1}})
            EXPECT_EQ(localiza(cli, med, dia), aviso(cli, med, dia));
    }
    // 45803 has not started yet and 45808 ended the day before. 45804 covers this day, but it is
    // booked and stays out.
    EXPECT_EQ(localiza(1, 1, kDiaEspera.toString(Qt::ISODate)), (QList<qint64>{45801, 45802}));
    // 45803 starts and ends on this day, which shows that both ends of a period are included.
    EXPECT_EQ(localiza(1, 1, kDiaEspera.addDays(2).toString(Qt::ISODate)), (QList<qint64>{45801, 45802, 45803}));
    EXPECT_EQ(localiza(1, 1, kDiaEspera.addDays(3).toString(Qt::ISODate)), (QList<qint64>{45801, 45802}));
    // 45801 ended the day before, leaving only the entry without a limit. Its stored end date
    // equals its start, day -1, so the search must go by the flag and not by that date.
    EXPECT_EQ(localiza(1, 1, kDiaEspera.addDays(4).toString(Qt::ISODate)), QList<qint64>{45802});
    // 45802 also covers this day, so a "%" read as a wildcard would return both entries.
    EXPECT_EQ(localiza(1, 1, kDiaEspera.toString(Qt::ISODate), QStringLiteral("%")), QList<qint64>{45801});
    // Empty text, a word, day-first order and an impossible month and day must each give an empty
    // list, not the entries of some other day.
    for (const char *ruim : {"", "amanhã", "10/03/2026", "2026-13-45"})
        EXPECT_TRUE(localiza(1, 1, QString::fromUtf8(ruim)).isEmpty()) << ruim;
}
