// Desks racing for the same slots, each with its own connection: transfers against bookings,
// two pastes of one copied appointment; and a paste whose connection dies before its last write.
#include "AgendaDb.h"
#include "ConnectionKiller.h"
#include "AgendaAcoesSupport.h"

#include "AgendaAcoesRegras.h"
#include "AppError.h"
#include "AgendamentoGravacao.h"
#include "DataTestConnection.h"

#include <QSqlDatabase>
#include <QThread>

#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>

using namespace AgendaTeste;
using Agenda::AppointmentStatus;
using AgendaMenu::Item;

namespace {

using AgendaDb::emParalelo;

// Races several desks for the same rows and checks that one of them wins and the loser leaves no
// trace. Each desk is a thread with its own connection and its own AgendamentoGravacao; a barrier
// releases the desks together at each round, and each notes in an atomic table whether its write
// won. Once emParalelo has returned, the main thread checks that table against the rows in the
// database. The last test goes through the form's menu instead and has the connection killed in
// the middle of a paste.
QString horaDe(int minutos)
{
    // Counts from 07:00 in minutes: horaDe(0) is "07:00" and horaDe(5 * 49) is "11:05". QTime
    // wraps at midnight, so from 1020 minutes on the times would start again at "00:00".
    return QTime(7, 0).addSecs(minutos * 60).toString(QStringLiteral("HH:mm"));
}

class CorridaTest : public AgendaFixture
{};

} // namespace

TEST_F(CorridaTest, TransfersAndBookingsIntoTheSameFreeSlotsHaveOneWinnerEach)
{
    // Four even desks and four odd ones, so each round has both kinds of write going for one slot.
    constexpr int kThreads = 8, kTentativas = 50;
    QList<qint64> alvos;
    for (int j = 0; j < kTentativas; ++j)
        alvos << slot(kMarina, kHoje, horaDe(5 * j).toLatin1().constData(), "H");
    // The odd threads paste appointments of their own (one day each), the even ones book.
    QHash<int, QList<qint64>> origens;
    // Days 1, 3, 5 and 7 after kHoje, one per odd desk. No source is shared, so the target slot is
    // the only row the desks fight over.
    for (int i = 1; i < kThreads; i += 2)
        for (int j = 0; j < kTentativas; ++j)
            origens[i] << slot(kJose, kHoje.addDays(i), horaDe(5 * j).toLatin1().constData(), "A", 35001);
    // Counted after the setup rows exist, so a later difference comes from the racing writes
    // alone.
    const int linhasAntes = scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta").toInt();

    // Sized at construction because atomics can be neither copied nor moved, which rules out
    // growing the vector. Desk i writes only row i.
    std::vector<std::array<std::atomic<bool>, kTentativas>> venceu(kThreads);
    // The count must equal the number of threads, and each thread must arrive once per round, or
    // the others wait forever.
    std::barrier sincronia(kThreads);
    QStringList erros;
    emParalelo(
        kThreads,
        [&](int i, DbConnection &conn) {
            // The desk name ends up in FunNomeIncluiu of the slot it wins, which lets the checks
            // below tie a row to its winner.
            Agenda::AgendamentoGravacao w(conn, TestSession::Matriz, QStringLiteral("Mesa %1").arg(i));
            for (int j = 0; j < kTentativas; ++j) {
                sincronia.arrive_and_wait();
                // Desk 4 books patient 35006, while the pastes carry 35001, so the patient in the
                // slot also tells who won.
                const Agenda::WriteResult r =
                    i % 2 == 0 ? w.bookFreeSlot(alvos[j], {{QStringLiteral("Pac_Codigo"), 35002 + i},
                                                           {QStringLiteral("Op_ID"), 30001},
                                                           {QStringLiteral("Con_Tipo"), QStringLiteral("N")}})
                               : w.pasteTransfer(origens[i][j], AppointmentStatus::Agendado, alvos[j], kMarina);
                venceu[i][j] = r.won();
            }
        },
        erros);
    // Stops here on an error, because a desk that failed would leave flags at false that look like
    // lost rounds.
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral(" | ")).toStdString();

    int colagens = 0;
    for (int j = 0; j < kTentativas; ++j) {
        int vencedor = -1, vencedores = 0;
        for (int i = 0; i < kThreads; ++i)
            if (venceu[i][j]) {
                vencedor = i;
                ++vencedores;
            }
        // Has to be an ASSERT: with no winner vencedor stays -1 and the checks below would look
        // for a desk that does not exist.
        ASSERT_EQ(vencedores, 1) << "slot " << j;
        EXPECT_EQ(col(alvos[j], "Con_Status").toString(), QStringLiteral("A"));
        EXPECT_EQ(col(alvos[j], "FunNomeIncluiu").toString(), QStringLiteral("Mesa %1").arg(vencedor));
        EXPECT_EQ(col(alvos[j], "Pac_Codigo").toLongLong(), vencedor % 2 == 0 ? 35002 + vencedor : 35001);
        for (int i = 1; i < kThreads; i += 2) {
            const qint64 o = origens[i][j];
            const QByteArray hora = horaDe(5 * j).toLatin1();
            // A won paste turns its source into "T" and adds a free "H" row at the same time, so
            // it leaves one row more than before.
            if (venceu[i][j]) {
                ++colagens;
                EXPECT_EQ(letrasAs(kJose, kHoje.addDays(i), hora.constData()), (QStringList{"T", "H"}));
            } else {
                // The loser wrote nothing: the source as it was, no free row beside it.
                EXPECT_EQ(letrasAs(kJose, kHoje.addDays(i), hora.constData()), QStringList{"A"});
                EXPECT_TRUE(col(o, "Con_Observ").isNull());
                EXPECT_TRUE(col(o, "FunNomeAlterou").isNull());
            }
        }
    }
    // Bookings fill the existing slot and add no row. If pastes win 20 of the 50 rounds, the table
    // must have grown by exactly 20.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta").toInt(), linhasAntes + colagens);
}

