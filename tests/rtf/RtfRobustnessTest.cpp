// Malformed, truncated and hostile RTF: the reader loads what it can read and returns.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTextCursor>

#include "Rtf.h"
#include "RtfFormatProperties.h"
#include "RtfTestSupport.h"

// Each case must pass four checks: the exact text read, the same plain text from string and
// document, an unchanged write and re-read, and a time limit.
TEST(RtfRobustness, MalformedInputLoadsWhatCanBeRead)
{
    struct Case {
        const char *name;
        // A QString rather than a char pointer, because one case holds U+0000, which would end a C
        // string early.
        QString rtf;
        QString text;
    };
    // The first never closes its 200,000 groups; the second closes them all and expects the b
    // after them, so the reader must keep count of the braces at that depth.
    const QString deepOpen = QStringLiteral("{\\rtf1 ") + QString(200000, u'{') + u'x';
    const QString deepClosed = QStringLiteral("{\\rtf1 a") + QString(200000, u'{') + u'x' + QString(200000, u'}') + u"b}";
    const Case cases[] = {
        {"truncated inside a group", QStringLiteral("{\\rtf1 a{\\b b"), QStringLiteral("ab")},
        {"extra closing braces", QStringLiteral("{\\rtf1 a}}}} b"), QStringLiteral("a")},
        {"truncated control word", QStringLiteral("{\\rtf1 a\\"), QStringLiteral("a")},
        {"truncated escape", QStringLiteral("{\\rtf1 a\\'"), QStringLiteral("a")},
        {"half escape", QStringLiteral("{\\rtf1 a\\'e"), QStringLiteral("a")},
        {"unknown words", QStringLiteral("{\\rtf1 \\foo123 \\bar a\\zzz-5 b\\averyveryveryverylongcontrolwordindeed c}"),
         QStringLiteral("abc")},
        {"huge numbers", QStringLiteral("{\\rtf1\\fs99999999999999999999 a\\li-9999999999\\fi99999999999 b\\u99999999999 ?c"
                                        "\\tx999999999999\\sl-99999999999 d\\par}"),
         QStringLiteral("abcd")},
        {"huge \\bin", QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\bin999999999 xx}b}"), QStringLiteral("a")},
        {"negative \\bin", QStringLiteral("{\\rtf1 a{\\pict\\bin-5 00}b}"), QStringLiteral("ab")},
        {"huge picture size", QStringLiteral("{\\rtf1 a{\\pict\\wmetafile8\\picw999999999\\pich999999999\\picscalex99999 0100}b}"),
         QStringLiteral("a\uFFFCb")},
        {"unclosed deep nesting", deepOpen, QStringLiteral("x")},
        {"closed deep nesting", deepClosed, QStringLiteral("axb")},
        {"negative \\uc", QStringLiteral("{\\rtf1\\uc-5\\u65 xy}"), QStringLiteral("Axy")},
        {"\\u skip across the end", QStringLiteral("{\\rtf1\\uc8\\u65"), QStringLiteral("A")},
        {"nul and control characters", QStringLiteral("{\\rtf1 a\u0000b\u0001\u001Fc\u2029d}"), QStringLiteral("abc\nd")},
        {"Qt's own marks in the text", QStringLiteral("{\\rtf1 a\\u-560?\\u-559?\\u-4?b}"), QStringLiteral("ab")},
        {"colour and font indexes out of range", QStringLiteral("{\\rtf1{\\colortbl;\\red999\\green-4;}\\cf99\\f77\\highlight-3 a}"),
         QStringLiteral("a")},
        {"only a header", QStringLiteral("{\\rtf"), QString()},
        {"pn outside a paragraph", QStringLiteral("{\\rtf1{\\fonttbl{\\*\\pn\\pnlvlblt x}} a}"), QStringLiteral(" a")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer timer;
        timer.start();
        const auto doc = RtfTest::read(c.rtf);
        EXPECT_EQ(doc->toPlainText(), c.text);
        EXPECT_EQ(Rtf::plainText(c.rtf), Rtf::plainText(doc.get()));
        // What was read is written and read again without loss.
        EXPECT_EQ(RtfTest::roundTrip(*doc)->toPlainText(), doc->toPlainText());
        // The limit covers the read, both plain texts and the round trip together.
        EXPECT_LT(timer.elapsed(), 5000);
    }
}

// Sizes beyond reason are clamped where they reach Qt, so no layout or allocation explodes.
TEST(RtfRobustness, FormatValuesAreClamped)
{
    // \fs counts half-points, so this asks for about 50 million points; the other three count
    // twips and ask for about 69,000 inches.
    const auto doc = RtfTest::read(QStringLiteral("{\\rtf1\\fs99999999\\li99999999\\sb99999999\\sl99999999 a\\par}"));
    const QTextBlock block = doc->begin();
    EXPECT_LE(RtfTest::formatOf(*doc, QStringLiteral("a")).fontPointSize(), 1600);
    EXPECT_LE(block.blockFormat().leftMargin(), 44 * 96); // 44 inches, in pixels
    EXPECT_LE(block.blockFormat().topMargin(), 44 * 96);
    EXPECT_LE(block.blockFormat().lineHeight(), 44 * 96);
    // The document lays out in reasonable time.
    EXPECT_GT(doc->size().height(), 0);
}
