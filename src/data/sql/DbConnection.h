#pragma once
// The database connection of the program (UniConnectionCliente, UniConnectionArquivo).
//
// A DbConnection is one MariaDB/MySQL connection through Qt's QMYSQL driver that works in
// disconnected mode: a dataset that needs the server opens it, and it closes again after
// poolLifetime() milliseconds without use (5000 ms by default), so a burst of queries reuses
// one physical connection while the program keeps none open when idle. An explicit
// connectToServer(), and an open transaction, hold it open until released.
//
// On every connect the session gets SET NAMES utf8mb4, the strict sql_mode and the time zone;
// the connection always sets CLIENT_FOUND_ROWS, so an UPDATE reports the rows it matched.
//
// Every failing operation throws EDatabaseError (user's message, native code, SQLSTATE).
// A DbConnection belongs to the thread that created it (used from another thread it throws
// EDatabaseError and changes nothing); a worker thread gets a connection of its own through
// runWithOwnConnection().
#include "ServerErrors.h"
#include "UserNotice.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class ProgramTimer;
class EDatabaseError;

// State of a connection as the main window shows it: the state text ("CONECTADO",
// "DESCONECTADO", "RECONECTADO", "ERRO AO CONECTAR"; empty before the first event), the time
// stamps of the last connect and the last disconnect ("hh:mm:ss:zzz") and the server address
// obtained from the configuration endpoint. Changes are applied and signalled on the thread
// of the status object (the user-interface thread), also when a worker's connection reports.
//
// What the user is told is summary(): "CONECTADO" while the server answers and "DESCONECTADO"
// once the last attempt to reach it failed (reason() says why); empty before the first
// attempt. The idle close of disconnected mode is the program's own and leaves it unchanged.
class ConnectionStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString connectedAt READ connectedAt NOTIFY connectedAtChanged)
    Q_PROPERTY(QString disconnectedAt READ disconnectedAt NOTIFY disconnectedAtChanged)
    Q_PROPERTY(QString serverAddress READ serverAddress NOTIFY serverAddressChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)

public:
    explicit ConnectionStatus(QObject *parent = nullptr);

    QString state() const { return m_state; }
    QString connectedAt() const { return m_connectedAt; }       // "14:03:07:045"
    QString disconnectedAt() const { return m_disconnectedAt; } // "14:03:12:046"
    QString serverAddress() const { return m_serverAddress; }
    QString summary() const { return m_summary; }               // "CONECTADO", "DESCONECTADO" or empty
    QString reason() const { return m_reason; }                 // why the last attempt failed

    // Thread-safe: from another thread the change is queued to the status object's thread.
    void setState(const QString &state);
    void markConnected(const QTime &at);
    void markDisconnected(const QTime &at);
    // A connect failed ("ERRO AO CONECTAR"), or the server stopped answering a statement
    // ("RECONECTADO": the next action connects again); the reason is the program's own words
    // (ServerErrors::connectFailureReason, lostConnectionReason), never the server's text.
    void markFailed(const QString &reason);
    void markLost(const QString &reason);
    void setServerAddress(const QString &address);

    // "hh:mm:ss" then ":" and the milliseconds as three digits.
    static QString timeStamp(const QTime &at);

Q_SIGNALS:
    void stateChanged(const QString &state);
    void connectedAtChanged(const QString &text);
    void disconnectedAtChanged(const QString &text);
    void serverAddressChanged(const QString &address);
    void summaryChanged(const QString &summary);

private:
    void mark(const QString &state, const QTime &at, bool connected);
    void markUnreachable(const QString &state, const QString &reason);
    void setSummary(const QString &summary, const QString &reason);
    QString m_state, m_connectedAt, m_disconnectedAt, m_serverAddress, m_summary, m_reason;
};

// Settings of a connection (host or socket, account, schema, behaviour).
struct DbConnectionSettings
{
    QString host;
    int port = 3306;
    QString socket;            // a Unix socket path; used when the host is local (DbEndpoint)
    QString user;
    QString password;
    QString database;          // default schema
    int connectTimeoutSeconds = 60;
    // How long one read or one write of the connection waits for the server, in seconds (0: as
    // long as it takes, for a long report). When the time is over the statement fails as a lost
    // connection: a server that accepted the connection and then answers nothing, on a socket as
    // over the network, ends the work instead of holding it for ever.
    int readTimeoutSeconds = 0;
    int writeTimeoutSeconds = 0;
    bool compress = true;      // compressed protocol
    int poolLifetimeMs = 5000; // idle time after which disconnected mode closes the connection
    QString timeZone = QStringLiteral("-03:00");
};

