/*
 * Lays a banded report out on pages in device pixels, and paints such pages afterwards. run()
 * walks the rows and sends bands through printBand(), build(), which measures one printed copy,
 * place(), which finds or splits its room, and putSlice(), which records the pieces in m_page. A
 * filled page goes to the sink when the next one starts or the run ends. Without a sink the same
 * walk just counts pages, which gives paint() its total. The walk shares m_y (next free position),
 * m_limit (end of the body area), m_pageTop, the m_pending queue and m_ctx, through which
 * callbacks see rows and variables.
 */
#include "ReportEngine.h"
#include "Clock.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "Code39.h"
#include "myProcsNumeros.h"

namespace {

// Positions are sums of scaled doubles, so comparisons allow this much slack. Without it a band
// that fills the page exactly could be pushed to the next one by a rounding error.
constexpr double kEpsilon = 0.01; // pixels

// Kinds that place() and putSlice() keep in one piece. Flow is split between lines, while boxes
// and lines crossing a cut are drawn on both pages and clipped.
bool isSolid(const ReportItem &item)
{
    return item.kind() == ReportItem::Text || item.kind() == ReportItem::Image
           || item.kind() == ReportItem::Barcode39;
}

QString pageTokensExpanded(QString text, int page, int total)
{
    // The closing bracket keeps this from matching inside [TotalPages], so the order of the two
    // replacements does not matter. For page 2 of 7, "[Page]/[TotalPages]" becomes "2/7".
    text.replace(QLatin1String("[Page]"), QString::number(page), Qt::CaseInsensitive);
    text.replace(QLatin1String("[TotalPages]"), QString::number(total), Qt::CaseInsensitive);
    return text;
}

} // namespace

ReportEngine::ReportEngine(const Report &report, QPaintDevice *device)
    : m_report(report), m_device(device)
{
    // Pixels per millimetre, from the vertical resolution: 300 dpi gives 300 / 25.4, about 11.81.
    m_dpmm = device->logicalDpiY() / 25.4;
    m_pageHeight = device->height();
    // The context keeps the address of the caller's report, so the report has to outlive this
    // engine.
    m_ctx.m_report = &report;
    // The time is fixed once per engine, so [Date] and [Time] agree on all pages and between a
    // counting run and a printing run.
    m_ctx.m_now = report.m_now.isValid() ? report.m_now : Clock::now();
    // A report may lack some of these bands: printBand() and endPage() skip a null one.
    m_title = report.findBand(ReportBand::Title);
    m_pageHeader = report.findBand(ReportBand::PageHeader);
    m_columnHeader = report.findBand(ReportBand::ColumnHeader);
    m_detail = report.findBand(ReportBand::Detail);
    m_summary = report.findBand(ReportBand::Summary);
    m_pageFooter = report.findBand(ReportBand::PageFooter);
}

ReportEngine::~ReportEngine() = default;

QRectF ReportEngine::pxRect(const QRectF &mm) const
{
    return QRectF(px(mm.x()), px(mm.y()), px(mm.width()), px(mm.height()));
}

// ---------------------------------------------------------------- walking the rows

