// The report engine against a bare QPdfWriter drawing the same texts at the same positions
// (same font, same pages, both printing "Página N de M"), for a 2,500-row and a 50,000-row
// report of one detail band with five fields. Reports the time of each side, their ratio and
// the peak memory of each side. Then the same report exported as HTML, spreadsheet and RTF:
// each export's time against the engine's PDF of the 2,500 rows, and each format's peak memory
// for 10,000 and 50,000 rows (flat when the export keeps one page at a time).
//
// Each side of each case runs in a process of its own (this program started again with
// --side), so one side's memory never counts for the other: the peak is the process's
// high-water mark (VmHWM), reset once the program is ready and before the PDF is made, so it
// holds what making the PDF needs on top of the program itself; the process's whole peak is
// shown too. The rows are made on the fly, so neither side holds them. Time is the best of a few
// runs, from creating the writer to the file written.
//
//   bench_report                       both cases, both sides, the table
//   bench_report --rows 50000          one case
//   bench_report --side engine --rows 2500 --runs 3   one side (what the table runs)
//   bench_report --exports             the exports' table only
//   sides: engine (the PDF), bare, html, xlsx, rtf
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Report.h"
#include "ReportFonts.h"

namespace {

constexpr int kPerPage = 50;         // detail rows on a page (5.1 mm each in 255 mm)
constexpr double kHeaderMm = 10;     // page header band
constexpr double kColumnsMm = 6;     // column header band
constexpr double kRowMm = 5.1;       // detail band
constexpr double kFooterMm = 6;      // page footer band
constexpr double kBodyBottomMm = 271; // 277 mm of A4 inside 10 mm margins, less the footer

const char *const kTitle = "Relatório de desempenho";
const char *const kColumns = "Código   Paciente   Data   Procedimento   Valor";

// The rows, made as they are read: the same texts on both sides, nothing kept.
class GeneratedRows : public ReportRowSource
{
public:
    explicit GeneratedRows(int count) : m_count(count) {}
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override { return m_row >= m_count; }
    QVariant value(const QString &field) const override { return text(field, m_row); }
    QStringList fieldNames() const override
    {
        return {QStringLiteral("codigo"), QStringLiteral("paciente"), QStringLiteral("data"),
                QStringLiteral("procedimento"), QStringLiteral("valor")};
    }

    static QString text(const QString &field, int row)
    {
        if (field == QLatin1String("codigo"))
            return QString::number(row + 1);
        if (field == QLatin1String("paciente"))
            return QStringLiteral("Paciente de Araújo nº %1").arg(row + 1);
        if (field == QLatin1String("data"))
            return QStringLiteral("%1/03/2024").arg(row % 28 + 1, 2, 10, QLatin1Char('0'));
        if (field == QLatin1String("procedimento"))
            return QStringLiteral("Consulta em consultório");
        if (field == QLatin1String("valor"))
            return QStringLiteral("R$ %1,00").arg(100 + row % 37);
        return {};
    }

private:
    int m_count;
    int m_row = 0;
};

struct Column
{
    const char *field;
    double x, w;
    Qt::Alignment align;
};
const Column kFields[] = {
    {"codigo", 0, 18, Qt::AlignLeft | Qt::AlignVCenter},
    {"paciente", 18, 62, Qt::AlignLeft | Qt::AlignVCenter},
    {"data", 80, 22, Qt::AlignLeft | Qt::AlignVCenter},
    {"procedimento", 102, 58, Qt::AlignLeft | Qt::AlignVCenter},
    {"valor", 160, 30, Qt::AlignRight | Qt::AlignVCenter},
};

QFont benchFont()
{
    return ReportFonts::font(QStringLiteral("Arial"), 8);
}

QPageLayout a4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

void buildReport(Report &r, GeneratedRows &source)
{
    r.setRows(&source);
    r.setPage(QPageLayout::Portrait, 10);
    const double w = r.contentWidth();
    const QFont font = benchFont();
    r.band(ReportBand::PageHeader, kHeaderMm).label({0, 0, w, 8}, QString::fromUtf8(kTitle)).setFont(font).alignCenter();
    r.band(ReportBand::ColumnHeader, kColumnsMm).label({0, 0, w, 5}, QString::fromUtf8(kColumns)).setFont(font);
    auto &d = r.band(ReportBand::Detail, kRowMm);
    for (const Column &c : kFields)
        d.field({c.x, 0, c.w, 4.5}, QString::fromLatin1(c.field)).setFont(font).setAlignment(c.align);
    r.band(ReportBand::PageFooter, kFooterMm)
        .text({0, 0, w, 5}, QStringLiteral("Página [Page] de [TotalPages]"))
        .setFont(font)
        .alignRight();
}

int engineSide(const QString &file, int rows)
{
    GeneratedRows source(rows);
    Report r;
    buildReport(r, source);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return -1;
    QPdfWriter writer(&out);
    writer.setResolution(600);
    return r.render(&writer);
}

// An export of the same report; the pages are those of the PDF (counted from the rows).
int exportSide(ReportFormat format, const QString &file, int rows)
{
    GeneratedRows source(rows);
    Report r;
    buildReport(r, source);
    QString error;
    if (r.exportTo(format, file, &error) != ReportResult::Done) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return -1;
    }
    return (rows + kPerPage - 1) / kPerPage;
}

