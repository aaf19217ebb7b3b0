/*
 * Changes procedures in bulk through direct SQL or a stored procedure, without going through a
 * form's dataset. The table change first confirms that the operator belongs to the clinic, the
 * copy hands its work to one of two database routines, and the removal loops over id pairs inside
 * a transaction.
 */
#include "ProcedimentosGravacao.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

namespace ProcedimentosGravacao {

void trocaTabelaTiss(DbConnection &conn, qint64 opId, qint64 cliId, const QString &tabela)
{
    // Asked separately because an update that touches no row could also mean an operator without
    // procedures; the count tells the two cases apart.
    const bool daClinica =
        SqlComando::seleciona(conn, QStringLiteral("SELECT COUNT(*) AS n FROM vestrel35_clientes.cad_operadoras "
                                                   "WHERE Op_ID=:pOpID AND Cli_ID=:pCliID"))
            .param(QStringLiteral("pOpID"), opId)
            .param(QStringLiteral("pCliID"), cliId)
            .primeiroValor()
            .toLongLong()
        > 0;
    if (!daClinica)
        throw AppError(QStringLiteral("A operadora não pertence a esta clínica; nenhum procedimento foi alterado."));

    // Procedures are tied to a clinic only through their operator, so the join repeats the clinic
    // condition in the write itself.
    SqlComando::comando(
        conn, QStringLiteral("UPDATE vestrel35_clientes.cad_procedimentos p JOIN "
                             "vestrel35_clientes.cad_operadoras o ON o.Op_ID = p.Op_ID "
                             "SET p.Pro_TabelaTISS=:pProTabelaTISS WHERE p.Op_ID=:pOpID AND o.Cli_ID=:pCliID"))
        .param(QStringLiteral("pProTabelaTISS"), tabela)
        .param(QStringLiteral("pOpID"), opId)
        .param(QStringLiteral("pCliID"), cliId)
        .executa();
}

void copiaTabela(DbConnection &conn, Origem origem, const Copia &copia)
{
    Dataset q(&conn);
    // Both routines take the same six parameters in the same order, so the values are bound once
    // below for either. A parameter renamed in one call must be renamed in the other.
    if (origem == Origem::Operadora)
        DatasetSql::setSql(
            q, QStringLiteral("CALL vestrel35_clientes.sp_replicatabelaconvenioconvenio(:pOp_IDOrigem, :pOp_IDDestino, "
                              ":pPro_TabelaTISSP, :pPro_SubParametros, :pPro_CodigoPr, :pPro_NomePr) "));
    else
        DatasetSql::setSql(
            q,
            QStringLiteral("CALL vestrel35_clientes.sp_replicatabelareferenciaconvenio(:pOp_IDOrigem, :pOp_IDDestino, "
                           ":pPro_TabelaTISSP, :pPro_SubParametros, :pPro_CodigoPr, :pPro_NomePr) "));
    q.setParam(QStringLiteral("pOp_IDOrigem"), copia.origem);
    q.setParam(QStringLiteral("pOp_IDDestino"), copia.destino);
    q.setParam(QStringLiteral("pPro_TabelaTISSP"), copia.tabelaTiss);
    q.setParam(QStringLiteral("pPro_SubParametros"), copia.subParametros);
    q.setParam(QStringLiteral("pPro_CodigoPr"), copia.codigo);
    q.setParam(QStringLiteral("pPro_NomePr"), copia.nome);
    q.execute();
}

// Both ids of a pair must match for its row to go, so a Pro_ID listed with the wrong Op_ID deletes
// nothing. An empty list just commits an empty transaction.
void removeProcedimentos(DbConnection &conn, const QList<std::pair<qint64, qint64>> &linhas)
{
    TransactionGuard tx(conn);
    for (const auto &[proId, opId] : linhas)
        SqlComando::exclui(conn, QStringLiteral("vestrel35_clientes.cad_procedimentos"))
            .onde(QStringLiteral("Pro_ID=:pProID AND Op_ID=:pOpID"))
            .param(QStringLiteral("pProID"), proId)
            .param(QStringLiteral("pOpID"), opId)
            .executa();
    tx.commit();
}

} // namespace ProcedimentosGravacao
