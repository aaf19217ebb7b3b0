// Tab stops of indented paragraphs: RTF measures them from the text's left edge, Qt lays them
// out from where each line starts. A numbered prescription (hanging indent, a stop at the
// indent, "1.\t") must put the drug's name in line with the item's wrapped lines, and the
// file must keep its stops byte for byte.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include "RtfTestSupport.h"
#include "rtf/RtfFormatProperties.h"

namespace {

constexpr double kTwipsPerPixel = 15.0;

// The x (pixels, layout coordinates) where the character at `offset` of the block's first
// line starts, and where its second line starts, laid out at the given width.
struct LineStarts {
    double afterTab = -1;
    double wrapped = -1;
    int lines = 0;
};

LineStarts lineStarts(QTextDocument &doc, int blockNumber, const QString &word, double width)
{
    doc.setDocumentMargin(0);
    doc.setTextWidth(width);
    const QTextBlock block = doc.findBlockByNumber(blockNumber);
    doc.documentLayout()->blockBoundingRect(block); // lays the block out
    LineStarts s;
    const QTextLayout *layout = block.layout();
    s.lines = layout->lineCount();
    const int offset = int(block.text().indexOf(word));
    if (offset < 0 || s.lines < 2)
        return s;
    s.afterTab = layout->lineAt(0).cursorToX(offset);
    s.wrapped = layout->lineAt(1).cursorToX(layout->lineAt(1).textStart());
    return s;
}

const QString kLong = QStringLiteral(
    "Amoxicilina 500 mg, tomar uma cápsula de oito em oito horas durante sete dias, "
    "mesmo que os sintomas desapareçam antes do fim do tratamento");

QString prescription(const QString &paragraph)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs20 %1}").arg(paragraph);
}

TEST(RtfTabStops, TextAfterATabLandsWhereTheParagraphPutsIt)
{
    struct Case {
        const char *what;
        QString paragraph;
        double expected; // twips from the text's left edge; < 0: in line with the wrapped lines
    };
    const Case cases[] = {
        {"numbered item, stop at the indent", QStringLiteral("\\pard\\fi-360\\li720\\tx720 1.\\tab %1\\par"), -1},
        {"numbered item, no stop: the indent is one", QStringLiteral("\\pard\\fi-360\\li720 1.\\tab %1\\par"), -1},
        {"deeper item, stop before the indent first", QStringLiteral("\\pard\\fi-1080\\li1440\\tx720 a)\\tab %1\\par"), 720},
        {"indented paragraph, stop beyond the indent", QStringLiteral("\\pard\\li1440\\tx2880 x\\tab %1\\par"), 2880},
        {"first line in, stop beyond it", QStringLiteral("\\pard\\fi720\\tx2160 x\\tab %1\\par"), 2160},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto doc = RtfTest::read(prescription(c.paragraph.arg(kLong)));
        const LineStarts s = lineStarts(*doc, 0, QStringLiteral("Amoxicilina"), 400);
        ASSERT_GE(s.lines, 2);
        if (c.expected == -1) {
            EXPECT_NEAR(s.afterTab, s.wrapped, 0.5);
            EXPECT_NEAR(s.wrapped, 720 / kTwipsPerPixel, 0.5);
        } else {
            EXPECT_NEAR(s.afterTab, c.expected / kTwipsPerPixel, 0.5);
        }
    }
}

TEST(RtfTabStops, IndentsChangedAfterTheStopsKeepTheStopsWhereTheParagraphHasThem)
{
    const auto doc = RtfTest::read(prescription(QStringLiteral("\\pard\\tx720 1.\\tab %1\\par").arg(kLong)));
    QTextCursor cursor(doc.get());
    QTextBlockFormat f = cursor.blockFormat();
    RtfFormat::setIndents(f, {18, 18, 0}); // \fi-360\li720, as the ruler or the paragraph dialog set it
    cursor.setBlockFormat(f);
    const LineStarts s = lineStarts(*doc, 0, QStringLiteral("Amoxicilina"), 400);
    EXPECT_NEAR(s.afterTab, s.wrapped, 0.5);
    EXPECT_EQ(RtfFormat::tabStops(f), (QList<RtfFormat::TabStop>{{36, RtfFormat::TabLeft, RtfFormat::LeaderNone}}));
    EXPECT_TRUE(Rtf::write(doc.get()).contains(QLatin1String("\\pard\\fi-360\\li720\\tx720\\f1\\fs20 1.\\tab")));
}

TEST(RtfTabStops, WritingBackKeepsEveryStopByteForByte)
{
    // Stops at odd twips, before and after the indents, every kind and leader, and hanging
    // indents without stops (whose implicit stop must not be written as one).
    const QString paragraphs = QStringLiteral(
        "\\pard\\fi-360\\li720\\tx720 1.\\tab Amoxicilina\\par"
        "\\pard\\fi-360\\li720 2.\\tab Dipirona\\par"
        "\\pard\\fi-567\\li1134\\tx567\\tx1134\\tldot\\tqr\\tx9071 a)\\tab b\\tab c\\tab 12\\par"
        "\\pard\\fi283\\li1417\\ri283\\tqc\\tx3001\\tlhyph\\tqdec\\tx5003\\tb6007\\tleq\\tx7011 x\\tab y\\par"
        "\\pard\\li2835\\tx1417\\tx4253 antes\\tab depois\\par");
    const QString rtf = prescription(paragraphs);
    const QString once = Rtf::write(RtfTest::read(rtf).get());
    // The paragraph controls of each written paragraph, up to its text or character format.
    QStringList written;
    for (const QString &line : once.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("\\pard")))
            written << line.section(QLatin1Char(' '), 0, 0).section(QLatin1String("\\f1"), 0, 0);
    const QStringList expected = {
        QStringLiteral("\\pard\\fi-360\\li720\\tx720"),
        QStringLiteral("\\pard\\fi-360\\li720"),
        QStringLiteral("\\pard\\fi-567\\li1134\\tx567\\tx1134\\tldot\\tqr\\tx9071"),
        QStringLiteral("\\pard\\fi283\\li1417\\ri283\\tqc\\tx3001\\tlhyph\\tqdec\\tx5003\\tb6007\\tleq\\tx7011"),
        QStringLiteral("\\pard\\li2835\\tx1417\\tx4253"),
    };
    EXPECT_EQ(written, expected) << qPrintable(once);
    EXPECT_EQ(Rtf::writeBytes(RtfTest::read(once).get()), once.toLatin1());
}

} // namespace
