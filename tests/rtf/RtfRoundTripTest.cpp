// Every formatting the editor can give, written as RTF and read back.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTextCursor>
#include <QTextList>
#include <functional>

#include "Rtf.h"
#include "RtfFormatProperties.h"
#include "RtfTestSupport.h"

using namespace RtfFormat;

namespace {

// Builds small Qt documents, writes them with Rtf::write, reads the result into a fresh document
// and compares the two. The character and paragraph tests run from tables that pair a setter with
// its matching check, and each case puts a marker word such as ALVO beside plain text, so that a
// lost format and a leaked one both show. Marker words are found again with RtfTest::formatOf and
// RtfTest::blockOf. Other tests compare with literal RTF, which pins the reader and the writer
// separately where a round trip alone would let two opposite mistakes cancel out.
struct CharCase {
    const char *name;
    std::function<void(QTextCharFormat &)> set;
    std::function<bool(const QTextCharFormat &)> has;
};

std::vector<CharCase> charCases()
{
    // Each check has to fail on the plain 10 point format of the surrounding text as well as hold
    // on the target, since CharacterFormats uses it both ways. A case whose check also accepts
    // plain text would fail on "antes".
    std::vector<CharCase> cases = {
        {"bold", [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); },
         [](const QTextCharFormat &f) { return f.fontWeight() == QFont::Bold; }},
        {"italic", [](QTextCharFormat &f) { f.setFontItalic(true); },
         [](const QTextCharFormat &f) { return f.fontItalic(); }},
        {"strike-out", [](QTextCharFormat &f) { f.setFontStrikeOut(true); },
         [](const QTextCharFormat &f) { return f.fontStrikeOut(); }},
        {"superscript", [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); },
         [](const QTextCharFormat &f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
        {"subscript", [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); },
         [](const QTextCharFormat &f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
        {"font", [](QTextCharFormat &f) { f.setFontFamilies(QStringList{QStringLiteral("Courier New")}); },
         [](const QTextCharFormat &f) {
             // The property holds a list of families. value(0) gives an empty string when the list
             // is empty or unset, so plain text compares unequal instead of indexing out of range.
             return f.property(QTextFormat::FontFamilies).toStringList().value(0) == u"Courier New";
         }},
        {"half-point size", [](QTextCharFormat &f) { f.setFontPointSize(17.5); },
         [](const QTextCharFormat &f) { return f.fontPointSize() == 17.5; }},
        {"colour", [](QTextCharFormat &f) { f.setForeground(QColor(0xC0, 0x00, 0x20)); },
         [](const QTextCharFormat &f) {
             // An unset foreground still returns a brush with a colour, so the property itself is
             // tested before the colour is compared.
             return f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().color() == QColor(0xC0, 0x00, 0x20);
         }},
        {"highlight", [](QTextCharFormat &f) { f.setBackground(QColor(Qt::yellow)); },
         [](const QTextCharFormat &f) {
             return f.hasProperty(QTextFormat::BackgroundBrush) && f.background().color() == QColor(Qt::yellow);
         }},
        {"protected", [](QTextCharFormat &f) { f.setProperty(Protected, true); },
         [](const QTextCharFormat &f) { return f.boolProperty(Protected); }},
        {"hidden", [](QTextCharFormat &f) { f.setProperty(Hidden, true); },
         [](const QTextCharFormat &f) { return f.boolProperty(Hidden); }},
    };
    // The loop below indexes this array with the enum value, so the names must keep the order of
    // Underline. Slot 0 is left empty because the loop starts at UnderlineSingle; a kind added
    // after UnderlineThick needs a name here before the loop may reach it.
    static const char *const names[] = {"", "single underline", "word underline", "double underline",
                                        "dotted underline", "dash underline", "dash-dot underline",
                                        "dash-dot-dot underline", "wave underline", "thick underline"};
    for (int kind = UnderlineSingle; kind <= UnderlineThick; ++kind) {
        // kind is captured by value because the lambdas run long after the loop has ended; a
        // reference would dangle.
        cases.push_back({names[kind], [kind](QTextCharFormat &f) { setUnderline(f, Underline(kind)); },
                         [kind](const QTextCharFormat &f) { return underline(f) == kind; }});
    }
    return cases;
}

} // namespace

// Each character format survives the trip, stays on its own text and does not leak onto the
// plain text around it (nor is lost when another format follows).
TEST(RtfRoundTrip, CharacterFormats)
{
    for (const CharCase &c : charCases()) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        QTextCursor cursor(&doc);
        // The plain format has a size of its own, 10, so the 17.5 point case can tell its target
        // from its neighbours.
        QTextCharFormat plain;
        plain.setFontPointSize(10);
        QTextCharFormat target = plain;
        c.set(target);
        cursor.insertText(QStringLiteral("antes "), plain);
        cursor.insertText(QStringLiteral("ALVO"), target);
        cursor.insertText(QStringLiteral(" depois"), plain);
        cursor.insertBlock();
        // The same format again, now at the start of a paragraph and after plain text has switched
        // it off: the writer has to turn it on a second time.
        cursor.insertText(QStringLiteral("NOVO"), target);

        const auto back = RtfTest::roundTrip(doc);
        // The text is compared first because formatOf returns an empty format for a word it cannot
        // find, and an empty format would satisfy the two EXPECT_FALSE checks below.
        EXPECT_EQ(back->toPlainText(), doc.toPlainText());
        EXPECT_TRUE(c.has(RtfTest::formatOf(*back, QStringLiteral("ALVO"))));
        EXPECT_TRUE(c.has(RtfTest::formatOf(*back, QStringLiteral("NOVO"))));
        EXPECT_FALSE(c.has(RtfTest::formatOf(*back, QStringLiteral("antes"))));
        EXPECT_FALSE(c.has(RtfTest::formatOf(*back, QStringLiteral("depois"))));
    }
}

