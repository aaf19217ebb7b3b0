#include "DbConnection.h"
#include "DbEndpoint.h"
#include "DinheiroBanco.h"
#include "ServerErrors.h"
#include "SqlComando.h"

#include "VestrelConstants.h"
#include "Cifras.h"
#include "AppError.h"
#include "BlockingHttp.h"
#include "DeferredTimer.h"
#include "LocalSettings.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QThread>

#include <cmath>
#include <initializer_list>
#include <mutex>
#include <utility>

#if defined(__GLIBC__)
#include <dlfcn.h>
#include <malloc.h>
#endif

using namespace VestrelConstants;

namespace {

// The configuration endpoints of the local settings, in the order they are asked.
QStringList enderecosConfiguracao()
{
    return {LocalSettings::configUrl1(), LocalSettings::configUrl2()};
}

std::function<void(const UserNotice &)> &userNoticeHandler()
{
    static std::function<void(const UserNotice &)> handler;
    return handler;
}

void tellUser(const UserNotice &notice)
{
    if (userNoticeHandler())
        userNoticeHandler()(notice);
}

QAtomicInt g_connectionCounter;

const char kSessionSetup[] =
    "SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci, "
    "sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION', "
    "time_zone = ";

// SQLSTATE of the server errors the program meets most (the driver gives only the number).
QString sqlStateFor(int code)
{
    switch (code) {
    case 1044: case 1045: case 1698: return QStringLiteral("28000");
    case 1049: case 1064: case 1142: case 1143: case 1370: return QStringLiteral("42000");
    case 1146: return QStringLiteral("42S02");
    case 1054: return QStringLiteral("42S22");
    case 1062: case 1048: case 1451: case 1452: case 1216: case 1217: return QStringLiteral("23000");
    case 1406: return QStringLiteral("22001");
    case 1264: return QStringLiteral("22003");
    case 1292: case 1366: return QStringLiteral("22007");
    case 1213: return QStringLiteral("40001");
    case 1644: return QStringLiteral("45000");
    case 1205: return QStringLiteral("HY000");
    case 2002: case 2003: case 2005: case 2006: case 2013: case 2055: return QStringLiteral("08S01");
    case 1927: return QStringLiteral("70100");
    default: return code > 0 ? QStringLiteral("HY000") : QString();
    }
}

QString serverText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return t;
}

// One statement that is not a routine call: run outside a transaction it is its own
// transaction, so a conflict undid all of it and it may run again.
bool isSingleStatement(const QString &sql)
{
    QString s = sql.trimmed();
    if (s.endsWith(u';'))
        s.chop(1);
    return !s.contains(u';') && !s.left(4).startsWith(QLatin1String("CALL"), Qt::CaseInsensitive);
}

constexpr int kConflictAttempts = 4;

// A short pause of random length before an action runs again, so the desks that met do not
// meet again at once.
void pauseBeforeRetry(int attempt)
{
    QThread::msleep(static_cast<unsigned long>(5 * attempt + QRandomGenerator::global()->bounded(10 * attempt)));
}

struct DuplicateKeys
{
    std::mutex mutex;
    QHash<QString, QString> messages; // key name (lower case) -> message
};

DuplicateKeys &duplicateKeys()
{
    static DuplicateKeys keys;
    return keys;
}

// What the user reads for an error of the server: the conflict message, a registered duplicate
// key's message, or else the message of ServerErrors (naming the column the error names).
QString messageFor(int code, const QString &server, const ServerErrors::Column &column = {}, bool reading = false)
{
    if (DbConnection::isConflict(code))
        return DbConnection::conflictMessage();
    if (code == 1062) {
        // "Duplicate entry '1-X' for key 'name'" (some servers write 'table.name')
        const qsizetype at = server.lastIndexOf(QLatin1String(" for key '"), -1, Qt::CaseInsensitive);
        if (at >= 0) {
            QString key = server.mid(at + 10).section(u'\'', 0, 0).toLower();
            key = key.section(u'.', -1);
            DuplicateKeys &keys = duplicateKeys();
            std::lock_guard<std::mutex> lock(keys.mutex);
            const QString registered = keys.messages.value(key);
            if (!registered.isEmpty())
                return registered;
        }
    }
    return ServerErrors::userMessage(code, server, column, reading);
}

// The error as thrown: the message the user reads, the server's code and SQLSTATE; the
// server's text goes to the log with its code.
EDatabaseError databaseError(const QSqlError &e, const ServerErrors::Column &column = {}, bool reading = false)
{
    const int code = e.nativeErrorCode().toInt();
    const QString state = sqlStateFor(code);
    const QString server = serverText(e);
    qWarning("Erro do servidor %d (SQLSTATE %s): %s", code, qPrintable(state), qPrintable(server));
    return EDatabaseError(messageFor(code, server, column, reading), code, state);
}

// Characters each text column of a table holds, read from the server once per connection
// (keyed by the connection's unique name) when a text too long first names the table.
struct TextLengths
{
    std::mutex mutex;
    QHash<QString, QHash<QString, int>> byTable; // "connection|table" -> lower-case column -> characters
};

TextLengths &textLengths()
{
    static TextLengths lengths;
    return lengths;
}

