#include "AgendamentoGravacao.h"

#include "AppError.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "TransactionGuard.h"
#include "myProcsTexto.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace Agenda {

namespace {

const QString kTable = QStringLiteral("vestrel35_clientes.consulta");
constexpr int kObservMax = 200;

// The columns a booking may write; the key, the clinic and the status are the write's own.
const QStringList &bookingColumns()
{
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

QString canonicalBookingColumn(const QString &name)
{
    for (const QString &c : bookingColumns())
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

} // namespace

AgendamentoGravacao::AgendamentoGravacao(DbConnection &connection, qint64 cliId, const QString &user)
    : m_connection(connection), m_cliId(cliId), m_user(user)
{
}

AgendamentoGravacao AgendamentoGravacao::forSession()
{
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return AgendamentoGravacao(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor);
}

WriteResult AgendamentoGravacao::bookFreeSlot(qint64 conCodigo, const QVariantMap &columns)
{
    DbConnection::Lease lease(m_connection);
    QStringList sets;
    bool hasPatient = false, hasIncluiu = false;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const QString col = canonicalBookingColumn(it.key());
        if (col.isEmpty())
            throw AppError(QStringLiteral("Coluna não permitida no agendamento: %1").arg(it.key()));
        if (col == QLatin1String("Pac_Codigo"))
            hasPatient = !it.value().isNull() && it.value().toLongLong() != 0;
        if (col == QLatin1String("FunNomeIncluiu"))
            hasIncluiu = true;
        sets << col + QLatin1Char('=') + m_connection.formatValue(it.value());
    }
    if (!hasPatient)
        throw AppError(QStringLiteral("Agendamento sem paciente."));
    if (!hasIncluiu)
        sets << QStringLiteral("FunNomeIncluiu=") + m_connection.formatValue(m_user);
    sets << QStringLiteral("Con_Status='A'");
    const int n = m_connection.execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE Cli_ID=%3 AND Con_Codigo=%4 AND Con_Status='H' AND Pac_Codigo IS NULL")
            .arg(kTable, sets.join(QStringLiteral(", ")), QString::number(m_cliId), QString::number(conCodigo)));
    return {n == 1 ? WriteOutcome::Won : WriteOutcome::Lost, 0};
}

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
    qsizetype keep = qMax<qsizetype>(0, max - destino.size());
    // Never split a character made of two UTF-16 units.
    if (keep > 0 && keep < note.size() && note.at(keep - 1).isHighSurrogate())
        --keep;
    return note.left(keep) + destino;
}

static QString finalizedCondition(FinalizedRule rule)
{
    switch (rule) {
    case FinalizedRule::Never:
        return {};
    case FinalizedRule::Always:
        return QStringLiteral(" AND ") + notFinalizedSql();
    case FinalizedRule::WithGuideNumber:
        return QStringLiteral(" AND (Con_NumGuia IS NULL OR %1)").arg(notFinalizedSql());
    }
    return {};
}

WriteResult AgendamentoGravacao::changeStatus(qint64 conCodigo, AppointmentStatus readStatus, AppointmentAction action,
                                            const QTime &now)
{
    const Transition &t = transition(action);
    if (t.from != FromRule::WithPatient || t.newFreeRow || !t.to)
        throw AppError(QStringLiteral("Ação de status não suportada: %1").arg(t.caption));
    DbConnection::Lease lease(m_connection);
    QString sets = QStringLiteral("Con_Status=%1, FunNomeAlterou=%2")
                       .arg(m_connection.formatValue(statusText(*t.to)), m_connection.formatValue(m_user));
    if (t.presente == PresentTime::Cleared)
        sets += QStringLiteral(", ConHoraPresente=NULL");
    else if (t.presente == PresentTime::NowIfEmpty)
        sets += QStringLiteral(", ConHoraPresente=COALESCE(ConHoraPresente, %1)")
                    .arg(m_connection.formatValue(QTime(now.hour(), now.minute(), now.second())));
    const int n = m_connection.execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE Cli_ID=%3 AND Con_Codigo=%4 AND Con_Status=%5 "
                       "AND Pac_Codigo IS NOT NULL%6")
            .arg(kTable, sets, QString::number(m_cliId), QString::number(conCodigo),
                 m_connection.formatValue(statusText(readStatus)), finalizedCondition(t.finalized)));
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
        const int n = m_connection.execute(
            QStringLiteral("UPDATE %1 SET Con_Status='C', FunNomeAlterou=%2 WHERE Cli_ID=%3 AND Con_Codigo=%4 "
                           "AND Con_Status=%5 AND Pac_Codigo IS NOT NULL AND %6")
                .arg(kTable, m_connection.formatValue(m_user), QString::number(m_cliId), QString::number(conCodigo),
                     m_connection.formatValue(statusText(readStatus)), notFinalizedSql()));
        if (n != 1)
            return {WriteOutcome::Lost, 0}; // the guard rolls back (nothing was written anyway)
        m_connection.execute(
            QStringLiteral("INSERT INTO %1 (Cli_ID, Con_Data, Con_Hora, Med_ID, Con_Origem, Con_Status, Con_Data_Horario) "
                           "SELECT Cli_ID, Con_Data, Con_Hora, Med_ID, Con_Origem, 'H', "
                           "TIMESTAMP(Con_Data, CONCAT(Con_Hora, ':00')) FROM %1 WHERE Cli_ID=%2 AND Con_Codigo=%3")
                .arg(kTable, QString::number(m_cliId), QString::number(conCodigo)));
        QSqlQuery q = m_connection.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
        const qint64 novo = q.next() ? q.value(0).toLongLong() : 0;
        tx.commit();
        return {WriteOutcome::Won, novo};
    });
}

