#pragma once
// Reading back the PDF files the reports write: text, pages, word positions, fonts, images and
// barcodes, through the poppler and zbar command-line tools.
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace PdfProbe {

struct Word
{
    int page = 0; // from 1
    QString text;
    QRectF box; // points, from the page's top-left
};

QString text(const QString &pdf, int page = 0);       // -layout, UTF-8; page 0 = all
QString flatText(const QString &pdf, int page = 0);   // every run of white space one blank
int pages(const QString &pdf);
QSizeF pageSize(const QString &pdf);                  // points, of the first page
QList<Word> words(const QString &pdf);
QStringList fonts(const QString &pdf);                // font names as embedded
int images(const QString &pdf);
QStringList barcodes(const QString &pdf, int page = 1); // Code 39 texts zbar reads off the page

} // namespace PdfProbe
