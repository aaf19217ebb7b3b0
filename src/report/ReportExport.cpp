/*
 * Lays a report out once more for export and turns the resulting pages into an HTML or RTF file.
 * The walk runs the layout engine, regroups each page's placed objects into bands measured in
 * millimetres, and gives them to a sink, which writes its own format as they arrive. Object and
 * document pointers in a band view are good only during the sink's call, since the page is dropped
 * afterwards. A sink is built on an open file, fed by the walk and then finished, and the file is
 * committed only if all of that worked. The report's own export methods choose the format.
 */
#include "ReportExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <cmath>

#include "ReportEngine.h"
#include "ReportFonts.h"
#include "WriteFailure.h"
#include "RtfStreamWriter.h"

namespace {

// An inch is 25.4 mm and 72 points, so 10 mm comes to about 28.35 pt. The RTF side works in points
// while the bands are in mm.
constexpr double kPointsPerMm = 72.0 / 25.4;

// Works on its own copy of the text. The closing bracket keeps the first replacement from touching
// [TotalPages], so the order of the two does not matter.
QString pageTokensFilled(QString text, int page, int total)
{
    text.replace(QLatin1String("[Page]"), QString::number(page), Qt::CaseInsensitive);
    text.replace(QLatin1String("[TotalPages]"), QString::number(total), Qt::CaseInsensitive);
    return text;
}

// The bands that repeat with the rows. Both sinks write them as table rows; the RTF one adds the
// column headers to them.
bool isTableBand(ReportBand::Kind kind)
{
    return kind == ReportBand::Detail || kind == ReportBand::SubDetail;
}

// A picture's place inside its box: as large as fits, keeping its proportion, where the
// object's alignment puts it (as the PDF paints it).
QRectF pictureRect(const QRectF &box, const QSize &size, Qt::Alignment a)
{
    // A 400 x 200 picture in a 30 x 30 mm box becomes 30 x 15 mm. With no left, right, top or
    // bottom flag it is centred, here 7.5 mm below the box's top.
    const QSizeF s = QSizeF(size).scaled(box.size(), Qt::KeepAspectRatio);
    const double x = (a & Qt::AlignLeft) ? box.left() : (a & Qt::AlignRight) ? box.right() - s.width()
                                                                             : box.center().x() - s.width() / 2;
    const double y = (a & Qt::AlignTop) ? box.top() : (a & Qt::AlignBottom) ? box.bottom() - s.height()
                                                                            : box.center().y() - s.height() / 2;
    return QRectF(QPointF(x, y), s);
}

} // namespace

// ---------------------------------------------------------------- reading the pages

