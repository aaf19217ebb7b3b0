/*
 * Keeps form controls and dataset fields in step, both ways. A DataLink listens to its dataset and
 * has its bindings reload when the row, the state or a field changes. A user's change goes back
 * through beginChange(), which puts the dataset into edit, and store(), which sets the field.
 * Plain text and choices are written at once; masked entries, and numbers or dates typed in a line
 * edit, stay pending until the box is left or the dataset is about to post. Each binding's loading
 * and writing flags stop one direction from setting off the other.
 */
#include "DataBindings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTextCursor>
#include <limits>

#include "Dialogs.h"
#include "DinheiroTexto.h"
#include "Guarded.h"
#include "VestrelApplication.h"

namespace {

const QDate kNullDate(1899, 12, 30); // the minimum of a date edit stands for "no date"

QLocale ptBR()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

bool isIntegerType(const QMetaType &t)
{
    switch (t.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isRealType(const QMetaType &t)
{
    return t.id() == QMetaType::Double || t.id() == QMetaType::Float;
}

bool isDateType(const QMetaType &t)
{
    return t.id() == QMetaType::QDate || t.id() == QMetaType::QDateTime;
}

// One handler serves the whole process. The local static is built on first use, so it is ready
// however early it is asked for.
BindingErrors::Handler &handlerSlot()
{
    static BindingErrors::Handler handler;
    return handler;
}

} // namespace

// ---------------------------------------------------------------------------------------------

EMaskInputError::EMaskInputError(QWidget *widget)
    : AppError(QStringLiteral("Invalid input value.  Use escape key to abandon changes")),
      m_widget(widget)
{
}

namespace BindingErrors {

// The previous handler is returned so that the caller can pass errors on to it and put it back
// later.
Handler setHandler(Handler handler)
{
    Handler previous = handlerSlot();
    handlerSlot() = std::move(handler);
    return previous;
}

void report(const AppError &error)
{
    if (handlerSlot())
        handlerSlot()(error);
    else
        Dialogs::showError(error.message());
}

// Must be called from inside a catch block, since it rethrows the exception in flight to learn its
// type; with none in flight the bare throw would end the program. An AppError goes to the input
// error handler, anything else to the application's own display. A failure while reporting is only
// logged, so nothing escapes to the caller.
void reportCurrent()
{
    try {
        throw;
    } catch (const AppError &e) {
        try {
            report(e);
        } catch (...) {
            qWarning("Vestrel: an error occurred while reporting an input error");
        }
    } catch (...) {
        try {
            VestrelApplication::showCurrentException();
        } catch (...) {
            qWarning("Vestrel: an error occurred while showing an error");
        }
    }
}

} // namespace BindingErrors

// --- DataLink ---------------------------------------------------------------------------------

namespace {
// A binding handed to its link, typed as it was made.
template <class B>
B *added(DataLink *link, B *binding)
{
    // The link takes the binding over here and fills its control, so the bind functions return a
    // control already in step with the row.
    link->add(binding);
    return binding;
}
} // namespace

DataLink::DataLink(Dataset *dataset, QObject *parent)
    : QObject(parent), m_dataset(dataset)
{
    // A link without a dataset is allowed: its controls stay empty and cannot be edited.
    if (!dataset)
        return;
    Forms::connectHandler(dataset, &Dataset::stateChanged, this, [this](Dataset::State state) {
        // Going into edit keeps what the controls hold (typing started it); every other change
        // of state shows the row again.
        if (state == Dataset::State::Edit) {
            for (FieldBinding *b : std::as_const(m_bindings))
                b->updateEditable();
        } else {
            reload(true);
        }
        // The signals come after the bindings are brought up to date, so a listener that reads a
        // control sees the new row. An empty name in dataChanged means the whole row, not one
        // field.
        Q_EMIT stateChanged(state);
        Q_EMIT dataChanged(QString());
    });
    Forms::connectHandler(dataset, &Dataset::currentRowChanged, this, &DataLink::onRowsMoved);
    Forms::connectHandler(dataset, &Dataset::rowsReset, this, &DataLink::onRowsMoved);
    Forms::connectHandler(dataset, &Dataset::rowChanged, this, [this](int index) {
        if (!m_dataset || index != m_dataset->recNo())
            return;
        const Dataset::State st = m_dataset->state();
        // Only the current row matters, and only while browsing. During an insert or edit
        // onFieldChanged() refreshes the one field that changed; a full reload here would
        // overwrite text still pending in other boxes.
        if (st == Dataset::State::Browse) {
            reload(true);
            Q_EMIT dataChanged(QString());
        }
    });
    Forms::connectHandler(dataset, &Dataset::fieldChanged, this, &DataLink::onFieldChanged);
    // A dataset that goes before the form leaves the controls empty.
    Forms::connectHandler(dataset, &QObject::destroyed, this, &DataLink::onRowsMoved);
    // Before every post (ahead of the form's own checks) and before a move leaves the row,
    // the link writes what its controls still hold; the handler goes with the link, so links
    // of forms that come and go over a shared dataset leave nothing behind.
    dataset->on(Dataset::Event::UpdateRecord, this, [this](Dataset &) { commit(); });
    // The server's refusals of a field without a caption name it as this form labels it.
    dataset->addCaptionSource(this, [this](const QString &field) { return labelOf(field); });
}

// A binding with no label is passed over, so another control on the same column can still give the
// name.
QString DataLink::labelOf(const QString &field) const
{
    for (const FieldBinding *b : m_bindings)
        if (b->fieldName().compare(field, Qt::CaseInsensitive) == 0)
            if (const QString label = b->label(); !label.isEmpty())
                return label;
    return {};
}

DataLink::~DataLink()
{
    // The link owns its bindings, so a form must not keep a pointer to one beyond the life of its
    // link.
    qDeleteAll(m_bindings);
    m_bindings.clear();
}

// With it off, the controls stay locked while browsing until the form itself puts the dataset into
// edit. The controls are updated at once, not at the next row.
void DataLink::setAutoEdit(bool on)
{
    m_autoEdit = on;
    for (FieldBinding *b : std::as_const(m_bindings))
        b->updateEditable();
}

bool DataLink::hasRow() const
{
    if (!m_dataset || !m_dataset->isOpen())
        return false;
    const Dataset::State st = m_dataset->state();
    // A row being inserted counts even when the dataset holds no records yet.
    return st == Dataset::State::Insert || st == Dataset::State::Edit || !m_dataset->isEmpty();
}

// Decides whether controls accept input at all; it changes nothing. While browsing, the first
// keystroke may start an edit only with auto-edit on, a row present and a dataset that is not
// read-only.
bool DataLink::canModify() const
{
    if (!m_dataset || !m_dataset->isOpen())
        return false;
    switch (m_dataset->state()) {
    case Dataset::State::Insert:
    case Dataset::State::Edit:
        return true;
    case Dataset::State::Browse:
        return m_autoEdit && !m_dataset->isEmpty() && !m_dataset->isReadOnly();
    default:
        return false;
    }
}

// Makes sure the dataset is in insert or edit before a control writes to it. A refusal by edit()
// is reported here and becomes false, so callers handle a single kind of failure.
bool DataLink::beginUserChange()
{
    if (!m_dataset || !m_dataset->isOpen())
        return false;
    const Dataset::State st = m_dataset->state();
    if (st == Dataset::State::Insert || st == Dataset::State::Edit)
        return true;
    if (!canModify())
        return false;
    try {
        m_dataset->edit();
    } catch (const AppError &e) {
        BindingErrors::report(e);
        return false;
    }
    // Success is judged by the state reached, not by the absence of an exception.
    return m_dataset->state() == Dataset::State::Edit || m_dataset->state() == Dataset::State::Insert;
}

void DataLink::add(FieldBinding *binding)
{
    // The binding needs its link before the first refresh, because the row and the field are read
    // through it.
    binding->attach(this);
    m_bindings.append(binding);
    binding->refresh(true);
}

FieldBinding *DataLink::bindingOf(const QWidget *widget) const
{
    for (FieldBinding *b : m_bindings)
        if (b->widget() == widget)
            return b;
    return nullptr;
}

// Writes what the bindings still hold pending. The first entry that cannot be read throws, which
// leaves the later bindings unwritten and lets the exception stop the post that asked.
void DataLink::commit()
{
    if (m_committing)
        return;
    // Storing a value can set off handlers that lead back here; the flag makes that inner call do
    // nothing. It is cleared on failure too, or every later post would skip its pending entries.
    m_committing = true;
    try {
        for (FieldBinding *b : std::as_const(m_bindings))
            b->commit();
    } catch (...) {
        m_committing = false;
        throw;
    }
    m_committing = false;
}

// With force on, pending entries are dropped in favour of the field's value; without it, such
// boxes are left as they are.
void DataLink::reload(bool force)
{
    for (FieldBinding *b : std::as_const(m_bindings))
        b->refresh(force);
}

void DataLink::onRowsMoved()
{
    reload(true);
    Q_EMIT dataChanged(QString());
}

void DataLink::onFieldChanged(const QString &field)
{
    // Several controls may show the same column, and all of them follow. The one that is writing
    // the value skips its own refresh through m_writing.
    for (FieldBinding *b : std::as_const(m_bindings))
        if (b->fieldName().compare(field, Qt::CaseInsensitive) == 0)
            b->refresh(true);
    Q_EMIT dataChanged(field);
}

LineEditBinding *DataLink::bind(QLineEdit *edit, const QString &field)
{
    return added(this, new LineEditBinding(edit, field));
}

MaskedEditBinding *DataLink::bindMasked(QLineEdit *edit, const QString &field, const QString &mask)
{
    return added(this, new MaskedEditBinding(edit, field, mask));
}

MemoBinding *DataLink::bind(QPlainTextEdit *memo, const QString &field)
{
    return added(this, new MemoBinding(memo, field));
}

MemoBinding *DataLink::bind(QTextEdit *memo, const QString &field)
{
    return added(this, new MemoBinding(memo, field));
}

LabelBinding *DataLink::bind(QLabel *label, const QString &field)
{
    return added(this, new LabelBinding(label, field));
}

CheckBoxBinding *DataLink::bindCheck(QCheckBox *box, const QString &field, const QString &checkedValue,
                                     const QString &uncheckedValue)
{
    return added(this, new CheckBoxBinding(box, field, checkedValue, uncheckedValue));
}

RadioGroupBinding *DataLink::bindRadio(const QList<QAbstractButton *> &buttons, const QString &field,
                                       const QStringList &values)
{
    return added(this, new RadioGroupBinding(buttons, field, values));
}

RadioGroupBinding *DataLink::bindRadio(QGroupBox *group, const QString &field, const QStringList &values)
{
    QList<QAbstractButton *> buttons;
    // Values are paired with buttons by position, so the first button found in the box stands for
    // the first value. Adding or reordering buttons means changing the list of values too.
    for (QRadioButton *b : group->findChildren<QRadioButton *>())
        buttons << b;
    return added(this, new RadioGroupBinding(buttons, field, values, group));
}

LookupComboBinding *DataLink::bindLookup(QComboBox *combo, const QString &field, Dataset *list,
                                         const QString &keyField, const QString &textField)
{
    return added(this, new LookupComboBinding(combo, field, list, keyField, textField));
}

DateEditBinding *DataLink::bind(QDateEdit *edit, const QString &field)
{
    return added(this, new DateEditBinding(edit, field));
}

TimeEditBinding *DataLink::bind(QTimeEdit *edit, const QString &field)
{
    return added(this, new TimeEditBinding(edit, field));
}

ImageBinding *DataLink::bindImage(QLabel *label, const QString &field)
{
    return added(this, new ImageBinding(label, field));
}

// --- FieldBinding -----------------------------------------------------------------------------

FieldBinding::FieldBinding(QWidget *widget, const QString &field) : m_widget(widget), m_field(field) {}

FieldBinding::~FieldBinding() = default;

void FieldBinding::attach(DataLink *link)
{
    m_link = link;
}

Dataset *FieldBinding::dataset() const
{
    return m_link ? m_link->dataset() : nullptr;
}

void FieldBinding::setReadOnly(bool on)
{
    m_readOnly = on;
    updateEditable();
}

// Gives an invalid Field when there is no dataset, it is closed, or the column is unnamed or
// absent. Callers test isValid() and need not check those cases themselves.
Field FieldBinding::field() const
{
    Dataset *ds = dataset();
    if (!ds || m_field.isEmpty() || !ds->isOpen() || !ds->hasField(m_field))
        return {};
    return ds->field(m_field);
}

void FieldBinding::updateEditable()
{
    if (!m_widget)
        return;
    // The binding, the link and the field must all allow the change; one refusal is enough to lock
    // the control.
    bool editable = !m_readOnly && m_link && m_link->canModify();
    if (editable) {
        const Field f = field();
        editable = f.isValid() && !f.isReadOnly();
    }
    setEditable(editable);
}

void FieldBinding::refresh(bool force)
{
    // While this binding writes, the dataset's signals come straight back here; loading then would
    // reset the box and its cursor under the user's hands.
    if (!m_widget || m_writing)
        return;
    if (!force && hasPendingInput())
        return;
    dropPendingInput();
    const bool hasRow = m_link && m_link->hasRow();
    const Field f = field();
    QVariant value;
    if (hasRow && f.isValid())
        value = f.value();
    // Setting the control emits its change signals; the flag lets the handlers tell a load from a
    // user's change. With no row or no field, load() receives a null value and false.
    m_loading = true;
    load(value, hasRow && f.isValid());
    m_loading = false;
    updateEditable();
}

// Call before writing any user change. When it returns false, the control already shows the
// field's value again and the caller has only to stop.
bool FieldBinding::beginChange()
{
    if (m_readOnly || !m_link || !field().isValid()) {
        refresh(true);
        return false;
    }
    // The flag keeps the control's new content while the dataset goes into edit. It must be down
    // again before the refresh below, which would otherwise return without restoring anything.
    m_writing = true;
    const bool ok = m_link->beginUserChange();
    m_writing = false;
    if (!ok)
        refresh(true);
    return ok;
}

// Sets the field and leaves errors to the caller as exceptions. It returns false, without an
// exception, when there is no field or the field is read-only. For a column of 10 characters, a
// text of 12 is refused whole.
bool FieldBinding::store(const QVariant &value)
{
    const Field f = field();
    if (!f.isValid())
        return false;
    if (f.isReadOnly()) {
        refresh(true);
        return false;
    }
    // A text longer than its column is never cut silently.
    if (value.metaType().id() == QMetaType::QString && f.size() > 0 && value.toString().size() > f.size())
        refuseInput(QStringLiteral("O texto informado tem mais de %1 caracteres, o limite deste campo.").arg(f.size()));
    m_writing = true;
    try {
        f.setValue(value);
    } catch (const EFieldValueError &e) {
        // named as the form names the field
        m_writing = false;
        // The flag is lowered before this call because the call throws; left up, it would block
        // every later refresh of the control.
        refuseInput(e.problem());
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
    return true;
}

namespace {
// A label's or title's text as a message names the field: without its accelerator mark and
// its closing colon.
QString captionText(QString text)
{
    // Turns a label such as "&Nome:" into "Nome".
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}
} // namespace

// Looks for a name in order: the one set on the binding, the text of a label in the same window
// whose buddy is this control, then a group box title. The result is empty when none of them gives
// a text.
QString FieldBinding::label() const
{
    if (!m_name.isEmpty())
        return m_name;
    if (!m_widget)
        return {};
    const auto labels = m_widget->window()->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->buddy() != m_widget)
            continue;
        if (const QString text = captionText(label->text()); !text.isEmpty())
            return text;
    }
    // a radio group: the title of its box
    const auto *box = qobject_cast<const QGroupBox *>(m_widget.data());
    // A radio button is named by the box around it. A check box is left out, since it is not one
    // choice among those the box's title names.
    if (!box && qobject_cast<const QAbstractButton *>(m_widget.data())
        && !qobject_cast<const QCheckBox *>(m_widget.data()))
        box = qobject_cast<const QGroupBox *>(m_widget->parentWidget());
    return box ? captionText(box->title()) : QString();
}

// Falls back from the form's label to the field's own caption, and to the bare column name when
// there is no field.
QString FieldBinding::caption() const
{
    if (const QString text = label(); !text.isEmpty())
        return text;
    const Field f = field();
    return f.isValid() ? f.caption() : m_field;
}

// Never returns: the parsing code goes on after a call to it as if the input were good.
void FieldBinding::refuseInput(const QString &problem) const
{
    throw AppError(caption() + QStringLiteral(": ") + problem);
}

// For controls that write at once: a refusal is shown here and the control goes back to the
// field's value. Pending entries call store() directly instead, so that the exception reaches the
// post.
bool FieldBinding::write(const QVariant &value)
{
    try {
        return store(value);
    } catch (const AppError &e) {
        refuse(e.message());
        return false;
    }
}

bool FieldBinding::change(const QVariant &value)
{
    if (!beginChange())
        return false;
    return write(value);
}

void FieldBinding::refuse(const QString &message)
{
    // The message comes first, so what the user entered is still in the control while the message
    // is read.
    Dialogs::showError(message);
    refresh(true);
}

// --- LineEditBinding --------------------------------------------------------------------------

LineEditBinding::LineEditBinding(QLineEdit *edit, const QString &field) : FieldBinding(edit, field)
{
    // textEdited comes only from the user, so a load that sets the text does not arrive here as an
    // edit.
    Forms::connectHandler(edit, &QLineEdit::textEdited, this, &LineEditBinding::onEdited);
    Forms::connectHandler(edit, &QLineEdit::editingFinished, this, [this] {
        if (!m_pending)
            return;
        try {
            commit();
        } catch (const AppError &e) {
            // No post is waiting when the box is simply left, so the error is reported instead of
            // thrown. The text stays pending.
            BindingErrors::report(e);
        }
    });
}

QLineEdit *LineEditBinding::edit() const
{
    return static_cast<QLineEdit *>(widget());
}

void LineEditBinding::setCharCase(CharCase c)
{
    m_case = c;
}

// Separates columns written at each keystroke from those read as a whole later: a half-typed
// "12/0" is not yet a date. With no valid field the box is treated as text.
bool LineEditBinding::isTextField() const
{
    const Field f = field();
    if (!f.isValid())
        return true;
    const QMetaType t = f.type();
    return !isIntegerType(t) && !isRealType(t) && !isDateType(t);
}

void LineEditBinding::load(const QVariant &value, bool hasRow)
{
    QLineEdit *e = edit();
    if (!e)
        return;
    const Field f = field();
    // The column's size caps the typing itself. Numbers and dates are not capped, as their shown
    // text has no bearing on a column size.
    if (f.isValid() && isTextField() && f.size() > 0)
        e->setMaxLength(f.size());
    if (!hasRow) {
        e->clear();
        return;
    }
    if (!isTextField()) {
        e->setText(f.displayText());
    } else {
        e->setText(value.toString());
    }
    // A text longer than the box shows its beginning instead of its end.
    e->setCursorPosition(0);
}

void LineEditBinding::setEditable(bool editable)
{
    if (QLineEdit *e = edit())
        e->setReadOnly(!editable);
}

void LineEditBinding::onEdited(const QString &typed)
{
    if (isLoading())
        return;
    QLineEdit *e = edit();
    QString text = typed;
    if (m_case != CharCase::Normal) {
        const QString cased = m_case == CharCase::Upper ? text.toUpper() : text.toLower();
        if (cased != text) {
            // setText() moves the cursor to the end, so its place is kept; otherwise typing in the
            // middle of a word would jump after each converted letter.
            const int pos = e->cursorPosition();
            text = cased;
            e->setText(text);
            e->setCursorPosition(pos);
        }
    }
    if (!isTextField()) {
        // The field is untouched for now: the dataset goes into edit, and commit() reads the text
        // later.
        if (beginChange())
            m_pending = true;
        if (m_pending && e->text() != text) { // an edit that started reloaded the box
            e->setText(text);
        }
        return;
    }
    if (beginChange()) {
        if (e->text() != text)
            e->setText(text);
        write(text);
    }
}

// Thousands separators are accepted when the binding asks for them, or when a real field is itself
// shown with them, so that the box can read back what it displays.
Dinheiro::Milhares LineEditBinding::milhares() const
{
    const Field f = field();
    return m_thousands || (f.isValid() && isRealType(f.type()) && f.showsThousands()) ? Dinheiro::Milhares::Aceita
                                                                                      : Dinheiro::Milhares::Recusa;
}

void LineEditBinding::commit()
{
    if (!m_pending)
        return;
    QLineEdit *e = edit();
    const Field f = field();
    if (!e || !f.isValid()) {
        m_pending = false;
        return;
    }
    // A text that does not read throws and stays in the box, pending: the post that asked
    // for it stops, and so does every later one until the text is mended or the edit cancelled.
    QString text = e->text().trimmed();
    const QMetaType t = f.type();
    const QLocale loc = ptBR();
    bool ok = false;
    QVariant value;
    if (text.isEmpty()) {
        // an empty box empties the field
    } else if (isIntegerType(t)) {
        // Read by Brazilian rules, where a dot separates thousands: "1.234" is 1234.
        const qlonglong v = loc.toLongLong(text, &ok);
        // A narrower column (8, 16 or 32 bits) cannot hold what a 64-bit number reads.
        const bool fits = integerFits(t, v);
        if (!ok || !fits)
            refuseInput(QStringLiteral("'%1' não é um número inteiro válido.").arg(text));
        value = v;
    } else if (isRealType(t) && milhares() == Dinheiro::Milhares::Aceita) {
        // a box showing money: read as every money box reads
        const std::optional<Dinheiro> v = Forms::leDinheiro(text, Dinheiro::Milhares::Aceita);
        if (!v)
            refuseInput(QStringLiteral("'%1' não é um valor válido.").arg(text));
        value = v->emReais();
    } else if (isRealType(t)) {
        if (text.startsWith(QStringLiteral("R$")))
            text = text.mid(2).trimmed();
        // A dot is refused because the locale would take it for a thousands separator: "1.500",
        // meant as one and a half, would become 1500. "R$ 12,50" has lost its sign by now and
        // reads as 12.5.
        if (text.contains(QLatin1Char('.')))
            refuseInput(QStringLiteral("'%1' não é um valor válido. Use a vírgula para os decimais.").arg(text));
        const double v = loc.toDouble(text, &ok);
        if (!ok)
            refuseInput(QStringLiteral("'%1' não é um valor válido.").arg(text));
        value = v;
    } else if (isDateType(t)) {
        const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            refuseInput(QStringLiteral("'%1' não é uma data válida.").arg(text));
        // A date and time column receives midnight of the typed day.
        value = t.id() == QMetaType::QDateTime ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(d);
    } else {
        // onEdited() has already stored it, so nothing is left to write.
        m_pending = false; // text is written as typed
        return;
    }
    // The mark is cleared only after store() returns. A value the field refuses therefore stays
    // pending, just like one that cannot be read.
    store(value);
    m_pending = false;
}

// --- MaskedEditBinding ------------------------------------------------------------------------

MaskedEditBinding::MaskedEditBinding(QLineEdit *edit, const QString &field, const QString &mask)
    : FieldBinding(edit, field), m_mask(mask)
{
    edit->setInputMask(m_mask.qtInputMask());
    // Leaving the box is watched through its events because a line edit with an input mask does
    // not emit editingFinished while the entry fails the mask, and an incomplete entry is exactly
    // what must be reported.
    edit->installEventFilter(this);
    Forms::connectHandler(edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (isLoading())
            return;
        if (beginChange()) {
            m_pending = true;
            // Going into edit may have reloaded the box; the user's text is put back.
            if (this->edit()->text() != text)
                this->edit()->setText(text);
        }
    });
}

