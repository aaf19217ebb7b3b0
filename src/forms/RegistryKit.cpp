/*
 * Keeps a registry form's buttons in step with its dataset and gives the forms one look for failed
 * fields, notices and help. ButtonStates holds rules and handlers; signals of the watched dataset
 * lead to apply(), which works the row state out afresh through rowStateOf, sets the controls,
 * then calls the handlers and emits applied. The highlight keeps no list: the saved look and the
 * mark live in dynamic properties of the control itself.
 */
#include "RegistryKit.h"

#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include "DataBindings.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "Folders.h"
#include "Guarded.h"

// The dataset's state is tested before its row count, so an insert into an empty table is
// Inserting, not NoRow. Null or closed counts as NoRow.
RowState rowStateOf(const Dataset *dataset)
{
    if (!dataset || !dataset->isOpen())
        return RowState::NoRow;
    switch (dataset->state()) {
    case Dataset::State::Insert: return RowState::Inserting;
    case Dataset::State::Edit: return RowState::Editing;
    default: return dataset->isEmpty() ? RowState::NoRow : RowState::Browsing;
    }
}

// --- ButtonStates -----------------------------------------------------------------------------

ButtonStates::ButtonStates(DataLink *link, QObject *parent) : QObject(parent)
{
    watch(link ? link->dataset() : nullptr);
}

ButtonStates::ButtonStates(Dataset *dataset, QObject *parent) : QObject(parent)
{
    watch(dataset);
}

// The signals share one apply(), since a move, a reset or the removal of the last row can change
// the answer while the dataset's own state stays the same.
void ButtonStates::watch(Dataset *dataset)
{
    // Held by a QPointer, which Qt clears before destroyed is emitted, so the apply() run by that
    // signal already finds null.
    m_dataset = dataset;
    if (!dataset)
        return;
    auto again = [this] { apply(); };
    Forms::connectHandler(dataset, &Dataset::stateChanged, this, again);
    Forms::connectHandler(dataset, &Dataset::rowsReset, this, again);
    Forms::connectHandler(dataset, &Dataset::currentRowChanged, this, again);
    Forms::connectHandler(dataset, &Dataset::rowInserted, this, again);
    Forms::connectHandler(dataset, &Dataset::rowRemoved, this, again);
    Forms::connectHandler(dataset, &Dataset::rowChanged, this, again);
    Forms::connectHandler(dataset, &QObject::destroyed, this, again); // no dataset: no row
}

void ButtonStates::enableIn(QWidget *widget, RowStates states)
{
    m_rules.append({widget, states, false});
    apply();
}

// Adds the whole group before the single apply(), so handlers and applied run once for it, not
// once per widget.
void ButtonStates::enableIn(std::initializer_list<QWidget *> widgets, RowStates states)
{
    for (QWidget *w : widgets)
        m_rules.append({w, states, false});
    apply();
}

void ButtonStates::showIn(QWidget *widget, RowStates states)
{
    m_rules.append({widget, states, true});
    apply();
}

void ButtonStates::onApply(std::function<void(RowState)> handler)
{
    m_handlers.append(std::move(handler));
    apply();
}

RowState ButtonStates::state() const
{
    return rowStateOf(m_dataset);
}

// Rules run in the order they were added: with two of the same sort on one control, the later
// decides.
void ButtonStates::apply()
{
    const RowState st = state();
    for (const Rule &r : std::as_const(m_rules)) {
        // A control may be deleted before the table; its rule stays in the list and is passed
        // over.
        if (!r.widget)
            continue;
        // NoRow | Browsing is 0x3, so Browsing (0x2) gives true and Editing (0x8) false.
        const bool on = r.states.testFlag(st);
        if (r.visibility)
            r.widget->setVisible(on);
        else
            r.widget->setEnabled(on);
    }
    for (const auto &h : std::as_const(m_handlers))
        h(st);
    Q_EMIT applied(st);
}

