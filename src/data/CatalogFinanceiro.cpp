// The clinic's receivables (recebimentos) and payables (pagamentos): a month's list of each with
// its sums, the months that have rows, one receivable to edit, and the account types and
// suppliers the entry forms offer. The front desk and the browsers re-point the lists and their
// sums to their own condition before they open them; every text is scoped by the clinic.
#include "CatalogGroups.h"

#include <QDate>

namespace {
const QString kRecebimentos = QStringLiteral("vestrel35_clientes.recebimentos");
const QString kPagamentos = QStringLiteral("vestrel35_clientes.pagamentos");
} // namespace

void CatalogGroups::financeiro(Definitions &defs)
{
    // Every column of the month's receivables, plus the form of payment as the lists show it
    // (a computed column: never posted). The month is the range of its days.
    defs << Define(Ds::dsRecebimentos,
                   "SELECT R.*, CASE R.rec_TipoRecebimento WHEN 'D' THEN 'Dinheiro' WHEN 'C' THEN 'Cartão Debito' "
                   "WHEN 'E' THEN 'Cartão Credito' WHEN 'Q' THEN 'Cheque' WHEN 'T' THEN 'Transferencia' "
                   "WHEN 'O' THEN 'Outro' ELSE 'Não Informado' END AS `Tipo de Recebimento` "
                   "FROM vestrel35_clientes.recebimentos R "
                   "WHERE R.Cli_ID=:pCLi_ID AND R.rec_DataAReceber >= MAKEDATE(:pAno, 1) + INTERVAL (:pMes - 1) MONTH "
                   "AND R.rec_DataAReceber < MAKEDATE(:pAno, 1) + INTERVAL :pMes MONTH "
                   "ORDER BY R.rec_DataAReceber, R.rec_Descricao")
                .param("pCLi_ID", 1)
                .param("pAno", QDate::currentDate().year())
                .param("pMes", QDate::currentDate().month())
                .postsTo(kRecebimentos, {QStringLiteral("rec_Codigo")});

    // What is due and what was received over the clinic's receivables; its users add their
    // own filter.
    defs << Define(Ds::dsRecebimentosSoma,
                   "SELECT SUM(rec_ValorParcela), SUM(rec_ValorRecebido) FROM vestrel35_clientes.recebimentos "
                   "WHERE Cli_ID=:pCliID")
                .param("pCliID", 1);

    // The months with receivables, newest first: "Data" as "5/2024", "Total" of every row of the
    // month whatever its status.
    defs << Define(Ds::dsListaRecebe,
                   "SELECT CAST(MONTH(rec_DataAReceber) AS CHAR(2)) AS Mes, CAST(YEAR(rec_DataAReceber) AS CHAR(4)) "
                   "AS Ano, CAST(CONCAT(MONTH(rec_DataAReceber), '/', YEAR(rec_DataAReceber)) AS CHAR(7)) AS Data, "
                   "ROUND(SUM(rec_ValorParcela), 2) AS Total FROM vestrel35_clientes.recebimentos WHERE Cli_ID=:pCliID "
                   "GROUP BY YEAR(rec_DataAReceber), MONTH(rec_DataAReceber) "
                   "ORDER BY YEAR(rec_DataAReceber) DESC, MONTH(rec_DataAReceber) DESC")
                .param("pCliID", 1);

    // One receivable to edit (the payouts mark and unmark it).
    defs << Define(Ds::dsEditaRecebimentos,
                   "SELECT * FROM vestrel35_clientes.recebimentos WHERE Cli_ID=:pCLi_ID AND rec_Codigo=:precCodigo")
                .param("pCLi_ID", 1)
                .param("precCodigo", 35001)
                .postsTo(kRecebimentos, {QStringLiteral("rec_Codigo")});

    // The payables twin of dsRecebimentos, by the month of the due date.
    defs << Define(Ds::dsPagamentos,
                   "SELECT P.* FROM vestrel35_clientes.pagamentos P "
                   "WHERE P.Cli_ID=:pCLi_ID AND P.pag_DataVencimento >= MAKEDATE(:pAno, 1) + INTERVAL (:pMes - 1) MONTH "
                   "AND P.pag_DataVencimento < MAKEDATE(:pAno, 1) + INTERVAL :pMes MONTH "
                   "ORDER BY P.pag_DataVencimento, P.pag_Descricao")
                .param("pCLi_ID", 1)
                .param("pAno", QDate::currentDate().year())
                .param("pMes", QDate::currentDate().month())
                .postsTo(kPagamentos, {QStringLiteral("pag_Codigo")});

    defs << Define(Ds::dsPagamentosSoma,
                   "SELECT SUM(pag_ValorParcela), SUM(pag_ValorAdicional), SUM(pag_ValorDesconto), SUM(pag_Multa), "
                   "SUM(pag_ValorPago) FROM vestrel35_clientes.pagamentos WHERE Cli_ID=:pCliID")
                .param("pCliID", 1);

    defs << Define(Ds::dsListaPagVencimento,
                   "SELECT CAST(MONTH(pag_DataVencimento) AS CHAR(2)) AS Mes, CAST(YEAR(pag_DataVencimento) AS CHAR(4)) "
                   "AS Ano, CAST(CONCAT(MONTH(pag_DataVencimento), '/', YEAR(pag_DataVencimento)) AS CHAR(7)) AS Data, "
                   "ROUND(SUM(pag_ValorParcela), 2) AS Total FROM vestrel35_clientes.pagamentos WHERE Cli_ID=:pCliID "
                   "GROUP BY YEAR(pag_DataVencimento), MONTH(pag_DataVencimento) "
                   "ORDER BY YEAR(pag_DataVencimento) DESC, MONTH(pag_DataVencimento) DESC")
                .param("pCliID", 1);

    // The clinic's active suppliers (status "A", empty or none), by name.
    defs << Define(Ds::dsFornecedorFinanceiro,
                   "SELECT * FROM vestrel35_clientes.fornecedor_financeiro WHERE Cli_ID=:pCliID AND "
                   "COALESCE(For_Status, '') IN ('A', '') ORDER BY ForPagNome")
                .param("pCliID", 1)
                .postsTo(QStringLiteral("vestrel35_clientes.fornecedor_financeiro"), {QStringLiteral("For_Codigo")});

    // The clinic's account types of one origin ("R" receivables); the payables form re-points it
    // to its own list (ContasSql::tiposPagar) before it opens it.
    defs << Define(Ds::dsTipoContaFinanceiro,
                   "SELECT * FROM vestrel35_clientes.tipo_contafinanceiro WHERE Cli_ID=:pCliID AND TpOrigem=:pTpOrigem "
                   "ORDER BY TpConta")
                .param("pCliID", 1)
                .param("pTpOrigem", "R")
                .postsTo(QStringLiteral("vestrel35_clientes.tipo_contafinanceiro"), {QStringLiteral("TpID")});
}