QLineEdit *MaskedEditBinding::edit() const
{
    return static_cast<QLineEdit *>(widget());
}

bool MaskedEditBinding::isIncomplete() const
{
    return edit() && m_mask.check(edit()->displayText()) == EditMask::Entry::Incomplete;
}

void MaskedEditBinding::load(const QVariant &value, bool hasRow)
{
    QLineEdit *e = edit();
    if (!e)
        return;
    QString text;
    if (hasRow) {
        // Dates and times show as the user types them.
        switch (value.metaType().id()) {
        case QMetaType::QDate: text = value.toDate().toString(QStringLiteral("dd/MM/yyyy")); break;
        case QMetaType::QDateTime: text = value.toDateTime().toString(QStringLiteral("dd/MM/yyyy")); break;
        case QMetaType::QTime: text = value.toTime().toString(QStringLiteral("HH:mm")); break;
        default: text = value.toString(); break;
        }
    }
    // An empty text also goes through the mask, so a box with no row is shown the way the mask
    // shows a blank entry.
    e->setText(m_mask.display(text));
    e->setCursorPosition(0);
}

void MaskedEditBinding::setEditable(bool editable)
{
    if (QLineEdit *e = edit())
        e->setReadOnly(!editable);
}

bool MaskedEditBinding::eventFilter(QObject *watched, QEvent *event)
{
    // The event is passed on afterwards in either case: a bad entry is reported but does not hold
    // the focus.
    if (watched == widget() && event->type() == QEvent::FocusOut && m_pending) {
        try {
            commit();
        } catch (const AppError &e) {
            BindingErrors::report(e);
        }
    }
    return FieldBinding::eventFilter(watched, event);
}

