#include "ChegadaOrdem.h"

#include "DbConnection.h"
#include "SqlComando.h"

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
    SqlComando::comando(connection, QStringLiteral("CALL vestrel35_clientes.sp_CRUD_lista_sequenciachegada(:comando, "
                                                   ":cli, :con, :med, @vestrel_seq_msg)"))
        .param(QStringLiteral("comando"), comando)
        .param(QStringLiteral("cli"), cliId)
        .param(QStringLiteral("con"), conCodigo)
        .param(QStringLiteral("med"), medId)
        .executa();
    QSqlQuery q = connection.exec(QStringLiteral("SELECT @vestrel_seq_msg"));
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace Agenda::ChegadaOrdem
