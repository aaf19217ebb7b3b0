/*
 * Gives the time of the installed source, or the system's local time when none is set.
 */
#include "Clock.h"

namespace Clock {

namespace {
const Source *g_source = nullptr;
}

QDateTime now()
{
    return g_source ? g_source->now() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setSource(const Source *source)
{
    g_source = source;
}

} // namespace Clock