class DbConnection : public QObject
{
    Q_OBJECT

public:
    explicit DbConnection(QObject *parent = nullptr);
    // Settings of the clinic connection: host, port and socket of the local settings
    // ([Banco] Host/Porta/Socket, the program's default server when missing; which of them
    // the connection uses follows DbEndpoint), the account
    // VESTREL_DB_USER/PASSWORD, schema vestrel35_clientes.
    static DbConnectionSettings clinicDefaults();
    ~DbConnection() override;

    // --- settings (take effect at the next physical connect) ---
    const DbConnectionSettings &settings() const { return m_settings; }
    void setSettings(const DbConnectionSettings &settings);
    QString hostName() const { return m_settings.host; }
    void setHostName(const QString &host);
    int port() const { return m_settings.port; }
    void setPort(int port);
    QString socket() const { return m_settings.socket; }
    void setSocket(const QString &socket);
    void setUserName(const QString &user);
    void setPassword(const QString &password);
    QString databaseName() const { return m_settings.database; }
    void setDatabaseName(const QString &database);
    int poolLifetime() const { return m_settings.poolLifetimeMs; }
    void setPoolLifetime(int ms);

    // --- explicit connect and disconnect (harmless when already in that state) ---
    // connectToServer() opens the connection and holds it open until disconnectFromServer().
    // disconnectFromServer() releases the hold and closes the connection at once unless a
    // transaction is open (then it closes when the transaction ends and the pool time passes).
    void connectToServer();
    void disconnectFromServer();
    bool isConnected() const;      // a physical connection is open now
    bool isHeld() const { return m_held; }

    // --- transactions ---
    // Forms and routines write a series through TransactionGuard (TransactionGuard.h), which
    // is built on these. A cached apply or a post joins an open transaction.
    void startTransaction();       // throws when one is open already
    // Throws when no transaction is open: a transaction that ended before (rolled back, or
    // undone by the loss of the server) is never reported as written.
    void commit();
    void rollback();               // harmless when no transaction is open
    bool inTransaction() const { return m_inTransaction; }
    // Savepoints inside the open transaction, so that a part of it (a nested guard, a cached
    // apply) can undo its own writes and leave the rest to the transaction's owner.
    // setSavepoint() throws when no transaction is open and returns the savepoint's name.
    QString setSavepoint();
    // Undoes the writes made since the savepoint; harmless when the transaction is gone (the
    // server undid it all).
    void rollbackToSavepoint(const QString &name);
    // Keeps the writes made since the savepoint in the transaction; throws when it is gone.
    void releaseSavepoint(const QString &name);

    // --- execution (used by Dataset; open to every form for one-off statements) ---
    // A lease keeps the connection open (connecting when needed) while it lives; when the last
    // lease ends the pool timer starts.
    class Lease
    {
    public:
        explicit Lease(DbConnection &connection);
        ~Lease();
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        QSqlDatabase database() const;

    private:
        DbConnection &m_connection;
    };

    // While it lives, the work on the connection reads (a window's lists, a search) or writes (a
    // post, an apply): the messages of a failure say so ("Os dados não foram lidos", "Nada foi
    // gravado"), and a read's never says that nothing was saved. A write in force speaks for
    // whatever runs in it, and so does an open transaction: whatever fails inside one (a locking
    // read included) undoes the whole save. Else a statement tells by itself (SELECT reads,
    // INSERT writes), and a CALL writes unless a read is in force: a routine tells nothing by
    // itself, so only its caller can say that it reads (a dataset marked by
    // DatasetSql::setReadingSql, or a read scope around the statement). Else a read in force.
    // Scopes nest; on the connection's thread.
    class Proposito
    {
    public:
        Proposito(DbConnection &connection, ServerErrors::Acesso acesso);
        ~Proposito();
        Proposito(const Proposito &) = delete;
        Proposito &operator=(const Proposito &) = delete;

