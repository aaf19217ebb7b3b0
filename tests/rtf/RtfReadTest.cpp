// Reading RTF as the rich-edit control stored it, and text that is not RTF.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTextCursor>
#include <QTextList>
#include <QtEndian>

#include "Rtf.h"
#include "RtfFormatProperties.h"
#include "RtfTestSupport.h"

using namespace RtfFormat;

namespace {

// A prescription as the rich-edit control writes one: a generator group, language words,
// code-page escapes, bullets with their \pntext marks, a protected placeholder.
const char *const kPrescription =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Tahoma;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs16 Paciente: "
    "\\b Jo\\'e3o da Concei\\'e7\\'e3o\\b0\\par\r\n"
    "\\cf1\\ulw Uso cont\\'ednuo\\cf0\\ulnone  \\f2\\fs24\\uldb 12\\super o\\nosupersub\\ulnone\\par\r\n"
    "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720\\f0\\fs16 "
    "Amoxicilina 500mg\\par\r\n"
    "{\\pntext\\f1\\'B7\\tab}Dipirona\\par\r\n"
    "\\pard\\qc\\protect $%NOMEPACIENTE\\protect0\\par\r\n"
    "\\pard\\tx2835\\tqr\\tldot\\tx8504\\tb9000 Total\\tab 1\\tab 2\\par\r\n"
    "}\r\n";

} // namespace

TEST(RtfRead, RichEditDocument)
{
    const auto doc = RtfTest::read(QString::fromLatin1(kPrescription));
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Paciente: João da Conceição\nUso contínuo 12o\nAmoxicilina 500mg\n"
                                                 "Dipirona\n$%NOMEPACIENTE\nTotal\t1\t2"));

    const QTextCharFormat name = RtfTest::formatOf(*doc, QStringLiteral("João"));
    EXPECT_EQ(name.fontWeight(), QFont::Bold);
    EXPECT_EQ(name.fontPointSize(), 8);
    EXPECT_EQ(name.property(QTextFormat::FontFamilies).toStringList(), QStringList{QStringLiteral("Tahoma")});
    EXPECT_NE(RtfTest::formatOf(*doc, QStringLiteral("Paciente")).fontWeight(), QFont::Bold);

    const QTextCharFormat use = RtfTest::formatOf(*doc, QStringLiteral("Uso"));
    EXPECT_EQ(underline(use), UnderlineWord);
    EXPECT_EQ(use.foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat twelve = RtfTest::formatOf(*doc, QStringLiteral("12"));
    EXPECT_EQ(underline(twelve), UnderlineDouble);
    EXPECT_FALSE(twelve.hasProperty(QTextFormat::ForegroundBrush)); // \cf0: automatic colour
    EXPECT_EQ(twelve.fontPointSize(), 12);
    EXPECT_EQ(twelve.property(QTextFormat::FontFamilies).toStringList().value(0), QStringLiteral("Times New Roman"));

    const QTextBlock first = RtfTest::blockOf(*doc, QStringLiteral("Amoxicilina"));
    const QTextBlock second = RtfTest::blockOf(*doc, QStringLiteral("Dipirona"));
    ASSERT_NE(first.textList(), nullptr);
    EXPECT_EQ(first.textList(), second.textList());
    EXPECT_EQ(first.textList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(indents(second.blockFormat()), (Indents{0, 36, 0}));

    const QTextBlock placeholder = RtfTest::blockOf(*doc, QStringLiteral("$%"));
    EXPECT_EQ(placeholder.textList(), nullptr);
    EXPECT_EQ(placeholder.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(RtfTest::formatOf(*doc, QStringLiteral("$%NOME")).boolProperty(Protected));

    const QList<TabStop> tabs = tabStops(RtfTest::blockOf(*doc, QStringLiteral("Total")).blockFormat());
    const QList<TabStop> expected = {{141.75, TabLeft, LeaderNone}, {425.2, TabRight, LeaderDots}, {450, TabBar, LeaderNone}};
    EXPECT_EQ(tabs, expected);
}

// \uN with its fallback characters (\ucN), surrogate pairs and code-page bytes, as strings from
// the database and as bytes from a file.
TEST(RtfRead, UnicodeAndCodePageEscapes)
{
    struct Case {
        const char *body;
        const char16_t *text;
    };
    const Case cases[] = {
        {"Cora\\u231?\\u227?o", u"Coração"},
        {"\\uc0\\u231 b", u"çb"},
        {"\\uc2\\u8364\\'80\\'80x", u"€x"},
        {"{\\uc2\\u8364 ab}c", u"€c"},
        {"{\\uc3\\u231 a}b", u"çb"},
        {"\\u231\\'e7b", u"çb"},
        {"\\u-10179?\\u-8704?!", u"😀!"},
        {"\\'c1gua \\'e0 \\'80 \\'93x\\'94", u"Água à € “x”"},
        {"a\\~b\\-c\\_d\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet", u"a b\u00ADc\u2011d—–‘’“”•"},
        {"\\{chave\\} e \\\\barra", u"{chave} e \\barra"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 %1}").arg(QLatin1String(c.body));
        const QString expected = QString::fromUtf16(c.text);
        // toPlainText turns the no-break space into a blank
        const QString plain = QString(expected).replace(QChar::Nbsp, u' ');
        EXPECT_EQ(RtfTest::read(rtf)->toPlainText(), plain);
        EXPECT_EQ(RtfTest::readBytes(rtf.toLatin1())->toPlainText(), plain);
    }
    // Another code page for the document, or for one font through its character set.
    EXPECT_EQ(RtfTest::read(QStringLiteral("{\\rtf1\\ansi\\ansicpg1251 \\'e0}"))->toPlainText(), QStringLiteral("а"));
    EXPECT_EQ(RtfTest::read(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}}"
                                           "\\f0\\'e0\\f1\\'e0}"))
                  ->toPlainText(),
              QStringLiteral("àŕ"));
    // Raw bytes beyond ASCII are the code page's in a file, characters as they are in a string.
    const QByteArray raw("{\\rtf1\\ansi\\ansicpg1252 A\xE7\xE3o}");
    EXPECT_EQ(RtfTest::readBytes(raw)->toPlainText(), QStringLiteral("Ação"));
    EXPECT_EQ(RtfTest::read(QStringLiteral("{\\rtf1\\ansi Ação €}"))->toPlainText(), QStringLiteral("Ação €"));
}