int ReportExport::walk(const Report &report, Sink &sink)
{
    // Nothing reaches the sink in this case, and the caller sees 0 pages.
    if (report.isEmpty())
        return 0;
    ReportFonts::install();
    // The pages are measured on the PDF writer, so they break where the PDF's do; nothing is
    // painted on it.
    QBuffer nowhere;
    // The buffer is declared before the writer that uses it, so it is also destroyed after it.
    nowhere.open(QIODevice::WriteOnly);
    QPdfWriter device(&nowhere);
    device.setResolution(600);
    device.setPageLayout(report.m_pageLayout);
    ReportEngine engine(report, &device);
    // Without this the placed objects would not carry the value of their field, which is copied to
    // the sink's objects below.
    engine.setKeepValues(true);
    // The total must be known before the first page is handed over, hence a counting run first. It
    // costs a second walk through the rows, so it is made only when the report prints the total;
    // otherwise total stays 0.
    const int total = report.printsPageTotal() ? engine.run({}) : 0;
    const double dpmm = engine.dotsPerMm();
    // Placed objects are in device pixels from the top-left of the printable area; dividing by the
    // dots per mm keeps that origin and makes the sinks independent of the resolution.
    const auto mm = [dpmm](const QRectF &r) {
        return QRectF(r.x() / dpmm, r.y() / dpmm, r.width() / dpmm, r.height() / dpmm);
    };
    return engine.run([&](const ReportEngine::Page &page, int number) {
        sink.pageStart(number);
        BandView view;
        // No printing seen yet on this page. Being reset on each page, it makes a band cut by a
        // page break arrive once per page, with the objects of that part only.
        int serial = -1;
        // Closes the band being gathered. The test on the band covers the first call of a page,
        // when there is nothing to close yet. The objects may be empty, when the page holds just a
        // later part of a flow, so sinks must cope with a band without any.
        const auto handOver = [&] {
            if (view.band)
                sink.band(view);
            view.objects.clear();
        };
        for (const ReportEngine::Placed &p : page.items) {
            // Objects of one printing are consecutive, so a change of serial marks the next one.
            // Comparing the band alone would merge two rows of the same detail band.
            if (p.bandSerial != serial) {
                handOver();
                serial = p.bandSerial;
                view.band = p.band;
                view.kind = p.band ? p.band->kind() : ReportBand::Detail;
                view.page = number;
            }
            const ReportItem &item = *p.item;
            Object o;
            o.kind = item.kind();
            o.mm = mm(p.rect);
            o.font = item.m_font;
            o.alignment = item.m_alignment;
            o.justified = item.m_justified;
            o.frameSides = item.m_frameSides;
            o.frameWidthMm = item.m_frameWidth;
            o.color = item.m_color;
            o.fill = item.m_fill;
            switch (item.kind()) {
            case ReportItem::Text:
                // The page number is known only here, so the tokens are filled now. Texts without
                // the flag are passed on as they are.
                o.text = p.pageTokens ? pageTokensFilled(p.text, number, total) : p.text;
                o.value = p.value;
                break;
            case ReportItem::Barcode39:
                o.text = p.text;
                break;
            case ReportItem::Image:
                o.image = p.image;
                break;
            case ReportItem::Flow:
                // A document cut by page breaks has one placed object per page, and the later ones
                // start further down in it. They are skipped, since the exports let the text run
                // on by itself. The half pixel absorbs rounding in the position.
                if (!p.doc || p.docTop > 0.5)
                    continue; // given whole with its first part
                // Borrowed from the page, which holds the shared pointer. A sink that needs the
                // text later has to copy it.
                o.document = p.doc.get();
                // The placed rectangle covers just this page's slice, so the height is taken from
                // the whole document.
                o.mm.setHeight(p.doc->size().height() / dpmm);
                break;
            case ReportItem::Box:
            case ReportItem::Line:
                break;
            }
            view.objects.push_back(std::move(o));
        }
        // The loop closes a band only when the next one begins; without this call the last band of
        // every page would be lost.
        handOver();
    });
}

// Rebuilds lines of text from free positions, for formats that cannot place objects at will:
// sorted from top to bottom, cut into lines, then each line sorted from left to right. Frames,
// rules and empty objects are left out. The pointers refer to the view's own objects, so they end
// with it.
std::vector<std::vector<const ReportExport::Object *>> ReportExport::lines(const BandView &view)
{
    std::vector<const Object *> content;
    for (const Object &o : view.objects)
        if (o.kind != ReportItem::Box && o.kind != ReportItem::Line
            && (!o.text.isEmpty() || !o.image.isNull() || o.document))
            content.push_back(&o);
    // Stable, so that objects with the same top keep the band's order.
    std::stable_sort(content.begin(), content.end(),
                     [](const Object *a, const Object *b) { return a->mm.top() < b->mm.top(); });
    std::vector<std::vector<const Object *>> out;
    double lineTop = 0;
    for (const Object *o : content) {
        // Objects starting within 1.5 mm of a line's first one belong to it.
        if (out.empty() || o->mm.top() > lineTop + 1.5) {
            out.emplace_back();
            // The line keeps the top of its first object and does not drift: with tops at 10.0,
            // 11.2 and 11.8 mm, the second joins the first (limit 11.5) and the third starts a new
            // line, although it is only 0.6 mm below the second.
            lineTop = o->mm.top();
        }
        out.back().push_back(o);
    }
    for (auto &line : out)
        std::stable_sort(line.begin(), line.end(),
                         [](const Object *a, const Object *b) { return a->mm.left() < b->mm.left(); });
    return out;
}

