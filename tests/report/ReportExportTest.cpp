// The report's exports read back: one report of three pages (title with a picture, column
// header, two groups of accented lines with money and dates, their subtotals, a total, page
// footers) written as HTML, spreadsheet, RTF and PDF/A, each file opened with what reads it.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "ExportReadBack.h"
#include "FixedClock.h"
#include "PdfProbe.h"
#include "Report.h"
#include "ReportFonts.h"
#include "myProcsNumeros.h"

namespace {

constexpr int kLinhas = 120;
const QString kTitulo = QStringLiteral("Relatório de Exportação — Clínica São José");

QString nome(int i)
{
    return QStringLiteral("Conceição Araújo nº %1").arg(i, 3, 10, QLatin1Char('0'));
}
QDate dia(int i)
{
    return QDate(2024, 1, 2).addDays(2 * i);
}
qint64 centavos(int i)
{
    return 98765 + qint64(i) * 4137;
}
QString grupo(int i)
{
    return i <= 60 ? QStringLiteral("Consultas") : QStringLiteral("Exames");
}
QString dinheiro(double v)
{
    return myProcs::FormataMoeda(v);
}

// The report every test exports.
class Fixture
{
public:
    Fixture()
    {
        logo = QImage(60, 30, QImage::Format_RGB32);
        logo.fill(QColor(200, 30, 30));
        for (int i = 1; i <= kLinhas; ++i)
            rows.append({{QStringLiteral("paciente"), nome(i)},
                         {QStringLiteral("data"), dia(i)},
                         {QStringLiteral("valor"), centavos(i) / 100.0},
                         {QStringLiteral("grupo"), grupo(i)}});
        const auto bold = [](double pt) { return ReportFonts::font(QStringLiteral("Arial"), pt, true); };
        r.setTitle(QStringLiteral("Exportação"));
        r.setPage(QPageLayout::Portrait, 10);
        r.setRows(&rows);
        r.setLogo(logo);
        auto &t = r.band(ReportBand::Title, 24);
        t.image({0, 0, 30, 20}, QStringLiteral("Logo"));
        t.label({35, 0.5, 155, 10}, kTitulo).setFont(bold(14));
        auto &c = r.band(ReportBand::ColumnHeader, 6);
        c.label({0, 0, 90, 5}, QStringLiteral("Paciente")).setFont(bold(9));
        c.label({95, 0, 30, 5}, QStringLiteral("Data")).setFont(bold(9));
        c.label({150, 0, 40, 5}, QStringLiteral("Valor")).setFont(bold(9)).alignRight();
        ReportGroup &g = r.addGroup(QStringLiteral("grupo"), QStringList{QStringLiteral("grupo")});
        r.groupHeader(g, 6).text({0, 0, 190, 5}, QStringLiteral("Grupo: [grupo]")).setFont(bold(9));
        auto &d = r.band(ReportBand::Detail, 5);
        d.field({0, 0, 90, 4.5}, QStringLiteral("paciente"));
        d.field({95, 0, 30, 4.5}, QStringLiteral("data")).setFormat([](const QVariant &v) {
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        });
        d.field({150, 0, 40, 4.5}, QStringLiteral("valor")).setFormat([](const QVariant &v) {
            return dinheiro(v.toDouble());
        }).alignRight();
        auto &f = r.groupFooter(g, 6);
        f.label({95, 0, 50, 5}, QStringLiteral("Subtotal do grupo")).setFont(bold(9));
        f.expr({150, 0, 40, 5}, [](const ReportContext &ctx) { return dinheiro(ctx.number(QStringLiteral("subtotal"))); })
            .setFont(bold(9))
            .alignRight();
        r.addSum(QStringLiteral("subtotal"), QStringLiteral("valor"), QStringLiteral("grupo"));
        r.addSum(QStringLiteral("total"), QStringLiteral("valor"));
        auto &s = r.band(ReportBand::Summary, 8);
        s.label({95, 1, 50, 5}, QStringLiteral("Total geral")).setFont(bold(10));
        s.expr({150, 1, 40, 5}, [](const ReportContext &ctx) { return dinheiro(ctx.number(QStringLiteral("total"))); })
            .setFont(bold(10))
            .alignRight();
        r.band(ReportBand::PageFooter, 6).text({0, 0, 190, 5}, QStringLiteral("Página [Page] de [TotalPages]")).alignRight();
    }

    static double soma(int de, int ate)
    {
        qint64 c = 0;
        for (int i = de; i <= ate; ++i)
            c += centavos(i);
        return c / 100.0;
    }

