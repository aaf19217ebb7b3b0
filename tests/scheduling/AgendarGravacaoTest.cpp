// The booking's save over a connection (Agendar::grava), the guides' cancellation and the
// routines the booking reads: what reaches the tables, desks racing for the same slots, and a
// save whose connection dies half-way.
#include "AgendaDb.h"
#include "ConnectionKiller.h"
#include "AgendaAcoesSupport.h"

#include "AgendarGravacao.h"
#include "AppError.h"
#include "DataTestConnection.h"
#include "meusProcedimentos.h"

#include <QSqlDatabase>
#include <QThread>

#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>

using namespace AgendaTeste;

namespace {

using AgendaDb::emParalelo;

// The save takes its clock from the request, so this fixed moment makes the stamps predictable:
// kHoje at 09:10:11 is written as "10/03/2026 09:10:11::" followed by the user's name. Changing
// kHoje or this time means changing the expected stamps below.
const QDateTime kAgora(kHoje, QTime(9, 10, 11));

// The helpers here insert rows through the fixture's db, while the saves under test run over conn.
// A test prepares rows, adjusts a request from pedido(), sends it through grava() and then reads
// the tables back, which matters most when conn itself is killed during the save.
class AgendarGravacaoTest : public AgendaFixture
{
public:
    void SetUp() override
    {
        // (a reset reloads the demo rows: the agenda fixture empties its tables afterwards)
        TestDatabase::reset({"vestrel35_guias.guia_tuss_novopadrao"});
        AgendaFixture::SetUp();
        exec("DELETE FROM vestrel35_guias.guia_tuss_novopadrao");
        // The race test counts this table with no filter, so a row left over from an earlier test
        // would break its expected total.
        exec("DELETE FROM vestrel35_clientes.aguarda_desistencia_agenda");
        conn = makeTestConnection();
    }

    // A guide of an appointment: status, clinic, lot.
    qint64 guia(qint64 conCodigo, const char *status, qint64 cliId = 1, const QString &lote = QStringLiteral("NULL"),
                const char *faturada = "N", const char *regTipo = "O")
    {
        QSqlQuery q(db);
        // The first two arg() calls fill %1 and %2; the last one fills %3 to %6 in a single pass.
        // The lot goes in without quotes, so the text "NULL" becomes an SQL null and "5" a number.
        const QString sql =
            QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadrao (Cli_ID, GuData, GuRegOrigem, GuRegTipo, "
                           "GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, VersaoTISS, CodigoLote, PacCodigo, "
                           "OpNumero, NumGuiaPrestador, NomePaciente, AtendimentoRN, CodigoOperadora, "
                           "NomeContratadoExecutante) VALUES (%1, NOW(), %2, '%3', 'C', '', '%4', 'A', '%5', 9, %6, "
                           "35001, 30001, NULL, 'Maria', 'N', '100234', 'Clínica')")
                .arg(cliId)
                .arg(conCodigo)
                .arg(QLatin1String(regTipo), QLatin1String(status), QLatin1String(faturada), lote);
        // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function
        // that returns void, and this one returns the new key.
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }

    QString statusGuia(qint64 guId)
    {
        return scalar(
                   QStringLiteral("SELECT GuiStatus FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(guId))
            .toString();
    }

    qint64 espera(qint64 pac, const QDate &inicio, const char *status = "A", qint64 medId = kJose, qint64 cliId = 1)
    {
        QSqlQuery q(db);
        // Start and end receive the same date, since %4 appears twice. The date is what decides
        // which entry is the patient's oldest, so tests vary it to steer the choice.
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO vestrel35_clientes.lista_espera (Cli_ID, Med_ID, Pac_Codigo, "
                                          "Esp_DataIni, Esp_DataFim, Esp_TemFim, Esp_Status, Esp_log) VALUES "
                                          "(%1, %2, %3, '%4', '%4', 'N', '%5', 'Incluiu.')")
                               .arg(cliId)
                               .arg(medId)
                               .arg(pac)
                               .arg(inicio.toString(Qt::ISODate), QLatin1String(status))))
            << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }

