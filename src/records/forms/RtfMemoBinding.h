#pragma once
#include "DataBindings.h"

namespace RichEdit {
class TRichEditorFrame;

// The rich-text editor bound to a memo column holding RTF: the current row's text is shown
// (RTF, or plain text as it is), the first change the user makes starts the row's edit (or
// is refused when the row may not be edited), and the text is written back as RTF when the
// link commits, which it does before every post.
class RtfMemoBinding : public FieldBinding
{
    Q_OBJECT
public:
    RtfMemoBinding(TRichEditorFrame *frame, const QString &field);
    TRichEditorFrame *frame() const { return m_frame; }
    void commit() override;
    bool hasPendingInput() const override { return m_pending; }

    // Binds the frame's editor to `field` of the link's dataset.
    static RtfMemoBinding *bind(DataLink *link, TRichEditorFrame *frame, const QString &field);

protected:
    void load(const QVariant &value, bool hasRow) override;
    void setEditable(bool editable) override;
    void dropPendingInput() override { m_pending = false; }

private:
    void onEdited();
    TRichEditorFrame *m_frame;
    bool m_pending = false;
};

} // namespace RichEdit