int ReportEngine::run(const PageSink &sink)
{
    // A null m_sink marks a counting run. The pointer refers to the caller's function and is
    // cleared again before returning.
    m_sink = sink ? &sink : nullptr;
    // Everything left by an earlier run is reset, so that one engine can first count the pages and
    // then produce them from the same starting state.
    m_page.items.clear();
    m_pageCount = 0;
    m_bandSerial = 0;
    m_pending.clear();
    m_inPageFurniture = false;
    m_ctx.m_vars = m_report.m_variables;
    // Totals are set after the report's variables are copied, so they replace a variable of the
    // same name. Counters start as an integer and sums as a double, which decides how a zero is
    // formatted.
    for (const auto &a : m_report.m_aggregates)
        m_ctx.setVariable(a.variable, a.count ? QVariant(0) : QVariant(0.0));
    m_ctx.m_rows.clear();
    m_ctx.m_page = 1;

    ReportRowSource *rows = m_report.m_rows;
    if (rows)
        rows->first();

    startPage();
    printBand(m_title);
    // The title opens the first page; headers follow it there.
    printBand(m_pageHeader);
    printBand(m_columnHeader);
    // A body band that starts at this height counts as first on its page, and place() does not
    // move it to another page for want of room.
    m_pageTop = m_y;

    const auto &groups = m_report.m_groups;
    // Field values of the last printed row. The source has already moved on when footers print, so
    // they read this copy instead.
    QHash<QString, QVariant> last;
    if (!rows) {
        // One record: the detail prints once, with nothing but the report's variables.
        runGroupHeaders(0);
        accumulate(false);
        printBand(m_detail);
        accumulate(true);
        printSubDetails();
        runGroupFooters(0);
    } else {
        // An entry holds either a live source or a snapshot of a past row, with the other pointer
        // null. Entries are swapped below according to which row a band must see.
        m_ctx.m_rows.push_back({rows, nullptr});
        std::vector<QString> keys(groups.size());
        // A group without a key function keeps an empty key, so it does not break by itself, but
        // just when an outer group does or the rows end.
        for (size_t i = 0; i < groups.size(); ++i)
            keys[i] = groups[i]->key ? groups[i]->key(m_ctx) : QString();
        runGroupHeaders(0);
        while (!rows->eof()) {
            // Running totals include the row being printed; page totals count it on the page
            // where it landed, so they are added once it is placed.
            accumulate(false);
            printBand(m_detail);
            accumulate(true);
            printSubDetails();
            // The copy has to be taken before next(), which is the last moment the source still
            // stands on this row.
            last = snapshot(*rows);
            rows->next();
            // The number of groups stands for "nothing changed"; a smaller value is the outermost
            // level that breaks.
            size_t changed = groups.size();
            if (rows->eof()) {
                // The end of the rows closes the groups of all levels, from the outermost in.
                changed = 0;
            } else {
                // The loop goes on after the first difference so that the remaining keys are
                // refreshed too. If the keys go from (A, 1) to (B, 1), changed is 0 and level 1 is
                // closed and reopened as well, although its own key is the same.
                for (size_t i = 0; i < groups.size(); ++i) {
                    const QString k = groups[i]->key ? groups[i]->key(m_ctx) : QString();
                    if (changed == groups.size() && k != keys[i])
                        changed = i;
                    keys[i] = k;
                }
            }
            if (changed < groups.size()) {
                // Footers close what changed, seeing the last row of their group.
                m_ctx.m_rows.back() = {nullptr, &last};
                runGroupFooters(changed);
                // Headers of the groups now opening must see the new row, so the live source comes
                // back first.
                m_ctx.m_rows.back() = {rows, nullptr};
                if (!rows->eof())
                    runGroupHeaders(changed);
            }
        }
        // The summary, and page footers printed from here on, read the last row rather than a
        // source at its end.
        m_ctx.m_rows.back() = {nullptr, &last};
    }
    // Bands still waiting for a successor are placed here, so they are not held together with the
    // summary. The second call below serves a summary that is itself marked to be kept with the
    // next band.
    flushPending();
    printBand(m_summary);
    flushPending();
    endPage(true);
    // The last page has no successor to push it out, so it is handed over here, after its footer
    // is in.
    handOver();
    // The entry points to the local snapshot, so it must be gone before this function returns.
    m_ctx.m_rows.clear();
    m_sink = nullptr;
    return m_pageCount;
}

// Opens groups from the outside in. The totals of a group are zeroed just before its header
// prints, so the header shows them empty, while its footer has already shown the full values.
void ReportEngine::runGroupHeaders(size_t fromLevel)
{
    const auto &groups = m_report.m_groups;
    for (size_t i = fromLevel; i < groups.size(); ++i) {
        for (const auto &a : m_report.m_aggregates)
            if (!a.resetGroup.isEmpty() && a.resetGroup == groups[i]->name)
                m_ctx.setVariable(a.variable, a.count ? QVariant(0) : QVariant(0.0));
        printBand(groups[i]->header);
    }
}

// Closes groups from the inside out, the reverse of the headers. The index runs one above the
// level because an unsigned counter cannot go below zero.
void ReportEngine::runGroupFooters(size_t fromLevel)
{
    const auto &groups = m_report.m_groups;
    for (size_t i = groups.size(); i > fromLevel; --i)
        printBand(groups[i - 1]->footer);
}

void ReportEngine::accumulate(bool pageTotals)
{
    for (const auto &a : m_report.m_aggregates) {
        // "[Page]" in place of a group name marks a page total. Each call handles one sort of
        // total, so run() calls twice per row: before the detail for running totals and after it
        // for page totals.
        if ((a.resetGroup == QLatin1String("[Page]")) != pageTotals)
            continue;
        // A counter adds one for each master row and does not look at the aggregate's value
        // function.
        if (a.count) {
            m_ctx.setVariable(a.variable, m_ctx.variable(a.variable).toInt() + 1);
        } else {
            // One NaN or infinity would spoil the sum for all later rows, so such a value is left
            // out.
            const double v = a.value ? a.value(m_ctx) : 0.0;
            if (std::isfinite(v))
                m_ctx.setVariable(a.variable, m_ctx.number(a.variable) + v);
        }
    }
}

void ReportEngine::printSubDetails()
{
    for (const auto &sub : m_report.m_subDetails) {
        // The callback receives the context while the master row is on top, so it can choose rows
        // that belong to that master.
        ReportRowSource *src = sub->rows ? sub->rows(m_ctx) : nullptr;
        if (!src)
            continue;
        src->first();
        if (src->eof()) {
            if (sub->printWhenEmpty) {
                // Without rows the header and footer see the master row only.
                printBand(sub->header);
                printBand(sub->footer);
            }
            continue;
        }
        // The sub-row goes on top of the master row, which stays in the context beneath it.
        m_ctx.m_rows.push_back({src, nullptr});
        printBand(sub->header);
        QHash<QString, QVariant> lastSub;
        while (!src->eof()) {
            printBand(sub->detail);
            lastSub = snapshot(*src);
            src->next();
        }
        // As with the groups, the footer reads the last sub-row from a copy. The entry is popped
        // before lastSub goes out of scope.
        m_ctx.m_rows.back() = {nullptr, &lastSub};
        printBand(sub->footer);
        m_ctx.m_rows.pop_back();
    }
}

