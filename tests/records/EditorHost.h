#pragma once
// A stand-in for the document forms: a dialog that embeds the editor frame with one host's
// settings and is shown offscreen, plus helpers to drive the editor like a user.
#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <memory>

#include "RichEditorFrame.h"

struct EditorHost
{
    explicit EditorHost(const RichEdit::RichEditorHostSettings &settings)
    {
        dialog = std::make_unique<QDialog>();
        dialog->setObjectName(QStringLiteral("TestHostForm"));
        auto *layout = new QVBoxLayout(dialog.get());
        frame = new RichEdit::TRichEditorFrame(settings, dialog.get());
        layout->addWidget(frame);
        dialog->resize(860, 520);
        dialog->show();
        QApplication::processEvents();
        editor = frame->Editor;
    }

    // Types text at the caret, as key presses.
    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(editor, k, m); }

    void setCaret(int position)
    {
        QTextCursor c = editor->textCursor();
        c.setPosition(position);
        editor->setTextCursor(c);
    }
    void select(int from, int to)
    {
        QTextCursor c = editor->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        editor->setTextCursor(c);
    }
    // Drops text onto the character at `position`, as a drag from another program does.
    void dropText(int position, const QString &text)
    {
        QMimeData data;
        data.setText(text);
        const QPoint at = pointOf(position);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &drop);
    }
    // The format of the character at `position`.
    QTextCharFormat charAt(int position) const
    {
        QTextCursor c(editor->document());
        c.setPosition(position + 1);
        return c.charFormat();
    }
    QString text() const { return editor->toPlainText(); }
    QTextBlockFormat block(int n = 0) const { return editor->document()->findBlockByNumber(n).blockFormat(); }
    // The centre of the character at `position`, in the editor's viewport.
    QPoint pointOf(int position) const
    {
        QTextCursor a(editor->document());
        a.setPosition(position);
        QTextCursor b(editor->document());
        b.setPosition(position + 1);
        const QRect ra = editor->cursorRect(a), rb = editor->cursorRect(b);
        return QPoint((ra.left() + rb.left()) / 2, ra.center().y());
    }

    std::unique_ptr<QDialog> dialog;
    RichEdit::TRichEditorFrame *frame = nullptr;
    RichEdit::TRichEditControl *editor = nullptr;
};
