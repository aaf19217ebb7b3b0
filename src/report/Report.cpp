/*
 * Builds the model of a banded report and drives its rendering. The band methods create items and
 * the Report owns the bands, groups and sub-details, which refer to one another by raw pointers
 * into the report's lists. Conditions and computed texts read row data through ReportContext,
 * which searches from the innermost row outwards. render() hands the finished model to
 * ReportEngine and paints each page as it arrives, and exportPdf() wraps that in a file that
 * replaces its target only on success.
 */
#include "Report.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include "ReportEngine.h"
#include "ReportFonts.h"
#include "WriteFailure.h"

// ---------------------------------------------------------------- context

QVariant ReportContext::value(const QString &field) const
{
    // The last entry is the innermost row, so a detail field hides a master field of the same
    // name. The first row that has the field decides, even when its value there is null; the
    // search does not go on to the master. Snapshot keys are lower case, hence the toLower().
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
        if (it->snapshot) {
            const auto found = it->snapshot->constFind(field.toLower());
            if (found != it->snapshot->cend())
                return found.value();
        } else if (it->source && it->source->hasField(field)) {
            return it->source->value(field);
        }
    }
    return {};
}

QByteArray ReportContext::blob(const QString &field) const
{
    // Same search order as value(), so a picture and a text of the same field come from the same
    // row.
    for (auto it = m_rows.rbegin(); it != m_rows.rend(); ++it) {
        if (it->snapshot) {
            const auto found = it->snapshot->constFind(field.toLower());
            if (found != it->snapshot->cend())
                return found.value().toByteArray();
        } else if (it->source && it->source->hasField(field)) {
            return it->source->blob(field);
        }
    }
    return {};
}

// A field holding only spaces counts as empty, while a numeric 0 counts as a value because its
// text is "0".
bool ReportContext::hasValue(const QString &field) const
{
    const QVariant v = value(field);
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

// ---------------------------------------------------------------- items

ReportItem::ReportItem(Kind kind, const QRectF &rectMm)
    : m_kind(kind), m_rect(rectMm), m_font(ReportFonts::font(QStringLiteral("Arial"), 8))
{
}

ReportItem &ReportItem::setFont(const QFont &font)
{
    m_font = font;
    // Only the family is replaced, so the size, weight and style the caller asked for survive the
    // substitution.
    const QString family = ReportFonts::substitute(font.family());
    if (family != font.family())
        m_font.setFamily(family);
    return *this;
}

// Also drops the field, the computed text and the token expansion, so square brackets in the new
// text print as written. Format, prefix and suffix are left as they were.
ReportItem &ReportItem::setText(const QString &text)
{
    m_literal = text;
    m_template = false;
    m_field.clear();
    m_textFn = nullptr;
    return *this;
}

ReportItem &ReportItem::setBold(bool bold)
{
    m_font.setBold(bold);
    return *this;
}

ReportItem &ReportItem::setFontSize(double points)
{
    m_font.setPointSizeF(points);
    return *this;
}

ReportItem &ReportItem::printWhenHasValue(const QString &field)
{
    // There is one condition per item: this replaces an earlier setPrintWhen(), and a later one
    // replaces this.
    m_printWhen = [field](const ReportContext &c) { return c.hasValue(field); };
    return *this;
}

// ---------------------------------------------------------------- bands

ReportItem &ReportBand::add(std::unique_ptr<ReportItem> item)
{
    // Items live on the heap, so the returned reference stays valid while the vector grows and
    // callers can keep chaining setters on it.
    m_items.push_back(std::move(item));
    return *m_items.back();
}

ReportItem &ReportBand::label(const QRectF &r, const QString &text)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Text, r);
    it->m_literal = text;
    return add(std::move(it));
}

ReportItem &ReportBand::text(const QRectF &r, const QString &templateText)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Text, r);
    it->m_literal = templateText;
    it->m_template = true;
    return add(std::move(it));
}

ReportItem &ReportBand::field(const QRectF &r, const QString &field)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Text, r);
    it->m_field = field;
    return add(std::move(it));
}