// Taken from the band's design and not from a printed row, so that a row with missing objects
// still gets the same columns as the others. The result is in rising order, and empty for a band
// with only boxes and lines.
std::vector<double> ReportExport::columnsOf(const ReportBand &band)
{
    std::vector<double> lefts;
    for (const auto &item : band.items()) {
        const ReportItem::Kind k = item->kind();
        if (k == ReportItem::Box || k == ReportItem::Line)
            continue;
        lefts.push_back(item->rect().left());
    }
    std::sort(lefts.begin(), lefts.end());
    std::vector<double> out;
    // Left edges within 1 mm of the last column kept share it: 0, 0.8 and 1.5 give the columns 0
    // and 1.5.
    for (double l : lefts)
        if (out.empty() || l > out.back() + 1.0)
            out.push_back(l);
    return out;
}

// Each family once, in the order the bands use them. The first entry doubles as the fallback for
// families that are not in the list, so it has to stay first.
QStringList ReportExport::fontFamilies(const Report &report)
{
    QStringList out{ReportFonts::font(QStringLiteral("Arial"), 8).family()};
    for (const auto &band : report.m_bands)
        for (const auto &item : band->items())
            if (!out.contains(item->m_font.family()))
                out << item->m_font.family();
    return out;
}

// ---------------------------------------------------------------- HTML

