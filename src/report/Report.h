#pragma once
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

#include "ReportRows.h"

class QPagedPaintDevice;
class QTextDocument;
class QWidget;
class Report;

// A banded report: a layout described by its bands and their objects, walked over a row
// source and rendered to a preview, a printer or a PDF file. Every position and size is in
// millimetres, relative to the band's top-left corner inside the page margins.
//
//   Report r;
//   r.setPage(QPageLayout::Landscape, 10);
//   auto &title = r.band(ReportBand::Title, 25);
//   title.label({0, 0, 277, 8}, "Relatório").setFont(ReportFonts::font("Arial", 14, true));
//   auto &det = r.band(ReportBand::Detail, 5);
//   det.field({0, 0, 60, 5}, "Pac_Nome");
//   r.band(ReportBand::PageFooter, 6).text({0, 0, 277, 5}, "Página [Page] de [TotalPages]");
//   r.setRows(&rows);
//   r.exportPdf(path);

// What the report's hooks, conditions and computed texts see while it is being laid out.
class ReportContext
{
public:
    // A field of the current row (the innermost sub-detail row that has it, then its master).
    // Group footers and the summary see the last row of what they close.
    QVariant value(const QString &field) const;
    QByteArray blob(const QString &field) const;
    // True when the field is not null and its text, trimmed, is not empty.
    bool hasValue(const QString &field) const;
    QString text(const QString &field) const { return value(field).toString(); }

    // Report variables: those the caller set, running totals and counts, and any a hook sets.
    QVariant variable(const QString &name) const { return m_vars.value(name); }
    double number(const QString &name) const { return m_vars.value(name).toDouble(); }
    void setVariable(const QString &name, const QVariant &value) { m_vars.insert(name, value); }

    int page() const { return m_page; } // the page being laid out, from 1
    QDateTime now() const { return m_now; }
    const Report &report() const { return *m_report; }

private:
    friend class ReportEngine;
    struct RowView
    {
        const ReportRowSource *source = nullptr;
        const QHash<QString, QVariant> *snapshot = nullptr; // keys in lower case
    };
    std::vector<RowView> m_rows;
    QVariantMap m_vars;
    int m_page = 1;
    QDateTime m_now;
    const Report *m_report = nullptr;
};

using ReportCondition = std::function<bool(const ReportContext &)>;
using ReportHook = std::function<void(ReportContext &)>;
using ReportTextFn = std::function<QString(const ReportContext &)>;
using ReportFormatter = std::function<QString(const QVariant &)>;
using ReportDocumentFn = std::function<std::shared_ptr<QTextDocument>(const ReportContext &)>;

// One object of a band.
class ReportItem
{
public:
    enum Kind {
        Text,     // one text in its box: wraps, and grows its band when it needs more lines
        Flow,     // plain or rich text that flows over as many pages as it needs
        Box,      // a framed (and optionally filled) rectangle
        Line,     // a line from the top-left to the bottom-right corner of its rectangle
        Image,    // a picture stretched into its box keeping its proportion
        Barcode39 // a Code 39 (full ASCII) barcode of its text
    };
    enum Side { NoSide = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, AllSides = 15 };

    ReportItem(Kind kind, const QRectF &rectMm);