// The characters `column` of `table` holds; 0 when it is no sized text or cannot be read.
int textLength(DbConnection &connection, const QString &table, const QString &column)
{
    TextLengths &lengths = textLengths();
    const QString key = connection.connectionName() + u'|' + table.toLower();
    {
        std::lock_guard<std::mutex> lock(lengths.mutex);
        const auto it = lengths.byTable.constFind(key);
        if (it != lengths.byTable.constEnd())
            return it->value(column.toLower());
    }
    QHash<QString, int> read;
    try {
        QStringList parts = table.split(u'.');
        for (QString &p : parts)
            p = u'`' + p.trimmed().replace(u'`', QStringLiteral("``")) + u'`';
        QSqlQuery q = connection.exec(QStringLiteral("SHOW COLUMNS FROM ") + parts.join(u'.'));
        // "varchar(50)", "char(6)": the characters a text column holds
        static const QRegularExpression sized(QStringLiteral(R"(^(?:var)?char\((\d+)\))"),
                                              QRegularExpression::CaseInsensitiveOption);
        while (q.next())
            if (const QRegularExpressionMatch m = sized.match(q.value(1).toString()); m.hasMatch())
                read.insert(q.value(0).toString().toLower(), m.captured(1).toInt());
    } catch (const EDatabaseError &) {
        return 0; // the message goes without the limit
    }
    std::lock_guard<std::mutex> lock(lengths.mutex);
    lengths.byTable.insert(key, read);
    return read.value(column.toLower());
}

// The table an INSERT, REPLACE or UPDATE writes ("schema.table", quotes removed); empty for
// any other statement.
QString writtenTable(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:INSERT(?:\s+IGNORE)?\s+INTO|REPLACE\s+INTO|UPDATE(?:\s+IGNORE)?)\s+((?:`[^`]+`|[\w$]+)(?:\s*\.\s*(?:`[^`]+`|[\w$]+))?))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    if (!m.hasMatch())
        return {};
    QString t = m.captured(1);
    t.remove(u'`');
    t.remove(u' ');
    return t;
}

// Whether `name` is a parameter of the routine `sql` calls ("CALL schema.sp_x(...)"), as the
// server lists them; false when it calls none or the list cannot be read.
bool routineParameter(DbConnection &connection, const QString &sql, const QString &name)
{
    static const QRegularExpression call(QStringLiteral(R"(^\s*CALL\s+(?:(`[^`]+`|[\w$]+)\s*\.\s*)?(`[^`]+`|[\w$]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = call.match(sql);
    if (!m.hasMatch())
        return false;
    QString schema = m.captured(1).remove(u'`');
    if (schema.isEmpty())
        schema = connection.databaseName();
    const QString routine = m.captured(2).remove(u'`');
    try {
        return SqlComando::seleciona(connection,
                                     QStringLiteral("SELECT COUNT(*) FROM information_schema.PARAMETERS WHERE "
                                                    "SPECIFIC_SCHEMA = :esquema AND SPECIFIC_NAME = :rotina AND "
                                                    "PARAMETER_NAME = :nome"))
                   .param(QStringLiteral("esquema"), schema)
                   .param(QStringLiteral("rotina"), routine)
                   .param(QStringLiteral("nome"), name)
                   .primeiroValor()
                   .toInt()
               > 0;
    } catch (const EDatabaseError &) {
        return false; // the message names the column as it reads
    }
}

bool isReadOnlyStatement(const QString &sql)
{
    const QString s = sql.trimmed().left(8).toUpper();
    return s.startsWith(QLatin1String("SELECT")) || s.startsWith(QLatin1String("SHOW"));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ConnectionStatus
// ---------------------------------------------------------------------------------------------

ConnectionStatus::ConnectionStatus(QObject *parent) : QObject(parent) {}

QString ConnectionStatus::timeStamp(const QTime &at)
{
    return at.toString(QStringLiteral("hh:mm:ss")) + u':' + QString::number(at.msec()).rightJustified(3, u'0');
}

namespace {
template <class F>
void onObjectThread(QObject *object, F &&f)
{
    if (QThread::currentThread() == object->thread())
        f();
    else
        QMetaObject::invokeMethod(object, std::forward<F>(f), Qt::QueuedConnection);
}
} // namespace

void ConnectionStatus::setState(const QString &state)
{
    onObjectThread(this, [this, state] {
        m_state = state;
        Q_EMIT stateChanged(state);
    });
}

void ConnectionStatus::markConnected(const QTime &at) { mark(QStringLiteral("CONECTADO"), at, true); }

void ConnectionStatus::markDisconnected(const QTime &at) { mark(QStringLiteral("DESCONECTADO"), at, false); }

void ConnectionStatus::mark(const QString &state, const QTime &at, bool connected)
{
    onObjectThread(this, [this, state, at, connected] {
        m_state = state;
        QString &stamp = connected ? m_connectedAt : m_disconnectedAt;
        stamp = timeStamp(at);
        Q_EMIT stateChanged(m_state);
        if (connected)
            Q_EMIT connectedAtChanged(stamp);
        else
            Q_EMIT disconnectedAtChanged(stamp);
        if (connected)
            setSummary(QStringLiteral("CONECTADO"), QString());
    });
}

void ConnectionStatus::markFailed(const QString &reason) { markUnreachable(QStringLiteral("ERRO AO CONECTAR"), reason); }

void ConnectionStatus::markLost(const QString &reason) { markUnreachable(QStringLiteral("RECONECTADO"), reason); }

void ConnectionStatus::markUnreachable(const QString &state, const QString &reason)
{
    onObjectThread(this, [this, state, reason] {
        m_state = state;
        Q_EMIT stateChanged(m_state);
        setSummary(QStringLiteral("DESCONECTADO"), reason);
    });
}

void ConnectionStatus::setSummary(const QString &summary, const QString &reason)
{
    if (summary == m_summary && reason == m_reason)
        return;
    m_summary = summary;
    m_reason = reason;
    Q_EMIT summaryChanged(summary);
}

void ConnectionStatus::setServerAddress(const QString &address)
{
    onObjectThread(this, [this, address] {
        m_serverAddress = address;
        Q_EMIT serverAddressChanged(address);
    });
}

// ---------------------------------------------------------------------------------------------
// DbConnection
// ---------------------------------------------------------------------------------------------

DbConnectionSettings DbConnection::clinicDefaults()
{
    DbConnectionSettings s;
    const LocalSettings::DatabaseServer server = LocalSettings::databaseServer();
    s.host = server.host; // empty only beside a socket, which is then used (DbEndpoint)
    s.port = server.port > 0 ? server.port : QString::fromUtf8(VESTREL_DB_DEFAULT_PORT).toInt();
    if (s.port <= 0)
        s.port = 3306;
    s.socket = server.socket;
    s.user = QString::fromUtf8(VESTREL_DB_USER);
    s.password = QString::fromUtf8(VESTREL_DB_PASSWORD);
    s.database = QString::fromUtf8(VESTREL_DB_SCHEMA);
    return s;
}

namespace {
// Datasets hold their rows on the client: opening one allocates many small blocks that the
// previous opening has just freed. By default glibc hands freed memory back to the system at
// once and faults it in again on the next opening, which costs more than reading the rows;
// keeping up to 64 MB of freed memory for reuse avoids that.
void tuneAllocatorForHeldRows()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        mallopt(M_TOP_PAD, 4 * 1024 * 1024);
    });
#endif
}

// The MySQL driver brings the MariaDB client library and, with it, OpenSSL's. Loaded by the
// driver, each of their thousands of references to their own functions is looked up through every
// library of the program first, which makes the first connection's start several milliseconds
// slower. Loaded here first with their own symbols ahead (RTLD_DEEPBIND), they bind within
// themselves, and the driver finds the library loaded. Not under AddressSanitizer, which refuses
// such a load; where the library is absent the driver loads what it needs as before.
void preloadClientLibrary()
{
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        if (dlsym(RTLD_DEFAULT, "__asan_init"))
            return;
        dlopen("libmariadb.so.3", RTLD_NOW | RTLD_DEEPBIND); // stays loaded for the run
    });