namespace {

// Always writes a point as the decimal separator, whatever the user's locale, as CSS requires.
QString num(double v)
{
    return QString::number(v, 'f', 2);
}

// Justified wins over the alignment flags. Left gives no rule at all, leaving the browser's
// default or the enclosing element's alignment in force.
QString alignCss(Qt::Alignment a, bool justified)
{
    if (justified)
        return QStringLiteral("text-align:justify;");
    if (a & Qt::AlignRight)
        return QStringLiteral("text-align:right;");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("text-align:center;");
    return {};
}

QString colorCss(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

QString textCss(const QFont &font, Qt::Alignment a, bool justified, const QColor &color)
{
    QString s = QStringLiteral("font-size:%1pt;").arg(font.pointSizeF());
    if (font.bold())
        s += QStringLiteral("font-weight:bold;");
    if (font.italic())
        s += QStringLiteral("font-style:italic;");
    if (font.underline())
        s += QStringLiteral("text-decoration:underline;");
    // Black is what the page shows anyway, so it is left out to keep the rows short.
    if (color.isValid() && color != QColor(Qt::black))
        s += QStringLiteral("color:%1;").arg(colorCss(color));
    return s + alignCss(a, justified);
}

QString frameCss(const ReportExport::Object &o)
{
    QString s;
    // A frame of width 0 would vanish in a browser, so it gets at least 0.1 mm.
    const QString line = QStringLiteral("%1mm solid %2").arg(num(std::max(0.1, o.frameWidthMm)), colorCss(o.color));
    if (o.frameSides & ReportItem::Left)
        s += QStringLiteral("border-left:") + line + QLatin1Char(';');
    if (o.frameSides & ReportItem::Top)
        s += QStringLiteral("border-top:") + line + QLatin1Char(';');
    if (o.frameSides & ReportItem::Right)
        s += QStringLiteral("border-right:") + line + QLatin1Char(';');
    if (o.frameSides & ReportItem::Bottom)
        s += QStringLiteral("border-bottom:") + line + QLatin1Char(';');
    if (o.fill.isValid() && o.kind != ReportItem::Line)
        s += QStringLiteral("background:%1;").arg(colorCss(o.fill));
    return s;
}

// The escaping comes first; the other way round, the line break tags would be escaped too and show
// up as text.
QString escaped(const QString &text)
{
    QString s = text.toHtmlEscaped();
    s.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return s;
}

// Writes the report as one continuous page: page breaks are ignored and rows of a band flow on in
// the same table. Other bands become blocks whose objects sit at their exact place. Text goes
// through a buffer, so the document is never whole in memory.
class HtmlSink : public ReportExport::Sink
{
public:
    HtmlSink(QIODevice *out, const Report &report) : m_out(out), m_width(ReportExport::contentWidthMm(report))
    {
        // Both values go in with a single arg() call, so a title that contains something like %2
        // is not taken for a placeholder. The same holds where the objects' texts are inserted
        // further down.
        put(QStringLiteral("<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"pt-BR\">\n<head>\n"
                           "<meta charset=\"utf-8\"/>\n<title>%1</title>\n<style>\n"
                           "body{font-family:Arial,'Liberation Sans',Helvetica,sans-serif;margin:10mm;}\n"
                           ".faixa{position:relative;width:%2mm;}\n"
                           ".faixa>div,.faixa>img{position:absolute;box-sizing:border-box;}\n"
                           ".faixa>div{overflow:hidden;white-space:pre-wrap;}\n"
                           ".linhas{border-collapse:collapse;table-layout:fixed;}\n"
                           ".linhas td{padding:0;vertical-align:top;overflow:hidden;white-space:pre-wrap;}\n"
                           "p{margin:0;}\n</style>\n</head>\n<body>\n")
                .arg(report.title().toHtmlEscaped(), num(m_width)));
    }

    void band(const ReportExport::BandView &view) override
    {
        // Page headers and column headers once; of the page footers, the last one, at the end.
        if (view.kind == ReportBand::PageHeader || view.kind == ReportBand::ColumnHeader) {
            // Leaves before any table is closed, so a header repeated on a later page does not
            // split the table that runs across the break.
            if (m_shown.contains(view.band))
                return;
            m_shown.insert(view.band);
        }
        if (view.kind == ReportBand::PageFooter) {
            // Overwritten by each page's footer and written by finish(). Like a repeated header,
            // it leaves an open table open.
            m_footer = faixa(view);
            return;
        }
        if (isTableBand(view.kind)) {
            tableRow(view);
            return;
        }
        // A loose band cannot stand between table rows, so the table ends here. If its band comes
        // again, a new one is started.
        closeTable();
        put(faixa(view));
    }

    // To be called once, after the last band. The result covers every write since the constructor,
    // not just the last flush.
    bool finish()
    {
        closeTable();
        put(m_footer);
        put(QStringLiteral("</body>\n</html>\n"));
        flush();
        return m_ok;
    }

private:
    void put(const QString &s)
    {
        m_buffer += s.toUtf8();
        // Collects about 256 KiB before writing, to spare the file many small writes.
        if (m_buffer.size() > (1 << 18))
            flush();
    }
    void flush()
    {
        // A short write counts as a failure. Nothing more is written after the first one, but the
        // buffer is still emptied, so the rest of the walk does not pile up in memory.
        if (m_ok && m_out->write(m_buffer) != m_buffer.size())
            m_ok = false;
        m_buffer.clear();
    }

    // Embeds the picture in the page itself, so the HTML needs no other files. The last one
    // encoded is kept: a logo repeated in row after row is compressed once, while two alternating
    // pictures are encoded each time.
    QString picture(const QImage &image)
    {
        if (image.cacheKey() != m_pictureKey) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            m_picture = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
            m_pictureKey = image.cacheKey();
        }
        return m_picture;
    }

    // One p element per block of the document. Only what a fragment sets itself is written as a
    // style; the rest is inherited from the enclosing element, which carries the object's font.
    static void paragraphs(QString &out, const QTextDocument *doc)
    {
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            out += QStringLiteral("<p style=\"%1\">").arg(alignCss(b.blockFormat().alignment(), false));
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.isValid() || f.charFormat().isImageFormat())
                    continue;
                const QTextCharFormat cf = f.charFormat();
                QString style;
                if (cf.fontWeight() >= QFont::DemiBold)
                    style += QStringLiteral("font-weight:bold;");
                if (cf.fontItalic())
                    style += QStringLiteral("font-style:italic;");
                if (cf.fontPointSize() > 0)
                    style += QStringLiteral("font-size:%1pt;").arg(cf.fontPointSize());
                QString text = f.text();
                // Qt's documents hold a line break inside a paragraph as U+2028. Turned into a
                // newline, it becomes a br tag in escaped().
                text.replace(QChar(0x2028), QLatin1Char('\n'));
                out += style.isEmpty() ? escaped(text)
                                       : QStringLiteral("<span style=\"%1\">%2</span>").arg(style, escaped(text));
            }
            out += QStringLiteral("</p>\n");
        }
    }

    // Positions are made relative to the topmost object, as the page's own offsets mean nothing
    // here. With objects from 100 to 103 and from 104 to 110 mm, the block is 10 mm high and the
    // second object starts at 4 mm.
    QString faixa(const ReportExport::BandView &view)
    {
        double top = 1e9, bottom = 0;
        for (const auto &o : view.objects) {
            top = std::min(top, o.mm.top());
            bottom = std::max(bottom, o.mm.bottom());
        }
        if (view.objects.empty())
            return {};
        QString out = QStringLiteral("<div class=\"faixa\" style=\"height:%1mm\">\n").arg(num(bottom - top));
        for (const auto &o : view.objects) {
            const QRectF r = o.mm.translated(0, -top);
            const QString box = QStringLiteral("left:%1mm;top:%2mm;width:%3mm;")
                                    .arg(num(r.left()), num(r.top()), num(r.width()));
            const QString height = QStringLiteral("height:%1mm;").arg(num(r.height()));
            switch (o.kind) {
            case ReportItem::Text:
            case ReportItem::Barcode39:
                out += QStringLiteral("<div style=\"%1%2%3%4\">%5</div>\n")
                           .arg(box, height, textCss(o.font, o.alignment, o.justified, o.color), frameCss(o),
                                escaped(o.text));
                break;
            case ReportItem::Flow:
                // No height is given, unlike for plain texts: the browser may wrap the lines
                // differently, and the style sheet hides what overflows a fixed height.
                out += QStringLiteral("<div style=\"%1%2\">").arg(box, textCss(o.font, o.alignment, o.justified, o.color));
                paragraphs(out, o.document);
                out += QStringLiteral("</div>\n");
                break;
            case ReportItem::Image: {
                const QRectF p = pictureRect(r, o.image.size(), o.alignment);
                out += QStringLiteral("<img alt=\"\" style=\"left:%1mm;top:%2mm;width:%3mm;height:%4mm\" src=\"%5\"/>\n")
                           .arg(num(p.left()), num(p.top()), num(p.width()), num(p.height()), picture(o.image));
                break;
            }
            case ReportItem::Box:
                out += QStringLiteral("<div style=\"%1%2%3\"></div>\n").arg(box, height, frameCss(o));
                break;
            case ReportItem::Line: {
                const QString line = QStringLiteral("%1mm solid %2").arg(num(std::max(0.1, o.frameWidthMm)), colorCss(o.color));
                // A rule with next to no width is vertical and drawn as a left border over its
                // height. Any other is drawn as a top border over its width.
                if (r.width() < 0.01)
                    out += QStringLiteral("<div style=\"%1%2border-left:%3\"></div>\n").arg(box, height, line);
                else
                    out += QStringLiteral("<div style=\"%1height:0;border-top:%2\"></div>\n").arg(box, line);
                break;
            }
            }
        }
        out += QStringLiteral("</div>\n");
        return out;
    }

    // Writes one row, opening a table first when the band differs from that of the open one. Since
    // a sub-detail between two details changes the band, each run of the same band gets its own
    // table.
    void tableRow(const ReportExport::BandView &view)
    {
        if (m_table != view.band) {
            closeTable();
            m_table = view.band;
            m_columns = ReportExport::columnsOf(*view.band);
            // A band made of boxes and lines has no columns. One is needed all the same, as the
            // code below reads the first and last entries and indexes the cells.
            if (m_columns.empty())
                m_columns.push_back(0);
            QString head = QStringLiteral("<table class=\"linhas\" style=\"margin-left:%1mm;width:%2mm\"><colgroup>")
                               .arg(num(m_columns.front()), num(m_width - m_columns.front()));
            for (size_t c = 0; c < m_columns.size(); ++c) {
                // A column reaches to the next one, and the last to the edge of the content:
                // columns at 0, 30 and 80 mm in a width of 190 mm are 30, 50 and 110 mm wide.
                const double right = c + 1 < m_columns.size() ? m_columns[c + 1] : m_width;
                head += QStringLiteral("<col style=\"width:%1mm\"/>").arg(num(right - m_columns[c]));
            }
            put(head + QStringLiteral("</colgroup>\n"));
        }
        std::vector<QString> cells(m_columns.size());
        std::vector<QString> styles(m_columns.size());
        double top = 1e9, bottom = 0;
        // Measured over all objects, including those skipped below, so a frame or a rule still
        // counts towards the height of its row.
        for (const auto &o : view.objects) {
            top = std::min(top, o.mm.top());
            bottom = std::max(bottom, o.mm.bottom());
        }
        for (const auto &o : view.objects) {
            if (o.kind == ReportItem::Line || (o.kind == ReportItem::Box && o.frameSides == 0 && !o.fill.isValid()))
                continue;
            size_t c = 0;
            // Finds the last column that starts at or before the object, with 0.5 mm of slack for
            // positions rounded to pixels. With columns at 0, 30 and 80, an object at 29.6 goes to
            // the second one.
            while (c + 1 < m_columns.size() && m_columns[c + 1] <= o.mm.left() + 0.5)
                ++c;
            QString content;
            switch (o.kind) {
            case ReportItem::Text:
            case ReportItem::Barcode39:
                content = escaped(o.text);
                break;
            case ReportItem::Flow:
                paragraphs(content, o.document);
                break;
            case ReportItem::Image: {
                const QSizeF s = QSizeF(o.image.size()).scaled(o.mm.size(), Qt::KeepAspectRatio);
                content = QStringLiteral("<img alt=\"\" style=\"width:%1mm;height:%2mm\" src=\"%3\"/>")
                              .arg(num(s.width()), num(s.height()), picture(o.image));
                break;
            }
            default:
                break;
            }
            // A cell has one style, and the first object in it decides. Its text style includes at
            // least the font size, so it is not empty and later objects leave it alone.
            if (styles[c].isEmpty() && o.kind != ReportItem::Box)
                styles[c] = textCss(o.font, o.alignment, o.justified, o.color) + frameCss(o);
            // Objects sharing a column are joined by a space, in the band's order.
            if (!content.isEmpty())
                cells[c] += (cells[c].isEmpty() ? QString() : QStringLiteral(" ")) + content;
        }
        // Without objects, top and bottom keep their starting values and the difference is hugely
        // negative; the lower bound turns that into a height of 0.
        QString row = QStringLiteral("<tr style=\"height:%1mm\">").arg(num(std::max(0.0, bottom - top)));
        // Empty cells are written too, or the ones after them would slide into the wrong column.
        for (size_t c = 0; c < cells.size(); ++c)
            row += styles[c].isEmpty() ? QStringLiteral("<td>%1</td>").arg(cells[c])
                                       : QStringLiteral("<td style=\"%1\">%2</td>").arg(styles[c], cells[c]);
        put(row + QStringLiteral("</tr>\n"));
    }

    // Does nothing when no table is open. Forgetting the band makes the next row start a new
    // table.
    void closeTable()
    {
        if (!m_table)
            return;
        put(QStringLiteral("</table>\n"));
        m_table = nullptr;
    }

    QIODevice *m_out;
    double m_width;
    QByteArray m_buffer;
    bool m_ok = true;
    // The headers already written, known by their band's address. The report owns the bands and
    // outlives the sink.
    QSet<const ReportBand *> m_shown;
    QString m_footer;
    // The band whose table is open, or null when none is. The columns below belong to it.
    const ReportBand *m_table = nullptr;
    std::vector<double> m_columns;
    qint64 m_pictureKey = -1;
    QString m_picture;
};