    ReportItem &setName(const QString &name) { m_name = name; return *this; }
    // Replaces what a text object prints with a fixed text (a caller filling a label by name).
    ReportItem &setText(const QString &text);
    ReportItem &setFont(const QFont &font);
    ReportItem &setBold(bool bold = true);
    ReportItem &setFontSize(double points);
    ReportItem &setAlignment(Qt::Alignment alignment) { m_alignment = alignment; return *this; }
    ReportItem &alignRight() { return setAlignment(Qt::AlignRight | Qt::AlignVCenter); }
    ReportItem &alignCenter() { return setAlignment(Qt::AlignCenter); }
    ReportItem &setJustified(bool on = true) { m_justified = on; return *this; }
    ReportItem &setColor(const QColor &color) { m_color = color; return *this; }
    ReportItem &setFill(const QColor &color) { m_fill = color; return *this; }
    ReportItem &setFrame(int sides = AllSides, double widthMm = 0.2) { m_frameSides = sides; m_frameWidth = widthMm; return *this; }
    ReportItem &setLineWidth(double widthMm) { m_frameWidth = widthMm; return *this; }
    // A text that fits its box never grows it; with stretching off a long text is cut at the box.
    ReportItem &setStretch(bool on) { m_stretch = on; return *this; }
    ReportItem &setWordWrap(bool on) { m_wordWrap = on; return *this; }
    ReportItem &setVisible(bool visible) { m_visible = visible; return *this; }
    ReportItem &setPrintWhen(ReportCondition condition) { m_printWhen = std::move(condition); return *this; }
    // Printed only when the field has a value (see ReportContext::hasValue).
    ReportItem &printWhenHasValue(const QString &field);
    // Texts of fields: how the value is written, and texts around it (omitted with an empty value).
    ReportItem &setFormat(ReportFormatter format) { m_format = std::move(format); return *this; }
    ReportItem &setPrefix(const QString &prefix) { m_prefix = prefix; return *this; }
    ReportItem &setSuffix(const QString &suffix) { m_suffix = suffix; return *this; }
    // Barcode: print under the bars the text they carry (see Code39::encodableText).
    ReportItem &setShowText(bool on) { m_showText = on; return *this; }
    // Barcode: a text the bars cannot carry whole (outside ASCII) prints as plain text in the
    // box, without bars, rather than bars that say something else.
    ReportItem &setTextWithoutBarsWhenNotAscii(bool on = true) { m_plainWhenNotAscii = on; return *this; }
    // Text: a value too long for its box is printed in a smaller font, down to minPoints, so
    // it stays whole inside the box; the box never grows (0 turns it off).
    ReportItem &setShrinkToFit(double minPoints) { m_shrinkMin = minPoints; if (minPoints > 0) m_stretch = false; return *this; }

    Kind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    // The row field a text object prints (empty when it prints something else).
    const QString &fieldName() const { return m_field; }
    QRectF rect() const { return m_rect; }
    const QFont &font() const { return m_font; }
    int frameSides() const { return m_frameSides; }
    bool isVisible() const { return m_visible; }

private:
    friend class Report;
    friend class ReportBand;
    friend class ReportEngine;
    friend class ReportExport;
    Kind m_kind;
    QRectF m_rect;
    QString m_name;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_justified = false;
    QColor m_color = Qt::black;
    QColor m_fill;
    int m_frameSides = NoSide;
    double m_frameWidth = 0.2;
    bool m_stretch = true;
    bool m_wordWrap = true;
    bool m_visible = true;
    bool m_showText = false;
    bool m_plainWhenNotAscii = false;
    double m_shrinkMin = 0;
    ReportCondition m_printWhen;

    // Where the content comes from: exactly one of these is used, by kind.
    QString m_literal;         // fixed text
    bool m_template = false;   // m_literal holds [Tokens] to expand
    QString m_field;           // a field of the row
    ReportTextFn m_textFn;     // a computed text
    ReportFormatter m_format;
    QString m_prefix, m_suffix;
    ReportDocumentFn m_document; // rich text
    QString m_imageName;         // an image the caller passed (Report::setImage)
    QString m_imageField;        // or a blob field holding one
};

class ReportBand
{
public:
    enum Kind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, SubDetail, GroupFooter, Summary, PageFooter };

    ReportBand(Kind kind, double heightMm) : m_kind(kind), m_height(heightMm) {}

    // Objects. Texts with [Tokens] expand [Page], [TotalPages] (also written [Page#] and
    // [TotalPages#]), [Date], [Time], report variables and fields of the row, in that order.
    ReportItem &label(const QRectF &rectMm, const QString &text);
    ReportItem &text(const QRectF &rectMm, const QString &templateText);
    ReportItem &field(const QRectF &rectMm, const QString &field);
    ReportItem &expr(const QRectF &rectMm, ReportTextFn fn);
    // Flowing text: a field, a fixed text or a computed text; justified with setJustified().
    ReportItem &memo(const QRectF &rectMm, const QString &field);
    ReportItem &memoText(const QRectF &rectMm, ReportTextFn fn);
    ReportItem &richText(const QRectF &rectMm, ReportDocumentFn document);
    ReportItem &richText(const QRectF &rectMm, std::shared_ptr<QTextDocument> document);
    ReportItem &box(const QRectF &rectMm, double lineWidthMm = 0.2);
    ReportItem &hLine(double xMm, double yMm, double widthMm, double lineWidthMm = 0.2);
    ReportItem &vLine(double xMm, double yMm, double heightMm, double lineWidthMm = 0.2);
    ReportItem &image(const QRectF &rectMm, const QString &imageName);
    ReportItem &imageField(const QRectF &rectMm, const QString &blobField);
    ReportItem &barcode39(const QRectF &rectMm, const QString &field);
    ReportItem &barcode39(const QRectF &rectMm, ReportTextFn fn);

    ReportBand &setPrintWhen(ReportCondition condition) { m_printWhen = std::move(condition); return *this; }
    ReportBand &setBeforePrint(ReportHook hook) { m_beforePrint = std::move(hook); return *this; }
    // Page header on the first page only; page footer on the last page only.
    ReportBand &setFirstPageOnly(bool on = true) { m_firstPageOnly = on; return *this; }
    ReportBand &setLastPageOnly(bool on = true) { m_lastPageOnly = on; return *this; }
    // The band goes to a new page rather than stay alone at the bottom of one, apart from the
    // band after it (on by default for group headers).
    ReportBand &setKeepWithNext(bool on = true) { m_keepWithNext = on; return *this; }
    ReportBand &setName(const QString &name) { m_name = name; return *this; }

    Kind kind() const { return m_kind; }
    double height() const { return m_height; }
    const QString &name() const { return m_name; }
    ReportItem *item(const QString &name) const;
    const std::vector<std::unique_ptr<ReportItem>> &items() const { return m_items; }