// The rich edit ends its last paragraph with \par; a document does not grow an empty
// paragraph at each load and save.
TEST(RtfRead, ParagraphMarks)
{
    struct Case {
        const char *rtf;
        const char *text;
        int blocks;
    };
    const Case cases[] = {
        {"{\\rtf1 a\\par}", "a", 1},
        {"{\\rtf1 a\\par\r\n}", "a", 1},
        {"{\\rtf1 a\\par\\par}", "a\n", 2},
        {"{\\rtf1 a}", "a", 1},
        {"{\\rtf1 a\\par b}", "a\nb", 2},
        {"{\\rtf1 a\\line b\\par}", "a\nb", 1},
        {"{\\rtf1 }", "", 1},
        {"{\\rtf1 \\par}", "", 1},
        {"{\\rtf1 a\\\r\nb}", "a\nb", 2},
        {"{\\rtf1 a\\sect b\\page c}", "a\nb\nc", 3},
        {"{\\rtf1 x\\cell y\\cell\\row z}", "x\ty\t\nz", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf);
        const auto doc = RtfTest::read(QString::fromLatin1(c.rtf));
        EXPECT_EQ(doc->toPlainText(), QString::fromLatin1(c.text));
        EXPECT_EQ(doc->blockCount(), c.blocks);
    }
}