    QImage logo;
    ReportListRows rows;
    Report r;
};

class ReportExportTest : public ::testing::Test
{
protected:
    ReportExportTest()
    {
        if (qEnvironmentVariableIsSet("VESTREL_KEEP_REPORTS")) {
            m_dir.setAutoRemove(false);
            qInfo("report files in %s", qPrintable(m_dir.path()));
        }
    }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    Fixture fx;
};

TEST_F(ReportExportTest, ThePdfOfTheFixtureHasThreePages)
{
    ASSERT_EQ(fx.r.exportPdf(file("f.pdf")), ReportResult::Done);
    EXPECT_EQ(PdfProbe::pages(file("f.pdf")), 3);
}

// The page reads as the printed report: every text once and in order (the column header of
// the three pages once, the last page footer at the end), bold where bold, the picture inside.
TEST_F(ReportExportTest, HtmlHoldsEveryTextOnceInOrderAndThePicture)
{
    const QString path = file("f.html");
    ASSERT_EQ(fx.r.exportHtml(path), ReportResult::Done);
    const ExportReadBack::Html h = ExportReadBack::html(path);
    ASSERT_TRUE(h.wellFormed) << h.error.toStdString();

    QStringList expected{kTitulo, QStringLiteral("Paciente"), QStringLiteral("Data"), QStringLiteral("Valor")};
    for (int i = 1; i <= kLinhas; ++i) {
        if (i == 1 || i == 61)
            expected << QStringLiteral("Grupo: ") + grupo(i);
        expected << nome(i) << dia(i).toString(QStringLiteral("dd/MM/yyyy")) << dinheiro(centavos(i) / 100.0);
        if (i == 60 || i == 120)
            expected << QStringLiteral("Subtotal do grupo") << dinheiro(Fixture::soma(i - 59, i));
    }
    expected << QStringLiteral("Total geral") << dinheiro(Fixture::soma(1, kLinhas)) << QStringLiteral("Página 3 de 3");
    EXPECT_EQ(h.texts, expected);

    for (const QString &b : {kTitulo, QStringLiteral("Paciente"), QStringLiteral("Total geral")})
        EXPECT_TRUE(h.boldTexts.contains(b)) << b.toStdString();
    EXPECT_FALSE(h.boldTexts.contains(nome(1)));

    ASSERT_EQ(h.images.size(), 1);
    EXPECT_EQ(h.images[0].size(), fx.logo.size());
    EXPECT_EQ(h.images[0].pixelColor(5, 5), QColor(200, 30, 30));
    // A detail line is a table row of its three cells.
    const QString text = QString::fromUtf8(ExportReadBack::fileBytes(path));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("<tr[^>]*><td[^>]*>Conceição Araújo nº 007</td>"
                                                                "<td[^>]*>16/01/2024</td><td[^>]*>R\\$ 1\\.277,24</td></tr>"))));
}

// One sheet: the header row once, a row per line with the amount a number to the cent in a
// money format and the date a date, the groups, subtotals and the total as their own rows.
TEST_F(ReportExportTest, SpreadsheetRowsHoldNumbersAndDates)
{
    const QString path = file("f.xlsx");
    QString error;
    ASSERT_EQ(fx.r.exportXlsx(path, &error), ReportResult::Done) << error.toStdString();
    const QList<ExportReadBack::XlsxRow> rows = ExportReadBack::xlsx(path);

    // Each row as "column:text" cells, numbers as "column:#value@format".
    const auto describe = [](const ExportReadBack::XlsxRow &row) {
        QStringList cells;
        for (const auto &c : row)
            cells << (c.number ? QStringLiteral("%1:#%2@%3").arg(c.column).arg(c.value, 0, 'f', 2).arg(c.format)
                               : QStringLiteral("%1:%2").arg(c.column).arg(c.text));
        return cells.join(QStringLiteral(" | "));
    };
    const QString money = QStringLiteral("[$R$-416] #,##0.00");
    const auto amount = [&](int column, double v) { return QStringLiteral("%1:#%2@%3").arg(column).arg(v, 0, 'f', 2).arg(money); };
    QStringList expected{QStringLiteral("0:") + kTitulo, QStringLiteral("0:Paciente | 1:Data | 2:Valor")};
    for (int i = 1; i <= kLinhas; ++i) {
        if (i == 1 || i == 61)
            expected << QStringLiteral("0:Grupo: ") + grupo(i);
        expected << QStringLiteral("0:%1 | 1:#%2.00@dd/mm/yyyy | %3")
                        .arg(nome(i))
                        .arg(QDate(1899, 12, 30).daysTo(dia(i)))
                        .arg(amount(2, centavos(i) / 100.0));
        if (i == 60 || i == 120)
            expected << QStringLiteral("1:Subtotal do grupo | ") + amount(2, Fixture::soma(i - 59, i));
    }
    expected << QStringLiteral("1:Total geral | ") + amount(2, Fixture::soma(1, kLinhas))
             << QStringLiteral("2:Página 3 de 3");
    QStringList got;
    for (const auto &row : rows)
        got << describe(row);
    EXPECT_EQ(got, expected);

    // The amounts are exact to the cent, not only as shown with two places.
    int checked = 0;
    for (const auto &row : rows)
        for (int i = 1; i <= kLinhas; ++i)
            if (row.size() == 3 && row[0].text == nome(i)) {
                EXPECT_EQ(qRound64(row[2].value * 100), centavos(i)) << i;
                EXPECT_NEAR(row[2].value, centavos(i) / 100.0, 1e-9) << i;
                ++checked;
            }
    EXPECT_EQ(checked, kLinhas);
}