    QVariant colEspera(qint64 id, const char *coluna)
    {
        // A column name cannot be a bound value in SQL, so it is pasted into the text. Pass only
        // literals from the tests.
        return scalar(QStringLiteral("SELECT %1 FROM vestrel35_clientes.lista_espera WHERE Espera_Codigo=%2")
                          .arg(QLatin1String(coluna))
                          .arg(id));
    }

    // A plain new booking: no alteration, no guides to cancel, no picked waiting entry, no card
    // and no times. Each test sets just the fields it is about, so a new default here changes the
    // meaning of many tests.
    static Agendar::Pedido pedido(qint64 conCodigo, qint64 pac = 35001, qint64 op = 30001)
    {
        Agendar::Pedido p;
        p.conCodigo = conCodigo;
        p.pacCodigo = pac;
        p.opId = op;
        p.cboCodigo = QStringLiteral("225125");
        p.tipo = Agendar::Tipo::Normal;
        p.origem = QStringLiteral("C");
        p.cirurgia = QStringLiteral("N");
        p.agora = kAgora;
        return p;
    }

    // The clinic is fixed to Matriz, which is how the tests show that rows of another clinic stay
    // out of reach. Refusals come back as a Resultado, while a lost connection comes out as an
    // exception, which the two kill tests catch.
    Agendar::Resultado grava(const Agendar::Pedido &p, const QString &usuario = QStringLiteral("Bruno"))
    {
        return Agendar::grava(*conn, TestSession::Matriz, usuario, p);
    }

