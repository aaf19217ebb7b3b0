// The slot writes on the test database: what each one writes, what it refuses, races between
// desks (threads with connections of their own) and a connection lost in the middle of a series.
#include "ConnectionKiller.h"
#include "AgendaDb.h"
#include "AppError.h"
#include "AgendamentoGravacao.h"

#include <gtest/gtest.h>

#include <QSet>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <random>

using namespace Agenda;
using namespace AgendaDb;

namespace {

// Fixture for the slot writes. A test acts through AgendamentoGravacao and then reads the rows
// back, because the returned outcome alone would not show a write that changed too much or left
// half its rows behind. Tests that loop over cases call resetAgenda() again for each one, since
// the cases change the same few rows.
class AgendamentoGravacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetAgenda();
        conn = makeTestConnection();
    }
    // Builds a writer on the fixture's connection for one clinic and one desk. The user name ends
    // up in FunNomeIncluiu or FunNomeAlterou, so tests that check the author pass a name of their
    // own instead of the default.
    AgendamentoGravacao writes(const QString &user = QStringLiteral("Mesa 1"), qint64 cli = 1)
    {
        return AgendamentoGravacao(*conn, cli, user);
    }
    // Belongs to the test's main thread. The desks in the race tests get the connection handed to
    // their thread, and killDuring opens one more, so that this one is not the one cut.
    std::unique_ptr<DbConnection> conn;
};

