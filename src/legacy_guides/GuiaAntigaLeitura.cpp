/*
 * Runs the queries behind the older guide screens and hands back plain maps, small structs or a
 * dataset. The single reads run at once and report a missing row as an empty map or nullopt, so
 * callers must test for that before using the values. modelosSADT() differs: it only prepares a
 * dataset, which the caller opens after setting its parameters.
 */
#include "GuiaAntigaLeitura.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "SqlComando.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace GuiaAntigaLeitura {

namespace {

// Columns are keyed by the name the query returns, and lookups in the map are case-sensitive. If
// two columns shared a name, the later value would replace the earlier.
QVariantMap mapa(const QSqlRecord &r)
{
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), r.value(i));
    return m;
}

} // namespace

QVariantMap guia(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    QSqlQuery q = SqlComando::seleciona(conn,
                                        "SELECT * FROM vestrel35_clientes.consulta WHERE Cli_ID = :cli AND "
                                        "Con_Codigo = :con")
                      .param("cli", cliId)
                      .param("con", conCodigo)
                      .abre();
    return q.next() ? mapa(q.record()) : QVariantMap();
}

// The joins require a cooperative linked both to the operator and to the doctor. The status test
// covers the cooperative and its operator link, not its link to the doctor. The order by name
// decides which one is returned when several match, since only the first row is read.
std::optional<Cooperativa> cooperativaSADT(DbConnection &conn, qint64 cliId, qint64 opId, const QVariant &medId)
{
    QSqlQuery coop = SqlComando::seleciona(
                         conn, "SELECT C.cop_Nome, C.cop_CNPJ FROM vestrel35_clientes.rel_coopoperadora1 R "
                               "JOIN vestrel35_clientes.cad_cooperativa C ON R.cop_ID = C.Cop_ID "
                               "JOIN vestrel35_clientes.rel_coopmedico M ON M.Cop_ID = C.Cop_ID "
                               "WHERE C.Cli_ID = :cli AND C.cop_Status = 'A' AND R.Op_ID = :op AND "
                               "R.rel_Status = 'A' AND M.Med_ID = :med ORDER BY C.cop_Nome")
                         .param("cli", cliId)
                         .param("op", opId)
                         .param("med", medId)
                         .abre();
    if (!coop.next())
        return std::nullopt;
    return Cooperativa{coop.value(0).toString(), coop.value(1).toString()};
}

// A doctor with a status other than 'A' or 'S' gives nullopt, the same as one that does not exist.
std::optional<Solicitante> solicitante(DbConnection &conn, qint64 cliId, const QVariant &medId)
{
    QSqlQuery q = SqlComando::seleciona(conn,
                                        "SELECT Med_Nome, Med_Conselho, Med_CRMNum, Med_CRMUF FROM "
                                        "vestrel35_clientes.cad_medicos WHERE Cli_ID = :cli AND Med_ID = :med "
                                        "AND Med_Status IN ('A', 'S')")
                      .param("cli", cliId)
                      .param("med", medId)
                      .abre();
    if (!q.next())
        return std::nullopt;
    // Values are read by position, so the order of the columns in the SELECT must stay that of the
    // fields of Solicitante.
    return Solicitante{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

Dataset *modelosSADT(QObject *dono, DbConnection *conn)
{
    auto *ds = new Dataset(QStringLiteral("dsGuiaSPModelo"), conn, dono);
    DatasetSql::setSql(*ds, QStringLiteral("SELECT C.* FROM vestrel35_clientes.guia_modelo_spsadt C "
                                           "WHERE C.Cli_id=:pCliID AND C.Op_ID=:pOpID ORDER BY guiamod_titulo"));
    // Set before the caller opens it, so the models can be listed and copied from but not changed
    // through this dataset.
    ds->setReadOnly(true);
    return ds;
}

QVariantMap impressaoHonorario(DbConnection &conn, qint64 cliId, qint64 honCodigo)
{
    Dataset fonte(&conn);
    // The left joins keep the guide when its patient or operator is not found; the joined columns
    // are then NULL. Each join also compares Cli_ID, because a patient or operator key is matched
    // within its clinic.
    DatasetSql::setSql(fonte, QStringLiteral("SELECT H.*, P.Pac_Nome, O.Op_Nome, O.Op_RegANS, O.Op_Logomarca "
                                             "FROM vestrel35_clientes.guia_honorario H "
                                             "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = H.Cli_ID AND "
                                             "P.Pac_Codigo = H.Pac_Codigo "
                                             "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = H.Cli_ID AND "
                                             "O.Op_ID = H.Op_ID "
                                             "WHERE H.Cli_ID = :pCliID AND H.Hon_Codigo = :pHonCodigo"));
    fonte.setParam("pCliID", cliId);
    fonte.setParam("pHonCodigo", honCodigo);
    fonte.open();
    QVariantMap m;
    if (fonte.isEmpty())
        return m;
    // Copies the values out because fonte is local and is gone when the function returns.
    for (const QString &nome : fonte.fieldNames())
        m.insert(nome, fonte.value(nome));
    return m;
}

} // namespace GuiaAntigaLeitura
