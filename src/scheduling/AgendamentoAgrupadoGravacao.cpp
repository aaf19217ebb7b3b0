/*
 * Writes the changes to a group of appointments, where each further row points to the main one
 * through con_codigoref. Changes to a listed row go through listed(), which makes the UPDATE match
 * only while the row is still as the user saw it; a row changed meanwhile gives Lost instead of
 * being overwritten. Single-statement writes run on their own, while the copy and the ungrouping
 * run under a lease and a transaction guard and count only once committed.
 */
#include "AgendamentoAgrupadoGravacao.h"

#include "AppError.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace Agenda {

namespace {
const QString kTable = QStringLiteral("vestrel35_clientes.consulta");
}

GroupWrites::GroupWrites(DbConnection &connection, qint64 cliId, const QString &user, qint64 mainCodigo)
    : m_connection(connection), m_cliId(cliId), m_user(user), m_main(mainCodigo)
{}

GroupWrites GroupWrites::forSession(qint64 mainCodigo)
{
    // Checked before the dereference below: without the data module or its connection there is
    // nothing to write on, and the caller gets an AppError.
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return GroupWrites(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor, mainCodigo);
}

// The row as the group's list showed it: of the clinic, in the group, with its patient, its
// status unchanged and not finalized.
SqlComando GroupWrites::listed(SqlComando statement, qint64 conCodigo, const QString &readStatus) const
{
    // The main row passes too, through Con_Codigo = :principal, so methods that must spare it test
    // for it first. A row whose status was "A" on screen and is now "F" matches nothing, and the
    // caller sees zero rows.
    statement
        .onde(QStringLiteral(
            "Cli_ID = :cli AND Con_Codigo = :con AND (con_codigoref = :principal OR Con_Codigo = :principal) "
            "AND Con_Status = :lido AND Pac_Codigo IS NOT NULL"))
        .onde(notFinalizedSql())
        .param(QStringLiteral("cli"), m_cliId)
        .param(QStringLiteral("con"), conCodigo)
        .param(QStringLiteral("principal"), m_main)
        .param(QStringLiteral("lido"), readStatus);
    return statement;
}

WriteResult GroupWrites::addCopy(QChar origem)
{
    // Declared before the guard, so on every return the guard is destroyed first and the lease is
    // still held while the transaction ends.
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    // The values come from the main row as the server holds it now, not from the screen. With main
    // row 500, the new row takes its patient, time and status, gets con_codigoref 500 and Con_Tipo
    // 'N', and has the origin and user given here.
    const qint64 novo =
        SqlComando::comando(
            m_connection, QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Cbo_Codigo, Con_Status, "
                                         "Con_Data, Con_Hora, Med_ID, Con_Data_Horario, Pac_Codigo, Op_ID, Con_PriVez, "
                                         "Con_Tipo, Con_Origem, FunNomeIncluiu, con_codigoref) "
                                         "SELECT Cli_ID, Cbo_Codigo, Con_Status, Con_Data, Con_Hora, Med_ID, "
                                         "Con_Data_Horario, Pac_Codigo, Op_ID, Con_PriVez, 'N', :origem, :usuario, "
                                         "Con_Codigo FROM vestrel35_clientes.consulta "
                                         "WHERE Cli_ID = :cli AND Con_Codigo = :principal"))
            .param(QStringLiteral("origem"), QString(origem))
            .param(QStringLiteral("usuario"), m_user)
            .param(QStringLiteral("cli"), m_cliId)
            .param(QStringLiteral("principal"), m_main)
            .executaNovaChave();
    if (novo <= 0)
        return {WriteOutcome::NotFound, 0}; // no such main row: nothing was copied
    tx.commit();
    return {WriteOutcome::Won, novo};
}

WriteResult GroupWrites::cancel(qint64 conCodigo, const QString &readStatus)
{
    // The other rows point to the main one, so it cannot leave the group this way.
    if (conCodigo == m_main)
        return {WriteOutcome::Lost, 0};
    // The empty QVariant writes null to con_codigoref, so the cancelled row leaves the group in
    // the same statement and a second cancel gets Lost.
    const int n = listed(SqlComando::altera(m_connection, kTable)
                             .valor(QStringLiteral("con_codigoref"), QVariant())
                             .valor(QStringLiteral("Con_Status"), QStringLiteral("C"))
                             .valor(QStringLiteral("FunNomeAlterou"), m_user),
                         conCodigo, readStatus)
                      .executa();
    return {n == 1 ? WriteOutcome::Won : WriteOutcome::Lost, 0};
}

WriteResult GroupWrites::reopen(qint64 conCodigo, const QString &readStatus, const QString &status)
{
    // A blank status is refused before it can reach the row.
    if (status.trimmed().isEmpty())
        return {WriteOutcome::Lost, 0};
    // Unlike cancel(), this accepts the main row and leaves con_codigoref untouched.
    const int n = listed(SqlComando::altera(m_connection, kTable)
                             .valor(QStringLiteral("Con_Status"), status)
                             .valor(QStringLiteral("FunNomeAlterou"), m_user),
                         conCodigo, readStatus)
                      .executa();
    return {n == 1 ? WriteOutcome::Won : WriteOutcome::Lost, 0};
}

WriteResult GroupWrites::ungroup(qint64 conCodigo, const QString &readStatus, bool *groupEnded)
{
    // Cleared first, so the early returns below also report that the group goes on.
    if (groupEnded)
        *groupEnded = false;
    if (conCodigo == m_main)
        return {WriteOutcome::Lost, 0};
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    auto semGrupo = [this] {
        return SqlComando::altera(m_connection, kTable)
            .valor(QStringLiteral("con_ref"), QVariant())
            .valor(QStringLiteral("con_codigoref"), QVariant());
    };
    // Runs before the count, so that this row is no longer among those that point to the main one.
    if (listed(semGrupo(), conCodigo, readStatus).executa() != 1)
        return {WriteOutcome::Lost, 0};
    // FOR UPDATE reads the current rows and locks them until the transaction ends, so the decision
    // below does not rest on an old count.
    const QVariant restantes =
        SqlComando::seleciona(m_connection,
                              QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta "
                                             "WHERE Cli_ID = :cli AND con_codigoref = :principal FOR UPDATE"))
            .param(QStringLiteral("cli"), m_cliId)
            .param(QStringLiteral("principal"), m_main)
            .primeiroValor();
    // With main row 500 and copies 501 and 502, ungrouping 501 leaves one and the main row keeps
    // its mark; ungrouping 502 then leaves none and the group ends.
    const bool ultimo = restantes.toLongLong() == 0;
    if (ultimo) {
        // The main row is addressed directly, without listed(), so its own status does not keep it
        // marked as a group of one.
        semGrupo()
            .onde(QStringLiteral("Cli_ID = :cli AND Con_Codigo = :principal"))
            .param(QStringLiteral("cli"), m_cliId)
            .param(QStringLiteral("principal"), m_main)
            .executa();
        if (groupEnded)
            *groupEnded = true;
    }
    // Both updates become final together, so no other desk sees the last copy gone while the main
    // row is still marked.
    tx.commit();
    return {WriteOutcome::Won, 0};
}

} // namespace Agenda
