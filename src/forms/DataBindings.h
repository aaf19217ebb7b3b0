#pragma once
// Widgets bound to the fields of a dataset, kept in step both ways with the dataset's state
// and current row, so that a form never copies values field by field.
//
//   auto *link = new DataLink(DmClinica->dsVestrelPaciente, this);   // one per dataset and form
//   link->bind(editNome, "Pac_Nome");
//   link->bindMasked(editCEP, "Pac_CEP", "99.999-999;0; ");
//   link->bindCheck(ckbEstrangeiro, "pac_estrangeiro", "S", "N");
//   link->bindRadio({rbAtivo, rbInativo}, "Pac_Status", {"A", "R"});
//   link->bindLookup(cbOperadora, "Op_CodOP", DmClinica->dsOperadora, "Op_ID", "Op_Fantasia");
//
// Showing: every binding shows its field of the current row (the edit buffer while inserting
// or editing) and clears itself when the dataset is closed or has no row.
// Typing: a bound control takes input while the dataset is inserting or editing; while it is
// browsing a row, typing starts an edit when the link's autoEdit is on (the default, as a
// data source does), and is refused otherwise.
// Writing: text is written as it is typed; numbers, dates and masked entries are written when
// the control is left, before every post of the dataset (ahead of the form's own BeforePost
// checks) and before a move or refresh leaves the row. A value the field cannot hold is never
// written: the user gets a message naming the field by its caption (a text too long for its
// column, a number that does not read or does not fit the column's type, a date that does not
// exist) and, when a post asked for it, the post stops; a masked entry left incomplete raises
// EMaskInputError ("Invalid input ...").
// A new kind of binding is a subclass of FieldBinding that implements load() and, when it
// keeps input of its own until the control is left, commit().
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "AppError.h"
#include "Dataset.h"
#include "Dinheiro.h"
#include "EditMask.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTextEdit;
class QTimeEdit;
class QWidget;
class FieldBinding;

// The error of a masked entry left incomplete. Its message starts with the text the original
// edit masks raise ("Invalid input value"), which the patient and operator registries test for.
class EMaskInputError : public AppError
{
public:
    explicit EMaskInputError(QWidget *widget);
    QWidget *widget() const { return m_widget; }

private:
    QPointer<QWidget> m_widget;
};

// Where errors found while a control is being left go (there is no action to stop then): by
// default the default error box. A form that handles input errors itself (the patient and
// operator registries) installs its own handler while it exists.
namespace BindingErrors {
using Handler = std::function<void(const AppError &)>;
// Installs a handler and returns the previous one (restore it when the form goes).
Handler setHandler(Handler handler);
void report(const AppError &error);
// Inside a catch block: a program error goes to report(), anything else to the default error
// box. Never throws.
void reportCurrent();
} // namespace BindingErrors

class LineEditBinding;
class MaskedEditBinding;
class MemoBinding;
class LabelBinding;
class CheckBoxBinding;
class RadioGroupBinding;
class LookupComboBinding;
class DateEditBinding;
class TimeEditBinding;
class ImageBinding;

// The link between one dataset and the bound controls of one form (a data source).
class DataLink : public QObject
{
    Q_OBJECT

public:
    explicit DataLink(Dataset *dataset, QObject *parent = nullptr);
    ~DataLink() override;

