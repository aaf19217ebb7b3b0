/*
 * Checks an attendance group, builds the datasets of its screens and changes which doctors belong
 * to it. The cria functions only prepare a query; the caller sets its parameters and opens it.
 * Removal is left to a database function, while moving a doctor is a single conditional UPDATE
 * whose row count tells whether it took effect.
 */
#include "GruposAtendimento.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "SqlComando.h"
#include "myProcsTexto.h"

namespace GruposAtendimento {

std::optional<Recusa> verificaGrupo(const QString &nome, const QString &especialidade)
{
    if (myProcs::Alltrim(nome).isEmpty())
        return Recusa{QStringLiteral("Med_Nome"), QStringLiteral("Informe o nome do grupo.")};
    // The specialty is not trimmed, so a text of one space passes as chosen.
    if (especialidade.isEmpty())
        return Recusa{QStringLiteral("Cbo_Codigo"), QStringLiteral("Informe a especialidade.")};
    return std::nullopt;
}

Dataset *criaListaGrupos(DbConnection *conn, QObject *parent)
{
    auto *ds = new Dataset(QStringLiteral("dsGrupo"), conn, parent);
    DatasetSql::setSql(
        *ds, QStringLiteral(
                 "SELECT Cli_ID, Med_ID, Med_Data, Med_DataAlteracao, Med_DataExclusao, Med_Nome, Med_Senha, Med_Mail, "
                 "Med_Status, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_CRM, Med_Conselho, Med_Adm, Cbo_Codigo, "
                 "Cbo_Codigo2, "
                 "Med_EnviaEmail FROM vestrel35_clientes.cad_medicos "
                 "WHERE Cli_ID = :pCliID AND Med_Status = :pGrpStatus AND Med_Nome LIKE :pGrpNome ORDER BY Med_Nome"));
    // Med_ID is the key for posting, so it has to stay among the selected columns.
    DatasetSql::setUpdateTable(*ds, QStringLiteral("vestrel35_clientes.cad_medicos"), {QStringLiteral("Med_ID")});
    ds->setFieldCaption(QStringLiteral("Med_Nome"), QStringLiteral("Nome")); // as the registry labels it
    return ds;
}

QString removeGrupo(DbConnection &conn, qint64 cliId, const QVariant &grupoId)
{
    // a SELECT of a function that writes: its failure says that nothing was saved
    const DbConnection::Proposito gravando(conn, ServerErrors::Acesso::Gravacao);
    // The guard above is a named local so that it lasts until this whole chain has run and its
    // result is a QString; an unnamed temporary would end before the query started.
    return SqlComando::seleciona(conn, QStringLiteral("SELECT sf_removegrupo(:pCli_ID, :pGrupoID) AS 'Retorno'"))
        .param(QStringLiteral("pCli_ID"), cliId)
        .param(QStringLiteral("pGrupoID"), grupoId)
        .primeiroValor()
        .toString();
}

Dataset *criaMedicosSemGrupo(DbConnection *conn, QObject *parent)
{
    // The name differs from the one in criaMedicosDoGrupo, which keeps the two lists apart when
    // they share a parent.
    auto *ds = new Dataset(QStringLiteral("dsOpLista"), conn, parent);
    DatasetSql::setReadingSql(*ds, QStringLiteral("CALL sp_listamedicosemgrupo(:pCLIID)"));
    return ds;
}

Dataset *criaMedicosDoGrupo(DbConnection *conn, QObject *parent)
{
    auto *ds = new Dataset(QStringLiteral("dsOpMed"), conn, parent);
    DatasetSql::setReadingSql(*ds, QStringLiteral("CALL sp_listamedicogrupo(:pCLIID, :pGrupoID)"));
    return ds;
}

namespace {

// Both statements bind the same three names, so one helper serves them. pMedIDGrupo is the value
// written when associating and part of the condition when dissociating.
int move(DbConnection &conn, const QString &sql, qint64 cliId, const QVariant &medId, qint64 grupoId)
{
    Dataset q(&conn);
    DatasetSql::setSql(q, sql);
    q.setParam(QStringLiteral("pMedIDGrupo"), grupoId);
    q.setParam(QStringLiteral("pCliID"), cliId);
    q.setParam(QStringLiteral("pMedID"), medId);
    return q.execute();
}

} // namespace

int associaMedico(DbConnection &conn, qint64 cliId, const QVariant &medId, qint64 grupoId)
{
    // The IS NULL condition settles a race inside the UPDATE: if two users put doctor 12 into
    // groups 3 and 5, the first changes one row and the second finds the column filled and changes
    // none. A separate SELECT beforehand would leave a gap between test and write.
    return move(conn,
                QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_IDGrupo=:pMedIDGrupo "
                               "WHERE CLI_ID=:pCliID AND Med_ID=:pMedID AND Med_IDGrupo IS NULL"),
                cliId, medId, grupoId);
}

int desassociaMedico(DbConnection &conn, qint64 cliId, const QVariant &medId, qint64 grupoId)
{
    // A null Med_IDGrupo never equals the parameter in SQL, so a doctor already out of every group
    // is not matched and the result is 0.
    return move(conn,
                QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_IDGrupo=NULL "
                               "WHERE CLI_ID=:pCliID AND Med_ID=:pMedID AND Med_IDGrupo=:pMedIDGrupo"),
                cliId, medId, grupoId);
}

} // namespace GruposAtendimento