#endif
}
} // namespace

DbConnection::DbConnection(QObject *parent) : QObject(parent)
{
    tuneAllocatorForHeldRows();
    preloadClientLibrary();
    m_name = QStringLiteral("vestrel-db-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1) + 1);
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    m_idle = new ProgramTimer(this);
    m_idle->setSingleShot(true);
    QObject::connect(m_idle, &ProgramTimer::timeout, this, &DbConnection::onIdle);
}

DbConnection::~DbConnection()
{
    m_idle->stop();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void DbConnection::setSettings(const DbConnectionSettings &settings) { m_settings = settings; }
void DbConnection::setHostName(const QString &host) { m_settings.host = host; }
void DbConnection::setPort(int port) { m_settings.port = port; }
void DbConnection::setSocket(const QString &socket) { m_settings.socket = socket; }
void DbConnection::setUserName(const QString &user) { m_settings.user = user; }
void DbConnection::setPassword(const QString &password) { m_settings.password = password; }
void DbConnection::setDatabaseName(const QString &database) { m_settings.database = database; }
void DbConnection::setPoolLifetime(int ms) { m_settings.poolLifetimeMs = ms; }

bool DbConnection::isConnected() const { return m_open; }

void DbConnection::openPhysical()
{
    if (m_tellingLoss) {
        // a watcher of the loss asks for the server: what it would do belonged to the lost
        // session, and a server out of reach would hold the user for a whole connect timeout
        qWarning("Um comando foi pedido durante o aviso da perda da conexão: nenhuma conexão nova é aberta para ele.");
        constexpr int kPerdida = 2006;
        EDatabaseError error(messageFor(kPerdida, QString(), {}, acessoAtual() == ServerErrors::Acesso::Leitura),
                             kPerdida, sqlStateFor(kPerdida));
        // the same loss as the statement that met it, whose own error tells the user: one box
        error.setUserWasTold();
        throw error;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        db.close();
    QStringList options;
    options << QStringLiteral("CLIENT_FOUND_ROWS=1")
            << QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(m_settings.connectTimeoutSeconds);
    // the client library's own bounds on each wait for the server, the same on a socket
    if (m_settings.readTimeoutSeconds > 0)
        options << QStringLiteral("MYSQL_OPT_READ_TIMEOUT=%1").arg(m_settings.readTimeoutSeconds);
    if (m_settings.writeTimeoutSeconds > 0)
        options << QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT=%1").arg(m_settings.writeTimeoutSeconds);
    if (m_settings.compress)
        options << QStringLiteral("CLIENT_COMPRESS=1");
    const DbEndpoint endpoint = DbEndpoint::of(m_settings);
    if (endpoint.viaSocket) {
        options << QStringLiteral("UNIX_SOCKET=") + endpoint.socket;
        db.setHostName(QStringLiteral("localhost"));
    } else {
        db.setHostName(endpoint.host);
        db.setPort(endpoint.port);
    }
    db.setConnectOptions(options.join(u';'));
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    db.setDatabaseName(m_settings.database);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        const QString text = serverText(e);
        const int code = e.nativeErrorCode().toInt();
        m_perdida = true;
        if (m_status)
            m_status->markFailed(ServerErrors::connectFailureReason(code));
        Q_EMIT connectError(text);
        // the server's or the driver's text: the log and connectError() get it
        qWarning("Erro do servidor %d (SQLSTATE %s): %s", code, qPrintable(sqlStateFor(code)), qPrintable(text));
        // the server the settings name, and what the work that needed it did not do
        const QString message = ServerErrors::connectFailureMessage(
            acessoAtual(), ServerErrors::Servidor::de(DbEndpoint::of(m_settings)), code);
        EDatabaseError error(message, code, sqlStateFor(code));
        // The notice speaks for the first failed attempt after the server was last reached; the
        // attempts after it (a list read again after the failed write, the next action) are
        // told by the error box of their action. One failure, one box.
        if (m_showConnectErrorMessage && !m_connectNoticeShown && userNoticeHandler()) {
            m_connectNoticeShown = true;
            tellUser({UserNotice::Kind::Plain, message, {}});
            error.setUserWasTold(); // the action's handler shows no second box
        }
        throw error;
    }
    {
        QSqlQuery q(db);
        // the zone's text goes through the driver's escaping, as every value does
        QSqlField zona(QString(), QMetaType(QMetaType::QString));
        zona.setValue(m_settings.timeZone);
        const QString sql = QString::fromLatin1(kSessionSetup) + db.driver()->formatValue(zona);
        if (!q.exec(sql)) {
            const QSqlError e = q.lastError();
            db.close();
            throw databaseError(e, {}, acessoAtual() == ServerErrors::Acesso::Leitura);
        }
    }
    m_open = true;
    m_connectNoticeShown = false;
    const bool volta = std::exchange(m_perdida, false);
    if (m_status)
        m_status->markConnected(QTime::currentTime());
    Q_EMIT afterConnect();
    if (volta)
        Q_EMIT reconectado();
}

void DbConnection::closePhysical()
{
    m_idle->stop();
    if (!m_open)
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    m_open = false;
    m_inTransaction = false;
    if (m_status)
        m_status->markDisconnected(QTime::currentTime());
    Q_EMIT afterDisconnect();
}

void DbConnection::checkThread() const
{
    if (QThread::currentThread() != thread())
        throw EDatabaseError(QStringLiteral("A conexão %1 pertence a outra linha de execução; uma tarefa em segundo "
                                            "plano usa uma conexão própria.")
                                 .arg(objectName()));
}

void DbConnection::acquire()
{
    checkThread();
    if (!m_open)
        openPhysical();
    ++m_leases;
    m_idle->stop();
}

void DbConnection::release()
{
    if (m_leases > 0)
        --m_leases;
    if (m_leases == 0 && m_open) {
        if (m_settings.poolLifetimeMs <= 0)
            closePhysical();
        else
            m_idle->start(m_settings.poolLifetimeMs);
    }
}

void DbConnection::onIdle()
{
    if (m_leases == 0)
        closePhysical();
}

DbConnection::Lease::Lease(DbConnection &connection) : m_connection(connection) { m_connection.acquire(); }
DbConnection::Lease::~Lease() { m_connection.release(); }
QSqlDatabase DbConnection::Lease::database() const { return QSqlDatabase::database(m_connection.m_name, false); }

void DbConnection::connectToServer()
{
    if (m_held && m_open)
        return;
    if (m_held) { // held, but the server was lost meanwhile: reopen
        openPhysical();
        return;
    }
    acquire();
    m_held = true;
}

void DbConnection::disconnectFromServer()
{
    checkThread();
    if (m_held) {
        m_held = false;
        if (m_leases > 0)
            --m_leases;
    }
    if (m_leases == 0)
        closePhysical();
}

bool DbConnection::isLostConnection(const QSqlError &error) const
{
    return ServerErrors::isLostConnection(error.nativeErrorCode().toInt());
}

void DbConnection::handleLost(const QSqlError &error)
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    // while the loss is told, no watcher reopens the connection (openPhysical refuses)
    const bool telling = m_tellingLoss;
    m_tellingLoss = true;
    const auto told = qScopeGuard([this, telling] { m_tellingLoss = telling; });
    const bool wasInTransaction = m_inTransaction;
    m_open = false;
    m_perdida = true;
    if (wasInTransaction) {
        m_inTransaction = false;
        if (m_leases > 0)
            --m_leases; // the transaction's hold
        Q_EMIT transactionFinished(false);
    }
    // the server's text goes to the log; the status line says it in the program's words
    qWarning("Conexão perdida, erro do servidor %d: %s", error.nativeErrorCode().toInt(),
             qPrintable(serverText(error)));
    if (m_status)
        m_status->markLost(ServerErrors::lostConnectionReason());
    Q_EMIT connectionLost();
}

void DbConnection::throwError(const QSqlError &error)
{
    throw databaseError(error);
}

// `sql`: the statement that failed. The column the error names is called by the caption in
// scope for it (ServerErrors::ColumnCaptions), or else by its readable name; a text column's
// limit is read for a text too long.
void DbConnection::raise(const QSqlError &error, const QString &sql)
{
    raise(error, sql, acessoAtual(sql));
}

// `acesso`: what the work did (DbConnection::Proposito, the statement): a read's message does not
// say that nothing was saved.
void DbConnection::raise(const QSqlError &error, const QString &sql, ServerErrors::Acesso acesso)
{
    const int code = error.nativeErrorCode().toInt();
    const QString server = serverText(error);
    const QString column = ServerErrors::columnNamed(code, server);
    ServerErrors::Column named;
    if (!column.isEmpty()) {
        QString table = ServerErrors::tableNamed(code, server);
        if (table.isEmpty())
            table = writtenTable(sql);
        named.caption = ServerErrors::ColumnCaptions::captionOf(*this, table, column);
        // a routine's own parameter ("pPacNome") is no field of the user's: the message names none
        if (named.caption.isEmpty() && !(table.isEmpty() && m_open && routineParameter(*this, sql, column)))
            named.caption = ServerErrors::readableColumnName(column);
        if (code == 1406 && !table.isEmpty() && m_open)
            named.length = textLength(*this, table, column);
    }
    throw databaseError(error, named, acesso == ServerErrors::Acesso::Leitura);
}

DbConnection::Proposito::Proposito(DbConnection &connection, ServerErrors::Acesso acesso)
    : m_connection(connection), m_acesso(acesso)
{
    if (m_acesso == ServerErrors::Acesso::Leitura)
        ++m_connection.m_leituras;
    else if (m_acesso == ServerErrors::Acesso::Gravacao)
        ++m_connection.m_gravacoes;
}

DbConnection::Proposito::~Proposito()
{
    if (m_acesso == ServerErrors::Acesso::Leitura)
        --m_connection.m_leituras;
    else if (m_acesso == ServerErrors::Acesso::Gravacao)
        --m_connection.m_gravacoes;
}

namespace {

// The first word of a statement, after blanks and opening parentheses, read in place: every
// statement the program runs passes here.
QStringView primeiraPalavra(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql.at(i).isSpace() || sql.at(i) == u'('))
        ++i;
    qsizetype fim = i;
    while (fim < sql.size() && sql.at(fim).unicode() < 128 && sql.at(fim).isLetter())
        ++fim;
    return QStringView(sql).mid(i, fim - i);
}

