/*
 * Picks how a database is reached, by local socket or by host and port, and words the outcome for
 * the user. A probe opens a throwaway connection to test settings. It fixes the endpoint before
 * connecting, so success and failure can both name the target.
 */
#include "DbEndpoint.h"

#include "DbConnection.h"
#include "AppError.h"

namespace {

bool isLocalHost(const QString &host)
{
    return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

} // namespace

DbEndpoint DbEndpoint::choose(const QString &host, int port, const QString &socket)
{
    DbEndpoint e;
    const QString h = host.trimmed();
    const QString s = socket.trimmed();
    // A socket path counts only when the host is empty or localhost; beside a remote host it is
    // ignored.
    if (!s.isEmpty() && isLocalHost(h)) {
        e.viaSocket = true;
        e.socket = s;
        return e;
    }
    e.host = isLocalHost(h) ? QStringLiteral("127.0.0.1") : h;
    // Ports outside 1 to 65535 fall back: 0 and 70000 both give 3306.
    e.port = port > 0 && port <= 65535 ? port : 3306;
    return e;
}

DbEndpoint DbEndpoint::of(const DbConnectionSettings &settings)
{
    return choose(settings.host, settings.port, settings.socket);
}

QString DbEndpoint::where() const
{
    if (viaSocket)
        return QStringLiteral("pelo socket ") + socket;
    // An IPv6 host is bracketed to keep its colons apart from the port: "::1" gives "[::1]:3306".
    const QString h = host.contains(u':') ? u'[' + host + u']' : host;
    return QStringLiteral("em %1:%2").arg(h).arg(port);
}

QString connectedMessage(const DbEndpoint &endpoint)
{
    return QStringLiteral("Conectado ao banco de dados %1.").arg(endpoint.where());
}

QString connectFailedMessage(const DbEndpoint &endpoint, const QString &serverText)
{
    return QStringLiteral("Não foi possível conectar ao banco de dados %1.\n%2").arg(endpoint.where(), serverText);
}

DbProbe probeDatabase(const DbConnectionSettings &settings)
{
    DbProbe probe;
    probe.endpoint = DbEndpoint::of(settings);
    DbConnectionSettings s = settings;
    // Changed on a copy, so the caller's settings keep their pool lifetime.
    s.poolLifetimeMs = 0;
    DbConnection connection;
    connection.setSettings(s);
    // the probe reports the server's own text
    QString server;
    QObject::connect(&connection, &DbConnection::connectError, &connection,
                     [&server](const QString &text) { server = text; });
    try {
        connection.connectToServer();
        probe.connected = true;
        connection.disconnectFromServer();
    } catch (const AppError &e) {
        probe.error = server.isEmpty() ? e.message() : server;
    }
    return probe;
}
