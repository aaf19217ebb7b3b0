// The receivables' writes on the test database: a series is whole or nothing and shares its first
// row's code; settling, marking, reopening and removing apply only while the row keeps the status
// it was read with (two desks: one wins, the other is told); another clinic's rows are never
// touched.
#include "ConnectionKiller.h"
#include "AgendaDb.h"
#include "AppError.h"
#include "RecebimentoGravacao.h"
#include "Recebimentos.h"

#include <gtest/gtest.h>

#include <QAtomicInt>

using namespace AgendaDb;
using namespace Recebimentos;

namespace {

constexpr qint64 kSemRecebimentosGravacao = 43000; // demo: today 17:00, private operator, no receivables
constexpr qint64 kComSerieGravacao = 43001;        // demo: a series 43000-43002 (first received) and 43003 open
constexpr qint64 kOutraClinica = 35090;    // a receivable of clinic 2 made by the tests

// Builds a receivable with the fields the tests share; `total` is in cents, so 15000 is R$ 150,00.
// The expected date lies ten days ahead, to tell it apart from the appointment's date, which is
// today.
NovoRecebimento novo(const QString &letra, qint64 total)
{
    NovoRecebimento n;
    n.conCodigo = kSemRecebimentosGravacao;
    n.dataConsulta = QDate::currentDate();
    n.pacCodigo = 35006;
    n.pacNome = QStringLiteral("Fernanda Ribeiro Alves");
    n.letra = letra;
    n.totalCentavos = total;
    n.dataAReceber = QDate::currentDate().addDays(10);
    n.observacao = QStringLiteral("teste");
    return n;
}

// Counts rows of all clinics unless `where` names one. The condition goes into the SQL as it is.
qint64 linhas(const QString &where)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.recebimentos WHERE ") + where).toLongLong();
}

// Finds the row by code in whatever clinic; an empty record means that it doesn't exist.
QSqlRecord rec(qint64 codigo)
{
    QSqlQuery q = run(QStringLiteral("SELECT * FROM vestrel35_clientes.recebimentos WHERE rec_Codigo=%1").arg(codigo));
    return q.next() ? q.record() : QSqlRecord();
}

// Works without window or session: each RecebimentoGravacao gets its connection and clinic 1 from
// the test itself. The table is reset each time, because the tests settle and remove the same demo
// rows.
class RecebimentoGravacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"recebimentos"});
        conn = makeTestConnection();
    }
    std::unique_ptr<DbConnection> conn;
};

} // namespace

