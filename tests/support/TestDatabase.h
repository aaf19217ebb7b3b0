#pragma once
// The throwaway MariaDB of the test programs.
//
// One server per test program, started on first use of server()/connection(): socket only
// (--skip-networking), throwaway settings (root without password, commits flushed about once a
// second), data under a short private folder (/tmp/vt-<pid>/), copied from a
// template data folder under the build directory that holds the six schemas, the routines, the
// demo rows of db/ and a snapshot of them for reset() (rebuilt, under a file lock, only when a
// file under db/ or config/constants.env changes). The server stops when the program ends
// (a TestEnvironment shutdown hook) and also when the program crashes or is killed (a small
// watchdog kills it when the test process disappears).
//
// Typical fixture:
//   void SetUp() override {
//       TestDatabase::reset({"vestrel35_administradores.cad_funcionario", "cad_agenda"});
//       db = TestDatabase::connection();        // the program's own account, never root
//   }
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace TestDatabase {

struct Server {
    QString socket;  // path of the server's socket
    QString dataDir; // its data folder (removed when the server stops)
    int port = 0;    // its TCP port on 127.0.0.1 when listenOnLoopback() was asked for, else 0
};

// For a test program with code that connects by address (the settings form's test of the
// archive connection): asked before the server starts, the server also listens on a free port
// of 127.0.0.1 (server().port), where the program's account reaches the archive schema only.
// Call it from a namespace-scope initialiser of the test program:
//   const bool kLoopback = (TestDatabase::listenOnLoopback(), true);
void listenOnLoopback();

// Starts the server on first use; throws std::runtime_error when it cannot.
const Server &server();

// A QMYSQL connection named `name` with the program's own account (VESTREL_DB_USER), default
// schema vestrel35_clientes, CLIENT_FOUND_ROWS (an UPDATE reports matched rows), through the
// socket; opened (an existing connection of that name is replaced). Throws on failure.
QSqlDatabase connection(const QString &name = QStringLiteral("testdb"));

// Returns once a transaction of the server waits for a row lock (that of the connection whose
// server id is `connectionId`, any when 0); false after 30 s. Read as root, who sees every
// transaction; the server refreshes that list only when it was not read for 0.1 s, so the reads
// are spaced. For a test that goes on once another desk waits on locks held by the one it watches.
bool waitForLockWait(qint64 connectionId = 0);

// Runs statements as root through a root connection of its own (set-up only: KILL a connection, drop a
// grant, create a scratch table). Several statements separated by ';' are allowed. Throws on failure.
void execAsRoot(const QString &sql);

// Runs one statement with positional values (?) on connection(); throws with the server's text.
// scalar(): the first column of the first row, or an invalid value when there is none.
QSqlQuery exec(const QString &sql, const QVariantList &values = {});
QVariant scalar(const QString &sql, const QVariantList &values = {});
// rows(): every row of the result, each a list of its columns, all read before it returns (so the
// next statement may run on the same connection while the caller walks them).
QList<QVariantList> rows(const QString &sql, const QVariantList &values = {});

// A driver-escaped SQL literal of the value (NULL for an invalid or null one), for a fixture's
// statement written as text.
QString literal(const QVariant &value);

// Named tables ("schema.table", or "table" of vestrel35_clientes) hold the loaded rows alone again,
// other changed tables get them back (keeping their own rows), from the template's snapshot.
void reset(const QStringList &tables);

// The db/ folder of the source tree (schemas, routines, demo, migrations).
QString dbSourceDir();

// For a test that starts a server of its own through the scripts: should this program die
// without stopping it (crash, kill, time-out), the server whose run folder is runDir is
// stopped and `folder` (runDir when empty) removed. Nothing happens once runDir is gone.
void stopWithThisProgram(const QString &runDir, const QString &folder = {});

} // namespace TestDatabase