    private:
        DbConnection &m_connection;
        ServerErrors::Acesso m_acesso;
    };
    // What the work in progress does, with `sql` the statement at hand (empty: none).
    ServerErrors::Acesso acessoAtual(const QString &sql = {}) const;
    // What a statement does by itself: SELECT, SHOW ... read; INSERT, UPDATE, DELETE, a
    // transaction's statements ... write; a CALL writes unless `rotinaSoLe` (its caller says
    // the routine only reads); anything else (SET, DO) is not known.
    static ServerErrors::Acesso acessoDoComando(const QString &sql, bool rotinaSoLe = false);

    // Runs text (several statements, a CALL, a SELECT) and returns the query positioned before
    // the first row of the first result. A lost connection outside a transaction is reopened
    // and a plain read retried once. Throws EDatabaseError.
    QSqlQuery exec(const QString &sql);
    // Runs text and drains every result; returns the rows affected by the last statement.
    int execute(const QString &sql);
    // A driver-escaped SQL literal of the value: NULL for a null or invalid value, a zero date
    // (30/12/1899) as NULL, numbers as numbers, dates as 'yyyy-MM-dd', text escaped; a list
    // (QVariantList, QStringList) as its values' literals separated by commas, an empty one NULL.
    QString formatValue(const QVariant &value);
    // "CALL name(v1, v2, ...)" with driver-escaped values.
    QString callSql(const QString &procedure, const QVariantList &args);

    // Columns of a table ("schema.table" or a table of the default schema), in lower case,
    // read from the server once per connection object; autoIncrementColumn() likewise.
    QStringList tableColumns(const QString &table);
    QString autoIncrementColumn(const QString &table);
    QStringList primaryKey(const QString &table); // column names as the table spells them

    // --- status and events ---
    // The status object this connection reports to (may be shared; not owned). May be null.
    void setStatus(ConnectionStatus *status) { m_status = status; }
    ConnectionStatus *status() const { return m_status; }
    // Called with the error text when a connect fails and the error is about to be raised.
    // The clinic connection shows the error's message (ServerErrors::connectFailureMessage: the
    // server its settings name, and what was not done) through the user-notice handler
    // (setUserNoticeHandler) for the first failed connect after the server was last reached; the error it raises then
    // says the user was told (AppError::userWasTold), so the action's handler shows no second box. Later failed
    // connects, until one succeeds, are told by their action's error box alone. The start-up's connect
    // (ConfigurarEConectarBanco) holds the notice back: its own box is the one.
    void setShowConnectErrorMessage(bool show) { m_showConnectErrorMessage = show; }
    bool showsConnectErrorMessage() const { return m_showConnectErrorMessage; }

    // Throws the EDatabaseError of a driver error: the message of userMessage, the server's
    // code and SQLSTATE (the server's text goes to the log; ServerErrors.h words every error).
    [[noreturn]] static void throwError(const QSqlError &error);

    // --- errors the user can act on ---
    // A conflict with another desk's transaction: a deadlock (1213, the server has undone the
    // whole transaction) or a lock wait that timed out (1205). TransactionGuard::retrying runs
    // such an action again.
    static bool isConflict(int nativeCode) { return nativeCode == 1213 || nativeCode == 1205; }
    // "Outro usuário está alterando estes dados. Tente novamente."
    static QString conflictMessage();
    // A unique key whose duplicate (1062) the user can act on: the error of that key carries
    // `message`. The area that owns the key registers it once; thread-safe.
    static void setDuplicateKeyMessage(const QString &key, const QString &message);
    // The message an error of the server shows instead of its own (English) text: the conflict
    // message, a registered duplicate key's message, else ServerErrors::userMessage (never
    // empty). The server's text goes to the log with its code.
    static QString userMessage(int nativeCode, const QString &serverText);