// The same data is saved with two payment letters. "D" is stored as received today with the amount
// filled in, while "C" stays open, with no received amount or date and due on the expected day.
TEST_F(RecebimentoGravacaoTest, OneReceivableFollowsThePaymentRule)
{
    RecebimentoGravacao w(*conn, 1);
    const qint64 cash = w.incluiUm(novo(QStringLiteral("D"), 15000));
    const QSqlRecord d = rec(cash);
    EXPECT_EQ(d.value("rec_Status").toString(), QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(d.value("rec_ValorRecebido").toDouble(), 150.0);
    EXPECT_EQ(d.value("rec_DataRecebido").toDate(), QDate::currentDate());
    EXPECT_EQ(d.value("rec_DataAReceber").toDate(), QDate::currentDate()); // the appointment's, not the expected
    EXPECT_EQ(d.value("rec_ParcelaID").toLongLong(), 0);
    EXPECT_EQ(d.value("rec_parcelaTotal").toInt(), 1);
    EXPECT_EQ(d.value("rec_Descricao").toString(), QStringLiteral("Paciente: 35006 Fernanda Ribeiro Alves"));
    EXPECT_EQ(d.value("rec_OrigemInfo").toString(), QStringLiteral("AGD"));
    const QSqlRecord c = rec(w.incluiUm(novo(QStringLiteral("C"), 15000)));
    EXPECT_EQ(c.value("rec_Status").toString(), QStringLiteral("A"));
    EXPECT_TRUE(c.value("rec_ValorRecebido").isNull());
    EXPECT_TRUE(c.value("rec_DataRecebido").isNull());
    EXPECT_EQ(c.value("rec_DataAReceber").toDate(), QDate::currentDate().addDays(10));
}

TEST_F(RecebimentoGravacaoTest, SeriesSharesTheFirstCodeAndSumsTheTotal)
{
    RecebimentoGravacao w(*conn, 1);
    // The 31st is chosen for its month ends. February cuts it to the 28th, and March follows from
    // that date and not from the first one, so it is the 28th again. 10000 cents in three leaves
    // one cent over, which the sum below must still contain.
    const Plano p = geraParcelas(QStringLiteral("3"), 10000, QDate(2026, 1, 31));
    const QList<qint64> codigos = w.incluiSerie(novo(QStringLiteral("E"), 10000), p.parcelas);
    ASSERT_EQ(codigos.size(), 3);
    QSqlQuery q =
        run(QStringLiteral("SELECT rec_Codigo, rec_parcela, rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, "
                           "rec_ValorParcela, rec_DataAReceber, rec_Status FROM vestrel35_clientes.recebimentos "
                           "WHERE rec_ParcelaID=%1 ORDER BY rec_parcela")
                .arg(codigos.first()));
    qint64 soma = 0;
    int n = 0;
    const QList<QDate> datas = {QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 28)};
    while (q.next()) {
        EXPECT_EQ(q.value(0).toLongLong(), codigos.at(n));
        EXPECT_EQ(q.value(1).toInt(), n + 1);
        EXPECT_EQ(q.value(2).toInt(), 3);
        EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 100.0);
        EXPECT_EQ(q.value(6).toDate(), datas.at(n));
        EXPECT_EQ(q.value(7).toString(), QStringLiteral("A"));
        // Added up in whole cents, so the comparison with 10000 is exact and free of
        // floating-point rounding.
        soma += centavos(q.value(5).toDouble());
        ++n;
    }
    EXPECT_EQ(n, 3);
    EXPECT_EQ(soma, 10000);
}

// A test-only trigger sleeps on the second instalment's insert while the connection is killed.
TEST_F(RecebimentoGravacaoTest, SeriesCutBetweenTwoInstalmentsLeavesNoRow)
{
    // On the second instalment the trigger takes a named lock and then sleeps up to 30 seconds.
    // The lock tells the killer that the first row has been inserted and which connection to cut;
    // for other rows it does nothing.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_clientes.tst_receb_dorme BEFORE INSERT ON vestrel35_clientes.recebimentos "
        "FOR EACH ROW SET @tst_dorme = IF(NEW.rec_parcela = 2, GET_LOCK('tst_receb_cortada', 0) + SLEEP(30), 0)"));
    struct Drop
    {
        // A destructor drops the trigger even if the test leaves early; otherwise it would go on
        // delaying series inserted by later tests.
        ~Drop()
        {
            TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_receb_dorme"));
        }
    } drop;
    const qint64 antes = linhas(QStringLiteral("1=1"));
    QString erro;
    const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_receb_cortada"), [&] {
        // A connection of its own, since this one gets killed; the fixture's is left alone.
        auto c = makeTestConnection();
        RecebimentoGravacao w(*c, 1);
        try {
            w.incluiSerie(novo(QStringLiteral("E"), 30000),
                          geraParcelas(QStringLiteral("3"), 30000, QDate::currentDate()).parcelas);
        } catch (const AppError &e) {
            erro = e.message();
        }
    });
    EXPECT_TRUE(morto) << "the series never reached its second instalment";
    EXPECT_FALSE(erro.isEmpty()) << "the series was reported as written";
    // Compared with the count taken before, over the whole table, so a first instalment left
    // without its series would show.
    EXPECT_EQ(linhas(QStringLiteral("1=1")), antes);
}

