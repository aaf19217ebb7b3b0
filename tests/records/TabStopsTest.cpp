// The tab-stops dialog: typed positions in their units, the list it keeps, and what reaches
// the paragraph.
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "AppError.h"
#include "ScriptedDialogs.h"
#include "TabsFormU.h"
#include "rtf/Rtf.h"

namespace TabStopsCasos {

using namespace TabsFormU;

namespace {

// One row for two separate conversions: the typed text, read in dialogUnit unless it names its own
// unit, must give points; those points, written in shownIn, must give shown.
struct PositionCase {
    const char *typed;
    TMeasurementUnit dialogUnit;
    int points;
    TMeasurementUnit shownIn;
    const char *shown;
};

class TypedPosition : public ::testing::TestWithParam<PositionCase> {};

// Whole points are what is kept, so text does not always come back as typed. "1,5" in centimetres
// is 42,52 points, kept as 43, and 43 points are 1,517 cm, shown as "1,52 cm". A unit in the text
// wins over the dialog's: "2 cm" typed while the dialog is in points gives 57, not 2. Case and
// outer spaces do not matter, as "1IN" and "  3 cm " show.
TEST_P(TypedPosition, BecomesWholePointsAndIsShownBackInTheUnit)
{
    const PositionCase c = GetParam();
    EXPECT_EQ(TextToPosition(QString::fromUtf8(c.typed), c.dialogUnit), c.points) << c.typed;
    EXPECT_EQ(PositionToText(c.points, c.shownIn), QString::fromUtf8(c.shown)) << c.typed;
}

// The comma is the decimal separator of the locale the tests run in.
INSTANTIATE_TEST_SUITE_P(
    CommaLocale, TypedPosition,
    ::testing::Values(PositionCase{"1,5", mtCentimeters, 43, mtCentimeters, "1,52 cm"},
                      PositionCase{"2 cm", mtPoints, 57, mtCentimeters, "2,01 cm"},
                      PositionCase{"2,54", mtCentimeters, 72, mtCentimeters, "2,54 cm"},
                      PositionCase{"1 in", mtMillimeters, 72, mtInches, "1 in"},
                      PositionCase{"1IN", mtPicas, 72, mtInches, "1 in"},
                      PositionCase{"0,5 in", mtCentimeters, 36, mtInches, "0,5 in"},
                      PositionCase{"10 mm", mtInches, 28, mtMillimeters, "9,88 mm"},
                      PositionCase{"1,5", mtPoints, 2, mtPoints, "2 pt"},   // halves go to the even number
                      PositionCase{"2,5", mtPoints, 2, mtPoints, "2 pt"},
                      PositionCase{"3cm", mtInches, 85, mtCentimeters, "3 cm"},
                      PositionCase{"  3 cm ", mtInches, 85, mtCentimeters, "3 cm"},
                      PositionCase{"2 pi", mtCentimeters, 24, mtPicas, "2 pi"},
                      PositionCase{"1,5", mtCentimeters, 43, mtPoints, "43 pt"}));

// The refused texts cover letters only, a point where the locale has a comma, a unit with no
// number, nothing at all, an unknown unit and two commas. All of them end in the same message.
TEST(TypedPositionErrors, TextThatIsNotANumberIsRefused)
{
    for (const char *typed : {"abc", "1.5", "cm", "", "1,5 km", "1,5,2"}) {
        try {
            // The result is dropped because only the exception matters; the next line is reached
            // just when the text was wrongly accepted.
            TextToPosition(QString::fromLatin1(typed), mtCentimeters);
            ADD_FAILURE() << "accepted: " << typed;
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("This is not a valid tab stop.")) << typed;
        }
    }
    // A number that stands for no unit, above or below the known ones, raises an error instead of
    // giving a measure.
    EXPECT_THROW(MeasurementUnitToPoints(1, 7), AppError);
    EXPECT_THROW(PointsToMeasurementUnit(1, -1), AppError);
}

// ---- The dialog itself ----

class TabsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TTabsForm>();
        // The widgets are found by object name, which gives null when a name changes; the
        // assertion then ends the test before a null pointer is used.
        position = form->findChild<QLineEdit *>("edtTabStopPosition");
        list = form->findChild<QListWidget *>("lsbTabStopPositions");
        ASSERT_TRUE(position && list);
    }
    // Goes through the field and the button as a user does. The button is enabled only while the
    // field has text, so an empty string would set nothing.
    void set(const QString &typed)
    {
        position->setText(typed);
        QTest::mouseClick(button("btnSet"), Qt::LeftButton);
    }
    QPushButton *button(const char *name) { return form->findChild<QPushButton *>(name); }
    QRadioButton *radio(const char *name) { return form->findChild<QRadioButton *>(name); }
    // Reads the list as the user sees it, so the expected texts depend on the unit chosen in the
    // dialog, centimetres at first.
    QStringList shown() const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // Declared before the form, so it is destroyed after it and the scripted answers last as long
    // as the dialog does.
    ScriptedDialogs dialogs;
    std::unique_ptr<TTabsForm> form;
    QLineEdit *position = nullptr;
    QListWidget *list = nullptr;
};

