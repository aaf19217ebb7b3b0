#pragma once
#include <QByteArray>
#include <QString>

// Windows-1252 ("ANSI") text, as the Windows programs and files this program talks to use it.
// Qt's own encoder writes 0x1A for a character outside the code page; Windows writes "?",
// and every digest computed from such text depends on it, so we keep our own table.
namespace Cp1252 {

// Encodes text; a character that has no Windows-1252 byte becomes '?'.
QByteArray encode(const QString &text);

// Decodes bytes; the five undefined bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters of the same value, as Windows does.
QString decode(const QByteArray &bytes);

// The byte of one character, or -1 when the code page has none.
int byteOf(char16_t ch);

// The character of one byte.
char16_t charOf(unsigned char byte);

} // namespace Cp1252
