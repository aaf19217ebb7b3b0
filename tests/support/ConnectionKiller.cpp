#include "ConnectionKiller.h"

#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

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
