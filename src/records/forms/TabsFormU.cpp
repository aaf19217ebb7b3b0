/*
 * Runs the dialog that edits a paragraph's tab stops, together with the routines that turn typed
 * text into whole points and points back into text. FTabs holds the stops and the list widget has
 * one row per entry, so an index means the same stop in both. FormatTabs loads the stops with
 * SetTabs and stores what GetTabs returns; in between, buttons and keys change FTabs, and GotoTab
 * then moves the selection and reloads the edit and the radio buttons. FMeasurementUnit affects
 * only how positions are typed and shown, since the stops stay in points.
 */
#include "TabsFormU.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "AppError.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "RichEditDialogs.h"

namespace TabsFormU {

static const QString kInvalidUnit = QStringLiteral("Invalid measurement unit");

// Scales by the points in one unit, a centimetre being ten millimetres: 1.5 cm gives 1.5 *
// 28.3464567 = 42.52 and returns 43. Because the result is whole, PositionToText shows that stop
// as 1.52 cm, not as the 1.5 that was typed.
int MeasurementUnitToPoints(double value, int unit)
{
    double points = 0;
    switch (unit) {
    case mtInches: points = value * CPointsPerInch; break;
    case mtCentimeters: points = value * CPointsPerMM * 10; break;
    case mtMillimeters: points = value * CPointsPerMM; break;
    case mtPoints: points = value; break;
    case mtPicas: points = value * CPointsPerPica; break;
    default: throw AppError(kInvalidUnit);
    }
    return static_cast<int>(std::nearbyint(points)); // the default rounding mode: halves to even
}

// Divides by the factors MeasurementUnitToPoints multiplies by, so the two have to change
// together: 36 points are 0.5 in or 3 picas.
double PointsToMeasurementUnit(int points, int unit)
{
    switch (unit) {
    case mtInches: return double(points) / CPointsPerInch;
    case mtCentimeters: return double(points) / CPointsPerMM / 10;
    case mtMillimeters: return double(points) / CPointsPerMM;
    case mtPoints: return points;
    case mtPicas: return double(points) / CPointsPerPica;
    default: throw AppError(kInvalidUnit);
    }
}

bool StrToMeasurementUnit(const QString &text, TMeasurementUnit &unit)
{
    // The enum value doubles as the index into the abbreviation array, so both must keep the same
    // order without gaps. The caller's unit is written only on a match.
    for (int u = mtInches; u <= mtPicas; ++u)
        if (text.compare(CMeasurementUnitStr[u], Qt::CaseInsensitive) == 0) {
            unit = static_cast<TMeasurementUnit>(u);
            return true;
        }
    return false;
}

bool TryStrToFloat(const QString &text, double &value)
{
    QLocale locale;
    // Without this option a thousands separator would be accepted: where the comma is the decimal
    // separator, "1.234" would be read as 1234 instead of being refused.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    if (ok)
        value = v;
    return ok;
}

int TextToPosition(const QString &text, TMeasurementUnit defaultUnit)
{
    QString number = text.trimmed();
    TMeasurementUnit unit = defaultUnit;
    // Only the last two characters are tested as a unit. "2 cm" leaves "2" with centimetres, while
    // "2" alone is read in the default unit.
    if (number.size() >= 2 && StrToMeasurementUnit(number.right(2), unit))
        number = number.left(number.size() - 2).trimmed();
    else
        unit = defaultUnit;
    double value = 0;
    // A unit with no number in front, such as "cm", leaves an empty string here and ends in the
    // same error as any other unreadable text.
    if (!TryStrToFloat(number, value))
        throw AppError(QStringLiteral("This is not a valid tab stop."));
    return MeasurementUnitToPoints(value, unit);
}

int DigitsNeeded(double value)
{
    int n = 0;
    while (n < CMaxDigits) {
        // Stops as soon as the scaled value is close enough to a whole number: within 0.005 before
        // any scaling, within 0.05 after one step. 2.5 fails at first (0.5 away), becomes 25 and
        // returns 1; 1.27 passes neither test and returns 2.
        if (std::fabs(value - std::round(value)) < CEpsilons[CMaxDigits - n - 1])
            break;
        value *= 10;
        ++n;
    }
    return n;
}

QString PositionToText(int points, TMeasurementUnit unit)
{
    const double x = PointsToMeasurementUnit(points, unit);
    QString number = QString::number(x, 'f', DigitsNeeded(x));
    // QString::number writes a point in every locale. Putting in the locale's own separator lets
    // TextToPosition read the shown text again, for instance when the user presses Set on a stop
    // that was just selected.
    number.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return number + QLatin1Char(' ') + CMeasurementUnitStr[unit];
}

// ---- The dialog ----

TTabsForm::TTabsForm(QWidget *parent) : QDialog(parent)
{
    RichEdit::setUpFormatDialog(this, QStringLiteral("TabsForm"), QStringLiteral("Abas"));

    auto *lblPosition = new QLabel(QStringLiteral("&Posição parada aba:"), this);
    edtTabStopPosition = new QLineEdit(this);
    edtTabStopPosition->setObjectName(QStringLiteral("edtTabStopPosition"));
    lblPosition->setBuddy(edtTabStopPosition);
    lsbTabStopPositions = new QListWidget(this);
    lsbTabStopPositions->setObjectName(QStringLiteral("lsbTabStopPositions"));
    lsbTabStopPositions->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    lsbTabStopPositions->setUniformItemSizes(true);
    auto *lblUnits = new QLabel(QStringLiteral("&Unidades de medidas:"), this);
    cmbMeasurementUnits = new QComboBox(this);
    cmbMeasurementUnits->setObjectName(QStringLiteral("cmbMeasurementUnits"));
    lblUnits->setBuddy(cmbMeasurementUnits);

    auto *alignmentBox = new QGroupBox(QStringLiteral("Alinhamento"), this);
    auto *alignmentLayout = new QVBoxLayout(alignmentBox);
    // The index of a caption is stored as the stop's alignment and cast to RtfFormat::TabKind in
    // GetTabs, so the captions must stay in the order of that enum.
    const char *alignmentCaptions[] = {"&Left", "&Center", "&Right", "&Decimal", "&Bar"};
    for (int i = 0; i < 5; ++i) {
        auto *rb = new QRadioButton(QString::fromLatin1(alignmentCaptions[i]), alignmentBox);
        rb->setObjectName(QStringLiteral("rbtAlignment%1").arg(i + 1));
        alignmentLayout->addWidget(rb);
        FAlignmentObjs[i] = rb;
        Forms::connectHandler(rb, &QRadioButton::clicked, this, [this] { UpdateLeader(); });
    }
    FAlignmentObjs[0]->setChecked(true);

    auto *leaderBox = new QGroupBox(QStringLiteral("Leader"), this);
    auto *leaderLayout = new QVBoxLayout(leaderBox);
    // Buttons are filed under their leader value, which is what the stops store. The object names
    // use the running number instead, so a name's number is not the leader value.
    const struct { int leader; const char *caption; } leaders[] = {
        {RtfFormat::LeaderNone, "&1 None"}, {RtfFormat::LeaderDots, "&2 ......."},
        {RtfFormat::LeaderHyphens, "&3 -------"}, {RtfFormat::LeaderUnderline, "&4 ____"},
        {RtfFormat::LeaderEquals, "&5 ===="}};
    int n = 1;
    for (const auto &l : leaders) {
        auto *rb = new QRadioButton(QString::fromLatin1(l.caption), leaderBox);
        rb->setObjectName(QStringLiteral("rbtLeader%1").arg(n++));
        leaderLayout->addWidget(rb);
        FLeaderObjs[l.leader] = rb;
    }
    FLeaderObjs[RtfFormat::LeaderNone]->setChecked(true);

    // The action holds the enabled state and the button follows it, so other code switches the
    // action only. The button's object name replaces the "act" prefix: actSet gives btnSet.
    auto makeAction = [this](const QString &name, const QString &caption) {
        auto *a = new QAction(caption, this);
        a->setObjectName(name);
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("btn") + name.mid(3));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::enabledChanged, b, &QPushButton::setEnabled);
        return std::make_pair(a, b);
    };
    auto [set, btnSet] = makeAction(QStringLiteral("actSet"), QStringLiteral("&Set"));
    auto [clear, btnClear] = makeAction(QStringLiteral("actClear"), QStringLiteral("Cl&ear"));
    auto [clearAll, btnClearAll] = makeAction(QStringLiteral("actClearAll"), QStringLiteral("Clear &All"));
    auto [ok, btnOK] = makeAction(QStringLiteral("actOK"), QStringLiteral("OK"));
    auto [cancel, btnCancel] = makeAction(QStringLiteral("actCancel"), QStringLiteral("Cancel"));
    actSet = set;
    actClear = clear;
    actClearAll = clearAll;
    actOK = ok;
    actCancel = cancel;
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    // Push buttons in a dialog are auto-default unless told otherwise, and one with the focus
    // would take Enter. Switching that off here leaves OK as the default button.
    for (QPushButton *b : {btnSet, btnClear, btnClearAll, btnCancel})
        b->setAutoDefault(false);

    Forms::connectHandler(actSet, &QAction::triggered, this, [this] {
        try {
            // Unreadable text throws before FTabs is touched, so the stops are unchanged when the
            // message appears.
            SetTabStop();
        } catch (const AppError &e) {
            Dialogs::showError(e.message());
        }
    });
    Forms::connectHandler(actClear, &QAction::triggered, this, [this] { ClearTabStop(); });
    Forms::connectHandler(actClearAll, &QAction::triggered, this, [this] { ClearAllTabStops(); });
    connect(actOK, &QAction::triggered, this, &QDialog::accept);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    Forms::connectHandler(edtTabStopPosition, &QLineEdit::textChanged, this, [this] { IsTabStopFilled(); });
    Forms::connectHandler(lsbTabStopPositions, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { SelectTab(lsbTabStopPositions->row(item)); });
    Forms::connectHandler(cmbMeasurementUnits, &QComboBox::activated, this, [this] { UpdateMeasurementUnits(); });
    // Lets eventFilter see the edit's keys before the edit handles them, which is how the arrows
    // walk the list while the user is typing.
    edtTabStopPosition->installEventFilter(this);

    auto *grid = new QGridLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(lblPosition);
    left->addWidget(edtTabStopPosition);
    left->addWidget(lsbTabStopPositions, 1);
    left->addWidget(lblUnits);
    left->addWidget(cmbMeasurementUnits);
    auto *right = new QVBoxLayout;
    right->addWidget(alignmentBox);
    right->addWidget(leaderBox);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnSet, btnClear, btnClearAll})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 0, 1, 2);
    auto *closeButtons = new QHBoxLayout;
    closeButtons->addStretch();
    closeButtons->addWidget(btnOK);
    closeButtons->addWidget(btnCancel);
    grid->addLayout(closeButtons, 2, 0, 1, 2);
    resize(288, 319);

    Init();
    // The edit starts empty and has sent no textChanged, so Set and Clear would stay enabled
    // without this call. It has to follow the connections above, since the buttons react only to a
    // change in their action.
    IsTabStopFilled();
}

