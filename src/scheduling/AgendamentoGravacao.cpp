/*
 * Turns booking, status, cancel, transfer and slot requests into conditional SQL on one table,
 * scoped to the clinic held by the object. Single-row writes put their preconditions in the WHERE
 * clause and read the outcome from the row count, so no separate check can go stale. Cancel and
 * transfer touch more than one row, so they run in a transaction inside a retry wrapper, and
 * leaving early without a commit undoes what was done. Both first ask whether the status still
 * holds its slot, because each success inserts one new free row for the time given up.
 */
#include "AgendamentoGravacao.h"

#include "AppError.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "myProcsTexto.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace Agenda {

namespace {

const QString kTableAgendamento = QStringLiteral("vestrel35_clientes.consulta");
// Counted as QString counts, in UTF-16 units, and passed to transferredNote by pasteTransfer.
constexpr int kObservMax = 200;

// The columns a booking may write; the key, the clinic and the status are the write's own.
const QStringList &bookingColumns()
{
    // Works as an allow-list: a key such as Con_Status or Cli_ID isn't here, so bookFreeSlot and
    // alterBooking throw instead of letting a caller override the status or move the row to
    // another clinic. The list is built once, on the first call.
    static const QStringList cols = {
        QStringLiteral("Pac_Codigo"),       QStringLiteral("Op_ID"),
        QStringLiteral("Con_Tipo"),         QStringLiteral("Con_TipoConsulta"),
        QStringLiteral("Con_PriVez"),       QStringLiteral("Con_Observ"),
        QStringLiteral("Con_Origem"),       QStringLiteral("Cbo_Codigo"),
        QStringLiteral("Con_Cirurgia"),     QStringLiteral("Pac_Matricula"),
        QStringLiteral("Pac_Validade"),     QStringLiteral("ConHoraPresente"),
        QStringLiteral("ConHoraInicioAtendimento"), QStringLiteral("ConHoraFimAtendimento"),
        QStringLiteral("Med_ID"),           QStringLiteral("FunNomeIncluiu"),
        QStringLiteral("FunNomeAlterou"),
    };
    return cols;
}

// Matches without regard to case but returns the list's own spelling: "pac_codigo" gives
// "Pac_Codigo". bookFreeSlot depends on that, as it then compares the name case-sensitively. An
// unknown name gives an empty string, which the callers turn into an exception.
QString canonicalBookingColumn(const QString &name)
{
    for (const QString &c : bookingColumns())
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

} // namespace

// The connection is held by reference and must outlive this object; the clinic and user are
// copies.
AgendamentoGravacao::AgendamentoGravacao(DbConnection &connection, qint64 cliId, const QString &user)
    : m_connection(connection), m_cliId(cliId), m_user(user)
{
}

// The clinic and login are taken at the moment of the call, so an object kept across a change of
// session would go on writing for the earlier one. Both pointers are tested before the connection
// is dereferenced.
AgendamentoGravacao AgendamentoGravacao::forSession()
{
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return AgendamentoGravacao(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor);
}

// All columns are checked while the statement is being built, and the statement runs only at the
// end, so an exception for a bad column or a lacking patient leaves the slot untouched.
WriteResult AgendamentoGravacao::bookFreeSlot(qint64 conCodigo, const QVariantMap &columns)
{
    DbConnection::Lease lease(m_connection);
    SqlComando update = SqlComando::altera(m_connection, kTableAgendamento);
    bool hasPatient = false, hasIncluiu = false;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const QString col = canonicalBookingColumn(it.key());
        if (col.isEmpty())
            throw AppError(QStringLiteral("Coluna não permitida no agendamento: %1").arg(it.key()));
        // A null, a zero or text that isn't a number counts as no patient. Letting one through
        // would produce an "A" row with nobody booked.
        if (col == QLatin1String("Pac_Codigo"))
            hasPatient = !it.value().isNull() && it.value().toLongLong() != 0;
        if (col == QLatin1String("FunNomeIncluiu"))
            hasIncluiu = true;
        update.valor(col, it.value());
    }
    if (!hasPatient)
        throw AppError(QStringLiteral("Agendamento sem paciente."));
    // The caller's own FunNomeIncluiu wins; adding the default as well would set the same column
    // twice.
    if (!hasIncluiu)
        update.valor(QStringLiteral("FunNomeIncluiu"), m_user);
    // The free-slot test is part of the UPDATE itself. If two desks book the same row, the first
    // turns it into "A", the second matches no row and gets Lost. A row that was deleted meanwhile
    // also ends as Lost, since the count can't tell the two apart.
    const int n = update.valor(QStringLiteral("Con_Status"), QStringLiteral("A"))
                      .onde(QStringLiteral("Cli_ID = :cli AND Con_Codigo = :con AND Con_Status = 'H' "
                                           "AND Pac_Codigo IS NULL"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("con"), conCodigo)
                      .executa();
    return {n == 1 ? WriteOutcome::Won : WriteOutcome::Lost, 0};
}

// cancel and pasteTransfer both rely on this list. A status not named here falls to the default,
// so they would refuse it with Lost until it is added.
bool leavesItsSlot(AppointmentStatus status)
{
    switch (status) {
    case AppointmentStatus::Agendado:
    case AppointmentStatus::Confirmado:
    case AppointmentStatus::EmEspera:
    case AppointmentStatus::Presente:
    case AppointmentStatus::Realizado:
    case AppointmentStatus::Falta:
        return true;
    default:
        return false;
    }
}

QString transferredNote(const QString &note, const QString &destino, int max)
{
    if (note.size() + destino.size() <= max)
        return note + destino;
    // With max 200 and a destino of 36 units, keep is 164: a note of 190 units loses its last 26
    // and the result is exactly 200. The floor at 0 matters because left() with a negative count
    // returns the whole text.
    qsizetype keep = qMax<qsizetype>(0, max - destino.size());
    // Never split a character made of two UTF-16 units.
    if (keep > 0 && keep < note.size() && note.at(keep - 1).isHighSurrogate())
        --keep;
    return note.left(keep) + destino;
}

// The condition a rule puts on the row (empty: none).
static QString finalizedCondition(FinalizedRule rule)
{
    // WithGuideNumber lets a row without Con_NumGuia pass whatever its finalized state, while a
    // row that has one must also be not finalized. Always applies the finalized test to both.
    switch (rule) {
    case FinalizedRule::Never:
        return {};
    case FinalizedRule::Always:
        return notFinalizedSql();
    case FinalizedRule::WithGuideNumber:
        return QStringLiteral("Con_NumGuia IS NULL OR ") + notFinalizedSql();
    }
    return {};
}

WriteResult AgendamentoGravacao::changeStatus(qint64 conCodigo, AppointmentStatus readStatus, AppointmentAction action,
                                              const QTime &now)
{
    const Transition &t = transition(action);
    // Accepts just the actions that one UPDATE can carry out. An action that needs a new free row
    // must go through a method that also inserts it, and one without a target status would leave
    // nothing to dereference below.
    if (t.from != FromRule::WithPatient || t.newFreeRow || !t.to)
        throw AppError(QStringLiteral("Ação de status não suportada: %1").arg(t.caption));
    DbConnection::Lease lease(m_connection);
    SqlComando update = SqlComando::altera(m_connection, kTableAgendamento);
    update.valor(QStringLiteral("Con_Status"), statusText(*t.to)).valor(QStringLiteral("FunNomeAlterou"), m_user);
    // Any other value of t.presente leaves ConHoraPresente out of the statement, so the stored
    // time stays.
    if (t.presente == PresentTime::Cleared)
        update.valor(QStringLiteral("ConHoraPresente"), QVariant());
    else if (t.presente == PresentTime::NowIfEmpty)
        update.expressao(QStringLiteral("ConHoraPresente"), QStringLiteral("COALESCE(ConHoraPresente, :agora)"))
            .param(QStringLiteral("agora"), QTime(now.hour(), now.minute(), now.second()));
    // The status the user saw is compared with the stored one in the same statement that changes
    // it. If the screen showed a status that another desk has since replaced, no row matches and
    // the result is Lost.
    const int n = update
                      .onde(QStringLiteral("Cli_ID = :cli AND Con_Codigo = :con AND Con_Status = :lido "
                                           "AND Pac_Codigo IS NOT NULL"))
                      .onde(finalizedCondition(t.finalized))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("con"), conCodigo)
                      .param(QStringLiteral("lido"), statusText(readStatus))
                      .executa();
    return {n == 1 ? WriteOutcome::Won : WriteOutcome::Lost, 0};
}

