#pragma once
// The operator's logo the print tests hand the reports: a PNG of one colour.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace LogoTeste {

inline QByteArray png(const QColor &cor)
{
    QImage img(120, 60, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}

} // namespace LogoTeste