    std::unique_ptr<DbConnection> conn;
};

TEST_F(AgendarGravacaoTest, ANewBookingFillsTheFreeSlot)
{
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    Agendar::Pedido p = pedido(livre);
    p.matricula = QStringLiteral("0012345678");
    p.validade = QDate(2027, 12, 31);
    p.observacao = QStringLiteral("Trazer exames.");
    // Only the arrival time is given, so the arrival is written as 07:55 and the start of the
    // consultation must stay null.
    p.presenca = QTime(7, 55);
    ASSERT_EQ(grava(p), Agendar::Resultado::Gravado);
    EXPECT_EQ(col(livre, "Con_Status").toString(), "A");
    EXPECT_EQ(col(livre, "Pac_Codigo").toLongLong(), 35001);
    EXPECT_EQ(col(livre, "Op_ID").toLongLong(), 30001);
    EXPECT_EQ(col(livre, "Cbo_Codigo").toString(), "225125");
    EXPECT_EQ(col(livre, "Con_Tipo").toString(), "N");
    EXPECT_EQ(col(livre, "Con_TipoConsulta").toString(), "1");
    // The mark depends on earlier appointments with the same doctor. The patient has none here, so
    // it is "S"; the booking above then makes the second one, a week later, an "N".
    EXPECT_EQ(col(livre, "Con_PriVez").toString(), "S");
    EXPECT_EQ(col(livre, "Pac_Matricula").toString(), "0012345678");
    EXPECT_EQ(col(livre, "Con_Observ").toString(), "Trazer exames.");
    EXPECT_EQ(col(livre, "FunNomeIncluiu").toString(), "10/03/2026 09:10:11::Bruno");
    // A new booking stamps only the inclusion; the alteration stamp is kept for saves with
    // p.alteracao set.
    EXPECT_TRUE(col(livre, "FunNomeAlterou").isNull());
    EXPECT_EQ(col(livre, "ConHoraPresente").toTime(), QTime(7, 55));
    EXPECT_TRUE(col(livre, "ConHoraInicioAtendimento").isNull());

    // A second booking of the patient with the doctor is not a first visit; a Retorno writes "2".
    const qint64 outro = slot(kJose, kHoje.addDays(7), "08:00", "H");
    Agendar::Pedido p2 = pedido(outro);
    p2.tipo = Agendar::Tipo::Retorno;
    ASSERT_EQ(grava(p2), Agendar::Resultado::Gravado);
    EXPECT_EQ(col(outro, "Con_PriVez").toString(), "N");
    EXPECT_EQ(col(outro, "Con_TipoConsulta").toString(), "2");
    EXPECT_TRUE(col(outro, "Pac_Matricula").isNull()) << "no card copied unless asked";
}

TEST_F(AgendarGravacaoTest, AStampWithAHundredCharacterNameIsCutNotRefused)
{
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    const QString nome(100, QLatin1Char('n'));
    ASSERT_EQ(grava(pedido(livre), nome), Agendar::Resultado::Gravado);
    const QString stamp = col(livre, "FunNomeIncluiu").toString();
    // The date, time and separator take 21 characters, so the full stamp would have 121. Cutting
    // at 100 keeps the whole date and the first 79 letters of the name.
    EXPECT_EQ(stamp.size(), 100);
    EXPECT_TRUE(stamp.startsWith("10/03/2026 09:10:11::nnn"));
}

TEST_F(AgendarGravacaoTest, AnAlterationKeepsTheTimesOfUncheckedBoxes)
{
    // The last two arguments of slot() are extra columns and their values. The row starts with all
    // three times filled, so a save that wrote nulls for the times not given would be noticed.
    const qint64 a =
        slot(kJose, kHoje, "08:00", "A", 35001,
             QStringLiteral("FunNomeIncluiu, ConHoraPresente, ConHoraInicioAtendimento, ConHoraFimAtendimento"),
             QStringLiteral("'Ana', '07:50:00', '08:05:00', '08:20:00'"));
    Agendar::Pedido p = pedido(a, 35001, 30002);
    p.alteracao = true;
    p.origem = QStringLiteral("E");
    // Only the end time is sent: 08:40 replaces 08:20, while 07:50 and 08:05 must survive because
    // the request leaves them unset.
    p.fim = QTime(8, 40);
    ASSERT_EQ(grava(p), Agendar::Resultado::Gravado);
    EXPECT_EQ(col(a, "Con_Status").toString(), "A");
    EXPECT_EQ(col(a, "Op_ID").toLongLong(), 30002);
    EXPECT_EQ(col(a, "Con_Origem").toString(), "E");
    EXPECT_EQ(col(a, "ConHoraPresente").toTime(), QTime(7, 50));
    EXPECT_EQ(col(a, "ConHoraInicioAtendimento").toTime(), QTime(8, 5));
    EXPECT_EQ(col(a, "ConHoraFimAtendimento").toTime(), QTime(8, 40));
    EXPECT_EQ(col(a, "FunNomeIncluiu").toString(), "Ana");
    EXPECT_EQ(col(a, "FunNomeAlterou").toString(), "10/03/2026 09:10:11::Bruno");
    EXPECT_TRUE(col(a, "Con_PriVez").isNull()) << "an alteration leaves the first-visit mark";

    // Another clinic's appointment is never altered.
    const qint64 filial = slot(2, kHoje, "08:00", "A", 35011, {}, {}, TestSession::Filial);
    // The request carries a valid code, but the save runs for Matriz. The row must be looked up by
    // clinic as well as by code, and the answer is NaoEncontrado with the patient unchanged.
    Agendar::Pedido pf = pedido(filial);
    pf.alteracao = true;
    EXPECT_EQ(grava(pf), Agendar::Resultado::NaoEncontrado);
    EXPECT_EQ(col(filial, "Pac_Codigo").toLongLong(), 35011);
}

TEST_F(AgendarGravacaoTest, AnOperatorChangeCancelsOnlyTheActiveGuidesOutsideLots)
{
    const qint64 a = slot(kJose, kHoje, "08:00", "A", 35001);
    // The one guide that may be cancelled. The others each break a condition: status F and already
    // in a lot, active but tied to a lot, another register type, or another clinic.
    const qint64 ativa = guia(a, "A");
    const qint64 noLote = guia(a, "F", 1, QStringLiteral("5"), "S");
    const qint64 ativaLigadaAoLote = guia(a, "A", 1, QStringLiteral("6"), "S");
    const qint64 recurso = guia(a, "A", 1, QStringLiteral("NULL"), "N", "Q");
    const qint64 outraClinica = guia(a, "A", 2);
    // The listing and the cancellation must agree on which guides count as active, so the same
    // rows are used to check both.
    EXPECT_EQ(meusProcedimentos::guiasAtivasDaConsulta(*conn, 1, a), QList<qint64>{ativa});

    Agendar::Pedido p = pedido(a, 35001, 30002);
    p.alteracao = true;
    p.cancelaGuias = true;
    ASSERT_EQ(grava(p), Agendar::Resultado::Gravado);
    EXPECT_EQ(statusGuia(ativa), "E");
    EXPECT_EQ(statusGuia(noLote), "F");
    EXPECT_EQ(statusGuia(ativaLigadaAoLote), "A");
    EXPECT_EQ(statusGuia(recurso), "A");
    EXPECT_EQ(statusGuia(outraClinica), "A");
    EXPECT_EQ(col(a, "Op_ID").toLongLong(), 30002);

    // Nothing left to cancel: true, nothing written.
    EXPECT_TRUE(meusProcedimentos::CancelaGuiasDeUmaConsulta(*conn, 1, a));
    EXPECT_EQ(statusGuia(noLote), "F");
}

TEST_F(AgendarGravacaoTest, ABookingLostToAnotherDeskWritesNothingAtAll)
{
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    const qint64 g = guia(livre, "A");
    // The entry belongs to patient 35002, the one who will lose. The first save, for 35001,
    // therefore cannot take it through the oldest-entry rule, and any change seen later would come
    // from the losing save.
    const qint64 e = espera(35002, kHoje);
    exec(QStringLiteral("INSERT INTO vestrel35_clientes.aguarda_desistencia_agenda (Cli_ID, Con_Codigo, ada_Espera) "
                        "VALUES (1, %1, 'N')")
             .arg(livre));
    // Another desk books the slot first.
    ASSERT_EQ(grava(pedido(livre, 35001)), Agendar::Resultado::Gravado);

    // The losing request asks for every side write at once: guides cancelled, waiting flag set and
    // waiting entry booked. Each is checked below, so a write made before the slot is found taken,
    // and not undone, would show.
    Agendar::Pedido p = pedido(livre, 35002, 30002);
    p.cancelaGuias = true;
    p.esperaDesistencia = QStringLiteral("S");
    p.codigoEspera = e;
    EXPECT_EQ(grava(p, QStringLiteral("Segunda mesa")), Agendar::Resultado::HorarioOcupado);
    EXPECT_EQ(col(livre, "Pac_Codigo").toLongLong(), 35001);
    EXPECT_EQ(col(livre, "Op_ID").toLongLong(), 30001);
    EXPECT_EQ(statusGuia(g), "A");
    EXPECT_EQ(colEspera(e, "Esp_Status").toString(), "A");
    EXPECT_TRUE(colEspera(e, "Con_Codigo").isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ada_Espera FROM vestrel35_clientes.aguarda_desistencia_agenda "
                                    "WHERE Con_Codigo=%1")
                         .arg(livre))
                  .toString(),
              "N");
}

