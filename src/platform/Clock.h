#pragma once
#include <QDate>
#include <QDateTime>

// The program's clock. Everything that stamps or names things by date (dated folders, change
// logs, "today" of the agenda) asks here, so tests can fix the time.
namespace Clock {

class Source
{
public:
    virtual ~Source() = default;
    virtual QDateTime now() const = 0; // local time
};

QDateTime now();
QDate today();

// Installs a clock (the caller keeps ownership); nullptr restores the system clock.
void setSource(const Source *source);

} // namespace Clock