// Groups that hold no text of the document are left out; field results and the text after
// unknown control words are kept.
TEST(RtfRead, DestinationsAndUnknownWords)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Arial;\\f1 Courier;}{\\stylesheet{\\s0 Normal;}}"
        "{\\info{\\title T\\'edtulo}{\\author Eu}}{\\*\\unknowndest escondido}{\\header cabe\\'e7alho}"
        "{\\*\\listtable{\\list{\\listlevel{\\leveltext \\'01\\u-3913 ?;}}}}"
        "\\foo123 \\bar antes {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}} "
        "{\\f1 meio}{\\footnote nota}{\\*\\bkmkstart m}{\\listtext 1.\\tab}depois\\zzz-5 !\\par}");
    const auto doc = RtfTest::read(rtf);
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("antes link meiodepois!"));
    EXPECT_EQ(RtfTest::formatOf(*doc, QStringLiteral("meio")).property(QTextFormat::FontFamilies).toStringList(),
              QStringList{QStringLiteral("Courier")});
    EXPECT_EQ(RtfTest::formatOf(*doc, QStringLiteral("antes")).property(QTextFormat::FontFamilies).toStringList(),
              QStringList{QStringLiteral("Arial")});
}

namespace {

QByteArray bmpBytes(const QImage &image)
{
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bmp;
}

void putU16(QByteArray &d, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    d.append(b, 2);
}

void putU32(QByteArray &d, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    d.append(b, 4);
}

// A Windows metafile with a placeable header and one STRETCHDIB record, as a pasted bitmap
// is stored.
QByteArray wmfWithDib(const QByteArray &dib)
{
    QByteArray wmf;
    putU32(wmf, 0x9AC6CDD7u);
    wmf.append(QByteArray(18, '\0')); // handle, bounds, inch, reserved, checksum
    putU16(wmf, 1);                   // type
    putU16(wmf, 9);                   // header words
    putU16(wmf, 0x300);
    putU32(wmf, 0); // size (unused here)
    putU16(wmf, 0);
    putU32(wmf, 0);
    putU16(wmf, 0);
    const quint32 words = quint32((6 + 22 + dib.size() + 1) / 2);
    putU32(wmf, words);
    putU16(wmf, 0x0F43);
    wmf.append(QByteArray(22, '\0'));
    wmf.append(dib);
    if (dib.size() % 2)
        wmf.append('\0');
    putU32(wmf, 3);
    putU16(wmf, 0);
    return wmf;
}

QByteArray emfWithDib(const QByteArray &dib, int headerBytes)
{
    QByteArray emf;
    putU32(emf, 1);
    putU32(emf, 8);
    const quint32 size = quint32(80 + dib.size());
    putU32(emf, 81);
    putU32(emf, size);
    emf.append(QByteArray(40, '\0'));
    putU32(emf, 80);                                       // offBmiSrc
    putU32(emf, quint32(headerBytes));                     // cbBmiSrc
    putU32(emf, quint32(80 + headerBytes));                // offBitsSrc
    putU32(emf, quint32(dib.size() - headerBytes));        // cbBitsSrc
    emf.append(QByteArray(16, '\0'));
    emf.append(dib);
    putU32(emf, 14);
    putU32(emf, 20);
    emf.append(QByteArray(12, '\0'));
    return emf;
}

QString pictRtf(const char *kind, const QByteArray &data, const char *extra = "")
{
    return QStringLiteral("{\\rtf1\\ansi a{\\pict\\%1%2\r\n%3}b\\par}")
        .arg(QLatin1String(kind), QLatin1String(extra), QString::fromLatin1(data.toHex()));
}

} // namespace

