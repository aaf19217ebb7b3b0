#pragma once
// A rich-text box (QTextEdit) over a memo column that holds RTF, for the registries' notes:
//
//   RtfTextBinding::bind(link, memoOp_Observacao, "Op_Observacao");
//
// The row's text is read through the program's RTF codec (a text that is not RTF shows as it
// is); the first change the user makes starts the row's edit (or is refused when the row may
// not be edited); the document goes back to the field as RTF when the link commits, which it
// does before every post and before a move leaves the row. A text the column cannot hold
// stops that post and stays in the box. A row shown and never changed is not rewritten.
// (The full rich-text editor with its tool bar binds through RichEdit::RtfMemoBinding.)
#include "DataBindings.h"

class QTextEdit;

class RtfTextBinding : public FieldBinding
{
    Q_OBJECT

public:
    RtfTextBinding(QTextEdit *edit, const QString &field);
    QTextEdit *edit() const;
    void commit() override;
    bool hasPendingInput() const override { return m_pending; }

    static RtfTextBinding *bind(DataLink *link, QTextEdit *edit, const QString &field);

protected:
    void load(const QVariant &value, bool hasRow) override;
    void setEditable(bool editable) override;
    void dropPendingInput() override { m_pending = false; }

private:
    void onChanged();
    bool m_pending = false;
};