int bareSide(const QString &file, int rows);

int side(const QString &name, const QString &file, int rows)
{
    if (name == QLatin1String("engine"))
        return engineSide(file, rows);
    if (name == QLatin1String("html"))
        return exportSide(ReportFormat::Html, file, rows);
    if (name == QLatin1String("xlsx"))
        return exportSide(ReportFormat::Xlsx, file, rows);
    if (name == QLatin1String("rtf"))
        return exportSide(ReportFormat::Rtf, file, rows);
    return bareSide(file, rows);
}

int bareSide(const QString &file, int rows)
{
    GeneratedRows source(rows);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return -1;
    QPdfWriter writer(&out);
    writer.setResolution(600);
    writer.setPageLayout(a4());
    QPainter p(&writer);
    p.setFont(benchFont());
    const double mm = writer.logicalDpiY() / 25.4;
    const double w = 190 * mm;
    const int total = (rows + kPerPage - 1) / kPerPage;
    const int wrap = Qt::TextWordWrap;
    int pages = 0;
    int i = 0;
    for (source.first(); !source.eof(); source.next(), ++i) {
        const int line = i % kPerPage;
        if (line == 0) {
            if (i > 0)
                writer.newPage();
            ++pages;
            p.drawText(QRectF(0, 0, w, 8 * mm), Qt::AlignCenter | wrap, QString::fromUtf8(kTitle));
            p.drawText(QRectF(0, kHeaderMm * mm, w, 5 * mm), Qt::AlignLeft | Qt::AlignVCenter | wrap,
                       QString::fromUtf8(kColumns));
            p.drawText(QRectF(0, kBodyBottomMm * mm, w, 5 * mm), Qt::AlignRight | Qt::AlignVCenter | wrap,
                       QStringLiteral("Página %1 de %2").arg(pages).arg(total));
        }
        const double y = (kHeaderMm + kColumnsMm + line * kRowMm) * mm;
        for (const Column &c : kFields)
            p.drawText(QRectF(c.x * mm, y, c.w * mm, 4.5 * mm), int(c.align) | wrap,
                       source.value(QString::fromLatin1(c.field)).toString());
    }
    return p.end() ? pages : -1;
}

// The process's memory high-water mark or present size, in KiB, from /proc/self/status.
long statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Sets the high-water mark back to the present size (Linux 4.0 and later).
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// One side in this process: prints "pages seconds startKb peakKb wholePeakKb".
int runSide(const QString &name, int rows, int runs)
{
    QTemporaryDir dir;
    const QString suffix = name == QLatin1String("engine") || name == QLatin1String("bare") ? QStringLiteral("pdf") : name;
    const QString file = dir.filePath(QStringLiteral("out.") + suffix);
    // Fonts and the PDF writer ready before measuring: one small page, not timed.
    side(name, file, 1);
    const bool reset = resetPeak();
    const long startKb = statusKb("VmRSS");
    double best = std::numeric_limits<double>::max();
    int pages = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        pages = side(name, file, rows);
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        if (pages <= 0)
            return 1;
    }
    const long peakKb = reset ? statusKb("VmHWM") : -1;
    std::printf("%d %.4f %ld %ld %ld\n", pages, best, startKb, peakKb, statusKb("VmHWM"));
    return 0;
}

struct SideResult
{
    bool ok = false;
    int pages = 0;
    double seconds = 0;
    long startKb = 0, peakKb = 0, wholePeakKb = 0;
};

