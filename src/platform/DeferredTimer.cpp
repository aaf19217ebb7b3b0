#include "DeferredTimer.h"

#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {
thread_local int t_depth = 0;
// Timers of this thread holding a run back until the nested waits end.
thread_local std::vector<QPointer<DeferredTimer>> t_waiting;

constexpr int kModalRetryMs = 100;

// Hand-run time: the thread whose timers wait for advance(), its time, and its waiting timers.
std::atomic<QThread *> g_manualThread = nullptr;
qint64 g_now = 0;
quint64 g_order = 0;
std::vector<ProgramTimer *> g_armed;
} // namespace

ProgramTimer::ProgramTimer(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ProgramTimer::timeout);
}

ProgramTimer::~ProgramTimer() { disarm(); }

void ProgramTimer::setInterval(int ms)
{
    m_timer.setInterval(ms);
    if (m_due >= 0)
        arm();
}

void ProgramTimer::start()
{
    stop();
    if (g_manualThread.load() == QThread::currentThread() && thread() == QThread::currentThread())
        arm();
    else
        m_timer.start();
}

void ProgramTimer::start(int ms)
{
    m_timer.setInterval(ms);
    start();
}

void ProgramTimer::stop()
{
    m_timer.stop();
    disarm();
}

void ProgramTimer::arm()
{
    if (m_due < 0)
        g_armed.push_back(this);
    m_due = g_now + m_timer.interval();
    m_order = ++g_order;
}

void ProgramTimer::disarm()
{
    if (m_due < 0)
        return;
    m_due = -1;
    g_armed.erase(std::remove(g_armed.begin(), g_armed.end(), this), g_armed.end());
}

void ProgramTimer::setManualTime(bool on)
{
    if (on) {
        g_manualThread = QThread::currentThread();
        return;
    }
    auto waiting = std::move(g_armed);
    g_armed.clear();
    g_manualThread = nullptr;
    for (ProgramTimer *t : waiting) {
        t->m_due = -1;
        t->m_timer.start();
    }
}

bool ProgramTimer::manualTime() { return g_manualThread.load() == QThread::currentThread(); }

qint64 ProgramTimer::manualElapsed() { return g_now; }

void ProgramTimer::advance(qint64 ms)
{
    const qint64 target = g_now + std::max<qint64>(ms, 0);
    for (;;) {
        ProgramTimer *next = nullptr;
        for (ProgramTimer *t : g_armed)
            if (t->m_due <= target && (!next || t->m_due < next->m_due || (t->m_due == next->m_due && t->m_order < next->m_order)))
                next = t;
        if (!next)
            break;
        g_now = std::max(g_now, next->m_due);
        if (next->isSingleShot()) {
            next->disarm();
        } else {
            next->m_due = g_now + std::max(next->interval(), 1);
            next->m_order = ++g_order;
        }
        Q_EMIT next->timeout();
    }
    g_now = std::max(g_now, target);
}

NestedWait::NestedWait() { begin(); }
NestedWait::~NestedWait() { end(); }

void NestedWait::begin() { ++t_depth; }

void NestedWait::end()
{
    if (t_depth == 0 || --t_depth > 0)
        return;
    // Queued, so that the work runs from the event loop the wait returned to, after the
    // code that waited has finished, not inside it.
    auto waiting = std::move(t_waiting);
    t_waiting.clear();
    for (const QPointer<DeferredTimer> &timer : waiting)
        if (timer)
            QMetaObject::invokeMethod(timer, [t = timer] { if (t) t->wake(); }, Qt::QueuedConnection);
}

bool NestedWait::active()
{
    if (t_depth > 0)
        return true;
    // A modal dialog is a modal window of the application (what activeModalWidget() looks at).
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread() && QGuiApplication::modalWindow() != nullptr;
}

DeferredTimer::DeferredTimer(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &ProgramTimer::timeout, this, &DeferredTimer::tick);
    m_retry.setInterval(kModalRetryMs);
    connect(&m_retry, &ProgramTimer::timeout, this, &DeferredTimer::wake);
}

void DeferredTimer::stop()
{
    m_timer.stop();
    m_retry.stop();
    m_deferred = false;
}

// Holds the run back until the nested waits end (told by NestedWait::end) or, for a modal
// dialog, until a look finds none.
void DeferredTimer::holdBack()
{
    m_deferred = true;
    if (t_depth > 0) {
        m_retry.stop();
        if (std::find(t_waiting.begin(), t_waiting.end(), this) == t_waiting.end())
            t_waiting.emplace_back(this);
    } else {
        m_retry.start();
    }
}

void DeferredTimer::tick()
{
    if (NestedWait::active()) {
        if (!m_deferred)
            holdBack();
        return;
    }
    m_deferred = false;
    Q_EMIT timeout();
}

void DeferredTimer::wake()
{
    if (!m_deferred)
        return;
    if (NestedWait::active()) {
        holdBack(); // another wait, or a modal dialog, began meanwhile
        return;
    }
    m_retry.stop();
    m_deferred = false;
    Q_EMIT timeout();
}
