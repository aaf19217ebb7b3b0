// The medical-record entry's completion of its appointment (AgendamentoGravacao): the head and
// its grouped rows as the rules say, together or not at all when the connection is lost.
#include "AppError.h"
#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "AgendamentoGravacao.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

// Checks how completing a medical record marks its appointment, the head, and the appointments
// grouped under it as done. The fixture inserts head 50100 and one row for each entry of a table
// that states whether the rules should reach it; conclui() runs the completion, and the tests read
// the rows back by SQL. Besides the rules, the tests cover a head without its mark, another
// clinic's code, a connection lost halfway and eight writers at once. Head and grouped rows must
// change together or not at all.
QVariant valor(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql))
        ADD_FAILURE() << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

// A failure is recorded with its statement and the test goes on, so later checks may fail as a
// consequence of it.
void executa(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Builds a new writer for each call, on the data module's connection. The name given to it is the
// one expected in FunNomeAlterou of the grouped rows. The optional agrupadas receives how many
// grouped rows were marked, without the head.
Agenda::WriteResult conclui(qint64 cliId, qint64 conCodigo, const QTime &inicio, const QTime &fim, int *agrupadas = nullptr)
{
    Agenda::AgendamentoGravacao w(*DmClinica->UniConnectionCliente, cliId, QStringLiteral("Dr. José Araújo"));
    return w.completeMedicalRecord(conCodigo, inicio, fim, agrupadas);
}

// One grouped row and its expected outcome. The description serves only to name the case when a
// check fails.
struct Agrupada {
    qint64 codigo;
    const char *descricao;
    QString colunas; // assignments over the standard grouped row
    // Whether completing the head must turn this row's status to R.
    bool realizada;
};

// Builds the same group before each test: a head with con_ref 'X' and status P, and the rows of
// the table below pointing to it through con_codigoref.
class Conclusao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("consulta")});
        TestSession::loginAs(TestSession::User::Medico);
        insere(50100, QStringLiteral("con_ref='X', Con_Status='P', FunNomeAlterou='Recepção'"));
        // The reference to the head comes first and the row's own assignments after it. MariaDB
        // applies them from left to right, so for 50115 the later con_codigoref wins and the row
        // belongs to another head.
        for (const Agrupada &a : agrupadas)
            insere(a.codigo, QStringLiteral("con_codigoref=50100, ") + a.colunas);
    }
    // One appointment of 05/03/2024 for patient 35001 and doctor 1 of clinic 1, then `colunas`.
    void insere(qint64 codigo, const QString &colunas)
    {
        executa(QStringLiteral("INSERT INTO consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
                               "Con_Status, Pac_Codigo, Con_Origem, Con_Cirurgia, FunNomeAlterou) VALUES (1, %1, "
                               "'2024-03-05', '09:00', '2024-03-05 09:00', 1, 'A', 35001, 'C', 'N', 'Recepção')")
                    .arg(codigo));
        // The row is found by its code alone, as the assignments may change the clinic, the
        // patient or the doctor.
        executa(QStringLiteral("UPDATE consulta SET %1 WHERE Con_Codigo=%2").arg(colunas).arg(codigo));
    }
    QString status(qint64 codigo)
    {
        return valor(QStringLiteral("SELECT Con_Status FROM consulta WHERE Con_Codigo=%1").arg(codigo)).toString();
    }

    // Apart from the first, each row departs from the standard one in what its description names.
    // One to three of the four billing marks do not stop the completion; all four do, and ID_Lote
    // 0 does not count as a mark. Con_Cirurgia 'S' excludes a row, but empty or null does not. A
    // different patient, doctor, day, clinic or head excludes it, while having been cancelled does
    // not.
    const QList<Agrupada> agrupadas{
        {50101, "no mark", QStringLiteral("Con_Status='A'"), true},
        {50102, "paid out only", QStringLiteral("Con_repasse='S'"), true},
        {50103, "private payout only", QStringLiteral("Con_RepasseParticular='S'"), true},
        {50104, "in a lot only", QStringLiteral("ID_Lote=7"), true},
        {50105, "finalized only", QStringLiteral("Con_FatFinaliz='F'"), true},
        {50106, "all four marks", QStringLiteral("Con_repasse='S', Con_RepasseParticular='S', ID_Lote=7, Con_FatFinaliz='F'"),
         false},
        {50107, "all but a lot below 1",
         QStringLiteral("Con_repasse='S', Con_RepasseParticular='S', ID_Lote=0, Con_FatFinaliz='F'"), true},
        {50108, "surgery", QStringLiteral("Con_Cirurgia='S'"), false},
        {50109, "surgery mark empty", QStringLiteral("Con_Cirurgia=''"), true},
        {50110, "surgery mark null", QStringLiteral("Con_Cirurgia=NULL"), true},
        {50111, "another patient", QStringLiteral("Pac_Codigo=35002"), false},
        {50112, "another doctor", QStringLiteral("Med_ID=50001"), false},
        {50113, "another day", QStringLiteral("Con_Data='2024-03-06'"), false},
        {50114, "another clinic", QStringLiteral("Cli_ID=2"), false},
        {50115, "another head", QStringLiteral("con_codigoref=35001"), false},
        {50116, "cancelled before", QStringLiteral("Con_Status='C'"), true},
    };
};