// ---------------------------------------------------------------- RTF

class RtfSink : public ReportExport::Sink
{
public:
    // The writer gets the full page size and the margins in points, the margins in the order left,
    // top, right, bottom.
    RtfSink(QIODevice *out, const Report &report)
        : m_fonts(ReportExport::fontFamilies(report)),
          m_writer(out, m_fonts, report.pageLayout().fullRect(QPageLayout::Point).size(),
                   {report.pageLayout().margins(QPageLayout::Point).left(),
                    report.pageLayout().margins(QPageLayout::Point).top(),
                    report.pageLayout().margins(QPageLayout::Point).right(),
                    report.pageLayout().margins(QPageLayout::Point).bottom()},
                   report.pageLayout().orientation() == QPageLayout::Landscape)
    {
    }

    // Breaks come between pages, not before the first. Headers and footers are written again on
    // each page, as the walk delivers them.
    void pageStart(int page) override
    {
        if (page > 1)
            m_writer.pageBreak();
    }

    void band(const ReportExport::BandView &view) override
    {
        // A column header is laid out as a row even with a single title, to match the rows below
        // it.
        const bool table = isTableBand(view.kind) || view.kind == ReportBand::ColumnHeader;
        for (const auto &line : ReportExport::lines(view)) {
            std::vector<const ReportExport::Object *> cells;
            for (const ReportExport::Object *o : line) {
                // A flow has paragraphs of its own and is written at once, ahead of the other
                // objects on its line.
                if (o->kind == ReportItem::Flow)
                    flow(*o);
                else
                    cells.push_back(o);
            }
            if (cells.empty())
                continue;
            // A text alone on its line, such as a title, needs no table: its left edge becomes the
            // paragraph's indent.
            if (!table && cells.size() == 1) {
                m_writer.paragraph({run(*cells.front())}, cells.front()->alignment, cells.front()->mm.left() * kPointsPerMm);
                continue;
            }
            QList<Rtf::StreamWriter::Cell> row;
            for (size_t k = 0; k < cells.size(); ++k) {
                const ReportExport::Object &o = *cells[k];
                Rtf::StreamWriter::Cell c;
                c.left = o.mm.left() * kPointsPerMm;
                // A cell reaches to the start of the next object, or is at least 1 mm wide if they
                // nearly coincide. The last one keeps its own right edge.
                c.right = (k + 1 < cells.size() ? std::max(cells[k + 1]->mm.left(), o.mm.left() + 1) : o.mm.right())
                          * kPointsPerMm;
                c.right = std::max(c.right, c.left + 2);
                // The right edges in an RTF row must rise. If the previous cell ends at 31.2 pt
                // and this one would end at 30.9 pt, it is moved out to 33.2 pt.
                if (!row.isEmpty())
                    c.right = std::max(c.right, row.back().right + 2);
                c.runs = {run(o)};
                c.alignment = o.alignment;
                // A cell is framed all round or not at all, so a frame with only some sides is
                // left out.
                c.framed = o.frameSides == ReportItem::AllSides;
                row.push_back(c);
            }
            m_writer.tableRow(row);
        }
    }

