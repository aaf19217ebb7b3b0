#include "TestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QThread>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <QTcpServer>

#include <stdexcept>

#include "TestEnvironment.h"
#include "VestrelConstants.h"

namespace {

const QString kRootConnection = QStringLiteral("vestrel-testdb-root");

// A table of the six schemas as the template holds it in the snapshot schema.
struct SnapshotTable {
    QString name;    // `schema`.`table`
    QString exact;   // its rows become the snapshot's rows
    QString upsert;  // the snapshot's rows come back, other rows stay
    QString checksum; // CHECKSUM TABLE of the freshly loaded table
};

struct State {
    bool started = false;
    bool loopback = false; // also listen on a port of 127.0.0.1
    TestDatabase::Server server;
    QString runDir;
    QList<SnapshotTable> snapshot; // read on the first reset()
};

State &state()
{
    static State s;
    return s;
}

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(QString("TestDatabase: " + message).toStdString());
}

QString sourceDir() { return QStringLiteral(VESTREL_SOURCE_DIR); }
QString script(const QString &name) { return sourceDir() + QStringLiteral("/scripts/") + name; }

// Runs a program and fails with its output when it does not end well.
QString run(const QString &program, const QStringList &args, int timeoutMs = 120000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000))
        fail(program + QStringLiteral(" did not start"));
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        fail(program + ' ' + args.join(' ') + QStringLiteral(": timed out"));
    }
    const QString out = QString::fromLocal8Bit(p.readAll());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(program + ' ' + args.join(' ') + QStringLiteral(" failed:\n") + out);
    return out;
}

