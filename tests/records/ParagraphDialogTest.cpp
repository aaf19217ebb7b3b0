// The paragraph dialog: what it shows of a paragraph and what it writes back.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "ParagraphFormatFormU.h"
#include "ScriptedDialogs.h"

namespace ParagraphDialogCasos {

using namespace ParagraphFormatFormU;
using RichEdit::TParaAttributes;

namespace {

// Finds the box by its object name, so the names used in these tests must match those in the form;
// findChild gives a null pointer for an unknown name and the callers use the result unchecked.
QSpinBox *box(QWidget *w, const char *name) { return w->findChild<QSpinBox *>(name); }
// The items are numbered in the dialog's order, which is left, right, centre: 0 is "Esquerda", 1
// "Direita", 2 "Centro". This is not the order of the alignment codes to rely on, so go by the
// item number.
QRadioButton *alignmentItem(QWidget *w, int i)
{
    return w->findChild<QRadioButton *>(QStringLiteral("Alignment%1").arg(i));
}
void clickOk(QWidget *w) { QTest::mouseClick(w->findChild<QPushButton *>("OKBtn"), Qt::LeftButton); }

// Gives each test a fresh editor with two paragraphs and a script for the modal dialog. The tests
// set attributes on the editor, register what the "user" does in the dialog, call FormatParagraph
// and then compare the block formats left in the document.
class ParagraphDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The line break makes two blocks, and the caret stands in the first, so without a
        // selection a format reaches that paragraph alone.
        edit.setPlainText(QStringLiteral("Primeira linha de um parágrafo longo\nsegundo parágrafo"));
    }
    QTextBlockFormat firstBlock() const { return edit.document()->firstBlock().blockFormat(); }

    QTextEdit edit;
    ScriptedDialogs dialogs;
};

TEST_F(ParagraphDialog, HangingIndentIsShownAndWrittenBackUnchanged)
{
    TParaAttributes paragraph(&edit);
    // The left indent is relative to the first line's. The following lines stand at 36 - 18 = 18
    // points, which is a left margin of 18 × 4/3 = 24 pixels; the first line stands 18 points
    // further in, which is a text indent of 24 as well.
    paragraph.setFirstIndent(36);
    paragraph.setLeftIndent(-18);
    paragraph.setRightIndent(10);
    // First line 36 points in, the following lines 18 points left of it; the document
    // holds pixels at 96 dpi (4/3 of a point).
    EXPECT_DOUBLE_EQ(firstBlock().leftMargin(), 24);
    EXPECT_DOUBLE_EQ(firstBlock().textIndent(), 24);

    // The script has to be registered before FormatParagraph is called, since that call returns
    // only once the dialog has been closed from inside the script.
    dialogs.onModal("ParagraphFormatForm", [](QWidget *w) {
        // The boxes show the points as they were set, not the pixels of the document.
        EXPECT_EQ(box(w, "FirstIndent")->value(), 36);
        EXPECT_EQ(box(w, "LeftIndent")->value(), -18);
        EXPECT_EQ(box(w, "RightIndent")->value(), 10);
        EXPECT_TRUE(alignmentItem(w, 0)->isChecked());
        clickOk(w);
    });
    EXPECT_TRUE(FormatParagraph(paragraph));
    EXPECT_EQ(paragraph.firstIndent(), 36);
    EXPECT_EQ(paragraph.leftIndent(), -18);
    EXPECT_EQ(paragraph.rightIndent(), 10);
    EXPECT_DOUBLE_EQ(firstBlock().leftMargin(), 24);
    EXPECT_DOUBLE_EQ(firstBlock().textIndent(), 24);
    // 10 points × 4/3 = 40/3 pixels.
    EXPECT_DOUBLE_EQ(firstBlock().rightMargin(), 40.0 / 3);
}

