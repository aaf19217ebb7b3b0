/*
 * Finds a MySQL connection by polling the server and kills it. The object runs awaitProcess() on
 * its own thread and keeps the result for join(), while killHolderOfLock() turns this round: the
 * work gets the thread and the caller polls.
 */
#include "ConnectionKiller.h"

#include "TestDatabase.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

ConnectionKiller::ConnectionKiller(QString processWhere, int timeoutMs)
{
    TestDatabase::server(); // started here, not on the watchdog's thread
    vigia = std::thread([this, where = std::move(processWhere), timeoutMs] { run(where, timeoutMs); });
}

ConnectionKiller::~ConnectionKiller()
{
    if (vigia.joinable())
        vigia.join();
}

bool ConnectionKiller::join()
{
    if (vigia.joinable())
        vigia.join();
    return matou;
}

void ConnectionKiller::run(const QString &where, int timeoutMs)
{
    QString failure;
    matou = awaitProcess(where, true, timeoutMs, &failure) != 0;
    // A plain QString written on the watchdog's thread, so read it through error() only after
    // join().
    erro = failure;
}

qint64 ConnectionKiller::awaitProcess(const QString &processWhere, bool kill, int timeoutMs, QString *error)
{
    static QAtomicInt seq = 0;
    // Qt keeps connections by name for the whole process, so each call needs a name of its own.
    const QString name = QStringLiteral("vestrel-testdb-await-%1").arg(seq.fetchAndAddRelaxed(1));
    const QString socket = TestDatabase::server().socket;
    qint64 found = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(QStringLiteral("root"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
        QString failure;
        if (db.open()) {
            const QDeadlineTimer deadline(timeoutMs);
            while (found == 0 && !deadline.hasExpired()) {
                QSqlQuery q(db);
                // This query's own text contains the condition, so without the CONNECTION_ID()
                // test it could find itself. A failed look is noted and tried again until the
                // deadline.
                if (!q.exec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE (%1) AND ID <> CONNECTION_ID()")
                                .arg(processWhere)))
                    failure = q.lastError().text();
                else if (q.next())
                    found = q.value(0).toLongLong();
                if (found == 0)
                    QThread::msleep(10);
            }
            if (found != 0 && kill) {
                QSqlQuery k(db);
                if (!k.exec(QStringLiteral("KILL %1").arg(found))) {
                    failure = k.lastError().text();
                    // A failed KILL counts as nothing found, so join() gives false.
                    found = 0;
                }
            }
            db.close();
        } else {
            failure = db.lastError().text();
        }
        if (error)
            *error = failure;
    }
    // Done outside the block, because the QSqlDatabase and its queries must be gone before the
    // connection is removed.
    QSqlDatabase::removeDatabase(name);
    return found;
}

bool ConnectionKiller::killHolderOfLock(const QString &lock, const std::function<void()> &work)
{
    QAtomicInt fim = 0;
    QThread *mesa = QThread::create([&] {
        work();
        fim.storeRelease(1);
    });
    mesa->start();
    bool morto = false;
    QSqlDatabase db = TestDatabase::connection(QStringLiteral("lock-watch"));
    // Gives up after 2000 looks 10 ms apart, about 20 seconds, or as soon as the work ends by
    // itself.
    for (int i = 0; i < 2000 && !morto && !fim.loadAcquire(); ++i) {
        QSqlQuery q(db);
        // IS_USED_LOCK gives NULL while nobody holds the lock.
        const QVariant id =
            q.exec(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(lock)) && q.next() ? q.value(0) : QVariant();
        if (!id.isNull() && id.toLongLong() > 0) {
            TestDatabase::execAsRoot(QStringLiteral("KILL %1").arg(id.toLongLong()));
            morto = true;
        } else {
            QThread::msleep(10);
        }
    }
    // The thread's function uses fim and work by reference, so it must end before this function
    // returns.
    mesa->wait();
    delete mesa;
    return morto;
}