bool ehUma(QStringView word, std::initializer_list<QLatin1String> palavras)
{
    for (const QLatin1String p : palavras)
        if (word.compare(p, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

ServerErrors::Acesso DbConnection::acessoDoComando(const QString &sql, bool rotinaSoLe)
{
    const QStringView word = primeiraPalavra(sql);
    if (word.isEmpty())
        return ServerErrors::Acesso::Indefinido;
    // a routine may write whatever its body writes: only its caller knows that it reads
    if (ehUma(word, {QLatin1String("CALL")}))
        return rotinaSoLe ? ServerErrors::Acesso::Leitura : ServerErrors::Acesso::Gravacao;
    if (ehUma(word, {QLatin1String("SELECT"), QLatin1String("SHOW"), QLatin1String("DESCRIBE"), QLatin1String("DESC"),
                     QLatin1String("EXPLAIN"), QLatin1String("WITH")}))
        return ServerErrors::Acesso::Leitura;
    if (ehUma(word,
              {QLatin1String("INSERT"), QLatin1String("UPDATE"), QLatin1String("DELETE"), QLatin1String("REPLACE"),
               QLatin1String("START"), QLatin1String("BEGIN"), QLatin1String("COMMIT"), QLatin1String("SAVEPOINT"),
               QLatin1String("RELEASE"), QLatin1String("ROLLBACK"), QLatin1String("CREATE"), QLatin1String("ALTER"),
               QLatin1String("DROP"), QLatin1String("TRUNCATE"), QLatin1String("LOAD"), QLatin1String("RENAME")}))
        return ServerErrors::Acesso::Gravacao;
    return ServerErrors::Acesso::Indefinido;
}

ServerErrors::Acesso DbConnection::acessoAtual(const QString &sql) const
{
    // A post or an apply writes whatever it runs, and so does a transaction: whatever fails in it
    // (a locking read, a lookup) undoes the whole save, so nothing of it was saved.
    if (m_gravacoes > 0 || m_inTransaction)
        return ServerErrors::Acesso::Gravacao;
    // Else the statement tells, a routine reading only where its caller said so (a read in
    // force); else the scope it runs in.
    const ServerErrors::Acesso proprio = acessoDoComando(sql, m_leituras > 0);
    if (proprio != ServerErrors::Acesso::Indefinido)
        return proprio;
    return m_leituras > 0 ? ServerErrors::Acesso::Leitura : ServerErrors::Acesso::Indefinido;
}

QString DbConnection::conflictMessage()
{
    return QStringLiteral("Outro usuário está alterando estes dados. Tente novamente.");
}

void DbConnection::setDuplicateKeyMessage(const QString &key, const QString &message)
{
    DuplicateKeys &keys = duplicateKeys();
    std::lock_guard<std::mutex> lock(keys.mutex);
    keys.messages.insert(key.toLower(), message);
}

QString DbConnection::userMessage(int nativeCode, const QString &serverText)
{
    return messageFor(nativeCode, serverText);
}

QSqlQuery DbConnection::exec(const QString &sql)
{
    // what the statement does, known before it runs (a lost server ends the transaction)
    const ServerErrors::Acesso acesso = acessoAtual(sql);
    const Proposito proposito(*this, acesso);
    Lease lease(*this);
    int conflicts = 0;
    bool reopened = false;
    for (;;) {
        if (!m_open)
            openPhysical();
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.setForwardOnly(true);
        if (q.exec(sql))
            return q;
        const QSqlError e = q.lastError();
        const int failed = e.nativeErrorCode().toInt();
        if (isConflict(failed) && m_inTransaction) {
            if (failed == 1213)
                endTransaction(false); // the server has undone the whole transaction
            raise(e, sql, acesso);     // the action that owns the transaction decides
        }
        if (isConflict(failed) && ++conflicts < kConflictAttempts && isSingleStatement(sql)) {
            // a statement of its own: the conflict undid it whole, so it runs again
            qWarning("Erro do servidor %d, o comando é repetido: %s", failed, qPrintable(serverText(e)));
            pauseBeforeRetry(conflicts);
            continue;
        }
        if (!isLostConnection(e))
            raise(e, sql, acesso);
        const bool wasInTransaction = m_inTransaction;
        handleLost(e);
        const int code = e.nativeErrorCode().toInt();
        // a SELECT that is part of a write (a function that writes) may have run: it is not run again
        const bool retry = !reopened && !wasInTransaction
                           && (code == 2006 || (isReadOnlyStatement(sql) && acesso != ServerErrors::Acesso::Gravacao));
        reopened = true;
        if (!retry)
            raise(e, sql, acesso); // the server is gone, and with it any transaction: nothing of it was kept
    }
}

int DbConnection::execute(const QString &sql)
{
    QSqlQuery q = exec(sql);
    int affected = q.isSelect() ? q.size() : q.numRowsAffected();
    while (q.nextResult())
        affected = q.isSelect() ? q.size() : q.numRowsAffected();
    if (q.lastError().isValid() && q.lastError().type() != QSqlError::NoError) {
        if (q.lastError().nativeErrorCode().toInt() == 1213 && m_inTransaction)
            endTransaction(false); // the server has undone the whole transaction
        raise(q.lastError(), sql);
    }
    q.finish();
    return affected;
}

QString DbConnection::formatValue(const QVariant &value)
{
    checkThread(); // the driver that escapes text belongs to the connection's thread
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    if (DinheiroBanco::ehDinheiro(value))
        return DinheiroBanco::literal(value.value<Dinheiro>()); // exact, to the cent
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int: case QMetaType::Short: case QMetaType::Long: case QMetaType::LongLong:
    case QMetaType::Char: case QMetaType::SChar:
        return QString::number(value.toLongLong());
    case QMetaType::UInt: case QMetaType::UShort: case QMetaType::ULong: case QMetaType::ULongLong:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Double: case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return QStringLiteral("NULL");
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid() || d == QDate(1899, 12, 30))
            return QStringLiteral("NULL");
        return u'\'' + d.toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        if (!t.isValid())
            return QStringLiteral("NULL");
        return u'\'' + t.toString(t.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss")) + u'\'';
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid() || dt.date() == QDate(1899, 12, 30))
            return QStringLiteral("NULL");
        return u'\'' + dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")
                                                      : QStringLiteral("yyyy-MM-dd hh:mm:ss")) + u'\'';
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        // a list of values, each a literal of its own, separated by commas (for IN, FIELD,
        // ELT...); no value is NULL
        const QVariantList lista = value.toList();
        if (lista.isEmpty())
            return QStringLiteral("NULL");
        QStringList partes;
        for (const QVariant &v : lista)
            partes << formatValue(v);
        return partes.join(QStringLiteral(", "));
    }
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        if (b.isEmpty())
            return QStringLiteral("''");
        return QStringLiteral("X'") + QString::fromLatin1(b.toHex()) + u'\'';
    }
    default: {
        // text: escaped by the driver (quotes doubled, backslashes escaped)
        QSqlField f(QString(), QMetaType::fromType<QString>());
        f.setValue(value.toString());
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        return db.driver()->formatValue(f);
    }
    }
}

