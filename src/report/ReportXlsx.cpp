// The spreadsheet export, on libxlsxwriter loaded the first time a spreadsheet is written (the
// program does not load it at start; see BibliotecaDinamica).
#include "ReportExport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

#include "BibliotecaDinamica.h"
#include "WriteFailure.h"

namespace {

// The library's functions as pointers, filled in at run time. decltype takes just their types from
// the header and evaluates no address, so these members do not tie the program to the library at
// link time.
struct Xlsx
{
    decltype(&workbook_new_opt) newOpt = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&workbook_close) close = nullptr;
    decltype(&format_set_bold) setBold = nullptr;
    decltype(&format_set_italic) setItalic = nullptr;
    decltype(&format_set_num_format) setNumFormat = nullptr;
    decltype(&format_set_align) setAlign = nullptr;
    decltype(&format_set_font_size) setFontSize = nullptr;
    decltype(&format_set_text_wrap) setTextWrap = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_write_number) writeNumber = nullptr;
    decltype(&worksheet_set_column) setColumn = nullptr;
    decltype(&lxw_strerror) strerror = nullptr;
    QString error; // why the library cannot be used; empty when it can
};

// The static is built on the first call and kept for the whole run, so a failed load is remembered
// too: later calls return the same error text without another try.
const Xlsx &xlsxLib()
{
    static const Xlsx x = [] {
        Xlsx l;
        BibliotecaDinamica lib(QStringLiteral("xlsxwriter"), 4);
        lib.resolve("workbook_new_opt", l.newOpt);
        lib.resolve("workbook_add_worksheet", l.addWorksheet);
        lib.resolve("workbook_add_format", l.addFormat);
        lib.resolve("workbook_close", l.close);
        lib.resolve("format_set_bold", l.setBold);
        lib.resolve("format_set_italic", l.setItalic);
        lib.resolve("format_set_num_format", l.setNumFormat);
        lib.resolve("format_set_align", l.setAlign);
        lib.resolve("format_set_font_size", l.setFontSize);
        lib.resolve("format_set_text_wrap", l.setTextWrap);
        lib.resolve("worksheet_write_string", l.writeString);
        lib.resolve("worksheet_write_number", l.writeNumber);
        lib.resolve("worksheet_set_column", l.setColumn);
        lib.resolve("lxw_strerror", l.strerror);
        l.error = lib.erro();
        return l;
    }();
    return x;
}

// A cell's content as the spreadsheet keeps it: money, numbers and dates as values with the
// display format that shows them as the report printed them; the rest as text.
struct Cell
{
    bool number = false;
    double value = 0;
    QByteArray format; // number format (empty: General)
    QString text;
};