// A stop is identified by its position in whole points. The three entries become 85, 28 and 57
// points and are listed in rising order, whatever the order of typing.
TEST_F(TabsDialog, StopsStaySortedAndASecondSetOfAPositionOnlyChangesItsKind)
{
    set("3");
    set("1");
    set("2");
    EXPECT_EQ(shown(), (QStringList{"0,99 cm", "2,01 cm", "3 cm"}));

    // Alignment and leader are carried by the next Set. That one falls on 57 points, where a stop
    // already exists, so the list keeps three entries and only the middle one changes; its
    // neighbour remains a plain left stop.
    radio("rbtAlignment3")->click(); // right
    radio("rbtLeader2")->click();    // dots
    set("2 cm");
    ASSERT_EQ(list->count(), 3);
    const auto tabs = form->GetTabs();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs[1].kind, RtfFormat::TabRight);
    EXPECT_EQ(tabs[1].leader, RtfFormat::LeaderDots);
    EXPECT_EQ(tabs[0].kind, RtfFormat::TabLeft);
    EXPECT_EQ(tabs[1].position, 57);

    // Clearing the selected stop selects the one that took its place.
    list->setCurrentRow(2);
    QTest::mouseClick(button("btnClear"), Qt::LeftButton);
    EXPECT_EQ(shown(), (QStringList{"0,99 cm", "2,01 cm"}));
    QTest::mouseClick(button("btnClearAll"), Qt::LeftButton);
    // Clearing everything empties the position field as well as the list.
    EXPECT_TRUE(form->GetTabs().isEmpty());
    EXPECT_TRUE(position->text().isEmpty());
}

TEST_F(TabsDialog, UnreadablePositionShowsTheErrorAndChangesNothing)
{
    set("1");
    // The answer is queued before the click because the error appears while the click is being
    // handled.
    dialogs.acceptError("This is not a valid tab stop.");
    set("um");
    EXPECT_EQ(shown(), QStringList{"0,99 cm"});
    // The bad text stays in the field for the user to correct.
    EXPECT_EQ(position->text(), QStringLiteral("um"));
}

// Set and Clear act on the typed position and follow whether the field has text; Clear All needs
// none.
TEST_F(TabsDialog, SetAndClearNeedAPositionAndBarTakesTheLeadersAway)
{
    EXPECT_FALSE(button("btnSet")->isEnabled());
    EXPECT_FALSE(button("btnClear")->isEnabled());
    EXPECT_TRUE(button("btnClearAll")->isEnabled());
    position->setText("1");
    EXPECT_TRUE(button("btnSet")->isEnabled());
    EXPECT_TRUE(button("btnClear")->isEnabled());

    radio("rbtAlignment5")->click(); // bar
    for (const char *leader : {"rbtLeader1", "rbtLeader2", "rbtLeader3", "rbtLeader4", "rbtLeader5"})
        EXPECT_FALSE(radio(leader)->isEnabled()) << leader;
    // Any alignment other than bar must give the leaders back, so a user who passes through bar is
    // not left without them.
    radio("rbtAlignment4")->click(); // decimal
    for (const char *leader : {"rbtLeader1", "rbtLeader2", "rbtLeader3", "rbtLeader4", "rbtLeader5"})
        EXPECT_TRUE(radio(leader)->isEnabled()) << leader;
}

TEST_F(TabsDialog, ChoosingPointsRedrawsTheListAndTheSelectedPosition)
{
    set("1,5");
    auto *units = form->findChild<QComboBox *>("cmbMeasurementUnits");
    EXPECT_EQ(units->currentText(), QStringLiteral("Centimeters"));
    QStringList items;
    for (int i = 0; i < units->count(); ++i)
        items << units->itemText(i);
    // The order of the entries is checked too, as the user reads them from the top.
    EXPECT_EQ(items, (QStringList{"Centimeters", "Inches", "Millimeters", "Picas", "Points"}));
    units->setCurrentIndex(units->findText("Points"));
    // Changing the index from code does not emit activated, which Qt keeps for a choice made by
    // the user, so the test sends it itself.
    Q_EMIT units->activated(units->currentIndex());
    // Redrawn from the stored points: the 1,5 cm typed were kept as 43, which is now shown with no
    // conversion.
    EXPECT_EQ(shown(), QStringList{"43 pt"});
    EXPECT_EQ(position->text(), QStringLiteral("43 pt"));
}

