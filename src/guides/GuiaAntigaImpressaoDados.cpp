/*
 * Reads from the database what the older guides' prints need and returns it as maps from column
 * name to value. The two appointment readers fetch a single row with the joined names, while the
 * other two return lists in printing order. SqlComando builds and runs the statements with the
 * clinic and appointment bound as parameters, and the helpers turn the result rows into maps. The
 * functions share no state and can be called in any order.
 */
#include "GuiaAntigaImpressaoDados.h"

#include "SqlComando.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace GuiaAntigaImpressaoDados {

namespace {

// Keys are the column names as the query returns them. Should two columns share a name, the one
// further right in the SELECT replaces the earlier one.
QVariantMap registro(const QSqlRecord &r)
{
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), r.value(i));
    return m;
}

// Expects a query that has run but not been advanced, since the first next() moves to the first
// row. No rows give an empty list.
QList<QVariantMap> todos(QSqlQuery q)
{
    QList<QVariantMap> l;
    while (q.next())
        l << registro(q.record());
    return l;
}

} // namespace

// The joins are LEFT JOINs, so an appointment without a matching patient, doctor or operator still
// yields its row, with nulls in those columns. They match on the clinic as well as the key, which
// keeps out another clinic's record with the same number.
QVariantMap consulta(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    QSqlQuery q =
        SqlComando::seleciona(
            conn, QStringLiteral("SELECT C.*, P.Pac_Nome, M.Med_Nome, M.Med_CPF, M.Med_Conselho, M.Med_CRMNum, "
                                 "M.Med_CRMUF, M.Med_CRMTabTISS, O.Op_Nome, O.Op_CNPJ, O.Op_RegANS, O.Op_CodOP, "
                                 "O.Op_Logomarca FROM vestrel35_clientes.consulta C "
                                 "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = C.Cli_ID AND "
                                 "P.Pac_Codigo = C.Pac_Codigo "
                                 "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID = C.Cli_ID AND M.Med_ID = C.Med_ID "
                                 "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID "
                                 "WHERE C.Cli_ID = :cli AND C.Con_Codigo = :con"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("con"), conCodigo)
            .abre();
    QVariantMap m;
    // Returns the map still empty, which is how the caller recognises an appointment that was not
    // found.
    if (!q.next())
        return m;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        m.insert(rec.fieldName(i), q.value(i));
    return m;
}

// Joins the doctor through Med_IDSolicitante, where consulta() uses Med_ID. The Sol_ aliases keep
// the requesting doctor's columns under names of their own in the map.
std::optional<QVariantMap> exame(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    const QList<QVariantMap> l = todos(
        SqlComando::seleciona(conn,
                              "SELECT C.*, O.Op_Nome, O.Op_RegANS, O.Op_Logomarca, P.Pac_Nome, "
                              "M.Med_Nome AS Sol_MedNome, M.Med_CRMTabTISS AS Sol_CRMTabTISS, "
                              "M.Med_CRMNum AS Sol_CRMNum, M.Med_CRMUF AS Sol_CRMUF "
                              "FROM vestrel35_clientes.consulta C "
                              "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID "
                              "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = C.Cli_ID "
                              "AND P.Pac_Codigo = C.Pac_Codigo "
                              "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID = C.Cli_ID "
                              "AND M.Med_ID = C.Med_IDSolicitante "
                              "WHERE C.Cli_ID = :cli AND C.Con_Codigo = :con")
            .param("cli", cliId)
            .param("con", conCodigo)
            .abre());
    // A missing appointment is told apart by nullopt, so callers must test the result before
    // reading columns.
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

// The clinic is checked on the appointment row, reached through the join, so lines of another
// clinic's appointment are not returned. Lines equal in size and name fall back on con_ID, which
// gives repeated prints the same order.
QList<QVariantMap> procedimentos(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    return todos(SqlComando::seleciona(conn,
                                       "SELECT P.* FROM vestrel35_clientes.consulta_procedimentos P "
                                       "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo "
                                       "WHERE C.Cli_ID = :cli AND P.Con_Codigo = :con "
                                       "ORDER BY P.Pro_Porte DESC, P.Pro_Nome, P.con_ID")
                     .param("cli", cliId)
                     .param("con", conCodigo)
                     .abre());
}

// This table is filtered by its own Cli_ID, so no join to the appointment is needed. Out_ID
// settles the order of expenses that share a sequence number.
QList<QVariantMap> outrasDespesas(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    return todos(SqlComando::seleciona(conn,
                                       "SELECT * FROM vestrel35_clientes.consulta_outrasdespesas "
                                       "WHERE Cli_ID = :cli AND Con_Codigo = :con "
                                       "ORDER BY Out_sequencialItem, Out_ID")
                     .param("cli", cliId)
                     .param("con", conCodigo)
                     .abre());
}

} // namespace GuiaAntigaImpressaoDados
