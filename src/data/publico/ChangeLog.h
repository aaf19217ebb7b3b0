#pragma once
#include <QDateTime>
#include <QString>

// The change logs kept in text columns of the rows they describe (a guide's GuiLog, a lot's
// LotLog): one line per change, newest first.
namespace ChangeLog {

// "dd/MM/yyyy hh:mm:ss - <user> - <text>" followed by CR LF; the user defaults to the
// session's LoginPor and the moment to the program's Clock. The action text is kept as given, blanks included.
QString line(const QString &text);
QString line(const QDateTime &when, const QString &user, const QString &text);

// The log with the new line in front of the old text.
QString prepend(const QString &oldLog, const QString &newLine);

} // namespace ChangeLog
