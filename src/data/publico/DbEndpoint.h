#pragma once
// Which server a connection's settings reach, by the one rule that the connection, the
// start-up and the settings written by ./run.sh share:
//   - a socket given with a local host (empty or "localhost") connects through that socket;
//   - anything else connects to host and port over TCP, the socket unused. A local host
//     without a socket means 127.0.0.1 (the client library would take "localhost" for its
//     built-in default socket and never try the port).
// The start-up messages name the endpoint actually tried.
#include <QString>

struct DbConnectionSettings;

struct DbEndpoint
{
    bool viaSocket = false;
    QString socket; // the socket path, when viaSocket
    QString host;   // the TCP host, otherwise
    int port = 0;   // the TCP port, otherwise

    // A port outside 1..65535 means 3306. Host and socket are taken trimmed.
    static DbEndpoint choose(const QString &host, int port, const QString &socket);
    static DbEndpoint of(const DbConnectionSettings &settings);

    // The endpoint as the messages name it: "pelo socket /run/x/mysql.sock",
    // "em db.exemplo:3306", "em [::1]:3306".
    QString where() const;

    bool operator==(const DbEndpoint &) const = default;
};

// "Conectado ao banco de dados pelo socket /x/mysql.sock."
QString connectedMessage(const DbEndpoint &endpoint);
// "Não foi possível conectar ao banco de dados em db.exemplo:3306." then, on the next line,
// the server's own text.
QString connectFailedMessage(const DbEndpoint &endpoint, const QString &serverText);

// One connect with the given settings, closed again at once; never throws.
struct DbProbe
{
    bool connected = false;
    DbEndpoint endpoint; // the endpoint tried
    QString error;       // the server's text when the connect failed
    QString message() const { return connected ? connectedMessage(endpoint) : connectFailedMessage(endpoint, error); }
};
DbProbe probeDatabase(const DbConnectionSettings &settings);