    Dataset *dataset() const { return m_dataset; }
    // Typing into a bound control of a browsing row starts an edit (default true).
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on);

    // No row to show: the dataset is closed, or open and empty while browsing.
    bool hasRow() const;
    // The bound controls may take input now (inserting or editing, or a browsing row with autoEdit).
    bool canModify() const;

    LineEditBinding *bind(QLineEdit *edit, const QString &field);
    MaskedEditBinding *bindMasked(QLineEdit *edit, const QString &field, const QString &mask);
    MemoBinding *bind(QPlainTextEdit *memo, const QString &field);
    MemoBinding *bind(QTextEdit *memo, const QString &field);
    LabelBinding *bind(QLabel *label, const QString &field);
    CheckBoxBinding *bindCheck(QCheckBox *box, const QString &field, const QString &checkedValue,
                               const QString &uncheckedValue);
    RadioGroupBinding *bindRadio(const QList<QAbstractButton *> &buttons, const QString &field,
                                 const QStringList &values);
    // The radio buttons of a group box, in the order they were created.
    RadioGroupBinding *bindRadio(QGroupBox *group, const QString &field, const QStringList &values);
    LookupComboBinding *bindLookup(QComboBox *combo, const QString &field, Dataset *list,
                                   const QString &keyField, const QString &textField);
    DateEditBinding *bind(QDateEdit *edit, const QString &field);
    TimeEditBinding *bind(QTimeEdit *edit, const QString &field);
    ImageBinding *bindImage(QLabel *label, const QString &field);

    // Takes ownership; the binding is shown at once.
    void add(FieldBinding *binding);
    const QList<FieldBinding *> &bindings() const { return m_bindings; }
    FieldBinding *bindingOf(const QWidget *widget) const;

    // Writes what the controls still hold (numbers, dates, masked entries) into the row.
    // Throws EMaskInputError or AppError for a value that cannot be written. Runs before every
    // post of the dataset and before a move leaves the row (Dataset::Event::UpdateRecord).
    void commit();
    // Shows the current row again in every control (see FieldBinding::refresh()).
    void reload(bool force = true);

    // Called by a binding when the user changes its control: starts the edit when allowed.
    // False when the change must be refused (and the control is shown again).
    bool beginUserChange();

Q_SIGNALS:
    void stateChanged(Dataset::State state);
    // The current row moved, the rows were reset, or a value of the current row changed
    // (field is empty unless one field was written).
    void dataChanged(const QString &field);

private:
    void onFieldChanged(const QString &field);
    void onRowsMoved();
    QString labelOf(const QString &field) const; // the label of a control bound to the field

    QPointer<Dataset> m_dataset;
    QList<FieldBinding *> m_bindings;
    bool m_autoEdit = true;
    bool m_committing = false;
};

// One control bound to one field.
class FieldBinding : public QObject
{
    Q_OBJECT

public:
    FieldBinding(QWidget *widget, const QString &field);
    ~FieldBinding() override;

    QWidget *widget() const { return m_widget; }
    QString fieldName() const { return m_field; }
    DataLink *link() const { return m_link; }
    Dataset *dataset() const;
    // The name the form gives the field: the text of the label whose buddy the control is (a
    // radio group's: the title of its box), or else the field's caption (Field::caption()).
    // Messages about refused input start with it.
    QString caption() const;
    // That label's text alone (or the name setName gave); empty when the control has none.
    QString label() const;
    // The name of the field where its label alone does not tell it from another box of the
    // window labelled alike (each insurance card's "Carteira"): messages give it in place of
    // the label's text.
    void setName(const QString &name) { m_name = name; }
    // Read-only bindings only show (a label, or a control the form locks).
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

    // Shows the field of the current row; called by the link. Without `force`, a control that
    // holds input not yet written keeps it.
    void refresh(bool force = true);
    // Writes input the control still holds into the field (see DataLink::commit()).
    virtual void commit() {}
    // The control holds input that is not yet in the field.
    virtual bool hasPendingInput() const { return false; }

protected:
    friend class DataLink;
    virtual void dropPendingInput() {}
    // Shows `value` (null when there is no row).
    virtual void load(const QVariant &value, bool hasRow) = 0;
    // Tells the control whether it may take input (read-only look for texts).
    virtual void setEditable(bool editable) { Q_UNUSED(editable) }