    bool finish() { return m_writer.finish(); }

private:
    // indexOf() gives -1 for an unknown family, which becomes 0, the first font of the list.
    int fontIndex(const QString &family) const
    {
        return int(std::max<qsizetype>(0, m_fonts.indexOf(family)));
    }

    Rtf::StreamWriter::Run run(const ReportExport::Object &o) const
    {
        Rtf::StreamWriter::Run r;
        if (o.kind == ReportItem::Image) {
            r.picture = o.image;
            // Fitted into the object's box in proportion, as in the HTML table cells, then
            // converted to points.
            const QSizeF s = QSizeF(o.image.size()).scaled(o.mm.size(), Qt::KeepAspectRatio);
            r.pictureSize = s * kPointsPerMm;
            return r;
        }
        r.text = o.text;
        r.font = fontIndex(o.font.family());
        // Qt reports -1 for a font sized in pixels; 8 points stands in for it.
        r.points = o.font.pointSizeF() > 0 ? o.font.pointSizeF() : 8;
        r.bold = o.font.bold();
        r.italic = o.font.italic();
        r.underline = o.font.underline();
        return r;
    }

    // Writes each block as one paragraph, all with the object's left edge as indent. Families
    // missing from the font list fall back as in fontIndex().
    void flow(const ReportExport::Object &o)
    {
        for (QTextBlock b = o.document->begin(); b.isValid(); b = b.next()) {
            QList<Rtf::StreamWriter::Run> runs;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.isValid() || f.charFormat().isImageFormat())
                    continue;
                const QTextCharFormat cf = f.charFormat();
                Rtf::StreamWriter::Run r;
                r.text = f.text();
                r.text.replace(QChar(0x2028), QLatin1Char('\n'));
                const QStringList families = cf.fontFamilies().toStringList();
                r.font = fontIndex(families.isEmpty() ? o.font.family() : families.first());
                r.points = cf.fontPointSize() > 0 ? cf.fontPointSize() : o.font.pointSizeF();
                r.bold = cf.fontWeight() >= QFont::DemiBold;
                r.italic = cf.fontItalic();
                r.underline = cf.fontUnderline();
                runs.push_back(r);
            }
            // Qt answers left for a block that sets no alignment, which looks the same as one set
            // to left. Asking for the property tells them apart, so that the object's alignment
            // applies to the former.
            const Qt::Alignment a = b.blockFormat().hasProperty(QTextFormat::BlockAlignment)
                                        ? b.blockFormat().alignment()
                                        : o.alignment;
            m_writer.paragraph(runs, o.justified ? Qt::AlignJustify : a, o.mm.left() * kPointsPerMm);
        }
    }

    // Must be declared before the writer: members are initialised in this order, and the writer's
    // constructor is given this list.
    QStringList m_fonts;
    Rtf::StreamWriter m_writer;
};