TEST_F(CorridaTest, TwoDesksPastingOneCopyIntoTwoSlotsMoveItOnce)
{
    constexpr int kRodadas = 30;
    QList<qint64> origens;
    QList<std::array<qint64, 2>> alvos;
    for (int k = 0; k < kRodadas; ++k) {
        const QByteArray hora = horaDe(5 * k).toLatin1();
        origens << slot(kJose, kHoje, hora.constData(), "J", 35001);
        // Desk 0 pastes into today's slot and desk 1 into tomorrow's, so the copied source is the
        // only row in dispute.
        alvos << std::array<qint64, 2>{slot(kMarina, kHoje, hora.constData(), "H"),
                                       slot(kMarina, kHoje.addDays(1), hora.constData(), "H")};
    }
    std::barrier sincronia(2);
    QStringList erros;
    std::array<std::array<std::atomic<bool>, kRodadas>, 2> venceu{};
    emParalelo(
        2,
        [&](int i, DbConnection &conn) {
            Agenda::AgendamentoGravacao w(conn, TestSession::Matriz, QStringLiteral("Mesa %1").arg(i));
            for (int k = 0; k < kRodadas; ++k) {
                sincronia.arrive_and_wait();
                // Both desks pass the same source and the status it had when copied, "J". The
                // first paste changes that status, and the second must then lose.
                venceu[i][k] = w.pasteTransfer(origens[k], AppointmentStatus::Confirmado, alvos[k][i], kMarina).won();
            }
        },
        erros);
    ASSERT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral(" | ")).toStdString();
    for (int k = 0; k < kRodadas; ++k) {
        SCOPED_TRACE(k);
        // Fails both when the two desks win, which would duplicate the appointment, and when
        // neither does.
        EXPECT_NE(venceu[0][k].load(), venceu[1][k].load());
        const QByteArray hora = horaDe(5 * k).toLatin1();
        EXPECT_EQ(letrasAs(kJose, kHoje, hora.constData()), (QStringList{"T", "H"}));
        const int vencedor = venceu[0][k] ? 0 : 1;
        // The moved appointment starts again as "A", although its source was the confirmed "J".
        EXPECT_EQ(col(alvos[k][vencedor], "Con_Status").toString(), QStringLiteral("A"));
        EXPECT_EQ(col(alvos[k][1 - vencedor], "Con_Status").toString(), QStringLiteral("H"));
        EXPECT_TRUE(col(alvos[k][1 - vencedor], "Pac_Codigo").isNull());
    }
}

// A paste whose connection is killed while its last write (the free row at the source's time)
// waits in a test-only trigger: the transaction never completes, every row is as before and the
// user sees the error box.
TEST_F(CorridaTest, APasteKilledBeforeItsLastWriteLeavesEveryRowAsItWas)
{
    const qint64 origem =
        slot(kJose, kHoje, "09:00", "A", 35001, QStringLiteral("Con_Observ"), QStringLiteral("'Nota'"));
    const qint64 alvo = slot(kJose, kHoje, "10:00", "H");
    // Sleeps only for a free row at 09:00, which is the one the paste inserts beside its source;
    // other inserts get 0 and pass at once. The result goes into a user variable because a trigger
    // may not return a result set.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE OR REPLACE TRIGGER vestrel35_clientes.teste_dorme_insercao BEFORE INSERT ON "
        "vestrel35_clientes.consulta "
        "FOR EACH ROW SET @teste_dormiu = IF(NEW.Con_Status = 'H' AND NEW.Con_Hora = '09:00', SLEEP(20), 0)"));
    // Drops the trigger from a destructor, so it also goes when an ASSERT leaves the test early
    // and does not slow down later tests.
    struct Limpa
    {
        ~Limpa()
        {
            TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.teste_dorme_insercao"));
        }
    } limpa;
    // Without the trigger the insert would not pause, and there would be nothing to catch while it
    // runs.
    ASSERT_EQ(
        scalar("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_NAME='teste_dorme_insercao'").toInt(),
        1);
    open();
    dialogs.answerMessageBox(Dialogs::Ok, AgendaAcoes::kMsgCopiado);
    menu(Item::Copiar, origem);

    // The server's administrator watches for the sleeping insert and kills its connection.
    ConnectionKiller vigia(
        QStringLiteral("(INFO LIKE 'INSERT INTO vestrel35_clientes.consulta%' OR INFO LIKE '%SLEEP(20)%')"));
    dialogs.acceptError();
    menu(Item::Colar, alvo);
    EXPECT_TRUE(vigia.join()) << vigia.error().toStdString();
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 1);

    // By the time the connection dies the paste has got past its earlier writes, so these values
    // hold only if the whole transaction was rolled back.
    EXPECT_EQ(col(origem, "Con_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(col(origem, "Con_Observ").toString(), QStringLiteral("Nota"));
    EXPECT_EQ(col(alvo, "Con_Status").toString(), QStringLiteral("H"));
    EXPECT_TRUE(col(alvo, "Pac_Codigo").isNull());
    EXPECT_EQ(letrasAs(kJose, kHoje, "09:00"), QStringList{"A"});
    EXPECT_EQ(frmAgendaConsulta::CCodigoTransfere, origem) << "the copy waits for another try";
}