QString DbConnection::callSql(const QString &procedure, const QVariantList &args)
{
    QStringList parts;
    for (const QVariant &v : args)
        parts << formatValue(v);
    return QStringLiteral("CALL ") + procedure + u'(' + parts.join(QStringLiteral(", ")) + u')';
}

QStringList DbConnection::tableColumns(const QString &table)
{
    const QString key = table.toLower();
    auto it = m_columns.constFind(key);
    if (it != m_columns.constEnd())
        return it.value();
    QStringList parts = table.split(u'.');
    for (QString &p : parts)
        p = u'`' + p.trimmed().replace(u'`', QStringLiteral("``")) + u'`';
    QSqlQuery q = exec(QStringLiteral("SHOW COLUMNS FROM ") + parts.join(u'.'));
    QStringList cols, keys;
    QString autoCol;
    while (q.next()) {
        const QString name = q.value(0).toString();
        cols << name.toLower();
        if (q.value(3).toString().compare(QLatin1String("PRI"), Qt::CaseInsensitive) == 0)
            keys << name;
        if (q.value(5).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive))
            autoCol = name;
    }
    q.finish();
    m_columns.insert(key, cols);
    m_autoIncrement.insert(key, autoCol);
    m_primaryKeys.insert(key, keys);
    return cols;
}