void MaskedEditBinding::commit()
{
    if (!m_pending || !edit())
        return;
    // As a line edit's: an entry that does not read throws and stays pending.
    const QString shown = edit()->displayText();
    // The exception carries the box, which lets a handler such as the one of
    // CadastroBase::aoErroDeMascara() answer for that box alone.
    if (m_mask.check(shown) == EditMask::Entry::Incomplete)
        throw EMaskInputError(edit());
    const QString stored = m_mask.stored(shown);
    const Field f = field();
    const int type = f.isValid() ? f.type().id() : QMetaType::QString;
    QVariant value;
    if (stored.isEmpty() && type != QMetaType::QString) {
        // an empty entry empties the field
    } else if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        QString digits = stored;
        // The mask may or may not keep its separators, so only the digits are used: "05/03/2024"
        // and "05032024" both give 5 March 2024.
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        const QDate d = QDate::fromString(digits, QStringLiteral("ddMMyyyy"));
        if (!d.isValid())
            refuseInput(QStringLiteral("'%1' não é uma data válida.").arg(shown));
        value = type == QMetaType::QDate ? QVariant(d) : QVariant(QDateTime(d, QTime(0, 0)));
    } else if (type == QMetaType::QTime || m_mask.isTimeOfDay()) {
        // A time of day, whether the column holds a time or its text ("HH:MM").
        QString digits = stored;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // More than four digits means seconds are present. A missing leading zero is filled in, so
        // "930" becomes "0930" and reads as 09:30, and "93015" reads as 09:30:15.
        const bool withSeconds = digits.size() > 4;
        const QTime t = QTime::fromString(digits.rightJustified(withSeconds ? 6 : 4, QLatin1Char('0')),
                                          withSeconds ? QStringLiteral("HHmmss") : QStringLiteral("HHmm"));
        if (!t.isValid())
            refuseInput(QStringLiteral("'%1' não é uma hora válida.").arg(shown));
        // A time column gets the time itself. Other columns get text in the form the mask stores,
        // "09:30" with its literals or "0930" without them.
        if (type == QMetaType::QTime)
            value = t;
        else
            value = m_mask.savesLiterals() ? t.toString(withSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"))
                                           : t.toString(withSeconds ? QStringLiteral("HHmmss") : QStringLiteral("HHmm"));
    } else {
        value = stored;
    }
    store(value);
    m_pending = false;
}