// Names are stored in lower case, so lookups in a snapshot must lower the name first. Of two
// fields that differ just in case, the later one stays.
QHash<QString, QVariant> ReportEngine::snapshot(const ReportRowSource &rows) const
{
    QHash<QString, QVariant> out;
    for (const QString &name : rows.fieldNames())
        out.insert(name.toLower(), rows.value(name));
    return out;
}

// ---------------------------------------------------------------- pages

void ReportEngine::handOver()
{
    // The first startPage() of a run arrives here with a count of zero and no page to deliver. The
    // items are cleared right after the call, so a sink that needs them later has to take them
    // during it.
    if (m_sink && m_pageCount > 0)
        (*m_sink)(m_page, m_pageCount);
    m_page.items.clear();
}

void ReportEngine::nextPage()
{
    // The finished page must leave before the count rises, or it would be delivered under its
    // successor's number.
    handOver();
    ++m_pageCount;
    m_ctx.m_page = m_pageCount;
}

void ReportEngine::startPage()
{
    nextPage();
    // Page totals restart after the old page's footer has printed. If three rows fit and the
    // fourth does not, the footer shows a count of 3, this sets 0, and the fourth row makes it 1
    // on the new page.
    for (const auto &a : m_report.m_aggregates)
        if (a.resetGroup == QLatin1String("[Page]"))
            m_ctx.setVariable(a.variable, a.count ? QVariant(0) : QVariant(0.0));
    m_y = 0;
    // Body bands stop above the footer's designed height: on a page of 3500 px with a footer of
    // 200 px the limit is 3300. A footer for the last page alone reserves nothing; endPage() looks
    // for its room.
    m_limit = m_pageHeight;
    if (m_pageFooter && !m_pageFooter->m_lastPageOnly)
        m_limit -= px(m_pageFooter->height());
}

void ReportEngine::endPage(bool last)
{
    if (!m_pageFooter || (m_pageFooter->m_lastPageOnly && !last))
        return;
    m_inPageFurniture = true;
    if (m_pageFooter->m_beforePrint)
        m_pageFooter->m_beforePrint(m_ctx);
    if (!m_pageFooter->m_printWhen || m_pageFooter->m_printWhen(m_ctx)) {
        const BandInstance inst = build(*m_pageFooter);
        // This footer had no space reserved, so the body may reach too far down. nextPage() is
        // used instead of startPage(), so the extra page gets no headers.
        if (last && m_pageFooter->m_lastPageOnly && m_y + inst.height > m_pageHeight + kEpsilon) {
            // No room left for the closing footer: it gets a page of its own.
            nextPage();
            m_y = 0;
        }
        // The footer stands on the bottom edge, or starts at m_y if the body reaches lower than
        // that. With a page of 1000, a footer of 100 and m_y at 400 it goes to 900.
        putSlice(inst, 0, inst.height, std::max(m_y, m_pageHeight - inst.height));
    }
    m_inPageFurniture = false;
}

void ReportEngine::printBand(const ReportBand *band)
{
    if (!band)
        return;
    // Runs before the print condition is tested, so it can set variables that the condition and
    // the texts read. It therefore also runs for a band that is then not printed.
    if (band->m_beforePrint)
        band->m_beforePrint(m_ctx);
    if (band->m_printWhen && !band->m_printWhen(m_ctx))
        return;
    BandInstance inst = build(*band);
    // The instance already holds its resolved texts and sizes, so waiting in the queue does not
    // expose it to later rows.
    if (band->m_keepWithNext && !m_inPageFurniture) {
        m_pending.push_back(std::move(inst));
        return;
    }
    placeAfterPending(inst);
}

void ReportEngine::placeAfterPending(const BandInstance &band)
{
    if (!m_pending.empty() && !m_inPageFurniture) {
        // The kept bands and the start of this one (a few lines of flowing text) go together.
        double need = band.flows ? std::min(band.height, px(10)) : band.height;
        for (const BandInstance &p : m_pending)
            need += p.height;
        // With a limit of 1000, m_y at 900, a kept band of 60 and this one of 80, 140 is needed
        // and 100 is left, so both move on. At the top of a page moving would gain nothing.
        if (need > m_limit - m_y + kEpsilon && m_y > m_pageTop + kEpsilon)
            newPage();
        flushPending();
    }
    place(band);
}

void ReportEngine::flushPending()
{
    // The queue is emptied before anything is placed, because place() may open pages and print
    // their headers; no band is then found waiting twice.
    std::vector<BandInstance> pending;
    pending.swap(m_pending);
    for (const BandInstance &p : pending)
        place(p);
}

void ReportEngine::newPage()
{
    // The footer must come first: startPage() delivers the old page and zeroes the page totals
    // that the footer shows.
    endPage(false);
    startPage();
    // While this is set, headers are placed directly: they are neither queued, nor preceded by
    // waiting body bands, nor able to start yet another page in the middle of this one.
    m_inPageFurniture = true;
    if (m_pageHeader && !m_pageHeader->m_firstPageOnly)
        printBand(m_pageHeader);
    printBand(m_columnHeader);
    m_inPageFurniture = false;
    m_pageTop = m_y;
}

