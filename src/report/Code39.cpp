/*
 * Turns text into Code 39 bars in three steps: characters become basic-set symbols, symbols become
 * a string of narrow and wide elements, and paint() scales those elements to the rectangle. Each
 * step works on the full output of the one before, so the total width is known before the first
 * bar is drawn.
 */
#include "Code39.h"

#include <QPainter>

namespace {

// Element widths of each symbol: bar, space, bar, ... (9 elements, three of them wide).
struct Symbol
{
    char ch;
    const char *elements;
};

const Symbol kSymbols[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"},
    {'4', "nnnwwnnnw"}, {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"},
    {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"}, {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"},
    {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"}, {'F', "nnwnwwnnn"},
    {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"},
    {'O', "wnnnwnnwn"}, {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"},
    {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"}, {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"},
    {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"}, {'Z', "nwwnwnnnn"},
    {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"},
    {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"}, {'*', "nwnnwnwnn"},
};

// Returns null for a character outside the table; lower case is outside it too, which is why text
// goes through fullAscii() first.
const char *elementsOf(char c)
{
    for (const Symbol &s : kSymbols)
        if (s.ch == c)
            return s.elements;
    return nullptr;
}

// The full ASCII extension: the symbol pair of each code 0..127 (one symbol where it is its own).
QString fullAscii(int code)
{
    auto pair = [](char shift, char letter) -> QString { return QString(QChar(shift)) + QChar(letter); };
    if (code == 0)
        return pair('%', 'U');
    if (code >= 1 && code <= 26)
        return pair('$', char('A' + code - 1));
    if (code >= 27 && code <= 31)
        return pair('%', char('A' + code - 27));
    if (code == ' ' || code == '-' || code == '.' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return QString(QChar(code));
    if (code >= 33 && code <= 44)
        return pair('/', char('A' + code - 33));
    if (code == '/')
        return pair('/', 'O');
    if (code == ':')
        return pair('/', 'Z');
    // For example '=' is 61, and 'F' + 2 gives "%H".
    if (code >= 59 && code <= 63)
        return pair('%', char('F' + code - 59));
    if (code == '@')
        return pair('%', 'V');
    if (code >= 91 && code <= 95)
        return pair('%', char('K' + code - 91));
    if (code == '`')
        return pair('%', 'W');
    if (code >= 'a' && code <= 'z')
        return pair('+', char('A' + code - 'a'));
    if (code >= 123 && code <= 127)
        return pair('%', char('P' + code - 123));
    // The recursion ends at once: '?' is 63 and falls in the 59 to 63 range, giving "%J".
    return fullAscii('?');
}

} // namespace

namespace Code39 {

QString encodableText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Walking UCS-4 code points makes a character stored as a surrogate pair one '?' rather than
    // two.
    for (const char32_t c : text.toUcs4())
        out += c < 128 ? QChar(char16_t(c)) : QLatin1Char('?');
    return out;
}

QString encodeFullAscii(const QString &text)
{
    QString out;
    for (const QChar c : encodableText(text))
        out += fullAscii(c.unicode());
    return out;
}

QString pattern(const QString &symbols)
{
    QString out;
    const QString all = QLatin1Char('*') + symbols + QLatin1Char('*');
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char *e = elementsOf(all.at(i).toLatin1());
        if (!e)
            e = elementsOf('*'); // never reached for encodeFullAscii output
        // A symbol has nine elements, so it starts and ends with a bar; without this gap the next
        // symbol's first bar would be painted as a space.
        if (i > 0)
            out += QLatin1Char('n');
        out += QLatin1String(e);
    }
    return out;
}

void paint(QPainter &painter, const QRectF &rect, const QString &text)
{
    const QString elements = pattern(encodeFullAscii(text));
    constexpr double wide = 3.0;
    constexpr double quiet = 10.0; // narrow modules of white on each side
    double units = 2 * quiet;
    for (QChar e : elements)
        units += e == QLatin1Char('w') ? wide : 1.0;
    // A symbol takes 6 + 3 * 3 = 15 units. "AB" with start and stop is 4 * 15 + 3 gaps + 20 quiet
    // = 83 units, so an 83 mm wide rectangle gets 1 mm modules. Even an empty text has 51 units,
    // so the divisor is never zero.
    const double module = rect.width() / units;
    painter.save();
    painter.fillRect(rect, Qt::white);
    double x = rect.left() + quiet * module;
    bool bar = true;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // Between symbols the gap is a space, so the bar/space alternation restarts with a bar.
        const double w = (elements.at(i) == QLatin1Char('w') ? wide : 1.0) * module;
        if (bar)
            painter.fillRect(QRectF(x, rect.top(), w, rect.height()), Qt::black);
        x += w;
        bar = !bar;
    }
    painter.restore();
}

} // namespace Code39