WriteResult AgendamentoGravacao::cancel(qint64 conCodigo, AppointmentStatus readStatus)
{
    // a conflict with another desk runs the whole write again, its checks included
    return TransactionGuard::retrying(m_connection, [&]() -> WriteResult {
        // A row already cancelled or transferred has its free row: a second one would double the slot.
        if (!leavesItsSlot(readStatus))
            return {WriteOutcome::Lost, 0};
        DbConnection::Lease lease(m_connection);
        TransactionGuard tx(m_connection);
        // This UPDATE comes before the INSERT on purpose: it tests the row and locks it. A second
        // desk cancelling the same appointment then finds "C" instead of the status it read, stops
        // with Lost and adds no second free row.
        const int n = SqlComando::altera(m_connection, kTableAgendamento)
                          .valor(QStringLiteral("Con_Status"), QStringLiteral("C"))
                          .valor(QStringLiteral("FunNomeAlterou"), m_user)
                          .onde(QStringLiteral("Cli_ID = :cli AND Con_Codigo = :con AND Con_Status = :lido "
                                               "AND Pac_Codigo IS NOT NULL"))
                          .onde(notFinalizedSql())
                          .param(QStringLiteral("cli"), m_cliId)
                          .param(QStringLiteral("con"), conCodigo)
                          .param(QStringLiteral("lido"), statusText(readStatus))
                          .executa();
        if (n != 1)
            return {WriteOutcome::Lost, 0}; // the guard rolls back (nothing was written anyway)
        // The free row is copied from the cancelled one, whose date, time and doctor the UPDATE
        // left alone. Con_Hora holds "HH:MM", so 2024-03-05 with "08:30" becomes 2024-03-05
        // 08:30:00 in Con_Data_Horario. The patient and booking columns aren't listed, so they
        // don't carry over.
        const qint64 novo =
            SqlComando::comando(
                m_connection,
                QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, "
                               "Med_ID, Con_Origem, Con_Status, Con_Data_Horario) "
                               "SELECT Cli_ID, Con_Data, Con_Hora, Med_ID, Con_Origem, 'H', "
                               "TIMESTAMP(Con_Data, CONCAT(Con_Hora, ':00')) "
                               "FROM vestrel35_clientes.consulta WHERE Cli_ID = :cli AND Con_Codigo = :con"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("con"), conCodigo)
                .executaNovaChave();
        tx.commit();
        return {WriteOutcome::Won, novo};
    });
}