// Underline kinds Qt cannot draw still show underlined in Qt and keep their kind through
// an editor that only toggles Qt's underline.
TEST(RtfRoundTrip, UnderlineKindsFollowQtsUnderline)
{
    QTextCharFormat f;
    setUnderline(f, UnderlineDouble);
    // QTextCharFormat has no double underline, so setUnderline has to choose some native style
    // that draws a line while underline() still reports the real kind.
    EXPECT_NE(f.underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_EQ(underline(f), UnderlineDouble);
    f.setFontUnderline(false); // the underline button released
    // Only Qt's own property was changed here, so underline() must give way to it and not go on
    // reporting the double underline set earlier.
    EXPECT_EQ(underline(f), UnderlineNone);
    f.setUnderlineStyle(QTextCharFormat::WaveUnderline); // another native kind set by Qt alone
    EXPECT_EQ(underline(f), UnderlineWave);
}

namespace {

// Unlike CharCase, check holds its own EXPECT calls instead of returning a bool, so a failure
// prints the actual and expected values. It is never used in the negative; ParagraphFormats tests
// the paragraph after the target by itself.
struct BlockCase {
    const char *name;
    std::function<void(QTextBlockFormat &)> set;
    std::function<void(const QTextBlockFormat &)> check;
};

std::vector<BlockCase> blockCases()
{
    return {
        {"right", [](QTextBlockFormat &b) { b.setAlignment(Qt::AlignRight); },
         [](const QTextBlockFormat &b) { EXPECT_EQ(b.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight); }},
        {"centre", [](QTextBlockFormat &b) { b.setAlignment(Qt::AlignHCenter); },
         [](const QTextBlockFormat &b) { EXPECT_EQ(b.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter); }},
        {"justify", [](QTextBlockFormat &b) { b.setAlignment(Qt::AlignJustify); },
         [](const QTextBlockFormat &b) { EXPECT_EQ(b.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify); }},
        {"hanging indents", [](QTextBlockFormat &b) { setIndents(b, {36, -18, 12}); },
         [](const QTextBlockFormat &b) { EXPECT_EQ(indents(b), (Indents{36, -18, 12})); }},
        {"indented following lines", [](QTextBlockFormat &b) { setIndents(b, {0, 27, 0}); },
         [](const QTextBlockFormat &b) { EXPECT_EQ(indents(b), (Indents{0, 27, 0})); }},
        {"space before and after",
         [](QTextBlockFormat &b) {
             // These go straight to Qt's properties and so are pixels. At 15 twips a pixel, 6
             // becomes \sb90 and 14 becomes \sa210, both whole twips, which is why an exact
             // comparison holds on the way back.
             b.setTopMargin(6);
             b.setBottomMargin(14);
         },
         [](const QTextBlockFormat &b) {
             EXPECT_EQ(b.topMargin(), 6);
             EXPECT_EQ(b.bottomMargin(), 14);
         }},
        {"line spacing at least", [](QTextBlockFormat &b) { setLineSpacing(b, {LineAtLeast, 12}); },
         [](const QTextBlockFormat &b) {
             EXPECT_EQ(lineSpacing(b), (LineSpacing{LineAtLeast, 12}));
             // Besides the stored rule, Qt's native type is checked, because that is what the
             // layout works from.
             EXPECT_EQ(b.lineHeightType(), QTextBlockFormat::MinimumHeight);
         }},
        {"line spacing exactly", [](QTextBlockFormat &b) { setLineSpacing(b, {LineExactly, 20}); },
         [](const QTextBlockFormat &b) { EXPECT_EQ(lineSpacing(b), (LineSpacing{LineExactly, 20})); }},
        {"line spacing one and a half", [](QTextBlockFormat &b) { setLineSpacing(b, {LineOneAndHalf, 0}); },
         [](const QTextBlockFormat &b) { EXPECT_EQ(lineSpacing(b).rule, LineOneAndHalf); }},
        {"line spacing double", [](QTextBlockFormat &b) { setLineSpacing(b, {LineDouble, 0}); },
         [](const QTextBlockFormat &b) { EXPECT_EQ(lineSpacing(b).rule, LineDouble); }},
        {"line spacing multiple", [](QTextBlockFormat &b) { setLineSpacing(b, {LineMultiple, 25}); },
         [](const QTextBlockFormat &b) { EXPECT_EQ(lineSpacing(b), (LineSpacing{LineMultiple, 25})); }},
        {"tab stops",
         [](QTextBlockFormat &b) {
             // The stop at 200 is given first on purpose of the check below: the expected list is
             // in ascending order, so stops must come back sorted by position whatever order they
             // were set in.
             setTabStops(b, {{200, TabRight, LeaderEquals}, {36, TabLeft, LeaderNone}, {72, TabCenter, LeaderDots},
                             {108, TabDecimal, LeaderHyphens}, {144, TabBar, LeaderNone},
                             {170, TabLeft, LeaderUnderline}, {185, TabLeft, LeaderThick}});
         },
         [](const QTextBlockFormat &b) {
             const QList<TabStop> expected = {{36, TabLeft, LeaderNone},       {72, TabCenter, LeaderDots},
                                              {108, TabDecimal, LeaderHyphens}, {144, TabBar, LeaderNone},
                                              {170, TabLeft, LeaderUnderline}, {185, TabLeft, LeaderThick},
                                              {200, TabRight, LeaderEquals}};
             EXPECT_EQ(tabStops(b), expected);
             // Qt lays out every stop but the bar one.
             EXPECT_EQ(b.tabPositions().size(), 6);
         }},
    };
}

} // namespace

// Puts each target paragraph between two default ones. The case's own check looks at the middle
// paragraph, and the one after it must be back at every default tested here.
TEST(RtfRoundTrip, ParagraphFormats)
{
    for (const BlockCase &c : blockCases()) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        QTextCursor cursor(&doc);
        cursor.insertText(QStringLiteral("primeiro"));
        QTextBlockFormat target;
        c.set(target);
        cursor.insertBlock(target);
        cursor.insertText(QStringLiteral("ALVO com texto"));
        // The empty format is needed: insertBlock() without an argument would carry the target's
        // format on to this paragraph, and the checks for leaks would then fail on the source
        // document's own formatting.
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("último"));

        const auto back = RtfTest::roundTrip(doc);
        // An ASSERT, because the lookups below need the three paragraphs. It ends the whole test,
        // not just this case.
        ASSERT_EQ(back->blockCount(), 3);
        c.check(RtfTest::blockOf(*back, QStringLiteral("ALVO")).blockFormat());
        // \pard: the paragraph after has none of it.
        const QTextBlockFormat after = RtfTest::blockOf(*back, QStringLiteral("último")).blockFormat();
        // Qt reports AlignLeft for a block with no alignment set, so this holds whether the reader
        // sets left alignment or leaves it out.
        EXPECT_EQ(after.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        EXPECT_EQ(indents(after), Indents{});
        EXPECT_EQ(lineSpacing(after).rule, LineSingle);
        EXPECT_TRUE(tabStops(after).isEmpty());
        EXPECT_EQ(after.topMargin(), 0);
    }
}