// The stops are typed in inches but listed in centimetres: a unit in the text serves that entry
// only and does not change the dialog's. 72, 144 and 216 points show as 2,54, 5,08 and 7,62 cm.
TEST_F(TabsDialog, ArrowKeysWalkTheStopsAndEnterSetsThePosition)
{
    set("1 in");
    set("2 in");
    set("3 in");
    list->setCurrentRow(0);
    form->SelectTab(0);
    QTest::keyClick(position, Qt::Key_Down);
    EXPECT_EQ(position->text(), QStringLiteral("5,08 cm"));
    QTest::keyClick(position, Qt::Key_Down);
    // Three presses from the first of three stops: the last one finds no further stop and stays on
    // the third instead of wrapping round to the first.
    QTest::keyClick(position, Qt::Key_Down);
    EXPECT_EQ(position->text(), QStringLiteral("7,62 cm"));
    QTest::keyClick(position, Qt::Key_Up);
    EXPECT_EQ(position->text(), QStringLiteral("5,08 cm"));

    position->setText("4 in");
    // Enter does the work of the Set button: the 4 inches, 288 points, join the list as 10,16 cm.
    QTest::keyClick(position, Qt::Key_Return);
    EXPECT_EQ(shown(), (QStringList{"2,54 cm", "5,08 cm", "7,62 cm", "10,16 cm"}));
}

// otherAlignments is the expected state of both the second alignment and the second leader on a
// new form; leadersAfterAlignmentClick is that of the first leader once the first alignment has
// been clicked.
struct VersionCase {
    int version;
    bool leadersAfterAlignmentClick;
    bool otherAlignments;
};

class OlderRichEdit : public ::testing::TestWithParam<VersionCase> {};

TEST_P(OlderRichEdit, OffersOnlyWhatTheControlCanHold)
{
    const VersionCase c = GetParam();
    // The version is global to the process. It is saved here and put back at the end, because the
    // other tests use the same control.
    const int saved = RichEdit::RichEditVersion;
    RichEdit::RichEditVersion = c.version;
    {
        // Built after the version is set, since the first checks read the buttons as the
        // constructor left them, and destroyed by the inner block before the version is restored.
        TTabsForm form;
        EXPECT_EQ(form.findChild<QRadioButton *>("rbtLeader2")->isEnabled(), c.otherAlignments);
        EXPECT_TRUE(form.findChild<QRadioButton *>("rbtLeader1")->isEnabled());
        EXPECT_EQ(form.findChild<QRadioButton *>("rbtAlignment2")->isEnabled(), c.otherAlignments);
        form.findChild<QRadioButton *>("rbtAlignment1")->click();
        // With version 2 the first leader starts enabled and goes off at the first click on an
        // alignment; with 3 and 4 it stays on.
        EXPECT_EQ(form.findChild<QRadioButton *>("rbtLeader1")->isEnabled(), c.leadersAfterAlignmentClick);
    }
    RichEdit::RichEditVersion = saved;
}

INSTANTIATE_TEST_SUITE_P(Versions, OlderRichEdit,
                         ::testing::Values(VersionCase{2, false, false}, VersionCase{3, true, true},
                                           VersionCase{4, true, true}));

// ---- FormatTabs on a paragraph ----

