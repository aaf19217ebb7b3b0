#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <vector>

#include "Report.h"

class QTextDocument;

// The exports that read the laid-out pages rather than paint them (HTML, spreadsheet, RTF).
// The engine lays the report out as it does for the PDF and hands each page over once it is
// complete; the page is read into band printings, given to the format's writer and dropped, so
// an export holds one page at a time. Internal to the engine: Report's export functions call it.
class ReportExport
{
public:
    // One object as laid out, in millimetres from the top-left of the page's printable area.
    struct Object
    {
        ReportItem::Kind kind = ReportItem::Text;
        QRectF mm;
        QString text;   // what prints, page numbers filled in (a barcode's text)
        QVariant value; // a field object's value as the row held it
        QFont font;
        Qt::Alignment alignment;
        bool justified = false;
        int frameSides = 0;
        double frameWidthMm = 0.2;
        QColor color;
        QColor fill;
        QImage image;
        const QTextDocument *document = nullptr; // flowing text, given once (with its first part)
    };
    // One printing of a band on one page (a band cut by a page break comes once per page).
    struct BandView
    {
        const ReportBand *band = nullptr;
        ReportBand::Kind kind = ReportBand::Detail;
        int page = 0;
        std::vector<Object> objects;
    };
    class Sink
    {
    public:
        virtual ~Sink() = default;
        virtual void pageStart(int page) { Q_UNUSED(page) }
        virtual void band(const BandView &view) = 0;
    };

    // Lays the report out and hands its bands, page by page, to the sink. Returns the number of
    // pages, 0 when the rows are empty.
    static int walk(const Report &report, Sink &sink);

    // The texts, pictures and flowing texts of a band printing grouped into lines (objects
    // whose tops are close), each line left to right.
    static std::vector<std::vector<const Object *>> lines(const BandView &view);
    // Where the objects of a band's design start, left to right (the columns of a detail band).
    static std::vector<double> columnsOf(const ReportBand &band);
    // The font families of every object of the report, the first being the default.
    static QStringList fontFamilies(const Report &report);
    static double contentWidthMm(const Report &report) { return report.contentWidth(); }

    static ReportResult html(const Report &report, const QString &path, QString *error);
    static ReportResult rtf(const Report &report, const QString &path, QString *error);
    static ReportResult xlsx(const Report &report, const QString &path, QString *error);
};
