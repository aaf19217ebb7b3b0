/*
 * Works on bytes in both ciphers: text first becomes Latin-1 or Windows-1252 bytes, the key
 * repeats along them, and only the address functions add a Base64 layer. XOR undoes itself, so one
 * helper serves both directions of the address; the Vigenère pair shares a helper that takes the
 * direction as a sign.
 */
#include "Cifras.h"

#include "Cp1252.h"

namespace Cifras {

namespace {

// The key must not be empty, since the index is taken modulo its length; both callers return
// earlier on an empty key.
QByteArray xorWithKey(const QByteArray &data, const QByteArray &key)
{
    QByteArray out = data;
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = char(out.at(i) ^ key.at(i % key.size()));
    return out;
}

QByteArray shift(const QByteArray &data, const QByteArray &key, int sign)
{
    if (key.isEmpty())
        return data;
    QByteArray out = data;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // The mask below wraps both ways: 250 with key byte 10 gives 260, stored as 4, and
        // deciphering gives 4 - 10 = -6, stored as 250.
        const int v = quint8(out.at(i)) + sign * quint8(key.at(i % key.size()));
        out[i] = char(quint8(v & 0xFF));
    }
    return out;
}

} // namespace

QString DescriptografarIP(const QString &dados, const QString &chave)
{
    if (dados.isEmpty() || chave.isEmpty())
        return QString();
    const auto decoded = QByteArray::fromBase64Encoding(dados.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QString();
    const QByteArray plain = xorWithKey(*decoded, chave.toLatin1());
    QString out;
    out.reserve(plain.size());
    for (char b : plain)
        out.append(quint8(b) > 127 ? QChar(u'?') : QChar(char16_t(quint8(b))));
    return out;
}

QString CriptografarIP(const QString &endereco, const QString &chave)
{
    if (endereco.isEmpty() || chave.isEmpty())
        return QString();
    return QString::fromLatin1(xorWithKey(endereco.toLatin1(), chave.toLatin1()).toBase64());
}

QByteArray VigenereCifra(const QByteArray &dados, const QByteArray &chave)
{
    return shift(dados, chave, +1);
}

QByteArray VigenereDecifra(const QByteArray &dados, const QByteArray &chave)
{
    return shift(dados, chave, -1);
}

QByteArray VigenereCifraTexto(const QString &texto, const QByteArray &chave)
{
    return VigenereCifra(Cp1252::encode(texto), chave);
}

QString VigenereDecifraTexto(const QByteArray &dados, const QByteArray &chave)
{
    return Cp1252::decode(VigenereDecifra(dados, chave));
}

} // namespace Cifras