TEST_F(ParagraphDialog, TypedValuesReachEverySelectedParagraph)
{
    QTextCursor all(edit.document());
    // Both paragraphs have to be selected, otherwise the dialog would write to the one with the
    // caret.
    all.select(QTextCursor::Document);
    edit.setTextCursor(all);
    TParaAttributes paragraph(&edit);
    dialogs.onModal("ParagraphFormatForm", [](QWidget *w) {
        box(w, "FirstIndent")->setValue(10);
        box(w, "LeftIndent")->setValue(20);
        box(w, "RightIndent")->setValue(5);
        // click() emits clicked as a real choice does; setChecked() would merely change the mark.
        alignmentItem(w, 1)->click();
        box(w, "SpaceBefore")->setValue(6);
        box(w, "SpaceAfter")->setValue(3);
        box(w, "LineSpacing")->setValue(12);
        clickOk(w);
    });
    EXPECT_TRUE(FormatParagraph(paragraph));
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        // Pixels at 96 dpi: 30, -20 and 5 points.
        EXPECT_DOUBLE_EQ(f.leftMargin(), 40);
        // The first line is at 10 points and the others at 10 + 20 = 30, so the margin is 40
        // pixels and the first line goes back by 20 points, which is -80/3 pixels.
        EXPECT_DOUBLE_EQ(f.textIndent(), -80.0 / 3);
        EXPECT_DOUBLE_EQ(f.rightMargin(), 20.0 / 3);
        // The mask keeps the horizontal flags alone, so a vertical or absolute flag in the value
        // does not disturb the comparison.
        EXPECT_EQ(f.alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify), Qt::AlignRight);
        // 6 points before and 3 after become 8 and 4 pixels.
        EXPECT_DOUBLE_EQ(f.topMargin(), 8);
        EXPECT_DOUBLE_EQ(f.bottomMargin(), 4);
        // At least 12 points (16 pixels) from line to line.
        EXPECT_EQ(f.lineHeightType(), int(QTextBlockFormat::MinimumHeight));
        EXPECT_DOUBLE_EQ(f.lineHeight(), 16);
    }
    EXPECT_EQ(paragraph.lineSpacingRule(), RtfFormat::LineAtLeast);
    // One undo takes the whole dialog back.
    edit.undo();
    // setPlainText clears the undo history and nothing else was formatted before the dialog, so
    // after one undo the paragraph must have the default format again. Separate undo steps per
    // field would leave some of the values in place.
    EXPECT_EQ(edit.document()->firstBlock().blockFormat(), QTextBlockFormat());
}

// Every spacing rule the text format holds, each with and without indents (a hanging one and
// fractions of a point included), spacing around and a justified alignment.
struct Layout
{
    // Names the case in the trace of a failed check.
    const char *what;
    RtfFormat::LineSpacing line;
    // In points: first line, the other lines relative to it, and right.
    RtfFormat::Indents indents;
    RtfFormat::Spacing around;
    // Not covered by formatOf(); apply() sets it in a separate step.
    RichEdit::Alignment alignment;
};

// Gives twelve layouts, two for each rule: plain ones at even positions and indented, justified
// ones at odd positions. The test that pairs each layout with another relies on this alternation.
QList<Layout> layouts()
{
    // The number beside the rule depends on it: points for "at least" and "exactly", twentieths of
    // a line for "multiple", so 25 is 25 / 20 = 1.25 lines. The first three rules need none and
    // have 0.
    const struct
    {
        const char *what;
        RtfFormat::LineSpacing line;
    } rules[] = {
        {"single", {RtfFormat::LineSingle, 0}},        {"one and a half", {RtfFormat::LineOneAndHalf, 0}},
        {"double", {RtfFormat::LineDouble, 0}},        {"at least 14", {RtfFormat::LineAtLeast, 14}},
        {"exactly 18.5", {RtfFormat::LineExactly, 18.5}}, {"multiple 1.25 lines", {RtfFormat::LineMultiple, 25}},
    };
    QList<Layout> l;
    for (const auto &r : rules) {
        l << Layout{r.what, r.line, {}, {}, RichEdit::AlignLeftCode};
        l << Layout{r.what, r.line, {36.5, -18, 10.25}, {6.5, 3}, RichEdit::AlignJustifyCode};
    }
    return l;
}