private:
    friend class ReportEngine;
    friend class Report;
    friend class ReportExport;
    ReportItem &add(std::unique_ptr<ReportItem> item);
    Kind m_kind;
    double m_height;
    QString m_name;
    std::vector<std::unique_ptr<ReportItem>> m_items;
    ReportCondition m_printWhen;
    ReportHook m_beforePrint;
    bool m_firstPageOnly = false;
    bool m_lastPageOnly = false;
    bool m_keepWithNext = false;
};

// A group: its header prints when its key changes (and on the first row), its footer after
// the last row with the key. Groups nest in the order they are added, outermost first.
struct ReportGroup
{
    QString name;
    std::function<QString(const ReportContext &)> key;
    ReportBand *header = nullptr;
    ReportBand *footer = nullptr;
};

// Rows printed under each detail row (master and detail): the function returns the source of
// the current master row's detail rows (owned by the caller, valid until the next call).
struct ReportSubDetail
{
    std::function<ReportRowSource *(const ReportContext &)> rows;
    ReportBand *header = nullptr;
    ReportBand *detail = nullptr;
    ReportBand *footer = nullptr;
    // Header and footer print even when the master row has no detail rows.
    bool printWhenEmpty = false;
};

enum class ReportResult { Done, Empty, Cancelled, Failed };

// The files a report exports to (the preview's "Exportar" choice).
enum class ReportFormat { Pdf, Html, Xlsx, Rtf };

