#include "AgendamentoAgrupadoGravacao.h"

#include "AppError.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"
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
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return GroupWrites(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor, mainCodigo);
}

// The row as the group's list showed it: of the clinic, in the group, with its patient, its
// status unchanged and not finalized.
QString GroupWrites::listed(qint64 conCodigo, const QString &readStatus) const
{
    return QStringLiteral("Cli_ID=%1 AND Con_Codigo=%2 AND (con_codigoref=%3 OR Con_Codigo=%3) AND Con_Status=%4 "
                          "AND Pac_Codigo IS NOT NULL AND %5")
        .arg(QString::number(m_cliId), QString::number(conCodigo), QString::number(m_main),
             m_connection.formatValue(readStatus), notFinalizedSql());
}

WriteResult GroupWrites::addCopy(QChar origem)
{
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    const int n = m_connection.execute(
        QStringLiteral(
            "INSERT INTO %1 (Cli_ID, Cbo_Codigo, Con_Status, Con_Data, Con_Hora, Med_ID, Con_Data_Horario, "
            "Pac_Codigo, Op_ID, Con_PriVez, Con_Tipo, Con_Origem, FunNomeIncluiu, con_codigoref) "
            "SELECT Cli_ID, Cbo_Codigo, Con_Status, Con_Data, Con_Hora, Med_ID, Con_Data_Horario, "
            "Pac_Codigo, Op_ID, Con_PriVez, 'N', %2, %3, Con_Codigo FROM %1 WHERE Cli_ID=%4 AND Con_Codigo=%5")
            .arg(kTable, m_connection.formatValue(QString(origem)), m_connection.formatValue(m_user),
                 QString::number(m_cliId), QString::number(m_main)));
    if (n != 1)
        return {WriteOutcome::NotFound, 0};
    QSqlQuery q = m_connection.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    const qint64 novo = q.next() ? q.value(0).toLongLong() : 0;
    tx.commit();
    return {WriteOutcome::Won, novo};
}

WriteResult GroupWrites::cancel(qint64 conCodigo, const QString &readStatus)
{
    if (conCodigo == m_main)
        return {WriteOutcome::Lost, 0};
    const int n = m_connection.execute(
        QStringLiteral("UPDATE %1 SET con_codigoref=NULL, Con_Status='C', FunNomeAlterou=%2 WHERE %3")
            .arg(kTable, m_connection.formatValue(m_user), listed(conCodigo, readStatus)));
    return {n == 1 ? WriteOutcome::Won : WriteOutcome::Lost, 0};
}

WriteResult GroupWrites::reopen(qint64 conCodigo, const QString &readStatus, const QString &status)
{
    if (status.trimmed().isEmpty())
        return {WriteOutcome::Lost, 0};
    const int n = m_connection.execute(QStringLiteral("UPDATE %1 SET Con_Status=%2, FunNomeAlterou=%3 WHERE %4")
                                           .arg(kTable, m_connection.formatValue(status),
                                                m_connection.formatValue(m_user), listed(conCodigo, readStatus)));
    return {n == 1 ? WriteOutcome::Won : WriteOutcome::Lost, 0};
}

WriteResult GroupWrites::ungroup(qint64 conCodigo, const QString &readStatus, bool *groupEnded)
{
    if (groupEnded)
        *groupEnded = false;
    if (conCodigo == m_main)
        return {WriteOutcome::Lost, 0};
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    const QString sets = QStringLiteral("UPDATE %1 SET con_ref=NULL, con_codigoref=NULL WHERE ").arg(kTable);
    if (m_connection.execute(sets + listed(conCodigo, readStatus)) != 1)
        return {WriteOutcome::Lost, 0};
    QSqlQuery q =
        m_connection.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cli_ID=%2 AND con_codigoref=%3 FOR UPDATE")
                              .arg(kTable, QString::number(m_cliId), QString::number(m_main)));
    const bool ultimo = q.next() && q.value(0).toLongLong() == 0;
    if (ultimo) {
        m_connection.execute(
            sets
            + QStringLiteral("Cli_ID=%1 AND Con_Codigo=%2").arg(QString::number(m_cliId), QString::number(m_main)));
        if (groupEnded)
            *groupEnded = true;
    }
    tx.commit();
    return {WriteOutcome::Won, 0};
}

} // namespace Agenda
