#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>
#include <ostream>

#include "Rtf.h"

// Failures show texts as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// Small helpers of the RTF tests: reading a text into a fresh document and walking it.
namespace RtfTest {

// A character format of a font family and point size, as the editor sets them.
inline QTextCharFormat fontFormat(const QString &family, double points)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    f.setFontPointSize(points);
    return f;
}

inline std::unique_ptr<QTextDocument> read(const QString &rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    Rtf::read(rtf, doc.get());
    return doc;
}

inline std::unique_ptr<QTextDocument> readBytes(const QByteArray &rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    Rtf::read(rtf, doc.get());
    return doc;
}

// The document written and read back.
inline std::unique_ptr<QTextDocument> roundTrip(const QTextDocument &doc)
{
    return read(Rtf::write(&doc));
}

// The character format at the first character of text in the document.
inline QTextCharFormat formatOf(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
        }
    }
    return {};
}

inline QTextBlock blockOf(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.text().contains(text))
            return b;
    }
    return {};
}

inline QImage testImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 90));
    return image;
}

} // namespace RtfTest
