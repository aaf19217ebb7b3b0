// The plain-text view the document forms use (emptiness, placeholders, the contract print),
// and our RTF read by an independent reader.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>

#include "Rtf.h"
#include "RtfFormatProperties.h"
#include "RtfTestSupport.h"

// Each case takes two routes to the same text: straight from the RTF string, and from the document
// the reader builds. Both must equal one expected value.
TEST(RtfPlainText, MatchesTheDocumentText)
{
    struct Case {
        const char *rtf;
        const char16_t *text;
    };
    const Case cases[] = {
        // A placeholder split by formatting is still found whole.
        {"{\\rtf1\\ansi Sr(a). $%NOME{\\b PACIENTE}, \\i $%\\i0 DATA\\par}", u"Sr(a). $%NOMEPACIENTE, $%DATA"},
        {"{\\rtf1 a\\tab b\\line c\\par\\par d~\\~e{\\pict\\pngblip 89}f\\par}", u"a\tb\nc\n\nd~ ef"},
        {"{\\rtf1 {\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}um\\par}", u"um"},
        {"{\\rtf1\\ansi\\ansicpg1252 Jo\\'e3o \\u8364?\\par}", u"João €"},
        {"{\\rtf1 \\par \\par}", u"\n"},
        {"Linha 1\r\nLinha 2\rLinha 3", u"Linha 1\nLinha 2\nLinha 3"},
        {"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf);
        const QString rtf = QString::fromLatin1(c.rtf);
        EXPECT_EQ(Rtf::plainText(rtf), QString::fromUtf16(c.text));
        EXPECT_EQ(Rtf::plainText(RtfTest::read(rtf).get()), QString::fromUtf16(c.text));
    }
    // The empty paragraph in the middle keeps its own entry, while the last \par adds none: three
    // marks, three lines.
    EXPECT_EQ(Rtf::plainLines(QStringLiteral("{\\rtf1 um\\par\\par tr\\'eas\\par}")),
              (QStringList{QStringLiteral("um"), QString(), QStringLiteral("três")}));
    // One empty paragraph gives an empty list, not a list holding one empty string.
    EXPECT_TRUE(Rtf::plainLines(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\pard\\f0\\fs16\\par}")).isEmpty());
    EXPECT_TRUE(Rtf::plainText(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\pard\\f0\\fs16\\par}")).trimmed().isEmpty());
}

// Blankness follows content, not length: spaces, tabs, line breaks and formatting count for
// nothing, but hidden text, a no-break space or a picture that decodes does. The string and the
// document must agree on it.
TEST(RtfPlainText, BlankDocuments)
{
    // A real PNG is needed, because a \pict with undecodable bytes such as 0102 counts as blank.
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    struct Case {
        QString text;
        bool blank;
    };
    const Case cases[] = {
        {QString(), true},
        {QStringLiteral(" \t\r\n"), true},
        {QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}{\\*\\generator x;}\\pard\\f0\\fs16\\par}"), true},
        {QStringLiteral("{\\rtf1 \\tab \\line \\par  \\par}"), true},
        {QStringLiteral("{\\rtf1 {\\v oculto}}"), false},
        {QStringLiteral("{\\rtf1 \\~}"), false},
        {QStringLiteral("{\\rtf1 {\\pict\\pngblip %1}}").arg(QString::fromLatin1(png.toHex())), false},
        {QStringLiteral("{\\rtf1 {\\pict\\pngblip 0102}}"), true},
        {QStringLiteral(" x "), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.left(60).toStdString());
        EXPECT_EQ(Rtf::isBlank(c.text), c.blank);
        EXPECT_EQ(Rtf::isBlank(RtfTest::read(c.text).get()), c.blank);
    }
}

namespace {

// The text unrtf reads from RTF, as a list of words (its text output lays out tabs and
// paragraphs its own way).
QStringList unrtfWords(const QString &rtf, const QString &program)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    QFile file(path);
    // Failures come back as a single marker word, which differs from the expected words and so
    // names the cause in the failed comparison.
    if (!file.open(QIODevice::WriteOnly))
        return {QStringLiteral("<cannot write>")};
    // toLatin1 cannot hold characters above U+00FF, so the RTF must already carry those as
    // escapes.
    file.write(rtf.toLatin1());
    file.close();
    QProcess unrtf;
    unrtf.setWorkingDirectory(dir.path());
    unrtf.start(program, {QStringLiteral("--text"), path});
    if (!unrtf.waitForFinished(20000))
        return {QStringLiteral("<unrtf did not finish>")};
    // Its text output is Latin-1, after a header that ends with a line of dashes.
    const QString out = QString::fromLatin1(unrtf.readAllStandardOutput());
    // The pattern is 17 dashes and a newline, 18 characters, hence the offset below. It also
    // matches the tail of a longer dashed line; with no such line the whole output is kept.
    const qsizetype header = out.indexOf(QLatin1String("-----------------\n"));
    return out.mid(header < 0 ? 0 : header + 18).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

TEST(RtfPlainText, IndependentReaderReadsTheSameText)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (program.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";

    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat f = RtfTest::fontFormat(QStringLiteral("Tahoma"), 11);
    // Braces are RTF syntax, so these reach the other reader only if the writer escapes them; the
    // backslash further down tests the same.
    cursor.insertText(QStringLiteral("Atestado médico para {João} da Conceição, "), f);
    QTextCharFormat strong = f;
    strong.setFontWeight(QFont::Bold);
    RtfFormat::setUnderline(strong, RtfFormat::UnderlineWord);
    strong.setForeground(QColor(Qt::darkBlue));
    cursor.insertText(QStringLiteral("afastamento de três dias"), strong);
    cursor.insertText(QStringLiteral(" por razões de saúde."), f);
    QTextBlockFormat b;
    RtfFormat::setIndents(b, {36, -18, 0});
    b.setAlignment(Qt::AlignJustify);
    RtfFormat::setTabStops(b, {{200, RtfFormat::TabRight, RtfFormat::LeaderDots}});
    cursor.insertBlock(b);
    QTextCharFormat sup = f;
    sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("Posologia: 1 comprimido a cada 8 horas, 2"), f);
    // The superscript splits "2o" across two formats with no space between, so a stray blank at
    // the change would make two words.
    cursor.insertText(QStringLiteral("o"), sup);
    cursor.insertText(QStringLiteral(" dia: ação contínua \\ fim."), f);
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("Dipirona"), f);

    // toPlainText leaves out list marks, so bullets have to be removed from the words read back
    // before comparing.
    const QStringList expected = doc.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList words = unrtfWords(Rtf::write(&doc), program);
    // unrtf spells the bullet mark as text
    words.removeAll(QStringLiteral("\""));
    words.removeAll(QStringLiteral("\u00B7"));
    EXPECT_EQ(words, expected);
}
