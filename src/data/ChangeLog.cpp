/*
 * Builds log entries as single text lines, newest first: an entry is stamped with the clock and
 * the session's user, then put before the older text.
 */
#include "ChangeLog.h"

#include "Clock.h"
#include "Session.h"

namespace ChangeLog {

QString line(const QDateTime &when, const QString &user, const QString &text)
{
    return when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" - ") + user
           + QStringLiteral(" - ") + text + QStringLiteral("\r\n");
}

QString line(const QString &text)
{
    return line(Clock::now(), Session.LoginPor, text);
}

QString prepend(const QString &oldLog, const QString &newLine)
{
    return newLine + oldLog;
}

} // namespace ChangeLog