SideResult runChild(const QString &side, int rows, int runs)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--side"), side, QStringLiteral("--rows"), QString::number(rows),
                 QStringLiteral("--runs"), QString::number(runs)});
    SideResult r;
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return r;
    const QStringList f = QString::fromLatin1(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (f.size() != 5)
        return r;
    r.pages = f[0].toInt();
    r.seconds = f[1].toDouble();
    r.startKb = f[2].toLong();
    r.peakKb = f[3].toLong();
    r.wholePeakKb = f[4].toLong();
    r.ok = true;
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QCommandLineParser args;
    args.addOption({QStringLiteral("side"), QStringLiteral("engine or bare: run one side here"), QStringLiteral("side")});
    args.addOption({QStringLiteral("rows"), QStringLiteral("rows of the case"), QStringLiteral("rows")});
    args.addOption({QStringLiteral("runs"), QStringLiteral("timed runs (the best counts)"), QStringLiteral("runs")});
    args.addOption({QStringLiteral("exports"), QStringLiteral("the exports' table only")});
    args.process(app);
    const int runsAsked = args.value(QStringLiteral("runs")).toInt();

    if (args.isSet(QStringLiteral("side")))
        return runSide(args.value(QStringLiteral("side")), args.value(QStringLiteral("rows")).toInt(),
                       std::max(1, runsAsked));

    QList<int> cases = {2500, 50000};
    if (args.isSet(QStringLiteral("rows")))
        cases = {args.value(QStringLiteral("rows")).toInt()};
    if (args.isSet(QStringLiteral("exports")))
        cases.clear();
    QTextStream out(stdout);
    if (!cases.isEmpty())
        out << "rows    side    pages  seconds  peak KiB over start  process peak MiB\n";
    for (const int rows : cases) {
        const int runs = runsAsked > 0 ? runsAsked : (rows <= 10000 ? 5 : 2);
        const SideResult engine = runChild(QStringLiteral("engine"), rows, runs);
        const SideResult bare = runChild(QStringLiteral("bare"), rows, runs);
        if (!engine.ok || !bare.ok) {
            out << rows << ": a side failed\n";
            return 1;
        }
        const auto line = [&](const char *side, const SideResult &r) {
            out << QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                       .arg(rows, 6)
                       .arg(QString::fromLatin1(side), -6)
                       .arg(r.pages, 5)
                       .arg(r.seconds, 7, 'f', 3)
                       .arg(r.peakKb - r.startKb, 19)
                       .arg(r.wholePeakKb / 1024.0, 16, 'f', 1);
        };
        line("engine", engine);
        line("bare", bare);
        out << QStringLiteral("%1  time ratio engine/bare %2 (best of %3); peak memory over start "
                              "engine/bare %4; process peak engine/bare %5\n")
                   .arg(rows, 6)
                   .arg(engine.seconds / bare.seconds, 0, 'f', 3)
                   .arg(runs)
                   .arg(double(engine.peakKb - engine.startKb) / double(std::max(1L, bare.peakKb - bare.startKb)), 0, 'f', 3)
                   .arg(double(engine.wholePeakKb) / double(bare.wholePeakKb), 0, 'f', 3);
        out.flush();
    }
    if (args.isSet(QStringLiteral("rows")))
        return 0;

    // The exports: time against the PDF at 2,500 rows; peak memory at 10,000 and 50,000 rows.
    out << "\nformat  rows    pages  seconds  time / PDF  peak KiB over start  process peak MiB\n";
    const int runs = runsAsked > 0 ? runsAsked : 3;
    SideResult pdf;
    for (const int rows : {2500, 10000, 50000}) {
        for (const char *format : {"engine", "html", "xlsx", "rtf"}) {
            const SideResult r = runChild(QString::fromLatin1(format), rows, rows <= 2500 ? runs : 1);
            if (!r.ok) {
                out << format << " " << rows << ": failed\n";
                return 1;
            }
            if (QLatin1String(format) == QLatin1String("engine"))
                pdf = r;
            out << QStringLiteral("%1  %2  %3  %4  %5  %6  %7\n")
                       .arg(QLatin1String(format) == QLatin1String("engine") ? QStringLiteral("pdf") : QString::fromLatin1(format), -6)
                       .arg(rows, 6)
                       .arg(r.pages, 5)
                       .arg(r.seconds, 7, 'f', 3)
                       .arg(r.seconds / pdf.seconds, 10, 'f', 3)
                       .arg(r.peakKb - r.startKb, 19)
                       .arg(r.wholePeakKb / 1024.0, 16, 'f', 1);
            out.flush();
        }
    }
    return 0;
}
