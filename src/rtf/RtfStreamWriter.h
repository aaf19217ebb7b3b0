#pragma once
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QIODevice;

namespace Rtf {

// RTF written as it is made, for documents too long to hold whole (a report of thousands of
// lines): the fonts are named first, then paragraphs, table rows, pictures and page breaks go
// to the device in order and nothing of them is kept. The text is code page 1252 with Unicode
// escapes beyond it, as Rtf::write writes it, so the program's reader reads it back.
//
//   Rtf::StreamWriter w(&file, {"Liberation Sans"}, pageSizePt, marginsPt, false);
//   w.paragraph({{"Relatório", 0, 14, true}}, Qt::AlignHCenter);
//   w.tableRow({{0, 60, {{"Ana", 0, 8}}, Qt::AlignLeft}, {60, 90, {{"R$ 10,00", 0, 8}}, Qt::AlignRight}});
//   w.pageBreak();
//   w.finish();
class StreamWriter
{
public:
    // A piece of text with its character format, or a picture (picture not null) of a size in
    // points.
    struct Run
    {
        QString text;
        int font = 0; // index into the fonts given at the start
        double points = 10;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        QImage picture;
        QSizeF pictureSize; // points
    };
    // A cell of a table row: its left and right edges in points from the left margin.
    struct Cell
    {
        double left = 0, right = 0;
        QList<Run> runs;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool framed = false;
    };

    // Writes the header. Page size and margins in points; margins left, top, right, bottom.
    StreamWriter(QIODevice *out, const QStringList &fonts, const QSizeF &pagePt, const QList<double> &marginsPt,
                 bool landscape);

    // A paragraph indented leftPt from the margin.
    void paragraph(const QList<Run> &runs, Qt::Alignment alignment, double leftPt = 0);
    void tableRow(const QList<Cell> &cells);
    void pageBreak();
    // Closes the document; false when the device failed at any point.
    bool finish();
    bool ok() const { return m_ok; }

private:
    void runs(const QList<Run> &runs);
    void put(const QString &text);
    QIODevice *m_out;
    bool m_ok = true;
};

} // namespace Rtf
