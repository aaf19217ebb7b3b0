#pragma once
// A clock that stands still for a test: installed while it lives, the system clock after.
//   FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
//   clock.advance(60);   // one minute later
#include "Clock.h"

class FixedClock : public Clock::Source
{
public:
    explicit FixedClock(const QDateTime &at) : m_now(at) { Clock::setSource(this); }
    explicit FixedClock(const QDate &day) : FixedClock(QDateTime(day, QTime(12, 0))) {}
    ~FixedClock() override { Clock::setSource(nullptr); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

    QDateTime now() const override { return m_now; }
    void set(const QDateTime &at) { m_now = at; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};