    // The field handle of the current row, or an invalid one when there is none.
    Field field() const;
    // The user changed the control: starts an edit when allowed; false when the control must
    // be shown again instead (done here).
    bool beginChange();
    // Writes a value into the field; throws AppError when the field cannot take it. False
    // when there is nothing to write to (no row, or a read-only field).
    bool store(const QVariant &value);
    // Refuses input the field cannot take: throws AppError "<caption>: <problem>".
    [[noreturn]] void refuseInput(const QString &problem) const;
    // store(), reporting a failure and showing the control again. False when nothing was written.
    bool write(const QVariant &value);
    // beginChange() then write(): the usual answer to a user's change.
    bool change(const QVariant &value);
    // Shows a message about a value the field cannot take, and the current value again.
    void refuse(const QString &message);
    bool isLoading() const { return m_loading; }
    void setLoading(bool on) { m_loading = on; }
    void updateEditable();

private:
    void attach(DataLink *link);

    QPointer<QWidget> m_widget;
    QString m_field;
    QString m_name; // setName's
    DataLink *m_link = nullptr;
    bool m_loading = false;
    bool m_writing = false;
    bool m_readOnly = false;
};

// A line edit over a text, number or date field. Text is written as typed (and cut to the
// column's width by the edit's maximum length); numbers and dates are written when the edit
// is left, after they are read in the pt_BR way ("1234,56"). A box that shows money with
// thousands points (its field's display format groups them, Field::showsThousands, or the
// binding is told so) reads its text as every such money box does, whatever value it holds
// now: Forms::leDinheiro with Milhares::Aceita ("R$ 1.500,00", "1.500" is 1500, to the cent);
// any other box refuses a point.
class LineEditBinding : public FieldBinding
{
    Q_OBJECT

public:
    enum class CharCase { Normal, Upper, Lower };
    LineEditBinding(QLineEdit *edit, const QString &field);
    QLineEdit *edit() const;
    void setCharCase(CharCase c);
    void setShowsThousands(bool on) { m_thousands = on; }
    // How the box reads thousands points: Aceita when it shows money with them.
    Dinheiro::Milhares milhares() const;
    void commit() override;
    bool hasPendingInput() const override { return m_pending; }

protected:
    void load(const QVariant &value, bool hasRow) override;
    void setEditable(bool editable) override;
    void dropPendingInput() override { m_pending = false; }

private:
    bool isTextField() const;
    void onEdited(const QString &text);
    CharCase m_case = CharCase::Normal;
    bool m_thousands = false;
    bool m_pending = false;
};