// The program's reader reads the values back, bold where the report prints bold, the lines of
// the detail band as table rows (a cell each), and a page break between pages.
TEST_F(ReportExportTest, RtfReadsBackWithBoldTablesAndPages)
{
    const QString path = file("f.rtf");
    ASSERT_EQ(fx.r.exportRtf(path), ReportResult::Done);
    const QByteArray raw = ExportReadBack::fileBytes(path);
    EXPECT_TRUE(raw.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_EQ(raw.count("\\page"), 2);
    // 120 lines, the column header of each page, two subtotals, the total, and the title's
    // picture and text side by side.
    EXPECT_EQ(raw.count("\\trowd"), kLinhas + 3 + 2 + 1 + 1);
    EXPECT_TRUE(raw.contains("{\\pict\\pngblip"));

    const auto doc = ExportReadBack::rtf(path);
    QStringList rowsRead;
    QHash<QString, bool> boldOf;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QStringList cells = b.text().split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        for (QString &c : cells)
            c = c.trimmed();
        cells.removeAll(QString());
        if (!cells.isEmpty())
            rowsRead << cells.join(QLatin1Char('|'));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString t = it.fragment().text().remove(QLatin1Char('\t')).trimmed();
            if (!t.isEmpty() && !boldOf.contains(t))
                boldOf.insert(t, it.fragment().charFormat().fontWeight() >= QFont::DemiBold);
        }
    }
    int at = -1;
    for (int i = 1; i <= kLinhas; ++i) {
        const QString row = QStringList{nome(i), dia(i).toString(QStringLiteral("dd/MM/yyyy")), dinheiro(centavos(i) / 100.0)}
                                .join(QLatin1Char('|'));
        EXPECT_EQ(rowsRead.count(row), 1) << row.toStdString();
        const int next = int(rowsRead.indexOf(row));
        EXPECT_GT(next, at) << row.toStdString();
        at = next;
    }
    EXPECT_EQ(rowsRead.count(QStringLiteral("Paciente|Data|Valor")), 3);
    EXPECT_TRUE(rowsRead.contains(QStringLiteral("Total geral|") + dinheiro(Fixture::soma(1, kLinhas))));
    EXPECT_EQ(rowsRead.last(), QStringLiteral("Página 3 de 3"));
    const struct
    {
        QString text;
        bool bold;
    } pesos[] = {{kTitulo, true}, {QStringLiteral("Paciente"), true}, {QStringLiteral("Total geral"), true},
                 {nome(1), false}, {QStringLiteral("Página 1 de 3"), false}};
    for (const auto &p : pesos) {
        ASSERT_TRUE(boldOf.contains(p.text)) << p.text.toStdString();
        EXPECT_EQ(boldOf.value(p.text), p.bold) << p.text.toStdString();
    }
}

// A report kept as a record writes PDF/A-1b: the metadata names the part and conformance, and
// every font is embedded; another report's PDF says nothing of PDF/A.
TEST_F(ReportExportTest, ArchivalPdfIsPdfA1bWithEveryFontEmbedded)
{
    const struct
    {
        bool archival;
        QString part, conformance;
    } casos[] = {{true, QStringLiteral("1"), QStringLiteral("B")}, {false, QString(), QString()}};
    for (const auto &c : casos) {
        fx.r.setArchivalPdf(c.archival);
        const QString path = file(c.archival ? "a.pdf" : "n.pdf");
        ASSERT_EQ(fx.r.exportPdf(path), ReportResult::Done);
        const QString bytes = QString::fromLatin1(ExportReadBack::fileBytes(path));
        const QRegularExpression part(QStringLiteral("pdfaid:part(?:>|=\")(\\d)"));
        const QRegularExpression conformance(QStringLiteral("pdfaid:conformance(?:>|=\")([A-Za-z])"));
        EXPECT_EQ(part.match(bytes).captured(1), c.part) << c.archival;
        EXPECT_EQ(conformance.match(bytes).captured(1), c.conformance) << c.archival;
        EXPECT_EQ(PdfProbe::pages(path), 3);
        if (!c.archival)
            continue;
        const auto fonts = ExportReadBack::pdfFonts(path);
        ASSERT_FALSE(fonts.isEmpty());
        for (const auto &f : fonts)
            EXPECT_TRUE(f.second) << f.first.toStdString() << " is not embedded";
        EXPECT_TRUE(PdfProbe::flatText(path).contains(nome(120)));
    }
}

// Without rows no format writes a file.
TEST_F(ReportExportTest, EmptyRowsWriteNothingInAnyFormat)
{
    ReportListRows none;
    fx.r.setRows(&none);
    for (const ReportFormat f : {ReportFormat::Pdf, ReportFormat::Html, ReportFormat::Xlsx, ReportFormat::Rtf}) {
        const QString path = file(QStringLiteral("vazio.") + Report::suffixOf(f));
        EXPECT_EQ(fx.r.exportTo(f, path), ReportResult::Empty) << path.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
}

} // namespace
