/*
 * Turns bytes into hexadecimal digests. The file and text forms wrap their input in a device and
 * hand it to the stream form, which hashes it block by block. SHA1FromString stands apart: it
 * reduces its text to ASCII and hashes the bytes in one call.
 */
#include "Hashes.h"

#include "Cp1252.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>

namespace Hashes {

namespace {

QCryptographicHash::Algorithm qtAlgorithm(THashAlgorithm a)
{
    // Anything but haSHA1 becomes MD5 here, so CalcHash has to refuse other values before it calls
    // this.
    return a == haSHA1 ? QCryptographicHash::Sha1 : QCryptographicHash::Md5;
}

constexpr qint64 kBlock = 10240;

} // namespace

QString CalcHash(QIODevice &stream, THashAlgorithm algoritmo)
{
    if (algoritmo != haMD5 && algoritmo != haSHA1)
        return QString();
    if (!stream.isOpen() || !stream.isReadable())
        return QString();
    QCryptographicHash hash(qtAlgorithm(algoritmo));
    QByteArray block(kBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 n = stream.read(block.data(), kBlock);
        // A read error discards what was hashed so far: a digest of part of the data would look
        // like a valid one.
        if (n < 0)
            return QString();
        if (n == 0)
            break; // end of the stream
        hash.addData(QByteArrayView(block.constData(), n));
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString CalcHash(const QString &Archivo, THashAlgorithm algoritmo)
{
    if (Archivo.isEmpty())
        return QString();
    QFile file(Archivo);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    return CalcHash(file, algoritmo);
}

QString CalcHash2(const QString &texto, THashAlgorithm algoritmo)
{
    QByteArray bytes = Cp1252::encode(texto);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return CalcHash(buffer, algoritmo);
}

QString SHA1FromString(const QString &texto)
{
    // Windows-1252 gives one byte per character, the same byte below 0x80: what is left
    // above it is a character outside ASCII.
    QByteArray ascii = Cp1252::encode(texto);
    // "é" is the one byte 0xE9 and becomes one "?", so "é", "ã" and "?" all give the same digest.
    for (char &b : ascii)
        if (static_cast<unsigned char>(b) >= 0x80)
            b = '?';
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Sha1).toHex());
}

} // namespace Hashes
