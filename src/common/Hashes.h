#pragma once
#include <QString>

class QIODevice;

// MD5 and SHA-1 digests as lower-case hexadecimal text. No state, no messages: every failure
// gives the empty text, while empty input gives the digest of zero bytes.
namespace Hashes {

enum THashAlgorithm { haMD5 = 0, haSHA1 = 1 };

// The bytes from the stream's current position to its end. The stream is neither rewound nor
// closed; one that is not open for reading, or fails while read, gives the empty text.
QString CalcHash(QIODevice &stream, THashAlgorithm algoritmo);

// The whole file; a missing or unreadable file gives the empty text.
QString CalcHash(const QString &Archivo, THashAlgorithm algoritmo);

// The text as Windows-1252 bytes (a character outside the code page counts as "?").
QString CalcHash2(const QString &texto, THashAlgorithm algoritmo);

// The password hash: SHA-1 of the text as 7-bit ASCII (a character outside ASCII counts as
// "?"), 40 lower-case hexadecimal digits.
QString SHA1FromString(const QString &texto);

} // namespace Hashes