// Starts from an empty format, so whatever the layout does not set has its default; the alignment
// is left out.
QTextBlockFormat formatOf(const Layout &l)
{
    QTextBlockFormat f;
    RtfFormat::setLineSpacing(f, l.line);
    RtfFormat::setIndents(f, l.indents);
    RtfFormat::setSpacing(f, l.around);
    return f;
}

// Puts the layout on the paragraph (its alignment through the editor's own attribute).
void apply(QTextEdit &edit, QTextBlock block, const Layout &l)
{
    QTextCursor c(block);
    // Replaces the block's whole format instead of merging into it, so nothing of the previous
    // case remains. The alignment goes as well and must therefore be set after this line.
    c.setBlockFormat(formatOf(l));
    // The alignment attribute works on the editor's current selection, so the cursor is moved to
    // the block and put back afterwards; otherwise the caller's selection would be lost.
    QTextCursor saved = edit.textCursor();
    edit.setTextCursor(c);
    TParaAttributes(&edit).setAlignment(l.alignment);
    edit.setTextCursor(saved);
}

// The boxes hold whole numbers while the layouts have values such as 36.5 and 10.25, and the
// dialog has no way to show a double or multiple spacing as points. Writing back what the boxes
// show would change the paragraph, so an untouched box must not be written.
TEST_F(ParagraphDialog, OkWithoutAChangeLeavesEveryParagraphAsItWas)
{
    const QList<Layout> all = layouts();
    for (int i = 0; i < all.size(); ++i) {
        const Layout &mine = all.at(i);
        // The odd step of 3 pairs a plain layout with an indented one and another rule: 0 goes
        // with 3, and 11 wraps round to 14 % 12 = 2.
        const Layout &next = all.at((i + 3) % all.size()); // another rule and indents below it
        for (const bool selectBoth : {false, true}) {
            SCOPED_TRACE(std::string(mine.what) + (mine.indents == RtfFormat::Indents{} ? "" : ", indented")
                         + (selectBoth ? ", both paragraphs selected" : ", caret in the first"));
            // Changing formats neither adds nor removes blocks, so this handle stays usable for
            // both calls below.
            QTextBlock first = edit.document()->firstBlock();
            apply(edit, first, mine);
            apply(edit, first.next(), next);
            // Taken after both layouts are applied, and including the alignment, since that is
            // part of the block format.
            const QTextBlockFormat before1 = edit.document()->firstBlock().blockFormat();
            const QTextBlockFormat before2 = edit.document()->firstBlock().next().blockFormat();
            // A new cursor stands at position 0, in the first paragraph. With the whole document
            // selected the two paragraphs differ, and OK must not level them to the values of one.
            QTextCursor c(edit.document());
            if (selectBoth)
                c.select(QTextCursor::Document);
            edit.setTextCursor(c);

            TParaAttributes paragraph(&edit);
            dialogs.onModal("ParagraphFormatForm", [](QWidget *w) { clickOk(w); });
            EXPECT_TRUE(FormatParagraph(paragraph));
            EXPECT_EQ(edit.document()->firstBlock().blockFormat(), before1);
            EXPECT_EQ(edit.document()->firstBlock().next().blockFormat(), before2);
            EXPECT_EQ(RtfFormat::lineSpacing(edit.document()->firstBlock().blockFormat()), mine.line);
        }
    }
}

