#pragma once
// What the registry forms share: the button-state table driven by the state of the form's
// dataset, the highlight of a field that fails its check, the usual messages and the help
// button.
//
//   auto *buttons = new ButtonStates(link, this);
//   buttons->enableIn({btnIncluir, editLocalizar, btnLocalizar, GrLista}, RowState::NoRow | RowState::Browsing);
//   buttons->enableIn({btnAlterar, btnExcluir}, RowState::Browsing);
//   buttons->enableIn({btnCancelar, btnSalvar, pnlDados}, RowState::Inserting | RowState::Editing);
//   ...
//   RegistryKit::paint(editNome);                 // a field that failed its check
//   RegistryKit::recordSaved();                   // "Registro gravado."
//   RegistryKit::openHelp(QStringLiteral("Cadastro Medico.pdf"));
#include <QColor>
#include <QFlags>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>

#include "Dataset.h"

class DataLink;
class QWidget;

// The state of a registry form's dataset as its buttons see it.
enum class RowState {
    NoRow = 0x1,     // closed, or open without rows
    Browsing = 0x2,  // a row is current
    Inserting = 0x4,
    Editing = 0x8,
};
Q_DECLARE_FLAGS(RowStates, RowState)
Q_DECLARE_OPERATORS_FOR_FLAGS(RowStates)

RowState rowStateOf(const Dataset *dataset);

// The button-state table: each control is enabled (or shown) in the states given and disabled
// (hidden) in the others; applied on every change of the dataset's state or data.
class ButtonStates : public QObject
{
    Q_OBJECT

public:
    ButtonStates(DataLink *link, QObject *parent = nullptr);
    ButtonStates(Dataset *dataset, QObject *parent = nullptr);

    void enableIn(QWidget *widget, RowStates states);
    void enableIn(std::initializer_list<QWidget *> widgets, RowStates states);
    void showIn(QWidget *widget, RowStates states);
    // Runs after the table is applied (labels, extra rules of one form).
    void onApply(std::function<void(RowState)> handler);

    RowState state() const;
    void apply();

Q_SIGNALS:
    void applied(RowState state);

private:
    void watch(Dataset *dataset);
    struct Rule
    {
        QPointer<QWidget> widget;
        RowStates states;
        bool visibility = false;
    };
    QPointer<Dataset> m_dataset;
    QList<Rule> m_rules;
    QList<std::function<void(RowState)>> m_handlers;
};

namespace RegistryKit {

// The caption of the program's message boxes.
inline const QString Caption = QStringLiteral("VESTREL DIZEZURI");

// The colour of a field that failed its check in most registries (red 255, green 204, blue
// 204), and the stronger one of the patient and implant forms (red 240, green 79, blue 83).
QColor highlightColor();
QColor strongHighlightColor();

// Paints a control as failed (its background), and back to its normal colours.
void paint(QWidget *widget, const QColor &color = highlightColor());
void unpaint(QWidget *widget);
void unpaint(std::initializer_list<QWidget *> widgets);
bool isPainted(const QWidget *widget);
QColor paintedColor(const QWidget *widget); // invalid when not painted

// Message boxes with the program's caption.
void info(const QString &text);            // information icon, OK
void warning(const QString &text);
void error(const QString &text);           // error icon, OK
bool ask(const QString &text);             // Yes/No, No preselected; true for Yes
// "Deseja cancelar as alterações/inclusões?" (No preselected); on Yes the pending insert or
// edit of the dataset is cancelled. True when it was cancelled.
bool askCancel(Dataset *dataset);
// "Registro gravado." after a save.
void recordSaved();
// A search that filled its list: the form's own notice (information icon).
void limitNotice(const QString &text);
// After a registry search of `rows` rows: the limit notice when the list is full (exactly
// the limit, whether more exist or not), the nothing-found notice when it is empty.
void searchNotice(int rows, int limit, const QString &limitText, const QString &noneText);

// Opens a help file of the program's folder with the desktop (maximised, as the shell's
// "open"); a missing file is reported with "O arquivo de ajuda não foi encontrado.".
// Returns true when the file was handed to the desktop.
bool openHelp(const QString &fileName);
// The same for a file in a given folder (tests).
bool openHelpIn(const QString &folder, const QString &fileName);

} // namespace RegistryKit