// --- MemoBinding ------------------------------------------------------------------------------

MemoBinding::MemoBinding(QPlainTextEdit *memo, const QString &field) : FieldBinding(memo, field), m_plain(memo)
{
    Forms::connectHandler(memo, &QPlainTextEdit::textChanged, this, &MemoBinding::onChanged);
}

MemoBinding::MemoBinding(QTextEdit *memo, const QString &field) : FieldBinding(memo, field), m_rich(memo)
{
    // The field holds plain text, so pasted formatting is not taken in.
    memo->setAcceptRichText(false);
    Forms::connectHandler(memo, &QTextEdit::textChanged, this, &MemoBinding::onChanged);
}

QString MemoBinding::text() const
{
    if (m_plain)
        return m_plain->toPlainText();
    return m_rich ? m_rich->toPlainText() : QString();
}

void MemoBinding::setText(const QString &text)
{
    if (m_plain)
        m_plain->setPlainText(text);
    else if (m_rich)
        m_rich->setPlainText(text);
}

void MemoBinding::load(const QVariant &value, bool hasRow)
{
    // Each load allows the too-long warning once more.
    m_warnedTooLong = false;
    setText(hasRow ? value.toString() : QString());
}

void MemoBinding::setEditable(bool editable)
{
    if (m_plain)
        m_plain->setReadOnly(!editable);
    else if (m_rich)
        m_rich->setReadOnly(!editable);
}