void ReportEngine::place(const BandInstance &band)
{
    if (m_inPageFurniture) {
        putSlice(band, 0, band.height, m_y);
        m_y += band.height;
        return;
    }
    // The part of the band above this offset is already placed. A pass of the loop either places a
    // slice or opens a page and tries again.
    double from = 0;
    while (true) {
        const double avail = m_limit - m_y;
        const double rest = band.height - from;
        if (rest <= avail + kEpsilon) {
            putSlice(band, from, band.height, m_y);
            m_y += rest;
            return;
        }
        // Decides between moving and forcing: on a page already in use the band may move on, on a
        // fresh one it has to be placed or cut here.
        const bool freshPage = m_y <= m_pageTop + kEpsilon;
        if (!band.flows) {
            if (!freshPage) {
                newPage();
                continue;
            }
            // Taller than a whole page and nothing in it can be split: print it as it is.
            putSlice(band, from, band.height, m_y);
            m_y += rest;
            return;
        }
        // Split at the last whole line of the flowing texts that fits; solid objects
        // crossing the cut go whole to the next page.
        double cut = from + avail;
        for (const BandItem &bi : band.items) {
            const double top = bi.rect.top(), bottom = bi.rect.bottom();
            // An object that ends above the cut or starts below it puts no limit on where the cut
            // goes.
            if (bottom <= cut + kEpsilon || top >= cut - kEpsilon)
                continue;
            if (bi.doc) {
                // Line ends are relative to the text's top, hence the added top. With a text at
                // 20, line ends 30, 60 and 90 and a cut at 100, the lines end at 50, 80 and 110,
                // so best is 60 and the cut moves up to 80.
                double best = std::max(from, top) - top; // nothing of this text fits
                for (double c : bi.cuts)
                    if (c + top <= cut + kEpsilon && c + top > from + kEpsilon)
                        best = std::max(best, c);
                cut = std::min(cut, top + best);
            } else if (isSolid(*bi.item) && top > from + kEpsilon) {
                // The cut moves up to the object's top, which sends it whole to the next page. An
                // object already at the start of the slice is passed over, since moving it would
                // leave the slice empty.
                cut = std::min(cut, top);
            }
        }
        // Nothing would fit in what is left of this page, so the same part is tried again on a new
        // one.
        if (cut <= from + kEpsilon) {
            if (!freshPage) {
                newPage();
                continue;
            }
            cut = from + avail; // a single line taller than the page: cut it where the page ends
        }
        putSlice(band, from, cut, m_y);
        m_y += cut - from;
        from = cut;
        newPage();
    }
}

// Records the part of a band between from and to, in band coordinates, so that from lands at atY
// on the page. Items shift by atY - from: with from at 300 and atY at 50, an item at 320 goes to
// 70.
void ReportEngine::putSlice(const BandInstance &band, double from, double to, double atY)
{
    if (!m_sink)
        return; // counting pages: where things go is all that matters
    Page &page = m_page;
    for (const BandItem &bi : band.items) {
        const QRectF r = bi.rect;
        Placed p;
        // A placed item points into the report, and paint() reads fonts, colours and frames
        // through it, so the report must still exist when the page is painted.
        p.item = bi.item;
        p.text = bi.text;
        p.pageTokens = bi.pageTokens;
        p.textFlags = bi.textFlags;
        p.image = bi.image;
        p.band = band.band;
        p.bandSerial = band.serial;
        p.value = bi.value;
        if (isSolid(*bi.item)) {
            // A solid object belongs to the slice where its top is.
            const bool lastSlice = to >= band.height - kEpsilon;
            // An object whose top is exactly on the cut goes to the following slice. The last
            // slice has no follower and takes it, or it would be lost.
            if (r.top() < from - kEpsilon || (r.top() >= to - kEpsilon && !lastSlice))
                continue;
            p.rect = r.translated(0, atY - from);
        } else {
            const double top = std::max(r.top(), from), bottom = std::min(r.bottom(), to);
            // A horizontal line has no height, so the overlap test below would drop it. It is
            // assigned by its position instead, and one lying on a cut goes to the next slice.
            const bool flatLine = bi.item->kind() == ReportItem::Line && r.height() <= kEpsilon;
            if (flatLine) {
                if (r.top() < from - kEpsilon || r.top() > to + kEpsilon
                    || (r.top() >= to - kEpsilon && to < band.height - kEpsilon))
                    continue;
            } else if (bottom <= top + kEpsilon) {
                continue;
            }
            p.rect = r.translated(0, atY - from);
            if (bi.doc) {
                p.doc = bi.doc;
                // The visible part in document coordinates. For a text from 20 to 150 and a slice
                // from 80 to 200, docTop is 60 and docBottom is 130.
                p.docTop = top - r.top();
                p.docBottom = bottom - r.top();
            }
            // The rectangle keeps its full height and may reach beyond this page's part, so
            // paint() has to clip it to sliceTop and sliceBottom.
            p.sliced = !flatLine && (r.top() < from - kEpsilon || r.bottom() > to + kEpsilon);
            p.sliceTop = top + atY - from;
            p.sliceBottom = bottom + atY - from;
        }
        page.items.push_back(std::move(p));
    }
}