// Hash of everything the template database is made of: db/, the constants, the scripts and the day.
QString contentHash()
{
    QStringList files;
    QDirIterator it(TestDatabase::dbSourceDir(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files << sourceDir() + QStringLiteral("/config/constants.env") << script(QStringLiteral("db-load.sh"))
          << script(QStringLiteral("db-server.sh"));
    files.sort();
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QByteArrayView("root on the socket only; snapshot 1")); // what copyTemplate does after the load
    // the demo rows are dated from the day they were loaded (today's appointments, blocks...):
    // a template of another day would fail the tests that look for them
    h.addData(QDate::currentDate().toString(Qt::ISODate).toUtf8());
    for (const QString &f : files) {
        QFile file(f);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        h.addData(QDir(sourceDir()).relativeFilePath(f).toUtf8());
        h.addData(QByteArrayView("\0", 1));
        h.addData(file.readAll());
        h.addData(QByteArrayView("\0", 1));
    }
    return QString::fromLatin1(h.result().toHex().left(16));
}

QString shortRunDir(const QString &suffix = {})
{
    return QStringLiteral("/tmp/vt-%1%2").arg(QCoreApplication::applicationPid()).arg(suffix);
}

void startWatchdog(const QString &runDir, const QString &folder = {});

// Only the socket may reach root (who has no password on a test server): root's accounts for
// other hosts go from the template, so a server that also listens on a loopback port does not
// open root there.
void keepRootOnSocket(const QString &socket)
{
    const QString name = QStringLiteral("vestrel-testdb-template");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(QStringLiteral("root"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
        if (!db.open())
            fail(QStringLiteral("template root connection: ") + db.lastError().text());
        QSqlQuery q(db);
        QStringList hosts;
        if (!q.exec(QStringLiteral("SELECT Host FROM mysql.user WHERE User='root' AND Host<>'localhost'")))
            fail(QStringLiteral("template: ") + q.lastError().text());
        while (q.next())
            hosts << q.value(0).toString();
        for (const QString &h : hosts) {
            QSqlQuery drop(db);
            if (!drop.exec(QStringLiteral("DROP USER 'root'@'") + QString(h).replace(QLatin1Char('\''), QStringLiteral("''"))
                           + QLatin1Char('\'')))
                fail(QStringLiteral("template: ") + drop.lastError().text());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

const QString kSnapshotSchema = QStringLiteral("vestrel_testdb_snapshot");
const QString kSchemas = QStringLiteral("'vestrel35_clientes','vestrel35_guias','vestrel35_administradores',"
                                        "'vestrel35_mensagens','vestrel35_arquivo','vestrel35_arquivamento'");

QString quoted(const QString &schema, const QString &table)
{
    return QLatin1Char('`') + schema + QStringLiteral("`.`") + table + QLatin1Char('`');
}

// Copies every table of the six schemas, as the loader left them, into the snapshot schema
// (one table `tN` each), with a list of what was copied and each original's checksum, so that
// reset() brings a table back by copying rows instead of replaying db/demo. Only root sees it.
void takeSnapshot(const QString &socket)
{
    const QString name = QStringLiteral("vestrel-testdb-snapshot");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(QStringLiteral("root"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
        if (!db.open())
            fail(QStringLiteral("snapshot root connection: ") + db.lastError().text());
        const auto exec = [&db](const QString &sql) {
            QSqlQuery q(db);
            if (!q.exec(sql))
                fail(QStringLiteral("snapshot: ") + q.lastError().text() + QStringLiteral(" in ") + sql.left(300));
            return q;
        };
        exec(QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_AUTO_VALUE_ON_ZERO')"));
        exec(QStringLiteral("CREATE DATABASE `%1`").arg(kSnapshotSchema));
        exec(QStringLiteral("CREATE TABLE `%1`.tabelas (n INT NOT NULL PRIMARY KEY, esquema VARCHAR(64) NOT NULL, "
                            "tabela VARCHAR(64) NOT NULL, colunas TEXT NOT NULL, soma BIGINT UNSIGNED NULL)")
                 .arg(kSnapshotSchema));
        QList<QPair<QString, QString>> tables;
        QSqlQuery list = exec(QStringLiteral("SELECT TABLE_SCHEMA, TABLE_NAME FROM information_schema.TABLES WHERE "
                                             "TABLE_TYPE = 'BASE TABLE' AND TABLE_SCHEMA IN (%1) ORDER BY 1, 2")
                                  .arg(kSchemas));
        while (list.next())
            tables.append({list.value(0).toString(), list.value(1).toString()});
        for (qsizetype i = 0; i < tables.size(); ++i) {
            const auto &[schema, table] = tables.at(i);
            QStringList columns; // generated columns are computed again on insert
            QSqlQuery cols = exec(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '%1' "
                                                 "AND TABLE_NAME = '%2' AND IS_GENERATED = 'NEVER' ORDER BY ORDINAL_POSITION")
                                      .arg(schema, table));
            while (cols.next())
                columns << QLatin1Char('`') + cols.value(0).toString() + QLatin1Char('`');
            const QString copy = quoted(kSnapshotSchema, QStringLiteral("t%1").arg(i));
            exec(QStringLiteral("CREATE TABLE %1 LIKE %2").arg(copy, quoted(schema, table)));
            exec(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2").arg(copy, quoted(schema, table), columns.join(',')));
            QSqlQuery sum = exec(QStringLiteral("CHECKSUM TABLE %1").arg(quoted(schema, table)));
            const QVariant checksum = sum.next() ? sum.value(1) : QVariant();
            QSqlQuery add(db);
            add.prepare(QStringLiteral("INSERT INTO `%1`.tabelas VALUES (?, ?, ?, ?, ?)").arg(kSnapshotSchema));
            add.addBindValue(int(i));
            add.addBindValue(schema);
            add.addBindValue(table);
            add.addBindValue(columns.join(','));
            add.addBindValue(checksum);
            if (!add.exec())
                fail(QStringLiteral("snapshot: ") + add.lastError().text());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void stopServer(const QString &runDir)
{
    QProcess::execute(QStringLiteral("bash"), {script(QStringLiteral("db-server.sh")), QStringLiteral("stop"), runDir});
}

// Builds (under a lock shared by every test program of the build) the template data folder
// for the current db/ and copies it to dest.
void copyTemplate(const QString &dest)
{
    const QString base = QStringLiteral(VESTREL_BINARY_DIR) + QStringLiteral("/testdb-template");
    QDir().mkpath(base);
    QLockFile lock(base + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(300000))
        fail(QStringLiteral("could not lock ") + lock.fileName());

    const QString hash = contentHash();
    const QString ready = base + '/' + hash;
    if (!QFile::exists(ready + QStringLiteral("/ready"))) {
        const QString building = ready + QStringLiteral(".building");
        QDir(building).removeRecursively();
        QDir(ready).removeRecursively();
        run(QStringLiteral("bash"), {script(QStringLiteral("db-server.sh")), QStringLiteral("init"), QStringLiteral("--throwaway"),
                                     building + QStringLiteral("/data")});
        const QString rundir = shortRunDir(QStringLiteral("-t"));
        QDir(rundir).removeRecursively();
        QDir().mkpath(rundir);
        startWatchdog(rundir); // leaves once rundir is removed below
        try {
            run(QStringLiteral("bash"), {script(QStringLiteral("db-server.sh")), QStringLiteral("start"), QStringLiteral("--throwaway"),
                                         building + QStringLiteral("/data"), rundir});
            run(QStringLiteral("bash"), {script(QStringLiteral("db-load.sh")), QStringLiteral("--socket"), rundir + QStringLiteral("/mysql.sock")});
            keepRootOnSocket(rundir + QStringLiteral("/mysql.sock"));
            takeSnapshot(rundir + QStringLiteral("/mysql.sock"));
        } catch (...) {
            stopServer(rundir);
            QDir(rundir).removeRecursively();
            throw;
        }
        stopServer(rundir);
        QDir(rundir).removeRecursively();
        if (!QDir().rename(building, ready))
            fail(QStringLiteral("could not rename ") + building);
        QFile marker(ready + QStringLiteral("/ready"));
        if (!marker.open(QIODevice::WriteOnly))
            fail(QStringLiteral("could not write ") + marker.fileName());
        marker.close();
        // Templates of older db/ contents are of no further use.
        const QStringList old = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &d : old)
            if (d != hash)
                QDir(base + '/' + d).removeRecursively();
    }
    run(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral("--reflink=auto"), ready + QStringLiteral("/data"), dest});
}

// Kills the server of runDir, and removes `folder` (runDir itself by default), when this
// process disappears without running the shutdown hooks (crash, abort, SIGKILL, ctest
// timeout). It leaves once runDir is gone.
void startWatchdog(const QString &runDir, const QString &folder)
{
    static const char body[] = R"(
p=$1; d=$2; stop=$3; gone=${4:-$2}
echo $$ > "$d/watchdog.pid"
start=$(awk '{print $22}' /proc/$p/stat 2>/dev/null)
while [ -d "$d" ]; do
  st=$(awk '{print $3 " " $22}' /proc/$p/stat 2>/dev/null) || st=
  [ -n "$st" ] && [ "${st#* }" = "$start" ] && [ "${st%% *}" != Z ] || break
  sleep 0.3
done
[ -d "$d" ] || exit 0
bash "$stop" stop "$d" >/dev/null 2>&1
rm -rf "$gone"
)";
    QStringList args{QStringLiteral("bash"), QStringLiteral("-c"), QString::fromLatin1(body), QStringLiteral("vestrel-testdb-watchdog"),
                     QString::number(QCoreApplication::applicationPid()), runDir, script(QStringLiteral("db-server.sh")), folder};
    QProcess p;
    p.setProgram(QStringLiteral("setsid"));
    p.setArguments(args);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    if (!p.startDetached())
        fail(QStringLiteral("could not start the watchdog"));
}

void shutdown()
{
    State &s = state();
    if (!s.started)
        return;
    if (QSqlDatabase::contains(kRootConnection)) {
        QSqlDatabase::database(kRootConnection, false).close();
        QSqlDatabase::removeDatabase(kRootConnection);
    }
    stopServer(s.runDir);
    QFile wd(s.runDir + QStringLiteral("/watchdog.pid"));
    if (wd.open(QIODevice::ReadOnly)) {
        const QByteArray pid = wd.readAll().trimmed();
        if (!pid.isEmpty())
            QProcess::execute(QStringLiteral("kill"), {QString::fromLatin1(pid)});
    }
    QDir(s.runDir).removeRecursively();
    s.started = false;
}

QSqlDatabase rootConnection(const QString &name = kRootConnection)
{
    const TestDatabase::Server &srv = TestDatabase::server();
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    if (!db.isOpen()) {
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(QStringLiteral("root"));
        db.setPassword(QString());
        db.setDatabaseName(QStringLiteral("vestrel35_clientes"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + srv.socket);
        if (!db.open())
            fail(QStringLiteral("root connection: ") + db.lastError().text());
    }
    return db;
}

// Runs one or more statements and drains every result; fails with the server's message.
void execMulti(QSqlDatabase db, const QString &sql, const QString &what)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        fail(what + QStringLiteral(": ") + q.lastError().text());
    while (q.nextResult()) {
    }
    if (q.lastError().isValid())
        fail(what + QStringLiteral(": ") + q.lastError().text());
}

} // namespace

namespace TestDatabase {

QString dbSourceDir() { return sourceDir() + QStringLiteral("/db"); }

void stopWithThisProgram(const QString &runDir, const QString &folder)
{
    startWatchdog(runDir, folder);
}

const Server &server()
{
    State &s = state();
    if (s.started)
        return s.server;
    s.runDir = shortRunDir();
    QDir(s.runDir).removeRecursively();
    if (!QDir().mkpath(s.runDir))
        fail(QStringLiteral("could not create ") + s.runDir);
    copyTemplate(s.runDir + QStringLiteral("/data"));
    startWatchdog(s.runDir);
    s.server.socket = s.runDir + QStringLiteral("/mysql.sock");
    s.server.dataDir = s.runDir + QStringLiteral("/data");
    s.started = true;
    TestEnvironment::addShutdownHook(shutdown);
    if (!s.loopback) {
        try {
            run(QStringLiteral("bash"), {script(QStringLiteral("db-server.sh")), QStringLiteral("start"), QStringLiteral("--throwaway"),
                                         s.server.dataDir, s.runDir});
        } catch (...) {
            shutdown();
            throw;
        }
        return s.server;
    }
    // A free loopback port; another program may take it between the probe and the start, so
    // a failed start tries another one.
    for (int attempt = 1;; ++attempt) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0)) {
            shutdown();
            fail(QStringLiteral("no free loopback port"));
        }
        s.server.port = probe.serverPort();
        probe.close();
        try {
            run(QStringLiteral("bash"), {script(QStringLiteral("db-server.sh")), QStringLiteral("start"), QStringLiteral("--throwaway"),
                                         QStringLiteral("--port"), QString::number(s.server.port), s.server.dataDir, s.runDir});
            break;
        } catch (...) {
            if (attempt < 3) {
                stopServer(s.runDir);
                continue;
            }
            shutdown();
            throw;
        }
    }
    // The program's account by address: the archive schema only.
    const QString user = QStringLiteral("'%1'@'127.0.0.1'").arg(QString::fromLatin1(VestrelConstants::VESTREL_DB_USER));
    execMulti(rootConnection(),
              QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY '%2';GRANT ALL PRIVILEGES ON `%3`.* TO %1")
                  .arg(user, QString::fromLatin1(VestrelConstants::VESTREL_DB_PASSWORD).replace(QLatin1Char('\''), QStringLiteral("''")),
                       QString::fromLatin1(VestrelConstants::VESTREL_ARCHIVE_SCHEMA).replace(QLatin1Char('_'), QStringLiteral("\\_"))),
              QStringLiteral("loopback account"));
    return s.server;
}

void listenOnLoopback()
{
    State &s = state();
    if (s.started && !s.loopback)
        fail(QStringLiteral("listenOnLoopback() asked for after the server started"));
    s.loopback = true;
}

QSqlDatabase connection(const QString &name)
{
    const Server &srv = server();
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.close();
    db.setHostName(QStringLiteral("localhost"));
    db.setUserName(QString::fromLatin1(VestrelConstants::VESTREL_DB_USER));
    db.setPassword(QString::fromLatin1(VestrelConstants::VESTREL_DB_PASSWORD));
    db.setDatabaseName(QString::fromLatin1(VestrelConstants::VESTREL_DB_SCHEMA));
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + srv.socket + QStringLiteral(";CLIENT_FOUND_ROWS"));
    if (!db.open())
        fail(QStringLiteral("connection ") + name + QStringLiteral(": ") + db.lastError().text());
    return db;
}

bool waitForLockWait(qint64 connectionId)
{
    QSqlQuery q(rootConnection(QStringLiteral("vestrel-testdb-lock-watch")));
    QString sql = QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_state='LOCK WAIT'");
    if (connectionId > 0)
        sql += QStringLiteral(" AND trx_mysql_thread_id=%1").arg(connectionId);
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < 30000) {
        QThread::msleep(150);
        if (!q.exec(sql))
            fail(QStringLiteral("lock watch: ") + q.lastError().text());
        if (q.next() && q.value(0).toInt() > 0)
            return true;
    }
    return false;
}

void execAsRoot(const QString &sql)
{
    execMulti(rootConnection(), sql, sql.left(200));
}

QSqlQuery exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(connection());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        fail(sql + QStringLiteral(": ") + q.lastError().text());
    return q;
}

QVariant scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

QList<QVariantList> rows(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(sql, values);
    QList<QVariantList> l;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        l << row;
    }
    return l;
}

