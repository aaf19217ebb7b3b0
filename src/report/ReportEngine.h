#pragma once
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

#include "Report.h"

class QPaintDevice;
class QTextDocument;

#include <functional>

// Lays a report out on a paint device, page by page: each page is handed over as soon as it is
// complete and dropped afterwards, so memory does not grow with the rows. When the pages must
// print their total, a first run without a receiver counts them and keeps nothing else.
// Internal to the engine.
class ReportEngine
{
public:
    struct Placed
    {
        const ReportItem *item = nullptr;
        QRectF rect; // device pixels, from the top-left of the page's printable area
        QString text;
        bool pageTokens = false; // [Page] / [TotalPages] left to expand when painting
        int textFlags = 0;       // how a text is drawn, worked out when it was measured
        std::shared_ptr<QTextDocument> doc;
        double docTop = 0, docBottom = 0; // the slice of the document on this page
        QImage image;
        double sliceTop = 0, sliceBottom = 0; // boxes and lines cut by a page break
        bool sliced = false;
        // Where the object comes from, for the exports that keep the bands' structure: its band,
        // the band's printing it belongs to (one number per printing, in order), and the value
        // of a field object as the row held it (with keepValues on).
        const ReportBand *band = nullptr;
        int bandSerial = 0;
        QVariant value;
    };
    struct Page
    {
        std::vector<Placed> items;
    };
    // Receives each page once it is complete, with its number (from 1); the page is gone after.
    using PageSink = std::function<void(const Page &page, int pageNumber)>;

    ReportEngine(const Report &report, QPaintDevice *device);
    ~ReportEngine();
    // Walks the rows and lays every page out, handing each to the sink; without a sink only
    // counts them. Returns the number of pages. May run any number of times.
    int run(const PageSink &sink);
    void paint(QPainter &painter, const Page &page, int pageNumber, int totalPages) const;
    // For the exports that read the pages rather than paint them: keep each field's value, and
    // skip what only painting needs.
    void setKeepValues(bool on) { m_keepValues = on; }
    double dotsPerMm() const { return m_dpmm; }

private:
    struct BandItem
    {
        const ReportItem *item = nullptr;
        QRectF rect; // device pixels, relative to the band's top
        QString text;
        bool pageTokens = false;
        int textFlags = 0;
        std::shared_ptr<QTextDocument> doc;
        std::vector<double> cuts; // line bottoms of the document, in its own coordinates
        QImage image;
        QVariant value;
    };
    struct BandInstance
    {
        const ReportBand *band = nullptr;
        int serial = 0;
        std::vector<BandItem> items;
        double height = 0;
        bool flows = false;
    };

    double px(double mm) const { return mm * m_dpmm; }
    QRectF pxRect(const QRectF &mm) const;

    void printBand(const ReportBand *band);
    BandInstance build(const ReportBand &band);
    void place(const BandInstance &band);
    void placeAfterPending(const BandInstance &band);
    void flushPending();
    void newPage();
    void putSlice(const BandInstance &band, double from, double to, double atY);
    void startPage();
    void nextPage();
    void endPage(bool last);
    void handOver();
    void runGroupHeaders(size_t fromLevel);
    void runGroupFooters(size_t fromLevel);
    void accumulate(bool pageTotals);
    void printSubDetails();
    QHash<QString, QVariant> snapshot(const ReportRowSource &rows) const;

    QString resolveText(const ReportItem &item, bool *pageTokens) const;
    QString expandTemplate(const QString &text, bool *pageTokens) const;
    QString defaultFormat(const QVariant &v) const;
    double textHeight(const QFont &font, double width, const QString &text) const;
    int textFlags(const ReportItem &item, const QString &text, double width, const QFont *font = nullptr) const;
    std::shared_ptr<QTextDocument> makeDocument(const ReportItem &item, double width) const;

    const Report &m_report;
    QPaintDevice *m_device;
    double m_dpmm;
    double m_pageHeight;
    ReportContext m_ctx;
    const PageSink *m_sink = nullptr; // null: counting pages only
    Page m_page;                      // the page being laid out
    int m_pageCount = 0;
    double m_y = 0;          // cursor on the current page
    double m_pageTop = 0;    // where the body starts on the current page (below the headers)
    double m_limit = 0;      // where the body ends (above the page footer)
    bool m_inPageFurniture = false;
    bool m_keepValues = false;
    int m_bandSerial = 0;
    std::vector<BandInstance> m_pending; // bands kept with the band that follows them
    const ReportBand *m_title = nullptr, *m_pageHeader = nullptr, *m_columnHeader = nullptr,
                     *m_detail = nullptr, *m_summary = nullptr, *m_pageFooter = nullptr;
};