TEST_F(RecebimentoGravacaoTest, TwoDesksSettlingOneReceivableOneWins)
{
    // Repeated because either desk may come first; each round puts the row back to open before the
    // two start.
    for (int rodada = 0; rodada < 3; ++rodada) {
        run(QStringLiteral("UPDATE vestrel35_clientes.recebimentos SET rec_Status='A', rec_ValorRecebido=NULL "
                           "WHERE rec_Codigo=43003"));
        // One slot for each thread, sized beforehand, so the two never write to the same element.
        std::vector<WriteOutcome> r(2);
        const auto erros = onThreads(2, [&](int i, DbConnection &c) {
            // Each desk signs its write with its own amount and note: desk 0 writes 8000 cents and
            // "mesa 0", desk 1 writes 8001 and "mesa 1". The stored row then shows who won, and
            // that both fields came from the same desk.
            r[i] = RecebimentoGravacao(c, 1).efetua(43003, QStringLiteral("A"), QDate::currentDate(), 8000 + i, 0,
                                                  QStringLiteral("mesa %1").arg(i));
        });
        EXPECT_TRUE(erros[0].isEmpty() && erros[1].isEmpty()) << erros[0].toStdString() << erros[1].toStdString();
        const int ganhou = int(r[0] == WriteOutcome::Won) + int(r[1] == WriteOutcome::Won);
        EXPECT_EQ(ganhou, 1);
        const int vencedor = r[0] == WriteOutcome::Won ? 0 : 1;
        // The loser gets Lost and not an error: the row is still there, but no longer has the
        // status it was read with.
        EXPECT_EQ(r[1 - vencedor], WriteOutcome::Lost);
        EXPECT_EQ(rec(43003).value("rec_Observacao").toString(), QStringLiteral("mesa %1").arg(vencedor));
        EXPECT_EQ(centavos(rec(43003).value("rec_ValorRecebido").toDouble()), 8000 + vencedor);
    }
}

// Either order is right, but the two losers hear different things. If the removal came first, the
// settle finds no row and gets NotFound; if the settle came first, the row is there as "R" and the
// removal gets Lost.
TEST_F(RecebimentoGravacaoTest, RemovalRacingASettleOneWins)
{
    std::vector<WriteOutcome> r(2);
    const auto erros = onThreads(2, [&](int i, DbConnection &c) {
        RecebimentoGravacao w(c, 1);
        r[i] = i == 0 ? w.remove(43003) : w.efetua(43003, QStringLiteral("A"), QDate::currentDate(), 8000, 0, {});
    });
    EXPECT_TRUE(erros[0].isEmpty() && erros[1].isEmpty());
    EXPECT_EQ(int(r[0] == WriteOutcome::Won) + int(r[1] == WriteOutcome::Won), 1);
    if (r[0] == WriteOutcome::Won) {
        EXPECT_TRUE(rec(43003).isEmpty());
        EXPECT_EQ(r[1], WriteOutcome::NotFound);
    } else {
        EXPECT_EQ(rec(43003).value("rec_Status").toString(), QStringLiteral("R"));
        EXPECT_EQ(r[0], WriteOutcome::Lost);
    }
}