TEST_F(AgendarGravacaoTest, TheWaitingEntryBooked)
{
    // The entry picked in the search is the one booked, not the patient's oldest.
    const qint64 antiga = espera(35001, kHoje.addDays(-20));
    // The older entry starts 20 days back and this one 2 days back. The oldest-entry rule would
    // choose the other, so booking this one proves that codigoEspera has priority.
    const qint64 escolhida = espera(35001, kHoje.addDays(-2));
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    Agendar::Pedido p = pedido(livre);
    p.codigoEspera = escolhida;
    p.esperaDesistencia = QStringLiteral("S");
    ASSERT_EQ(grava(p), Agendar::Resultado::Gravado);
    EXPECT_EQ(colEspera(escolhida, "Esp_Status").toString(), "E");
    EXPECT_EQ(colEspera(escolhida, "Con_Codigo").toLongLong(), livre);
    EXPECT_EQ(colEspera(antiga, "Esp_Status").toString(), "A");
    // No flag existed for this slot before, so the save has to insert the row and not just update
    // it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ada_Espera FROM vestrel35_clientes.aguarda_desistencia_agenda "
                                    "WHERE Con_Codigo=%1")
                         .arg(livre))
                  .toString(),
              "S");

    // Without a pick, the routine books the patient's oldest waiting entry with the doctor;
    // entries with another doctor or of another clinic stay.
    const qint64 outroMedico = espera(35001, kHoje.addDays(-30), "A", kMarina);
    // Both extra entries start 30 days back, earlier than the 20 days of the expected one. If the
    // doctor or the clinic were left out of the search, one of them would be booked instead.
    const qint64 filial = espera(35001, kHoje.addDays(-30), "A", kJose, 2);
    const qint64 livre2 = slot(kJose, kHoje, "08:30", "H");
    ASSERT_EQ(grava(pedido(livre2)), Agendar::Resultado::Gravado);
    EXPECT_EQ(colEspera(antiga, "Esp_Status").toString(), "E");
    EXPECT_EQ(colEspera(antiga, "Con_Codigo").toLongLong(), livre2);
    EXPECT_EQ(colEspera(outroMedico, "Esp_Status").toString(), "A");
    EXPECT_EQ(colEspera(filial, "Esp_Status").toString(), "A");
}

