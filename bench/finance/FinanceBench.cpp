// The receivables and payables browsers over 1,000,000 generated rows of each: one clinic's month
// list, a month search with its sums and the open receivables, through the data module's datasets
// as the browsers search them, against bare QSqlQuery reads of the same statements.
// Prints the times, the ratio and the server's plans; nothing is asserted.
#include "BenchSupport.h"
#include "ContasPesquisa.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

using namespace ContasPesquisa;

constexpr qint64 kClinica = 900007;
constexpr int kMes = 6;
constexpr int kAno = 2023;

DbConnection *connection() { return DmClinica->UniConnectionCliente; }

// The data module's list of a kind and its sums.
std::pair<CatalogDataset *, CatalogDataset *> listas(Conta conta)
{
    return conta == Conta::Receber ? std::pair{DmClinica->dsRecebimentos, DmClinica->dsRecebimentosSoma}
                                   : std::pair{DmClinica->dsPagamentos, DmClinica->dsPagamentosSoma};
}

// The month list's statement with the clinic written in, for the bare reads.
QString textoMeses(CatalogDataset &ds)
{
    ds.close();
    ds.setParam(QStringLiteral("pCliID"), kClinica);
    return DatasetSql::expandedSql(ds);
}

double meses(CatalogDataset &ds)
{
    ds.close();
    ds.setParam(QStringLiteral("pCliID"), kClinica);
    ds.open();
    return BenchSupport::sumColumns(ds);
}

double pesquisa(Conta conta, const Condicao &c)
{
    auto [lista, soma] = listas(conta);
    aplica(*lista, *soma, c);
    return BenchSupport::sumColumns(*lista) + BenchSupport::sumColumns(*soma);
}

// The list's and the sums' statements of a search with its values written in, as the datasets
// send them, for the bare reads.
QStringList textos(Conta conta, const Condicao &c)
{
    auto [lista, soma] = listas(conta);
    QStringList out;
    for (Dataset *ds : {static_cast<Dataset *>(lista), static_cast<Dataset *>(soma)}) {
        ds->close();
        ds->clearParams();
        for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it)
            ds->setParam(it.key(), it.value());
        out << DatasetSql::expandedSql(*ds);
    }
    return out;
}

double pesquisaBare(Conta conta, const Condicao &c) { return BenchSupport::walkBare(*connection(), textos(conta, c)); }

double mesesReceber() { return meses(*DmClinica->dsListaRecebe); }
double mesesReceberBare() { return BenchSupport::walkBare(*connection(), {textoMeses(*DmClinica->dsListaRecebe)}); }
double mesesPagar() { return meses(*DmClinica->dsListaPagVencimento); }
double mesesPagarBare()
{
    return BenchSupport::walkBare(*connection(), {textoMeses(*DmClinica->dsListaPagVencimento)});
}
double mesReceber() { return pesquisa(Conta::Receber, mes(Conta::Receber, kClinica, kMes, kAno)); }
double mesReceberBare() { return pesquisaBare(Conta::Receber, mes(Conta::Receber, kClinica, kMes, kAno)); }
double mesPagar() { return pesquisa(Conta::Pagar, mes(Conta::Pagar, kClinica, kMes, kAno)); }
double mesPagarBare() { return pesquisaBare(Conta::Pagar, mes(Conta::Pagar, kClinica, kMes, kAno)); }
double abertos() { return pesquisa(Conta::Receber, aReceber(kClinica)); }
double abertosBare() { return pesquisaBare(Conta::Receber, aReceber(kClinica)); }

VESTREL_BENCH_WALK(BM_MesReceberDataset, mesReceber, kMillisecond);
VESTREL_BENCH_WALK(BM_MesReceberQSqlQuery, mesReceberBare, kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (!BenchSupport::prepare("bench_finance", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_FINANCE_DIR "/gera-contas.sql"),
                                   "1,000,000 receivables and 1,000,000 payables");
            BenchSupport::openClinic();
        }))
        return 0;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    struct Par
    {
        const char *nome;
        double (*dataset)();
        double (*bare)();
    };
    const Par pares[] = {
        {"month list of receivables", mesesReceber, mesesReceberBare},
        {"month list of payables", mesesPagar, mesesPagarBare},
        {"month search of receivables with sums", mesReceber, mesReceberBare},
        {"month search of payables with sums", mesPagar, mesPagarBare},
        {"\"A Receber\" with sums", abertos, abertosBare},
    };
    for (const Par &p : pares) {
        p.dataset();
        p.bare();
        const double d = BenchSupport::bestOf(20, p.dataset);
        const double b = BenchSupport::bestOf(20, p.bare);
        std::printf("%s (clinic %lld), best of 20: dataset %.2f ms, bare QSqlQuery %.2f ms, ratio %.2fx (goal 2x)\n",
                    p.nome, kClinica, d, b, d / b);
    }
    BenchSupport::printPlan(*connection(), textos(Conta::Receber, mes(Conta::Receber, kClinica, kMes, kAno)).first());
    BenchSupport::printPlan(*connection(), textos(Conta::Pagar, mes(Conta::Pagar, kClinica, kMes, kAno)).first());
    BenchSupport::printPlan(*connection(), textos(Conta::Receber, aReceber(kClinica)).first());
    BenchSupport::printPlan(*connection(), textoMeses(*DmClinica->dsListaRecebe));

    BenchSupport::finish(connection());
    return 0;
}