// Runs at every change of the text, including those made by load(), hence the first check. The
// text is brought to its stored form, cut to the column and written at once.
void MemoBinding::onChanged()
{
    if (isLoading())
        return;
    // Memo texts keep CR LF line ends, as the stored texts have them.
    QString t = text();
    // Existing pairs are reduced first; otherwise the next step would turn a CR LF into CR CR LF.
    // Each line break then counts as two characters against the column size, so "a", a break and
    // "b" take four.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // A text longer than its column keeps what fits, and the user is told once.
    const Field f = field();
    if (f.isValid() && f.size() > 0 && t.size() > f.size()) {
        t.truncate(f.size());
        // Putting the cut text back emits textChanged again; the loading flag keeps that from
        // coming back through this method.
        setLoading(true);
        setText(t);
        if (m_plain)
            m_plain->moveCursor(QTextCursor::End);
        else if (m_rich)
            m_rich->moveCursor(QTextCursor::End);
        setLoading(false);
        if (!m_warnedTooLong) {
            // Set before the message opens, so a change made meanwhile cannot open a second one.
            m_warnedTooLong = true;
            Dialogs::showError(QStringLiteral("O texto informado tem mais de %1 caracteres, o limite deste campo.")
                                   .arg(f.size()));
        }
    }
    change(t);
}

