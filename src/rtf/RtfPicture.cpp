/*
 * Finds the bitmap inside picture data and hands it to Qt as a QImage. The two metafile walkers
 * step from record to record, cut the bitmap out of the first record that yields an image and pass
 * it to fromDib(), which puts a BMP file header in front and lets Qt decode the result. Numbers
 * are read through littleEndian(), whose 0 beyond the end of the data makes the size checks stop a
 * walk.
 */
#include "RtfPicture.h"

#include <QtEndian>

namespace RtfPicture {

namespace {

// Little-endian numbers read byte by byte from the data; 0 where the data ends first. (Reading
// them as one word through the data pointer makes optimising compilers warn about the empty
// array's one-byte buffer, even behind the size check.)
quint32 littleEndian(const QByteArray &d, qsizetype at, int bytes)
{
    // The width is taken from the size, not added to the position, so a large position cannot
    // overflow.
    if (at < 0 || at > d.size() - bytes)
        return 0;
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(d.at(at + i));
    return value;
}

quint32 u32(const QByteArray &d, qsizetype at)
{
    return littleEndian(d, at, 4);
}

quint16 u16(const QByteArray &d, qsizetype at)
{
    return quint16(littleEndian(d, at, 2));
}

} // namespace

QImage fromDib(const QByteArray &dib)
{
    if (dib.size() < 12)
        return {};
    const quint32 headerSize = u32(dib, 0);
    quint64 palette = 0;
    if (headerSize == 12) {
        const quint16 bits = u16(dib, 10);
        if (bits <= 8)
            palette = 3ull << bits;
    } else if (headerSize >= 40 && headerSize <= 124) {
        const quint16 bits = u16(dib, 14);
        const quint32 compression = u32(dib, 16);
        const quint32 used = u32(dib, 32);
        if (used > 0)
            palette = 4ull * used;
        else if (bits <= 8)
            palette = 4ull << bits;
        // Headers longer than 40 bytes hold the colour masks themselves; after a 40-byte one they
        // follow as three or four 4-byte values and push the pixels back.
        if (headerSize == 40 && (compression == 3 || compression == 6))
            palette += compression == 3 ? 12 : 16;
    } else {
        return {};
    }
    // Where the pixels start in the finished file: a 40-byte header with 8 bits and no used count
    // gives 14 + 40 + 1024 = 1078.
    const quint64 offset = 14 + quint64(headerSize) + palette;
    if (offset > quint64(dib.size()) + 14)
        return {};
    QByteArray file;
    file.reserve(dib.size() + 14);
    file.append("BM", 2);
    char word[4];
    qToLittleEndian<quint32>(quint32(dib.size() + 14), word);
    file.append(word, 4);
    qToLittleEndian<quint32>(0, word);
    file.append(word, 4);
    qToLittleEndian<quint32>(quint32(offset), word);
    file.append(word, 4);
    file.append(dib);
    return QImage::fromData(file, "BMP");
}

QImage fromWmf(const QByteArray &wmf)
{
    qsizetype pos = 0;
    if (u32(wmf, 0) == 0x9AC6CDD7u)
        pos = 22; // placeable header
    const quint16 headerWords = u16(wmf, pos + 2);
    if (headerWords < 9)
        return {};
    pos += qsizetype(headerWords) * 2;
    while (pos + 6 <= wmf.size()) {
        const quint64 words = u32(wmf, pos);
        const quint16 function = u16(wmf, pos + 4);
        // A record holds at least its size (4 bytes) and function (2 bytes), 3 words; a count of 0
        // would let the walk stand still.
        if (words < 3 || pos + qsizetype(words * 2) > wmf.size() || function == 0)
            break;
        const qsizetype size = qsizetype(words * 2);
        qsizetype dibAt = -1;
        // The offsets count from the record's start: 6 bytes of size and function, then the call's
        // 16-bit parameters, ten of them for 26.
        switch (function) {
        case 0x0B41: // DIBSTRETCHBLT
            dibAt = 26;
            break;
        case 0x0F43: // STRETCHDIB
            dibAt = 28;
            break;
        case 0x0940: // DIBBITBLT
            dibAt = 22;
            break;
        case 0x0D33: // SETDIBTODEV
            dibAt = 24;
            break;
        default:
            break;
        }
        if (dibAt > 0 && dibAt + 12 < size) {
            const QImage image = fromDib(wmf.mid(pos + dibAt, size - dibAt));
            if (!image.isNull())
                return image;
        }
        pos += size;
    }
    return {};
}

QImage fromEmf(const QByteArray &emf)
{
    qsizetype pos = 0;
    while (pos + 8 <= emf.size()) {
        const quint32 type = u32(emf, pos);
        const quint64 size = u32(emf, pos + 4);
        if (size < 8 || pos + qint64(size) > emf.size())
            break;
        // Where the record keeps four 32-bit numbers in a row: offset and size of the bitmap's
        // header, then of its pixels, the offsets counted from the record's start.
        qsizetype fields = -1;
        if (type == 80 || type == 81) // SETDIBITSTODEVICE, STRETCHDIBITS
            fields = 48;
        else if (type == 76 || type == 77) // BITBLT, STRETCHBLT
            fields = 84;
        if (fields > 0 && fields + 16 <= qint64(size)) {
            const quint64 offBmi = u32(emf, pos + fields);
            const quint64 cbBmi = u32(emf, pos + fields + 4);
            const quint64 offBits = u32(emf, pos + fields + 8);
            const quint64 cbBits = u32(emf, pos + fields + 12);
            if (cbBmi > 0 && offBmi + cbBmi <= size && offBits + cbBits <= size) {
                // Header and pixels may lie apart in the record, but fromDib() expects them back
                // to back.
                QByteArray dib = emf.mid(pos + qsizetype(offBmi), qsizetype(cbBmi));
                dib.append(emf.mid(pos + qsizetype(offBits), qsizetype(cbBits)));
                const QImage image = fromDib(dib);
                if (!image.isNull())
                    return image;
            }
        }
        if (type == 14) // EOF
            break;
        pos += qsizetype(size);
    }
    return {};
}

const char *formatOf(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return "PNG";
    if (data.startsWith("\xFF\xD8\xFF"))
        return "JPEG";
    return "";
}

} // namespace RtfPicture
