/*
 * Runs the stored routine that keeps the arrival order: comando turns the agenda's command into
 * the routine's word, and gera passes it on and reads the message back.
 */
#include "ChegadaOrdem.h"

#include "DbConnection.h"

#include <QSqlQuery>

namespace Agenda::ChegadaOrdem {

QString comando(ArrivalCommand command)
{
    switch (command) {
    case ArrivalCommand::Insert:
        return QStringLiteral("insert");
    case ArrivalCommand::Delete:
        return QStringLiteral("delete");
    case ArrivalCommand::None:
        break;
    }
    return {};
}

QString gera(DbConnection &connection, qint64 cliId, const QString &comando, qint64 medId, qint64 conCodigo)
{
    DbConnection::Lease lease(connection); // the OUT variable lives in the session
    // The routine takes the appointment before the doctor, the reverse of gera's own parameters.
    connection.execute(QStringLiteral("CALL vestrel35_clientes.sp_CRUD_lista_sequenciachegada(%1, %2, %3, %4, "
                                      "@vestrel_seq_msg)")
                           .arg(connection.formatValue(comando), QString::number(cliId), QString::number(conCodigo),
                                QString::number(medId)));
    QSqlQuery q = connection.exec(QStringLiteral("SELECT @vestrel_seq_msg"));
    // No row or a NULL message comes back as an empty string.
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace Agenda::ChegadaOrdem
