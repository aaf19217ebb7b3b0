/*
 * Each query runs its command-line tool afresh through one shared helper and picks its answer out
 * of the printed text with a pattern or by line position, so nothing is kept between calls. A tool
 * that goes wrong is reported as a gtest failure, and the query still returns a value made from
 * whatever output came back. The tools are started by bare name and so must be on the search path.
 */
#include "PdfProbe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // A tool that cannot be started, runs past 60 seconds or crashes ends here: the failure is
    // recorded and the caller parses an empty string.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    // zbarimg also exits non-zero when it finds no barcode, which barcodes() reports as an empty
    // list.
    if (p.exitCode() != 0 && program != QLatin1String("zbarimg"))
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pageArgs(int page)
{
    // With no -f and -l the tool takes the whole document; page 3 gives "-f 3 -l 3".
    if (page <= 0)
        return {};
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
}

} // namespace

namespace PdfProbe {

QString text(const QString &pdf, int page)
{
    return run(QStringLiteral("pdftotext"),
               pageArgs(page) + QStringList{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                            QStringLiteral("-")});
}

QString flatText(const QString &pdf, int page)
{
    return text(pdf, page).simplified();
}

int pages(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    // -1 stands for output without a page count, the empty string of a failed run included.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF pageSize(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                                          .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QList<Word> words(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                           QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // One pattern finds page openings and words alike, so matches come in document order and a
    // word belongs to the last page opened before it.
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> out;
    int page = 0;
    auto it = tag.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString t = m.captured(5);
        t.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&quot;"), QLatin1String("\""));
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        // Corners become origin and size: xMin 10 and xMax 35 give x 10 and width 25.
        out.append({page, t, QRectF(x0, y0, m.captured(3).toDouble() - x0, m.captured(4).toDouble() - y0)});
    }
    return out;
}

QStringList fonts(const QString &pdf)
{
    QStringList out;
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
    // The first two lines are the column headings and the rule under them.
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            out.append(lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty));
    return out;
}

int images(const QString &pdf)
{
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two heading lines are taken off, so three lines mean one image; empty output would give -2
    // and is held at 0.
    return int(std::max<qsizetype>(0, lines.size() - 2));
}

QStringList barcodes(const QString &pdf, int page)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    // -singlefile keeps the page number out of the file name, so the image is exactly base plus
    // ".png", the name zbarimg is given below.
    run(QStringLiteral("pdftoppm"), pageArgs(page) + QStringList{QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                                                QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
    // -Sdisable turns every symbology off and must come before the options that enable Code 39.
    const QString out = run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                                        QStringLiteral("-Scode39.enable"), QStringLiteral("-Scode39.ascii"),
                                                        base + QStringLiteral(".png")});
    QStringList codes = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorted, so that a test need not depend on the order of scanning; duplicates stay.
    codes.sort();
    return codes;
}

} // namespace PdfProbe