ReportItem &ReportBand::expr(const QRectF &r, ReportTextFn fn)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Text, r);
    it->m_textFn = std::move(fn);
    return add(std::move(it));
}

ReportItem &ReportBand::memo(const QRectF &r, const QString &field)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Flow, r);
    it->m_field = field;
    return add(std::move(it));
}

ReportItem &ReportBand::memoText(const QRectF &r, ReportTextFn fn)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Flow, r);
    it->m_textFn = std::move(fn);
    return add(std::move(it));
}

ReportItem &ReportBand::richText(const QRectF &r, ReportDocumentFn document)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Flow, r);
    it->m_document = std::move(document);
    return add(std::move(it));
}

ReportItem &ReportBand::richText(const QRectF &r, std::shared_ptr<QTextDocument> document)
{
    // The lambda holds a share of the document, which keeps it alive as long as the item and gives
    // every rendering the same object.
    return richText(r, [document](const ReportContext &) { return document; });
}

ReportItem &ReportBand::box(const QRectF &r, double lineWidthMm)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Box, r);
    it->m_frameSides = ReportItem::AllSides;
    it->m_frameWidth = lineWidthMm;
    return add(std::move(it));
}

ReportItem &ReportBand::hLine(double x, double y, double w, double lineWidthMm)
{
    // A line runs between opposite corners of its rectangle, so zero height makes it horizontal;
    // vLine() uses zero width in the same way.
    auto it = std::make_unique<ReportItem>(ReportItem::Line, QRectF(x, y, w, 0));
    it->m_frameWidth = lineWidthMm;
    return add(std::move(it));
}

ReportItem &ReportBand::vLine(double x, double y, double h, double lineWidthMm)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Line, QRectF(x, y, 0, h));
    it->m_frameWidth = lineWidthMm;
    return add(std::move(it));
}

ReportItem &ReportBand::image(const QRectF &r, const QString &imageName)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Image, r);
    it->m_imageName = imageName;
    it->m_alignment = Qt::AlignCenter;
    return add(std::move(it));
}

ReportItem &ReportBand::imageField(const QRectF &r, const QString &blobField)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Image, r);
    it->m_imageField = blobField;
    it->m_alignment = Qt::AlignCenter;
    return add(std::move(it));
}

ReportItem &ReportBand::barcode39(const QRectF &r, const QString &field)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Barcode39, r);
    it->m_field = field;
    it->m_alignment = Qt::AlignCenter;
    return add(std::move(it));
}

ReportItem &ReportBand::barcode39(const QRectF &r, ReportTextFn fn)
{
    auto it = std::make_unique<ReportItem>(ReportItem::Barcode39, r);
    it->m_textFn = std::move(fn);
    it->m_alignment = Qt::AlignCenter;
    return add(std::move(it));
}

// Returns the first item with the name in the order added, or null when there is none.
ReportItem *ReportBand::item(const QString &name) const
{
    for (const auto &it : m_items)
        if (it->m_name == name)
            return it.get();
    return nullptr;
}

// ---------------------------------------------------------------- report

Report::Report()
{
    setPage(QPageLayout::Portrait, 10);
}

Report::~Report() = default;

void Report::setPage(QPageLayout::Orientation orientation, double marginMm)
{
    setPage(orientation, marginMm, marginMm, marginMm, marginMm);
}

void Report::setPage(QPageLayout::Orientation orientation, double left, double top, double right, double bottom)
{
    m_pageLayout = QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(left, top, right, bottom),
                               QPageLayout::Millimeter);
}

// With 10 mm margins this is 210 - 20 = 190 in portrait and 297 - 20 = 277 in landscape.
double Report::contentWidth() const
{
    return m_pageLayout.paintRect(QPageLayout::Millimeter).width();
}

