// The rich-text editor frame driven in a stand-in host: its commands, their enabling, find
// and replace, paste special, protected text, links and the ruler.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>

#include "QtPrinters.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextList>
#include <QToolButton>

#include "EditorHost.h"
#include "RecordedDesktop.h"
#include "ScriptedDialogs.h"

namespace RichEditorFrameCasos {

using namespace RichEdit;

namespace {

// The paragraph alignment can carry vertical flags too, so tests mask it with these four
// horizontal ones before comparing.
constexpr Qt::Alignment kHorizontal = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify;

// Sends a real press and release to the widget, so a disabled button does not react. Tests that
// click Undo or Paste therefore rely on the button being enabled at that moment.
void click(QToolButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

// Panel 1 holds the caret position, with line and column both counted from 1. Panel 2, read
// directly by the tests, holds the "Modified" mark.
QString caretPanel(const EditorHost &h) { return h.frame->statusPanel(1)->text(); }

// ---- Creation ----

struct HostCase {
    const char *name;
    // A pointer to the factory rather than a finished settings object: the settings are built
    // inside the test body, not while the parameter list is set up at program start.
    RichEditorHostSettings (*settings)();
    const char *documentName;
    // Expected limits of the font size box. The value 2147483647 is the largest 32-bit int, which
    // in practice means no upper limit.
    int sizeMin, sizeMax;
    bool changeEvents; // without them Undo and Redo keep their designed state until first used
};

class EditorCreation : public ::testing::TestWithParam<HostCase> {};

// Checks a freshly built frame before any input reaches it, so what is seen here is the state left
// by construction and the host's settings alone.
TEST_P(EditorCreation, StartsEmptyWithTheHostsCaptionAndNothingToCutCopyOrUndo)
{
    const HostCase c = GetParam();
    EditorHost h(c.settings());
    // The program file's name up to its first "." with every letter after the first in lower case.
    EXPECT_EQ(h.dialog->windowTitle(), QString::fromLatin1(c.documentName) + QStringLiteral(" - test_records"));
    EXPECT_EQ(caretPanel(h), QStringLiteral("Line:   1  Col:   1"));
    EXPECT_EQ(h.frame->statusPanel(2)->text(), QString());
    // Cut and Copy start disabled in all four hosts, with or without change events, because
    // nothing is selected.
    for (QToolButton *b : {h.frame->CutBtn, h.frame->CopyBtn})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // With change events the empty undo history has already disabled both buttons. Without them
    // both are still enabled, and WithoutEditorEventsOnlyUndoRedoRefreshTheBars depends on that to
    // click Undo.
    for (QToolButton *b : {h.frame->UndoBtn, h.frame->RedoBtn})
        EXPECT_EQ(b->isEnabled(), !c.changeEvents) << b->objectName().toStdString();
    // These three depend on the global RichEditVersion, which is why the test that lowers it has
    // to put it back.
    for (QToolButton *b : {h.frame->JustifyBtn, h.frame->SuperscriptBtn, h.frame->SubscriptBtn})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(h.frame->LeftBtn->isChecked());
    EXPECT_EQ(h.frame->FontSize->minimum(), c.sizeMin);
    EXPECT_EQ(h.frame->FontSize->maximum(), c.sizeMax);
    EXPECT_EQ(h.frame->PasteSpecialbtn->toolTip(), QStringLiteral("Colar Especial"));
    EXPECT_EQ(h.frame->BulletsBtn->statusTip(), QStringLiteral("Enter bullet mode"));
    // The captions are gathered in menu order, so the comparison fails on a missing, extra or
    // reordered entry as well as on a changed text.
    QStringList underline;
    for (QAction *a : h.frame->UnderlineStyle->actions())
        underline << a->text();
    EXPECT_EQ(underline, UnderlineTypes);
}

// The lambda turns the case name into part of the test name. Google Test accepts only letters,
// digits and underscores there and needs each name to be unique, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Hosts, EditorCreation,
    ::testing::Values(HostCase{"CadastroModelo", &RichEditorHostSettings::CadastroModelo, "Untitled", 6, 25, true},
                      HostCase{"Modelo", &RichEditorHostSettings::Modelo, "Modelo", 1, 2147483647, true},
                      HostCase{"AnamneseEvoluir", &RichEditorHostSettings::AnamneseEvoluir, "Modelo", 1, 2147483647, true},
                      HostCase{"ModelosContratosInformativos", &RichEditorHostSettings::ModelosContratosInformativos,
                               "Untitled", 1, 2147483647, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EditorCreationVersions, OlderRichEditsLoseJustifySuperscriptAndSubscript)
{
    // RichEditVersion is shared by the whole test program. The checks below are EXPECT, which
    // carry on after a failure, so the line that restores the value is still reached.
    const int saved = RichEditVersion;
    for (int version : {1, 2, 3}) {
        // The version is set before the host is built, because the buttons are read straight after
        // creation. Version 1 loses all three buttons, version 2 only Justify, and version 3 keeps
        // them all.
        RichEditVersion = version;
        EditorHost h(RichEditorHostSettings::Modelo());
        EXPECT_EQ(h.frame->SuperscriptBtn->isEnabled(), version > 1) << version;
        EXPECT_EQ(h.frame->SubscriptBtn->isEnabled(), version > 1) << version;
        EXPECT_EQ(h.frame->JustifyBtn->isEnabled(), version > 2) << version;
    }
    RichEditVersion = saved;
}

// ---- Formatting commands ----

class EditorFormatting : public ::testing::Test
{
protected:
    EditorHost h{RichEditorHostSettings::Modelo()};
    ScriptedDialogs dialogs;
    // The tests of this fixture count on these positions: "alfa" is 0 to 3, "beta" 5 to 8 and
    // "gama" 10 to 13, with spaces at 4 and 9. The end given to select() is one past the last
    // character, so "beta" is select(5, 9).
    void SetUp() override { h.type(QStringLiteral("alfa beta gama")); }
};

TEST_F(EditorFormatting, CharacterCommandsFormatTheSelectionOrElseTheWordAtTheCaret)
{
    h.setCaret(7); // inside "beta", nothing selected
    click(h.frame->BoldBtn);
    // The neighbours on both sides are checked, so formatting that spilled over the word's edges
    // would be noticed.
    EXPECT_FALSE(h.charAt(0).fontWeight() >= QFont::Bold);
    for (int i = 5; i < 9; ++i)
        EXPECT_GE(h.charAt(i).fontWeight(), QFont::Bold) << i;
    EXPECT_FALSE(h.charAt(10).fontWeight() >= QFont::Bold);

    h.select(0, 2); // "al"
    click(h.frame->ItalicBtn);
    EXPECT_TRUE(h.charAt(0).fontItalic());
    EXPECT_TRUE(h.charAt(1).fontItalic());
    EXPECT_FALSE(h.charAt(2).fontItalic());

    h.select(10, 14); // "gama"
    // Menu entries are found by object name and triggered directly, so the command runs without
    // the menu being opened.
    h.frame->UnderlineStyle->findChild<QAction *>("UnderlineType5")->trigger(); // dash
    EXPECT_EQ(RtfFormat::underline(h.charAt(11)), RtfFormat::UnderlineDash);
    // Only the caret moves here and in the next step. The buttons must follow the format they
    // find: inside "gama" Underline is down and Bold is up, inside "beta" Bold is down.
    h.setCaret(12);
    EXPECT_TRUE(h.frame->UnderlineBtn->isChecked());
    EXPECT_FALSE(h.frame->BoldBtn->isChecked());
    h.setCaret(7);
    EXPECT_TRUE(h.frame->BoldBtn->isChecked());

    // Superscript and subscript exclude each other; both up is normal.
    h.select(0, 4);
    click(h.frame->SuperscriptBtn);
    EXPECT_EQ(h.charAt(1).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // Clicking Subscript while Superscript is down must release Superscript and replace its
    // alignment. The next click on Subscript releases it too, which leaves the text normal.
    click(h.frame->SubscriptBtn);
    EXPECT_FALSE(h.frame->SuperscriptBtn->isChecked());
    EXPECT_EQ(h.charAt(1).verticalAlignment(), QTextCharFormat::AlignSubScript);
    click(h.frame->SubscriptBtn);
    EXPECT_EQ(h.charAt(1).verticalAlignment(), QTextCharFormat::AlignNormal);

    // Colour and size.
    h.frame->setSelectedColor(QColor(Qt::red));
    // "alfa" is still selected from the superscript steps, so the colour and the size both land on
    // it.
    EXPECT_EQ(h.charAt(2).foreground().color(), QColor(Qt::red));
    // Changing the box's value is enough to format the selection; no further confirmation is
    // needed.
    h.frame->FontSize->setValue(14);
    EXPECT_DOUBLE_EQ(h.charAt(2).fontPointSize(), 14);
    // An invalid QColor stands for no colour of its own. The foreground property has to disappear
    // from the format, not turn into an explicit black.
    h.frame->setSelectedColor(QColor());
    EXPECT_FALSE(h.charAt(2).hasProperty(QTextFormat::ForegroundBrush));
}

TEST_F(EditorFormatting, ParagraphButtonsSetAlignmentAndBullets)
{
    // Left comes last for two reasons: the paragraph already starts left-aligned, so testing it
    // first would prove nothing, and the check at the end of the test needs the first paragraph to
    // be left-aligned again.
    struct { QToolButton *button; Qt::Alignment qt; } cases[] = {
        {h.frame->CenterBtn, Qt::AlignHCenter}, {h.frame->RightBtn, Qt::AlignRight},
        {h.frame->JustifyBtn, Qt::AlignJustify}, {h.frame->LeftBtn, Qt::AlignLeft}};
    for (const auto &c : cases) {
        click(c.button);
        EXPECT_EQ(h.block().alignment() & kHorizontal, c.qt) << c.button->objectName().toStdString();
    }
    // One click puts the paragraph in a disc list and the next takes it out again, so textList()
    // goes from null to a list and back to null.
    click(h.frame->BulletsBtn);
    ASSERT_NE(h.editor->document()->firstBlock().textList(), nullptr);
    EXPECT_EQ(h.editor->document()->firstBlock().textList()->format().style(), QTextListFormat::ListDisc);
    click(h.frame->BulletsBtn);
    EXPECT_EQ(h.editor->document()->firstBlock().textList(), nullptr);

    // The buttons follow the paragraph at the caret.
    h.key(Qt::Key_End);
    // Return makes a second paragraph, and only that one is then centred. The two paragraphs now
    // differ, so moving the caret between them shows whether the buttons are refreshed.
    h.key(Qt::Key_Return);
    click(h.frame->CenterBtn);
    h.setCaret(0);
    EXPECT_TRUE(h.frame->LeftBtn->isChecked());
    h.setCaret(h.text().size());
    EXPECT_TRUE(h.frame->CenterBtn->isChecked());
}

TEST_F(EditorFormatting, UnderlineButtonTogglesAndDropsItsStyleMenu)
{
    h.select(10, 14); // "gama"
    click(h.frame->UnderlineBtn);
    EXPECT_EQ(RtfFormat::underline(h.charAt(11)), RtfFormat::UnderlineSingle);
    // The menu opens without blocking, so the test keeps running while it is on screen.
    EXPECT_TRUE(h.frame->UnderlineStyle->isVisible());
    h.frame->UnderlineStyle->findChild<QAction *>("UnderlineType3")->trigger(); // double
    // Triggering an action from code does not close the menu as a user's choice would, so it is
    // hidden by hand before the next click on the button.
    h.frame->UnderlineStyle->hide();
    EXPECT_EQ(RtfFormat::underline(h.charAt(11)), RtfFormat::UnderlineDouble);
    click(h.frame->UnderlineBtn); // the button is down: this click takes the underline away
    h.frame->UnderlineStyle->hide();
    EXPECT_EQ(RtfFormat::underline(h.charAt(11)), RtfFormat::UnderlineNone);
}

TEST(EditorUnderlineMenu, RegistryHostsMarkTheCurrentKindWhenTheMenuOpens)
{
    // The same steps run on a host that refreshes the menu and on one that does not; the flag is
    // also the expected result.
    for (bool refreshes : {true, false}) {
        EditorHost h(refreshes ? RichEditorHostSettings::CadastroModelo() : RichEditorHostSettings::Modelo());
        h.type(QStringLiteral("onda"));
        h.select(0, 4);
        h.frame->UnderlineStyle->findChild<QAction *>("UnderlineType8")->trigger(); // wave
        // Ticks a different kind without triggering it. The text keeps its wave while the menu now
        // shows something else, and only a refresh on opening can bring the two back together.
        h.frame->UnderlineStyle->findChild<QAction *>("UnderlineType1")->setChecked(true);
        // popup() returns at once, unlike exec(), so the tick can be read while the menu is open.
        h.frame->UnderlineStyle->popup(QPoint(0, 0));
        EXPECT_EQ(h.frame->UnderlineStyle->findChild<QAction *>("UnderlineType8")->isChecked(), refreshes);
        h.frame->UnderlineStyle->hide();
    }
}

TEST_F(EditorFormatting, OtherColoursComeFromTheColourChooser)
{
    h.select(0, 4);
    QMenu *palette = h.frame->JvOfficeColorButton1->menu();
    ASSERT_NE(palette, nullptr);
    // The entry is looked up by its caption, and the ASSERT after the loop stops the test before a
    // null action could be triggered.
    QAction *other = nullptr;
    for (QAction *a : palette->actions())
        if (a->text() == QStringLiteral("Other Colors..."))
            other = a;
    ASSERT_NE(other, nullptr);
    // The answer is set up before the trigger, because the chooser opens and closes within that
    // call.
    dialogs.answerColor(QColor(0, 128, 0));
    other->trigger();
    EXPECT_EQ(h.charAt(1).foreground().color(), QColor(0, 128, 0));
    dialogs.answerColor(std::nullopt); // cancelled: nothing changes
    other->trigger();
    EXPECT_EQ(h.charAt(1).foreground().color(), QColor(0, 128, 0));
    // The button shows the colour at the caret.
    h.select(5, 9);
    // "beta" has no colour of its own, so the button reports an invalid colour. The next selection
    // lies inside "alfa" and must bring the green back.
    EXPECT_FALSE(h.frame->selectedColor().isValid());
    h.select(1, 3);
    EXPECT_EQ(h.frame->selectedColor(), QColor(0, 128, 0));
}

TEST(EditorColourButton, AClickAppliesTheColourTheButtonHolds)
{
    // Without selection events the button keeps the colour last chosen.
    EditorHost h(RichEditorHostSettings::ModelosContratosInformativos());
    h.type(QStringLiteral("um dois"));
    h.select(0, 2);
    h.frame->setSelectedColor(QColor(Qt::blue));
    // Moves to "dois", which has no colour. This host does not refresh the button on a selection
    // change, so it still holds blue and the click paints the new selection with it.
    h.select(3, 7);
    click(h.frame->JvOfficeColorButton1);
    EXPECT_EQ(h.charAt(4).foreground().color(), QColor(Qt::blue));
}

TEST_F(EditorFormatting, FontDialogStartsFromTheCaretAndFormatsTheWholeWord)
{
    h.select(5, 9);
    // "beta" is made bold first so that the test can show the dialog's font replacing the weight
    // as well, not just adding family, size and italic.
    click(h.frame->BoldBtn);
    // Leaves a bare caret inside the word. The dialog's result must then cover positions 5 to 8
    // and leave "alfa" alone.
    h.setCaret(7);
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(16);
    chosen.setItalic(true);
    dialogs.answerFont(chosen);
    click(h.frame->fontebtn);
    for (int i = 5; i < 9; ++i) {
        const QTextCharFormat f = h.charAt(i);
        EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
        EXPECT_DOUBLE_EQ(f.fontPointSize(), 16);
        EXPECT_TRUE(f.fontItalic());
        EXPECT_FALSE(f.fontWeight() >= QFont::Bold); // the dialog's font had no bold
    }
    EXPECT_NE(h.charAt(0).fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
}

TEST(EditorSizeBox, TheRegistryBoxCropsTheSizeItShowsButNotTheText)
{
    EditorHost h(RichEditorHostSettings::CadastroModelo());
    h.type(QStringLiteral("grande"));
    h.select(0, 6);
    QTextCharFormat big;
    big.setFontPointSize(28);
    // The size is merged through a text cursor, bypassing the size box, because the box of this
    // host stops at 25 and could not give 28.
    h.editor->textCursor().mergeCharFormat(big);
    h.setCaret(3);
    // Moving the caret makes the box show the size found there, cropped from 28 to 25. Showing it
    // must not write the cropped value back, so the text is still 28 in the next check.
    EXPECT_EQ(h.frame->FontSize->value(), 25);
    EXPECT_DOUBLE_EQ(h.charAt(2).fontPointSize(), 28);
}

// ---- Enabling ----

TEST(EditorEnabling, CutCopyUndoRedoPasteFollowTheStateOfTheText)
{
    ScriptedDialogs dialogs;
    EditorHost h(RichEditorHostSettings::Modelo());
    // The clipboard is shared by the whole application and may still hold something from an
    // earlier test. Clearing it after the host exists also shows that the paste buttons follow the
    // clipboard.
    QApplication::clipboard()->clear();
    EXPECT_FALSE(h.frame->PasteBtn->isEnabled());
    EXPECT_FALSE(h.frame->PasteSpecialbtn->isEnabled());

    h.type(QStringLiteral("linha um"));
    EXPECT_TRUE(h.frame->UndoBtn->isEnabled());
    EXPECT_FALSE(h.frame->RedoBtn->isEnabled());
    EXPECT_EQ(h.frame->statusPanel(2)->text(), QStringLiteral("Modified"));
    EXPECT_EQ(caretPanel(h), QStringLiteral("Line:   1  Col:   9"));
    h.key(Qt::Key_Return);
    h.type(QStringLiteral("ab"));
    EXPECT_EQ(caretPanel(h), QStringLiteral("Line:   2  Col:   3"));

    h.select(0, 5);
    EXPECT_TRUE(h.frame->CutBtn->isEnabled());
    EXPECT_TRUE(h.frame->CopyBtn->isEnabled());
    click(h.frame->CopyBtn);
    EXPECT_TRUE(h.frame->PasteBtn->isEnabled());
    EXPECT_TRUE(h.frame->PasteSpecialbtn->isEnabled());
    // Cuts "linha", positions 0 to 4. The caret is left at 0, so the paste that follows rebuilds
    // the original text exactly.
    click(h.frame->CutBtn);
    EXPECT_EQ(h.text(), QStringLiteral(" um\nab"));
    EXPECT_FALSE(h.frame->CutBtn->isEnabled());
    click(h.frame->PasteBtn);
    EXPECT_EQ(h.text(), QStringLiteral("linha um\nab"));

    // One undo takes back the paste alone and leaves the cut in place, and one redo brings the
    // paste back.
    click(h.frame->UndoBtn);
    EXPECT_EQ(h.text(), QStringLiteral(" um\nab"));
    EXPECT_TRUE(h.frame->RedoBtn->isEnabled());
    click(h.frame->RedoBtn);
    EXPECT_EQ(h.text(), QStringLiteral("linha um\nab"));

    click(h.frame->SelecionaTudobtn);
    // Lengths are compared instead of contents, because selectedText() uses Unicode paragraph
    // separators where text() has "\n". Both are 11 characters long here.
    EXPECT_EQ(h.editor->textCursor().selectedText().size(), h.text().size());
}

TEST(EditorEnabling, WithoutEditorEventsOnlyUndoRedoRefreshTheBars)
{
    EditorHost h(RichEditorHostSettings::ModelosContratosInformativos());
    h.type(QStringLiteral("texto"));
    // After five typed characters the panel still says column 1, and "Modified" is missing,
    // because nothing tells the frame about the change.
    EXPECT_EQ(caretPanel(h), QStringLiteral("Line:   1  Col:   1"));
    EXPECT_EQ(h.frame->statusPanel(2)->text(), QString());
    h.select(0, 3);
    EXPECT_FALSE(h.frame->CopyBtn->isEnabled());
    // This click works only because Undo was never disabled in this host. It removes the whole
    // word in one step and, as Undo itself refreshes the bars, leaves the buttons correct for the
    // first time.
    click(h.frame->UndoBtn);
    EXPECT_EQ(h.text(), QString());
    EXPECT_FALSE(h.frame->UndoBtn->isEnabled());
    EXPECT_TRUE(h.frame->RedoBtn->isEnabled());
    click(h.frame->RedoBtn);
    EXPECT_EQ(h.text(), QStringLiteral("texto"));
    // Redo refreshes the panels too: with five characters back in the text the caret is before
    // column 6.
    EXPECT_EQ(caretPanel(h), QStringLiteral("Line:   1  Col:   6"));
    EXPECT_EQ(h.frame->statusPanel(2)->text(), QStringLiteral("Modified"));
}

TEST(EditorHints, HostsWithApplicationEventsShowLongHintsInTheStatusBar)
{
    // Optional aid for looking at the frame: when the variable is set, its value is the file name
    // for a picture of the dialog. Nothing is checked here, and a normal run skips it.
    if (qEnvironmentVariableIsSet("VESTREL_EDITOR_SNAPSHOT")) {
        EditorHost h(RichEditorHostSettings::CadastroModelo());
        h.type(QStringLiteral("Receita: tomar www.vestrel.com.br"));
        h.dialog->grab().save(qEnvironmentVariable("VESTREL_EDITOR_SNAPSHOT"));
    }
    for (bool appEvents : {true, false}) {
        EditorHost h(appEvents ? RichEditorHostSettings::CadastroModelo() : RichEditorHostSettings::Modelo());
        QEvent enter(QEvent::Enter);
        // The enter and leave events are sent straight to the button, so the result does not
        // depend on where the real pointer is.
        QApplication::sendEvent(h.frame->BulletsBtn, &enter);
        EXPECT_EQ(h.frame->StatusBar->currentMessage(), appEvents ? QStringLiteral("Enter bullet mode") : QString());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(h.frame->BulletsBtn, &leave);
        // Leaving the button must clear the hint; in the host without application events the bar
        // was empty all along.
        EXPECT_EQ(h.frame->StatusBar->currentMessage(), QString());
    }
}

// ---- Find and replace ----

TEST(EditorFind, FindsFromTheSelectionAndWarnsWhenNothingIsLeft)
{
    ScriptedDialogs dialogs;
    EditorHost h(RichEditorHostSettings::Modelo());
    h.type(QStringLiteral("um dois um três"));
    h.select(3, 7); // "dois"
    click(h.frame->FindBtn);
    TFindReplaceDialog *find = h.frame->findDialog();
    ASSERT_TRUE(find && find->isVisible());
    // The dialog takes the selected text as its search text when it opens.
    EXPECT_EQ(find->edtFindText->text(), QStringLiteral("dois"));

    find->edtFindText->setText(QStringLiteral("UM"));
    QTest::mouseClick(find->btnFindNext, Qt::LeftButton);
    // The search goes on from the end of "dois", position 7, so it finds the "um" at 8 and not the
    // one at 0. With Match case off, "UM" matches "um".
    EXPECT_EQ(h.editor->textCursor().selectionStart(), 8);
    EXPECT_EQ(h.editor->textCursor().selectedText(), QStringLiteral("um"));

    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Text \"UM\" not found."));
    // After the match at 8 only " três" remains. The search does not wrap round to the "um" at 0,
    // so the warning appears.
    QTest::mouseClick(find->btnFindNext, Qt::LeftButton);
    const auto *box = dialogs.last(ScriptedDialogs::Kind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon, Dialogs::Icon::Warning);
    EXPECT_EQ(box->buttons, Dialogs::Ok);

    // Matching case finds nothing for "UM" at all.
    find->chkMatchCase->setChecked(true);
    // Starting from the top leaves the whole text to search, so only the letter case can be the
    // reason for the miss.
    h.setCaret(0);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Text \"UM\" not found."));
    QTest::mouseClick(find->btnFindNext, Qt::LeftButton);
    QTest::mouseClick(find->btnCancel, Qt::LeftButton);
    EXPECT_FALSE(find->isVisible());
}

TEST(EditorFind, DialogOptionsSteerTheSearch)
{
    struct Case {
        const char *what;
        int caret;
        const char *find;
        bool wholeWord, matchCase, up;
        int expectedStart; // -1: not found
    };
    // In "a dores e a Dor da perna" the "dor" of "dores" starts at 2 and the word "Dor" at 12.
    // Whole words skips the 2, matching case tells "Dor" from "dor", and searching up from 16
    // meets 12 first. Above position 1 there is nothing to find.
    const Case cases[] = {
        {"down from the caret", 0, "dor", false, false, false, 2},
        {"whole words only", 0, "dor", true, false, false, 12},
        {"matching case", 0, "Dor", false, true, false, 12},
        {"matching case, none", 0, "DOR", false, true, false, -1},
        {"up from the caret", 16, "dor", false, false, true, 12},
        {"up, nothing before", 1, "dor", false, false, true, -1},
    };
    ScriptedDialogs dialogs;
    EditorHost h(RichEditorHostSettings::Modelo());
    h.type(QStringLiteral("a dores e a Dor da perna"));
    click(h.frame->FindBtn);
    TFindReplaceDialog *find = h.frame->findDialog();
    // One dialog serves all the cases, so each case sets the text, both check boxes and the
    // direction again; a new option has to be set here too or it would carry over.
    for (const Case &c : cases) {
        // Placing the caret also drops the match selected by the previous case, which the
        // no-selection check for a miss depends on.
        h.setCaret(c.caret);
        find->edtFindText->setText(QString::fromLatin1(c.find));
        find->chkWholeWord->setChecked(c.wholeWord);
        find->chkMatchCase->setChecked(c.matchCase);
        (c.up ? find->rbUp : find->rbDown)->setChecked(true);
        // Only a search that fails shows the message box, so an answer is prepared just for those
        // cases.
        if (c.expectedStart < 0)
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("not found"));
        QTest::mouseClick(find->btnFindNext, Qt::LeftButton);
        const QTextCursor sel = h.editor->textCursor();
        if (c.expectedStart >= 0)
            EXPECT_EQ(sel.selectionStart(), c.expectedStart) << c.what;
        else
            EXPECT_FALSE(sel.hasSelection()) << c.what;
    }
}

TEST(EditorFind, ReplaceAndReplaceAll)
{
    ScriptedDialogs dialogs;
    EditorHost h(RichEditorHostSettings::Modelo());
    h.type(QStringLiteral("$%NOME e $%NOME e $%IDADE"));
    h.setCaret(0);
    click(h.frame->SUbstituirBtn);
    TFindReplaceDialog *replace = h.frame->replaceDialog();
    ASSERT_TRUE(replace && replace->isVisible());
    EXPECT_TRUE(replace->edtReplaceText->text().isEmpty());
    replace->edtFindText->setText(QStringLiteral("$%NOME"));
    replace->edtReplaceText->setText(QStringLiteral("José"));
    QTest::mouseClick(replace->btnReplace, Qt::LeftButton); // finds the first
    QTest::mouseClick(replace->btnReplace, Qt::LeftButton); // replaces it, finds the second
    // Only the first name has been replaced: the first click merely selects a match, and replacing
    // needs a match to be selected already.
    EXPECT_EQ(h.text(), QStringLiteral("José e $%NOME e $%IDADE"));
    replace->edtFindText->setText(QStringLiteral("$%"));
    replace->edtReplaceText->setText(QStringLiteral("#"));
    // Two "$%" are left, before NOME and before IDADE, and a single click replaces both. A second
    // run finds none and gives the same warning as a failed Find.
    QTest::mouseClick(replace->btnReplaceAll, Qt::LeftButton);
    EXPECT_EQ(h.text(), QStringLiteral("José e #NOME e #IDADE"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Text \"$%\" not found."));
    QTest::mouseClick(replace->btnReplaceAll, Qt::LeftButton);
}

TEST(EditorFind, HostWithoutEditorEventsFailsSilently)
{
    ScriptedDialogs dialogs; // any message box would fail the test
    EditorHost h(RichEditorHostSettings::ModelosContratosInformativos());
    h.type(QStringLiteral("contrato"));
    click(h.frame->FindBtn);
    h.frame->findDialog()->edtFindText->setText(QStringLiteral("termo"));
    // "termo" does not occur in "contrato", so the search fails, yet this host shows no warning.
    QTest::mouseClick(h.frame->findDialog()->btnFindNext, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// ---- Paste special ----

TEST(EditorPasteSpecial, PastesTheChosenFormOfTheClipboard)
{
    ScriptedDialogs dialogs;
    EditorHost h(RichEditorHostSettings::Modelo());
    // The clipboard offers the same word as HTML and as plain text, so the weight of the pasted
    // text tells which form was used. The clipboard takes ownership of the object, so it is not
    // deleted here.
    auto *mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>negrito</b>"));
    mime->setText(QStringLiteral("negrito"));
    QApplication::clipboard()->setMimeData(mime);

    // Registers what to do in the dialog and only then clicks the button, because the dialog is
    // modal and the click returns only once it is closed. The form is captured by value, so the
    // handler keeps its own copy.
    auto choose = [&](const QString &form) {
        dialogs.onModal("PasteSpecialDialog", [form](QWidget *w) {
            auto *list = w->findChild<QListWidget *>("lstFormats");
            const auto items = list->findItems(form, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << form.toStdString();
            list->setCurrentItem(items.first());
            QTest::mouseClick(w->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
        });
        click(h.frame->PasteSpecialbtn);
    };
    choose(QStringLiteral("Texto sem formatação"));
    EXPECT_EQ(h.text(), QStringLiteral("negrito"));
    EXPECT_FALSE(h.charAt(1).fontWeight() >= QFont::Bold);
    choose(QStringLiteral("Texto formatado (HTML)"));
    EXPECT_EQ(h.text(), QStringLiteral("negritonegrito"));
    // The second "negrito" fills positions 7 to 13, so 9 lies in the HTML paste, while 1 in the
    // earlier check lies in the plain one.
    EXPECT_GE(h.charAt(9).fontWeight(), QFont::Bold);

    dialogs.onModal("PasteSpecialDialog", [](QWidget *w) {
        QTest::mouseClick(w->findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
    });
    click(h.frame->PasteSpecialbtn);
    EXPECT_EQ(h.text(), QStringLiteral("negritonegrito"));
}

// ---- Protected text ----

class EditorProtectedText : public ::testing::Test
{
protected:
    // "livre " + protected "FIXO" + " fim"
    void SetUp() override { fill(); }
    // Rebuilds the text from scratch, so it also serves to reset it between attempts. "livre "
    // takes 0 to 5, the protected "FIXO" 6 to 9 and " fim" 10 to 13.
    void fill()
    {
        h.editor->clear();
        // The text goes in through a cursor on the document, because what is typed into the editor
        // is subject to the protection.
        QTextCursor c(h.editor->document());
        c.insertText(QStringLiteral("livre "));
        QTextCharFormat locked;
        locked.setProperty(RtfFormat::Protected, true);
        c.insertText(QStringLiteral("FIXO"), locked);
        // The empty format is given explicitly. Without it the cursor would carry on with the
        // format of the text before it, and " fim" would be protected as well.
        c.insertText(QStringLiteral(" fim"), QTextCharFormat());
    }
    const QString original = QStringLiteral("livre FIXO fim");
    ScriptedDialogs dialogs;
    EditorHost h{RichEditorHostSettings::Modelo()};
};

TEST_F(EditorProtectedText, TypingDeletingCuttingAndPastingInsideAreRefused)
{
    struct Attempt {
        const char *what;
        // Equal values mean a bare caret; different ones select from the first up to, but not
        // including, the second.
        int from, to; // caret or selection
        std::function<void(EditorHost &)> act;
    };
    // Position 10, right after "FIXO", refuses typing, while position 6, right before it, accepts
    // it, as TextAroundItStaysEditable shows. Delete at 6 is refused because it would remove the
    // "F". A selection that only partly covers the protected text is refused as a whole, not
    // trimmed to its free part.
    const Attempt attempts[] = {
        {"typing inside", 8, 8, [](EditorHost &h) { h.type(QStringLiteral("x")); }},
        {"typing right after", 10, 10, [](EditorHost &h) { h.type(QStringLiteral("x")); }},
        {"backspace after", 10, 10, [](EditorHost &h) { h.key(Qt::Key_Backspace); }},
        {"delete before", 6, 6, [](EditorHost &h) { h.key(Qt::Key_Delete); }},
        {"delete a word", 6, 6, [](EditorHost &h) { h.key(Qt::Key_Delete, Qt::ControlModifier); }},
        {"selection typed over", 4, 8, [](EditorHost &h) { h.type(QStringLiteral("y")); }},
        {"selection deleted", 0, 14, [](EditorHost &h) { h.key(Qt::Key_Delete); }},
        {"cut button", 5, 7, [](EditorHost &h) { click(h.frame->CutBtn); }},
        {"cut key", 5, 7, [](EditorHost &h) { h.key(Qt::Key_X, Qt::ControlModifier); }},
        {"paste button", 7, 7, [](EditorHost &h) {
             QApplication::clipboard()->setText(QStringLiteral("colado"));
             click(h.frame->PasteBtn);
         }},
        {"paste key over", 2, 8, [](EditorHost &h) {
             QApplication::clipboard()->setText(QStringLiteral("colado"));
             h.key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"input method", 8, 8, [](EditorHost &h) {
             // Text composed by an input method arrives as a commit string and not as a key press,
             // so it needs its own check.
             QInputMethodEvent ime(QString(), {});
             ime.setCommitString(QStringLiteral("ã"));
             QApplication::sendEvent(h.editor, &ime);
         }},
        {"drop", 0, 0, [](EditorHost &h) { h.dropText(8, QStringLiteral("solto")); }},
    };
    for (const Attempt &a : attempts) {
        // A fresh text for each attempt, so that one that got through would not spoil the results
        // of those after it.
        fill();
        h.select(a.from, a.to);
        a.act(h);
        EXPECT_EQ(h.text(), original) << a.what;
    }
}

TEST_F(EditorProtectedText, CopiedProtectedTextIsPastedProtected)
{
    h.select(6, 10);
    click(h.frame->CopyBtn);
    // The rich form has to be on the clipboard, since plain text could not carry the protection to
    // the pasted copy.
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
    h.setCaret(0);
    click(h.frame->PasteBtn);
    EXPECT_EQ(h.text(), QStringLiteral("FIXOlivre FIXO fim"));
    EXPECT_TRUE(h.charAt(1).boolProperty(RtfFormat::Protected));
    // Position 2 is inside the pasted "FIXO". The refused typing shows that the copy is protected
    // in practice and does not merely carry the property.
    h.setCaret(2);
    h.type(QStringLiteral("x"));
    EXPECT_EQ(h.text(), QStringLiteral("FIXOlivre FIXO fim"));
}

TEST_F(EditorProtectedText, TextAroundItStaysEditable)
{
    // The text goes from "A livre FIXO fim" to "A livre FIXO fi" after Backspace. "FIXO" has moved
    // from 6 to 8, so "+" is typed at its front edge, and "!" is then dropped at 1.
    h.setCaret(0);
    h.type(QStringLiteral("A "));
    h.setCaret(h.text().size());
    h.key(Qt::Key_Backspace);
    h.setCaret(8); // just before "FIXO"
    h.type(QStringLiteral("+"));
    h.dropText(1, QStringLiteral("!"));
    EXPECT_EQ(h.text(), QStringLiteral("A! livre +FIXO fi"));
}

// ---- Links ----

TEST(EditorLinks, ALeftClickOnALinkOpensItThroughTheDesktop)
{
    ScriptedDialogs dialogs;
    RecordedDesktop desktop;
    EditorHost h(RichEditorHostSettings::Modelo());
    h.type(QStringLiteral("Veja www.vestrel.com.br e https://exemplo.org/a?b=1. Fim"));
    // Lets pending events run before positions are measured and clicked.
    QApplication::processEvents();
    const QString text = h.text();
    // Both positions lie well inside an address, away from its edges, so the clicks cannot land on
    // the text beside it.
    const int www = int(text.indexOf(QStringLiteral("vestrel")));
    const int https = int(text.indexOf(QStringLiteral("exemplo")));

    // A right click on a link and a left click on plain text must both open nothing.
    QTest::mouseClick(h.editor->viewport(), Qt::RightButton, {}, h.pointOf(www));
    QTest::mouseClick(h.editor->viewport(), Qt::LeftButton, {}, h.pointOf(1)); // "Veja"
    EXPECT_TRUE(desktop.opened.isEmpty());

    QTest::mouseClick(h.editor->viewport(), Qt::LeftButton, {}, h.pointOf(www));
    QTest::mouseClick(h.editor->viewport(), Qt::LeftButton, {}, h.pointOf(https));
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened[0], QUrl(QStringLiteral("http://www.vestrel.com.br")));
    EXPECT_EQ(desktop.opened[1], QUrl(QStringLiteral("https://exemplo.org/a?b=1")));
    // Detection shows links without changing the text's own formats.
    EXPECT_FALSE(h.charAt(www).fontUnderline());
}

TEST(EditorLinks, HostWithoutEditorEventsLeavesClicksToTheControl)
{
    RecordedDesktop desktop;
    EditorHost h(RichEditorHostSettings::ModelosContratosInformativos());
    h.type(QStringLiteral("www.vestrel.com.br"));
    // Position 5 is inside the address, so the same click in a host with editor events would open
    // it.
    QTest::mouseClick(h.editor->viewport(), Qt::LeftButton, {}, h.pointOf(5));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// ---- Ruler ----

class EditorRuler : public ::testing::Test
{
protected:
    // Drags a marker sideways by dx pixels from its centre. The guide line must show between press
    // and release only, so each drag also checks that it appears and goes away.
    void drag(QWidget *marker, int dx)
    {
        const QPoint start(marker->width() / 2, marker->height() / 2);
        QTest::mousePress(marker, Qt::LeftButton, {}, start);
        QTest::mouseMove(marker, start + QPoint(dx, 0));
        EXPECT_TRUE(h.frame->guideLineVisible());
        QTest::mouseRelease(marker, Qt::LeftButton, {}, start + QPoint(dx, 0));
        EXPECT_FALSE(h.frame->guideLineVisible());
        EXPECT_FALSE(h.frame->isDragging());
    }
    int centre(QWidget *marker) const { return marker->x() + marker->width() / 2; }
    // Where the text has the character at `position`, in the ruler's coordinates.
    int textX(int position) const
    {
        // A separate cursor on the same document, so that measuring does not move the editor's
        // caret or change which paragraph the ruler shows.
        QTextCursor c(h.editor->document());
        c.setPosition(position);
        const QPoint at = h.editor->cursorRect(c).topLeft();
        // The point is mapped up to the frame and then down to the ruler, because mapTo() and
        // mapFrom() work only between a widget and its ancestor, and the ruler is not an ancestor
        // of the viewport.
        return h.frame->Ruler->mapFrom(h.frame, h.editor->viewport()->mapTo(h.frame, at)).x();
    }

    // The registry's ruler spans the editor's whole width.
    EditorHost h{RichEditorHostSettings::CadastroModelo()};
    ScriptedDialogs dialogs;
};

TEST_F(EditorRuler, DraggingTheFirstLineMarkerKeepsTheFollowingLinesInPlace)
{
    h.type(QStringLiteral("Um parágrafo"));
    const int leftMarker = centre(h.frame->LeftInd);
    drag(h.frame->FirstInd, 40); // 40 pixels are 30 points
    TParaAttributes para = h.frame->Paragraph();
    EXPECT_EQ(para.firstIndent(), 30);
    // The left indent is counted from the first line: 30 - 30 puts the following lines at 0, where
    // they were before the drag.
    EXPECT_EQ(para.leftIndent(), -30);
    // The document stores it the other way round: the margin belongs to the following lines and
    // stays 0, and the text indent holds the first line's distance from them.
    EXPECT_DOUBLE_EQ(h.block().leftMargin(), 0);
    EXPECT_DOUBLE_EQ(h.block().textIndent(), 40); // the document's pixels
    EXPECT_EQ(centre(h.frame->LeftInd), leftMarker);
    EXPECT_EQ(centre(h.frame->FirstInd), h.frame->IndentToRuler(30, false));
    // The marker stands over the first character of the text it moved.
    EXPECT_NEAR(textX(0), centre(h.frame->FirstInd), 1);

    // The left marker left of the first-line marker: following lines no further left than the edge.
    drag(h.frame->LeftInd, 20);
    // 20 pixels are 15 points, so the following lines move from 0 to 15 while the first stays at
    // 30, and 15 - 30 gives -15.
    EXPECT_EQ(h.frame->Paragraph().leftIndent(), -15);
    drag(h.frame->LeftInd, -200);
    // The drag goes far past the edge, but the following lines stop at 0, which is -30 counted
    // from the first line.
    EXPECT_EQ(h.frame->Paragraph().leftIndent(), -30);
    EXPECT_GE(h.frame->LeftInd->x(), 0);

    // Left of the text area the first indent is 0.
    drag(h.frame->FirstInd, -200);
    EXPECT_EQ(h.frame->Paragraph().firstIndent(), 0);
}

TEST_F(EditorRuler, MarkersStandWhereTheTextOfALoadedDocumentIs)
{
    // First line one inch in, the following lines half an inch, one inch off the right edge.
    QString words;
    // Forty words make 320 characters, enough for the paragraph to wrap; the checks below need a
    // second line.
    for (int i = 0; i < 40; ++i)
        words += QStringLiteral("palavra ");
    // RTF measures in twentieths of a point, so 720 is 36 points and 1440 is 72. The first line
    // stands at 720 + 720, or 72 points, and the following ones at 36, which is -36 counted from
    // the first.
    h.frame->loadRtf(QStringLiteral("{\\rtf1\\ansi\\pard\\li720\\fi720\\ri1440 %1\\par}").arg(words));
    const TParaAttributes para = h.frame->Paragraph();
    EXPECT_EQ(para.firstIndent(), 72);
    EXPECT_EQ(para.leftIndent(), -36);
    EXPECT_EQ(para.rightIndent(), 72);

    const QTextBlock block = h.editor->document()->firstBlock();
    // An ASSERT, because lineAt(1) below is only valid when the text did wrap.
    ASSERT_GE(block.layout()->lineCount(), 2);
    const QTextLine first = block.layout()->lineAt(0);
    EXPECT_NEAR(textX(block.position()), centre(h.frame->FirstInd), 1);
    // textStart() counts from the start of the block, so the block's own position is added to get
    // a position in the document. The tolerance of one pixel allows for rounding.
    EXPECT_NEAR(textX(block.position() + block.layout()->lineAt(1).textStart()), centre(h.frame->LeftInd), 1);
    // The right end of the lines' room, in the ruler's coordinates.
    const QRectF blockRect = h.editor->document()->documentLayout()->blockBoundingRect(block);
    // Uses the width the line was given and not the width of its words, since the text seldom
    // reaches the margin. The block's rectangle is in document coordinates, which match the
    // viewport's only while the text is not scrolled.
    const QPoint rightEnd(int(blockRect.left() + first.x() + first.width()), 0);
    const int rightX = h.frame->Ruler->mapFrom(h.frame, h.editor->viewport()->mapTo(h.frame, rightEnd)).x();
    EXPECT_NEAR(rightX, centre(h.frame->RightInd), 1);
}

TEST_F(EditorRuler, RightMarkerGivesTheRightIndentAndNeverLessThanZero)
{
    drag(h.frame->RightInd, -40);
    EXPECT_EQ(h.frame->Paragraph().rightIndent(), 30);
    EXPECT_DOUBLE_EQ(h.block().rightMargin(), 40); // the document's pixels
    // Drags well past the ruler's right end, where the indent stops at 0 and does not turn
    // negative.
    drag(h.frame->RightInd, 300);
    EXPECT_EQ(h.frame->Paragraph().rightIndent(), 0);
    // The integer division rounds an odd width down to an even one: a marker 9 pixels wide counts
    // as 8, so it may reach one pixel past the ruler's end.
    EXPECT_LE(h.frame->RightInd->x(), h.frame->Ruler->width() - h.frame->RightInd->width() / 2 * 2);
}

} // namespace

} // namespace RichEditorFrameCasos
