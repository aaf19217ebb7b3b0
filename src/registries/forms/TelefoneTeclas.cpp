#include "TelefoneTeclas.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace TelefoneTeclas {

namespace {
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

QString beforeDigit(const QString &text, Variant variant)
{
    switch (text.size()) {
    case 1:
        if (text == QLatin1String("("))
            return variant == Variant::Standard ? QString() : text;
        return QLatin1Char('(') + text;
    case 3:
        return text + (variant == Variant::Standard ? QStringLiteral(")") : QStringLiteral(") "));
    case 9:
        return text + QLatin1Char('-');
    default:
        return text;
    }
}

QString apply(const QString &text, QChar key, Variant variant)
{
    if (key == QLatin1Char('\b'))
        return text.chopped(text.isEmpty() ? 0 : 1);
    if (!isDigit(key))
        return text;
    return beforeDigit(text, variant) + key;
}

Filter::Filter(QLineEdit *edit, Variant variant) : QObject(edit), m_edit(edit), m_variant(variant)
{
    edit->installEventFilter(this);
}

bool Filter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress || m_edit->isReadOnly())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString typed = key->text();
    // Keys that type nothing (arrows, Delete), Backspace, focus and dialog keys, and
    // shortcuts (copy, select all) are the box's own business.
    if (typed.isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab
        || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
        || key->key() == Qt::Key_Escape
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (typed.size() != 1 || !isDigit(typed.at(0)))
        return true; // discarded
    const QString before = beforeDigit(m_edit->text(), m_variant);
    if (before != m_edit->text()) {
        // Through insert(), as typing does, so a bound box writes the change to its field.
        m_edit->selectAll();
        m_edit->insert(before);
        m_edit->end(false);
    }
    return false; // the digit goes in as typed
}

Filter *install(QLineEdit *edit, Variant variant)
{
    return new Filter(edit, variant);
}

} // namespace TelefoneTeclas
