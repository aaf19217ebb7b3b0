#include "RtfMemoBinding.h"

#include "Guarded.h"
#include "RichEditorFrame.h"

namespace RichEdit {

RtfMemoBinding::RtfMemoBinding(TRichEditorFrame *frame, const QString &field)
    : FieldBinding(frame->Editor, field), m_frame(frame)
{
    Forms::connectHandler(frame, &TRichEditorFrame::textEdited, this, &RtfMemoBinding::onEdited);
}

RtfMemoBinding *RtfMemoBinding::bind(DataLink *link, TRichEditorFrame *frame, const QString &field)
{
    auto *binding = new RtfMemoBinding(frame, field);
    link->add(binding);
    return binding;
}

void RtfMemoBinding::load(const QVariant &value, bool hasRow)
{
    m_frame->loadRtf(hasRow ? value.toString() : QString());
}

void RtfMemoBinding::setEditable(bool editable)
{
    m_frame->Editor->setReadOnly(!editable);
}

void RtfMemoBinding::onEdited()
{
    if (isLoading() || m_pending)
        return;
    // Pending before the edit starts, so the row's refresh keeps what was typed.
    m_pending = true;
    if (!beginChange())
        m_pending = false;
}

void RtfMemoBinding::commit()
{
    if (!m_pending)
        return;
    // A text the column cannot hold throws and stays pending: the post that asked for it
    // stops, and the user's text is neither cut nor dropped.
    store(m_frame->rtf());
    m_pending = false;
}

} // namespace RichEdit
