/*
 * Marks an appointment as done and, when it heads a group, the appointments grouped under it. The
 * head row is read and locked first; its values decide whether the group update runs and which
 * rows it can match. One commit at the end covers both writes, and the early return for an unknown
 * appointment leaves before anything is written.
 */
#include "AppointmentCompletion.h"

#include "DbConnection.h"
#include "TransactionGuard.h"

#include <QSqlQuery>
#include <QVariant>

namespace AppointmentCompletion {

Result completeFromMedicalRecord(DbConnection &c, qint64 cliId, qint64 conCodigo, const QTime &inicio, const QTime &fim,
                                 const QString &loginPor)
{
    Result result;
    TransactionGuard tx(c);
    // FOR UPDATE keeps the row locked until the transaction ends, so the patient, doctor and day
    // read here still hold when the group update compares against them.
    QSqlQuery head = c.exec(QStringLiteral("SELECT con_ref, Pac_Codigo, Med_ID, Con_Data FROM vestrel35_clientes.consulta "
                                           "WHERE Cli_ID = %1 AND Con_Codigo = %2 FOR UPDATE")
                                .arg(c.formatValue(cliId), c.formatValue(conCodigo)));
    if (!head.next())
        return result;
    const bool headsGroup = head.value(0).toString().trimmed() == QLatin1String("X");
    const QVariant pacCodigo = head.value(1), medId = head.value(2), conData = head.value(3);
    // The four values are already copied out, so the result can be released before the next
    // statements use the connection.
    head.finish();

    c.execute(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status = 'R', ConHoraInicioAtendimento = %1, "
                             "ConHoraFimAtendimento = %2 WHERE Cli_ID = %3 AND Con_Codigo = %4")
                  .arg(c.formatValue(inicio), c.formatValue(fim), c.formatValue(cliId), c.formatValue(conCodigo)));
    result.found = true;
    // A row is skipped only when all four payout conditions hold: with both flags "S" and lot 7
    // but Con_FatFinaliz null, it is still marked. The IS NULL arms are needed because NULL <> 'S'
    // is not true in SQL and would drop the row. The values go into one arg() call, so a "%1"
    // inside a name is not expanded again.
    if (headsGroup)
        result.grouped = c.execute(
            QStringLiteral(
                "UPDATE vestrel35_clientes.consulta SET Con_Status = 'R', FunNomeAlterou = %1, "
                "ConHoraInicioAtendimento = %2, ConHoraFimAtendimento = %3 "
                "WHERE Cli_ID = %4 AND con_codigoref = %5 AND Pac_Codigo = %6 AND Med_ID = %7 AND Con_Data = %8 "
                // not a surgery: "N", empty or null
                "AND (Con_Cirurgia IS NULL OR Con_Cirurgia IN ('N', '')) "
                // not at once paid out, paid out as private, in a lot and finalized
                "AND (Con_repasse IS NULL OR Con_repasse <> 'S' OR Con_RepasseParticular IS NULL "
                "OR Con_RepasseParticular <> 'S' OR ID_Lote IS NULL OR ID_Lote < 1 "
                "OR Con_FatFinaliz IS NULL OR Con_FatFinaliz <> 'F')")
                .arg(c.formatValue(loginPor), c.formatValue(inicio), c.formatValue(fim), c.formatValue(cliId),
                     c.formatValue(conCodigo), c.formatValue(pacCodigo), c.formatValue(medId), c.formatValue(conData)));
    tx.commit();
    return result;
}

} // namespace AppointmentCompletion