// --- LabelBinding -----------------------------------------------------------------------------

LabelBinding::LabelBinding(QLabel *label, const QString &field) : FieldBinding(label, field)
{
    setReadOnly(true);
}

void LabelBinding::load(const QVariant &, bool hasRow)
{
    auto *label = static_cast<QLabel *>(widget());
    const Field f = field();
    // Uses the field's display text instead of the raw value, so the label follows the field's own
    // formatting.
    label->setText(hasRow && f.isValid() ? f.displayText() : QString());
}

// --- CheckBoxBinding --------------------------------------------------------------------------

CheckBoxBinding::CheckBoxBinding(QCheckBox *box, const QString &field, const QString &checkedValue,
                                 const QString &uncheckedValue)
    : FieldBinding(box, field), m_checked(checkedValue), m_unchecked(uncheckedValue)
{
    // clicked is emitted for the user's clicks and not for setChecked(), so loading a row writes
    // nothing back.
    Forms::connectHandler(box, &QCheckBox::clicked, this, &CheckBoxBinding::onToggled);
}

void CheckBoxBinding::load(const QVariant &value, bool hasRow)
{
    auto *box = static_cast<QCheckBox *>(widget());
    // Case and surrounding blanks are ignored: with "S" as the checked value, "s " checks the box.
    // A blank checked value matches nothing, or every empty field would show as checked. Any other
    // value shows as unchecked.
    const bool on = hasRow && value.toString().trimmed().compare(m_checked.trimmed(), Qt::CaseInsensitive) == 0
                    && !m_checked.trimmed().isEmpty();
    box->setChecked(on);
}