// --- RegistryKit ------------------------------------------------------------------------------

namespace RegistryKit {

namespace {
const char *kPaintedProperty = "vestrelPaintedColor";
const char *kSavedPaletteProperty = "vestrelSavedPalette";
const char *kSavedAutoFillProperty = "vestrelSavedAutoFill";
} // namespace

QColor highlightColor()
{
    return QColor(255, 204, 204);
}

QColor strongHighlightColor()
{
    return QColor(240, 79, 83);
}

void paint(QWidget *widget, const QColor &color)
{
    if (!widget)
        return;
    // Only the first paint saves the look. On a second one the palette is already coloured, and
    // saving it again would make unpaint restore the earlier highlight.
    if (!widget->property(kPaintedProperty).isValid()) {
        widget->setProperty(kSavedPaletteProperty, QVariant::fromValue(widget->palette()));
        widget->setProperty(kSavedAutoFillProperty, widget->autoFillBackground());
    }
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, color);   // text boxes, lists
    pal.setColor(QPalette::Window, color); // groups of choices, check boxes
    pal.setColor(QPalette::Button, color); // combo boxes
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
    widget->setProperty(kPaintedProperty, color);
}

void unpaint(QWidget *widget)
{
    if (!widget || !widget->property(kPaintedProperty).isValid())
        return;
    widget->setPalette(widget->property(kSavedPaletteProperty).value<QPalette>());
    widget->setAutoFillBackground(widget->property(kSavedAutoFillProperty).toBool());
    // Setting an invalid QVariant removes a dynamic property, so isPainted turns false and the
    // next paint saves the look afresh.
    widget->setProperty(kPaintedProperty, QVariant());
    widget->setProperty(kSavedPaletteProperty, QVariant());
    widget->setProperty(kSavedAutoFillProperty, QVariant());
}

void unpaint(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        unpaint(w);
}

bool isPainted(const QWidget *widget)
{
    return widget && widget->property(kPaintedProperty).isValid();
}

QColor paintedColor(const QWidget *widget)
{
    return isPainted(widget) ? widget->property(kPaintedProperty).value<QColor>() : QColor();
}

void info(const QString &text)
{
    Dialogs::messageBox(text, Caption, Dialogs::Icon::Information, Dialogs::Ok);
}

void warning(const QString &text)
{
    Dialogs::messageBox(text, Caption, Dialogs::Icon::Warning, Dialogs::Ok);
}

void error(const QString &text)
{
    Dialogs::messageBox(text, Caption, Dialogs::Icon::Error, Dialogs::Ok);
}

bool ask(const QString &text)
{
    return Dialogs::messageBox(text, Caption, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No)
           == Dialogs::Yes;
}

// With a null dataset a Yes still returns true; there is just nothing to cancel.
bool askCancel(Dataset *dataset)
{
    if (!ask(QStringLiteral("Deseja cancelar as alterações/inclusões?")))
        return false;
    if (dataset)
        dataset->cancel();
    return true;
}

void recordSaved()
{
    info(QStringLiteral("Registro gravado."));
}

void limitNotice(const QString &text)
{
    info(text);
}

void searchNotice(int rows, int limit, const QString &limitText, const QString &noneText)
{
    // With a limit of 100, 100 rows give the limit notice, 0 rows the other one and 40 nothing. A
    // limit of 0 means none: without the first test even an empty search would pass for a full
    // list.
    if (limit > 0 && rows >= limit)
        limitNotice(limitText);
    else if (rows == 0)
        info(noneText);
}

bool openHelpIn(const QString &folder, const QString &fileName)
{
    const QString path = QDir(folder).filePath(fileName);
    if (!QFileInfo(path).isFile()) {
        info(QStringLiteral("O arquivo de ajuda não foi encontrado."));
        return false;
    }
    return Desktop::openFile(path);
}

bool openHelp(const QString &fileName)
{
    return openHelpIn(Folders::programDir(), fileName);
}

} // namespace RegistryKit
