// Pictures inserted into the editor, and the text saved as RTF and read back.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

#include "EditorHost.h"
#include "ScriptedDialogs.h"
#include "rtf/Rtf.h"

namespace PictureAndRtfCasos {

using namespace RichEdit;

namespace {

// Walks the blocks in document order and looks at the fragments of each one. A fragment is a run
// of equal character format, so two neighbouring pictures with the very same format would count
// once. A document without pictures gives an empty list.
QList<QTextImageFormat> pictures(const QTextDocument *doc)
{
    QList<QTextImageFormat> found;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                found << it.fragment().charFormat().toImageFormat();
    return found;
}

// The image format carries only a name, and the pixels are a resource of the document under that
// name. `doc` must therefore be the document `f` was taken from. A missing resource gives a null
// image, which the callers check before reading pixels.
QImage resourceOf(QTextDocument *doc, const QTextImageFormat &f)
{
    return qvariant_cast<QImage>(doc->resource(QTextDocument::ImageResource, QUrl(f.name())));
}

// An editor holding `text`, with a one-colour picture of `size` inserted at `caret` through
// "Inserir imagem" from a bitmap file.
struct EditorWithPicture
{
    // The members are already built when this body runs, so it can use the temporary directory,
    // the scripted answers and the editor at once. Callers check with pictures() that the
    // insertion really happened.
    EditorWithPicture(const QString &text, int caret, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString bmp = dir.filePath(QStringLiteral("foto.bmp"));
        // A non-fatal check, because gtest's ASSERT macros return from the function and cannot be
        // used in a constructor. BMP keeps the pixels without loss, so the tests can compare exact
        // colours later.
        EXPECT_TRUE(image.save(bmp));
        h.type(text);
        // Set after typing, since typing moves the caret.
        h.setCaret(caret);
        // The answer has to be waiting before the click, which opens the file chooser.
        dialogs.answerOpenFile(bmp);
        QTest::mouseClick(h.frame->InsereImagembtn, Qt::LeftButton);
    }
    // The order of these members matters. The scripted dialogs exist before the editor and go away
    // after it, the directory outlives both, and a structured binding over this struct names them
    // in this order.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    EditorHost h{RichEditorHostSettings::Modelo()};
};

// Follows one picture from the toolbar button through document, clipboard and RTF file into a
// second document, checking size, place and colour on the way.
TEST(EditorPicture, InsertedPictureStaysOnTheClipboardAndIsSavedInTheRtf)
{
    // "Antes " is six characters long, so caret 6 lies between the two spaces.
    EditorWithPicture e(QStringLiteral("Antes  depois"), 6, {40, 30}, QColor(200, 10, 20));
    // Bound by reference, so `h` is the editor inside `e` and not a copy.
    auto &[dir, dialogs, h] = e;
    const auto *chooser = dialogs.last(ScriptedDialogs::Kind::OpenFile);
    ASSERT_NE(chooser, nullptr);
    for (const char *pattern : {"*.bmp", "*.wmf", "*.emf", "*.jpg", "*.gif"})
        EXPECT_TRUE(chooser->filter.contains(QLatin1String(pattern))) << pattern;

    ASSERT_EQ(pictures(h.editor->document()).size(), 1);
    // A picture takes up one character of the text, the object replacement character, found here
    // right behind the six typed before it.
    EXPECT_EQ(h.text().indexOf(QChar::ObjectReplacementCharacter), 6);
    // A 96-dpi picture shows pixel for pixel, and is saved as 30 x 22.5 points.
    EXPECT_EQ(pictures(h.editor->document()).first().width(), 40);
    EXPECT_EQ(pictures(h.editor->document()).first().height(), 30);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
    EXPECT_TRUE(h.frame->PasteBtn->isEnabled());

    // Saved as an RTF file and read back: the picture with its pixels and its place.
    const QString rtfPath = dir.filePath(QStringLiteral("documento.rtf"));
    {
        // The inner scope closes the file, so everything is on disk before it is opened again for
        // reading.
        QFile file(rtfPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // toLatin1() turns characters beyond Latin-1 into question marks, so rtf() has to hold
        // such characters as escapes.
        file.write(h.frame->rtf().toLatin1());
    }
    QFile file(rtfPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.startsWith("{\\rtf"));
    EXPECT_TRUE(saved.contains("\\pict"));
    // The goals are in twips, 20 to a point: 40 pixels at 96 dpi are 30 points or 600 twips, and
    // 30 pixels are 22.5 points or 450.
    EXPECT_TRUE(saved.contains("\\picwgoal600\\pichgoal450"));
    QTextDocument back;
    Rtf::read(saved, &back);
    const auto readBack = pictures(&back);
    ASSERT_EQ(readBack.size(), 1);
    const QImage restored = resourceOf(&back, readBack.first());
    ASSERT_FALSE(restored.isNull());
    EXPECT_EQ(restored.size(), QSize(40, 30));
    // The middle pixel of the 40 x 30 picture.
    EXPECT_EQ(QColor(restored.pixel(20, 15)), QColor(200, 10, 20));
    // Equal to the typed text, so plainText leaves the picture's own character out.
    EXPECT_EQ(Rtf::plainText(&back), QStringLiteral("Antes  depois"));
}

TEST(EditorPicture, AFileThatIsNotAPictureChangesNeitherTextNorClipboard)
{
    // Two files have a known extension and unusable content, the third an extension that is not
    // known. Each kind has its own message.
    const struct {
        const char *file;
        const char *content;
        const char *error;
    } cases[] = {
        {"quebrada.bmp", "BM isto nao e uma imagem", "Bitmap image is not valid"},
        {"quebrado.wmf", "isto nao e um metafile", "Metafile is not valid"},
        {"desenho.xyz", "isto nao e uma imagem", "Unknown picture file extension (.xyz)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        ScriptedDialogs dialogs;
        EditorHost h(RichEditorHostSettings::Modelo());
        h.type(QStringLiteral("texto"));
        // The clipboard belongs to the whole application and may still hold something from an
        // earlier case or test, so a known text is put there before each attempt.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        dialogs.answerOpenFile(path);
        // Both replies are registered before the click, which brings up the chooser and then the
        // error.
        dialogs.acceptError(QString::fromLatin1(c.error));
        QTest::mouseClick(h.frame->InsereImagembtn, Qt::LeftButton);
        EXPECT_EQ(h.text(), QStringLiteral("texto"));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));
    }
}

// Copies text and picture together through the copy button and reads the clipboard's RTF into an
// empty document, so nothing can come from the original document's resources.
TEST(EditorPicture, ACopiedSelectionCarriesItsPicturesAsRtf)
{
    EditorWithPicture e(QStringLiteral("assinatura  fim"), 11, {24, 16}, QColor(10, 160, 30));
    auto &h = e.h;
    ASSERT_EQ(pictures(h.editor->document()).size(), 1);

    // "assinatura " fills positions 0 to 10 and the picture is character 11, so an end of 12 takes
    // in the picture and stops before the remaining text.
    h.select(0, 12);
    QTest::mouseClick(h.frame->CopyBtn, Qt::LeftButton);
    const QByteArray rtf = QApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
    ASSERT_FALSE(rtf.isEmpty());
    QTextDocument pasted;
    Rtf::read(rtf, &pasted);
    EXPECT_EQ(Rtf::plainText(&pasted), QStringLiteral("assinatura "));
    const auto copied = pictures(&pasted);
    ASSERT_EQ(copied.size(), 1);
    const QImage restored = resourceOf(&pasted, copied.first());
    ASSERT_FALSE(restored.isNull());
    EXPECT_EQ(restored.size(), QSize(24, 16));
    EXPECT_EQ(QColor(restored.pixel(12, 8)), QColor(10, 160, 30));
    // The displayed width is a property of the format, separate from the 24 pixels of the image
    // itself.
    EXPECT_EQ(copied.first().width(), 24);
}

// Gives each of the three words its own character format, sets paragraph attributes, and loads the
// RTF into a second editor. The words lie at 0-7, 8-17 and 18-27, end excluded, and positions 2,
// 10 and 20 later sample one character in each.
TEST(EditorRtf, FormattingSurvivesSavingAndLoading)
{
    ScriptedDialogs dialogs;
    EditorHost h(RichEditorHostSettings::Modelo());
    h.type(QStringLiteral("negrito tracejado protegido"));
    h.select(0, 7);
    QTest::mouseClick(h.frame->BoldBtn, Qt::LeftButton);
    h.select(8, 17);
    // The action is looked up by object name and has to exist. The check after loading expects a
    // dashed underline from it.
    h.frame->UnderlineStyle->findChild<QAction *>("UnderlineType5")->trigger();
    h.select(18, 27);
    h.frame->CurrText().setProtected(true);
    // `para` is never handed back to the frame, so its setters must act on the editor's paragraph
    // for the values to show up in the RTF.
    TParaAttributes para = h.frame->Paragraph();
    para.setFirstIndent(20);
    para.setLeftIndent(-10);
    para.setTabs({{36, RtfFormat::TabRight, RtfFormat::LeaderDots}});
    const QString rtf = h.frame->rtf();

    // Made with other settings than the first editor, so the formatting has to come from the RTF
    // alone.
    EditorHost other(RichEditorHostSettings::CadastroModelo());
    other.frame->loadRtf(rtf);
    EXPECT_EQ(other.text(), h.text());
    // At least bold, as a heavier weight would count too.
    EXPECT_GE(other.charAt(2).fontWeight(), QFont::Bold);
    EXPECT_EQ(RtfFormat::underline(other.charAt(10)), RtfFormat::UnderlineDash);
    EXPECT_TRUE(other.charAt(20).boolProperty(RtfFormat::Protected));
    TParaAttributes loaded = other.frame->Paragraph();
    EXPECT_EQ(loaded.firstIndent(), 20);
    EXPECT_EQ(loaded.leftIndent(), -10);
    const QList<RtfFormat::TabStop> tabs{{36, RtfFormat::TabRight, RtfFormat::LeaderDots}};
    EXPECT_EQ(loaded.tabs(), tabs);
    // A freshly loaded text is not modified and has nothing to undo.
    EXPECT_FALSE(other.editor->document()->isModified());
    EXPECT_FALSE(other.frame->UndoBtn->isEnabled());
    EXPECT_EQ(other.frame->statusPanel(2)->text(), QString());
    // ... and stays protected in its new editor.
    other.setCaret(20);
    // Position 20 is inside the protected word, so the keystroke must leave the text as it was.
    other.type(QStringLiteral("x"));
    EXPECT_EQ(other.text(), h.text());
}

} // namespace

} // namespace PictureAndRtfCasos
