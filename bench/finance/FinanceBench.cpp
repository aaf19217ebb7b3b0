// The receivables and payables browsers over 1,000,000 generated rows of each: one clinic's month
// list, a month search with its sums and the open receivables, through the data module's datasets
// and the browsers' own statements, against bare QSqlQuery reads of the same rows and columns.
// Prints the times, the ratio and the server's plans; nothing is asserted.
#include "BenchSupport.h"
#include "ContasPesquisa.h"
#include "Dataset.h"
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

// The statement of a condition with its values written in, for the bare reads.
QString literal(const QString &sql, const QVariantMap &parametros)
{
    QString s = sql;
    QStringList nomes = parametros.keys();
    std::sort(nomes.begin(), nomes.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &n : nomes) {
        const QVariant v = parametros.value(n);
        const QString valor = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QDate ||
                                      v.typeId() == QMetaType::QDateTime
                                  ? QStringLiteral("'") + v.toString().replace(QLatin1Char('T'), QLatin1Char(' ')) +
                                        QStringLiteral("'")
                                  : v.toString();
        s.replace(QLatin1Char(':') + n, valor);
    }
    return s;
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
    Dataset lista(connection());
    Dataset soma(connection());
    aplica(lista, soma, conta, c);
    return BenchSupport::sumColumns(lista) + BenchSupport::sumColumns(soma);
}

double pesquisaBare(Conta conta, const Condicao &c)
{
    return BenchSupport::walkBare(*connection(),
                                  {literal(sqlLista(conta, c), c.parametros), literal(sqlSoma(conta, c), c.parametros)});
}

double mesesReceber() { return meses(*DmClinica->dsListaRecebe); }
double mesesReceberBare()
{
    return BenchSupport::walkBare(*connection(), {literal(DmClinica->dsListaRecebe->sql(), {{"pCliID", kClinica}})});
}
double mesesPagar() { return meses(*DmClinica->dsListaPagVencimento); }
double mesesPagarBare()
{
    return BenchSupport::walkBare(*connection(),
                                  {literal(DmClinica->dsListaPagVencimento->sql(), {{"pCliID", kClinica}})});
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
    const Condicao m = mes(Conta::Receber, kClinica, kMes, kAno);
    BenchSupport::printPlan(*connection(), literal(sqlLista(Conta::Receber, m), m.parametros));
    const Condicao mp = mes(Conta::Pagar, kClinica, kMes, kAno);
    BenchSupport::printPlan(*connection(), literal(sqlLista(Conta::Pagar, mp), mp.parametros));
    const Condicao a = aReceber(kClinica);
    BenchSupport::printPlan(*connection(), literal(sqlLista(Conta::Receber, a), a.parametros));
    BenchSupport::printPlan(*connection(), literal(DmClinica->dsListaRecebe->sql(), {{"pCliID", kClinica}}));

    BenchSupport::finish(connection());
    return 0;
}
