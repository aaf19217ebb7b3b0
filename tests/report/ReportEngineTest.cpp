// The band engine on small layouts: flowing and stretching texts, groups and totals, page
// bands, conditions, barcodes, fonts, and the outputs (PDF, printer, preview).
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include "ArquivoPrivado.h"
#include "CapturedPrinter.h"
#include "Code39.h"
#include "FixedClock.h"
#include "PdfProbe.h"
#include "Report.h"
#include "ReportFonts.h"
#include "ReportPreview.h"
#include "ScriptedDialogs.h"
#include "WriteFailure.h"

namespace {

// Builds small reports in code, prints them to real PDF files, and reads the words, pages, images,
// fonts and barcodes back out of those files to check the layout. A typical test adds bands and
// objects to a Report, hands it rows, exports under a name from pdf(), and compares what PdfProbe
// finds. Row sources, sub-detail lists and captured variables are locals that the report reads
// through pointers or references, so they must still be alive when it is exported, printed or
// previewed. GoogleTest makes a new fixture for each test, so each has its own temporary folder
// and two tests may both write "plain.pdf".
class ReportEngineTest : public ::testing::Test
{
protected:
    // The variable only has to be present: any value, even 0, keeps the folder.
    ReportEngineTest()
    {
        // VESTREL_KEEP_REPORTS=1 keeps the PDF files for a look.
        if (qEnvironmentVariableIsSet("VESTREL_KEEP_REPORTS")) {
            // Without this the QTemporaryDir destructor deletes the folder, with the files in it,
            // as soon as the test ends.
            m_dir.setAutoRemove(false);
            qInfo("report files in %s", qPrintable(m_dir.path()));
        }
    }
    // Joins a name to the temporary folder and creates nothing. Tests also use it for names that
    // are not PDFs, for a subfolder, and for a path whose folder is deliberately absent.
    QString pdf(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Builds one record for a ReportListRows. Keys go through Latin-1, so field names here must stay
// within that set; a key given twice keeps its last value.
QVariantMap row(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QVariantMap m;
    for (const auto &[k, v] : values)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

// The full ASCII reading of Code 39 symbols, which zbar leaves to the application.
QString fullAsciiDecode(const QString &symbols)
{
    // A shift symbol and the letter after it make one character, while other symbols stand for
    // themselves. So "+A/O " reads as "a/ ".
    QString out;
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        const QChar c = symbols.at(i);
        // A shift symbol in last place has no partner, so it is kept as it is instead of reading
        // past the end.
        if (!QStringLiteral("$%/+").contains(c) || i + 1 >= symbols.size()) {
            out += c;
            continue;
        }
        // The increment consumes the second symbol of the pair, so the loop does not read it again
        // as a character of its own.
        const char n = symbols.at(++i).toLatin1();
        switch (c.toLatin1()) {
        case '$': out += QChar(n - 'A' + 1); break;
        case '+': out += QChar(n - 'A' + 'a'); break;
        case '/': out += n == 'O' ? QChar('/') : n == 'Z' ? QChar(':') : QChar(n - 'A' + '!'); break;
        default: // '%'
            // The letters fall in runs of five, each continuing from its own base character. For
            // "%J", J is 4 after F and ';' is 59, which gives 63, a '?'. For "%O", O is 4 after K
            // and '[' is 91, which gives 95, a '_'.
            if (n <= 'E') out += QChar(n - 'A' + 27);
            else if (n <= 'J') out += QChar(n - 'F' + ';');
            else if (n <= 'O') out += QChar(n - 'K' + '[');
            else if (n <= 'T') out += QChar(n - 'P' + '{');
            else out += n == 'U' ? QChar(0) : n == 'V' ? QChar('@') : n == 'W' ? QChar('`') : QChar(127);
        }
    }
    return out;
}

// Returns the first word that matches exactly, or null. The pointer leads into the caller's list,
// so that list must be a named variable that outlives it; passing a temporary would leave it
// dangling.
const PdfProbe::Word *findWord(const QList<PdfProbe::Word> &words, const QString &text)
{
    for (const auto &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

} // namespace

// No rows are set here, and the detail band still prints once. That differs from a source that is
// set but empty, which makes the report Empty.
TEST_F(ReportEngineTest, FlowingTextContinuesOnNextPageWithoutLosingOrRepeatingLines)
{
    // Rich text and plain justified text: 90 numbered paragraphs need more than one page.
    for (const bool rich : {true, false}) {
        QString html, plain;
        for (int i = 1; i <= 90; ++i) {
            const QString para = QStringLiteral("Parágrafo%1 evolução clínica: paciente refere melhora, mantém conduta e retorna em trinta dias.").arg(i);
            // Every third paragraph is bold, so the rich text changes font along the way and its
            // page breaks have to cope with mixed runs.
            html += QStringLiteral("<p>") + (i % 3 ? para : QStringLiteral("<b>") + para + QStringLiteral("</b>")) + QStringLiteral("</p>");
            plain += para + QLatin1Char('\n');
        }
        Report r;
        auto &header = r.band(ReportBand::PageHeader, 12);
        header.label({0, 0, r.contentWidth(), 8}, QStringLiteral("PRONTUÁRIO")).alignCenter();
        auto &detail = r.band(ReportBand::Detail, 10);
        detail.box({0, 0, r.contentWidth(), 10});
        if (rich) {
            auto doc = std::make_shared<QTextDocument>();
            doc->setDefaultFont(ReportFonts::font(QStringLiteral("Arial"), 10));
            doc->setHtml(html);
            detail.richText({1, 1, r.contentWidth() - 2, 8}, doc);
        } else {
            // The callback holds its own copy of the text, so it does not depend on when the
            // report calls it.
            detail.memoText({1, 1, r.contentWidth() - 2, 8}, [plain](const ReportContext &) { return plain; })
                .setFont(ReportFonts::font(QStringLiteral("Arial"), 10)).setJustified();
        }
        // Placed at 10 mm, right where the 8 mm text and its 10 mm frame end in the design. Once
        // the text stretches over several pages, this label has to follow it to the last one.
        detail.label({0, 10, 50, 5}, QStringLiteral("FIMDOTEXTO"));
        r.band(ReportBand::PageFooter, 8).text({0, 2, r.contentWidth(), 5}, QStringLiteral("Página [Page] de [TotalPages]")).alignRight();
        const QString file = pdf(rich ? QStringLiteral("rich.pdf") : QStringLiteral("plain.pdf"));
        ASSERT_EQ(r.exportPdf(file), ReportResult::Done);

        const int pages = PdfProbe::pages(file);
        EXPECT_GE(pages, 2) << rich;
        const QList<PdfProbe::Word> words = PdfProbe::words(file);
        // Whole words are compared, so "Parágrafo1" does not also count "Parágrafo10". A count of
        // 0 means a line lost at a page break, 2 a line printed on both sides of it.
        for (int i = 1; i <= 90; ++i) {
            const QString word = QStringLiteral("Parágrafo%1").arg(i);
            EXPECT_EQ(std::count_if(words.begin(), words.end(), [&](const PdfProbe::Word &w) { return w.text == word; }), 1)
                << word.toStdString() << (rich ? " rich" : " plain");
        }
        // Every page keeps its header, and no text line runs into the page footer.
        double footerTop = 1e9;
        // Takes the highest footer position found on any page, the strictest limit for the text
        // lines below.
        for (const auto &w : words)
            if (w.text == QLatin1String("Página"))
                footerTop = std::min(footerTop, w.box.top());
        for (const auto &w : words) {
            if (w.text.startsWith(QLatin1String("Parágrafo"))) {
                EXPECT_LT(w.box.bottom(), footerTop) << w.text.toStdString();
            }
        }
        for (int p = 1; p <= pages; ++p) {
            const QString t = PdfProbe::flatText(file, p);
            EXPECT_TRUE(t.contains(QStringLiteral("PRONTUÁRIO"))) << p;
            EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %2").arg(p).arg(pages))) << p;
        }
        EXPECT_TRUE(PdfProbe::flatText(file, pages).contains(QStringLiteral("FIMDOTEXTO")));
        // The text has to start on page one, under the header, and not move as a block to the next
        // page. The word after the number keeps "Parágrafo10" from matching.
        EXPECT_TRUE(PdfProbe::flatText(file, 1).contains(QStringLiteral("Parágrafo1 evolução")));
    }
}

// The first row's name needs several lines in a 40 mm column while the value beside it needs one,
// so the band's height must come from its tallest object.
TEST_F(ReportEngineTest, LongTextGrowsItsBandAndPushesWhatFollows)
{
    ReportListRows rows({
        row({{"nome", QStringLiteral("Primeira linha com um texto bem mais longo que a sua caixa estreita, que precisa "
                                     "quebrar em várias linhas sem invadir a faixa seguinte PALAVRAFINAL")},
             {"valor", QStringLiteral("SEGUNDACOLUNA")}}),
        row({{"nome", QStringLiteral("SEGUNDAFAIXA")}, {"valor", QStringLiteral("x")}}),
    });
    Report r;
    r.setRows(&rows);
    auto &d = r.band(ReportBand::Detail, 5);
    d.box({0, 0, 120, 5}).setName(QStringLiteral("moldura"));
    d.field({1, 0, 40, 5}, QStringLiteral("nome"));
    d.field({60, 0, 40, 5}, QStringLiteral("valor"));
    // Starts at 5 mm, exactly below the design height of the texts above, so any growth of theirs
    // has to push it down.
    d.label({1, 5, 40, 4}, QStringLiteral("ABAIXO"));
    ASSERT_EQ(r.exportPdf(pdf(QStringLiteral("grow.pdf"))), ReportResult::Done);

    const QList<PdfProbe::Word> words = PdfProbe::words(pdf(QStringLiteral("grow.pdf")));
    const PdfProbe::Word *last = findWord(words, QStringLiteral("PALAVRAFINAL"));
    const PdfProbe::Word *first = findWord(words, QStringLiteral("Primeira"));
    // Both rows print this label. The search returns the first in the list, which is meant to be
    // the one under the long text.
    const PdfProbe::Word *below = findWord(words, QStringLiteral("ABAIXO"));
    const PdfProbe::Word *next = findWord(words, QStringLiteral("SEGUNDAFAIXA"));
    // Stops the test here if a word is absent, because the comparisons below dereference all four
    // pointers.
    ASSERT_TRUE(last && first && below && next);
    EXPECT_GT(last->box.top(), first->box.bottom()); // it wrapped
    // PdfProbe boxes are in points, so 40 mm becomes 40 x 72 / 25.4, about 113.4, with one point
    // of slack for rounding.
    EXPECT_LE(last->box.right(), first->box.left() + 40 * 72 / 25.4 + 1); // inside its 40 mm
    EXPECT_GE(below->box.top(), last->box.bottom() - 0.5);   // the object under it moved down
    EXPECT_GE(next->box.top(), below->box.bottom() - 0.5);   // and so did the next band
}

// Compares the whole printed text in order, so a band that is missing, repeated or out of place
// fails as surely as a wrong total.
TEST_F(ReportEngineTest, GroupsNestTotalsRestartAndFootersSeeTheirOwnLastRow)
{
    ReportListRows rows;
    // D2 ends Alfa and also begins Beta. An engine that looked only at the doc value would see no
    // change there and would run 1 + 100 together in one group.
    const struct { const char *op; const char *doc; double v; } data[] = {
        {"Alfa", "D1", 10}, {"Alfa", "D1", 5}, {"Alfa", "D2", 1}, {"Beta", "D2", 100}, {"Beta", "D2", 0.5},
    };
    for (const auto &x : data)
        rows.append(row({{"op", QString::fromLatin1(x.op)}, {"doc", QString::fromLatin1(x.doc)}, {"v", x.v}}));
    Report r;
    r.setRows(&rows);
    // Groups nest in the order they are added, op outside doc. The first reference is still used
    // after the second group exists, so adding a group must not invalidate it.
    auto &op = r.addGroup(QStringLiteral("op"), QStringList{QStringLiteral("op")});
    auto &doc = r.addGroup(QStringLiteral("doc"), QStringList{QStringLiteral("doc")});
    // The third argument names the group whose change restarts the sum. The count below has none
    // and runs through the whole report to 5.
    r.addSum(QStringLiteral("somaDoc"), QStringLiteral("v"), QStringLiteral("doc"));
    r.addSum(QStringLiteral("somaOp"), QStringLiteral("v"), QStringLiteral("op"));
    r.addCount(QStringLiteral("linhas"));
    r.groupHeader(op, 5).text({0, 0, 100, 5}, QStringLiteral("OP [op]"));
    r.groupHeader(doc, 5).text({5, 0, 100, 5}, QStringLiteral("DOC [doc]"));
    // The sum already includes the row being printed: Alfa/D1 shows 10, then 15, and the footer
    // repeats 15.
    r.band(ReportBand::Detail, 5).text({10, 0, 100, 5}, QStringLiteral("v=[v] acum=[somaDoc]"));
    // A footer is due only once a following row has changed the group, yet its fields and sum must
    // still come from the last row of the group it closes.
    r.groupFooter(doc, 5).text({5, 0, 150, 5}, QStringLiteral("FIMDOC [op]/[doc] [somaDoc]"));
    r.groupFooter(op, 5).text({0, 0, 150, 5}, QStringLiteral("FIMOP [op] [somaOp]"));
    r.band(ReportBand::Summary, 5).text({0, 0, 150, 5}, QStringLiteral("TOTAL [linhas] linhas, último [op]"));
    ASSERT_EQ(r.exportPdf(pdf(QStringLiteral("groups.pdf"))), ReportResult::Done);

    QStringList lines = PdfProbe::text(pdf(QStringLiteral("groups.pdf"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Simplifying comes before the removal, because a line holding only blanks or a page break
    // becomes an empty string here and can then be dropped.
    for (QString &l : lines)
        l = l.simplified();
    lines.removeAll(QString());
    lines.removeAll(QStringLiteral("\f"));
    EXPECT_EQ(lines, (QStringList{
                         "OP Alfa", "DOC D1", "v=10 acum=10", "v=5 acum=15", "FIMDOC Alfa/D1 15",
                         "DOC D2", "v=1 acum=1", "FIMDOC Alfa/D2 1", "FIMOP Alfa 16",
                         // D2 again under a new operator: the outer change restarts the inner group.
                         "OP Beta", "DOC D2", "v=100 acum=100", "v=0,5 acum=100,5", "FIMDOC Beta/D2 100,5",
                         "FIMOP Beta 100,5", "TOTAL 5 linhas, último Beta"}));
}

// Guide 2 has no lines, so neither detail nor footer prints between "GUIA 2 Bia" and "GUIA 3
// Caio".
TEST_F(ReportEngineTest, SubDetailRowsPrintUnderTheirMaster)
{
    ReportListRows guides({row({{"guia", 1}, {"paciente", QStringLiteral("Ana")}}),
                           row({{"guia", 2}, {"paciente", QStringLiteral("Bia")}}),
                           row({{"guia", 3}, {"paciente", QStringLiteral("Caio")}})});
    ReportListRows lines({row({{"guia", 1}, {"proc", QStringLiteral("P1a")}}), row({{"guia", 1}, {"proc", QStringLiteral("P1b")}}),
                          row({{"guia", 3}, {"proc", QStringLiteral("P3a")}})});
    // Holds the lines of the current master. The callback refills it and returns its address, so
    // it lives outside the lambda; a list local to the callback would be gone before its rows were
    // printed.
    ReportListRows current;
    Report r;
    r.setRows(&guides);
    r.band(ReportBand::Detail, 5).text({0, 0, 100, 5}, QStringLiteral("GUIA [guia] [paciente]"));
    auto &sub = r.addSubDetail([&](const ReportContext &c) {
        current = lines.filtered(QStringLiteral("guia"), c.value(QStringLiteral("guia")));
        return &current;
    }, 5);
    // A sub-detail row reads its own fields and, for the others, its master's.
    sub.detail->text({10, 0, 100, 5}, QStringLiteral("[proc] de [paciente]"));
    r.subDetailFooter(sub, 5).text({10, 0, 100, 5}, QStringLiteral("fim [guia]"));
    ASSERT_EQ(r.exportPdf(pdf(QStringLiteral("sub.pdf"))), ReportResult::Done);
    EXPECT_EQ(PdfProbe::flatText(pdf(QStringLiteral("sub.pdf"))),
              QStringLiteral("GUIA 1 Ana P1a de Ana P1b de Ana fim 1 GUIA 2 Bia GUIA 3 Caio P3a de Caio fim 3"));
}

// Rows of 5 mm, 120 of them, take 600 mm, more than two pages of 277 mm, which gives the
// conditions a first, a middle and a last page to act on.
TEST_F(ReportEngineTest, PageBandsConditionsHooksAndHiddenObjects)
{
    ReportListRows rows;
    // Only rows 40, 80 and 120 carry a phone, which is where the count of 3 below comes from.
    for (int i = 1; i <= 120; ++i)
        rows.append(row({{"n", i}, {"fone", i % 40 == 0 ? QStringLiteral("FONE%1").arg(i) : QString()}}));
    Report r;
    r.setRows(&rows);
    r.setVariable(QStringLiteral("medico"), QStringLiteral("Dr. Álvaro"));
    r.band(ReportBand::Title, 8).text({0, 0, 100, 6}, QStringLiteral("TÍTULO [medico]"));
    r.band(ReportBand::PageHeader, 6).setFirstPageOnly().label({0, 0, 100, 5}, QStringLiteral("CABEÇALHOÚNICO"));
    r.band(ReportBand::ColumnHeader, 6).label({0, 0, 100, 5}, QStringLiteral("COLUNAS"));
    auto &d = r.band(ReportBand::Detail, 5);
    d.text({0, 0, 30, 5}, QStringLiteral("linha[n]"));
    d.field({40, 0, 30, 5}, QStringLiteral("fone")).printWhenHasValue(QStringLiteral("fone")).setPrefix(QStringLiteral("tel "));
    d.label({80, 0, 30, 5}, QStringLiteral("SEGREDO")).setName(QStringLiteral("lblSegredo"));
    // A hook changes a variable; a band condition skips every odd row's extra band.
    d.setBeforePrint([](ReportContext &c) { c.setVariable(QStringLiteral("pares"), c.value(QStringLiteral("n")).toInt() % 2 == 0); });
    auto &extra = r.addSubDetail([](const ReportContext &) { return nullptr; }, 5); // no rows: prints nothing
    extra.detail->label({0, 0, 30, 5}, QStringLiteral("NUNCA"));
    // The condition reads a variable that the detail hook sets, so the answer depends on the last
    // row printed before the summary.
    r.band(ReportBand::Summary, 5).setPrintWhen([](const ReportContext &c) { return c.variable(QStringLiteral("pares")).toBool(); })
        .label({0, 0, 50, 5}, QStringLiteral("RESUMOPAR"));
    r.band(ReportBand::PageFooter, 6).setLastPageOnly().text({0, 0, 100, 5}, QStringLiteral("RODAPÉFINAL [Page]/[TotalPages]"));
    // Objects are found by the name given with setName, so hiding comes after the layout is built,
    // and the result tells whether the name was found.
    ASSERT_TRUE(r.hide(QStringLiteral("lblSegredo")));
    ASSERT_EQ(r.exportPdf(pdf(QStringLiteral("bands.pdf"))), ReportResult::Done);

    const QString file = pdf(QStringLiteral("bands.pdf"));
    const int pages = PdfProbe::pages(file);
    // With two pages there would be no middle page to show that the first-page and last-page bands
    // both stay away from it.
    ASSERT_GE(pages, 3);
    for (int p = 1; p <= pages; ++p) {
        const QString t = PdfProbe::flatText(file, p);
        EXPECT_EQ(t.contains(QStringLiteral("TÍTULO Dr. Álvaro")), p == 1) << p;
        EXPECT_EQ(t.contains(QStringLiteral("CABEÇALHOÚNICO")), p == 1) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("COLUNAS"))) << p;
        EXPECT_EQ(t.contains(QStringLiteral("RODAPÉFINAL %1/%1").arg(pages)), p == pages) << p;
    }
    const QString all = PdfProbe::flatText(file);
    EXPECT_FALSE(all.contains(QStringLiteral("SEGREDO")));
    EXPECT_FALSE(all.contains(QStringLiteral("NUNCA")));
    EXPECT_TRUE(all.contains(QStringLiteral("RESUMOPAR"))); // the last row, 120, is even
    EXPECT_EQ(all.count(QStringLiteral("tel FONE")), 3);
    EXPECT_EQ(all.count(QStringLiteral("tel ")), 3); // no prefix without a value
    // The word boundaries keep "linha1" from matching inside "linha10" or "linha120".
    for (int i = 1; i <= 120; ++i)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\blinha%1\\b").arg(i))), 1) << i;
}

// Checks both directions: bars from the PDF are read as raw symbols and decoded by
// fullAsciiDecode, and one encoded string is compared directly.
TEST_F(ReportEngineTest, Code39BarcodesDecodeBackToTheirText)
{
    // The samples cover digits, the characters that serve as shift symbols themselves, lower case,
    // punctuation, a letter outside ASCII and a character stored as two UTF-16 units.
    const QStringList texts = {QStringLiteral("0123456789"), QStringLiteral("ABC-XYZ. $/+%"),
                               QStringLiteral("Guia nº? a_b"), QStringLiteral("nr:2024/001@x"),
                               QStringLiteral("Lote \U0001F600 1")};
    ReportListRows rows;
    for (const QString &t : texts)
        rows.append(row({{"codigo", t}}));
    Report r;
    r.setRows(&rows);
    r.band(ReportBand::Detail, 30).barcode39({10, 5, 150, 15}, QStringLiteral("codigo")).setShowText(true);
    ASSERT_EQ(r.exportPdf(pdf(QStringLiteral("bars.pdf"))), ReportResult::Done);

    QStringList expected = texts;
    expected[2] = QStringLiteral("Guia n?? a_b"); // outside ASCII prints as '?'
    expected[4] = QStringLiteral("Lote ? 1");     // one '?' a character, even beyond 16 bits
    QStringList decoded;
    for (const QString &symbols : PdfProbe::barcodes(pdf(QStringLiteral("bars.pdf"))))
        decoded << fullAsciiDecode(symbols);
    // The caption under the bars says what they carry, never the character they lost.
    const QString captions = PdfProbe::flatText(pdf(QStringLiteral("bars.pdf")));
    for (const QString &e : expected)
        EXPECT_TRUE(captions.contains(e)) << qPrintable(e) << " in " << qPrintable(captions);
    EXPECT_FALSE(captions.contains(QStringLiteral("º")));
    // Both lists are sorted so that the comparison does not depend on the order in which the
    // reader reports the barcodes.
    expected.sort();
    decoded.sort();
    EXPECT_EQ(decoded, expected);
    // 'a' becomes "+A", '/' becomes "/O" and the space stays itself.
    EXPECT_EQ(Code39::encodeFullAscii(QStringLiteral("a/ ")), QStringLiteral("+A/O "));
}

TEST_F(ReportEngineTest, LayoutFontsPrintThroughTheSubstitutionTable)
{
    Report r;
    auto &t = r.band(ReportBand::Title, 40);
    // This label takes a plain QFont, while the others go through ReportFonts::font, so both ways
    // of naming a layout font are exercised.
    t.label({0, 0, 100, 6}, QStringLiteral("arial")).setFont(QFont(QStringLiteral("Arial"), 10));
    t.label({0, 8, 100, 6}, QStringLiteral("tahoma")).setFont(ReportFonts::font(QStringLiteral("Tahoma"), 10));
    t.label({0, 16, 100, 6}, QStringLiteral("black")).setFont(ReportFonts::font(QStringLiteral("Arial Black"), 10));
    t.label({0, 24, 100, 6}, QStringLiteral("segoe")).setFont(ReportFonts::font(QStringLiteral("Segoe UI"), 10, true));
    ASSERT_EQ(r.exportPdf(pdf(QStringLiteral("fonts.pdf"))), ReportResult::Done);
    const QString fonts = PdfProbe::fonts(pdf(QStringLiteral("fonts.pdf"))).join(QLatin1Char(' '));
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans"))) << fonts.toStdString();
}

// Runs one report through the four results in turn. The layout stays the same; only the rows, the
// printer's answer and the target path change.
TEST_F(ReportEngineTest, OutputsTellEmptyCancelledAndFailed)
{
    ReportListRows empty;
    ReportListRows one({row({{"x", QStringLiteral("CONTEÚDO")}})});
    Report r;
    r.setPage(QPageLayout::Landscape, 10);
    r.setTitle(QStringLiteral("Teste"));
    r.band(ReportBand::Detail, 5).field({0, 0, 50, 5}, QStringLiteral("x"));

    CapturedPrinter printer;
    r.setRows(&empty);
    EXPECT_EQ(r.print(), ReportResult::Empty);
    // An empty report is recognised before the printer question, so the user is not asked to
    // choose a printer for nothing.
    EXPECT_EQ(printer.printerChoices(), 0);

    r.setRows(&one);
    printer.cancelPrinterChoice = true;
    EXPECT_EQ(r.print(), ReportResult::Cancelled);
    EXPECT_TRUE(printer.jobs().isEmpty());
    printer.cancelPrinterChoice = false;
    ASSERT_EQ(r.print(), ReportResult::Done);
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_TRUE(printer.simplifiedText(0).contains(QStringLiteral("CONTEÚDO")));
    // The long side of A4, 297 mm, is 297 x 72 / 25.4 = 841.9 points. As the width, it shows the
    // page is lying on its side.
    EXPECT_NEAR(PdfProbe::pageSize(printer.jobs()[0].pdfPath).width(), 841.9, 1.0); // landscape reached the printer
    // Printing on the default printer asks nothing.
    const int asked = printer.printerChoices();
    ASSERT_EQ(r.print(false), ReportResult::Done);
    EXPECT_EQ(printer.printerChoices(), asked);
    EXPECT_EQ(printer.jobs().size(), 2);

    QString error;
    const QString bad = pdf(QStringLiteral("nao-existe/saida.pdf"));
    EXPECT_EQ(r.exportPdf(bad, &error), ReportResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(bad));

    // every format that cannot be written says why in Portuguese, never in the system's words
    const QString pasta = QFileInfo(bad).absolutePath();
    const QString trancada = QFileInfo(pdf(QStringLiteral("trancada"))).absoluteFilePath();
    ASSERT_TRUE(QDir().mkpath(trancada));
    // Stays in scope for the whole format loop. Its ok() tells whether the folder really refuses
    // writes, since permissions may not bind the user running the tests.
    const ArquivoPrivado::PastaSemEscrita semEscrita(trancada);
    const std::pair<ReportFormat, const char *> formatos[] = {{ReportFormat::Pdf, "pdf"},
                                                              {ReportFormat::Html, "html"},
                                                              {ReportFormat::Rtf, "rtf"},
                                                              {ReportFormat::Xlsx, "xlsx"}};
    for (const auto &[formato, extensao] : formatos) {
        // Three causes for each format: a folder that does not exist, a name that is too long, and
        // a folder without write permission. The long name is 10000 letters, a dot and the
        // extension, so it counts 10004 bytes for pdf and 10005 for xlsx, and that figure must
        // appear in the message.
        const struct
        {
            QString caminho, motivo;
        } casos[] = {
            {pasta + QStringLiteral("/saida.") + QLatin1String(extensao),
             QStringLiteral("a pasta %1 não existe").arg(QDir::toNativeSeparators(pasta))},
            {QFileInfo(pdf(QString(10000, QLatin1Char('r')))).absolutePath() + QLatin1Char('/')
                 + QString(10000, QLatin1Char('r')) + QLatin1Char('.') + QLatin1String(extensao),
             QStringLiteral(
                 "o nome do arquivo é longo demais: tem %1 bytes, e o sistema aceita até 255 (cada letra sem "
                 "acento ocupa 1 byte; cada letra acentuada ou outro sinal, 2 bytes ou mais); use um nome mais "
                 "curto")
                 .arg(10001 + int(qstrlen(extensao)))},
            {trancada + QStringLiteral("/saida.") + QLatin1String(extensao),
             QStringLiteral("sem permissão para gravar na pasta %1").arg(QDir::toNativeSeparators(trancada))},
        };
        for (const auto &c : casos) {
            // The path is cut to 120 characters, or a failure in the long-name case would print
            // all 10000 letters.
            SCOPED_TRACE(std::string(extensao) + " " + c.caminho.left(120).toStdString());
            if (c.caminho.startsWith(trancada) && !semEscrita.ok())
                continue; // a system where the test can still write there
            QString motivo;
            EXPECT_EQ(r.exportTo(formato, c.caminho, &motivo), ReportResult::Failed);
            // The complete sentence is compared, so a system message added to it or put in its
            // place fails the test.
            EXPECT_EQ(motivo, QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                  .arg(WriteFailure::shownPath(c.caminho), c.motivo));
            EXPECT_FALSE(QFile::exists(c.caminho));
        }
    }
    // Looks at the whole folder, not just the target names, so a temporary file left behind by a
    // failed export would show up too.
    EXPECT_TRUE(QDir(trancada).isEmpty());
}

// The footer leaves 271 mm for 5 mm rows, 54 to a page, so 150 rows split into 54, 54 and 42 on
// three pages.
TEST_F(ReportEngineTest, PreviewShowsEveryPageMaximisedAndExportsAndPrints)
{
    ReportListRows rows;
    for (int i = 1; i <= 150; ++i)
        rows.append(row({{"n", i}}));
    Report r;
    r.setTitle(QStringLiteral("Prévia"));
    r.setRows(&rows);
    r.band(ReportBand::Detail, 5).text({0, 0, 60, 5}, QStringLiteral("Linha [n]"));
    r.band(ReportBand::PageFooter, 6).text({0, 0, 60, 5}, QStringLiteral("Página [Page] de [TotalPages]"));

    CapturedPrinter printer;
    ScriptedDialogs dialogs;
    const QString exported = pdf(QStringLiteral("exportado"));
    // The answer is prepared before the preview opens, because the export action asks for a file
    // name while preview() is still running.
    dialogs.answerSaveFile(exported, QStringLiteral("Exportar PDF"));
    int pagesShown = 0;
    bool maximised = false;
    // Runs while the modal window is open and leaves its findings in the captured locals. Closing
    // comes last: it ends the modal loop and lets preview() return.
    dialogs.onModal(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        auto *preview = static_cast<ReportPreview *>(w);
        maximised = preview->isMaximized();
        pagesShown = preview->pageCount();
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actImprimir"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    EXPECT_EQ(r.preview(), ReportResult::Done);

    // The flag starts false, so this also fails if the handler never ran.
    EXPECT_TRUE(maximised);
    EXPECT_EQ(pagesShown, 3);
    // The chosen name gets its ".pdf"; the file holds the whole report.
    ASSERT_TRUE(QFile::exists(exported + QStringLiteral(".pdf")));
    EXPECT_EQ(PdfProbe::pages(exported + QStringLiteral(".pdf")), 3);
    EXPECT_TRUE(PdfProbe::flatText(exported + QStringLiteral(".pdf"), 3).contains(QStringLiteral("Linha 150 Página 3 de 3")));
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(printer.pageCount(0), 3);
}

// The preview, its print and its PDF are one issue of the report: they show the moment the
// preview opened, even when a second turns between them.
TEST_F(ReportEngineTest, APreviewPrintsAndExportsTheMomentItOpened)
{
    // One second before the minute turns, so a report that read the clock again would show another
    // minute as well as another second.
    FixedClock clock(QDateTime(QDate(2024, 3, 6), QTime(14, 30, 59)));
    Report r;
    r.band(ReportBand::Detail, 5).text({0, 0, 120, 5}, QStringLiteral("Emitida em: [Date] - [Time]"));

    CapturedPrinter printer;
    ScriptedDialogs dialogs;
    // This name already ends in ".pdf" and the file is read back under the same name, so the
    // extension must not be added twice.
    const QString exported = pdf(QStringLiteral("momento.pdf"));
    dialogs.answerSaveFile(exported, QStringLiteral("Exportar PDF"));
    dialogs.onModal(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        // The clock moves before each output, so taking the time afresh would print 14:31:00 and
        // export 14:31:01 instead of the opening 14:30:59.
        clock.advance(1);
        w->findChild<QAction *>(QStringLiteral("actImprimir"))->trigger();
        clock.advance(1);
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    EXPECT_EQ(r.preview(), ReportResult::Done);

    const QString opened = QStringLiteral("Emitida em: 06/03/2024 - 14:30:59");
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(printer.text(0).simplified(), opened);
    EXPECT_EQ(PdfProbe::flatText(exported).simplified(), opened);

    // Printed straight away, the report takes the clock's time of that print.
    EXPECT_EQ(r.print(false), ReportResult::Done);
    ASSERT_EQ(printer.jobs().size(), 2);
    // Two advances of one second from 14:30:59. The moment frozen for the preview must not carry
    // over to a later print.
    EXPECT_EQ(printer.text(1).simplified(), QStringLiteral("Emitida em: 06/03/2024 - 14:31:01"));
}

TEST_F(ReportEngineTest, ImagesKeepTheirProportionAndMissingOnesLeaveABlank)
{
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QByteArray png;
    {
        // The inner block destroys the buffer, which closes it, before the bytes are copied into a
        // row.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        wide.save(&buffer, "PNG");
    }
    // Row 1 carries a picture, row 2 bytes that are no picture, row 3 nothing.
    ReportListRows rows({row({{"foto", png}, {"n", 1}}), row({{"foto", QByteArray("não é imagem")}, {"n", 2}}),
                         row({{"foto", QVariant()}, {"n", 3}})});
    Report r;
    r.setRows(&rows);
    // Registers a null image under the name the title band uses. The export must still succeed and
    // the band keep its 12 mm, which the positions below rely on.
    r.setImage(QStringLiteral("Logo"), QImage()); // a logo the caller does not have
    r.band(ReportBand::Title, 12).image({0, 0, 40, 10}, QStringLiteral("Logo"));
    auto &d = r.band(ReportBand::Detail, 50);
    d.imageField({0, 0, 40, 40}, QStringLiteral("foto"));
    d.text({50, 0, 40, 5}, QStringLiteral("linha [n]"));
    const QString file = pdf(QStringLiteral("images.pdf"));
    ASSERT_EQ(r.exportPdf(file), ReportResult::Done);
    // Counts the pictures embedded in the PDF: one from row 1, none for the null logo, the
    // unreadable bytes or the empty value.
    EXPECT_EQ(PdfProbe::images(file), 1);
    EXPECT_TRUE(PdfProbe::flatText(file).contains(QStringLiteral("linha 1 linha 2 linha 3")));

    // At 1 pixel a millimetre: the 2:1 picture fills 40 x 20 mm centred in its 40 x 40 mm box.
    QProcess ppm;
    // 25.4 dots per inch make one pixel per millimetre, and "-singlefile" leaves the page number
    // out of the name, so the result is exactly images.png.
    ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), file, pdf(QStringLiteral("images"))});
    // False both when the program cannot be started and when it takes over 30 seconds.
    ASSERT_TRUE(ppm.waitForFinished(30000));
    const QImage page(pdf(QStringLiteral("images.png")));
    ASSERT_FALSE(page.isNull());
    // Takes millimetres from the printable corner and adds the margins. The wide colour limits
    // allow for blending at the picture's edges.
    auto isRed = [&](double xMm, double yMm) {
        const QColor c = page.pixelColor(int(10 + xMm), int(10 + yMm)); // 10 mm margins
        return c.red() > 200 && c.green() < 80;
    };
    // Row 1's box runs from 12 to 52 mm. A picture 20 mm high centred in it covers 22 to 42, so
    // the red samples at 24, 32 and 40 lie inside it and the blank ones at 19 and 45 outside.
    const double top = 12; // below the title band
    EXPECT_TRUE(isRed(20, top + 20));
    EXPECT_TRUE(isRed(2, top + 12));
    EXPECT_TRUE(isRed(38, top + 28));
    EXPECT_FALSE(isRed(20, top + 7));  // above the picture: blank
    EXPECT_FALSE(isRed(20, top + 33)); // below it
    EXPECT_FALSE(isRed(20, top + 50 + 20)); // the second row's place stays blank
}

TEST_F(ReportEngineTest, GroupHeaderNeverStaysAloneAtThePageBottom)
{
    // Group A fills 5 + 26 x 10 = 265 mm of the 277 mm page: B's header would fit below it,
    // its first row would not.
    ReportListRows rows;
    for (int i = 0; i < 26; ++i)
        rows.append(row({{"g", QStringLiteral("A")}, {"n", i}}));
    // At 265 mm the header of B would end at 270, within the page, but its 10 mm row would end at
    // 280, past 277. Both must therefore move together.
    rows.append(row({{"g", QStringLiteral("B")}, {"n", 99}}));
    Report r;
    r.setRows(&rows);
    auto &g = r.addGroup(QStringLiteral("g"), QStringList{QStringLiteral("g")});
    r.groupHeader(g, 5).text({0, 0, 50, 5}, QStringLiteral("GRUPO [g]")).setName(QStringLiteral("lblGrupo"));
    r.band(ReportBand::Detail, 10).text({0, 0, 50, 5}, QStringLiteral("item[n]"));
    // Replaces the text through the object's name after the layout is built, which is why page two
    // reads "GRUPO" without the group's value.
    r.item(QStringLiteral("lblGrupo"))->setText(QStringLiteral("GRUPO"));
    ASSERT_EQ(r.exportPdf(pdf(QStringLiteral("keep.pdf"))), ReportResult::Done);
    ASSERT_EQ(PdfProbe::pages(pdf(QStringLiteral("keep.pdf"))), 2);
    // An exact match: the header comes along with its row, and nothing of group A spills onto the
    // second page.
    EXPECT_EQ(PdfProbe::flatText(pdf(QStringLiteral("keep.pdf")), 2), QStringLiteral("GRUPO item99"));
}

// The expected totals are worked out from the items actually found on each page, so the test does
// not fix how many rows fit.
TEST_F(ReportEngineTest, PageTotalsCountWhatEachPagePrints)
{
    ReportListRows rows;
    for (int i = 1; i <= 130; ++i)
        rows.append(row({{"n", i}, {"v", 1.5}}));
    Report r;
    r.setRows(&rows);
    // "[Page]" stands where a group name would, so the count restarts on each page instead of at a
    // change of group.
    r.addCount(QStringLiteral("naPagina"), QStringLiteral("[Page]"));
    r.addSum(QStringLiteral("somaPagina"), QStringLiteral("v"), QStringLiteral("[Page]"));
    r.band(ReportBand::Detail, 5).text({0, 0, 50, 5}, QStringLiteral("item[n]"));
    r.band(ReportBand::PageFooter, 6).text({0, 0, 150, 5}, QStringLiteral("nesta página [naPagina] soma [somaPagina] folha [Page#]/[TotalPages#]"));
    const QString file = pdf(QStringLiteral("pagetotals.pdf"));
    ASSERT_EQ(r.exportPdf(file), ReportResult::Done);
    const int pages = PdfProbe::pages(file);
    ASSERT_GE(pages, 2);
    int seen = 0;
    for (int p = 1; p <= pages; ++p) {
        const QString t = PdfProbe::flatText(file, p);
        const int items = int(t.count(QRegularExpression(QStringLiteral("\\bitem\\d+"))));
        seen += items;
        QLocale pt(QLocale::Portuguese, QLocale::Brazil);
        // The expected number needs the report's own form: decimal comma, no thousands separator
        // and no trailing zeros. 54 items of 1.5 read "81", and 55 would read "82,5".
        pt.setNumberOptions(QLocale::OmitGroupSeparator);
        EXPECT_TRUE(t.contains(QStringLiteral("nesta página %1 soma %2 folha %3/%4").arg(items).arg(pt.toString(items * 1.5, 'g', 15)).arg(p).arg(pages)))
            << t.toStdString();
    }
    // Pages that each agree with their own footer could still have dropped or repeated a row
    // between them; the overall sum rules that out.
    EXPECT_EQ(seen, 130);
}

// Two fields share the same font and the same limit, one with a long value and one with a short
// value. The short one shows the normal size to compare with.
TEST_F(ReportEngineTest, ShrinkToFitKeepsALongValueWholeInsideItsBox)
{
    const QString longText = QString(QStringLiteral("ABCDEFGHIJ ")).repeated(7).trimmed(); // 76 capitals
    Report r;
    auto &t = r.band(ReportBand::Detail, 30);
    t.field({0, 0, 60, 6}, QStringLiteral("nome"))
        .setFont(ReportFonts::font(QStringLiteral("Arial"), 9))
        .setShrinkToFit(6);
    t.label({0, 6, 60, 5}, QStringLiteral("LOGO ABAIXO"));
    t.field({0, 12, 60, 5}, QStringLiteral("curto"))
        .setFont(ReportFonts::font(QStringLiteral("Arial"), 9))
        .setShrinkToFit(6);
    ReportListRows rows({row({{"nome", longText}, {"curto", QStringLiteral("XYZ")}})});
    r.setRows(&rows);
    ASSERT_EQ(r.exportPdf(pdf(QStringLiteral("shrink.pdf"))), ReportResult::Done);
    EXPECT_TRUE(PdfProbe::flatText(pdf(QStringLiteral("shrink.pdf"))).contains(longText));
    const double ptPerMm = 72 / 25.4;
    // The field's box in page points: it starts at the 10 mm margin, about 28.3, and is about
    // 170.1 wide and 17.0 high.
    const QRectF box(10 * ptPerMm, 10 * ptPerMm, 60 * ptPerMm, 6 * ptPerMm); // inside the 10 mm margins
    double shortHeight = 0, longHeight = 0;
    for (const PdfProbe::Word &w : PdfProbe::words(pdf(QStringLiteral("shrink.pdf")))) {
        if (w.text == QStringLiteral("ABCDEFGHIJ")) {
            // The word occurs seven times, and each occurrence has to lie inside the box, with
            // half a point of tolerance.
            EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box)) << w.box.x() << "," << w.box.y();
            longHeight = w.box.height();
        }
        if (w.text == QStringLiteral("XYZ"))
            shortHeight = w.box.height();
        if (w.text == QStringLiteral("LOGO")) {
            // The label's own box ends at 10 + 6 + 5 = 21 mm. Had the field above grown instead of
            // shrinking, the label would have been pushed past that.
            EXPECT_LT(w.box.bottom(), 21 * ptPerMm); // the box did not grow
        }
    }
    // Both heights start at zero, so a value that is not found fails here or on the next line
    // instead of passing unnoticed.
    EXPECT_GT(shortHeight, longHeight); // only the long value was made smaller
    EXPECT_GE(longHeight, 5.0);         // and never below the floor
}

// With this option the text is not altered to fit the bars: the first row loses its barcode but
// keeps "12º", where the default would print "12?".
TEST_F(ReportEngineTest, BarcodeOfATextOutsideAsciiPrintsTheTextWithoutBars)
{
    ReportListRows rows({row({{"codigo", QStringLiteral("12º")}}), row({{"codigo", QStringLiteral("AB-12/c")}})});
    Report r;
    r.setRows(&rows);
    r.band(ReportBand::Detail, 30)
        .barcode39({10, 5, 150, 15}, QStringLiteral("codigo"))
        .setShowText(true)
        .setTextWithoutBarsWhenNotAscii();
    ASSERT_EQ(r.exportPdf(pdf(QStringLiteral("plain.pdf"))), ReportResult::Done);
    QStringList decoded;
    for (const QString &symbols : PdfProbe::barcodes(pdf(QStringLiteral("plain.pdf"))))
        decoded << fullAsciiDecode(symbols);
    // A single symbol in the whole PDF, from the second row; one more would mean bars were drawn
    // for "12º".
    EXPECT_EQ(decoded, QStringList{QStringLiteral("AB-12/c")});
    const QString text = PdfProbe::flatText(pdf(QStringLiteral("plain.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("12º")));
    EXPECT_FALSE(text.contains(QStringLiteral("12?")));
    EXPECT_TRUE(text.contains(QStringLiteral("AB-12/c")));
}

// Sub-details under one master print in the order they were added, each finishing with its footer
// before the next begins.
TEST_F(ReportEngineTest, ListsInSequenceUnderOneRowAndBlocksOfAnEmptyList)
{
    ReportListRows master({row({{"guia", QStringLiteral("G1")}})});
    ReportListRows primeira({row({{"item", QStringLiteral("um")}}), row({{"item", QStringLiteral("dois")}})});
    // Lists b and c both read this empty source, so the flag set on b is what separates their
    // results.
    ReportListRows vazia;
    Report r;
    r.setRows(&master);
    r.band(ReportBand::Detail, 6).field({0, 0, 50, 5}, QStringLiteral("guia"));
    auto &a = r.addSubDetail([&](const ReportContext &) -> ReportRowSource * { return &primeira; }, 6);
    a.detail->field({0, 0, 50, 5}, QStringLiteral("item"));
    r.subDetailFooter(a, 6).label({0, 0, 50, 5}, QStringLiteral("FIM-A"));
    auto &b = r.addSubDetail([&](const ReportContext &) -> ReportRowSource * { return &vazia; }, 6);
    b.detail->field({0, 0, 50, 5}, QStringLiteral("item"));
    r.subDetailHeader(b, 6).label({0, 0, 50, 5}, QStringLiteral("TITULO-B"));
    // With no row of its own to read, the footer still finds [guia] in the master row.
    r.subDetailFooter(b, 6).text({0, 0, 50, 5}, QStringLiteral("FIM-B [guia]"));
    auto &c = r.addSubDetail([&](const ReportContext &) -> ReportRowSource * { return &vazia; }, 6);
    r.subDetailHeader(c, 6).label({0, 0, 50, 5}, QStringLiteral("TITULO-C"));
    // Set through the reference after c was added, so references returned by addSubDetail must
    // survive later additions.
    b.printWhenEmpty = true;
    ASSERT_EQ(r.exportPdf(pdf(QStringLiteral("seq.pdf"))), ReportResult::Done);
    const QString text = PdfProbe::flatText(pdf(QStringLiteral("seq.pdf")));
    // List b contributes its header and footer with no item between them, directly after the
    // footer of a.
    EXPECT_TRUE(text.contains(QStringLiteral("G1 um dois FIM-A TITULO-B FIM-B G1"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("TITULO-C"))); // an empty list prints nothing by default
}
