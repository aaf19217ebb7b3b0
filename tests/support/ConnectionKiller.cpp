#include "ConnectionKiller.h"

#include "TestDatabase.h"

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
    matou = TestDatabase::awaitProcess(where, true, timeoutMs, &failure) != 0;
    erro = failure;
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