    // Name of the underlying QSqlDatabase connection (unique per object).
    QString connectionName() const { return m_name; }

Q_SIGNALS:
    void afterConnect();
    void afterDisconnect();
    // The server was lost under a statement. While this signal, or transactionFinished for the
    // transaction the loss undid, is being told, the connection opens no new session: what a
    // handler would run there (giving back a named lock, dropping a temporary table) went with
    // the lost session, and a server out of reach would keep the user waiting for nothing. Such a
    // statement fails at once as a lost connection, its error marked told (AppError::userWasTold:
    // the statement that met the loss tells the user); the next action connects again as usual.
    void connectionLost();
    // A connection opened after the server was lost (a statement met the loss, or a connect
    // failed): the server answers again. Told once per return, right after afterConnect, inside
    // the statement that opened it: a watcher that has work of its own to do queues it. An
    // ordinary open (the first one, or one after the idle close) does not tell it.
    void reconectado();
    void connectError(const QString &message);
    // A transaction ended: committed, or rolled back (also when the server was lost; the
    // connection is then closed, isConnected() false, and its session gone with its locks).
    void transactionFinished(bool committed);

private:
    friend class Lease;
    void checkThread() const; // throws when used from another thread than the connection's
    void acquire();
    void release();
    void openPhysical();
    void closePhysical();
    void onIdle();
    [[noreturn]] void raise(const QSqlError &error, const QString &context = {});
    [[noreturn]] void raise(const QSqlError &error, const QString &context, ServerErrors::Acesso acesso);
    bool isLostConnection(const QSqlError &error) const;
    void handleLost(const QSqlError &error);
    void endTransaction(bool committed);

    DbConnectionSettings m_settings;
    QString m_name;
    ProgramTimer *m_idle = nullptr; // the program's timer: tests move its time on by hand
    ConnectionStatus *m_status = nullptr;
    int m_leases = 0;
    bool m_held = false;
    bool m_inTransaction = false;
    quint64 m_savepoints = 0;
    bool m_open = false;
    bool m_showConnectErrorMessage = false;
    bool m_connectNoticeShown = false; // since the last successful connect
    bool m_tellingLoss = false;        // handleLost is telling its watchers: no new session
    bool m_perdida = false;            // the server was lost since the last connect: the next one tells reconectado
    int m_leituras = 0;                // Proposito scopes in force
    int m_gravacoes = 0;
    QHash<QString, QStringList> m_columns;
    QHash<QString, QString> m_autoIncrement;
    QHash<QString, QStringList> m_primaryKeys;
};

// Runs `work` on a new thread with a connection of its own (same settings as `source`, same
// status object) and hands its result to `done`, or the error message to `failed`, on the
// thread of `context` (the user-interface thread). The worker's connection is closed at the end.
void runWithOwnConnection(DbConnection &source, QObject *context,
                          std::function<QVariant(DbConnection &)> work,
                          std::function<void(const QVariant &)> done,
                          std::function<void(const QString &)> failed = {});

// --- start-up of the clinic connection ---

// The database server address from the configuration endpoints (full URLs, tried in order;
// empty ones skipped): GET with connection and response time-outs of tempoLimiteMs each (3000
// at start-up), only status 200, the JSON string "data" unscrambled with the program's address
// key; an empty result moves on. Empty when none answers. Never throws.
QString ObterIPServidorDB(const QStringList &endpoints, int tempoLimiteMs = 3000);
// The same with the two endpoints of the local settings ([Configuracao] URL1, URL2).
QString ObterIPServidorDB();

// The message box text and icon for a failed connect (the three cases of the start-up), told by
// the server's text (`serverText`, which the box never shows): an account refused, a server not
// reached or a server name the network does not know (`message`, the program's words naming the
// server, ServerErrors::connectFailureMessage), any other failure (`message` below the start-up's
// own line).
struct ConnectErrorMessage
{
    QString text;
    bool warning = false; // warning icon (access refused) instead of the error icon
};
ConnectErrorMessage classifyConnectError(const QString &serverText, const QString &message);

// How the data layer shows what the user must see (a failed connect): the program installs it
// at start-up (the shell routes it to the dialog service); until then nothing is shown.
void setUserNoticeHandler(std::function<void(const UserNotice &)> handler);

// Obtains the server address (the endpoints of the local settings unless given), applies it
// to the connection and to its status, and connects; a failure is classified and shown in one
// message box, in the program's words (the endpoint tried and the server's text go to the log).
// Never raises.
void ConfigurarEConectarBanco(DbConnection &connection);
void ConfigurarEConectarBanco(DbConnection &connection, const QStringList &endpoints);

// Whether that start may keep the user waiting: it asks a configuration endpoint (any non-empty
// address), or the server is on another machine. On this machine (its socket, or loopback) it
// takes a few milliseconds, and a failure (no server) answers at once.
bool ConexaoInicialPodeDemorar(const DbConnectionSettings &settings, const QStringList &endpoints);
// The same with the local settings.
bool ConexaoInicialPodeDemorar();
