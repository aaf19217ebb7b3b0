#pragma once
#include <QColor>
#include <QString>

// Colours as the stored layouts and settings write them.
namespace ColorCodes {

// A Windows colour value: the low byte is red, then green, then blue (15793151 is
// red 255, green 251, blue 240). Values with a high byte (system colours) give an invalid colour.
QColor fromWindows(qint64 value);
// The Windows value of a colour (red in the low byte).
qint64 toWindows(const QColor &color);

// "#RRGGBB" (red, green, blue in hexadecimal); an invalid colour for anything else.
QColor fromHex(const QString &text);

// Either form: "#RRGGBB" or a decimal Windows value; an invalid colour for anything else.
QColor parse(const QString &text);

} // namespace ColorCodes