void CheckBoxBinding::onToggled(bool checked)
{
    if (isLoading())
        return;
    change(checked ? m_checked : m_unchecked);
}

// --- RadioGroupBinding ------------------------------------------------------------------------

RadioGroupBinding::RadioGroupBinding(const QList<QAbstractButton *> &buttons, const QString &field,
                                     const QStringList &values, QWidget *container)
    : FieldBinding(container ? container : (buttons.isEmpty() ? nullptr : buttons.first()), field),
      m_buttons(buttons), m_values(values)
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        // An auto-exclusive group does not let its last checked button be cleared, yet a row whose
        // value matches no button must show none checked.
        m_buttons.at(i)->setAutoExclusive(false);
        Forms::connectHandler(m_buttons.at(i), &QAbstractButton::clicked, this, [this, i] { onClicked(i); });
    }
}

int RadioGroupBinding::checkedIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons.at(i)->isChecked())
            return i;
    return -1;
}

void RadioGroupBinding::load(const QVariant &value, bool hasRow)
{
    const QString v = value.toString().trimmed();
    for (int i = 0; i < m_buttons.size(); ++i) {
        // With the values "M" and "F", a stored "f " checks the second button and an unlisted
        // value checks none. A button beyond the end of the values is never checked by a load.
        const bool on = hasRow && i < m_values.size() && !v.isEmpty()
                        && m_values.at(i).trimmed().compare(v, Qt::CaseInsensitive) == 0;
        m_buttons.at(i)->setChecked(on);
    }
}

// Exclusion is done by hand here. It also checks the chosen button again when it is clicked twice,
// which would otherwise clear it.
void RadioGroupBinding::onClicked(int index)
{
    if (isLoading())
        return;
    // The buttons are not auto-exclusive (a value may match none of them): keep one checked.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == index);
    // A button without a value has nothing to write, so the group goes back to what the field
    // holds.
    if (index < m_values.size())
        change(m_values.at(index));
    else
        refresh(true);
}

// --- LookupComboBinding -----------------------------------------------------------------------

LookupComboBinding::LookupComboBinding(QComboBox *combo, const QString &field, Dataset *list,
                                       const QString &keyField, const QString &textField)
    : FieldBinding(combo, field), m_list(list), m_keyField(keyField), m_textField(textField)
{
    combo->setEditable(false);
    // activated reports the user's choices only; selecting an item from code does not emit it.
    Forms::connectHandler(combo, &QComboBox::activated, this, &LookupComboBinding::onActivated);
    if (list) {
        Forms::connectHandler(list, &Dataset::rowsReset, this, &LookupComboBinding::reloadItems);
        Forms::connectHandler(list, &Dataset::rowInserted, this, &LookupComboBinding::reloadItems);
        Forms::connectHandler(list, &Dataset::rowRemoved, this, &LookupComboBinding::reloadItems);
        // A change in the list's row is taken over only while the list is browsing, so the combo
        // is not rebuilt at each field set during an edit.
        Forms::connectHandler(list, &Dataset::rowChanged, this, [this] {
            if (m_list && m_list->state() == Dataset::State::Browse)
                reloadItems();
        });
    }
    reloadItems();
}

QComboBox *LookupComboBinding::combo() const
{
    return static_cast<QComboBox *>(widget());
}

QVariant LookupComboBinding::keyValue() const
{
    return m_key;
}

void LookupComboBinding::setKeyValue(const QVariant &key)
{
    if (field().isValid())
        change(key);
    else
        show(key);
}

// Refills the combo from the list, one item per record in the same order. show() depends on this,
// as it uses the combo's index as the list's row number. A closed list or a missing column leaves
// the combo empty, but the key is kept and selected again once the rows are there.
void LookupComboBinding::reloadItems()
{
    QComboBox *c = combo();
    if (!c)
        return;
    m_filling = true;
    c->clear();
    if (m_list && m_list->isOpen() && m_list->hasField(m_keyField) && m_list->hasField(m_textField)) {
        const int keyCol = m_list->fieldIndex(m_keyField);
        const int textCol = m_list->fieldIndex(m_textField);
        const int n = m_list->recordCount();
        for (int i = 0; i < n; ++i)
            c->addItem(m_list->displayTextAt(i, textCol), m_list->valueAt(i, keyCol));
    }
    // Adding the first item to an empty combo selects it; this clears the selection, so a null or
    // unknown key shows as blank.
    c->setCurrentIndex(-1);
    m_filling = false;
    show(m_key);
}

