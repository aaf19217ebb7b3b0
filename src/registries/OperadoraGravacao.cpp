/*
 * Writes the operator row first and its calendar row second, both under one TransactionGuard, so
 * an exception before the commit undoes the pair. The calendar helper reopens its dataset on the
 * clinic and operator keys, then decides from the row found and the converted options whether to
 * add, edit or remove.
 */
#include "OperadoraGravacao.h"

#include "Dataset.h"
#include "TransactionGuard.h"

namespace OperadoraGravacao {

namespace {

void gravaCalendario(Dataset &cal, qint64 cliId, const QVariant &opId, const CalendarioOperadora::Calendario &entrega)
{
    cal.close();
    cal.setParam(QStringLiteral("pCliID"), cliId);
    cal.setParam(QStringLiteral("pOpID"), opId);
    cal.open();
    const std::optional<CalendarioOperadora::Campos> campos = CalendarioOperadora::gravar(entrega);
    // No converted value means no option is set: an existing row goes, and an absent one needs
    // nothing.
    if (!campos) {
        if (!cal.isEmpty())
            cal.remove();
        return;
    }
    if (cal.isEmpty()) {
        cal.append();
        cal.setValue(QStringLiteral("Cli_ID"), cliId);
        cal.setValue(QStringLiteral("Op_ID"), opId);
    } else {
        cal.edit();
    }
    cal.setValue(QStringLiteral("calTodosDias"), campos->calTodosDias);
    cal.setValue(QStringLiteral("calTodaSeg"), campos->calTodaSeg);
    cal.setValue(QStringLiteral("calTodaTer"), campos->calTodaTer);
    cal.setValue(QStringLiteral("calTodaQua"), campos->calTodaQua);
    cal.setValue(QStringLiteral("calTodaQui"), campos->calTodaQui);
    cal.setValue(QStringLiteral("calTodaSex"), campos->calTodaSex);
    cal.setValue(QStringLiteral("calDias"), campos->calDias);
    cal.post();
}

} // namespace

void grava(DbConnection &conn, Dataset &operadora, Dataset &calendario, qint64 cliId,
           const CalendarioOperadora::Calendario &entrega)
{
    TransactionGuard tx(conn);
    operadora.post();
    operadora.applyUpdates();
    // Op_ID is read only after applyUpdates, so the calendar is keyed by the operator row already
    // written.
    gravaCalendario(calendario, cliId, operadora.value(QStringLiteral("Op_ID")), entrega);
    tx.commit();
}

} // namespace OperadoraGravacao