ReportBand &Report::band(ReportBand::Kind kind, double heightMm)
{
    // Group and sub-detail kinds may occur many times, so they are appended on each call. A band
    // made here is tied to no ReportGroup or ReportSubDetail; groupHeader(), groupFooter(),
    // addSubDetail() and the subDetail methods set those pointers.
    const bool single = kind != ReportBand::GroupHeader && kind != ReportBand::GroupFooter
                        && kind != ReportBand::SubDetail;
    if (single) {
        if (ReportBand *b = findBand(kind)) {
            // Items already added to the band are kept; only the height changes.
            b->m_height = heightMm;
            return *b;
        }
    }
    m_bands.push_back(std::make_unique<ReportBand>(kind, heightMm));
    return *m_bands.back();
}

ReportBand *Report::findBand(ReportBand::Kind kind) const
{
    for (const auto &b : m_bands)
        if (b->kind() == kind)
            return b.get();
    return nullptr;
}

ReportGroup &Report::addGroup(const QString &name, const QStringList &fields)
{
    return addGroup(name, [fields](const ReportContext &c) {
        QString key;
        // The separator keeps neighbouring fields apart: "AB" + "C" and "A" + "BC" would otherwise
        // both give "ABC" and two groups would run together. A null field and an empty one give
        // the same key.
        for (const QString &f : fields)
            key += c.value(f).toString() + QChar(0x1f);
        return key;
    });
}

ReportGroup &Report::addGroup(const QString &name, std::function<QString(const ReportContext &)> key)
{
    auto g = std::make_unique<ReportGroup>();
    g->name = name;
    g->key = std::move(key);
    // The order of this list is the nesting order, so outer groups must be added first. The
    // returned reference stays valid when more groups are added, as the vector holds pointers.
    m_groups.push_back(std::move(g));
    return *m_groups.back();
}

ReportBand &Report::groupHeader(ReportGroup &group, double heightMm)
{
    // Call this once per group: a second call points the group at a new band while the earlier one
    // remains in m_bands. The band belongs to the report, and the group only refers to it.
    m_bands.push_back(std::make_unique<ReportBand>(ReportBand::GroupHeader, heightMm));
    group.header = m_bands.back().get();
    // Keep-with-next is switched on here and in subDetailHeader(), not in the ReportBand
    // constructor, so a header made through band() does not have it.
    group.header->setKeepWithNext();
    return *group.header;
}

ReportBand &Report::groupFooter(ReportGroup &group, double heightMm)
{
    m_bands.push_back(std::make_unique<ReportBand>(ReportBand::GroupFooter, heightMm));
    group.footer = m_bands.back().get();
    return *group.footer;
}

// The detail band is created together with the sub-detail, while header and footer stay null until
// they are attached.
ReportSubDetail &Report::addSubDetail(std::function<ReportRowSource *(const ReportContext &)> rows,
                                      double detailHeightMm)
{
    auto s = std::make_unique<ReportSubDetail>();
    s->rows = std::move(rows);
    m_bands.push_back(std::make_unique<ReportBand>(ReportBand::SubDetail, detailHeightMm));
    s->detail = m_bands.back().get();
    m_subDetails.push_back(std::move(s));
    return *m_subDetails.back();
}

ReportBand &Report::subDetailHeader(ReportSubDetail &sub, double heightMm)
{
    // Sub-detail headers share the GroupHeader kind with real groups, as footers share
    // GroupFooter. The kind alone cannot tell them apart, and findBand() returns whichever was
    // added first.
    m_bands.push_back(std::make_unique<ReportBand>(ReportBand::GroupHeader, heightMm));
    sub.header = m_bands.back().get();
    sub.header->setKeepWithNext();
    return *sub.header;
}

ReportBand &Report::subDetailFooter(ReportSubDetail &sub, double heightMm)
{
    m_bands.push_back(std::make_unique<ReportBand>(ReportBand::GroupFooter, heightMm));
    sub.footer = m_bands.back().get();
    return *sub.footer;
}

void Report::addSum(const QString &variable, const QString &field, const QString &resetGroup)
{
    addSum(variable, [field](const ReportContext &c) {
        // Empty fields add 0, and so does text that does not convert to a number.
        return c.hasValue(field) ? c.value(field).toDouble() : 0.0;
    }, resetGroup);
}

