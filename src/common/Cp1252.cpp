/*
 * Converts between UTF-16 text and Windows-1252 bytes through one table for 0x80 to 0x9F; the
 * other bytes equal their code points. encode and decode go character by character through byteOf
 * and charOf, which read that table in opposite directions.
 */
#include "Cp1252.h"

namespace {
// 0x80..0x9F; 0 marks the bytes Windows leaves undefined (they decode to themselves).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
} // namespace

namespace Cp1252 {

char16_t charOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        const char16_t c = kHigh[byte - 0x80];
        return c ? c : char16_t(byte);
    }
    return char16_t(byte);
}

int byteOf(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i) {
        const char16_t c = kHigh[i];
        // A zero entry stands for the control character of its own value: U+0081 matches at i = 1
        // and gives 0x81, while U+20AC matches the entry at i = 0 and gives 0x80.
        if (c ? c == ch : ch == char16_t(0x80 + i))
            return 0x80 + i;
    }
    return -1;
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the BMP gives one '?'
        const int b = c.isSurrogate() ? -1 : byteOf(c.unicode());
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(QChar(charOf(static_cast<unsigned char>(b))));
    return out;
}

} // namespace Cp1252