// The editor's indents in points and RTF's in twips: \li = first + left, \fi = -left.
TEST(RtfRoundTrip, IndentMappingBothWays)
{
    struct Case {
        Indents editor;
        const char *rtf;
    };
    // With 20 twips to the point, {10, 20, 30} gives \li = (10 + 20) * 20 = 600, \fi = -20 * 20 =
    // -400 and \ri = 30 * 20 = 600. A negative left, as in {36, -18, 0}, gives a positive \fi360
    // and \li = 18 * 20 = 360. The first case also expects \li right after \pard, with no \fi0
    // between them.
    const Case cases[] = {
        {{36, 0, 0}, "\\li720"},
        {{0, 18, 0}, "\\fi-360\\li360"},
        {{36, -18, 0}, "\\fi360\\li360"},
        {{10, 20, 30}, "\\fi-400\\li600\\ri600"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        QTextBlockFormat b;
        setIndents(b, c.editor);
        // Both temporary cursors start at the beginning of the document. Even an empty document
        // has one block, so its format can be set before there is any text.
        QTextCursor(&doc).setBlockFormat(b);
        QTextCursor(&doc).insertText(QStringLiteral("x"));
        const QString rtf = Rtf::write(&doc);
        // The character after the controls must be a space or a backslash, the two ways the last
        // number can end here. Without it \li360 would also match the start of \li3600.
        EXPECT_TRUE(rtf.contains(QLatin1String("\\pard") + QLatin1String(c.rtf) + u' ')
                    || rtf.contains(QLatin1String("\\pard") + QLatin1String(c.rtf) + u'\\'))
            << qPrintable(rtf);

        // The reader gets the literal controls, not the writer's output, so each direction is
        // tested by itself.
        const auto back = RtfTest::read(QStringLiteral("{\\rtf1\\ansi\\pard%1 x\\par}").arg(QLatin1String(c.rtf)));
        EXPECT_EQ(indents(back->begin().blockFormat()), c.editor);
    }
}

// Qt lays a document out in pixels at 96 dpi (1 pt = 4/3 px): every RTF length reaches Qt's own
// properties in pixels, and goes back to the file in the twips it came in.
TEST(RtfRoundTrip, LengthsReachQtAsPixelsAndTheFileKeepsItsTwips)
{
    struct Case {
        const char *rtf;
        std::function<double(const QTextBlockFormat &)> native;
        double pixels;
    };
    // 1440 twips are 72 points or 96 pixels, hence 15 twips a pixel: \fi-720 gives -48 and \sb240
    // gives 16. A negative \sl means an exact height, so \sl-360 is 360 / 15 = 24 and not -24.
    // \tx2835 is 141.75 points but exactly 189 pixels, so rounding to whole points on the way
    // would show.
    const Case cases[] = {
        {"\\li1440", [](const QTextBlockFormat &b) { return b.leftMargin(); }, 96},
        {"\\fi-720\\li1440", [](const QTextBlockFormat &b) { return b.textIndent(); }, -48},
        {"\\ri720", [](const QTextBlockFormat &b) { return b.rightMargin(); }, 48},
        {"\\sb240", [](const QTextBlockFormat &b) { return b.topMargin(); }, 16},
        {"\\sa90", [](const QTextBlockFormat &b) { return b.bottomMargin(); }, 6},
        {"\\sl-360\\slmult0", [](const QTextBlockFormat &b) { return b.lineHeight(); }, 24},
        {"\\sl300\\slmult0", [](const QTextBlockFormat &b) { return b.lineHeight(); }, 20},
        {"\\tqr\\tx2880", [](const QTextBlockFormat &b) { return b.tabPositions().value(0).position; }, 192},
        {"\\tx2835", [](const QTextBlockFormat &b) { return b.tabPositions().value(0).position; }, 189},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf);
        const auto doc = RtfTest::read(QStringLiteral("{\\rtf1\\ansi\\pard%1 x\\par}").arg(QLatin1String(c.rtf)));
        EXPECT_DOUBLE_EQ(c.native(doc->begin().blockFormat()), c.pixels);
        const QString written = Rtf::write(doc.get());
        // The controls of a case must be listed in the order the writer gives them, such as \fi
        // before \li, since they are matched as one string straight after \pard.
        EXPECT_TRUE(written.contains(QLatin1String("\\pard") + QLatin1String(c.rtf))) << qPrintable(written);
    }

    // A picture: its goal size in pixels, written back with the same goal.
    QByteArray png;
    QBuffer buffer(&png);
    // QImage::save needs the device open for writing. The encoded bytes land in png, which is then
    // turned to hex, the form picture data takes in RTF without \bin.
    buffer.open(QIODevice::WriteOnly);
    RtfTest::testImage(40, 30).save(&buffer, "PNG");
    // The goal differs from the picture's own 40 x 30 pixels, so taking the wrong pair would show:
    // 1440 x 1080 twips are 96 x 72 pixels, or 72 x 54 points.
    const QString picture = QStringLiteral("{\\rtf1\\ansi x{\\pict\\pngblip\\picw40\\pich30\\picwgoal1440\\pichgoal1080 %1}\\par}")
                                .arg(QString::fromLatin1(png.toHex()));
    const auto doc = RtfTest::read(picture);
    // Qt stands an image in the text as one U+FFFC character, so looking that up finds the
    // fragment with the image format.
    const QTextImageFormat f = RtfTest::formatOf(*doc, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    EXPECT_DOUBLE_EQ(f.width(), 96);
    EXPECT_DOUBLE_EQ(f.height(), 72);
    EXPECT_EQ(pictureSize(f), QSizeF(72, 54));
    EXPECT_TRUE(Rtf::write(doc.get()).contains(QLatin1String("\\picwgoal1440\\pichgoal1080")));
}

TEST(RtfRoundTrip, BulletsGroupIntoListsAndKeepNumbering)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("intro"));
    cursor.insertBlock();
    // Makes the current block the first item. The plain insertBlock() after "um" copies the block
    // format, list membership included, so "dois" joins the same list.
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("um"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("dois"));
    // An empty block format belongs to no list, which ends the bullets and lets the later
    // createList start a separate one.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("meio"));
    cursor.insertBlock();
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertText(QStringLiteral("primeiro"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("segundo"));

    const auto back = RtfTest::roundTrip(doc);
    // The bullet characters are marks, not text.
    EXPECT_EQ(back->toPlainText(), doc.toPlainText());
    const QTextList *bullets = RtfTest::blockOf(*back, QStringLiteral("um")).textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    // Comparing pointers is enough: blocks of one list share one QTextList object, so two lists
    // that merely look alike would fail.
    EXPECT_EQ(RtfTest::blockOf(*back, QStringLiteral("dois")).textList(), bullets);
    EXPECT_EQ(RtfTest::blockOf(*back, QStringLiteral("intro")).textList(), nullptr);
    EXPECT_EQ(RtfTest::blockOf(*back, QStringLiteral("meio")).textList(), nullptr);
    const QTextList *numbers = RtfTest::blockOf(*back, QStringLiteral("segundo")).textList();
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    // "2." shows that "primeiro" was counted as the first item of the same list; a list started
    // anew for each paragraph would give "1.".
    EXPECT_EQ(numbers->itemText(RtfTest::blockOf(*back, QStringLiteral("segundo"))), QStringLiteral("2."));
}