TEST_F(Conclusao, HeadAndGroupedRowsAsTheRulesSay)
{
    // Starts at -1, a value no count can have, so a completion that never writes the number is
    // noticed.
    int agrupadasMarcadas = -1;
    EXPECT_TRUE(conclui(1, 50100, QTime(9, 5, 7), QTime(9, 40, 0), &agrupadasMarcadas).won());
    int marcadas = 0;
    for (const Agrupada &a : agrupadas) {
        QSqlQuery q(TestDatabase::connection());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT Con_Status, FunNomeAlterou, ConHoraInicioAtendimento, "
                                          "ConHoraFimAtendimento FROM consulta WHERE Con_Codigo=%1")
                               .arg(a.codigo)));
        ASSERT_TRUE(q.next());
        if (a.realizada) {
            // Counts the rows the table expects, 9 of the 16, to compare with the number the
            // completion reports.
            ++marcadas;
            EXPECT_EQ(q.value(0).toString(), QStringLiteral("R")) << a.descricao;
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("Dr. José Araújo")) << a.descricao;
            EXPECT_EQ(q.value(2).toTime(), QTime(9, 5, 7)) << a.descricao;
            EXPECT_EQ(q.value(3).toTime(), QTime(9, 40, 0)) << a.descricao;
        } else {
            EXPECT_NE(q.value(0).toString(), QStringLiteral("R")) << a.descricao;
            // A row left out must keep its author and have no start time, not merely avoid status
            // R.
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("Recepção")) << a.descricao;
            EXPECT_TRUE(q.value(2).isNull()) << a.descricao;
        }
    }
    EXPECT_EQ(agrupadasMarcadas, marcadas);
    // the head: done with the times, who changed it last untouched
    QSqlQuery h(TestDatabase::connection());
    ASSERT_TRUE(h.exec(QStringLiteral("SELECT Con_Status, FunNomeAlterou, ConHoraInicioAtendimento, "
                                      "ConHoraFimAtendimento FROM consulta WHERE Con_Codigo=50100")));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("R"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("Recepção"));
    EXPECT_EQ(h.value(2).toTime(), QTime(9, 5, 7));
    EXPECT_EQ(h.value(3).toTime(), QTime(9, 40, 0));
}

TEST_F(Conclusao, NotAHeadLeavesTheGroupedRowsAlone)
{
    // The grouped rows still point to 50100; only the mark on the head is gone. The appointment
    // itself is completed, and none of the rows follows it.
    executa(QStringLiteral("UPDATE consulta SET con_ref=NULL WHERE Con_Codigo=50100"));
    int agrupadasMarcadas = -1;
    EXPECT_TRUE(conclui(1, 50100, QTime(9, 0), QTime(9, 30), &agrupadasMarcadas).won());
    EXPECT_EQ(agrupadasMarcadas, 0);
    EXPECT_EQ(status(50100), QStringLiteral("R"));
    EXPECT_EQ(status(50101), QStringLiteral("A"));
}