void Report::addSum(const QString &variable, std::function<double(const ReportContext &)> value,
                    const QString &resetGroup)
{
    m_aggregates.push_back({variable, resetGroup, false, std::move(value)});
}

void Report::addCount(const QString &variable, const QString &resetGroup)
{
    // A count has no value function, so code that walks the aggregates must test the count flag
    // before calling value; calling an empty std::function throws.
    m_aggregates.push_back({variable, resetGroup, true, {}});
}

// Bands are searched in the order they were added, and the first match wins even if the name
// occurs again later.
ReportItem *Report::item(const QString &name) const
{
    for (const auto &b : m_bands)
        if (ReportItem *it = b->item(name))
            return it;
    return nullptr;
}

// Unlike item(), this acts on every item with the name, in all bands. The result is false when
// nothing matched, and an empty name matches every item that was never named.
bool Report::hide(const QString &name)
{
    bool found = false;
    for (const auto &b : m_bands)
        for (const auto &it : b->items())
            if (it->name() == name) {
                it->setVisible(false);
                found = true;
            }
    return found;
}

bool Report::isEmpty() const
{
    // A report without a source is a one-record layout that still has to print, so it does not
    // count as empty.
    if (!m_rows)
        return false;
    // The test moves the source to its first row, so a position the caller held before is lost.
    m_rows->first();
    return m_rows->eof();
}

int Report::render(QPagedPaintDevice *device) const
{
    if (isEmpty())
        return 0;
    ReportFonts::install();
    // Set before the painter begins, because the first page is opened at that point and takes the
    // layout then in force.
    device->setPageLayout(m_pageLayout);
    ReportEngine engine(*this, device);
    // Pages are painted as they are laid out; "de [TotalPages]" needs the count first, from a
    // run that keeps nothing else.
    const int total = printsPageTotal() ? engine.run({}) : 0;
    QPainter painter;
    if (!painter.begin(device))
        return -1;
    bool failed = false;
    const int pages = engine.run([&](const ReportEngine::Page &page, int number) {
        if (failed)
            return;
        // begin() has already opened the first page, so three pages need only two newPage() calls.
        // After a failure the callback ignores the remaining pages, since it has no way to stop
        // the engine.
        if (number > 1 && !device->newPage()) {
            failed = true;
            return;
        }
        engine.paint(painter, page, number, total);
    });
    // end() stands first so that it runs even after a failed page; with the operands swapped, the
    // short circuit would skip it.
    if (!painter.end() || failed)
        return -1;
    return pages;
}

bool Report::printsPageTotal() const
{
    // Only template texts are examined, because labels print their brackets literally. The
    // substring match also covers the "[TotalPages#]" form, and a false result saves render() a
    // complete extra layout run.
    for (const auto &band : m_bands)
        for (const auto &item : band->items())
            if (item->m_template && item->m_literal.contains(QLatin1String("TotalPages"), Qt::CaseInsensitive))
                return true;
    return false;
}

ReportResult Report::exportPdf(const QString &path, QString *error) const
{
    // Checked before the file is opened, so an empty report leaves an existing file untouched and
    // is reported as Empty rather than Failed.
    if (isEmpty())
        return ReportResult::Empty;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // on the way keeps the previous content of the path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = WriteFailure::message(file, path);
        return ReportResult::Failed;
    }
    int pages = 0;
    {
        // The inner scope destroys the writer, which writes into the file, before the file is
        // committed or cancelled.
        QPdfWriter writer(&file);
        // Must come before render(), which lays out for this device; at 600 dpi one millimetre is
        // about 23.6 device units.
        writer.setResolution(600);
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("Vestrel"));
        if (m_archivalPdf)
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        pages = render(&writer);
    }
    // Covers both -1 for a painting failure and 0 for no pages; neither may replace the target.
    if (pages <= 0) {
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("Não foi possível gerar o PDF.");
        return ReportResult::Failed;
    }
    // Late write errors, such as a full disk, can first show up here, so success is reported only
    // after the commit.
    if (!file.commit()) {
        if (error)
            *error = WriteFailure::message(file, path);
        return ReportResult::Failed;
    }
    return ReportResult::Done;
}