// Covers the three answers a booking can get: won, lost because the slot is not free for this
// desk, and an exception when the call itself is malformed. After each refusal the row is read
// again to show that it kept its values.
TEST_F(AgendamentoGravacaoTest, BooksAFreeSlotOnlyOnce)
{
    const qint64 livre = livreDoDia(hojeDesdeSegunda(), 0);
    auto w = writes(QStringLiteral("Bruno Recepção"));
    // The note holds a quote, double quotes, a percent sign and %1, which would come back damaged
    // if it were pasted into the SQL text or run through QString::arg. The column con_tipo is
    // given in another case than the Con_Tipo read below, so the check of column names must not
    // depend on case.
    const WriteResult r = w.bookFreeSlot(livre, {{QStringLiteral("Pac_Codigo"), 35001},
                                                 {QStringLiteral("Op_ID"), 30001},
                                                 {QStringLiteral("con_tipo"), QStringLiteral("N")},
                                                 {QStringLiteral("Con_Observ"), QStringLiteral("50% d'O \"x\" %1")}});
    EXPECT_TRUE(r.won());
    QSqlRecord rec = row(livre);
    EXPECT_EQ(rec.value("Con_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(rec.value("Pac_Codigo").toLongLong(), 35001);
    EXPECT_EQ(rec.value("Con_Tipo").toString(), QStringLiteral("N"));
    EXPECT_EQ(rec.value("Con_Observ").toString(), QStringLiteral("50% d'O \"x\" %1"));
    EXPECT_EQ(rec.value("FunNomeIncluiu").toString(), QStringLiteral("Bruno Recepção"));

    // A second desk that read the slot free is told and writes nothing.
    auto outra = writes(QStringLiteral("Outra Mesa"));
    // The slot now has status A, so the second booking finds no free row to take. The first desk's
    // patient and name must both survive, which shows that the refused call did not write even
    // part of its columns.
    EXPECT_EQ(outra.bookFreeSlot(livre, {{QStringLiteral("Pac_Codigo"), 35002}}).outcome, WriteOutcome::Lost);
    EXPECT_EQ(row(livre).value("Pac_Codigo").toLongLong(), 35001);
    EXPECT_EQ(row(livre).value("FunNomeIncluiu").toString(), QStringLiteral("Bruno Recepção"));

    // Another clinic's free slot is out of reach; a booking without a patient or with a column
    // that is not the booking's is a programming error.
    const qint64 livreFilial = 40000 + 3 * 168 + hojeDesdeSegunda() * 6;
    // The writer works for clinic 1 and the row belongs to another, so the clinic has to be part
    // of the condition. The id is computed: with hojeDesdeSegunda() at 2 it is 40000 + 504 + 12 =
    // 40516. The answer is Lost, the same as for a taken slot, and not an exception.
    EXPECT_EQ(w.bookFreeSlot(livreFilial, {{QStringLiteral("Pac_Codigo"), 35001}}).outcome, WriteOutcome::Lost);
    EXPECT_TRUE(row(livreFilial).value("Pac_Codigo").isNull());
    // Both malformed calls aim at the next row, which is still free, so that only the bad values
    // can be the cause of the refusal. The letter H read afterwards shows that the exception came
    // with nothing written.
    EXPECT_THROW(w.bookFreeSlot(livre + 1, {{QStringLiteral("Op_ID"), 30001}}), AppError);
    EXPECT_THROW(w.bookFreeSlot(livre + 1, {{QStringLiteral("Pac_Codigo"), 1}, {QStringLiteral("Cli_ID"), 2}}),
                 AppError);
    EXPECT_EQ(row(livre + 1).value("Con_Status").toString(), QStringLiteral("H"));
}

TEST_F(AgendamentoGravacaoTest, StatusChangesWritePresenceTimeAndTheirAuthor)
{
    // The time is passed in rather than read from the clock, so the expected 14:07:33 is exact to
    // the second.
    const QTime agora(14, 7, 33);
    // One change: lido is the status the desk believes the row has, acao what it asks for, and
    // ganha, status and presente what must be found afterwards. For a lost case, status is the
    // letter the row had before.
    struct Case {
        const char *what; qint64 codigo; AppointmentStatus lido; AppointmentAction acao;
        bool ganha; const char *status; const char *presente; // presente: expected ConHoraPresente ("" = NULL)
    };
    using S = AppointmentStatus;
    using A = AppointmentAction;
    // ConHoraPresente marks the arrival, not the last change. It is set when a patient without one
    // becomes waiting or present, kept at 11:05:00 when a waiting patient becomes present, and
    // cleared by confirmed or missed. In the last case the status read agrees with the row, so the
    // loss comes from the row being free and not from a stale read.
    const Case cases[] = {
        {"booked to present: arrival time now", kAgendado, S::Agendado, A::Presente, true, "P", "14:07:33"},
        {"waiting to present keeps its arrival time", kEmEspera, S::EmEspera, A::Presente, true, "P", "11:05:00"},
        {"present to confirmed clears it", kPresente, S::Presente, A::Confirmado, true, "J", ""},
        {"confirmed to waiting: now", kConfirmado, S::Confirmado, A::ColocarEmEspera, true, "E", "14:07:33"},
        {"cancelled row set to missed", kCancelado, S::Cancelado, A::Falta, true, "F", ""},
        {"read with another status: lost", kAgendado, S::Confirmado, A::Realizado, false, "A", ""},
        {"free row: lost", 40857, S::Livre, A::Agendado, false, "H", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetAgenda();
        const WriteResult r = writes(QStringLiteral("Dr. Quem")).changeStatus(c.codigo, c.lido, c.acao, agora);
        EXPECT_EQ(r.won(), c.ganha);
        const QSqlRecord rec = row(c.codigo);
        EXPECT_EQ(rec.value("Con_Status").toString(), QString::fromUtf8(c.status));
        // A NULL column becomes a null QString, which Qt compares as equal to the empty string in
        // the table.
        const QString presente = rec.value("ConHoraPresente").isNull() ? QString()
                                                                        : rec.value("ConHoraPresente").toString();
        EXPECT_EQ(presente, QString::fromUtf8(c.presente));
        // The name has to appear exactly when the change won. A lost change that still stamped its
        // author would blame a desk for something it did not do.
        if (c.ganha)
            EXPECT_EQ(rec.value("FunNomeAlterou").toString(), QStringLiteral("Dr. Quem"));
        else
            EXPECT_NE(rec.value("FunNomeAlterou").toString(), QStringLiteral("Dr. Quem"));
    }
    // Cancelling also has to leave a new free row, which a plain status change does not do, so it
    // is refused here with an exception and goes through cancel() instead.
    EXPECT_THROW(writes().changeStatus(kAgendado, S::Agendado, A::Cancelar, agora), AppError);
}

// The status read matches the row in each case, so a loss can only come from the payout, lot or
// billing columns. They are set by direct SQL after the desk's supposed read, which is why the
// test has to sit in the writing statement.
TEST_F(AgendamentoGravacaoTest, FinalizedAppointmentsAreRefusedInsideTheStatement)
{
    using S = AppointmentStatus;
    using A = AppointmentAction;
    // The member set is a piece of SQL placed after SET in the UPDATE below, so one case can
    // change several columns.
    struct Case { const char *what; const char *set; A acao; bool ganha; };
    // The lot only counts when positive: 5 refuses and -1 does not. For present the finalized test
    // applies only together with a guide number, so ID_Lote=5 alone wins and the same lot with a
    // guide number loses. A guide number by itself refuses nothing.
    const Case cases[] = {
        {"paid out", "Con_repasse='S'", A::Confirmado, false},
        {"private payout", "Con_RepasseParticular='S'", A::Falta, false},
        {"in a lot", "ID_Lote=5", A::Agendado, false},
        {"payment closed", "Con_FatFinaliz='F'", A::ColocarEmEspera, false},
        {"negative lot", "ID_Lote=-1", A::Confirmado, true},
        {"present without a guide number: no test", "ID_Lote=5", A::Presente, true},
        {"present with a guide number in a lot", "ID_Lote=5, Con_NumGuia='000000000040850'", A::Presente, false},
        {"done with a guide number, not finalized", "Con_NumGuia='000000000040850'", A::Realizado, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetAgenda();
        // The two arg() calls run one after the other, so a case text containing %2 would swallow
        // the id. None of the texts above has a percent sign.
        run(QStringLiteral("UPDATE vestrel35_clientes.consulta SET %1 WHERE Con_Codigo=%2")
                .arg(QString::fromUtf8(c.set)).arg(kAgendado));
        EXPECT_EQ(writes().changeStatus(kAgendado, S::Agendado, c.acao, QTime(9, 0)).won(), c.ganha);
        // The letter must have moved away from A exactly when the change won. This holds because
        // no winning case asks for Agendado, which would leave the letter at A.
        EXPECT_EQ(row(kAgendado).value("Con_Status").toString() != QStringLiteral("A"), c.ganha);
    }
    resetAgenda();
    run(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_repasse='S' WHERE Con_Codigo=%1").arg(kAgendado));
    // cancel() obeys the same rule. The count of 1 at that time shows that the refused cancel did
    // not insert its free row either.
    EXPECT_EQ(writes().cancel(kAgendado, S::Agendado).outcome, WriteOutcome::Lost);
    EXPECT_EQ(row(kAgendado).value("Con_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(count(QStringLiteral("Med_ID=1 AND Con_Data=CURDATE() AND Con_Hora='11:00'")), 1);
}

TEST_F(AgendamentoGravacaoTest, CancelLeavesTheCancelledRowAndANewFreeOne)
{
    const WriteResult r = writes(QStringLiteral("Bruno Recepção")).cancel(kAgendado, AppointmentStatus::Agendado);
    // These are ASSERTs because the rest of the test reads the new row by the id in the result,
    // which means nothing when the cancel did not win.
    ASSERT_TRUE(r.won());
    ASSERT_GT(r.newConCodigo, 0);
    const QSqlRecord velho = row(kAgendado), novo = row(r.newConCodigo);
    EXPECT_EQ(velho.value("Con_Status").toString(), QStringLiteral("C"));
    EXPECT_EQ(velho.value("Pac_Codigo").toLongLong(), 35001);
    EXPECT_EQ(velho.value("FunNomeAlterou").toString(), QStringLiteral("Bruno Recepção"));
    EXPECT_EQ(novo.value("Con_Status").toString(), QStringLiteral("H"));
    EXPECT_TRUE(novo.value("Pac_Codigo").isNull());
    // The new row must offer the same time of the same doctor in the same clinic, so these columns
    // are compared with the cancelled row. The patient stays behind on the old row.
    for (const char *col : {"Cli_ID", "Con_Data", "Con_Hora", "Med_ID", "Con_Origem", "Con_Data_Horario"})
        EXPECT_EQ(novo.value(col), velho.value(col)) << col;

    // Cancelling it again from the letter it was read with is lost and adds no second free row.
    EXPECT_EQ(writes().cancel(kAgendado, AppointmentStatus::Agendado).outcome, WriteOutcome::Lost);
    // Two rows now share the time: the cancelled one and its free successor. A third would let the
    // same time be booked twice.
    EXPECT_EQ(count(QStringLiteral("Med_ID=1 AND Con_Data=CURDATE() AND Con_Hora='11:00'")), 2);
}

// A paste touches three rows: the target gets the booking, the source becomes T, and a new free
// row takes over the source's old time. The test reads all three.
TEST_F(AgendamentoGravacaoTest, PasteBooksTheTargetMarksTheSourceAndFreesItsTime)
{
    const qint64 alvo = livreDoDia(hojeDesdeSegunda() + 1, 2); // tomorrow 09:00
    // The source gets a note first, to show that the transfer text is added after an existing note
    // and does not replace it.
    run(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Observ='Trazer exames.' WHERE Con_Codigo=%1")
            .arg(kAgendado));
    // The last argument is the doctor written to the target row and not a condition on it: the
    // same slot is pasted with 32001 here and with 1 in the test that cuts the paste.
    const WriteResult r =
        writes(QStringLiteral("Bruno Recepção")).pasteTransfer(kAgendado, AppointmentStatus::Agendado, alvo, 32001);
    ASSERT_TRUE(r.won());
    const QSqlRecord fonte = row(kAgendado), destino = row(alvo), livre = row(r.newConCodigo);
    EXPECT_EQ(destino.value("Con_Status").toString(), QStringLiteral("A"));
    EXPECT_EQ(destino.value("Med_ID").toLongLong(), 32001);
    EXPECT_EQ(destino.value("FunNomeIncluiu").toString(), QStringLiteral("Bruno Recepção"));
    for (const char *col : {"Pac_Codigo", "Con_Tipo", "Op_ID", "Con_PriVez", "Con_Origem", "Cbo_Codigo"})
        EXPECT_EQ(destino.value(col), fonte.value(col)) << col;
    // The target receives the note as it was before the transfer. The sentence about where the
    // appointment went belongs to the source alone.
    EXPECT_EQ(destino.value("Con_Observ").toString(), QStringLiteral("Trazer exames."));
    EXPECT_EQ(fonte.value("Con_Status").toString(), QStringLiteral("T"));
    EXPECT_EQ(fonte.value("Con_Observ").toString(),
              QStringLiteral("Trazer exames. transferido para: %1, 09:00")
                  .arg(QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(livre.value("Con_Status").toString(), QStringLiteral("H"));
    EXPECT_TRUE(livre.value("Pac_Codigo").isNull());
    for (const char *col : {"Cli_ID", "Con_Data", "Con_Hora", "Med_ID", "Con_Origem", "Con_Data_Horario"})
        EXPECT_EQ(livre.value(col), fonte.value(col)) << col;
}

TEST_F(AgendamentoGravacaoTest, PasteIsRefusedWholeWhenSourceOrTargetChanged)
{
    // The id is worked out once and used after several resets, so it relies on resetAgenda()
    // giving the rows the same ids again.
    const qint64 alvo = livreDoDia(hojeDesdeSegunda() + 1, 2);
    // The member prepare is SQL run after the reset and before the paste, playing the part of
    // another desk that acted between copy and paste. It is empty when the standard rows already
    // give the situation.
    struct Case { const char *what; QString prepare; qint64 fonte; qint64 destino; WriteOutcome outcome; };
    // A source that changed or was finalized is Lost, while one that no longer exists is NotFound,
    // so a caller can tell the two apart. In the last three cases the target is free and could
    // have been booked.
    const Case cases[] = {
        {"target already booked", {}, kAgendado, kConfirmado, WriteOutcome::Lost},
        {"source changed since the copy", QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='J' "
                                                         "WHERE Con_Codigo=40850"),
         kAgendado, alvo, WriteOutcome::Lost},
        {"source finalized since the copy", QStringLiteral("UPDATE vestrel35_clientes.consulta SET ID_Lote=3 "
                                                           "WHERE Con_Codigo=40850"),
         kAgendado, alvo, WriteOutcome::Lost},
        {"source gone", QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo=40850"), kAgendado,
         alvo, WriteOutcome::NotFound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetAgenda();
        if (!c.prepare.isEmpty())
            run(c.prepare);
        const qint64 antes = count(QStringLiteral("1=1"));
        // Whole records are taken after prepare has run and compared afterwards, so a change to
        // any column shows, including a target that was booked and not put back. A deleted source
        // gives an empty record both times.
        const QSqlRecord destinoAntes = row(c.destino), fonteAntes = row(c.fonte);
        EXPECT_EQ(writes().pasteTransfer(c.fonte, AppointmentStatus::Agendado, c.destino, 1).outcome, c.outcome);
        EXPECT_EQ(count(QStringLiteral("1=1")), antes);
        EXPECT_EQ(row(c.destino), destinoAntes);
        EXPECT_EQ(row(c.fonte), fonteAntes);
    }
    // A source read as cancelled or transferred already left its free row behind: neither a
    // paste nor a cancel adds a second one.
    for (const AppointmentStatus lido : {AppointmentStatus::Cancelado, AppointmentStatus::Transferido}) {
        resetAgenda();
        run(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='%1' WHERE Con_Codigo=40850")
                .arg(statusLetter(lido)));
        const qint64 antes = count(QStringLiteral("1=1"));
        const QSqlRecord fonteAntes = row(kAgendado);
        // Here the status passed in is the row's real one, unlike in the cases above. The refusal
        // therefore comes from the status itself and not from a mismatch.
        EXPECT_EQ(writes().pasteTransfer(kAgendado, lido, alvo, 1).outcome, WriteOutcome::Lost);
        EXPECT_EQ(writes().cancel(kAgendado, lido).outcome, WriteOutcome::Lost);
        EXPECT_EQ(count(QStringLiteral("1=1")), antes);
        EXPECT_EQ(row(kAgendado), fonteAntes);
    }
}

TEST_F(AgendamentoGravacaoTest, AddsCheckedSlotsAndRemovesOnlyFreeOnes)
{
    auto w = writes();
    const QDate dia = QDate::currentDate().addDays(2);
    // A time must be two digits, a colon and two digits, within the day. 7:30 fails for its
    // missing zero, 12:30:00 for its seconds, 25:00 and 12:60 for their ranges.
    for (const char *ruim : {"25:00", "7:30", "12:60", "", "12:30:00", "ab:cd"})
        EXPECT_EQ(w.addSlot(1, dia, QString::fromUtf8(ruim), QLatin1Char('C'), false).outcome,
                  WriteOutcome::InvalidTime) << ruim;
    // Midnight is a valid time and must not be taken for a missing one. The last argument decides
    // Con_Encaixe, X when true and NULL when false, and the letter goes to Con_Origem.
    const WriteResult encaixe = w.addSlot(1, dia, QStringLiteral("00:00"), QLatin1Char('C'), true);
    const WriteResult exame = w.addSlot(1, dia, QStringLiteral("18:45"), QLatin1Char('E'), false);
    ASSERT_TRUE(encaixe.won() && exame.won());
    QSqlRecord rec = row(encaixe.newConCodigo);
    EXPECT_EQ(rec.value("Con_Status").toString(), QStringLiteral("H"));
    EXPECT_EQ(rec.value("Con_Encaixe").toString(), QStringLiteral("X"));
    EXPECT_EQ(rec.value("Con_Origem").toString(), QStringLiteral("C"));
    EXPECT_EQ(rec.value("Con_Data_Horario").toDateTime(), QDateTime(dia, QTime(0, 0)));
    rec = row(exame.newConCodigo);
    EXPECT_TRUE(rec.value("Con_Encaixe").isNull());
    EXPECT_EQ(rec.value("Con_Origem").toString(), QStringLiteral("E"));
    EXPECT_EQ(rec.value("Con_Data_Horario").toDateTime(), QDateTime(dia, QTime(18, 45)));
    EXPECT_EQ(rec.value("Cli_ID").toLongLong(), 1);

    EXPECT_TRUE(w.removeFreeSlot(exame.newConCodigo).won());
    EXPECT_TRUE(row(exame.newConCodigo).isEmpty());
    // Lost covers both a row that is not free and a free row of another clinic. Each row is read
    // again because a delete with too weak a condition would still remove it.
    EXPECT_EQ(w.removeFreeSlot(kAgendado).outcome, WriteOutcome::Lost); // has a patient
    EXPECT_FALSE(row(kAgendado).isEmpty());
    const qint64 livreFilial = 40000 + 3 * 168 + hojeDesdeSegunda() * 6;
    EXPECT_EQ(w.removeFreeSlot(livreFilial).outcome, WriteOutcome::Lost); // another clinic's
    EXPECT_FALSE(row(livreFilial).isEmpty());
}

// --- races: 8 desks, each with its own connection ---

TEST_F(AgendamentoGravacaoTest, EightDesksBookingTheSameFreeSlotsOneWinsEach)
{
    // 50 free slots of Dr. José on a day of their own.
    const QDate dia = QDate::currentDate().addDays(40);
    // The times are ten minutes apart, since i * 600 is in seconds: 07:00 for i = 0 up to 15:10
    // for i = 49, all in the two-digit form addSlot demands.
    QList<qint64> slots;
    for (int i = 0; i < 50; ++i)
        slots << writes().addSlot(1, dia, QTime(7, 0).addSecs(i * 600).toString(QStringLiteral("HH:mm")),
                                  QLatin1Char('C'), false).newConCodigo;
    constexpr int kMesas = 8;
    // Each desk appends only to its own inner vector and the outer one has its full size before
    // the threads start, so no lock is needed. The losses go to one shared counter, which must be
    // atomic.
    std::vector<std::vector<qint64>> ganhos(kMesas);
    std::atomic<int> perdas = 0;
    const auto errors = onThreads(kMesas, [&](int mesa, DbConnection &c) {
        AgendamentoGravacao w(c, 1, QStringLiteral("Mesa %1").arg(mesa));
        QList<qint64> ordem = slots;
        // Each desk walks the slots in its own order, so no desk is first at every slot. The seed
        // is the desk number, which keeps the orders the same from run to run; only the timing
        // varies.
        std::shuffle(ordem.begin(), ordem.end(), std::mt19937(mesa));
        for (qint64 slot : ordem) {
            // The patient number carries the desk, 35001 for desk 0 up to 35008 for desk 7, so the
            // row itself tells whose booking it holds.
            if (w.bookFreeSlot(slot, {{QStringLiteral("Pac_Codigo"), 35001 + mesa}}).won())
                ganhos[mesa].push_back(slot);
            else
                ++perdas;
        }
    });
    for (const QString &e : errors)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    QSet<qint64> vistos;
    for (int mesa = 0; mesa < kMesas; ++mesa) {
        for (qint64 slot : ganhos[mesa]) {
            EXPECT_FALSE(vistos.contains(slot)) << "slot " << slot << " won twice";
            vistos.insert(slot);
            const QSqlRecord rec = row(slot);
            // the winner's booking stands: nobody else's patient or name reached the row
            EXPECT_EQ(rec.value("Pac_Codigo").toLongLong(), 35001 + mesa);
            EXPECT_EQ(rec.value("FunNomeIncluiu").toString(), QStringLiteral("Mesa %1").arg(mesa));
        }
    }
    EXPECT_EQ(vistos.size(), slots.size());
    // Eight desks try 50 slots each, 400 tries in all. With 50 wins, 350 must have been told they
    // lost.
    EXPECT_EQ(perdas.load(), kMesas * slots.size() - slots.size());
}

TEST_F(AgendamentoGravacaoTest, EightDesksChangingTheSameStatusOneWinsEach)
{
    const QDate dia = QDate::currentDate().addDays(41);
    QList<qint64> slots;
    for (int i = 0; i < 50; ++i) {
        const qint64 s = writes().addSlot(1, dia, QTime(7, 0).addSecs(i * 600).toString(QStringLiteral("HH:mm")),
                                          QLatin1Char('C'), false).newConCodigo;
        writes().bookFreeSlot(s, {{QStringLiteral("Pac_Codigo"), 35001}});
        slots << s;
    }
    constexpr int kMesas = 8;
    // Desks 0 and 4 share an action, as do 1 and 5 and so on, so the race is run both between
    // different changes and between identical ones. None of the four leads back to Agendado, so
    // after the first win the status the others read no longer matches.
    const AppointmentAction acoes[] = {AppointmentAction::Confirmado, AppointmentAction::Falta,
                                       AppointmentAction::Presente, AppointmentAction::ColocarEmEspera};
    std::vector<std::vector<qint64>> ganhos(kMesas);
    const auto errors = onThreads(kMesas, [&](int mesa, DbConnection &c) {
        AgendamentoGravacao w(c, 1, QStringLiteral("Mesa %1").arg(mesa));
        QList<qint64> ordem = slots;
        std::shuffle(ordem.begin(), ordem.end(), std::mt19937(100 + mesa));
        for (qint64 slot : ordem)
            if (w.changeStatus(slot, AppointmentStatus::Agendado, acoes[mesa % 4], QTime(10, 0)).won())
                ganhos[mesa].push_back(slot);
    });
    for (const QString &e : errors)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    int total = 0;
    for (int mesa = 0; mesa < kMesas; ++mesa) {
        total += int(ganhos[mesa].size());
        // The expected letter comes from the transition table. The target status is dereferenced
        // without a test, so an action added to acoes must have one.
        const QString letra = statusText(*transition(acoes[mesa % 4]).to);
        for (qint64 slot : ganhos[mesa]) {
            const QSqlRecord rec = row(slot);
            EXPECT_EQ(rec.value("Con_Status").toString(), letra);
            EXPECT_EQ(rec.value("FunNomeAlterou").toString(), QStringLiteral("Mesa %1").arg(mesa));
        }
    }
    // The total alone could hide one slot won twice and another not at all, but the author check
    // above would then fail for one of the two winners.
    EXPECT_EQ(total, slots.size());
}

TEST_F(AgendamentoGravacaoTest, EightDesksCancellingTheSameAppointmentsLeaveOneFreeRowEach)
{
    const QDate dia = QDate::currentDate().addDays(43);
    QList<qint64> slots;
    for (int i = 0; i < 50; ++i) {
        const qint64 s = writes().addSlot(1, dia, QTime(7, 0).addSecs(i * 600).toString(QStringLiteral("HH:mm")),
                                          QLatin1Char('C'), false).newConCodigo;
        writes().bookFreeSlot(s, {{QStringLiteral("Pac_Codigo"), 35001}});
        slots << s;
    }
    // One counter is enough here: which desk cancelled is not checked, only that each appointment
    // was cancelled once.
    std::atomic<int> ganhos = 0;
    const auto errors = onThreads(8, [&](int mesa, DbConnection &c) {
        AgendamentoGravacao w(c, 1, QStringLiteral("Mesa %1").arg(mesa));
        QList<qint64> ordem = slots;
        std::shuffle(ordem.begin(), ordem.end(), std::mt19937(200 + mesa));
        for (qint64 slot : ordem)
            if (w.cancel(slot, AppointmentStatus::Agendado).won())
                ++ganhos;
    });
    for (const QString &e : errors)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(ganhos.load(), slots.size());
    const QString doDia = QStringLiteral("Med_ID=1 AND Con_Data='%1' AND ").arg(dia.toString(Qt::ISODate));
    // One cancelled and one free row per appointment, 50 of each. A desk that inserted the free
    // row without having changed the status itself would push the second count above 50.
    EXPECT_EQ(count(doDia + QStringLiteral("Con_Status='C'")), slots.size());
    EXPECT_EQ(count(doDia + QStringLiteral("Con_Status='H'")), slots.size()); // never a second free row
}

TEST_F(AgendamentoGravacaoTest, EightTransfersPastedOnOneTargetOneWins)
{
    const QDate dia = QDate::currentDate().addDays(42);
    QList<qint64> fontes;
    for (int i = 0; i < 8; ++i) {
        // The minutes are padded to two digits, so i = 1 gives 08:05 and not 08:5, which addSlot
        // would refuse. Each source has its own patient, which later identifies the winner in the
        // target.
        const qint64 s = writes().addSlot(1, dia, QStringLiteral("08:%1").arg(i * 5, 2, 10, QLatin1Char('0')),
                                          QLatin1Char('C'), false).newConCodigo;
        writes().bookFreeSlot(s, {{QStringLiteral("Pac_Codigo"), 35001 + i}});
        fontes << s;
    }
    const qint64 alvo = writes().addSlot(32001, dia, QStringLiteral("15:00"), QLatin1Char('C'), false).newConCodigo;
    const qint64 antes = count(QStringLiteral("1=1"));
    // Each thread writes only its own element. They start as Lost, so a desk that stopped on an
    // error would look like an ordinary loser; the check of errors below tells the two apart.
    std::vector<WriteOutcome> resultados(8, WriteOutcome::Lost);
    const auto errors = onThreads(8, [&](int mesa, DbConnection &c) {
        AgendamentoGravacao w(c, 1, QStringLiteral("Mesa %1").arg(mesa));
        resultados[mesa] = w.pasteTransfer(fontes[mesa], AppointmentStatus::Agendado, alvo, 32001).outcome;
    });
    for (const QString &e : errors)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    int vencedor = -1;
    for (int i = 0; i < 8; ++i) {
        if (resultados[i] == WriteOutcome::Won) {
            EXPECT_EQ(vencedor, -1) << "two pastes won";
            vencedor = i;
        } else {
            EXPECT_EQ(resultados[i], WriteOutcome::Lost);
            // A losing paste must leave its source booked. If the source were marked before the
            // target was secured and not put back, the patient would end up with no appointment at
            // all.
            EXPECT_EQ(row(fontes[i]).value("Con_Status").toString(), QStringLiteral("A")) << i;
        }
    }
    // Stops the test here when nobody won, as -1 would be used as an index just below.
    ASSERT_NE(vencedor, -1);
    EXPECT_EQ(row(fontes[vencedor]).value("Con_Status").toString(), QStringLiteral("T"));
    EXPECT_EQ(row(alvo).value("Pac_Codigo").toLongLong(), 35001 + vencedor);
    EXPECT_EQ(count(QStringLiteral("1=1")), antes + 1); // one free row, the winner's
}

// Desks that book, cancel their own bookings and book again, each acting on a list of the free
// rows it read some moves before (stale: others have booked, cancelled and freed new rows since),
// all on the same four slots. A slot never holds two live appointments, and every win a desk is
// told of is its booking, held until that desk cancels it.
TEST_F(AgendamentoGravacaoTest, DesksBookingCancellingAndBookingAgainFromStaleReadsNeverDoubleASlot)
{
    const QDate dia = QDate::currentDate().addDays(44);
    // The condition that limits every count and query of this test to the four slots made below,
    // at 14:00, 14:15, 14:30 and 14:45.
    const QString doDia = QStringLiteral("Cli_ID=1 AND Med_ID=1 AND Con_Data='%1'").arg(dia.toString(Qt::ISODate));
    for (int i = 0; i < 4; ++i)
        writes().addSlot(1, dia, QTime(14, 0).addSecs(i * 900).toString(QStringLiteral("HH:mm")), QLatin1Char('C'),
                         false);
    constexpr int kMesas = 8, kRodadas = 40;
    // Each desk touches only its own set while the threads run; the main thread reads them all
    // after onThreads returns.
    std::vector<QSet<qint64>> seguras(kMesas); // bookings each desk holds now
    std::atomic<int> tentativas = 0, ganhas = 0, perdidas = 0, canceladas = 0;
    // Guards falhas, which every desk may append to.
    std::mutex m;
    QStringList falhas;
    const auto errors = onThreads(kMesas, [&](int mesa, DbConnection &c) {
        AgendamentoGravacao w(c, 1, QStringLiteral("Mesa %1").arg(mesa));
        const qint64 paciente = 35001 + mesa;
        std::mt19937 sorte(300 + mesa);
        // Reads the free rows on the desk's own connection. A freed time comes back as a new row
        // with a new Con_Codigo, so an old list not only holds taken slots but also misses the
        // ones freed since.
        const auto livres = [&] {
            QList<qint64> l;
            QSqlQuery q = c.exec(QStringLiteral("SELECT Con_Codigo FROM vestrel35_clientes.consulta WHERE %1 "
                                                "AND Con_Status='H' AND Pac_Codigo IS NULL")
                                     .arg(doDia));
            while (q.next())
                l << q.value(0).toLongLong();
            return l;
        };
        const auto falha = [&](const QString &t) {
            std::lock_guard<std::mutex> g(m);
            falhas << QStringLiteral("Mesa %1: %2").arg(mesa).arg(t);
        };
        QList<qint64> lidos = livres();
        for (int rodada = 0; rodada < kRodadas; ++rodada) {
            // The list is read in rounds 0, 4, 8 and so on. In between, it also keeps the slots
            // this desk has just booked, so some of the lost tries are a desk running into its own
            // booking.
            if (rodada % 4 == 0)
                lidos = livres(); // read again only now and then: in between the list goes stale
            if (!lidos.isEmpty()) {
                const qint64 alvo = lidos[int(sorte() % lidos.size())];
                ++tentativas;
                if (w.bookFreeSlot(alvo, {{QStringLiteral("Pac_Codigo"), paciente}}).won()) {
                    ++ganhas;
                    seguras[mesa].insert(alvo);
                    // a win is held: the row is this desk's booking (read on the desk's own connection)
                    QSqlQuery r = c.exec(QStringLiteral("SELECT Con_Status, Pac_Codigo FROM vestrel35_clientes.consulta "
                                                        "WHERE Con_Codigo=%1")
                                             .arg(alvo));
                    // No other desk may change this row, as each one cancels only what is in its
                    // own set. Anything but this booking means that the win was false or was
                    // overwritten.
                    if (!r.next() || r.value(0).toString() != QLatin1String("A") || r.value(1).toLongLong() != paciente)
                        falha(QStringLiteral("won %1 but it is not held").arg(alvo));
                } else {
                    ++perdidas;
                }
            }
            // now and then cancel one of its own bookings (the free row it leaves is another desk's chance)
            if (!seguras[mesa].isEmpty() && sorte() % 2 == 0) {
                // Copied out before the remove below, since the iterator would no longer be valid
                // after it. The order of a QSet is arbitrary, so this need not be the oldest
                // booking.
                const qint64 minha = *seguras[mesa].begin();
                // Must win, because the desk holds the booking and nobody else cancels it. A loss
                // is recorded as a failure and not counted as a normal outcome of the race.
                if (!w.cancel(minha, AppointmentStatus::Agendado).won())
                    falha(QStringLiteral("could not cancel its own booking %1").arg(minha));
                else
                    ++canceladas;
                seguras[mesa].remove(minha);
            }
        }
    });
    for (const QString &e : errors)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n")).toStdString();

    // each slot: exactly one live row (free or booked), never two bookings
    QSqlQuery q = run(QStringLiteral("SELECT Con_Hora, SUM(Con_Status='A'), SUM(Con_Status='H'), "
                                     "SUM(Con_Status NOT IN ('A', 'H', 'C')) FROM vestrel35_clientes.consulta "
                                     "WHERE %1 GROUP BY Con_Hora")
                          .arg(doDia));
    int horarios = 0;
    while (q.next()) {
        ++horarios;
        SCOPED_TRACE(q.value(0).toString().toStdString());
        // A comparison in MySQL gives 1 or 0, so each SUM counts rows: booked, free, and any
        // letter besides A, H and C. One live row per time means that booked plus free is exactly
        // 1, while cancelled rows may pile up.
        EXPECT_LE(q.value(1).toInt(), 1);
        EXPECT_EQ(q.value(1).toInt() + q.value(2).toInt(), 1);
        EXPECT_EQ(q.value(3).toInt(), 0);
    }
    // Each freed row must keep the time of the one it replaces. A wrong time would show up as a
    // fifth group.
    EXPECT_EQ(horarios, 4);
    // the bookings standing are exactly those the desks hold; every cancel left one cancelled row
    int seguradas = 0;
    for (int mesa = 0; mesa < kMesas; ++mesa)
        for (const qint64 conCodigo : seguras[mesa]) {
            ++seguradas;
            const QSqlRecord r = row(conCodigo);
            EXPECT_EQ(r.value("Con_Status").toString(), QStringLiteral("A"));
            EXPECT_EQ(r.value("Pac_Codigo").toLongLong(), 35001 + mesa);
            EXPECT_EQ(r.value("FunNomeIncluiu").toString(), QStringLiteral("Mesa %1").arg(mesa));
        }
    EXPECT_EQ(count(doDia + QStringLiteral(" AND Con_Status='A'")), seguradas);
    EXPECT_EQ(count(doDia + QStringLiteral(" AND Con_Status='C'")), canceladas.load());
    // Every win is either still held or was cancelled later, so the desks' own counts and the
    // table must agree. For example, 90 wins with 87 cancelled leave 3 held.
    EXPECT_EQ(ganhas.load(), seguradas + canceladas.load());
    // Without at least one cancel no slot would have been freed and booked again, and the checks
    // above would prove little.
    EXPECT_GT(canceladas.load(), 0);
    std::printf("[ figures ] %d desks x %d rounds on 4 slots from stale reads: %d bookings tried, %d won, %d lost, "
                "%d cancelled and freed again, %d held at the end\n",
                kMesas, kRodadas, tentativas.load(), ganhas.load(), perdidas.load(), canceladas.load(), seguradas);
}

// --- a connection lost in the middle of a series ---

// A test-only trigger sleeps on the series' second write; meanwhile the connection is killed.
class LostConnectionTest : public AgendamentoGravacaoTest
{
protected:
    // The trigger lives in the database and would outlast the test, making later matching writes
    // sleep for 30 seconds. IF EXISTS covers a test that ended before creating it.
    void TearDown() override
    {
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_agenda_dorme"));
    }
    // Makes the trigger fire on the write that timing and condition describe. IF evaluates only
    // the branch it takes, so other rows pass without delay. The lock is asked for with a wait of
    // 0 and taken before the sleep starts, so whoever looks for its holder finds the connection
    // while it is stopped.
    void sleepOn(const QString &timing, const QString &condition)
    {
        TestDatabase::execAsRoot(QStringLiteral("CREATE TRIGGER vestrel35_clientes.tst_agenda_dorme %1 ON "
                                                "vestrel35_clientes.consulta FOR EACH ROW "
                                                "SET @tst_dorme = IF(%2, GET_LOCK('tst_agenda_cortada', 0) + SLEEP(30), 0)")
                                     .arg(timing, condition));
    }
    // Runs the series on a desk of its own and kills its connection while the trigger sleeps
    // (the sleeping connection holds a named lock that tells who it is); returns the error the
    // desk got ("" when none).
    QString killDuring(const std::function<void(AgendamentoGravacao &)> &series)
    {
        QString erro;
        const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_agenda_cortada"), [&] {
            // A connection opened just for this series, because it will not survive. The fixture's
            // own stays usable.
            auto c = makeTestConnection();
            AgendamentoGravacao w(*c, 1, QStringLiteral("Mesa"));
            try {
                series(w);
            } catch (const EDatabaseError &e) {
                // Only database errors are turned into text. Other exceptions are not caught here,
                // so they are not mistaken for the lost connection.
                erro = e.message();
            }
        });
        // Shows that the cut fell where the trigger sleeps and not before or after the series. It
        // is an EXPECT because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(morto) << "the series never reached its second write";
        return erro;
    }
};

TEST_F(LostConnectionTest, CancelCutBetweenItsWritesLeavesEveryRowAsBefore)
{
    // The cancelled status is written first and the insert of the free row is the write that
    // sleeps. The row must therefore be back at its old values afterwards, although its update had
    // already run.
    sleepOn(QStringLiteral("BEFORE INSERT"), QStringLiteral("NEW.Con_Status = 'H'"));
    const QSqlRecord antes = row(kAgendado);
    const qint64 linhas = count(QStringLiteral("1=1"));
    const QString erro = killDuring([](AgendamentoGravacao &w) {
        w.cancel(kAgendado, AppointmentStatus::Agendado);
    });
    // The caller has to learn of the loss through the exception. A quiet return would make the
    // desk tell the patient that the appointment is cancelled while it still stands.
    EXPECT_FALSE(erro.isEmpty()) << "the cancel was reported as done";
    EXPECT_EQ(row(kAgendado), antes);
    EXPECT_EQ(count(QStringLiteral("1=1")), linhas);
}

TEST_F(LostConnectionTest, PasteCutBetweenItsWritesLeavesEveryRowAsBefore)
{
    // The write that sleeps is the one marking the source as T, by which time the target has been
    // booked. The target is the row that shows whether the first write was undone, and the
    // unchanged row count shows that no free row was added.
    sleepOn(QStringLiteral("BEFORE UPDATE"), QStringLiteral("NEW.Con_Status = 'T'"));
    const qint64 alvo = livreDoDia(hojeDesdeSegunda() + 1, 2);
    const QSqlRecord fonte = row(kAgendado), destino = row(alvo);
    const qint64 linhas = count(QStringLiteral("1=1"));
    const QString erro = killDuring([alvo](AgendamentoGravacao &w) {
                                        w.pasteTransfer(kAgendado, AppointmentStatus::Agendado, alvo, 1);
                                    });
    EXPECT_FALSE(erro.isEmpty()) << "the paste was reported as done";
    EXPECT_EQ(row(kAgendado), fonte);
    EXPECT_EQ(row(alvo), destino);
    EXPECT_EQ(count(QStringLiteral("1=1")), linhas);
}

} // namespace
