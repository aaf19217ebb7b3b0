#include "RtfTextBinding.h"

#include "Rtf.h"

#include <QTextEdit>

RtfTextBinding::RtfTextBinding(QTextEdit *edit, const QString &field) : FieldBinding(edit, field)
{
    edit->setAcceptRichText(true);
    connect(edit, &QTextEdit::textChanged, this, &RtfTextBinding::onChanged);
}

RtfTextBinding *RtfTextBinding::bind(DataLink *link, QTextEdit *edit, const QString &field)
{
    auto *binding = new RtfTextBinding(edit, field);
    link->add(binding);
    return binding;
}

QTextEdit *RtfTextBinding::edit() const
{
    return static_cast<QTextEdit *>(widget());
}

void RtfTextBinding::load(const QVariant &value, bool hasRow)
{
    QTextEdit *e = edit();
    if (!e)
        return;
    const QString text = hasRow ? value.toString() : QString();
    if (text.isEmpty())
        e->clear();
    else
        Rtf::read(text, e->document());
    e->document()->setModified(false);
    e->moveCursor(QTextCursor::Start);
}

void RtfTextBinding::setEditable(bool editable)
{
    if (QTextEdit *e = edit())
        e->setReadOnly(!editable);
}

void RtfTextBinding::onChanged()
{
    if (isLoading() || m_pending)
        return;
    // Pending before the edit starts, so the row's refresh keeps what was typed.
    m_pending = true;
    if (!beginChange())
        m_pending = false;
}

void RtfTextBinding::commit()
{
    QTextEdit *e = edit();
    if (!m_pending || !e)
        return;
    // A text the column cannot hold throws and stays pending: the post that asked for it stops.
    store(Rtf::isBlank(e->document()) ? QString() : Rtf::write(e->document()));
    m_pending = false;
}