class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // A4 with margins in millimetres (left, top, right, bottom).
    void setPage(QPageLayout::Orientation orientation, double marginMm = 10);
    void setPage(QPageLayout::Orientation orientation, double left, double top, double right, double bottom);
    QPageLayout pageLayout() const { return m_pageLayout; }
    double contentWidth() const; // mm between the side margins

    void setTitle(const QString &title) { m_title = title; } // document title (window, PDF)
    QString title() const { return m_title; }

    // Bands. Title, page header, column header, detail, summary and page footer are one each;
    // asking again returns the same band (its height updated).
    ReportBand &band(ReportBand::Kind kind, double heightMm);
    ReportBand *findBand(ReportBand::Kind kind) const;
    // Every band, groups' and sub-details' included, in the order they were added.
    const std::vector<std::unique_ptr<ReportBand>> &bands() const { return m_bands; }
    // A group by fields (their texts joined) or by a key function; returns the group to
    // which header and footer bands are attached with groupHeader/groupFooter.
    ReportGroup &addGroup(const QString &name, const QStringList &fields);
    ReportGroup &addGroup(const QString &name, std::function<QString(const ReportContext &)> key);
    ReportBand &groupHeader(ReportGroup &group, double heightMm);
    ReportBand &groupFooter(ReportGroup &group, double heightMm);
    ReportSubDetail &addSubDetail(std::function<ReportRowSource *(const ReportContext &)> rows,
                                  double detailHeightMm);
    ReportBand &subDetailHeader(ReportSubDetail &sub, double heightMm);
    ReportBand &subDetailFooter(ReportSubDetail &sub, double heightMm);

    // Running totals and counts, kept as report variables. resetGroup names the group whose
    // header restarts them, "[Page]" for page totals (printed by the page footer); empty for
    // the whole report. A sum adds the field's number on every
    // detail row where it is not empty; a count counts detail rows.
    void addSum(const QString &variable, const QString &field, const QString &resetGroup = {});
    void addSum(const QString &variable, std::function<double(const ReportContext &)> value,
                const QString &resetGroup = {});
    void addCount(const QString &variable, const QString &resetGroup = {});

    // The rows (not owned). Without rows the detail band prints once, for one-record layouts.
    void setRows(ReportRowSource *rows) { m_rows = rows; }
    ReportRowSource *rows() const { return m_rows; }

    void setVariable(const QString &name, const QVariant &value) { m_variables.insert(name, value); }
    QVariant variable(const QString &name) const { return m_variables.value(name); }
    const QVariantMap &variables() const { return m_variables; }
    // Pictures the caller passes (the clinic logo); a null image prints nothing.
    void setImage(const QString &name, const QImage &image) { m_images.insert(name, image); }
    void setLogo(const QImage &image) { setImage(QStringLiteral("Logo"), image); }
    QImage image(const QString &name) const { return m_images.value(name); }
    // The date and time printed by [Date] and [Time]; the clock when not set.
    void setNow(const QDateTime &now) { m_now = now; }

    // Objects by name, in any band; hiding one before printing leaves its place blank.
    ReportItem *item(const QString &name) const;
    bool hide(const QString &name);

    // Outputs. Each tells Empty, opening nothing and writing nothing, when the rows are empty.
    // Every export walks the pages as they are laid out and keeps none of them, so a long
    // report exports in the memory of one page.
    ReportResult exportPdf(const QString &path, QString *error = nullptr) const;
    // One self-contained page: the bands in order (page headers once, the last page footer at
    // the end), texts with their weight, size and alignment, detail bands as table rows,
    // pictures inside the file.
    ReportResult exportHtml(const QString &path, QString *error = nullptr) const;
    // A spreadsheet of one sheet: a row per line of every band (the column header once), a
    // cell per object in the columns of the detail band; money, numbers and dates as values
    // with their display format. Needs libxlsxwriter, loaded the first time.
    ReportResult exportXlsx(const QString &path, QString *error = nullptr) const;
    // A word-processor document: texts with bold, italic, size and alignment, detail bands and
    // lines of several objects as table rows, pictures, a page break per page.
    ReportResult exportRtf(const QString &path, QString *error = nullptr) const;
    ReportResult exportTo(ReportFormat format, const QString &path, QString *error = nullptr) const;
    // The save chooser's filter of the four formats ("Desc|*.ext|..."), PDF first, and the
    // format a file name asks for by its extension (PDF for any other).
    static QString exportFilter();
    static ReportFormat formatOfPath(const QString &path);
    static QString suffixOf(ReportFormat format);
    // Prints kept as records: the PDF is PDF/A-1b (fonts embedded, the PDF/A identification in
    // its metadata), and the preview opens the file in the desktop's reader once it is saved.
    void setArchivalPdf(bool on) { m_archivalPdf = on; }
    bool archivalPdf() const { return m_archivalPdf; }
    // The preview (maximised, fitted to the page width) with print and "Exportar".
    ReportResult preview(QWidget *parent = nullptr) const;
    // Printing without preview through the printer service; askPrinter false prints on the
    // default printer without asking.
    ReportResult print(bool askPrinter = true) const;
    // Lays out and paints every page on a device whose page layout was set from pageLayout().
    // Returns the number of pages, 0 when the rows are empty, -1 when painting failed.
    int render(QPagedPaintDevice *device) const;
    bool isEmpty() const;

private:
    friend class ReportEngine;
    friend class ReportExport;
    bool printsPageTotal() const; // some text prints [TotalPages]
    struct Aggregate
    {
        QString variable;
        QString resetGroup;
        bool count = false;
        std::function<double(const ReportContext &)> value;
    };

    QPageLayout m_pageLayout;
    QString m_title;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    std::vector<std::unique_ptr<ReportSubDetail>> m_subDetails;
    std::vector<Aggregate> m_aggregates;
    ReportRowSource *m_rows = nullptr;
    QVariantMap m_variables;
    QHash<QString, QImage> m_images;
    // A preview pins the moment it opens, so its pages, its print and its PDF all show one time.
    mutable QDateTime m_now;
    bool m_archivalPdf = false;
};
