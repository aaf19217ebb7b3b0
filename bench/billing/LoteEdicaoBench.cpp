// The lot editor's cost on 1,000,000 guides: opening a lot (its row, the free guides, its guides
// and its count and total) and putting 100 free guides into a lot (the locked read, the code check,
// the one conditional move and both logs), against bare indexed SELECTs of the same rows and against
// the bare set statements of the move (the conditional UPDATE of the same 100 rows with their log
// line, and the lot's log, in one transaction), as the payout benches measure their "all" actions;
// one bare UPDATE of the rows by their keys, autocommitted, is printed too. Prints the times and the
// ratios (goal 2x); nothing is asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "LoteEdicao.h"
#include "SqlComando.h"
#include "TestDatabase.h"
#include "TransactionGuard.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

constexpr qint64 kLoteAberto = 9000500;
std::unique_ptr<DbConnection> g_conn;

double abre(LoteEdicao &e, Dataset &lote, Dataset &livres, Dataset &guias, Dataset &detalhes)
{
    e.abreLote(lote, kLoteAberto);
    e.abreLivres(livres, 30001, QStringLiteral("C"));
    e.abreGuiasDoLote(guias, kLoteAberto);
    e.abreDetalhes(detalhes, kLoteAberto);
    return BenchSupport::sumColumns(livres) + BenchSupport::sumColumns(guias) + BenchSupport::sumColumns(detalhes)
           + BenchSupport::sumColumns(lote);
}

// The guides back out of the lot, as they were (not timed).
void devolve(qint64 lote)
{
    SqlComando::altera(*g_conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"))
        .valor(QStringLiteral("CodigoLote"), QVariant())
        .valor(QStringLiteral("GuiStatus"), QStringLiteral("A"))
        .valor(QStringLiteral("GuiFaturada"), QStringLiteral("N"))
        .valor(QStringLiteral("GuiLog"), QStringLiteral("Gerou a guia.\r\n"))
        .onde(QStringLiteral("Cli_ID = 1 AND CodigoLote = :lote"))
        .param(QStringLiteral("lote"), lote)
        .executa();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchSupport::prepare("bench_lotes", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_BILLING_DIR "/gera-lotes.sql"), "1,000,000 guides");
            g_conn = makeTestConnection();
            g_conn->connectToServer();
        })) {
        g_conn.reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    LoteEdicao edicao(*g_conn, 1, QStringLiteral("Bench"));
    Dataset lote(g_conn.get()), livres(g_conn.get()), guias(g_conn.get()), detalhes(g_conn.get());

    abre(edicao, lote, livres, guias, detalhes); // warm
    const double aberto = BenchSupport::bestOf(10, [&] { return abre(edicao, lote, livres, guias, detalhes); });
    const QStringList nuas{
        QStringLiteral("SELECT * FROM vestrel35_guias.lotenovopadrao WHERE IdLote = 9000500 AND Cli_ID = 1"),
        QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE Cli_ID = 1 AND OpNumero = 30001 "
                       "AND GuTipoGuia = 'C' AND CodigoLote IS NULL AND GuiStatus = 'A' AND GuValida = 'F' "
                       "ORDER BY DataAtendimento LIMIT 100"),
        QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE Cli_ID = 1 AND CodigoLote = 9000500 "
                       "ORDER BY DataAtendimento LIMIT 100"),
        QStringLiteral("SELECT COUNT(*), SUM(VrTotalGerarl) FROM vestrel35_guias.guia_tuss_novopadrao "
                       "WHERE Cli_ID = 1 AND CodigoLote = 9000500")};
    const double nu = BenchSupport::bestOf(10, [&] { return BenchSupport::walkBare(*g_conn, nuas); });
    for (const QString &sql : nuas.mid(1, 2))
        BenchSupport::printPlan(*g_conn, sql);
    std::printf("opening a lot of 90 guides among 1,000,000 (row, 100 free guides, its guides, count and total), "
                "best of 10: %.2f ms; bare indexed SELECTs %.2f ms; ratio %.1fx (goal 2x)\n",
                aberto, nu, aberto / nu);

    // Putting the 100 listed free guides into a new open lot of the operator.
    edicao.abreLivres(livres, 30001, QStringLiteral("C"));
    QList<qint64> ids;
    for (livres.first(); !livres.eof(); livres.next())
        ids << livres.value(QStringLiteral("GuID")).toLongLong();
    // The floor updates the same rows by their keys (whole numbers read above, written as they are).
    QStringList numeros;
    for (const qint64 id : ids)
        numeros << QString::number(id);
    const QString chaves = numeros.join(QLatin1Char(','));
    const qint64 novo = edicao.criaLote(30001, QStringLiteral("C")).idLote;
    // The bare set statements of the move: the same conditional UPDATE of the chosen rows with
    // their log line, then the lot's log, in one transaction.
    const QString moveNu = QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote = %1, "
                                          "GuiStatus = 'F', GuValida = 'F', GuiFaturada = 'S', GuiLog = "
                                          "CONCAT('Incluida no lote.\\r\\n', GuiLog) WHERE Cli_ID = 1 AND GuID IN (%2) "
                                          "AND GuiStatus = 'A' AND GuValida = 'F' AND CodigoLote IS NULL "
                                          "AND OpNumero = 30001 AND GuTipoGuia = 'C'")
                               .arg(novo)
                               .arg(chaves);
    const QString logNu = QStringLiteral("UPDATE vestrel35_guias.lotenovopadrao SET LotLog = CONCAT(REPEAT("
                                         "'Incluiu a guia.\\r\\n', %1), LotLog) WHERE IdLote = %2 AND Cli_ID = 1")
                              .arg(ids.size())
                              .arg(novo);
    double inclusao = 1e18, update = 1e18, conjunto = 1e18;
    for (int i = 0; i < 5; ++i) {
        inclusao =
            std::min(inclusao, BenchSupport::bestOf(1, [&] { return edicao.inclui(novo, ids, true).incluidas; }));
        devolve(novo);
        conjunto = std::min(conjunto, BenchSupport::bestOf(1, [&] {
                                DbConnection::Lease lease(*g_conn);
                                TransactionGuard tx(*g_conn);
                                QSqlQuery q(lease.database());
                                q.exec(moveNu);
                                const int movidas = q.numRowsAffected();
                                q.exec(logNu);
                                tx.commit();
                                return movidas;
                            }));
        devolve(novo);
        update = std::min(update, BenchSupport::bestOf(1, [&] {
                              return SqlComando::altera(*g_conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"))
                                  .valor(QStringLiteral("CodigoLote"), novo)
                                  .valor(QStringLiteral("GuiStatus"), QStringLiteral("F"))
                                  .onde(QStringLiteral("Cli_ID = 1 AND GuID IN (%1)").arg(chaves))
                                  .executa();
                          }));
        devolve(novo);
    }
    std::printf("putting %lld guides into a lot, best of 5: %.2f ms; bare set statements of the move (conditional "
                "UPDATE and the lot's log, one transaction) %.2f ms; ratio %.1fx (goal 2x); one bare UPDATE by keys "
                "%.2f ms, ratio %.1fx\n",
                static_cast<long long>(ids.size()), inclusao, conjunto, inclusao / conjunto, update, inclusao / update);
    BenchSupport::finish(g_conn.get());
    g_conn.reset();
    return 0;
}
