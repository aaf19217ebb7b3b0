// The cash flow over 1,000,000 generated payables and 1,000,000 receivables of 50 clinics: one
// clinic's month search with both boxes ticked and its six sums, through the cash-flow search,
// against bare indexed reads of the same rows (the month's payables and receivables of the clinic).
// Prints the times, the ratio and the server's plans; nothing is asserted.
#include "BenchSupport.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "FluxoCaixa.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// Both this id and the month appear again as literals in kBare and in the plan's statement, so a
// change here has to be repeated in those texts or the two sides read different rows.
constexpr qint64 kClinica = 900007;

DbConnection *connection() { return DmClinica->UniConnectionCliente; }

double pelaPesquisa()
{
    // Both flags are set so that paid and unpaid items alike count, which matches kBare, where no
    // status is tested. Month 6 of 2023 corresponds to its range from 2023-06-01 up to, but not
    // including, 2023-07-01.
    const FluxoCaixa::Resultado r = FluxoCaixa::Consulta(*connection(), kClinica)
                                        .pesquisa({.receberTodos = true, .pagarTodos = true, .mes = FluxoCaixa::Mes{6, 2023}});
    // The returned figure only makes the run touch the results; amounts, instalment numbers and
    // text lengths are added together without a meaning of their own. An absent amount counts as
    // zero.
    double s = r.totais.caixa.value_or(Dinheiro()).emReais();
    for (const FluxoCaixa::Linha &l : r.linhas)
        s += l.valor.value_or(Dinheiro()).emReais() + l.final.value_or(Dinheiro()).emReais() + l.parcela + l.descricao.size() + l.descricao2.size();
    return s;
}

// The half-open date range takes in all of 30 June, even if the column carried a time, and leaves
// out 1 July.
const QStringList kBare = {
    QStringLiteral("SELECT pag_DataVencimento, pag_DescreveOrigem, pag_Fornecedor, pag_parcela, pag_parcelaTotal, "
                   "pag_ValorParcela, pag_ValorPago FROM vestrel35_clientes.pagamentos WHERE Cli_ID = 900007 AND "
                   "pag_DataVencimento >= '2023-06-01' AND pag_DataVencimento < '2023-07-01'"),
    QStringLiteral("SELECT rec_DataAReceber, rec_DescreveOrigem, rec_descricao, rec_parcela, rec_parcelaTotal, "
                   "rec_ValorParcela, rec_ValorRecebido FROM vestrel35_clientes.recebimentos WHERE Cli_ID = 900007 "
                   "AND rec_DataAReceber >= '2023-06-01' AND rec_DataAReceber < '2023-07-01'")};

double bare() { return BenchSupport::walkBare(*connection(), kBare); }

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (!BenchSupport::prepare("bench_fluxo", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_FINANCE_DIR "/gera-contas.sql"),
                                   "1,000,000 receivables and 1,000,000 payables");
            BenchSupport::openClinic();
        }))
        return 0;
    // One untimed run of each side comes first, so that first-use costs such as cold caches weigh
    // less on the measured runs.
    pelaPesquisa();
    bare();
    const double d = BenchSupport::bestOf(20, pelaPesquisa);
    const double b = BenchSupport::bestOf(20, bare);
    std::printf("cash-flow month search with its sums (clinic %lld, 6/2023), best of 20: search %.2f ms, bare "
                "indexed reads %.2f ms, ratio %.2fx (goal 2x)\n",
                kClinica, d, b, d / b);
    // With 1 = 1 in front, the OR makes each status test true for every row, the form the
    // condition takes when both boxes are ticked. The select list is cut down to type and date,
    // which the ORDER BY needs.
    BenchSupport::printPlan(
        *connection(),
        QStringLiteral("SELECT 'P' AS Tipo, pag_DataVencimento AS Data FROM vestrel35_clientes.pagamentos WHERE Cli_ID = "
                       "900007 AND (1 = 1 OR pag_Status = 'P') AND pag_DataVencimento >= '2023-06-01' AND "
                       "pag_DataVencimento < '2023-07-01' UNION ALL SELECT 'R', rec_DataAReceber FROM "
                       "vestrel35_clientes.recebimentos WHERE Cli_ID = 900007 AND (1 = 1 OR rec_Status = 'R') AND "
                       "rec_DataAReceber >= '2023-06-01' AND rec_DataAReceber < '2023-07-01' ORDER BY Data, Tipo"));
    BenchSupport::finish(connection());
    return 0;
}
