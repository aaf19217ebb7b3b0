#include "DeferredTimer.h"

#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {
thread_local int t_depth = 0;
// Timers of this thread holding a run back until the nested waits end.
thread_local std::vector<QPointer<DeferredTimer>> t_waiting;

constexpr int kModalRetryMs = 100;
} // namespace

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
    connect(&m_timer, &QTimer::timeout, this, &DeferredTimer::tick);
    m_retry.setInterval(kModalRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &DeferredTimer::wake);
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