// Text that RTF must escape, Portuguese, characters beyond code page 1252, line breaks, tabs
// and empty paragraphs (at the start, between and at the end) come back as they were.
TEST(RtfRoundTrip, TextAndParagraphStructure)
{
    // The digits and the minus at the start of "1 2 -3" could be swallowed as the parameter of a
    // control word before them if its delimiter were missing. The empty string checks that a
    // document with one empty paragraph does not gain or lose one.
    const QString texts[] = {
        QStringLiteral("Ação, coração, pão e maçã: é útil à saúde — “ótimo” € 1,50"),
        QStringLiteral("chaves {} e barra \\ e \\par literal"),
        QStringLiteral("tab\tseparado e linha\u2028quebrada"),
        QStringLiteral("sem\u00A0quebra, hífen\u00ADopcional"),
        QStringLiteral("Ωμέγα, 中文 e 😀"),
        QStringLiteral("\nentre\n\nvazios\n"),
        QStringLiteral("1 2 -3 a9 \\b0"),
        QString(),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        QTextDocument doc;
        // insertText starts a new block at each \n, so "\nentre\n\nvazios\n" makes five
        // paragraphs, of which the first, third and last are empty.
        QTextCursor(&doc).insertText(text);
        const QString rtf = Rtf::write(&doc);
        for (QChar c : rtf)
            ASSERT_LT(c.unicode(), 0x80) << "the RTF is ASCII";
        // Compared with doc.toPlainText() and not with text, because Qt gives line separators as
        // \n and non-breaking spaces as plain ones there; both sides pass through the same
        // conversion.
        EXPECT_EQ(RtfTest::read(rtf)->toPlainText(), doc.toPlainText());
        EXPECT_EQ(RtfTest::readBytes(Rtf::writeBytes(&doc))->toPlainText(), doc.toPlainText());
    }
    // Code page 1252 as escapes, what it lacks as Unicode escapes with a fallback.
    QTextDocument doc;
    // In code page 1252 ç is E7, ã is E3 and the euro sign is 80. Ω is not in it and goes out as
    // its decimal code, U+03A9 = 937, followed by the ? that readers without Unicode show.
    QTextCursor(&doc).insertText(QStringLiteral("Ação € Ω"));
    const QString rtf = Rtf::write(&doc);
    EXPECT_TRUE(rtf.contains(QLatin1String("\\ansicpg1252")));
    EXPECT_TRUE(rtf.contains(QLatin1String("A\\'e7\\'e3o \\'80 \\u937?"))) << qPrintable(rtf);
}