TTabsForm::~TTabsForm() = default;

void TTabsForm::Init()
{
    // Below version 3 the dialog offers only left alignment and no leader.
    if (RichEdit::RichEditVersion < 3) {
        for (QRadioButton *rb : FLeaderObjs)
            if (rb && rb != FLeaderObjs[RtfFormat::LeaderNone])
                rb->setEnabled(false);
        for (QRadioButton *rb : FAlignmentObjs)
            if (rb != FAlignmentObjs[RtfFormat::TabLeft])
                rb->setEnabled(false);
    }
    FillMeasurementUnits();
    FMeasurementUnit = CInitialMeasurementUnit;
    // The combo is sorted by name, so a unit is looked up by its stored data, not by its enum
    // value: Centimeters is row 0 but mtCentimeters is 1.
    cmbMeasurementUnits->setCurrentIndex(cmbMeasurementUnits->findData(int(FMeasurementUnit)));
}

void TTabsForm::FillMeasurementUnits()
{
    for (int u = mtInches; u <= mtPicas; ++u)
        cmbMeasurementUnits->addItem(CMeasurementUnitLongStr[u], u);
    cmbMeasurementUnits->model()->sort(0);
}

void TTabsForm::IsTabStopFilled()
{
    // Spaces alone count as filled here; TextToPosition trims and refuses them.
    const bool filled = !edtTabStopPosition->text().isEmpty();
    actSet->setEnabled(filled);
    actClear->setEnabled(filled);
}