// Runs in a fixed order: lock and check the source, lock the target, book the target, mark the
// source, insert the free row. A return before the commit undoes the steps already taken. Pasting
// a row onto itself ends as Lost, because the source must have a patient and the target must not.
WriteResult AgendamentoGravacao::pasteTransfer(qint64 sourceCodigo, AppointmentStatus sourceStatusAtCopy,
                                               qint64 targetCodigo, qint64 targetMedId)
{
    // a conflict with another desk runs the whole write again, its checks included
    return TransactionGuard::retrying(m_connection, [&]() -> WriteResult {
        DbConnection::Lease lease(m_connection);
        TransactionGuard tx(m_connection);
        // Lock the source first, then the target: every paste takes them in that order.
        QSqlQuery src =
            SqlComando::seleciona(
                m_connection, QStringLiteral("SELECT Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_PriVez, Con_Observ, "
                                             "Con_Origem, Cbo_Codigo, Con_Data, Con_Hora, Med_ID, Con_Data_Horario, (")
                                  + notFinalizedSql()
                                  + QStringLiteral(") AS NaoFinalizada FROM vestrel35_clientes.consulta "
                                                   "WHERE Cli_ID = :cli AND Con_Codigo = :con FOR UPDATE"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("con"), sourceCodigo)
                .abre();
        if (!src.next())
            return {WriteOutcome::NotFound, 0};
        // The record keeps the source as it was before any write. The target's note and the new
        // free row are filled from it, so marking the source further down doesn't affect them.
        const QSqlRecord s = src.record();
        const QString status = s.value(QStringLiteral("Con_Status")).toString();
        // The finalized test was evaluated by the server in the SELECT; a null answer converts to
        // 0 and refuses the transfer, as a finalized row does.
        if (!leavesItsSlot(sourceStatusAtCopy) || status != statusText(sourceStatusAtCopy)
            || s.value(QStringLiteral("Pac_Codigo")).isNull() || s.value(QStringLiteral("NaoFinalizada")).toInt() != 1)
            return {WriteOutcome::Lost, 0};

        QSqlQuery tgt =
            SqlComando::seleciona(m_connection, QStringLiteral("SELECT Con_Data, Con_Hora FROM "
                                                               "vestrel35_clientes.consulta WHERE Cli_ID = :cli "
                                                               "AND Con_Codigo = :con FOR UPDATE"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("con"), targetCodigo)
                .abre();
        // A vanished target is reported as Lost, which keeps NotFound for a missing source.
        if (!tgt.next())
            return {WriteOutcome::Lost, 0};
        // For a target on 5 March 2024 at 08:30 this gives " transferido para: 05/03/2024, 08:30",
        // 36 units with the leading space that parts it from the note.
        const QString destino = QStringLiteral(" transferido para: ") +
                                tgt.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", ") +
                                tgt.value(1).toString().trimmed();
        // The target keeps the whole note; the source's own text gives way to its destination.
        const QString nota = transferredNote(s.value(QStringLiteral("Con_Observ")).toString(), destino, kObservMax);

        // the target takes the source's booking
        SqlComando reserva = SqlComando::altera(m_connection, kTableAgendamento);
        // The doctor comes from the argument and not from the source, since a transfer may go to
        // another doctor's agenda. The target's date and time are not in the statement and stay
        // its own.
        reserva.valor(QStringLiteral("Med_ID"), targetMedId).valor(QStringLiteral("Con_Status"), QStringLiteral("A"));
        for (const char *col :
             {"Pac_Codigo", "Con_Tipo", "Op_ID", "Con_PriVez", "Con_Observ", "Con_Origem", "Cbo_Codigo"})
            reserva.valor(QString::fromLatin1(col), s.value(QString::fromLatin1(col)));
        // The lock alone doesn't show that the target is free, as the SELECT read just its date
        // and time. This condition decides it.
        const int booked = reserva.valor(QStringLiteral("FunNomeIncluiu"), m_user)
                               .onde(QStringLiteral("Cli_ID = :cli AND Con_Codigo = :con AND Con_Status = 'H' "
                                                    "AND Pac_Codigo IS NULL"))
                               .param(QStringLiteral("cli"), m_cliId)
                               .param(QStringLiteral("con"), targetCodigo)
                               .executa();
        if (booked != 1)
            return {WriteOutcome::Lost, 0};

        const int marked = SqlComando::altera(m_connection, kTableAgendamento)
                               .valor(QStringLiteral("Con_Status"), QStringLiteral("T"))
                               .valor(QStringLiteral("FunNomeAlterou"), m_user)
                               .valor(QStringLiteral("Con_Observ"), nota)
                               .onde(QStringLiteral("Cli_ID = :cli AND Con_Codigo = :con AND Con_Status = :lido"))
                               .param(QStringLiteral("cli"), m_cliId)
                               .param(QStringLiteral("con"), sourceCodigo)
                               .param(QStringLiteral("lido"), status)
                               .executa();
        // By now the target is already booked in this transaction. Returning without the commit
        // takes that booking back, so the patient never ends up in both slots.
        if (marked != 1)
            return {WriteOutcome::Lost, 0};

        // the source's slot is free again
        SqlComando livre = SqlComando::insere(m_connection, kTableAgendamento);
        livre.valor(QStringLiteral("Cli_ID"), m_cliId).valor(QStringLiteral("Con_Status"), QStringLiteral("H"));
        // Con_Data_Horario is copied here, whereas cancel computes it from the date and time.
        // Con_Observ and the patient stay out, so the new row starts without them.
        for (const char *col : {"Con_Data", "Con_Hora", "Med_ID", "Con_Data_Horario", "Con_Origem"})
            livre.valor(QString::fromLatin1(col), s.value(QString::fromLatin1(col)));
        const qint64 novo = livre.executaNovaChave();
        tx.commit();
        return {WriteOutcome::Won, novo};
    });
}

WriteResult AgendamentoGravacao::addSlot(qint64 medId, const QDate &day, const QString &hora, QChar origem,
                                         bool encaixe)
{
    // The length test keeps Con_Hora at exactly five characters, which cancel needs when it
    // appends ":00" to build a timestamp: "8:30" is refused, "08:30" passes this test. An invalid
    // date is reported as InvalidTime too.
    if (hora.size() != 5 || !myProcs::ValidaHora(hora) || !day.isValid())
        return {WriteOutcome::InvalidTime, 0};
    // Used for Con_Data_Horario, so the text in Con_Hora and the combined date and time come from
    // the same input and agree.
    const QTime t = QTime::fromString(hora, QStringLiteral("HH:mm"));
    const qint64 novo = SqlComando::insere(m_connection, kTableAgendamento)
                            .valor(QStringLiteral("Cli_ID"), m_cliId)
                            .valor(QStringLiteral("Con_Data"), day)
                            .valor(QStringLiteral("Con_Hora"), hora)
                            .valor(QStringLiteral("Med_ID"), medId)
                            .valor(QStringLiteral("Con_Status"), QStringLiteral("H"))
                            .valor(QStringLiteral("Con_Data_Horario"), QDateTime(day, t))
                            .valor(QStringLiteral("Con_Origem"), QString(origem))
                            .valor(QStringLiteral("Con_Encaixe"), encaixe ? QVariant(QStringLiteral("X")) : QVariant())
                            .executaNovaChave();
    return {WriteOutcome::Won, novo};
}

WriteResult AgendamentoGravacao::removeFreeSlot(qint64 conCodigo)
{
    // The conditions sit in the DELETE, so a slot booked after the user's screen was read survives
    // and the result is Lost. A row already removed gives Lost as well.
    const int n = SqlComando::exclui(m_connection, kTableAgendamento)
                      .onde(QStringLiteral("Cli_ID = :cli AND Con_Codigo = :con AND Con_Status = 'H' "
                                           "AND Pac_Codigo IS NULL"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("con"), conCodigo)
                      .executa();
    return {n == 1 ? WriteOutcome::Won : WriteOutcome::Lost, 0};
}

// Shares the column check with bookFreeSlot but doesn't demand a patient, so a caller may change a
// single column such as Con_Observ.
WriteResult AgendamentoGravacao::alterBooking(qint64 conCodigo, const QVariantMap &columns)
{
    DbConnection::Lease lease(m_connection);
    SqlComando update = SqlComando::altera(m_connection, kTableAgendamento);
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const QString col = canonicalBookingColumn(it.key());
        if (col.isEmpty())
            throw AppError(QStringLiteral("Coluna não permitida no agendamento: %1").arg(it.key()));
        update.valor(col, it.value());
    }
    // The new status is worked out from the stored one inside the statement: "H" becomes "A",
    // while "R" stays "R". Since Con_Status is always assigned, the statement has something to set
    // even when columns is empty.
    const int n =
        update.expressao(QStringLiteral("Con_Status"), QStringLiteral("IF(Con_Status = 'H', 'A', Con_Status)"))
            .onde(QStringLiteral("Cli_ID = :cli AND Con_Codigo = :con"))
            .param(QStringLiteral("cli"), m_cliId)
            .param(QStringLiteral("con"), conCodigo)
            .executa();
    return {n == 1 ? WriteOutcome::Won : WriteOutcome::NotFound, 0};
}

} // namespace Agenda