// Pictures: an image the editor inserts comes back with its pixels and size; a JPEG read from
// RTF is written back byte for byte, not re-encoded.
TEST(RtfRoundTrip, Pictures)
{
    const QImage image = RtfTest::testImage(40, 30);
    QTextDocument doc;
    // The resource's URL and the name set on the image format below must be the same, as that is
    // how Qt finds the picture.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("inserted")), image);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("antes "));
    QTextImageFormat f;
    f.setName(QStringLiteral("inserted"));
    // Twice the image's own 40 x 30, so a reader that fell back on the pixel size would be
    // noticed. 80 and 60 pixels are 1200 and 900 twips, so nothing is rounded.
    f.setWidth(80);
    f.setHeight(60);
    cursor.insertImage(f);
    cursor.insertText(QStringLiteral(" depois"));

    const auto back = RtfTest::roundTrip(doc);
    EXPECT_EQ(back->toPlainText(), doc.toPlainText());
    const QTextImageFormat read = RtfTest::formatOf(*back, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    ASSERT_TRUE(read.isValid());
    EXPECT_EQ(read.width(), 80);
    EXPECT_EQ(read.height(), 60);
    // The picture is looked up under the name its format has after reading, which need not be
    // "inserted".
    const QImage pixels = back->resource(QTextDocument::ImageResource, QUrl(read.name())).value<QImage>();
    // QImage comparison takes the pixel format into account, and a decoder may choose another one,
    // so the picture is brought to the RGB32 of testImage first.
    EXPECT_EQ(pixels.convertToFormat(QImage::Format_RGB32), image);

    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // JPEG is lossy, so decoding and encoding it again would be expected to change the bytes; the
    // equality with jpeg below therefore needs the original data to be carried along.
    image.save(&buffer, "JPEG", 70);
    const QString rtf = QStringLiteral("{\\rtf1\\ansi x{\\pict\\jpegblip\\picw40\\pich30\\picwgoal600\\pichgoal450 %1}y\\par}")
                            .arg(QString::fromLatin1(jpeg.toHex()));
    const auto once = RtfTest::read(rtf);
    const auto twice = RtfTest::roundTrip(*once);
    const QTextImageFormat jf = RtfTest::formatOf(*twice, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    EXPECT_EQ(jf.property(PictureData).toByteArray(), jpeg);
    EXPECT_TRUE(Rtf::write(twice.get()).contains(QLatin1String("\\jpegblip")));
    EXPECT_EQ(jf.width(), 40); // 600 twips: 30 pt, 40 px
    EXPECT_EQ(twice->toPlainText(), QStringLiteral("x\uFFFCy"));
}

// Writing what was read changes nothing more: a second trip gives the same RTF.
TEST(RtfRoundTrip, WritingIsStable)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat f = RtfTest::fontFormat(QStringLiteral("Tahoma"), 8);
    cursor.insertText(QStringLiteral("Receituário "), f);
    setUnderline(f, UnderlineWord);
    f.setForeground(QColor(Qt::blue));
    cursor.insertText(QStringLiteral("Dr. João"), f);
    QTextBlockFormat b;
    setIndents(b, {18, -9, 4});
    setTabStops(b, {{100, TabRight, LeaderDots}});
    cursor.insertBlock(b);
    cursor.insertText(QStringLiteral("Uso oral\t1 comprimido"));
    // The comparison starts from RTF that has already been read once, since the first write may
    // contain choices that reading settles into another form. The temporary document lives until
    // the end of the full expression, so get() stays valid through the write.
    const QString first = Rtf::write(RtfTest::read(Rtf::write(&doc)).get());
    const QString second = Rtf::write(RtfTest::read(first).get());
    EXPECT_EQ(first, second);
}

// What a paste of HTML leaves in the editor (tables, links, lists, pixel sizes, rules) is
// written with its text, its lists and its sizes.
TEST(RtfRoundTrip, PastedHtml)
{
    QTextDocument doc;
    doc.setHtml(QStringLiteral(
        "<p style='margin-left:20px'><b>Negrito</b> <a href='http://x'>link</a></p>"
        "<table border='1'><tr><td>célula a</td><td>célula b</td></tr></table>"
        "<ul><li>um</li><li>dois</li></ul><ol><li>primeiro</li></ol>"
        "<p><span style='font-size:24px'>grande</span></p><hr/><p>fim</p>"));
    const auto back = RtfTest::roundTrip(doc);
    EXPECT_EQ(back->toPlainText(), doc.toPlainText());
    EXPECT_EQ(RtfTest::formatOf(*back, QStringLiteral("Negrito")).fontWeight(), QFont::Bold);
    // 24 pixels at 96 dpi are 24 * 72 / 96 = 18 points. HTML leaves the size in pixels, so the
    // writer has to convert it.
    EXPECT_EQ(RtfTest::formatOf(*back, QStringLiteral("grande")).fontPointSize(), 18);
    // Checked before the comparison below, which two null pointers would also satisfy.
    ASSERT_NE(RtfTest::blockOf(*back, QStringLiteral("dois")).textList(), nullptr);
    EXPECT_EQ(RtfTest::blockOf(*back, QStringLiteral("dois")).textList(),
              RtfTest::blockOf(*back, QStringLiteral("um")).textList());
    ASSERT_NE(RtfTest::blockOf(*back, QStringLiteral("primeiro")).textList(), nullptr);
    EXPECT_EQ(RtfTest::blockOf(*back, QStringLiteral("primeiro")).textList()->format().style(),
              QTextListFormat::ListDecimal);
}
