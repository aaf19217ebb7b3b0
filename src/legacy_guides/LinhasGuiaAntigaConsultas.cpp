/*
 * Reads what the dialogs show of an SP/SADT guide: its procedure lines, its other expenses, one
 * single line and its lot. The two cria functions return closed datasets that hold only their SQL;
 * the matching abre function sets the clinic and the guide and opens them, and can be called again
 * for another guide. The remaining reads run at once and return plain values. Procedure lines are
 * tied to the clinic through a join with their guide.
 */
#include "LinhasGuiaAntigaConsultas.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "SqlComando.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace LinhasGuiaAntigaConsultas {

Dataset *criaLinhasSADT(DbConnection *conn, QObject *dono)
{
    auto *ds = new Dataset(QStringLiteral("dsLinhas"), conn, dono);
    DatasetSql::setSql(*ds, QStringLiteral("SELECT P.* FROM vestrel35_clientes.consulta_procedimentos P "
                                           "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo "
                                           "WHERE C.Cli_ID=:pCliID AND P.Con_Codigo=:pConCodigo "
                                           "ORDER BY P.Pro_Seq, P.Pro_Porte DESC, P.Pro_Nome, P.con_ID"));
    ds->setReadOnly(true);
    return ds;
}

void abreLinhasSADT(Dataset &linhas, qint64 cliId, qint64 conCodigo)
{
    // Closed first so that the open below runs the query again with the new parameters.
    linhas.close();
    linhas.setParam("pCliID", cliId);
    linhas.setParam("pConCodigo", conCodigo);
    linhas.open();
}

QVariantMap linhaSADT(DbConnection &conn, qint64 cliId, qint64 conCodigo, qint64 conId)
{
    QSqlQuery q = SqlComando::seleciona(conn,
                                        QStringLiteral("SELECT P.* FROM vestrel35_clientes.consulta_procedimentos P "
                                                       "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo "
                                                       "WHERE C.Cli_ID = :cli AND P.Con_Codigo = :con "
                                                       "AND (:todas = 0 OR P.con_ID = :linha) "
                                                       "ORDER BY P.Pro_Seq, P.Pro_Porte DESC, P.Pro_Nome, P.con_ID LIMIT 1"))
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("con"), conCodigo)
                      .param(QStringLiteral("todas"), conId)
                      .param(QStringLiteral("linha"), conId)
                      .abre();
    QVariantMap linha;
    if (!q.next())
        return linha;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        linha.insert(r.fieldName(i), r.value(i));
    return linha;
}

qint64 loteSADT(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    // A missing guide and a null lot both come out as 0.
    return SqlComando::seleciona(conn, QStringLiteral("SELECT ID_Lote FROM vestrel35_clientes.consulta "
                                                      "WHERE Cli_ID = :cli AND Con_Codigo = :con"))
        .param(QStringLiteral("cli"), cliId)
        .param(QStringLiteral("con"), conCodigo)
        .primeiroValor()
        .toLongLong();
}

Dataset *criaDespesasSADT(DbConnection *conn, QObject *dono)
{
    auto *ds = new Dataset(QStringLiteral("dsTaxasGuia"), conn, dono);
    // This table is filtered by its own Cli_ID, so no join with the guide is needed.
    DatasetSql::setSql(*ds, QStringLiteral("SELECT * FROM vestrel35_clientes.consulta_outrasdespesas "
                                           "WHERE Cli_ID=:pCliID AND Con_Codigo=:pConCodigo "
                                           "AND Out_dm_outrasDespesas IN ('01', '05', '07') "
                                           "ORDER BY Out_sequencialItem, Out_ID"));
    ds->setReadOnly(true);
    return ds;
}

void abreDespesasSADT(Dataset &despesas, qint64 cliId, qint64 conCodigo)
{
    // Works for both datasets because their SQL uses the same parameter names, pCliID and
    // pConCodigo; a rename in one must be made in the other.
    abreLinhasSADT(despesas, cliId, conCodigo);
}

} // namespace LinhasGuiaAntigaConsultas