// Decides by the printed text, in order: decimal numbers, dates, then whole numbers. The text is
// stored in every case, because write() needs it if another object has to share the cell.
Cell typed(const ReportExport::Object &o)
{
    Cell c;
    c.text = o.text;
    const QString t = o.text.trimmed();
    // A decimal comma is required, dots may only group thousands, and the minus may stand before
    // or after the currency sign: "-R$ 5,00" and "R$ -5,00" both match, "1.234" does not.
    static const QRegularExpression money(
        QStringLiteral("^(-?)\\s*(R\\$)?\\s*(-?)\\s*(\\d{1,3}(?:\\.\\d{3})+|\\d+),(\\d+)(%?)$"));
    static const QRegularExpression whole(QStringLiteral("^-?(?:\\d{1,3}(?:\\.\\d{3})+|\\d+)$"));
    static const QRegularExpression day(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})(?: (\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    if (const auto m = money.match(t); m.hasMatch()) {
        QString digits = m.captured(4);
        digits.remove(QLatin1Char('.'));
        const QString decimals = m.captured(5);
        // "1.234,50" loses its dot and becomes "1234.50", read as 1234.5. The two decimals give
        // the places "0.00" and so the format "#,##0.00", which shows the value as printed.
        double v = QString(digits + QLatin1Char('.') + decimals).toDouble();
        if (!m.captured(1).isEmpty() || !m.captured(3).isEmpty())
            v = -v;
        const QByteArray places = "0." + QByteArray(decimals.size(), '0');
        c.number = true;
        if (!m.captured(6).isEmpty()) {
            // A percent format multiplies by 100 on display, so "12,5%" is stored as 0.125 with
            // the format "0.0%".
            c.value = v / 100;
            c.format = places + '%';
        } else {
            c.value = v;
            c.format = QByteArray(m.captured(2).isEmpty() ? "#,##" : "[$R$-416] #,##") + places;
        }
        return c;
    }
    if (const auto m = day.match(t); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        // A date-shaped text with no such day, such as "31/02/2024", falls through and stays text.
        if (d.isValid()) {
            c.number = true;
            // Spreadsheets keep a date as a count of days; from this base 01/01/2024 is 45292.
            c.value = double(QDate(1899, 12, 30).daysTo(d));
            c.format = "dd/mm/yyyy";
            if (!m.captured(4).isEmpty()) {
                const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
                if (time.isValid()) {
                    // The time is the fraction of a day: 12:00 adds 0.5. Seconds that were not
                    // printed read as 0.
                    c.value += time.msecsSinceStartOfDay() / 86400000.0;
                    c.format = m.captured(6).isEmpty() ? "dd/mm/yyyy hh:mm" : "dd/mm/yyyy hh:mm:ss";
                }
            }
            return c;
        }
    }
    // Whole numbers only from number fields: codes and numbers written in texts stay texts.
    const int type = o.value.typeId();
    const bool numeric = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
                         || type == QMetaType::ULongLong || type == QMetaType::Double || type == QMetaType::Short
                         || type == QMetaType::Long;
    // A leading zero marks a code, so "007" stays text while a lone "0" is a number. "1.500"
    // becomes 1500 and keeps its thousands separator through the format.
    if (numeric && whole.match(t).hasMatch() && !(t.size() > 1 && t.startsWith(QLatin1Char('0')))) {
        c.number = true;
        c.value = QString(t).remove(QLatin1Char('.')).toDouble();
        c.format = t.contains(QLatin1Char('.')) ? "#,##0" : "0";
    }
    return c;
}

// Writes the bands it receives to one worksheet, top to bottom. The columns are fixed in the
// constructor, and m_row only moves forward, as the workbook's constant-memory mode requires. Call
// finish() after the last band and before the workbook is closed, or the footer is lost.
class XlsxSink : public ReportExport::Sink
{
public:
    XlsxSink(const Xlsx &lib, lxw_workbook *book, const Report &report) : m_lib(lib), m_book(book)
    {
        m_sheet = lib.addWorksheet(book, "Relatório");
        const double width = ReportExport::contentWidthMm(report);
        const ReportBand *detail = report.findBand(ReportBand::Detail);
        if (detail)
            m_columns = ReportExport::columnsOf(*detail);
        if (m_columns.size() < 2) {
            // A one-record layout: the columns are where any band's objects start.
            std::vector<double> all;
            for (const ReportBand::Kind k : {ReportBand::Title, ReportBand::PageHeader, ReportBand::ColumnHeader,
                                             ReportBand::Detail, ReportBand::Summary})
                if (const ReportBand *b = report.findBand(k))
                    for (double l : ReportExport::columnsOf(*b))
                        all.push_back(l);
            std::sort(all.begin(), all.end());
            m_columns.clear();
            // Starts within 2 mm of the last kept one share its column: 0, 1.5 and 3 give columns
            // at 0 and 3.
            for (double l : all)
                if (m_columns.empty() || l > m_columns.back() + 2.0)
                    m_columns.push_back(l);
        }
        if (m_columns.empty())
            m_columns.push_back(0);
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const double right = c + 1 < m_columns.size() ? m_columns[c + 1] : width;
            // A column ends where the next begins, and the last at the content width. The 1 mm
            // minimum keeps the range positive when the last column starts at or past that width.
            m_rights.push_back(std::max(right, m_columns[c] + 1));
            // The width goes from millimetres to the library's character units, so 38 mm gives 20;
            // the clamp keeps narrow columns readable and wide ones within bounds.
            if (m_sheet)
                lib.setColumn(m_sheet, lxw_col_t(c), lxw_col_t(c), std::clamp((m_rights[c] - m_columns[c]) / 1.9, 4.0, 80.0),
                              nullptr);
        }
    }

    bool ok() const { return m_sheet && m_error == LXW_NO_ERROR; }
    lxw_error error() const { return m_error; }

    void band(const ReportExport::BandView &view) override
    {
        // The column header is the header row, once; of the page footers, the last one, at the end.
        if (view.kind == ReportBand::PageHeader || view.kind == ReportBand::ColumnHeader) {
            if (m_shown.contains(view.band))
                return;
            m_shown.insert(view.band);
        }
        if (view.kind == ReportBand::PageFooter) {
            // Each footer replaces the one before, so the last page's remains. It is a copy
            // because the page is dropped after this call.
            m_footer = view;
            return;
        }
        write(view);
    }

    void finish()
    {
        if (m_footer.band)
            write(m_footer);
    }

private:
    size_t columnOf(const ReportExport::Object &o) const
    {
        const double l = o.mm.left(), r = o.mm.right();
        size_t at = 0;
        // Takes the last column starting at or before the object's left edge, with 0.5 mm of
        // tolerance for small misalignments.
        while (at + 1 < m_columns.size() && m_columns[at + 1] <= l + 0.5)
            ++at;
        const Qt::Alignment h = o.alignment & Qt::AlignHorizontal_Mask;
        if (!(h & (Qt::AlignRight | Qt::AlignHCenter)))
            return at;
        // A right-aligned (centred) object goes to the column where its text ends (most of it is).
        size_t best = at;
        double bestOverlap = 0;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            // With columns at 0, 30 and 60, an object from 5 to 58 covers 25 mm of the first, 28
            // of the second and none of the third. Right-aligned it takes the second as the last
            // one covered, centred as the one covered most.
            const double overlap = std::min(r, m_rights[c]) - std::max(l, m_columns[c]);
            if (overlap <= 0.5)
                continue;
            if ((h & Qt::AlignRight) || overlap > bestOverlap) {
                best = c;
                bestOverlap = overlap;
            }
        }
        return best;
    }

    lxw_format *format(const QFont &font, Qt::Alignment a, const QByteArray &numberFormat, bool wrap)
    {
        const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
        // Cells with the same look share one format, which the workbook owns. The key must hold
        // everything set below: bold, right-aligned, unwrapped "#,##0.00" gives "1020|#,##0.00". A
        // new property left out of the key would leak between cells.
        const QByteArray key = QByteArray::number(font.bold()) + QByteArray::number(font.italic())
                               + QByteArray::number(int(h)) + QByteArray::number(wrap) + '|' + numberFormat;
        if (lxw_format *f = m_formats.value(key))
            return f;
        lxw_format *f = m_lib.addFormat(m_book);
        if (font.bold())
            m_lib.setBold(f);
        if (font.italic())
            m_lib.setItalic(f);
        if (h & Qt::AlignRight)
            m_lib.setAlign(f, LXW_ALIGN_RIGHT);
        else if (h & Qt::AlignHCenter)
            m_lib.setAlign(f, LXW_ALIGN_CENTER);
        if (!numberFormat.isEmpty())
            m_lib.setNumFormat(f, numberFormat.constData());
        if (wrap)
            m_lib.setTextWrap(f);
        m_formats.insert(key, f);
        return f;
    }

    // After the first error nothing more is written, so m_error keeps the original cause for
    // xlsx() to report.
    void put(size_t column, const Cell &cell, const QFont &font, Qt::Alignment a)
    {
        if (!ok())
            return;
        lxw_error e;
        if (cell.number) {
            e = m_lib.writeNumber(m_sheet, m_row, lxw_col_t(column), cell.value, format(font, a, cell.format, false));
        } else {
            // 32767 characters is the most a spreadsheet cell holds; the library refuses longer
            // strings, and that error would fail the whole export.
            const QByteArray text = cell.text.left(32767).toUtf8();
            e = m_lib.writeString(m_sheet, m_row, lxw_col_t(column), text.constData(),
                                  format(font, a, {}, cell.text.contains(QLatin1Char('\n'))));
        }
        if (e != LXW_NO_ERROR)
            m_error = e;
    }

    // Collects a line's cells first and writes them together in one row, since a later object may
    // still change a cell already filled.
    void write(const ReportExport::BandView &view)
    {
        for (const auto &line : ReportExport::lines(view)) {
            std::vector<Cell> cells(m_columns.size());
            std::vector<const ReportExport::Object *> from(m_columns.size(), nullptr);
            bool any = false;
            for (const ReportExport::Object *o : line) {
                if (o->kind == ReportItem::Image)
                    continue; // pictures stay out of the sheet
                if (o->kind == ReportItem::Flow) {
                    // Flowing text writes its own rows at once and moves m_row on, so the other
                    // objects of the same line land in the row below it.
                    flow(*o);
                    continue;
                }
                size_t c = columnOf(*o);
                // A second object in a taken column goes to the next free one, else joins it.
                size_t free = c;
                // The search only goes right. With three columns and three objects all meant for
                // the second, the first two take the second and third, and the last joins the
                // second.
                while (free < from.size() && from[free])
                    ++free;
                if (free < from.size())
                    c = free;
                if (from[c]) {
                    // Joined content can no longer be one value, so the cell turns into text made
                    // of both printed strings.
                    cells[c].number = false;
                    cells[c].text += QLatin1Char(' ') + o->text;
                    continue;
                }
                from[c] = o;
                cells[c] = typed(*o);
                any = true;
            }
            // A line with only pictures or flowing text takes no row here.
            if (!any)
                continue;
            for (size_t c = 0; c < cells.size(); ++c)
                if (from[c])
                    put(c, cells[c], from[c]->font, from[c]->alignment);
            ++m_row;
        }
    }

    // Gives each paragraph its own row in a single column, as plain text without looking for
    // numbers or dates.
    void flow(const ReportExport::Object &o)
    {
        const size_t c = columnOf(o);
        for (QTextBlock b = o.document->begin(); b.isValid(); b = b.next()) {
            Cell cell;
            cell.text = b.text();
            // Qt marks a line break inside a paragraph with U+2028; as a newline it makes put()
            // choose a wrapping format.
            cell.text.replace(QChar(0x2028), QLatin1Char('\n'));
            if (!cell.text.trimmed().isEmpty())
                put(c, cell, o.font, o.alignment);
            // Blank paragraphs write no cell but still take a row, which keeps the spacing.
            ++m_row;
        }
    }

    const Xlsx &m_lib;
    lxw_workbook *m_book;
    lxw_worksheet *m_sheet = nullptr;
    std::vector<double> m_columns, m_rights;
    QHash<QByteArray, lxw_format *> m_formats;
    QSet<const ReportBand *> m_shown;
    ReportExport::BandView m_footer;
    lxw_row_t m_row = 0;
    lxw_error m_error = LXW_NO_ERROR;
};

} // namespace

