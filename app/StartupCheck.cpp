#include "StartupCheck.h"

#include "LocalSettings.h"
#include "VestrelConstants.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace StartupCheck {

Result reachDatabase()
{
    const LocalSettings::DatabaseServer server = LocalSettings::databaseServer();
    Result result;
    result.server = server.socket.isEmpty() ? QStringLiteral("%1:%2").arg(server.host).arg(server.port) : server.socket;

    const QString name = QStringLiteral("vestrel-startup-check");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        if (!db.isValid()) {
            result.error = QStringLiteral("o driver QMYSQL não está disponível");
        } else {
            db.setHostName(server.host);
            db.setPort(server.port);
            db.setDatabaseName(QString::fromLatin1(VestrelConstants::VESTREL_DB_SCHEMA));
            db.setUserName(QString::fromLatin1(VestrelConstants::VESTREL_DB_USER));
            db.setPassword(QString::fromLatin1(VestrelConstants::VESTREL_DB_PASSWORD));
            QString options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=3;CLIENT_FOUND_ROWS=1");
            if (!server.socket.isEmpty())
                options += QStringLiteral(";UNIX_SOCKET=") + server.socket;
            db.setConnectOptions(options);
            result.connected = db.open();
            if (!result.connected)
                result.error = db.lastError().text();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

QString describe(const Result &result)
{
    if (result.connected)
        return QStringLiteral("Conectado ao banco de dados em %1.").arg(result.server);
    return QStringLiteral("Não foi possível conectar ao banco de dados em %1.\n%2").arg(result.server, result.error);
}

} // namespace StartupCheck