// ---------------------------------------------------------------- one band

ReportEngine::BandInstance ReportEngine::build(const ReportBand &band)
{
    // Works in passes: resolve and measure the items, push down what lies below growing ones,
    // stretch boxes and vertical lines around them, then fix the final rectangles and the band's
    // height. Nothing is placed yet.
    BandInstance inst;
    inst.band = &band;
    // Tells the printed copies of one band apart, since their items all point to the same band.
    inst.serial = ++m_bandSerial;
    const double designHeight = px(band.height());
    struct Work
    {
        BandItem bi;
        // The rectangle as designed, in pixels. It stays unchanged through the passes, because
        // "below" and "inside" are judged by the design and not by moved positions.
        QRectF design;
        // Height gained over the design.
        double growth = 0;
        // Distance moved down from the designed position.
        double shift = 0;
    };
    std::vector<Work> work;
    for (const auto &owned : band.items()) {
        const ReportItem &item = *owned;
        // A hidden item takes no part in the layout, so it neither pushes other items down nor
        // stretches a box.
        if (!item.m_visible || (item.m_printWhen && !item.m_printWhen(m_ctx)))
            continue;
        Work w;
        w.bi.item = &item;
        w.design = pxRect(item.m_rect);
        switch (item.kind()) {
        case ReportItem::Text: {
            w.bi.text = resolveText(item, &w.bi.pageTokens);
            // An empty text stays in the layout with its designed size, so its fill and frame are
            // still drawn. Empty flows, pictures and barcodes are dropped instead.
            if (w.bi.text.isEmpty())
                break;
            if (m_keepValues && m_sink && !item.m_field.isEmpty())
                w.bi.value = m_ctx.value(item.m_field);
            if (item.m_stretch && item.m_wordWrap) {
                QString measured = w.bi.text;
                // The page numbers are not known yet, so three-digit ones stand in for them while
                // measuring.
                if (w.bi.pageTokens)
                    measured = pageTokensExpanded(measured, 999, 999);
                const double need = textHeight(item.m_font, w.design.width(), measured);
                // Text can enlarge its box but does not shrink it.
                w.growth = std::max(0.0, need - w.design.height());
            }
            // The flags depend on the final text, so a text with page tokens gets them in paint(),
            // after the numbers are filled in. A counting run does not need them.
            if (!w.bi.pageTokens && m_sink && !m_keepValues)
                w.bi.textFlags = textFlags(item, w.bi.text, w.design.width());
            break;
        }
        case ReportItem::Flow: {
            w.bi.doc = makeDocument(item, w.design.width());
            if (!w.bi.doc)
                continue;
            const double docHeight = w.bi.doc->size().height();
            w.growth = std::max(0.0, docHeight - w.design.height());
            QAbstractTextDocumentLayout *lay = w.bi.doc->documentLayout();
            for (QTextBlock b = w.bi.doc->begin(); b.isValid(); b = b.next()) {
                QTextLayout *tl = b.layout();
                if (!tl)
                    continue;
                // Line positions are relative to their block's layout; adding this turns them into
                // document coordinates.
                const double y0 = lay->blockBoundingRect(b).top() - tl->boundingRect().top();
                for (int i = 0; i < tl->lineCount(); ++i) {
                    const QTextLine line = tl->lineAt(i);
                    w.bi.cuts.push_back(y0 + line.y() + line.height());
                }
            }
            // The end of the item is a possible cut too, which matters when the box is taller than
            // its text.
            w.bi.cuts.push_back(std::max(docHeight, w.design.height()));
            std::sort(w.bi.cuts.begin(), w.bi.cuts.end());
            inst.flows = true;
            break;
        }
        case ReportItem::Image: {
            if (!item.m_imageName.isEmpty())
                w.bi.image = m_report.image(item.m_imageName);
            else
                w.bi.image = QImage::fromData(m_ctx.blob(item.m_imageField));
            if (w.bi.image.isNull())
                continue; // a missing picture leaves its place empty
            break;
        }
        case ReportItem::Barcode39:
            w.bi.text = resolveText(item, nullptr);
            if (w.bi.text.isEmpty())
                continue;
            break;
        case ReportItem::Box:
        case ReportItem::Line:
            break;
        }
        work.push_back(std::move(w));
    }

    // Objects below a growing one move down with it; boxes and lines around it grow.
    std::vector<size_t> order(work.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Going from top to bottom makes the shift of an object final before those below it read it.
    // Indices are sorted rather than the items, because their own order is the painting order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return work[a].design.top() < work[b].design.top(); });
    for (size_t oi = 0; oi < order.size(); ++oi) {
        Work &w = work[order[oi]];
        for (size_t pj = 0; pj < oi; ++pj) {
            const Work &above = work[order[pj]];
            // Just objects designed wholly above count, wherever they stand across the band; flat
            // lines push nothing. The largest push wins: if A grows by 20 and B below it by 5, B
            // moves by 20 and C under both by 25.
            if (above.design.bottom() <= w.design.top() + kEpsilon && above.design.height() > kEpsilon)
                w.shift = std::max(w.shift, above.shift + above.growth);
        }
    }
    for (Work &w : work) {
        const ReportItem::Kind k = w.bi.item->kind();
        if (k != ReportItem::Box && k != ReportItem::Line)
            continue;
        const bool vertical = k == ReportItem::Line && w.design.width() <= kEpsilon;
        if (k == ReportItem::Line && !vertical)
            continue;
        double bottom = w.design.bottom() + w.shift;
        for (const Work &in : work) {
            // An object that moved no further than the box itself and did not grow needs no extra
            // room.
            if (&in == &w || in.growth + in.shift <= w.shift + kEpsilon)
                continue;
            // Only objects designed within the vertical span of the box or line can stretch it.
            if (in.design.top() < w.design.top() - kEpsilon || in.design.bottom() > w.design.bottom() + kEpsilon)
                continue;
            // A box also needs some horizontal overlap, while a vertical line, such as a column
            // rule, follows growth anywhere beside it.
            if (!vertical && (in.design.right() <= w.design.left() || in.design.left() >= w.design.right()))
                continue;
            // Keeps the designed gap below the inner object. In a box from 0 to 50, a text from 5
            // to 20 that grows by 30 gives 20 + 30 + 30 = 80, so the box grows by 30 too.
            bottom = std::max(bottom, in.design.bottom() + in.shift + in.growth + (w.design.bottom() - in.design.bottom()));
        }
        w.growth = bottom - (w.design.bottom() + w.shift);
    }
    // The band gets longer by the largest distance an item's bottom moved, which preserves the
    // space under it. With a height of 60 and a bottom that goes from 20 to 50, the band becomes
    // 90.
    double height = designHeight;
    for (Work &w : work) {
        w.bi.rect = QRectF(w.design.left(), w.design.top() + w.shift, w.design.width(), w.design.height() + w.growth);
        // An object reaching below the band's designed height still keeps the next band off it.
        height = std::max({height, designHeight + (w.bi.rect.bottom() - w.design.bottom()), w.bi.rect.bottom()});
        inst.items.push_back(std::move(w.bi));
    }
    inst.height = height;
    return inst;
}

// ---------------------------------------------------------------- texts

QString ReportEngine::defaultFormat(const QVariant &v) const
{
    // Bytes print as their text here (a list shows "(BLOB)" for them); the rest as lists show it.
    if (v.typeId() == QMetaType::QByteArray)
        return v.toString();
    return myProcs::TextoExibicao(v);
}

QString ReportEngine::resolveText(const ReportItem &item, bool *pageTokens) const
{
    QString s;
    // A field goes before a function, a function before a template, and plain text comes last.
    // Templates and plain text return directly, without prefix and suffix.
    if (!item.m_field.isEmpty()) {
        const QVariant v = m_ctx.value(item.m_field);
        s = item.m_format ? item.m_format(v) : defaultFormat(v);
    } else if (item.m_textFn) {
        s = item.m_textFn(m_ctx);
    } else if (item.m_template) {
        return expandTemplate(item.m_literal, pageTokens);
    } else {
        return item.m_literal;
    }
    // An empty value prints nothing at all, not a prefix or unit standing alone.
    if (s.isEmpty())
        return s;
    return item.m_prefix + s + item.m_suffix;
}

QString ReportEngine::expandTemplate(const QString &text, bool *pageTokens) const
{
    // Matches a bracket pair with no bracket inside, so of nested pairs the innermost is taken.
    // The text is scanned once, and brackets inside inserted values are not looked up here.
    static const QRegularExpression token(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    QString out;
    qsizetype pos = 0;
    auto it = token.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(pos, m.capturedStart() - pos);
        pos = m.capturedEnd();
        QString name = m.captured(1).trimmed();
        if (name.compare(QLatin1String("Page#"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("TotalPages#"), Qt::CaseInsensitive) == 0)
            name.chop(1);
        if (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("TotalPages"), Qt::CaseInsensitive) == 0) {
            if (pageTokens)
                *pageTokens = true;
            // The numbers are filled in by paint(), so the token is written back in the plain form
            // that pageTokensExpanded() searches for: "[ page# ]" becomes "[page]".
            out += QLatin1Char('[') + name + QLatin1Char(']');
        } else if (name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0) {
            out += m_ctx.m_now.date().toString(QStringLiteral("dd/MM/yyyy"));
        } else if (name.compare(QLatin1String("Time"), Qt::CaseInsensitive) == 0) {
            out += m_ctx.m_now.time().toString(QStringLiteral("hh:mm:ss"));
        } else if (m_ctx.m_vars.contains(name)) {
            out += defaultFormat(m_ctx.m_vars.value(name));
        } else {
            // A name found in no row leaves its token as written, brackets included, so ordinary
            // bracketed text survives. Snapshot keys are in lower case, hence toLower().
            bool known = false;
            for (const auto &row : m_ctx.m_rows)
                if ((row.snapshot && row.snapshot->contains(name.toLower())) || (row.source && row.source->hasField(name)))
                    known = true;
            out += known ? defaultFormat(m_ctx.value(name)) : m.captured(0);
        }
    }
    // Adds what follows the last token, or the whole text if there was none.
    out += text.mid(pos);
    return out;
}

int ReportEngine::textFlags(const ReportItem &item, const QString &text, double width, const QFont *font) const
{
    int flags = int(item.m_alignment);
    if (item.m_justified)
        flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignJustify;
    if (!item.m_wordWrap)
        return flags;
    // Words longer than the box are broken anywhere rather than run over its edge.
    QFontMetricsF fm(font ? *font : item.m_font, m_device);
    if (!text.contains(QLatin1Char('\n')) && fm.horizontalAdvance(text) <= width)
        return flags | Qt::TextWordWrap; // one line: no word of it is too long
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // One overlong word switches the whole text to breaking anywhere, because the flag applies to
    // the complete drawing call.
    for (const QString &w : words)
        if (fm.horizontalAdvance(w) > width)
            return flags | Qt::TextWrapAnywhere;
    return flags | Qt::TextWordWrap;
}

// Chooses the wrapping by the same rule as textFlags(). The two have to stay in step, or a box
// would be measured for other line breaks than those drawn.
double ReportEngine::textHeight(const QFont &font, double width, const QString &text) const
{
    QFontMetricsF fm(font, m_device);
    if (!text.contains(QLatin1Char('\n')) && fm.horizontalAdvance(text) <= width)
        return fm.height();
    int flags = Qt::TextWordWrap;
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString &w : words)
        if (fm.horizontalAdvance(w) > width)
            flags = Qt::TextWrapAnywhere;
    // The rectangle is practically endless in height, so the result is what the text needs at this
    // width.
    return fm.boundingRect(QRectF(0, 0, width, 1e9), flags, text).height();
}