TEST(FormatTabs, OkWritesTheStopsAndCancelLeavesThemAlone)
{
    QTextEdit edit;
    edit.setPlainText("a\tb\tc");
    RichEdit::TParaAttributes paragraph(&edit);
    // The paragraph starts with one centred stop at 72 points, so the test can tell a stop that
    // was added from one that was kept.
    paragraph.setTabs({{72, RtfFormat::TabCenter, RtfFormat::LeaderNone}});

    {
        ScriptedDialogs dialogs;
        // FormatTabs returns only when the dialog closes, so the user's part is registered
        // beforehand and runs while the dialog is open.
        dialogs.onModal("TabsForm", [](QWidget *w) {
            auto *pos = w->findChild<QLineEdit *>("edtTabStopPosition");
            EXPECT_EQ(pos->text(), QStringLiteral("2,54 cm")); // the first stop is selected
            w->findChild<QRadioButton *>("rbtAlignment5")->click();
            pos->setText("1 cm");
            QTest::mouseClick(w->findChild<QPushButton *>("btnSet"), Qt::LeftButton);
            QTest::mouseClick(w->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
        });
        EXPECT_TRUE(FormatTabs(paragraph));
    }
    // 1 cm is 28,35 points, kept as 28, and goes before the older stop. That one keeps its centred
    // kind although bar was chosen for the new one.
    const QList<RtfFormat::TabStop> expected{{28, RtfFormat::TabBar, RtfFormat::LeaderNone},
                                             {72, RtfFormat::TabCenter, RtfFormat::LeaderNone}};
    EXPECT_EQ(paragraph.tabs(), expected);

    {
        ScriptedDialogs dialogs;
        dialogs.onModal("TabsForm", [](QWidget *w) {
            // The dialog works on a list of its own: emptying it does not touch the paragraph,
            // which is written only on OK.
            QTest::mouseClick(w->findChild<QPushButton *>("btnClearAll"), Qt::LeftButton);
            QTest::mouseClick(w->findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
        });
        EXPECT_FALSE(FormatTabs(paragraph));
    }
    EXPECT_EQ(paragraph.tabs(), expected);
}

// A stop typed in centimetres lays the text out that far on screen: 2,54 cm is the screen's
// inch, 96 pixels.
TEST(FormatTabs, AStopTypedInCentimetresLaysTheTextOutThere)
{
    QTextEdit edit;
    edit.setPlainText("a\tb");
    RichEdit::TParaAttributes paragraph(&edit);
    ScriptedDialogs dialogs;
    dialogs.onModal("TabsForm", [](QWidget *w) {
        w->findChild<QLineEdit *>("edtTabStopPosition")->setText("2,54");
        QTest::mouseClick(w->findChild<QPushButton *>("btnSet"), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(FormatTabs(paragraph));
    const QTextBlock block = edit.document()->firstBlock();
    // Wide enough for the text to stay on one line, where the distance is measured.
    edit.document()->setTextWidth(600);
    edit.document()->documentLayout()->blockBoundingRect(block); // lays the text out
    const QTextLine line = block.layout()->lineAt(0);
    ASSERT_TRUE(line.isValid());
    // Position 2 is just before the "b", after the tab. Subtracting the start of the line leaves
    // out the document's margin.
    EXPECT_NEAR(line.cursorToX(2) - line.cursorToX(0), 96, 0.5);
}

// A numbered prescription item (hanging indent, a stop at the indent and one far right): the
// dialog shows the stops where the file has them, measured from the text's edge and not from
// the indented first line; a stop set there lays the text out there, and the stops the user
// left alone go back to the file to the twip.
TEST(FormatTabs, AnIndentedParagraphShowsAndSetsTheStopsWhereTheFileHasThem)
{
    QTextEdit edit;
    Rtf::read(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs20"
                             "\\pard\\fi-360\\li720\\tx720\\tx4253 1.\\tab AAS\\tab 100 mg, um comprimido ao dia, uma "
                             "cápsula de oito em oito horas durante sete dias, mesmo sem sintomas\\par}"),
              edit.document());
    RichEdit::TParaAttributes paragraph(&edit);
    ScriptedDialogs dialogs;
    QStringList shown;
    // The list is copied before the new stop is set, so it holds only what came from the file.
    dialogs.onModal("TabsForm", [&](QWidget *w) {
        auto *list = w->findChild<QListWidget *>("lsbTabStopPositions");
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        w->findChild<QLineEdit *>("edtTabStopPosition")->setText("2,54");
        QTest::mouseClick(w->findChild<QPushButton *>("btnSet"), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(FormatTabs(paragraph));
    // 720 twips are 36 points, 1,27 cm. 4253 twips are 212,65 points, shown as 213 whole points,
    // 7,51 cm.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1,27 cm"), QStringLiteral("7,51 cm")}));

    // The rounding of the display must not reach the file: the far stop goes back as 4253 and not
    // as 4260, which 213 points would give. The new stop, 72 points or 1440 twips, takes its place
    // between the two.
    EXPECT_TRUE(Rtf::write(edit.document()).contains(QLatin1String("\\pard\\fi-360\\li720\\tx720\\tx1440\\tx4253\\f1\\fs20 1.\\tab")))
        << qPrintable(Rtf::write(edit.document()));

    // Narrow on purpose, so the paragraph wraps: the start of the second line gives the indent to
    // compare with.
    edit.document()->setTextWidth(400);
    const QTextBlock block = edit.document()->firstBlock();
    edit.document()->documentLayout()->blockBoundingRect(block); // lays the text out
    const QTextLayout *layout = block.layout();
    ASSERT_GE(layout->lineCount(), 2);
    const QTextLine first = layout->lineAt(0);
    const double wrapped = layout->lineAt(1).cursorToX(layout->lineAt(1).textStart());
    // The drug's name in line with the wrapped lines (the indent, 720 twips), the dose at the
    // new stop (1440 twips): 48 pixels further.
    EXPECT_NEAR(first.cursorToX(int(block.text().indexOf(QStringLiteral("AAS")))), wrapped, 0.5);
    EXPECT_NEAR(first.cursorToX(int(block.text().indexOf(QStringLiteral("100")))) - wrapped, 48, 0.5);
}

} // namespace

} // namespace TabStopsCasos