TEST_F(AgendarGravacaoTest, DesksBookingTheSameSlotsHaveOneWinnerEachAndTheLosersWriteNothing)
{
    constexpr int kThreads = 8, kTentativas = 50;
    QList<qint64> alvos;
    // One slot every 300 seconds from 07:00: slot 0 is at 07:00, slot 1 at 07:05 and slot 49 at
    // 11:05, so no two share a time.
    for (int j = 0; j < kTentativas; ++j)
        alvos << slot(kMarina, kHoje, QTime(7, 0).addSecs(300 * j).toString("HH:mm").toLatin1().constData(), "H");
    // Each desk's patient waits on the list; only a winner's entry may change.
    QList<qint64> esperas;
    // Patients 35001 to 35008, one per desk, wait for the same doctor as the slots, so a winning
    // save can find its patient's entry without a pick.
    for (int i = 0; i < kThreads; ++i)
        esperas << espera(35001 + i, kHoje.addDays(-1), "A", kMarina);

    // One cell per desk and slot, each written by a single thread and read after the threads
    // finish. The vector is created at full size because atomics cannot be copied or moved, as
    // growing it would require.
    std::vector<std::array<std::atomic<bool>, kTentativas>> venceu(kThreads);
    // All eight desks must arrive before a round begins, so they go for the same slot at nearly
    // the same time. Every desk has to arrive exactly once per round.
    std::barrier sincronia(kThreads);
    QStringList erros;
    // Each desk saves over the connection it is handed, not over the fixture's conn. The threads
    // only record their results; the assertions run afterwards in the test's own thread.
    emParalelo(
        kThreads,
        [&](int i, DbConnection &c) {
            for (int j = 0; j < kTentativas; ++j) {
                Agendar::Pedido p = pedido(alvos[j], 35001 + i);
                // Every desk asks for the waiting flag, so a loser that wrote before noticing the
                // slot was taken would leave a trace.
                p.esperaDesistencia = QStringLiteral("S");
                sincronia.arrive_and_wait();
                venceu[i][j] = Agendar::grava(c, TestSession::Matriz, QStringLiteral("Mesa %1").arg(i), p)
                               == Agendar::Resultado::Gravado;
            }
        },
        erros);
    // A desk that stopped on an error leaves its remaining cells false, so the winners are only
    // worth counting when there were no errors.
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral(" | ")).toStdString();

    QList<int> vitorias(kThreads, 0);
    for (int j = 0; j < kTentativas; ++j) {
        int vencedor = -1, vencedores = 0;
        for (int i = 0; i < kThreads; ++i)
            if (venceu[i][j]) {
                vencedor = i;
                ++vencedores;
            }
        // Must stay fatal and come before the count below: with no winner, vencedor is still -1
        // and would index outside vitorias.
        ASSERT_EQ(vencedores, 1) << "slot " << j;
        ++vitorias[vencedor];
        EXPECT_EQ(col(alvos[j], "Pac_Codigo").toLongLong(), 35001 + vencedor);
        // The patient and the stamp must name the same desk; a row mixing two desks' values would
        // mean both had written to it.
        EXPECT_TRUE(col(alvos[j], "FunNomeIncluiu").toString().endsWith(QStringLiteral("::Mesa %1").arg(vencedor)));
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vestrel35_clientes.aguarda_desistencia_agenda").toInt(), kTentativas)
        << "one waiting flag per booked slot, none from the losers";
    for (int i = 0; i < kThreads; ++i) {
        // A desk that never won left its patient's entry waiting.
        EXPECT_EQ(colEspera(esperas[i], "Esp_Status").toString(), vitorias[i] > 0 ? "E" : "A") << i;
    }
}