int TTabsForm::selectedIndex() const
{
    // Goes by the selection and not by the current row, so it gives -1 once GotoTab has cleared
    // the selection.
    const QList<QListWidgetItem *> selected = lsbTabStopPositions->selectedItems();
    return selected.isEmpty() ? -1 : lsbTabStopPositions->row(selected.first());
}

void TTabsForm::RepaintList()
{
    // Rewrites every row from FTabs, so the code that adds a stop may append a blank row at the
    // end, wherever the stop went. A row without a stop gets empty text.
    for (int i = 0; i < lsbTabStopPositions->count(); ++i)
        lsbTabStopPositions->item(i)->setText(
            i < int(FTabs.size()) ? PositionToText(FTabs[i]->FPosition, FMeasurementUnit) : QString());
}

void TTabsForm::SetTabs(const QList<RtfFormat::TabStop> &tabs)
{
    // The stops are taken in the order given, without sorting. FindTab searches by halves, so the
    // list must arrive in ascending position.
    for (const RtfFormat::TabStop &t : tabs) {
        FTabs.push_back(std::make_unique<TTabObj>(t.position, int(t.kind), int(t.leader)));
        lsbTabStopPositions->addItem(QString());
    }
    RepaintList();
    if (FTabs.empty()) {
        edtTabStopPosition->clear();
        FLeaderObjs[RtfFormat::LeaderNone]->setChecked(true);
        FAlignmentObjs[RtfFormat::TabLeft]->setChecked(true);
    } else {
        lsbTabStopPositions->setCurrentRow(0);
        // The edit and radio buttons are filled by an explicit call because the list is connected
        // through itemClicked, which a change of row from code does not send.
        SelectTab(0);
    }
}

