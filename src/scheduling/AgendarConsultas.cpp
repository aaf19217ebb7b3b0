/*
 * Prepares the statements behind the booking form's reads and makes sure a slot has its waiting
 * flag row. The three functions that return a new Dataset leave it unopened with its parameters
 * unset, so the caller binds the names used in the statement and then opens it.
 * carregaOperadoras() instead works on a dataset it is given and leaves it open, while
 * garanteDesistencia() writes directly through the connection.
 */
#include "AgendarConsultas.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "SqlComando.h"

namespace Agendar {

Dataset *novaDesistencia(DbConnection *conn, QObject *owner)
{
    auto *ds = new Dataset(conn, owner);
    ds->setObjectName(QStringLiteral("dsDesistencia"));
    DatasetSql::setSql(*ds, QStringLiteral("SELECT * FROM vestrel35_clientes.aguarda_desistencia_agenda "
                                           "WHERE Cli_ID=:pCliID AND Con_Codigo=:pConCodigo"));
    // The rows come from a plain SELECT, so the table to post to and its key column, ada_codigo,
    // are named here.
    DatasetSql::setUpdateTable(*ds, QStringLiteral("vestrel35_clientes.aguarda_desistencia_agenda"),
                               {QStringLiteral("ada_codigo")});
    return ds;
}

Dataset *novaContagemFaltas(DbConnection *conn, QObject *owner)
{
    auto *ds = new Dataset(conn, owner);
    ds->setObjectName(QStringLiteral("UniQueryFalta"));
    DatasetSql::setReadingSql(*ds, QStringLiteral("CALL sp_contar_status_consulta_ultimo_ano(:pCliID, :pPacCodigo)"));
    return ds;
}

Dataset *novasLinhasSADT(DbConnection *conn, QObject *owner)
{
    auto *ds = new Dataset(QStringLiteral("dsExibeProcedSADT"), conn, owner);
    // The join to consulta is what limits the lines to the clinic, since Cli_ID is tested on the
    // appointment and not on the line. con_ID comes last in the ordering to settle ties between
    // lines with equal sequence, size and name.
    DatasetSql::setSql(
        *ds, QStringLiteral("SELECT P.con_ID, P.Pro_Codigo, P.Pro_Nome, P.Pro_Qtde, P.Pro_ValorUnit, P.Pro_ValorTotal "
                            "FROM vestrel35_clientes.consulta_procedimentos P JOIN vestrel35_clientes.consulta C "
                            "ON C.Con_Codigo = P.Con_Codigo WHERE C.Cli_ID=:pCliID AND P.Con_Codigo=:pConCodigo "
                            "ORDER BY P.Pro_Seq, P.Pro_Porte DESC, P.Pro_Nome, P.con_ID"));
    ds->setReadOnly(true);
    return ds;
}

void carregaOperadoras(Dataset &ds, qint64 cliId, qint64 medId)
{
    // The dataset may still be open from an earlier call for another doctor, so it is closed
    // before its statement is replaced.
    ds.close();
    DatasetSql::setSql(
        ds,
        QStringLiteral(
            "SELECT O.Cli_ID, O.Op_ID, O.Op_Fantasia, O.OpTempoRetorno, O.Op_SomenteGuiaSADT "
            "FROM vestrel35_clientes.cad_operadoras O JOIN vestrel35_clientes.medico_operadora M "
            "ON M.Cli_ID=O.Cli_ID AND M.Op_ID=O.Op_ID WHERE O.Cli_ID=:pCLIID AND M.Med_ID=:pMedID AND O.Op_Status='A' "
            "ORDER BY O.Op_Fantasia"));
    ds.setParam(QStringLiteral("pCLIID"), cliId);
    ds.setParam(QStringLiteral("pMedID"), medId);
    ds.open();
    // Empty also covers a doctor whose linked operators are all inactive, because Op_Status is
    // tested in the same query. Such a doctor gets the clinic's full active list below, just like
    // one with no links.
    if (!ds.isEmpty())
        return;
    ds.close();
    DatasetSql::setSql(ds,
                       QStringLiteral("SELECT Cli_ID, Op_ID, Op_Fantasia, OpTempoRetorno, Op_SomenteGuiaSADT "
                                      "FROM vestrel35_clientes.cad_operadoras WHERE Cli_ID=:pCLIID AND Op_Status='A' "
                                      "ORDER BY Op_Fantasia"));
    // The clinic is bound again for the new statement, which has no pMedID. If the clinic has no
    // active operator either, the dataset ends up open and empty.
    ds.setParam(QStringLiteral("pCLIID"), cliId);
    ds.open();
}

void garanteDesistencia(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    // IGNORE turns a duplicate key into a no-op, so a row already holding "S" keeps it instead of
    // going back to "N". This relies on a unique key covering the slot; without one, each call
    // would add a row.
    SqlComando::comando(conn, QStringLiteral("INSERT IGNORE INTO vestrel35_clientes.aguarda_desistencia_agenda "
                                             "(Cli_ID, Con_Codigo, ada_Espera) VALUES (:cli, :con, 'N')"))
        .param(QStringLiteral("cli"), cliId)
        .param(QStringLiteral("con"), conCodigo)
        .executa();
}

} // namespace Agendar