// A save with an operator change whose connection is killed between the guides' cancellation
// and the appointment's write (a test-only trigger sleeps on the write): the guides stay
// active, the appointment unchanged, and the save fails loudly.
TEST_F(AgendarGravacaoTest, ASaveKilledBetweenTheGuidesAndTheAppointmentLeavesBothAsTheyWere)
{
    const qint64 a = slot(kJose, kHoje, "08:00", "A", 35001);
    const qint64 g = guia(a, "A");
    // The guides are cancelled earlier in the same save, so sleeping on the appointment's update
    // holds it exactly between the two writes. The IF limits the wait to this appointment; 20
    // seconds gives the killer time to find the connection.
    TestDatabase::execAsRoot(QStringLiteral("CREATE OR REPLACE TRIGGER vestrel35_clientes.teste_dorme_agendar BEFORE "
                                            "UPDATE ON vestrel35_clientes.consulta "
                                            "FOR EACH ROW BEGIN IF NEW.Con_Codigo = %1 THEN DO SLEEP(20); END IF; END")
                                 .arg(a));
    // Drops the trigger on every way out of the test, including an early return from an assertion.
    // Left behind, it would delay later updates of an appointment with the same code.
    struct Limpa
    {
        ~Limpa()
        {
            TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.teste_dorme_agendar"));
        }
    } limpa;

    // Created before the save, because grava() blocks this thread. While the trigger sleeps, the
    // server's process list shows the trigger's own statement and not the UPDATE, so that is the
    // text to match.
    ConnectionKiller vigia(QStringLiteral("INFO = 'DO SLEEP(20)'"));
    Agendar::Pedido p = pedido(a, 35001, 30002);
    p.alteracao = true;
    p.cancelaGuias = true;
    bool falhou = false;
    try {
        grava(p);
    } catch (const std::exception &) {
        falhou = true;
    }
    // Checked along with falhou, so that a save that failed for some other reason does not pass
    // for one cut off by the kill.
    EXPECT_TRUE(vigia.join()) << vigia.error().toStdString();
    EXPECT_TRUE(falhou) << "the user is told the save failed";
    // The cancellation had already been sent, but not committed. The server rolls back the open
    // transaction of a killed connection, which returns the guide to "A"; a commit between the two
    // steps would leave it "E".
    EXPECT_EQ(statusGuia(g), "A");
    EXPECT_EQ(col(a, "Op_ID").toLongLong(), 30001);
    EXPECT_TRUE(col(a, "FunNomeAlterou").isNull());
}

