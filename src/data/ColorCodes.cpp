/*
 * Converts colours between QColor, the Windows number that holds red in its low byte, and
 * "#RRGGBB" text. What can't be read gives an invalid QColor, which goes back to -1.
 */
#include "ColorCodes.h"

namespace ColorCodes {

QColor fromWindows(qint64 value)
{
    if (value < 0 || value > 0xFFFFFF)
        return {};
    // 255 (0x0000FF) is pure red and 16711680 (0xFF0000) pure blue, the reverse of the hex text's
    // order.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint64 toWindows(const QColor &color)
{
    if (!color.isValid())
        return -1;
    return qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
}

QColor fromHex(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 7 || !t.startsWith(QLatin1Char('#')))
        return {};
    bool ok = false;
    const uint rgb = t.mid(1).toUInt(&ok, 16);
    if (!ok)
        return {};
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QColor parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#')))
        return fromHex(t);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? fromWindows(v) : QColor();
}

} // namespace ColorCodes
