// The clinic's receivables (recebimentos) and payables (pagamentos): a month's list of each with
// its sums, the months that have rows, one receivable to edit, and the account types and
// suppliers the entry forms offer. The front desk and the browsers give the lists and their sums
// their own condition through parameters; every text is scoped by the clinic.
#include "CatalogGroups.h"
#include "SqlDinheiro.h"

#include <QDate>
#include <QDateTime>

namespace {
const QString kRecebimentos = QStringLiteral("vestrel35_clientes.recebimentos");
const QString kPagamentos = QStringLiteral("vestrel35_clientes.pagamentos");
} // namespace

void CatalogGroups::financeiro(Definitions &defs)
{
    // The browsers' and the front desk's list of receivables and its sums: one condition, each
    // part of it left out by a null parameter (clearParams, then the values of the search):
    // from and before a moment (pDe, pAteExclusive), a status, an instalment group (0 is no
    // group), a pattern of the three texts, the receivables of one appointment (pConCodigo and
    // pOrigem). The sums add cents, so that a total never shows a fraction of a cent.
    const QString filtroReceber = QStringLiteral(
        "WHERE R.Cli_ID=:pCLiID "
        "AND (:pDe IS NULL OR R.rec_DataAReceber >= :pDe) "
        "AND (:pAteExclusive IS NULL OR R.rec_DataAReceber < :pAteExclusive) "
        "AND (:pStatus IS NULL OR R.rec_Status = :pStatus) "
        "AND (:pGrupo IS NULL OR (R.rec_ParcelaID = :pGrupo AND R.rec_ParcelaID > 0)) "
        "AND (:pTexto IS NULL OR R.rec_DescreveOrigem LIKE :pTexto OR R.rec_Descricao LIKE :pTexto "
        "OR R.rec_Observacao LIKE :pTexto) "
        "AND (:pConCodigo IS NULL OR (R.rec_OrigemID = :pConCodigo AND R.rec_OrigemInfo = :pOrigem)) ");
    // Every column, plus the form of payment as the lists show it (a computed column: never posted).
    defs << Define(Ds::dsRecebimentos,
                   QStringLiteral("SELECT R.*, CASE R.rec_TipoRecebimento WHEN 'D' THEN 'Dinheiro' WHEN 'C' THEN "
                                  "'Cartão Debito' WHEN 'E' THEN 'Cartão Credito' WHEN 'Q' THEN 'Cheque' WHEN 'T' THEN "
                                  "'Transferencia' WHEN 'O' THEN 'Outro' ELSE 'Não Informado' END AS `Tipo de Recebimento` "
                                  "FROM vestrel35_clientes.recebimentos R ")
                       + filtroReceber
                       + QStringLiteral("ORDER BY R.rec_DataAReceber, R.rec_Descricao, R.rec_parcela, R.rec_Codigo"))
                .param("pCLiID", 1)
                .param("pDe", QDateTime(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0)))
                .param("pAteExclusive", QVariant())
                .param("pStatus", "A")
                .param("pGrupo", QVariant())
                .param("pTexto", "%")
                .param("pConCodigo", QVariant())
                .param("pOrigem", QVariant())
                .postsTo(kRecebimentos, {QStringLiteral("rec_Codigo")});

    defs << Define(Ds::dsRecebimentosSoma,
                   QStringLiteral("SELECT SUM(") + SqlDinheiro::aoCentavo(QStringLiteral("R.rec_ValorParcela"))
                       + QStringLiteral(") AS `SUM(rec_ValorParcela)`, SUM(")
                       + SqlDinheiro::aoCentavo(QStringLiteral("R.rec_ValorRecebido"))
                       + QStringLiteral(") AS `SUM(rec_ValorRecebido)` FROM vestrel35_clientes.recebimentos R ")
                       + filtroReceber)
                .param("pCLiID", 1)
                .param("pDe", QVariant())
                .param("pAteExclusive", QVariant())
                .param("pStatus", QVariant())
                .param("pGrupo", QVariant())
                .param("pTexto", QVariant())
                .param("pConCodigo", QVariant())
                .param("pOrigem", QVariant());

    // The months with receivables, newest first: "Data" as "5/2024", "Total" of every row of the
    // month whatever its status.
    defs << Define(
                Ds::dsListaRecebe,
                QStringLiteral(
                    "SELECT CAST(MONTH(rec_DataAReceber) AS CHAR(2)) AS Mes, CAST(YEAR(rec_DataAReceber) AS CHAR(4)) "
                    "AS Ano, CAST(CONCAT(MONTH(rec_DataAReceber), '/', YEAR(rec_DataAReceber)) AS CHAR(7)) AS Data, ")
                    + SqlDinheiro::aoCentavo(QStringLiteral("SUM(rec_ValorParcela)"))
                    + QStringLiteral(" AS Total FROM vestrel35_clientes.recebimentos WHERE Cli_ID=:pCliID "
                                     "GROUP BY YEAR(rec_DataAReceber), MONTH(rec_DataAReceber) "
                                     "ORDER BY YEAR(rec_DataAReceber) DESC, MONTH(rec_DataAReceber) DESC"))
                .param("pCliID", 1);

    // One receivable to edit (the payouts mark and unmark it).
    defs << Define(Ds::dsEditaRecebimentos,
                   "SELECT * FROM vestrel35_clientes.recebimentos WHERE Cli_ID=:pCLi_ID AND rec_Codigo=:precCodigo")
                .param("pCLi_ID", 1)
                .param("precCodigo", 35001)
                .postsTo(kRecebimentos, {QStringLiteral("rec_Codigo")});

    // The payables twin of dsRecebimentos (by the due date; the text pattern over five columns),
    // and its sums.
    const QString filtroPagar = QStringLiteral(
        "WHERE P.Cli_ID=:pCLiID "
        "AND (:pDe IS NULL OR P.pag_DataVencimento >= :pDe) "
        "AND (:pAteExclusive IS NULL OR P.pag_DataVencimento < :pAteExclusive) "
        "AND (:pStatus IS NULL OR P.pag_Status = :pStatus) "
        "AND (:pGrupo IS NULL OR (P.pag_parcelaID = :pGrupo AND P.pag_parcelaID > 0)) "
        "AND (:pTexto IS NULL OR P.pag_DescreveOrigem LIKE :pTexto OR P.pag_Descricao LIKE :pTexto "
        "OR P.pag_Observacao LIKE :pTexto OR P.pag_Fornecedor LIKE :pTexto OR P.pag_NotaNumero LIKE :pTexto) ");
    defs << Define(Ds::dsPagamentos,
                   QStringLiteral("SELECT P.* FROM vestrel35_clientes.pagamentos P ") + filtroPagar
                       + QStringLiteral("ORDER BY P.pag_DataVencimento, P.pag_Descricao, P.pag_parcela, P.pag_Codigo"))
                .param("pCLiID", 1)
                .param("pDe", QDateTime(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0)))
                .param("pAteExclusive", QVariant())
                .param("pStatus", "A")
                .param("pGrupo", QVariant())
                .param("pTexto", "%")
                .postsTo(kPagamentos, {QStringLiteral("pag_Codigo")});

    defs << Define(Ds::dsPagamentosSoma,
                   QStringLiteral("SELECT SUM(P.pag_ValorParcela) AS `SUM(pag_ValorParcela)`, SUM(P.pag_ValorAdicional) "
                                  "AS `SUM(pag_ValorAdicional)`, SUM(P.pag_ValorDesconto) AS `SUM(pag_ValorDesconto)`, "
                                  "SUM(P.pag_Multa) AS `SUM(pag_Multa)`, SUM(P.pag_ValorPago) AS `SUM(pag_ValorPago)` "
                                  "FROM vestrel35_clientes.pagamentos P ")
                       + filtroPagar)
                .param("pCLiID", 1)
                .param("pDe", QVariant())
                .param("pAteExclusive", QVariant())
                .param("pStatus", QVariant())
                .param("pGrupo", QVariant())
                .param("pTexto", QVariant());

    defs << Define(Ds::dsListaPagVencimento,
                   QStringLiteral("SELECT CAST(MONTH(pag_DataVencimento) AS CHAR(2)) AS Mes, "
                                  "CAST(YEAR(pag_DataVencimento) AS CHAR(4)) "
                                  "AS Ano, CAST(CONCAT(MONTH(pag_DataVencimento), '/', YEAR(pag_DataVencimento)) AS "
                                  "CHAR(7)) AS Data, ")
                       + SqlDinheiro::aoCentavo(QStringLiteral("SUM(pag_ValorParcela)"))
                       + QStringLiteral(" AS Total FROM vestrel35_clientes.pagamentos WHERE Cli_ID=:pCliID "
                                        "GROUP BY YEAR(pag_DataVencimento), MONTH(pag_DataVencimento) "
                                        "ORDER BY YEAR(pag_DataVencimento) DESC, MONTH(pag_DataVencimento) DESC"))
                .param("pCliID", 1);

    // The clinic's active suppliers (status "A", empty or none), by name.
    defs << Define(Ds::dsFornecedorFinanceiro,
                   "SELECT * FROM vestrel35_clientes.fornecedor_financeiro WHERE Cli_ID=:pCliID AND "
                   "COALESCE(For_Status, '') IN ('A', '') ORDER BY ForPagNome")
                .param("pCliID", 1)
                .postsTo(QStringLiteral("vestrel35_clientes.fornecedor_financeiro"), {QStringLiteral("For_Codigo")});

    // The clinic's account types of one origin ("R" receivables, "P" payables); the payables'
    // list takes the older types without an origin as well.
    defs << Define(Ds::dsTipoContaFinanceiro,
                   "SELECT * FROM vestrel35_clientes.tipo_contafinanceiro WHERE Cli_ID=:pCliID "
                   "AND (TpOrigem=:pTpOrigem OR (:pTpOrigem = 'P' AND TpOrigem IS NULL)) ORDER BY TpConta")
                .param("pCliID", 1)
                .param("pTpOrigem", "R")
                .postsTo(QStringLiteral("vestrel35_clientes.tipo_contafinanceiro"), {QStringLiteral("TpID")});
}