// A double-spaced, indented, justified paragraph: the box the user changes is written, every
// other part of the format stays. A typed spacing is "at least" that many points.
TEST_F(ParagraphDialog, OnlyTheChangedBoxIsWrittenBack)
{
    const Layout doubleIndented{"double", {RtfFormat::LineDouble, 0}, {36.5, -18, 10.25}, {6.5, 3},
                                RichEdit::AlignJustifyCode};
    enum class Change { LineSpacing, LeftIndent, SpaceAfter, LineSpacingBackToZero };
    for (const Change change :
         {Change::LineSpacing, Change::LeftIndent, Change::SpaceAfter, Change::LineSpacingBackToZero}) {
        SCOPED_TRACE(int(change));
        // Applied again on each pass, because the previous change is still in the document.
        apply(edit, edit.document()->firstBlock(), doubleIndented);
        edit.setTextCursor(QTextCursor(edit.document()));
        const QTextBlockFormat before = firstBlock();
        TParaAttributes paragraph(&edit);
        dialogs.onModal("ParagraphFormatForm", [change](QWidget *w) {
            EXPECT_TRUE(alignmentItem(w, 2)->isChecked()); // justified shows as "Centro"
            switch (change) {
            case Change::LineSpacing:
                box(w, "LineSpacing")->setValue(12);
                break;
            case Change::LeftIndent:
                // The first indent must stay at 36.5 even though its box cannot hold the half
                // point; the lines after the first then stand at 36.5 - 9 = 27.5 points.
                box(w, "LeftIndent")->setValue(-9);
                break;
            case Change::SpaceAfter:
                // Zero is a real change here, as the space after was 3, and must be written.
                box(w, "SpaceAfter")->setValue(0);
                break;
            case Change::LineSpacingBackToZero: // changed and put back: nothing to write
                // What counts is the value at OK compared with the one first shown, not whether
                // the box was touched: writing the final 0 would replace the double spacing.
                box(w, "LineSpacing")->setValue(12);
                box(w, "LineSpacing")->setValue(0);
                break;
            }
            clickOk(w);
        });
        EXPECT_TRUE(FormatParagraph(paragraph));
        const QTextBlockFormat after = firstBlock();
        EXPECT_EQ(paragraph.alignment(), RichEdit::AlignJustifyCode);
        // The expected values start as the original layout and the switch replaces a single part,
        // so the three comparisons at the end also catch a write to a part the user left alone.
        RtfFormat::Indents indents = doubleIndented.indents;
        RtfFormat::Spacing around = doubleIndented.around;
        RtfFormat::LineSpacing line = doubleIndented.line;
        switch (change) {
        case Change::LineSpacing:
            line = {RtfFormat::LineAtLeast, 12};
            break;
        case Change::LeftIndent:
            indents.left = -9;
            break;
        case Change::SpaceAfter:
            around.after = 0;
            break;
        case Change::LineSpacingBackToZero:
            // The strictest form of the check: the whole format must be equal, not just its
            // spacing and indents.
            EXPECT_EQ(after, before);
            break;
        }
        EXPECT_EQ(RtfFormat::lineSpacing(after), line);
        EXPECT_EQ(RtfFormat::indents(after), indents);
        EXPECT_EQ(RtfFormat::spacing(after), around);
    }
}

