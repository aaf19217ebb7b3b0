#pragma once
// A watchdog for tests that cut a write half-way: from a root connection of its own, it kills the
// first other connection that a condition on information_schema.PROCESSLIST finds (a statement
// held by a test trigger's SLEEP, say), then stops. It starts at once on a thread of its own.
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

class ConnectionKiller
{
public:
    // processWhere: the WHERE condition on information_schema.PROCESSLIST (its own connection is
    // left out); gives up after timeoutMs.
    explicit ConnectionKiller(QString processWhere, int timeoutMs = 15000);
    ~ConnectionKiller();
    ConnectionKiller(const ConnectionKiller &) = delete;
    ConnectionKiller &operator=(const ConnectionKiller &) = delete;

    // Waits for the watchdog; true when it killed a connection.
    bool join();
    // The root connection's failure, if it could not look or kill.
    QString error() const { return erro; }

    // Waits until another connection runs a statement that `processWhere` (a condition on
    // information_schema.PROCESSLIST) picks out, a statement held by a test trigger's SLEEP, say,
    // and kills that connection when `kill`. It looks from a root connection of its own (any
    // thread may call it) every few milliseconds, as the server gives no notice to wait on. Gives
    // the connection's id, 0 when none showed within timeoutMs; `error` gets a failure of the look.
    static qint64 awaitProcess(const QString &processWhere, bool kill, int timeoutMs = 15000, QString *error = nullptr);

    // Runs `work` on a thread of its own and kills the connection holding the named lock `lock`
    // (a test trigger takes it before it sleeps) as soon as one does; true when one was killed.
    // `work` makes its own connection and keeps its own failures.
    static bool killHolderOfLock(const QString &lock, const std::function<void()> &work);

private:
    void run(const QString &where, int timeoutMs);

    std::atomic<bool> matou = false;
    QString erro;
    std::thread vigia;
};
