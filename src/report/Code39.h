#pragma once
#include <QRectF>
#include <QString>

class QPainter;

// Code 39 with the full ASCII extension: every ASCII character is written with one or two
// symbols of the basic set; start and stop '*' are added. Other characters become '?'.
namespace Code39 {

// The text the bars carry: ASCII characters as they are, any other character as one '?'. A
// caption printed under the bars prints this, never the text that went in.
QString encodableText(const QString &text);
// The basic-set symbols that carry the text (without start and stop).
QString encodeFullAscii(const QString &text);
// Bars and spaces of the symbols including start and stop: one char per element, 'n' narrow
// or 'w' wide, bars and spaces alternating from a bar, a narrow space between symbols.
QString pattern(const QString &symbols);
// Paints the barcode of the text filling the rectangle (quiet zones included), black on white.
void paint(QPainter &painter, const QRectF &rect, const QString &text);

} // namespace Code39