// One row goes through a chain of writes, each starting from the status the last one left, so the
// order of the lines matters. A write that names an outdated status must return Lost and change
// nothing.
TEST_F(RecebimentoGravacaoTest, StatusWritesApplyOnlyToTheStatusRead)
{
    RecebimentoGravacao w(*conn, 1);
    EXPECT_EQ(w.marcaNaoRecebido(43003, QStringLiteral("A")), WriteOutcome::Won);
    EXPECT_EQ(rec(43003).value("rec_Status").toString(), QStringLiteral("N"));
    EXPECT_EQ(w.reabre(43003, QStringLiteral("A")), WriteOutcome::Lost); // read before the mark
    EXPECT_EQ(w.remove(43003), WriteOutcome::Lost);                      // a debt is never removed
    EXPECT_EQ(w.reabre(43003, QStringLiteral("N")), WriteOutcome::Won);
    const QSqlRecord r = rec(43003);
    EXPECT_EQ(r.value("rec_Status").toString(), QStringLiteral("A"));
    // Reopening sets the received amount to 0, whereas the date becomes null.
    EXPECT_DOUBLE_EQ(r.value("rec_ValorRecebido").toDouble(), 0.0);
    EXPECT_TRUE(r.value("rec_DataRecebido").isNull());
    Alteracao a;
    a.letra = QStringLiteral("C");
    a.dataConsulta = QDate::currentDate();
    a.dataAReceber = QDate::currentDate().addDays(3);
    a.valorCentavos = 9050;
    // The row is open by now, so an alteration that expects "R" is refused, and the same one
    // expecting "A" goes through.
    EXPECT_EQ(w.altera(43003, QStringLiteral("R"), a), WriteOutcome::Lost);
    EXPECT_EQ(w.altera(43003, QStringLiteral("A"), a), WriteOutcome::Won);
    // 9050 cents is stored as 90.5, and for a single receivable the total takes the new value too.
    EXPECT_DOUBLE_EQ(rec(43003).value("rec_ValorTotal").toDouble(), 90.5);
    // an instalment keeps its series' id and total
    EXPECT_EQ(w.altera(43001, QStringLiteral("A"), a), WriteOutcome::Won);
    EXPECT_EQ(rec(43001).value("rec_ParcelaID").toLongLong(), 43000);
    EXPECT_DOUBLE_EQ(rec(43001).value("rec_ValorTotal").toDouble(), 300.0);
    EXPECT_DOUBLE_EQ(rec(43001).value("rec_ValorParcela").toDouble(), 90.5);
    EXPECT_EQ(w.remove(43003), WriteOutcome::Won);
    // The second removal finds no row, which is told apart from a row whose status has changed.
    EXPECT_EQ(w.remove(43003), WriteOutcome::NotFound);
}

TEST_F(RecebimentoGravacaoTest, RemovingASeriesKeepsTheReceivedInstalment)
{
    // The result is the number of rows removed: two open instalments out of three, as 43000 is
    // already received.
    EXPECT_EQ(RecebimentoGravacao(*conn, 1).removeSerie(43000), 2);
    EXPECT_FALSE(rec(43000).isEmpty());
    EXPECT_TRUE(rec(43001).isEmpty());
    EXPECT_TRUE(rec(43002).isEmpty());
    EXPECT_FALSE(rec(43003).isEmpty()); // another receivable of the appointment, not of the series
}

TEST_F(RecebimentoGravacaoTest, AnotherClinicsReceivablesAreNeverChanged)
{
    // The row is open and has the same appointment and series id as the demo series, so the clinic
    // is what must keep it out of the writes below.
    run(QStringLiteral("INSERT INTO vestrel35_clientes.recebimentos (rec_Codigo, Cli_ID, rec_OrigemInfo, rec_OrigemID, "
                       "rec_parcela, rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_Status, "
                       "rec_TipoRecebimento, rec_DescreveOrigem, rec_Descricao, rec_DataDocumento, rec_DataAReceber) "
                       "VALUES (%1, 2, 'AGD', %2, 1, 3, 43000, 50, 50, 'A', 'C', 'Agenda', '', CURDATE(), CURDATE())")
            .arg(kOutraClinica)
            .arg(kComSerieGravacao));
    RecebimentoGravacao w(*conn, 1);
    // The code and the status both match, yet the answer is NotFound and not Lost: for clinic 1
    // this row doesn't exist.
    EXPECT_EQ(w.efetua(kOutraClinica, QStringLiteral("A"), QDate::currentDate(), 5000, 0, {}), WriteOutcome::NotFound);
    EXPECT_EQ(w.marcaNaoRecebido(kOutraClinica, QStringLiteral("A")), WriteOutcome::NotFound);
    EXPECT_EQ(w.remove(kOutraClinica), WriteOutcome::NotFound);
    // A removal by series id alone would count three.
    EXPECT_EQ(w.removeSerie(43000), 2); // its own two open instalments, not the other clinic's row
    EXPECT_EQ(rec(kOutraClinica).value("rec_Status").toString(), QStringLiteral("A"));
}