// Writes through a QSaveFile: the file appears whole or not at all.
template <typename SinkT>
ReportResult exportThrough(const Report &report, const QString &path, QString *error, const char *what)
{
    // Tested before the file is opened, so an empty report leaves no trace on disk and is told
    // apart from a failure.
    if (report.isEmpty())
        return ReportResult::Empty;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = WriteFailure::message(file, path);
        return ReportResult::Failed;
    }
    SinkT sink(&file, report);
    const int pages = ReportExport::walk(report, sink);
    // finish() stands first so that it runs whatever the page count; it also brings out write
    // errors from the last flush.
    if (!sink.finish() || pages <= 0) {
        if (error)
            *error = file.error() != QFileDevice::NoError
                         ? WriteFailure::message(file, path)
                         : QStringLiteral("Não foi possível gerar o %1.").arg(QLatin1String(what));
        // Whatever was at the path before stays as it was.
        file.cancelWriting();
        return ReportResult::Failed;
    }
    // Only now does the file take its place at the path, and this step can still fail after every
    // write has succeeded.
    if (!file.commit()) {
        if (error)
            *error = WriteFailure::message(file, path);
        return ReportResult::Failed;
    }
    return ReportResult::Done;
}

} // namespace

ReportResult ReportExport::html(const Report &report, const QString &path, QString *error)
{
    return exportThrough<HtmlSink>(report, path, error, "HTML");
}

