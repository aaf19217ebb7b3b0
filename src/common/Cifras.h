#pragma once
#include <QByteArray>
#include <QString>

// The two small ciphers of the program: the scrambled database address that the configuration
// endpoint sends, and the Vigenère cipher of the archive values in the local settings file.
namespace Cifras {

// Base64, then each byte XOR the key byte at the same position (the key repeating); the bytes
// read back as ASCII, a byte above 127 becoming "?". Empty or undecodable data, or an empty
// key, give the empty text.
QString DescriptografarIP(const QString &dados, const QString &chave);

// The inverse, as the configuration endpoint scrambles an address (used by its test double).
QString CriptografarIP(const QString &endereco, const QString &chave);

// Vigenère over bytes: each byte plus (encipher) or minus (decipher) the key byte at the same
// position modulo 256, the key starting again at its first byte for every value. An empty key
// leaves the bytes unchanged.
QByteArray VigenereCifra(const QByteArray &dados, const QByteArray &chave);
QByteArray VigenereDecifra(const QByteArray &dados, const QByteArray &chave);

// The same over text taken as Windows-1252 bytes.
QByteArray VigenereCifraTexto(const QString &texto, const QByteArray &chave);
QString VigenereDecifraTexto(const QByteArray &dados, const QByteArray &chave);

} // namespace Cifras