// A document's lengths are pixels at 96 dpi. Laid out for another device, Qt scales its line
// heights, spacing, tab stops and pictures to that device's resolution, but not the left and
// right margins nor the first-line indent: these are scaled here, so a paragraph indented
// one inch on screen is indented one inch on paper.
static void scaleIndentsToDevice(QTextDocument *doc, const QPaintDevice *device)
{
    // At 600 dpi the factor is 6.25, so a margin of 96 becomes 600 pixels, one inch in both cases.
    const double factor = device->logicalDpiX() / 96.0;
    if (std::abs(factor - 1) < 1e-9)
        return;
    QTextCursor cursor(doc);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        if (f.leftMargin() == 0 && f.rightMargin() == 0 && f.textIndent() == 0)
            continue;
        f.setLeftMargin(f.leftMargin() * factor);
        f.setRightMargin(f.rightMargin() * factor);
        f.setTextIndent(f.textIndent() * factor);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(f);
    }
}

std::shared_ptr<QTextDocument> ReportEngine::makeDocument(const ReportItem &item, double width) const
{
    std::shared_ptr<QTextDocument> doc;
    if (item.m_document) {
        const std::shared_ptr<QTextDocument> source = item.m_document(m_ctx);
        if (!source || source->isEmpty())
            return {};
        // Works on a copy, because margins and width are changed below. Scaling the source itself
        // would enlarge its indents again each time the item is built.
        doc.reset(source->clone());
        scaleIndentsToDevice(doc.get(), m_device);
    } else {
        const QString text = resolveText(item, nullptr);
        if (text.isEmpty())
            return {};
        doc = std::make_shared<QTextDocument>();
        doc->setDefaultFont(item.m_font);
        QTextOption option;
        option.setAlignment(item.m_justified ? Qt::AlignJustify : (item.m_alignment & Qt::AlignHorizontal_Mask));
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        doc->setDefaultTextOption(option);
        doc->setPlainText(text);
    }
    // Without a margin the text starts at the item's edge, and document heights can be compared
    // directly with the item's rectangle.
    doc->setDocumentMargin(0);
    // Makes the layout measure in the device's pixels, the unit in which build() combines its line
    // ends with the band's rectangles.
    doc->documentLayout()->setPaintDevice(m_device);
    doc->setTextWidth(width);
    return doc;
}