// Bitmaps and the metafiles that hold one are shown; a metafile we cannot draw keeps its place
// and its bytes; unreadable data is left out and the text around it stays.
TEST(RtfRead, Pictures)
{
    const QImage image = RtfTest::testImage(12, 8);
    const QByteArray dib = bmpBytes(image).mid(14);
    struct Case {
        const char *name;
        QString rtf;
    };
    const Case cases[] = {
        {"dib", pictRtf("dibitmap0", dib, "\\picw12\\pich8\\picwgoal180\\pichgoal120")},
        {"wmf", pictRtf("wmetafile8", wmfWithDib(dib), "\\picw318\\pich212")},
        {"emf", pictRtf("emfblip", emfWithDib(dib, 40), "\\picw318\\pich212")},
        {"binary", QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\picwgoal180\\pichgoal120\\bin%1 %2}b}")
                       .arg(bmpBytes(image).size())
                       .arg(QString::fromLatin1(bmpBytes(image)))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto doc = RtfTest::read(c.rtf);
        EXPECT_EQ(doc->toPlainText(), QStringLiteral("a\uFFFCb"));
        const QTextImageFormat f = RtfTest::formatOf(*doc, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
        const QImage shown = doc->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), image);
        EXPECT_NEAR(f.width(), 12, 0.07); // 180 twips, or 318 hundredths of a millimetre: 9 pt, 12 px
        // Written back as a picture Qt and the rich edit both read.
        const QString written = Rtf::write(doc.get());
        EXPECT_TRUE(written.contains(QLatin1String("\\pngblip")) || written.contains(QLatin1String("\\wmetafile8"))
                    || written.contains(QLatin1String("\\emfblip")));
        EXPECT_FALSE(written.contains(QLatin1String("\\dibitmap")));
    }

    const QByteArray drawing = wmfWithDib(QByteArray("\x28\0\0\0", 4)); // a record with no usable bitmap
    const auto meta = RtfTest::read(pictRtf("wmetafile8", drawing, "\\picw2540\\pich1270"));
    const QTextImageFormat mf = RtfTest::formatOf(*meta, QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    EXPECT_EQ(mf.width(), 96); // an inch by half an inch, in pixels at 96 dpi
    EXPECT_EQ(mf.height(), 48);
    const QString written = Rtf::write(meta.get());
    EXPECT_TRUE(written.contains(QLatin1String("\\wmetafile8\\picw2540\\pich1270"))) << qPrintable(written);
    EXPECT_EQ(mf.property(PictureData).toByteArray(), drawing);
    EXPECT_EQ(RtfTest::formatOf(*RtfTest::read(written), QString(QChar::ObjectReplacementCharacter))
                  .property(PictureData)
                  .toByteArray(),
              drawing);

    for (const char *bad : {"pngblip 0102zz03", "jpegblip ffd8ff00", "dibitmap0 28000000ffffffff", "pngblip"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(RtfTest::read(QStringLiteral("{\\rtf1 a{\\pict\\%1}b}").arg(QLatin1String(bad)))->toPlainText(),
                  QStringLiteral("ab"));
    }
}

// Text that is not RTF is plain text: CR LF lines, Windows-1252 bytes or UTF-8 bytes.
TEST(RtfRead, PlainTextInput)
{
    EXPECT_FALSE(Rtf::isRtf(QStringLiteral("texto {\\rtf1}")));
    EXPECT_TRUE(Rtf::isRtf(QStringLiteral(" \r\n{\\rtf1 x}")));
    EXPECT_TRUE(Rtf::isRtf(QByteArray("\xEF\xBB\xBF{\\rtf1 x}")));

    const auto lines = RtfTest::read(QStringLiteral("Linha 1\r\nLinha {2}\\b"));
    EXPECT_EQ(lines->blockCount(), 2);
    EXPECT_EQ(lines->toPlainText(), QStringLiteral("Linha 1\nLinha {2}\\b"));
    EXPECT_EQ(RtfTest::readBytes(QByteArray("Ora\xE7\xE3o"))->toPlainText(), QStringLiteral("Oração"));
    EXPECT_EQ(RtfTest::readBytes(QStringLiteral("Oração").toUtf8())->toPlainText(), QStringLiteral("Oração"));
}

// A paste: the first paragraph joins the cursor's, the next ones come with their format, and
// the pasted text replaces the selection.
TEST(RtfRead, InsertAtCursor)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("início XX fim"));
    cursor.setPosition(7);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    Rtf::insert(cursor, QStringLiteral("{\\rtf1 {\\b um}\\par\\pard\\qr dois\\par}"));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("início um\ndois fim"));
    EXPECT_EQ(RtfTest::formatOf(doc, QStringLiteral("um")).fontWeight(), QFont::Bold);
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(RtfTest::blockOf(doc, QStringLiteral("dois")).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}