TEST_F(ParagraphDialog, AlignmentChangesOnlyWhenTheUserChoosesAnItem)
{
    using RichEdit::Alignment;
    // What the script does in the dialog; each value except Cancel ends with a click on OK.
    enum class Action { Ok, ClickLeft, ClickCentre, KeyUpFromCentre, Cancel };
    const struct
    {
        // The dialog has no item for justified and shows it as "Centro". The rows tell the two
        // apart: OK alone keeps justified, while choosing "Centro" gives a centred paragraph.
        const char *what;
        Alignment before;
        Action action;
        Alignment after;
    } cases[] = {
        {"justified, OK", RichEdit::AlignJustifyCode, Action::Ok, RichEdit::AlignJustifyCode},
        {"justified, Esquerda chosen", RichEdit::AlignJustifyCode, Action::ClickLeft, RichEdit::AlignLeftCode},
        {"justified, Centro chosen", RichEdit::AlignJustifyCode, Action::ClickCentre, RichEdit::AlignCenterCode},
        {"justified, Direita by the keyboard", RichEdit::AlignJustifyCode, Action::KeyUpFromCentre,
         RichEdit::AlignRightCode},
        {"left, OK", RichEdit::AlignLeftCode, Action::Ok, RichEdit::AlignLeftCode},
        {"justified, Cancelar", RichEdit::AlignJustifyCode, Action::Cancel, RichEdit::AlignJustifyCode},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TParaAttributes paragraph(&edit);
        // Sets the starting alignment for each row, as the row before has left its own in the
        // document.
        paragraph.setAlignment(c.before);
        // Taking c by reference is sound because the script runs inside FormatParagraph, within
        // the same pass of the loop.
        dialogs.onModal("ParagraphFormatForm", [&c](QWidget *w) {
            switch (c.action) {
            case Action::ClickLeft:
                QTest::mouseClick(alignmentItem(w, 0), Qt::LeftButton);
                break;
            case Action::ClickCentre:
                // This item is already checked, so the click does not toggle it; it is the click
                // itself that has to count as a choice.
                QTest::mouseClick(alignmentItem(w, 2), Qt::LeftButton);
                break;
            case Action::KeyUpFromCentre:
                // Keyboard focus needs an active window, so the test waits for the activation
                // before it sets the focus and sends the key.
                w->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                alignmentItem(w, 2)->setFocus();
                // The arrow moves the choice from item 2 up to item 1, which is "Direita", without
                // any mouse click.
                QTest::keyClick(alignmentItem(w, 2), Qt::Key_Up);
                EXPECT_TRUE(alignmentItem(w, 1)->isChecked());
                break;
            case Action::Cancel:
                // Chooses another item first, so that Cancel has a change to discard.
                QTest::mouseClick(alignmentItem(w, 0), Qt::LeftButton);
                QTest::mouseClick(w->findChild<QPushButton *>("CancelBtn"), Qt::LeftButton);
                // Leaves before the shared click on OK below, the dialog being already closed.
                return;
            case Action::Ok:
                break;
            }
            clickOk(w);
        });
        EXPECT_EQ(FormatParagraph(paragraph), c.action != Action::Cancel);
        EXPECT_EQ(paragraph.alignment(), c.after);
    }
}

TEST_F(ParagraphDialog, CancelAfterChangingEveryFieldChangesNothing)
{
    TParaAttributes paragraph(&edit);
    // Gives the paragraph a format of its own, so a dialog that reset it to the default on Cancel
    // would fail too.
    paragraph.setFirstIndent(12);
    const QTextBlockFormat before = firstBlock();
    dialogs.onModal("ParagraphFormatForm", [](QWidget *w) {
        // 40 differs from the 12 and the zeros in the boxes, so each one really changes.
        for (const char *name : {"FirstIndent", "LeftIndent", "RightIndent", "SpaceBefore", "SpaceAfter", "LineSpacing"})
            box(w, name)->setValue(40);
        alignmentItem(w, 2)->click();
        QTest::mouseClick(w->findChild<QPushButton *>("CancelBtn"), Qt::LeftButton);
    });
    EXPECT_FALSE(FormatParagraph(paragraph));
    // Compares the whole format, so a value written while the user was still typing would show up
    // here.
    EXPECT_EQ(firstBlock(), before);
}

TEST(ParagraphDialogVersions, SpacingNeedsTheSecondRichEdit)
{
    // The version is a global shared with the other tests in the same program, so it is kept here
    // and put back after the loop.
    const int saved = RichEdit::RichEditVersion;
    for (int version : {1, 2, 4}) {
        // Must come before the form is created, and each pass builds a new form, so the enabled
        // state belongs to this version: off for 1, on for 2 and 4.
        RichEdit::RichEditVersion = version;
        TParagraphFormatForm form;
        EXPECT_EQ(form.findChild<QGroupBox *>("SpacingBox")->isEnabled(), version > 1) << version;
    }
    RichEdit::RichEditVersion = saved;
}

} // namespace

} // namespace ParagraphDialogCasos