// ---------------------------------------------------------------- painting

void ReportEngine::paint(QPainter &painter, const Page &page, int pageNumber, int totalPages) const
{
    // Items are drawn in the order they were placed, so later ones cover earlier ones.
    for (const Placed &p : page.items) {
        const ReportItem &item = *p.item;
        // A thin frame is at least one pixel wide, and the square caps close the corners where two
        // sides meet.
        const QPen framePen(item.m_color, std::max(1.0, px(item.m_frameWidth)), Qt::SolidLine, Qt::SquareCap);
        painter.save();
        // Sideways the clip leaves a millimetre for the width of the frame pen, but above and
        // below it is exact. A box split over two pages thus shows its top edge on the first and
        // its bottom edge on the second.
        if (p.sliced)
            painter.setClipRect(QRectF(p.rect.left() - px(1), p.sliceTop, p.rect.width() + px(2), p.sliceBottom - p.sliceTop));
        QRectF r = p.rect;
        if (item.m_fill.isValid() && item.kind() != ReportItem::Line)
            painter.fillRect(r, item.m_fill);
        switch (item.kind()) {
        case ReportItem::Text: {
            const QString text = p.pageTokens ? pageTokensExpanded(p.text, pageNumber, totalPages) : p.text;
            if (!text.isEmpty()) {
                painter.setFont(item.m_font);
                painter.setPen(item.m_color);
                if (!item.m_stretch || !item.m_wordWrap)
                    painter.setClipRect(r, Qt::IntersectClip); // never over the neighbours
                if (item.m_shrinkMin > 0) {
                    // The largest size, in quarter points, at which the whole text fits the box;
                    // measured a little narrower, so that a line ending right at the edge, which
                    // drawing may still wrap, counts as wrapped.
                    QFont font = item.m_font;
                    // A font sized in pixels reports -1 here, so the loop does not run and the
                    // font stays as it is. From 10 points with a minimum of 8 there are at most
                    // eight steps.
                    double size = font.pointSizeF();
                    while (size - 0.25 >= item.m_shrinkMin - 1e-9
                           && textHeight(font, r.width() * 0.98, text) > r.height() + kEpsilon) {
                        size -= 0.25;
                        font.setPointSizeF(size);
                    }
                    painter.setFont(font);
                    // The flags are worked out for the reduced font, in which a word that was too
                    // long may now fit.
                    painter.drawText(r, textFlags(item, text, r.width(), &font), text);
                    break;
                }
                painter.drawText(r, p.pageTokens ? textFlags(item, text, r.width()) : p.textFlags, text);
            }
            break;
        }
        case ReportItem::Flow: {
            // Document coordinate docTop lands on the top of this page's slice.
            painter.translate(r.left(), p.sliceTop - p.docTop);
            // Lines that only touch the slice's edges belong to the neighbouring page: drawing
            // them clipped would still put their text into the file twice.
            const double edge = std::min(0.5, (p.docBottom - p.docTop) / 4);
            const QRectF clip(0, p.docTop + edge, r.width(), p.docBottom - p.docTop - 2 * edge);
            p.doc->drawContents(&painter, clip);
            break;
        }
        case ReportItem::Image: {
            // Fits the picture inside the box without distortion: 200 by 100 in a box of 50 by 50
            // becomes 50 by 25. The alignment then places it, centred in a direction for which no
            // edge is given.
            QSizeF size = QSizeF(p.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(0, 0), size);
            const Qt::Alignment a = item.m_alignment;
            const double x = (a & Qt::AlignLeft) ? r.left() : (a & Qt::AlignRight) ? r.right() - size.width()
                                                                                   : r.center().x() - size.width() / 2;
            const double y = (a & Qt::AlignTop) ? r.top() : (a & Qt::AlignBottom) ? r.bottom() - size.height()
                                                                                  : r.center().y() - size.height() / 2;
            target.moveTo(x, y);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, p.image);
            break;
        }
        case ReportItem::Barcode39: {
            // If encoding would change the text, the item can show it as ordinary wrapped text
            // instead of bars that say something else.
            if (item.m_plainWhenNotAscii && Code39::encodableText(p.text) != p.text) {
                painter.setFont(item.m_font);
                painter.setPen(item.m_color);
                painter.setClipRect(r, Qt::IntersectClip);
                painter.drawText(r, Qt::AlignCenter | Qt::TextWrapAnywhere, p.text);
                break;
            }
            QRectF bars = r;
            if (item.m_showText) {
                // The caption says what the bars say: a character they cannot carry is a '?'
                // in both.
                QFontMetricsF fm(item.m_font, painter.device());
                // The bars give up one text line for the caption, but keep at least one pixel in a
                // very low box.
                bars.setHeight(std::max(1.0, r.height() - fm.height()));
                painter.setFont(item.m_font);
                painter.setPen(item.m_color);
                painter.drawText(QRectF(r.left(), bars.bottom(), r.width(), fm.height()), Qt::AlignCenter,
                                 Code39::encodableText(p.text));
            }
            Code39::paint(painter, bars, p.text);
            break;
        }
        case ReportItem::Line:
            painter.setPen(framePen);
            // Drawn corner to corner: no height gives a horizontal line, no width a vertical one,
            // and both a diagonal.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        // A box has no content of its own: the fill above and the frame below make it up.
        case ReportItem::Box:
            break;
        }
        // The frame comes after the content so that fills, pictures and text do not cover it.
        if (item.m_frameSides != ReportItem::NoSide) {
            painter.setPen(framePen);
            if (item.m_frameSides & ReportItem::Left)
                painter.drawLine(r.topLeft(), r.bottomLeft());
            if (item.m_frameSides & ReportItem::Right)
                painter.drawLine(r.topRight(), r.bottomRight());
            if (item.m_frameSides & ReportItem::Top)
                painter.drawLine(r.topLeft(), r.topRight());
            if (item.m_frameSides & ReportItem::Bottom)
                painter.drawLine(r.bottomLeft(), r.bottomRight());
        }
        painter.restore();
    }
}
