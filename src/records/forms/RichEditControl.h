#pragma once
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextDocument>
#include <QTextEdit>

class QMenu;

namespace RichEdit {

// The rich-edit control of the editor: a QTextEdit that keeps protected text from being
// changed (typing, deleting, cutting, pasting, dropping and input-method text are refused
// when they touch it), detects links in the text and reports clicks on them, pastes pictures
// and RTF, and carries the find and replace engine of the editor's dialogs.
class TRichEditControl : public QTextEdit
{
    Q_OBJECT
public:
    explicit TRichEditControl(QWidget *parent = nullptr);

    // Links typed in the text are shown as links and clickable (on by default).
    bool autoUrlDetect() const { return m_autoUrlDetect; }
    void setAutoUrlDetect(bool on);

    // A menu of the host replacing the control's own edit menu (nullptr: the control's own).
    void setHostContextMenu(QMenu *menu) { m_hostMenu = menu; }

    // The caret's line and column, from zero; lines are the lines shown (a long paragraph
    // wraps into several).
    QPoint caretPos() const;

    // True when a change of start..end (start == end: an insertion at that place) touches
    // protected text.
    bool touchesProtected(int start, int end) const;
    // Asks whether the change may go ahead: always when it touches no protected text, else
    // what the protectChange handler answers (refused when nobody answers).
    bool allowChange(int start, int end);

    // Clipboard commands that respect protected text.
    void cutToClipboard();
    void pasteFromClipboard();
    bool canPasteClipboard() const;
    // Inserts data at the caret in one chosen form (see PasteFormat), as paste special does.
    enum PasteFormat { PasteRtf, PasteHtml, PasteImage, PastePlainText };
    static QList<PasteFormat> pasteFormats(const QMimeData *data);
    bool pasteAs(const QMimeData *data, PasteFormat format);

    // Inserts a picture at the caret, replacing the selection.
    void insertPicture(const QImage &image);

    // Find and replace. Each search starts after the selection (before it, searching
    // backward); a search that finds nothing emits textNotFound.
    bool findNext(const QString &text, QTextDocument::FindFlags flags);
    bool replaceNext(const QString &text, const QString &replacement, QTextDocument::FindFlags flags);
    int replaceAll(const QString &text, const QString &replacement, QTextDocument::FindFlags flags);

    // The link at a point of the viewport, empty when none.
    QString urlAt(const QPoint &viewportPos) const;

Q_SIGNALS:
    void protectChange(int startPos, int endPos, bool &allowChange);
    void textNotFound(const QString &findText);
    void urlClick(const QString &urlText, Qt::MouseButton button);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    QMimeData *createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool selectionAllowsChange();
    int m_imageCount = 0;
    bool m_autoUrlDetect = true;
    QPointer<QMenu> m_hostMenu;
    QSyntaxHighlighter *m_urlHighlighter = nullptr;
    QPoint m_pressPos;
    Qt::MouseButton m_pressButton = Qt::NoButton;
};

// The links the control detects in a text: (start, length) of each.
QList<QPair<int, int>> findUrls(const QString &text);

} // namespace RichEdit
