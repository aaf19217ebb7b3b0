// The lot list's "Todas" search on 10,000 lots holding 1,000,000 guides: the query and the list
// made of it, against a bare indexed SELECT of the same 80 lots with their guides' count and sum.
// Prints the times and the ratio (goal 2x); nothing is asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "LoteNovoPadraoPesquisa.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::unique_ptr<DbConnection> conn;
    // The setup callback fills conn by reference. When prepare returns false there is nothing to
    // measure, so main leaves with exit code 0.
    if (!BenchSupport::prepare("bench_lote_lista", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_BILLING_DIR "/gera-lotes.sql"), "1,000,000 guides");
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_BILLING_DIR "/gera-lotes-lista.sql"), "10,000 lots");
            conn = makeTestConnection();
            conn->connectToServer();
        })) {
        conn.reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    const LoteNovoPadrao::Consulta q =
        LoteNovoPadrao::monta({}, LoteNovoPadrao::Tipo::Todos, LoteNovoPadrao::Situacao::Todas, 1);
    // This untimed run warms the server, and its rows also supply the keys for the bare SELECT, so
    // both sides cover the same lots.
    QList<QVariantMap> lista = LoteNovoPadrao::pesquisa(*conn, q); // warm
    // Building the QVariantMap list falls inside the time, while q was built once before it.
    const double pesquisa = BenchSupport::bestOf(10, [&] { return double(LoteNovoPadrao::pesquisa(*conn, q).size()); });
    QStringList ids;
    for (const QVariantMap &l : lista)
        ids << l.value(QStringLiteral("IdLote")).toString();
    // The ids go into the IN list as text, so the search must have found at least one lot: an
    // empty list would leave IN (), a syntax error. The LEFT JOIN keeps a lot without guides, with
    // count 0 and a NULL sum.
    const QString nua = QStringLiteral("SELECT L.IdLote, L.OpCodigo, L.TipoGuia, L.DataGerado, L.LoteSituacao, "
                                       "L.NumeroProtocolo, COUNT(G.GuID), SUM(G.VrTotalGerarl) "
                                       "FROM vestrel35_guias.lotenovopadrao L LEFT JOIN "
                                       "vestrel35_guias.guia_tuss_novopadrao G ON G.Cli_ID = 1 AND "
                                       "G.CodigoLote = L.IdLote WHERE L.IdLote IN (")
                        + ids.join(QLatin1Char(',')) + QStringLiteral(") GROUP BY L.IdLote");
    const double nu = BenchSupport::bestOf(10, [&] { return BenchSupport::walkBare(*conn, {nua}); });
    // The Dataset only carries the query's text and parameters to expandedSql for the plan, after
    // both timings are done.
    Dataset plano(conn.get());
    q.aplica(plano);
    BenchSupport::printPlan(*conn, DatasetSql::expandedSql(plano));
    std::printf("lot list \"Todas\" of 10,000 lots holding 1,000,000 guides (%lld lots listed), best of 10: "
                "%.2f ms; bare indexed SELECT of the same lots with count and sum %.2f ms; ratio %.1fx (goal 2x)\n",
                static_cast<long long>(lista.size()), pesquisa, nu, pesquisa / nu);
    // finish takes the raw pointer, so it has to run before the reset.
    BenchSupport::finish(conn.get());
    conn.reset();
    return 0;
}