WriteResult AgendamentoGravacao::pasteTransfer(qint64 sourceCodigo, AppointmentStatus sourceStatusAtCopy,
                                             qint64 targetCodigo, qint64 targetMedId)
{
    // a conflict with another desk runs the whole write again, its checks included
    return TransactionGuard::retrying(m_connection, [&]() -> WriteResult {
        DbConnection::Lease lease(m_connection);
        TransactionGuard tx(m_connection);
        // Lock the source first, then the target: every paste takes them in that order.
        QSqlQuery src = m_connection.exec(
            QStringLiteral("SELECT Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_PriVez, Con_Observ, Con_Origem, "
                           "Cbo_Codigo, Con_Data, Con_Hora, Med_ID, Con_Data_Horario, "
                           "(%1) AS NaoFinalizada FROM %2 WHERE Cli_ID=%3 AND Con_Codigo=%4 FOR UPDATE")
                .arg(notFinalizedSql(), kTable, QString::number(m_cliId), QString::number(sourceCodigo)));
        if (!src.next())
            return {WriteOutcome::NotFound, 0};
        const QSqlRecord s = src.record();
        const QString status = s.value(QStringLiteral("Con_Status")).toString();
        if (!leavesItsSlot(sourceStatusAtCopy) || status != statusText(sourceStatusAtCopy)
            || s.value(QStringLiteral("Pac_Codigo")).isNull() || s.value(QStringLiteral("NaoFinalizada")).toInt() != 1)
            return {WriteOutcome::Lost, 0};

        QSqlQuery tgt = m_connection.exec(
            QStringLiteral("SELECT Con_Data, Con_Hora FROM %1 WHERE Cli_ID=%2 AND Con_Codigo=%3 FOR UPDATE")
                .arg(kTable, QString::number(m_cliId), QString::number(targetCodigo)));
        if (!tgt.next())
            return {WriteOutcome::Lost, 0};
        const QString destino = QStringLiteral(" transferido para: ") +
                                tgt.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", ") +
                                tgt.value(1).toString().trimmed();
        // The target keeps the whole note; the source's own text gives way to its destination.
        const QString nota = transferredNote(s.value(QStringLiteral("Con_Observ")).toString(), destino, kObservMax);

        auto v = [&](const char *col) { return m_connection.formatValue(s.value(QString::fromLatin1(col))); };
        // Built by concatenation: the note may hold "%n" sequences that a chained arg() would replace.
        const QString setTarget = QStringLiteral("Med_ID=") + QString::number(targetMedId) +
                                  QStringLiteral(", Con_Status='A', Pac_Codigo=") + v("Pac_Codigo") +
                                  QStringLiteral(", Con_Tipo=") + v("Con_Tipo") + QStringLiteral(", Op_ID=") + v("Op_ID") +
                                  QStringLiteral(", Con_PriVez=") + v("Con_PriVez") + QStringLiteral(", Con_Observ=") +
                                  v("Con_Observ") + QStringLiteral(", Con_Origem=") + v("Con_Origem") +
                                  QStringLiteral(", Cbo_Codigo=") + v("Cbo_Codigo") + QStringLiteral(", FunNomeIncluiu=") +
                                  m_connection.formatValue(m_user);
        const int booked = m_connection.execute(
            QStringLiteral("UPDATE %1 SET %2 WHERE Cli_ID=%3 AND Con_Codigo=%4 AND Con_Status='H' AND Pac_Codigo IS NULL")
                .arg(kTable, setTarget, QString::number(m_cliId), QString::number(targetCodigo)));
        if (booked != 1)
            return {WriteOutcome::Lost, 0};

        const int marked = m_connection.execute(
            QStringLiteral("UPDATE %1 SET Con_Status='T', FunNomeAlterou=%2, Con_Observ=%3 "
                           "WHERE Cli_ID=%4 AND Con_Codigo=%5 AND Con_Status=%6")
                .arg(kTable, m_connection.formatValue(m_user), m_connection.formatValue(nota), QString::number(m_cliId),
                     QString::number(sourceCodigo), m_connection.formatValue(status)));
        if (marked != 1)
            return {WriteOutcome::Lost, 0};

        m_connection.execute(
            QStringLiteral("INSERT INTO %1 (Cli_ID, Con_Status, Con_Data, Con_Hora, Med_ID, Con_Data_Horario, Con_Origem) "
                           "VALUES (%2, 'H', %3, %4, %5, %6, %7)")
                .arg(kTable, QString::number(m_cliId), v("Con_Data"), v("Con_Hora"), v("Med_ID"), v("Con_Data_Horario"),
                     v("Con_Origem")));
        QSqlQuery q = m_connection.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
        const qint64 novo = q.next() ? q.value(0).toLongLong() : 0;
        tx.commit();
        return {WriteOutcome::Won, novo};
    });
}