// Builds the workbook under a temporary name and renames it at the end, so a failure while writing
// leaves an existing file at the path as it was. Empty reports return before the library is
// loaded.
ReportResult ReportExport::xlsx(const Report &report, const QString &path, QString *error)
{
    if (report.isEmpty())
        return ReportResult::Empty;
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return ReportResult::Failed;
    };
    const Xlsx &lib = xlsxLib();
    if (!lib.error.isEmpty())
        return fail(QStringLiteral("Não foi possível carregar a biblioteca de planilhas (libxlsxwriter): %1").arg(lib.error));
    // The workbook is made beside the file and takes its name once it is whole.
    const QFileInfo target(path);
    // For "vendas.xlsx" this is ".vendas.xlsx.parcial" in the same folder, so the final rename
    // stays on one file system. A leftover from an interrupted run is removed first.
    const QString partial = target.dir().filePath(QStringLiteral(".%1.parcial").arg(target.fileName()));
    QFile::remove(partial);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to a temporary file as they are written
    options.use_zip64 = LXW_TRUE;
    const QByteArray name = QFile::encodeName(partial);
    lxw_workbook *book = lib.newOpt(name.constData(), &options);
    if (!book)
        return fail(QStringLiteral("Não foi possível criar o arquivo %1.").arg(path));
    XlsxSink sink(lib, book, report);
    const int pages = walk(report, sink);
    sink.finish();
    const bool written = sink.ok();
    const lxw_error sinkError = sink.error();
    // Closing writes the file and frees the workbook with its sheet and formats, so it runs even
    // after a failed write, and nothing may use the book afterwards.
    const lxw_error closed = lib.close(book);
    if (!written || closed != LXW_NO_ERROR || pages <= 0) {
        QFile::remove(partial);
        // The error from closing comes first, then the first one met while writing cells. Neither
        // is set when no page came out or the sheet could not be made, hence the general message.
        const lxw_error e = closed != LXW_NO_ERROR ? closed : sinkError;
        if (e == LXW_NO_ERROR)
            return fail(QStringLiteral("Não foi possível gerar a planilha."));
        // the library's own (English) text to the log; the box says why in Portuguese
        qWarning("Gravação de %s: %s", qPrintable(path), lib.strerror(e));
        return fail(QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                        .arg(WriteFailure::shownPath(path), WriteFailure::reason(QFileDevice::UnspecifiedError, path)));
    }
    // QFile::rename does not overwrite, so the old file has to go first, which happens only once
    // the new one is complete.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        return fail(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(WriteFailure::shownPath(path)));
    }
    return ReportResult::Done;
}
