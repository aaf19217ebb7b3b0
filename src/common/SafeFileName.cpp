/*
 * Makes a file name from free text by escaping, character by character, what a file name cannot
 * hold, and then a dot or blank left at the end.
 */
#include "SafeFileName.h"

namespace Common {

namespace {

bool needsEscape(QChar c, bool first)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F)
        return true;
    switch (u) {
    case u'/': case u'\\': case u'<': case u'>': case u':': case u'"':
    // '%' is escaped too; otherwise the texts "/" and "%2F" would both give "%2F".
    case u'|': case u'?': case u'*': case u'%':
        return true;
    case u'.':
        return first;
    default:
        return false;
    }
}

} // namespace

QString safeFileName(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("%00");
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!needsEscape(c, i == 0)) {
            out.append(c);
            continue;
        }
        const QByteArray bytes = QString(c).toUtf8();
        for (const char b : bytes)
            out += QStringLiteral("%%1").arg(uint(uchar(b)), 2, 16, QLatin1Char('0')).toUpper();
    }
    // Windows drops trailing dots and blanks, which would make "a." and "a" one file.
    if (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' '))) {
        // Escaping the last one is enough: "a.." becomes "a.%2E", which no longer ends in a dot.
        const QChar last = out.back();
        out.chop(1);
        out += last == QLatin1Char('.') ? QStringLiteral("%2E") : QStringLiteral("%20");
    }
    return out;
}

} // namespace Common