QList<RtfFormat::TabStop> TTabsForm::GetTabs() const
{
    QList<RtfFormat::TabStop> tabs;
    // FExact goes out, not the rounded FPosition: a stop loaded at 42.55 points is listed as 43
    // but is returned as 42.55.
    for (const auto &t : FTabs)
        tabs.append({t->FExact, static_cast<RtfFormat::TabKind>(t->FAlignment),
                     static_cast<RtfFormat::TabLeader>(t->FLeader)});
    return tabs;
}

void TTabsForm::SelectTab(int index)
{
    // An index outside FTabs, such as the -1 from an empty list, means no stop: the position is
    // emptied, which also disables Set and Clear, and the radio buttons keep their state.
    if (index < 0 || index >= int(FTabs.size())) {
        edtTabStopPosition->clear();
        if (lsbTabStopPositions->hasFocus())
            edtTabStopPosition->setFocus();
        return;
    }
    const TTabObj &tab = *FTabs[index];
    edtTabStopPosition->setText(PositionToText(tab.FPosition, FMeasurementUnit));
    SetTabLeader(tab.FLeader);
    SetTabAlignment(tab.FAlignment);
    // SetTabs gets here before the dialog is on screen, when there is no focus to move. Once it is
    // visible, the focus goes from the list to the edit with the text selected, so typing replaces
    // the position.
    if (isVisible()) {
        if (lsbTabStopPositions->hasFocus())
            edtTabStopPosition->setFocus();
        edtTabStopPosition->selectAll();
    }
}

void TTabsForm::GotoTab(int index)
{
    if (index < 0 || index >= lsbTabStopPositions->count())
        lsbTabStopPositions->clearSelection();
    // Runs for an invalid index too: -1 leaves the list without a current row, and SelectTab then
    // empties the edit.
    lsbTabStopPositions->setCurrentRow(index);
    SelectTab(index);
}

// Binary search over the rounded positions. On a miss, index is the place where the position keeps
// the order: with 36, 72 and 144, searching for 100 moves lo to 2 and returns false with index 2.
// An empty list gives 0.
bool TTabsForm::FindTab(int position, int &index) const
{
    int lo = 0, hi = int(FTabs.size()) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int p = FTabs[mid]->FPosition;
        if (p == position) {
            index = mid;
            return true;
        }
        if (p < position)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    index = lo;
    return false;
}

int TTabsForm::GetTabAlignment() const
{
    for (int i = 0; i < int(FAlignmentObjs.size()); ++i)
        if (FAlignmentObjs[i]->isChecked())
            return i;
    return 0;
}

void TTabsForm::SetTabAlignment(int value)
{
    if (value >= 0 && value < int(FAlignmentObjs.size()))
        FAlignmentObjs[value]->setChecked(true);
}