void LookupComboBinding::show(const QVariant &key)
{
    m_key = key;
    QComboBox *c = combo();
    if (!c)
        return;
    int index = -1;
    if (!key.isNull()) {
        // Keys are compared as trimmed text, so the number 7 finds an item whose key is "7 ". A
        // key not in the list is still remembered, with nothing selected.
        const QString k = key.toString().trimmed();
        for (int i = 0; i < c->count(); ++i)
            if (c->itemData(i).toString().trimmed() == k) {
                index = i;
                break;
            }
    }
    m_filling = true;
    c->setCurrentIndex(index);
    m_filling = false;
    // The list follows the chosen key, as a lookup does.
    if (index >= 0 && m_list && m_list->state() == Dataset::State::Browse) {
        // Only a browsing list is moved, since moving would leave a row under edit. If the list
        // refuses the move, the chosen key stands all the same.
        try {
            if (m_list->recNo() != index)
                m_list->moveTo(index);
        } catch (const AppError &) {
        }
    }
}

void LookupComboBinding::load(const QVariant &value, bool hasRow)
{
    if (fieldName().isEmpty())
        return; // a plain chooser keeps its own key
    show(hasRow ? value : QVariant());
}

void LookupComboBinding::onActivated(int index)
{
    if (m_filling || isLoading())
        return;
    QComboBox *c = combo();
    const QVariant key = index >= 0 ? c->itemData(index) : QVariant();
    // A combo with a field name writes to it even when the field is not available at the moment:
    // change() then fails and the choice is undone, where a plain chooser would have accepted it.
    if (field().isValid() || (!fieldName().isEmpty() && link())) {
        if (!change(key))
            return;
    }
    // The binding's own refresh is held back while it writes, so the key and the list's row are
    // brought up to date here. keyChosen follows last and is not emitted for a refused choice.
    show(key);
    Q_EMIT keyChosen(key);
}

// --- DateEditBinding --------------------------------------------------------------------------

DateTimeEditBinding::DateTimeEditBinding(QDateTimeEdit *edit, const QString &field) : FieldBinding(edit, field) {}

void DateTimeEditBinding::setEditable(bool editable)
{
    static_cast<QDateTimeEdit *>(widget())->setReadOnly(!editable);
}

DateEditBinding::DateEditBinding(QDateEdit *edit, const QString &field) : DateTimeEditBinding(edit, field)
{
    edit->setMinimumDate(kNullDate);
    // The edit shows this text in place of its minimum date, so "no date" looks blank. It is a
    // space because an empty text would turn the feature off.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Forms::connectHandler(edit, &QDateEdit::dateChanged, this, &DateEditBinding::onChanged);
}

QDateEdit *DateEditBinding::edit() const
{
    return static_cast<QDateEdit *>(widget());
}

// Unlike load(), this counts as a user's change: if the date differs, onChanged() runs and writes
// the field. An invalid date clears it.
void DateEditBinding::setDate(const QDate &date)
{
    if (!edit())
        return;
    edit()->setDate(date.isValid() ? date : kNullDate);
}

void DateEditBinding::load(const QVariant &value, bool hasRow)
{
    QDate d;
    if (hasRow)
        d = value.metaType().id() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    edit()->setDate(d.isValid() ? d : kNullDate);
}

void DateEditBinding::onChanged()
{
    if (isLoading())
        return;
    const QDate d = edit()->date();
    QVariant v;
    // The minimum date becomes a null value, so 30/12/1899 itself cannot be stored through this
    // control.
    if (d.isValid() && d != kNullDate) {
        const Field f = field();
        v = f.isValid() && f.type().id() == QMetaType::QDateTime ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(d);
    }
    change(v);
}

// --- TimeEditBinding --------------------------------------------------------------------------

TimeEditBinding::TimeEditBinding(QTimeEdit *edit, const QString &field) : DateTimeEditBinding(edit, field)
{
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    Forms::connectHandler(edit, &QTimeEdit::timeChanged, this, &TimeEditBinding::onChanged);
}

QTimeEdit *TimeEditBinding::edit() const
{
    return static_cast<QTimeEdit *>(widget());
}

void TimeEditBinding::load(const QVariant &value, bool hasRow)
{
    QTime t;
    if (hasRow)
        t = value.metaType().id() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
    // A time edit has no blank form here, so a null value shows as 00:00, the same as midnight.
    edit()->setTime(t.isValid() ? t : QTime(0, 0));
}

void TimeEditBinding::onChanged()
{
    if (isLoading())
        return;
    const Field f = field();
    const QTime t = edit()->time();
    // A text column receives "08:30" and the like, without seconds.
    if (f.isValid() && f.type().id() == QMetaType::QString)
        change(t.toString(QStringLiteral("HH:mm")));
    else
        change(t);
}

// --- ImageBinding -----------------------------------------------------------------------------

ImageBinding::ImageBinding(QLabel *label, const QString &field) : FieldBinding(label, field)
{
    label->setAlignment(Qt::AlignCenter);
    setReadOnly(true);
}

void ImageBinding::load(const QVariant &value, bool hasRow)
{
    auto *label = static_cast<QLabel *>(widget());
    QPixmap pix;
    // Bytes that do not decode as a picture are treated like an empty field: the label is cleared
    // and no error is raised.
    m_hasImage = hasRow && !value.isNull() && pix.loadFromData(value.toByteArray());
    if (!m_hasImage) {
        label->clear();
        return;
    }
    const QSize box = label->size();
    // The picture is fitted inside the label with its proportions kept, so 400 by 200 in a 100 by
    // 100 label becomes 100 by 50. This happens at load, and a later change of the label's size
    // does not scale it again. A label of 16 pixels or less either way gets it unscaled.
    if (box.width() > 16 && box.height() > 16)
        pix = pix.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(pix);
}