TEST_F(Conclusao, AnotherClinicsAppointmentIsNotFound)
{
    // The writer belongs to clinic 2, so the code of clinic 1's appointment gives an outcome of
    // NotFound, not an exception, and the group stays as it was.
    EXPECT_EQ(conclui(2, 50100, QTime(9, 0), QTime(9, 30)).outcome, Agenda::WriteOutcome::NotFound);
    EXPECT_EQ(status(50100), QStringLiteral("P"));
    EXPECT_EQ(status(50101), QStringLiteral("A"));
}

// The connection dies between the head's update and the grouped one: neither stays changed.
TEST_F(Conclusao, ConnectionLostBetweenHeadAndGroupLeavesBothUnchanged)
{
    // The trigger pauses only on 50101, a grouped row. By then the head has been updated in the
    // same completion, which leaves 20 seconds in which to cut the connection at that exact point.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE OR REPLACE TRIGGER vestrel35_clientes.tr_teste_pausa BEFORE UPDATE ON vestrel35_clientes.consulta "
        "FOR EACH ROW BEGIN IF NEW.Con_Codigo = 50101 THEN DO SLEEP(20); END IF; END"));
    // Started before the completion, because that call blocks in the pause until its connection is
    // killed. The killer finds the connection by the text of the statement it is running.
    ConnectionKiller killer(QStringLiteral("INFO = 'DO SLEEP(20)'")); // the pause inside the grouped update
    EXPECT_THROW(conclui(1, 50100, QTime(9, 0), QTime(9, 30)), EDatabaseError);
    // The result is kept and checked only after the trigger is dropped. While the trigger exists,
    // any update of 50101 waits 20 seconds, the retry below included.
    const bool matou = killer.join();
    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tr_teste_pausa"));
    EXPECT_TRUE(matou) << killer.error().toStdString();
    EXPECT_EQ(status(50100), QStringLiteral("P"));
    EXPECT_EQ(status(50101), QStringLiteral("A"));
    // the next action reconnects
    EXPECT_TRUE(conclui(1, 50100, QTime(9, 0), QTime(9, 30)).won());
    EXPECT_EQ(status(50101), QStringLiteral("R"));
}

// Eight desks save the same appointment's entry at once: each one is written whole, in turn.
TEST_F(Conclusao, ConcurrentCompletionsEachWinInTurn)
{
    constexpr int kConexoes = 8;
    // Atomic because the eight threads add to them at the same time.
    std::atomic<int> ganhas{0}, falhas{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int c = 0; c < kConexoes; ++c)
        threads.emplace_back(QThread::create([c, &ganhas, &falhas] {
            // Each thread opens its own connection, since a Qt database connection may be used
            // only in the thread that created it.
            auto connection = makeTestConnection();
            try {
                Agenda::AgendamentoGravacao w(*connection, 1, QStringLiteral("Mesa %1").arg(c));
                // Each writer has its own end time, 09:10 for the first to 09:17 for the eighth,
                // so rows left by different writers can be told apart.
                if (w.completeMedicalRecord(50100, QTime(9, 0), QTime(9, 10 + c)).won())
                    ++ganhas;
            } catch (const AppError &) {
                // Caught inside the thread, where an escaping exception would end the whole
                // program, and counted for the check after the threads finish.
                ++falhas;
            }
        }));
    // Started only once all are created, so that their completions overlap as much as possible.
    for (auto &t : threads)
        t->start();
    // Each thread has to finish before the counters are read and before its QThread object is
    // destroyed.
    for (auto &t : threads)
        t->wait();
    EXPECT_EQ(falhas, 0);
    EXPECT_EQ(ganhas, kConexoes);
    // the last writer's end time is on the head and on every grouped row it marked
    const QTime fim = valor(QStringLiteral("SELECT ConHoraFimAtendimento FROM consulta WHERE Con_Codigo=50100")).toTime();
    // Whichever writer came last, no marked row may carry another one's end time. If the head says
    // 09:14, a row with 09:12 would mean that two completions had mixed.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM consulta WHERE con_codigoref=50100 AND Con_Status='R' "
                                   "AND ConHoraFimAtendimento <> '%1'").arg(fim.toString(QStringLiteral("hh:mm:ss"))))
                  .toInt(),
              0);
    EXPECT_EQ(status(50100), QStringLiteral("R"));
}

} // namespace
