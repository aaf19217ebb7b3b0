/*
 * Prints strings and string lists through overloads GoogleTest finds by argument-dependent lookup,
 * hence Qt's own namespace.
 */
#pragma once
// Readable Qt values in test failures.
#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
// An empty list prints as { }, one holding a and b as { "a" "b" }.
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{';
    for (const QString &s : l)
        *os << " \"" << s.toStdString() << '"';
    *os << " }";
}
QT_END_NAMESPACE
