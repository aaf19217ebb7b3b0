#pragma once
// A DbConnection to the throwaway test database, with the program's own account.
#include "DbConnection.h"
#include "Dialogs.h"
#include "TestDatabase.h"
#include "VestrelConstants.h"

#include <QAtomicInt>
#include <QString>
#include <QThread>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

inline DbConnectionSettings testConnectionSettings()
{
    DbConnectionSettings s;
    s.socket = TestDatabase::server().socket;
    s.user = QString::fromUtf8(VestrelConstants::VESTREL_DB_USER);
    s.password = QString::fromUtf8(VestrelConstants::VESTREL_DB_PASSWORD);
    s.database = QStringLiteral("vestrel35_clientes");
    s.connectTimeoutSeconds = 5;
    s.compress = false;
    return s;
}

inline std::unique_ptr<DbConnection> makeTestConnection(int poolLifetimeMs = 5000)
{
    auto c = std::make_unique<DbConnection>();
    DbConnectionSettings s = testConnectionSettings();
    s.poolLifetimeMs = poolLifetimeMs;
    c->setSettings(s);
    return c;
}

// A connection set up as the clinic's (its connect failures show their message box and go to
// `status`), on the test settings as `change` leaves them.
inline void setUpReportingConnection(DbConnection &connection, ConnectionStatus &status,
                                     const std::function<void(DbConnectionSettings &)> &change)
{
    DbConnectionSettings s = testConnectionSettings();
    change(s);
    connection.setSettings(s);
    connection.setShowConnectErrorMessage(true);
    setUserNoticeHandler(&Dialogs::showNotice); // as the program body installs it
    connection.setStatus(&status);
}

// Runs work(i, connection) on n threads at once, each with a connection of its own made on its
// thread; returns each thread's failure text ("" when none).
inline std::vector<QString> onThreads(int n, const std::function<void(int, DbConnection &)> &work,
                                      int poolLifetimeMs = 5000)
{
    TestDatabase::server();
    std::vector<QString> errors(n);
    std::vector<QThread *> threads;
    QAtomicInt ready = 0;
    for (int i = 0; i < n; ++i) {
        threads.push_back(QThread::create([&, i] {
            try {
                auto conn = makeTestConnection(poolLifetimeMs);
                conn->connectToServer();
                ready.fetchAndAddOrdered(1);
                while (ready.loadAcquire() < n)
                    QThread::yieldCurrentThread();
                work(i, *conn);
                conn->disconnectFromServer();
            } catch (const std::exception &e) {
                errors[i] = QString::fromStdString(e.what());
                ready.fetchAndAddOrdered(1);
            }
        }));
        threads.back()->start();
    }
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
    return errors;
}