QStringList DbConnection::primaryKey(const QString &table)
{
    tableColumns(table);
    return m_primaryKeys.value(table.toLower());
}

QString DbConnection::autoIncrementColumn(const QString &table)
{
    tableColumns(table);
    return m_autoIncrement.value(table.toLower());
}

void DbConnection::startTransaction()
{
    checkThread();
    if (m_inTransaction)
        throw EDatabaseError(QStringLiteral("Já existe uma transação aberta nesta conexão."));
    const Proposito gravando(*this, ServerErrors::Acesso::Gravacao); // a transaction is there to write
    acquire();
    try {
        execute(QStringLiteral("START TRANSACTION"));
    } catch (...) {
        release();
        throw;
    }
    m_inTransaction = true;
}

void DbConnection::commit()
{
    checkThread();
    if (!m_inTransaction)
        throw EDatabaseError(QStringLiteral("Não há transação aberta: nada foi gravado. A transação já havia sido "
                                            "desfeita."));
    try {
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        if (m_inTransaction) { // not lost: the transaction is still open on the server
            try {
                execute(QStringLiteral("ROLLBACK"));
            } catch (...) {
            }
            endTransaction(false);
        }
        throw;
    }
    endTransaction(true);
}

void DbConnection::rollback()
{
    checkThread();
    if (!m_inTransaction)
        return;
    try {
        execute(QStringLiteral("ROLLBACK"));
    } catch (const EDatabaseError &) {
        if (!m_inTransaction)
            return; // the connection was lost: the server already undid the transaction
        endTransaction(false);
        throw;
    }
    endTransaction(false);
}