// A booking that loses the server at its locking read (another desk holds the slot's row, so it
// waits there) is a failed save: the whole transaction is undone, and the message says that
// nothing was saved, not that data were not read.
TEST_F(AgendarGravacaoTest, ASaveLostAtItsLockingReadSaysNothingWasSaved)
{
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    const qint64 g = guia(livre, "A");
    QSqlDatabase outra = TestDatabase::connection(QStringLiteral("outra-mesa"));
    QSqlQuery segura(outra);
    ASSERT_TRUE(segura.exec(QStringLiteral("START TRANSACTION")));
    // The row lock lasts until this transaction ends. The save must then wait at its own locking
    // read, which gives the killer a stable point to hit without a trigger.
    ASSERT_TRUE(segura.exec(
        QStringLiteral("SELECT Con_Codigo FROM vestrel35_clientes.consulta WHERE Con_Codigo = %1 FOR UPDATE")
            .arg(livre)));
    // The pattern begins with the columns the save reads, so it cannot match the other desk's
    // query, which selects Con_Codigo. Changing the column order of that read in the save means
    // changing this text too.
    ConnectionKiller vigia(QStringLiteral("INFO LIKE 'SELECT Con_Status, Pac_Codigo%FOR UPDATE'"));
    Agendar::Pedido p = pedido(livre, 35002, 30002);
    p.cancelaGuias = true;
    QString mensagem;
    try {
        grava(p);
    } catch (const EDatabaseError &e) {
        // Only EDatabaseError is caught: another exception type would fail the test by itself, and
        // a save that did not throw would leave the message empty and fail the comparison below.
        mensagem = e.message();
    }
    EXPECT_TRUE(vigia.join()) << vigia.error().toStdString();
    // Releases the row only after the killer is done; letting go earlier would allow the save to
    // get the lock and go through.
    segura.exec(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(mensagem, QStringLiteral("A conexão com o servidor foi perdida. Nada foi gravado; tente novamente."));
    EXPECT_EQ(col(livre, "Con_Status").toString(), "H");
    EXPECT_EQ(statusGuia(g), "A");
}

// --- the routines the booking reads ------------------------------------------------------------

TEST_F(AgendarGravacaoTest, LastAppointmentsOfThePatientWithTheDoctor)
{
    // Fourteen days of appointments, odd days back "R" and even ones "F". With the future one
    // below they are more than the twelve rows expected, so the routine's limit is put to work.
    for (int d = 0; d < 14; ++d)
        slot(kJose, kHoje.addDays(-d), "08:00", d % 2 ? "R" : "F", 35001);
    slot(kJose, kHoje.addDays(1), "08:00", "H");
    slot(kMarina, kHoje.addDays(1), "09:00", "A", 35001);
    slot(kJose, kHoje.addDays(2), "09:00", "G", 35001);
    slot(kJose, kHoje.addDays(3), "09:00", "A", 35011, {}, {}, TestSession::Filial);
    const qint64 futura = slot(kJose, kHoje.addDays(5), "10:00", "A", 35001);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("CALL vestrel35_clientes.sp_obterultimasconsultaspac(1, 35001, 1)"));
    QList<qint64> codigos;
    // A date later than any in the test lets the first row pass. From then on each row is compared
    // with the one before, which checks newest-first order and allows equal dates.
    QDate anterior(2100, 1, 1);
    while (q.next()) {
        codigos << q.value("Con_Codigo").toLongLong();
        EXPECT_LE(q.value("Con_Data").toDate(), anterior);
        anterior = q.value("Con_Data").toDate();
        EXPECT_EQ(q.value("Tipo").toString(), "Consulta");
    }
    ASSERT_EQ(codigos.size(), 12);
    EXPECT_EQ(codigos.first(), futura);
}

