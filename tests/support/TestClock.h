#pragma once
// Time that a test moves on itself, so it advances time instead of waiting for it.
//
// ManualTimers: while it lives, every ProgramTimer and DeferredTimer started on the test's
// thread ticks only as the test calls advance(ms), in the order the ticks fall due. Gone, a
// timer still waiting starts its interval anew on Qt's clock.
//   ManualTimers timers;
//   form->start();            // its timers wait for the test
//   timers.advance(1500);     // each tick due by then runs, here and now
//
// TestClock: the same, and the program's clock (Clock::now()) moves with it, from `at`.
//   TestClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));   // or from the system's now
//   clock.advance(60 * 1000); // now() is 09:31, and every timer due by then has ticked
#include "Clock.h"
#include "DeferredTimer.h"

class ManualTimers
{
public:
    ManualTimers() { ProgramTimer::setManualTime(true); }
    ~ManualTimers() { ProgramTimer::setManualTime(false); }
    ManualTimers(const ManualTimers &) = delete;
    ManualTimers &operator=(const ManualTimers &) = delete;

    void advance(qint64 ms) { ProgramTimer::advance(ms); }
};

class TestClock : public Clock::Source
{
public:
    explicit TestClock(const QDateTime &at = QDateTime::currentDateTime())
        : m_start(at), m_base(ProgramTimer::manualElapsed())
    {
        Clock::setSource(this);
    }
    ~TestClock() override { Clock::setSource(nullptr); }
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    QDateTime now() const override { return m_start.addMSecs(ProgramTimer::manualElapsed() - m_base); }
    void advance(qint64 ms) { m_timers.advance(ms); }

private:
    ManualTimers m_timers;
    QDateTime m_start;
    qint64 m_base;
};