WriteResult AgendamentoGravacao::addSlot(qint64 medId, const QDate &day, const QString &hora, QChar origem, bool encaixe)
{
    if (hora.size() != 5 || !myProcs::ValidaHora(hora) || !day.isValid())
        return {WriteOutcome::InvalidTime, 0};
    DbConnection::Lease lease(m_connection);
    const QTime t = QTime::fromString(hora, QStringLiteral("HH:mm"));
    m_connection.execute(
        QStringLiteral("INSERT INTO %1 (Cli_ID, Con_Data, Con_Hora, Med_ID, Con_Status, Con_Data_Horario, Con_Origem, "
                       "Con_Encaixe) VALUES (%2, %3, %4, %5, 'H', %6, %7, %8)")
            .arg(kTable, QString::number(m_cliId), m_connection.formatValue(day), m_connection.formatValue(hora),
                 QString::number(medId), m_connection.formatValue(QDateTime(day, t)),
                 m_connection.formatValue(QString(origem)),
                 encaixe ? QStringLiteral("'X'") : QStringLiteral("NULL")));
    QSqlQuery q = m_connection.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    return {WriteOutcome::Won, q.next() ? q.value(0).toLongLong() : 0};
}

WriteResult AgendamentoGravacao::removeFreeSlot(qint64 conCodigo)
{
    DbConnection::Lease lease(m_connection);
    const int n = m_connection.execute(
        QStringLiteral("DELETE FROM %1 WHERE Cli_ID=%2 AND Con_Codigo=%3 AND Con_Status='H' AND Pac_Codigo IS NULL")
            .arg(kTable, QString::number(m_cliId), QString::number(conCodigo)));
    return {n == 1 ? WriteOutcome::Won : WriteOutcome::Lost, 0};
}

WriteResult AgendamentoGravacao::alterBooking(qint64 conCodigo, const QVariantMap &columns)
{
    DbConnection::Lease lease(m_connection);
    QStringList sets;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        const QString col = canonicalBookingColumn(it.key());
        if (col.isEmpty())
            throw AppError(QStringLiteral("Coluna não permitida no agendamento: %1").arg(it.key()));
        sets << col + QLatin1Char('=') + m_connection.formatValue(it.value());
    }
    sets << QStringLiteral("Con_Status=IF(Con_Status='H', 'A', Con_Status)");
    const int n = m_connection.execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE Cli_ID=%3 AND Con_Codigo=%4")
            .arg(kTable, sets.join(QStringLiteral(", ")), QString::number(m_cliId), QString::number(conCodigo)));
    return {n == 1 ? WriteOutcome::Won : WriteOutcome::NotFound, 0};
}

} // namespace Agenda
