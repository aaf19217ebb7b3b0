#include "ConnectionKiller.h"

#include "TestDatabase.h"

#include <QElapsedTimer>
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
    static std::atomic<int> seq = 0;
    const QString nome = QStringLiteral("connection-killer-%1").arg(++seq);
    {
        QSqlDatabase k = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
        k.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + TestDatabase::server().socket);
        k.setHostName(QStringLiteral("localhost"));
        k.setUserName(QStringLiteral("root"));
        if (k.open()) {
            QElapsedTimer t;
            t.start();
            while (!matou && t.elapsed() < timeoutMs) {
                QSqlQuery q(k);
                if (!q.exec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE (%1) "
                                           "AND ID <> CONNECTION_ID()")
                                .arg(where)))
                    erro = q.lastError().text();
                if (q.next()) {
                    QSqlQuery kill(k);
                    matou = kill.exec(QStringLiteral("KILL %1").arg(q.value(0).toLongLong()));
                    if (!matou)
                        erro = kill.lastError().text();
                } else {
                    QThread::msleep(50);
                }
            }
            k.close();
        } else {
            erro = k.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(nome);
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
    for (int i = 0; i < 2000 && !morto && !fim.loadAcquire(); ++i) {
        QSqlQuery q(db);
        const QVariant id =
            q.exec(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(lock)) && q.next() ? q.value(0) : QVariant();
        if (!id.isNull() && id.toLongLong() > 0) {
            TestDatabase::execAsRoot(QStringLiteral("KILL %1").arg(id.toLongLong()));
            morto = true;
        } else {
            QThread::msleep(10);
        }
    }
    mesa->wait();
    delete mesa;
    return morto;
}
