// The medical-record entry's write of the appointment it was opened for (AgendamentoGravacao).
#include "AgendamentoGravacao.h"

#include "DbConnection.h"
#include "TransactionGuard.h"

#include <QSqlQuery>
#include <QVariant>

namespace Agenda {

// Locks the row, reads what the group filter needs, updates the row by its key, then updates its
// grouped rows if it heads a group. Only the commit at the end makes either update last.
WriteResult AgendamentoGravacao::completeMedicalRecord(qint64 conCodigo, const QTime &inicio, const QTime &fim,
                                                     int *grouped)
{
    DbConnection &c = m_connection;
    const QString feito = statusText(*transition(AppointmentAction::ProntuarioGravado).to);
    WriteResult result;
    // Zeroed before any query, so a NotFound return or an exception doesn't leave the caller an
    // old count.
    if (grouped)
        *grouped = 0;
    TransactionGuard tx(c);
    // FOR UPDATE holds the row until the transaction ends, so the values read here still describe
    // it when the group is updated.
    QSqlQuery head = c.exec(QStringLiteral("SELECT con_ref, Pac_Codigo, Med_ID, Con_Data FROM vestrel35_clientes.consulta "
                                           "WHERE Cli_ID = %1 AND Con_Codigo = %2 FOR UPDATE")
                                .arg(c.formatValue(m_cliId), c.formatValue(conCodigo)));
    if (!head.next()) {
        result.outcome = WriteOutcome::NotFound;
        return result;
    }
    // A null con_ref reads as empty text and so heads no group.
    const bool headsGroup = head.value(0).toString().trimmed() == QLatin1String("X");
    const QVariant pacCodigo = head.value(1), medId = head.value(2), conData = head.value(3);
    // The values are copied out first because a finished query can no longer supply them.
    head.finish();

    c.execute(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status = %1, ConHoraInicioAtendimento = %2, "
                             "ConHoraFimAtendimento = %3 WHERE Cli_ID = %4 AND Con_Codigo = %5")
                  .arg(c.formatValue(feito), c.formatValue(inicio), c.formatValue(fim), c.formatValue(m_cliId),
                       c.formatValue(conCodigo)));
    int marcadas = 0;
    // The closing OR chain drops a row only when all four marks hold: 'S', 'S', lot 12 and 'F' is
    // skipped, but the same row with lot 0 is updated. The IS NULL tests are needed because NULL
    // <> 'S' isn't true in SQL.
    if (headsGroup)
        marcadas = c.execute(
            QStringLiteral(
                "UPDATE vestrel35_clientes.consulta SET Con_Status = %1, FunNomeAlterou = %2, "
                "ConHoraInicioAtendimento = %3, ConHoraFimAtendimento = %4 "
                "WHERE Cli_ID = %5 AND con_codigoref = %6 AND Pac_Codigo = %7 AND Med_ID = %8 AND Con_Data = %9 "
                // not a surgery: "N", empty or null
                "AND (Con_Cirurgia IS NULL OR Con_Cirurgia IN ('N', '')) "
                // not at once paid out, paid out as private, in a lot and finalized
                "AND (Con_repasse IS NULL OR Con_repasse <> 'S' OR Con_RepasseParticular IS NULL "
                "OR Con_RepasseParticular <> 'S' OR ID_Lote IS NULL OR ID_Lote < 1 "
                "OR Con_FatFinaliz IS NULL OR Con_FatFinaliz <> 'F')")
                .arg(c.formatValue(feito), c.formatValue(m_user), c.formatValue(inicio), c.formatValue(fim),
                     c.formatValue(m_cliId), c.formatValue(conCodigo), c.formatValue(pacCodigo), c.formatValue(medId),
                     c.formatValue(conData)));
    tx.commit();
    // Set after the commit, so a count is reported only for rows really written.
    if (grouped)
        *grouped = marcadas;
    result.outcome = WriteOutcome::Won;
    return result;
}

} // namespace Agenda