// A line edit with an edit mask (EditMask). The entry is written when the edit is left and
// before each post: an empty entry as an empty value, a complete one as its characters
// (without the literals when the mask says so), an incomplete one raises EMaskInputError.
class MaskedEditBinding : public FieldBinding
{
    Q_OBJECT

public:
    MaskedEditBinding(QLineEdit *edit, const QString &field, const QString &mask);
    QLineEdit *edit() const;
    const EditMask &mask() const { return m_mask; }
    // The entry is neither empty nor complete.
    bool isIncomplete() const;
    void commit() override;
    bool hasPendingInput() const override { return m_pending; }

protected:
    void load(const QVariant &value, bool hasRow) override;
    void setEditable(bool editable) override;
    void dropPendingInput() override { m_pending = false; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EditMask m_mask;
    bool m_pending = false;
};

// A plain-text memo (QPlainTextEdit, or a QTextEdit kept to plain text).
class MemoBinding : public FieldBinding
{
    Q_OBJECT

public:
    MemoBinding(QPlainTextEdit *memo, const QString &field);
    MemoBinding(QTextEdit *memo, const QString &field);

protected:
    void load(const QVariant &value, bool hasRow) override;
    void setEditable(bool editable) override;

private:
    QString text() const;
    void setText(const QString &text);
    void onChanged();
    QPlainTextEdit *m_plain = nullptr;
    QTextEdit *m_rich = nullptr;
    bool m_warnedTooLong = false;
};

// A read-only label showing the field's display text.
class LabelBinding : public FieldBinding
{
    Q_OBJECT

public:
    LabelBinding(QLabel *label, const QString &field);

protected:
    void load(const QVariant &value, bool hasRow) override;
};

// A check box over a flag letter: checked when the value equals checkedValue (blanks and
// case ignored); checking writes checkedValue, unchecking uncheckedValue.
class CheckBoxBinding : public FieldBinding
{
    Q_OBJECT

public:
    CheckBoxBinding(QCheckBox *box, const QString &field, const QString &checkedValue,
                    const QString &uncheckedValue);

protected:
    void load(const QVariant &value, bool hasRow) override;

private:
    void onToggled(bool checked);
    QString m_checked, m_unchecked;
};

// Radio buttons over the letters of a field: button i stands for values[i]; a value that is
// none of them leaves every button unchecked.
class RadioGroupBinding : public FieldBinding
{
    Q_OBJECT

public:
    RadioGroupBinding(const QList<QAbstractButton *> &buttons, const QString &field,
                      const QStringList &values, QWidget *container = nullptr);
    const QList<QAbstractButton *> &buttons() const { return m_buttons; }
    // Index of the checked button, -1 when none.
    int checkedIndex() const;

protected:
    void load(const QVariant &value, bool hasRow) override;

private:
    void onClicked(int index);
    QList<QAbstractButton *> m_buttons;
    QStringList m_values;
};

// A combo box over a lookup list: the items are the rows of `list` (text textField, key
// keyField); choosing one writes its key into the bound field and makes that row the list's
// current row. Without a bound field (field empty, or bound through a null link) it is a
// plain chooser whose keyValue() the form reads. An empty list leaves the combo usable with
// nothing chosen.
class LookupComboBinding : public FieldBinding
{
    Q_OBJECT

public:
    LookupComboBinding(QComboBox *combo, const QString &field, Dataset *list,
                       const QString &keyField, const QString &textField);
    QComboBox *combo() const;
    Dataset *list() const { return m_list; }
    QVariant keyValue() const;          // null when nothing is chosen
    void setKeyValue(const QVariant &key);
    // Re-reads the items from the list dataset (done by itself when the list changes).
    void reloadItems();

Q_SIGNALS:
    void keyChosen(const QVariant &key); // the user chose an item

protected:
    void load(const QVariant &value, bool hasRow) override;

private:
    void onActivated(int index);
    void show(const QVariant &key);
    QPointer<Dataset> m_list;
    QString m_keyField, m_textField;
    QVariant m_key;
    bool m_filling = false;
};

// The common part of a date edit and a time edit: read-only look while the row cannot change.
class DateTimeEditBinding : public FieldBinding
{
    Q_OBJECT

public:
    DateTimeEditBinding(QDateTimeEdit *edit, const QString &field);

protected:
    void setEditable(bool editable) override;
};

// A date edit; a null date shows as an empty box (the edit's minimum date stands for it).
class DateEditBinding : public DateTimeEditBinding
{
    Q_OBJECT

public:
    DateEditBinding(QDateEdit *edit, const QString &field);
    QDateEdit *edit() const;
    void setDate(const QDate &date); // writes like the user (invalid = null)

protected:
    void load(const QVariant &value, bool hasRow) override;

private:
    void onChanged();
};

// A time edit (hh:mm); a null time shows as an empty box.
class TimeEditBinding : public DateTimeEditBinding
{
    Q_OBJECT

public:
    TimeEditBinding(QTimeEdit *edit, const QString &field);
    QTimeEdit *edit() const;

protected:
    void load(const QVariant &value, bool hasRow) override;

private:
    void onChanged();
};

// A picture from a blob field, scaled into the label keeping its proportions; empty when the
// field is null or not a picture.
class ImageBinding : public FieldBinding
{
    Q_OBJECT

public:
    ImageBinding(QLabel *label, const QString &field);
    bool hasImage() const { return m_hasImage; }

protected:
    void load(const QVariant &value, bool hasRow) override;

private:
    bool m_hasImage = false;
};