ReportResult ReportExport::rtf(const Report &report, const QString &path, QString *error)
{
    return exportThrough<RtfSink>(report, path, error, "RTF");
}

// ---------------------------------------------------------------- Report's side

ReportResult Report::exportHtml(const QString &path, QString *error) const
{
    return ReportExport::html(*this, path, error);
}

ReportResult Report::exportRtf(const QString &path, QString *error) const
{
    return ReportExport::rtf(*this, path, error);
}

ReportResult Report::exportXlsx(const QString &path, QString *error) const
{
    return ReportExport::xlsx(*this, path, error);
}

ReportResult Report::exportTo(ReportFormat format, const QString &path, QString *error) const
{
    switch (format) {
    case ReportFormat::Html:
        return exportHtml(path, error);
    case ReportFormat::Xlsx:
        return exportXlsx(path, error);
    case ReportFormat::Rtf:
        return exportRtf(path, error);
    case ReportFormat::Pdf:
        // PDF leaves the switch and shares the final return with any value not listed.
        break;
    }
    return exportPdf(path, error);
}

QString Report::exportFilter()
{
    // Pairs of description and pattern, split by bars. The patterns agree with suffixOf(), so a
    // new format has to be added here, there and in formatOfPath().
    return QStringLiteral("Arquivo PDF (*.pdf)|*.pdf|Página HTML (*.html)|*.html|Planilha (*.xlsx)|*.xlsx|"
                          "Documento RTF (*.rtf)|*.rtf");
}

ReportFormat Report::formatOfPath(const QString &path)
{
    // Only the part after the last dot counts, in any case: "rows.v2.XLSX" is a spreadsheet. A
    // missing or unknown suffix means PDF.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return ReportFormat::Html;
    if (suffix == QLatin1String("xlsx"))
        return ReportFormat::Xlsx;
    if (suffix == QLatin1String("rtf"))
        return ReportFormat::Rtf;
    return ReportFormat::Pdf;
}

// Gives the suffix without its dot. formatOfPath() maps each one back to the same format.
QString Report::suffixOf(ReportFormat format)
{
    switch (format) {
    case ReportFormat::Html:
        return QStringLiteral("html");
    case ReportFormat::Xlsx:
        return QStringLiteral("xlsx");
    case ReportFormat::Rtf:
        return QStringLiteral("rtf");
    case ReportFormat::Pdf:
        break;
    }
    return QStringLiteral("pdf");
}