QString DbConnection::setSavepoint()
{
    checkThread();
    if (!m_inTransaction)
        throw EDatabaseError(QStringLiteral("Não há transação aberta para marcar um ponto de retorno."));
    const QString name = QStringLiteral("vestrel_sp%1").arg(++m_savepoints);
    execute(QStringLiteral("SAVEPOINT ") + name);
    return name;
}

void DbConnection::rollbackToSavepoint(const QString &name)
{
    checkThread();
    if (!m_inTransaction)
        return; // the whole transaction is gone already
    execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

void DbConnection::releaseSavepoint(const QString &name)
{
    checkThread();
    if (!m_inTransaction)
        throw EDatabaseError(QStringLiteral("Não há transação aberta: nada foi gravado. A transação já havia sido "
                                            "desfeita."));
    execute(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

// The transaction is over: its hold on the connection goes and its watchers hear how it
// ended, once (a loss of the server may have ended it already).
void DbConnection::endTransaction(bool committed)
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    release();
    Q_EMIT transactionFinished(committed);
}

// ---------------------------------------------------------------------------------------------
// Worker threads
// ---------------------------------------------------------------------------------------------

void runWithOwnConnection(DbConnection &source, QObject *context, std::function<QVariant(DbConnection &)> work,
                          std::function<void(const QVariant &)> done, std::function<void(const QString &)> failed)
{
    const DbConnectionSettings settings = source.settings();
    QPointer<ConnectionStatus> status = source.status();
    QPointer<QObject> ctx = context;
    QThread *thread = QThread::create([settings, status, ctx, work = std::move(work), done = std::move(done),
                                       failed = std::move(failed)] {
        QVariant result;
        QString error;
        bool ok = false;
        {
            DbConnection connection;
            connection.setSettings(settings);
            connection.setPoolLifetime(0);
            if (status)
                connection.setStatus(status.data());
            try {
                result = work(connection);
                ok = true;
            } catch (const AppError &e) {
                error = e.message();
            } catch (const std::exception &e) {
                error = QString::fromUtf8(e.what());
            } catch (...) {
                // nothing may escape the thread: it would end the program
                error = QStringLiteral("Erro desconhecido na tarefa em segundo plano.");
            }
            try {
                connection.disconnectFromServer();
            } catch (...) {
            }
        }
        if (!ctx)
            return;
        if (ok) {
            if (done)
                QMetaObject::invokeMethod(ctx.data(), [done, result] { done(result); }, Qt::QueuedConnection);
        } else if (failed) {
            QMetaObject::invokeMethod(ctx.data(), [failed, error] { failed(error); }, Qt::QueuedConnection);
        }
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

// ---------------------------------------------------------------------------------------------
// Start-up: server address and first connection
// ---------------------------------------------------------------------------------------------

QString ObterIPServidorDB(const QStringList &endpoints, int tempoLimiteMs)
{
    for (const QString &endpoint : endpoints) {
        if (endpoint.trimmed().isEmpty())
            continue;
        const BlockingHttp::Response r = BlockingHttp::get(QUrl(endpoint.trimmed()), tempoLimiteMs, tempoLimiteMs);
        if (!r.error.isEmpty() || r.status != 200)
            continue;
        QJsonParseError perr;
        const QJsonDocument doc = QJsonDocument::fromJson(r.body, &perr);
        if (perr.error != QJsonParseError::NoError || !doc.isObject())
            continue;
        const QJsonValue data = doc.object().value(QStringLiteral("data"));
        if (!data.isString())
            continue;
        const QString address =
            Cifras::DescriptografarIP(data.toString(), QString::fromLatin1(VESTREL_ADDRESS_KEY));
        if (!address.isEmpty())
            return address;
    }
    return QString();
}

QString ObterIPServidorDB()
{
    return ObterIPServidorDB(enderecosConfiguracao());
}

ConnectErrorMessage classifyConnectError(const QString &serverText, const QString &message)
{
    ConnectErrorMessage m;
    if (serverText.contains(QLatin1String("Access denied")) || serverText.contains(QLatin1String("28000"))) {
        m.warning = true;
        m.text = QStringLiteral("O sistema identificou uma troca de servidor, mas o acesso ainda não foi liberado.")
            + QStringLiteral("\r\n\r\n")
            + QStringLiteral("Por favor, entre em contato com o suporte da Vestrel para autorizar este terminal no novo servidor.");
    } else if (serverText.contains(QLatin1String("Can't connect"))
               || serverText.contains(QLatin1String("Connection refused"))
               || serverText.contains(QLatin1String("Unknown server host"))
               || serverText.contains(QLatin1String("Unknown MySQL server host"))) {
        m.text = message; // names the server (or the name not found) and what to do
    } else {
        m.text = QStringLiteral("Ocorreu uma falha ao conectar ao banco de dados:") + QStringLiteral("\r\n") + message;
    }
    return m;
}

void setUserNoticeHandler(std::function<void(const UserNotice &)> handler)
{
    userNoticeHandler() = std::move(handler);
}

void ConfigurarEConectarBanco(DbConnection &connection, const QStringList &endpoints)
{
    const QString address = ObterIPServidorDB(endpoints);
    if (!address.isEmpty()) {
        if (connection.isConnected())
            connection.disconnectFromServer();
        connection.setHostName(address);
        connection.setSocket(QString());
        if (connection.status())
            connection.status()->setServerAddress(address);
    }
    // the start-up's box classifies the server's own text; the text itself goes to the log
    QString server;
    const QMetaObject::Connection watch = QObject::connect(&connection, &DbConnection::connectError, &connection,
                                                           [&server](const QString &text) { server = text; });
    const auto unwatch = qScopeGuard([&watch] { QObject::disconnect(watch); });
    // One failure, one box: the start-up's box speaks for this connect, not the connection's notice.
    const bool avisa = connection.showsConnectErrorMessage();
    connection.setShowConnectErrorMessage(false);
    const auto devolve = qScopeGuard([&connection, avisa] { connection.setShowConnectErrorMessage(avisa); });
    try {
        // connect; disconnected mode closes it again when the pool time passes
        DbConnection::Lease lease(connection);
    } catch (const EDatabaseError &e) {
        const QString text = server.isEmpty() ? e.message() : server;
        // the endpoint tried (a socket's path, a host and port) and the server's text: for the log
        qWarning("%s", qPrintable(connectFailedMessage(DbEndpoint::of(connection.settings()), text)));
        const ConnectErrorMessage m = classifyConnectError(text, e.message());
        tellUser({m.warning ? UserNotice::Kind::Warning : UserNotice::Kind::Error, m.text,
                  m.warning ? QStringLiteral("Aviso") : QStringLiteral("Erro")});
    }
}

bool ConexaoInicialPodeDemorar(const DbConnectionSettings &settings, const QStringList &endpoints)
{
    for (const QString &endpoint : endpoints)
        if (!endpoint.trimmed().isEmpty())
            return true;
    const DbEndpoint e = DbEndpoint::of(settings);
    return !e.viaSocket && e.host != QLatin1String("127.0.0.1") && e.host != QLatin1String("::1");
}

bool ConexaoInicialPodeDemorar()
{
    return ConexaoInicialPodeDemorar(DbConnection::clinicDefaults(), enderecosConfiguracao());
}

void ConfigurarEConectarBanco(DbConnection &connection)
{
    ConfigurarEConectarBanco(connection, enderecosConfiguracao());
}