TEST_F(AgendarGravacaoTest, AbsencesOfTheLastYear)
{
    // Returns the raw variant and not a number, because a patient with no appointments gives null,
    // which a conversion would turn into 0.
    auto total = [this] {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("CALL vestrel35_clientes.sp_contar_status_consulta_ultimo_ano(1, 35001)"));
        EXPECT_TRUE(q.next());
        return q.value(0);
    };
    // The real date and not kHoje: the routine receives no date, so its year has to be counted
    // from the current day.
    const QDate hoje = QDate::currentDate();
    EXPECT_TRUE(total().isNull());
    // This row and the next two are the ones counted: statuses C, F and T, 10, 300 and 1 days
    // back, with two different doctors. The doctor makes no difference, unlike in the list of last
    // appointments.
    slot(kJose, hoje.addDays(-10), "08:00", "C", 35001);
    slot(kJose, hoje.addDays(-300), "08:00", "F", 35001);
    slot(kMarina, hoje.addDays(-1), "08:00", "T", 35001);
    slot(kJose, hoje.addDays(-400), "08:00", "F", 35001); // more than a year ago
    slot(kJose, hoje.addDays(-5), "08:00", "R", 35001);   // done
    slot(kJose, hoje.addDays(-5), "08:00", "F", 35011, {}, {}, TestSession::Filial);
    EXPECT_EQ(total().toDouble(), 3.0);
}

TEST_F(AgendarGravacaoTest, AppointmentsWaitingForACancellation)
{
    auto aguardando = [this](qint64 con, const char *espera) {
        exec(
            QStringLiteral("INSERT INTO vestrel35_clientes.aguarda_desistencia_agenda (Cli_ID, Con_Codigo, ada_Espera) "
                           "VALUES (1, %1, '%2')")
                .arg(con)
                .arg(QLatin1String(espera)));
    };
    const qint64 a = slot(kJose, kHoje.addDays(3), "08:00", "A", 35001);
    const qint64 j = slot(kJose, kHoje.addDays(4), "08:00", "J", 35002);
    aguardando(a, "S");
    aguardando(j, "S");
    // From here on each row misses one condition: status T, flag "N", a date before the one asked
    // for, and another doctor. The two above, with statuses A and J, meet them all.
    aguardando(slot(kJose, kHoje.addDays(3), "09:00", "T", 35003), "S");
    aguardando(slot(kJose, kHoje.addDays(3), "09:30", "A", 35004), "N");
    aguardando(slot(kJose, kHoje.addDays(-1), "09:00", "A", 35005), "S");
    aguardando(slot(kMarina, kHoje.addDays(3), "09:00", "A", 35006), "S");
    // The routine takes its reference date as an argument, so the fixed kHoje works here whatever
    // day the test runs.
    auto lista = [this](const QString &nome) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("CALL vestrel35_clientes.sp_agendalistaaguardadesistencia(1, 1, '%1', '%2')")
                               .arg(kHoje.toString(Qt::ISODate), nome)));
        QList<qint64> l;
        while (q.next())
            l << q.value("Con_Codigo").toLongLong();
        return l;
    };
    // The order is part of the check: a is three days ahead and j four, so the earlier appointment
    // comes first.
    EXPECT_EQ(lista({}), (QList<qint64>{a, j}));
    EXPECT_EQ(lista(QStringLiteral("Maria")), QList<qint64>{a});
    // Unescaped in a LIKE, "%" would match every name and bring back both appointments. An empty
    // list shows that the typed text is searched for literally.
    EXPECT_TRUE(lista(QStringLiteral("%")).isEmpty()) << "'%' matches itself";
    EXPECT_TRUE(lista(QStringLiteral("_")).isEmpty()) << "'_' matches itself";
}

} // namespace