int TTabsForm::GetTabLeader() const
{
    // The array has a slot without a button, so each pointer is tested before use.
    for (int i = 0; i < int(FLeaderObjs.size()); ++i)
        if (FLeaderObjs[i] && FLeaderObjs[i]->isChecked())
            return i;
    return 0;
}

void TTabsForm::SetTabLeader(int value)
{
    // A value that has no button leaves the current choice as it was.
    if (value >= 0 && value < int(FLeaderObjs.size()) && FLeaderObjs[value])
        FLeaderObjs[value]->setChecked(true);
}

void TTabsForm::SetTabStop()
{
    const int position = TextToPosition(edtTabStopPosition->text(), FMeasurementUnit);
    int index = 0;
    if (FindTab(position, index)) {
        // A stop already at this rounded position gets only a new alignment and leader. FExact is
        // kept, so a stop at 42.55 points that is set again as 1.52 cm (43 points) does not move.
        FTabs[index]->FAlignment = GetTabAlignment();
        FTabs[index]->FLeader = GetTabLeader();
    } else {
        // FindTab's index is the insertion point, which keeps FTabs in order for the next search.
        FTabs.insert(FTabs.begin() + index,
                     std::make_unique<TTabObj>(position, GetTabAlignment(), GetTabLeader()));
        lsbTabStopPositions->addItem(QString());
        RepaintList();
    }
    GotoTab(index);
}

void TTabsForm::ClearTabStop()
{
    // Removes the selected stop; the text in the edit plays no part in the choice.
    const int index = selectedIndex();
    if (index < 0)
        return;
    FTabs.erase(FTabs.begin() + index);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lsbTabStopPositions->takeItem(index);
    RepaintList();
    // Selects the stop that moved into the gap, or the last one when the end was removed: with
    // three stops, removing index 2 leaves two and selects 1. Removing the only stop gives -1.
    GotoTab(std::min(index, int(FTabs.size()) - 1));
}

void TTabsForm::ClearAllTabStops()
{
    FTabs.clear();
    lsbTabStopPositions->clear();
    GotoTab(-1);
}

void TTabsForm::UpdateLeader()
{
    // A bar stop takes no leader, so the leader buttons are off while Bar is chosen.
    const bool enabled = RichEdit::RichEditVersion >= 3 && !FAlignmentObjs[RtfFormat::TabBar]->isChecked();
    for (QRadioButton *rb : FLeaderObjs)
        if (rb)
            rb->setEnabled(enabled);
}

void TTabsForm::UpdateMeasurementUnits()
{
    const int i = cmbMeasurementUnits->currentIndex();
    if (i < 0)
        return;
    const int unit = cmbMeasurementUnits->itemData(i).toInt();
    if (unit < mtInches || unit > mtPicas)
        return;
    FMeasurementUnit = static_cast<TMeasurementUnit>(unit);
    RepaintList();
    // Going to the same row again rewrites the edit in the new unit. With nothing selected, a
    // position typed but not yet set is emptied.
    GotoTab(selectedIndex());
}

bool TTabsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtTabStopPosition && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        const int count = int(FTabs.size());
        if (key->key() == Qt::Key_Down && !alt) {
            // With nothing selected, Down goes from -1 to row 0; on the last row the minimum keeps
            // it there.
            GotoTab(std::min(selectedIndex() + 1, count - 1));
            return true;
        }
        if (key->key() == Qt::Key_Up && !alt) {
            GotoTab(std::max(selectedIndex() - 1, 0));
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The key goes on to the default button after the stop is set; a position that
            // cannot be read stops it here, so the dialog stays open on the error.
            try {
                // Enter therefore both sets the typed stop and, through the default button,
                // accepts the dialog.
                SetTabStop();
            } catch (const AppError &e) {
                Dialogs::showError(e.message());
                return true;
            }
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool FormatTabs(RichEdit::TParaAttributes &paragraph)
{
    // The dialog works on its own list of stops, so the paragraph changes only when setTabs runs
    // in the second function.
    return RichEdit::runFormatDialog<TTabsForm>([&](TTabsForm &d) { d.SetTabs(paragraph.tabs()); },
                                                [&](TTabsForm &d) { paragraph.setTabs(d.GetTabs()); });
}

} // namespace TabsFormU
