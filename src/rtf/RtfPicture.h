#pragma once
#include <QByteArray>
#include <QImage>

// Decoding of the picture kinds RTF embeds. Every routine returns a null image for data it
// cannot read; none of them trusts a size or an offset found in the data.
namespace RtfPicture {

// A device-independent bitmap (BITMAPINFOHEADER or BITMAPCOREHEADER, palette and bits, no
// file header), as RTF \dibitmap and the metafile records carry it.
QImage fromDib(const QByteArray &dib);

// The bitmap a Windows metafile (with or without its placeable header) or an enhanced
// metafile draws, when it draws one: a pasted picture is stored as a metafile holding one
// bitmap. Vector drawing is not rendered.
QImage fromWmf(const QByteArray &wmf);
QImage fromEmf(const QByteArray &emf);

// PNG or JPEG bytes by their signature; empty when the bytes are neither.
const char *formatOf(const QByteArray &data);

} // namespace RtfPicture