QString literal(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    QSqlField f(QStringLiteral("v"), value.metaType());
    f.setValue(value);
    return rootConnection().driver()->formatValue(f);
}

// A known state for a fixture, from the template's snapshot of the loaded database: the named
// tables hold exactly the loaded rows (reference lists and demo rows) again; every other table
// that differs from the snapshot (by its checksum) gets the loaded rows back, as the demo files'
// upserts would give them, and keeps rows of its own; a named table that is not in the snapshot
// (a test's scratch table) is emptied. AUTO_INCREMENT counters are left as they are.
void reset(const QStringList &tables)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)?$"));
    QSet<QString> named;
    for (const QString &t : tables) {
        if (!valid.match(t).hasMatch())
            fail(QStringLiteral("reset: not a table name: ") + t);
        const QString full = t.contains('.') ? t : QStringLiteral("vestrel35_clientes.") + t;
        named.insert(quoted(full.section('.', 0, 0), full.section('.', 1, 1)));
    }
    QSqlDatabase db = rootConnection();
    State &s = state();
    if (s.snapshot.isEmpty()) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT n, esquema, tabela, colunas, soma FROM `%1`.tabelas ORDER BY n").arg(kSnapshotSchema)))
            fail(QStringLiteral("reset: the snapshot: ") + q.lastError().text());
        while (q.next()) {
            SnapshotTable t;
            t.name = quoted(q.value(1).toString(), q.value(2).toString());
            const QString columns = q.value(3).toString();
            const QString copy = quoted(kSnapshotSchema, QStringLiteral("t%1").arg(q.value(0).toInt()));
            const QString insert = QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2").arg(t.name, copy, columns);
            t.exact = QStringLiteral("DELETE FROM %1;").arg(t.name) + insert + QLatin1Char(';');
            QStringList updates;
            for (const QString &c : columns.split(','))
                updates << c + QStringLiteral("=VALUES(") + c + QLatin1Char(')');
            t.upsert = insert + QStringLiteral(" ON DUPLICATE KEY UPDATE ") + updates.join(',') + QLatin1Char(';');
            t.checksum = q.value(4).toString();
            s.snapshot.append(t);
        }
        if (s.snapshot.isEmpty())
            fail(QStringLiteral("reset: the snapshot is empty"));
    }
    // Which tables differ from the snapshot now (a table renamed away for the moment has none).
    QHash<QString, QString> now;
    {
        QStringList all;
        for (const SnapshotTable &t : std::as_const(s.snapshot))
            all << t.name;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CHECKSUM TABLE ") + all.join(',')))
            fail(QStringLiteral("reset: ") + q.lastError().text());
        while (q.next()) {
            const QString table = q.value(0).toString(); // schema.table
            now.insert(quoted(table.section('.', 0, 0), table.section('.', 1)), q.value(1).isNull() ? QString() : q.value(1).toString());
        }
    }
    // The named tables hold exactly the snapshot's rows again; any other table the tests
    // changed gets the snapshot's rows back (as the demo files' upserts would) and keeps its others.
    // (a key of 0 is a key here, not a request for the next AUTO_INCREMENT)
    QString sql = QStringLiteral("SET SESSION sql_mode = CONCAT(@@GLOBAL.sql_mode, ',NO_AUTO_VALUE_ON_ZERO');"
                                 "SET FOREIGN_KEY_CHECKS=0;");
    for (const SnapshotTable &t : std::as_const(s.snapshot)) {
        const QString current = now.value(t.name);
        if (current == t.checksum) // as loaded (a checksum of every row)
            named.remove(t.name);
        else if (named.remove(t.name))
            sql += t.exact;
        else if (!current.isEmpty())
            sql += t.upsert;
    }
    for (const QString &other : std::as_const(named)) // a table of the test's own
        sql += QStringLiteral("DELETE FROM ") + other + QLatin1Char(';');
    sql += QStringLiteral("SET FOREIGN_KEY_CHECKS=1;");
    execMulti(db, sql, QStringLiteral("reset"));
}

} // namespace TestDatabase
