#pragma once
// Timer-driven work under one rule: it never runs inside a nested wait.
//
// BlockingHttp and the wait message run the event loop while a handler is half-way through
// its work (and a modal dialog does the same), so a plain QTimer could refresh or reopen a
// dataset the handler is still using. A DeferredTimer's timeout() is held back while a
// nested wait or a modal dialog runs on its thread and is emitted once afterwards, however
// many ticks fell inside the wait, from the event loop the wait returned to.
//
//   m_refresh = new DeferredTimer(this);
//   m_refresh->setInterval(20000);
//   Forms::connectHandler(m_refresh, &DeferredTimer::timeout, this, [this] { AtualizaAgenda(); });
//   m_refresh->start();
//
// Every periodic or delayed piece of work that touches shared state (datasets, the session)
// uses a DeferredTimer, never a bare QTimer. Code that runs a nested event loop of its own
// marks it with a NestedWait for the time it runs. A delay that touches nothing shared (the
// loading panel hiding itself) uses a ProgramTimer.
#include <QObject>
#include <QTimer>

// Marks a nested event loop on the calling thread for its lifetime.
class NestedWait
{
public:
    NestedWait();
    ~NestedWait();
    NestedWait(const NestedWait &) = delete;
    NestedWait &operator=(const NestedWait &) = delete;

    // The same without a scope, for a wait that begins and ends in different functions;
    // every begin() is matched by one end().
    static void begin();
    static void end();
    // A nested wait runs on this thread, or (on the user-interface thread) a modal dialog shows.
    static bool active();
};

// The program's timer: a QTimer, unless the time is run by hand (tests: TestClock), when the
// timers started on that thread tick only as the time is moved on with advance().
class ProgramTimer : public QObject
{
    Q_OBJECT

public:
    explicit ProgramTimer(QObject *parent = nullptr);
    ~ProgramTimer() override;

    // On a running timer it starts the interval again, as QTimer does.
    void setInterval(int ms);
    int interval() const { return m_timer.interval(); }
    void setSingleShot(bool on) { m_timer.setSingleShot(on); }
    bool isSingleShot() const { return m_timer.isSingleShot(); }
    void start();
    void start(int ms);
    void stop();
    bool isActive() const { return m_due >= 0 || m_timer.isActive(); }

    // From now on the timers started on the calling thread wait for advance() instead of
    // Qt's clock; off again, the timers still waiting start their interval on Qt's clock.
    static void setManualTime(bool on);
    static bool manualTime();
    // Moves the hand-run time on by ms, emitting on the way, in the order they fall due,
    // every tick due by then (a periodic timer as often as its interval fits).
    static void advance(qint64 ms);
    // The hand-run time in milliseconds (it only grows; compare two readings).
    static qint64 manualElapsed();

Q_SIGNALS:
    void timeout();

private:
    void arm();
    void disarm();
    QTimer m_timer;
    qint64 m_due = -1;  // hand-run time of the next tick; -1 when not waiting on it
    quint64 m_order = 0; // ties in m_due tick in the order they were started
};

class DeferredTimer : public QObject
{
    Q_OBJECT

public:
    explicit DeferredTimer(QObject *parent = nullptr);

    void setInterval(int ms) { m_timer.setInterval(ms); }
    int interval() const { return m_timer.interval(); }
    void setSingleShot(bool on) { m_timer.setSingleShot(on); }
    bool isSingleShot() const { return m_timer.isSingleShot(); }
    void start() { m_timer.start(); }
    void start(int ms) { m_timer.start(ms); }
    // Stops the ticks and drops a run held back by a wait.
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    // A tick fell inside a nested wait and waits to run.
    bool isDeferred() const { return m_deferred; }

Q_SIGNALS:
    void timeout();

private:
    friend class NestedWait;
    void tick();
    void wake();
    void holdBack();
    ProgramTimer m_timer;
    ProgramTimer m_retry; // looks again while a modal dialog (which says nothing when it ends) shows
    bool m_deferred = false;
};
