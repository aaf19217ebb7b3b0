/*
 * Extends QTextEdit with protected text, RTF exchange, pictures, link detection and search and
 * replace. Key, input method, paste and drop handlers work out the range an edit would change and
 * pass it to allowChange(), which asks the protectChange listeners if the range touches protected
 * characters; a refused edit is dropped. insertPicture() does not ask, so the paste paths check
 * before calling it. findUrls() serves both the highlighter that colours links and urlAt(), which
 * the mouse handlers use for the pointer shape and for clicks.
 */
#include "RichEditControl.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <cmath>

#include "Guarded.h"
#include "Rtf.h"
#include "RtfFormatProperties.h"

namespace RichEdit {

static const QStringList kRtfMimeTypes = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                          QStringLiteral("text/richtext")};

// Returns the first type, in the order of the list above, that the data offers. An empty result
// means there is no RTF, and callers test for that. The data must not be null.
static QString rtfMimeType(const QMimeData *data)
{
    for (const QString &type : kRtfMimeTypes)
        if (data->hasFormat(type))
            return type;
    return {};
}

QList<QPair<int, int>> findUrls(const QString &text)
{
    // The schemes the rich edit recognises, and "www." without a scheme.
    static const QRegularExpression url(
        QStringLiteral("\\b(?:(?:https?|ftp|file|mailto|news|nntp|telnet|gopher|wais|prospero):[^\\s<>\"]+"
                       "|www\\.[^\\s<>\"]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<QPair<int, int>> found;
    auto it = url.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        int length = int(m.capturedLength());
        // Punctuation closing a sentence is not part of the link.
        while (length > 0 && QStringLiteral(".,;:!?'\")]}").contains(text.at(m.capturedStart() + length - 1)))
            --length;
        // Trimming can eat back into the prefix: "ftp:." shrinks to "ftp", 3 characters, and is
        // not reported.
        if (length > 4)
            found.append({int(m.capturedStart()), length});
    }
    return found;
}

namespace {
// Shows detected links as links; formats of the layout only, so the text is not changed.
class UrlHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;
    bool enabled = true;

protected:
    // Called by Qt for one paragraph at a time, so the positions from findUrls() fit setFormat()
    // directly. The highlighter drops a paragraph's earlier formats before this call, so returning
    // at once when disabled takes the link colours away.
    void highlightBlock(const QString &text) override
    {
        if (!enabled)
            return;
        QTextCharFormat link;
        link.setForeground(QColor(0, 0, 255));
        link.setFontUnderline(true);
        for (const auto &[start, length] : findUrls(text))
            setFormat(start, length, link);
    }
};
} // namespace

TRichEditControl::TRichEditControl(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("Editor"));
    setAcceptRichText(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(false);
    setMouseTracking(true);
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent() could
    // not show the hand over a link.
    viewport()->setMouseTracking(true);
    m_urlHighlighter = new UrlHighlighter(document());
    Forms::connectHandler(this, &QTextEdit::textChanged, this, [this] {
        // A document replaced by setDocument() gets the highlighter too.
        if (m_urlHighlighter->document() != document())
            m_urlHighlighter->setDocument(document());
    });
}

// The switch is kept twice, here for urlAt() and in the highlighter for the colours, and both must
// change together. The cast relies on the constructor having created a UrlHighlighter.
// Rehighlighting applies the new state to text already shown.
void TRichEditControl::setAutoUrlDetect(bool on)
{
    m_autoUrlDetect = on;
    static_cast<UrlHighlighter *>(m_urlHighlighter)->enabled = on;
    m_urlHighlighter->rehighlight();
}

QPoint TRichEditControl::caretPos() const
{
    const QTextCursor c = textCursor();
    const QTextBlock block = c.block();
    int line = 0;
    for (QTextBlock b = document()->begin(); b.isValid() && b != block; b = b.next())
        line += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    int column = c.positionInBlock();
    if (QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine tl = layout->lineForTextPosition(column);
        if (tl.isValid()) {
            line += tl.lineNumber();
            column -= tl.textStart();
        }
    }
    return {column, line};
}

bool TRichEditControl::touchesProtected(int start, int end) const
{
    const QTextDocument *doc = document();
    if (start == end) {
        // An insertion takes the format of the text before it (the caret's own format at the
        // caret): inside or right after protected text it would be protected too.
        const QTextCursor caret = textCursor();
        QTextCharFormat f;
        // The caret can carry a format chosen for the next typed character, which a fresh cursor
        // at the same position would not know. Using it lets unprotected text be typed right after
        // protected text once the insertion format is changed.
        if (!caret.hasSelection() && caret.position() == start) {
            f = caret.charFormat();
        } else {
            QTextCursor at(const_cast<QTextDocument *>(doc));
            at.setPosition(start);
            f = at.charFormat();
        }
        return f.boolProperty(RtfFormat::Protected);
    }
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            // Both comparisons are strict, so ranges that merely meet do not count: deleting 5..8
            // next to protected text at 8..10 is allowed.
            if (fr.position() < end && fr.position() + fr.length() > start
                && fr.charFormat().boolProperty(RtfFormat::Protected))
                return true;
        }
    return false;
}

// Starts from refusal, so protected text stays unchanged when no listener is connected. The answer
// is read straight after the signal, so a listener has to be connected directly; a queued one
// would answer too late.
bool TRichEditControl::allowChange(int start, int end)
{
    if (!touchesProtected(start, end))
        return true;
    bool allow = false;
    Q_EMIT protectChange(start, end, allow);
    return allow;
}

bool TRichEditControl::selectionAllowsChange()
{
    const QTextCursor c = textCursor();
    return allowChange(c.selectionStart(), c.selectionEnd());
}

void TRichEditControl::cutToClipboard()
{
    // Protection is tested last, so listeners are not asked when there is nothing to cut or the
    // editor is read-only.
    if (isReadOnly() || !textCursor().hasSelection() || !selectionAllowsChange())
        return;
    cut();
}

void TRichEditControl::pasteFromClipboard()
{
    if (isReadOnly())
        return;
    paste(); // through insertFromMimeData, which asks about protected text
}

bool TRichEditControl::canPasteClipboard() const
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && canInsertFromMimeData(data);
}

// Lists the formats in a fixed order, RTF first and plain text last, whatever order the data gives
// them in. Null data gives an empty list.
QList<TRichEditControl::PasteFormat> TRichEditControl::pasteFormats(const QMimeData *data)
{
    QList<PasteFormat> formats;
    if (!data)
        return formats;
    if (!rtfMimeType(data).isEmpty())
        formats.append(PasteRtf);
    if (data->hasHtml())
        formats.append(PasteHtml);
    if (data->hasImage())
        formats.append(PasteImage);
    if (data->hasText())
        formats.append(PastePlainText);
    return formats;
}

bool TRichEditControl::pasteAs(const QMimeData *data, PasteFormat format)
{
    // Requiring the format to be among those offered means the RTF branch below has a type to
    // read. The listeners are asked last, once the paste is otherwise possible.
    if (isReadOnly() || !data || !pasteFormats(data).contains(format) || !selectionAllowsChange())
        return false;
    QTextCursor c = textCursor();
    switch (format) {
    case PasteRtf:
        Rtf::insert(c, data->data(rtfMimeType(data)));
        break;
    case PasteHtml:
        // The document is passed along so that pictures named in the HTML can be looked up among
        // its resources.
        c.insertFragment(QTextDocumentFragment::fromHtml(data->html(), document()));
        break;
    case PasteImage:
        // insertPicture() uses its own cursor and makes it the editor's, so this case returns
        // without setting c.
        insertPicture(qvariant_cast<QImage>(data->imageData()));
        return true;
    case PastePlainText:
        c.insertText(data->text());
        break;
    }
    // textCursor() returns a copy, so the visible caret follows the insertion only when the copy
    // is set back.
    setTextCursor(c);
    ensureCursorVisible();
    return true;
}

void TRichEditControl::insertPicture(const QImage &image)
{
    if (image.isNull())
        return;
    QUrl name;
    // Counts up until a name is free in this document, which may already hold pictures under such
    // names. Reusing one would replace the image behind the existing picture.
    do {
        name = QUrl(QStringLiteral("vestrel-picture:%1").arg(++m_imageCount));
    } while (document()->resource(QTextDocument::ImageResource, name).isValid());
    document()->addResource(QTextDocument::ImageResource, name, image);
    // The picture's own resolution gives its size (96 dpi when it states none). Files keep it
    // in whole dots per metre (96 dpi is 3780): the whole dots per inch it stands for.
    const auto dpi = [](int dotsPerMeter) {
        // 3780 dots per metre times 0.0254 is 96.012, rounded to 96, so a picture 192 pixels wide
        // becomes 192 * 72 / 96 = 144 points. The lower limit of 1 keeps a tiny resolution from
        // rounding to zero and being divided by.
        return dotsPerMeter > 0 ? std::max(1.0, std::round(dotsPerMeter * 0.0254)) : 96.0;
    };
    const double dpiX = dpi(image.dotsPerMeterX());
    const double dpiY = dpi(image.dotsPerMeterY());
    QTextImageFormat f;
    f.setName(name.toString());
    RtfFormat::setPictureSize(f, {image.width() * 72.0 / dpiX, image.height() * 72.0 / dpiY});
    QTextCursor c = textCursor();
    c.insertImage(f);
    setTextCursor(c);
}

bool TRichEditControl::findNext(const QString &text, QTextDocument::FindFlags flags)
{
    if (text.isEmpty())
        return false;
    const QTextCursor c = textCursor();
    // Starts beyond the current selection in the search direction, so a match that is already
    // selected is not found again. The search does not wrap round at the end of the document.
    const int from = (flags & QTextDocument::FindBackward) ? c.selectionStart() : c.selectionEnd();
    const QTextCursor found = document()->find(text, from, flags);
    if (found.isNull()) {
        Q_EMIT textNotFound(text);
        return false;
    }
    setTextCursor(found);
    ensureCursorVisible();
    return true;
}

// Replaces the selection only if it is a match already, then moves to the next one. A first call
// with something else selected therefore just finds, and the second replaces. The result tells
// whether a further match was found, not whether anything was replaced.
bool TRichEditControl::replaceNext(const QString &text, const QString &replacement, QTextDocument::FindFlags flags)
{
    QTextCursor c = textCursor();
    const Qt::CaseSensitivity cs = (flags & QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (!isReadOnly() && c.hasSelection() && c.selectedText().compare(text, cs) == 0 && selectionAllowsChange()) {
        c.insertText(replacement);
        // Puts the caret behind the replacement, where findNext() starts, so the inserted text is
        // not searched itself.
        setTextCursor(c);
    }
    return findNext(text, flags & ~QTextDocument::FindBackward);
}

int TRichEditControl::replaceAll(const QString &text, const QString &replacement, QTextDocument::FindFlags flags)
{
    if (text.isEmpty() || isReadOnly())
        return 0;
    flags &= ~QTextDocument::FindBackward;
    int count = 0;
    int pos = 0;
    QTextCursor edit(document());
    // The edit block spans the document, so the replacements made through the other cursors are
    // undone in one step.
    edit.beginEditBlock();
    for (;;) {
        QTextCursor found = document()->find(text, pos, flags);
        if (found.isNull())
            break;
        // Each match that touches protected text is asked about separately; a refused one is
        // skipped and not counted.
        if (allowChange(found.selectionStart(), found.selectionEnd())) {
            found.insertText(replacement);
            ++count;
            // Continues behind the inserted text. Replacing "a" with "aa" at position 1 goes on
            // from 3; going on from 1 would find the new text again and never finish.
            pos = found.position();
        } else {
            pos = found.selectionEnd();
        }
    }
    edit.endEditBlock();
    if (count == 0)
        Q_EMIT textNotFound(text);
    return count;
}

// Real anchors in the text come first and work even when detection is off. Otherwise the paragraph
// under the point is searched afresh.
QString TRichEditControl::urlAt(const QPoint &viewportPos) const
{
    const QString anchor = anchorAt(viewportPos);
    if (!anchor.isEmpty())
        return anchor;
    if (!m_autoUrlDetect)
        return {};
    const QTextCursor c = cursorForPosition(viewportPos);
    const QTextBlock block = c.block();
    const int pib = c.positionInBlock();
    for (const auto &[start, length] : findUrls(block.text())) {
        // The end position is included, because a point on the right half of the last letter maps
        // to the position after it.
        if (pib < start || pib > start + length)
            continue;
        QTextCursor a(block), b(block);
        a.setPosition(block.position() + start);
        b.setPosition(block.position() + start + length);
        const QRect ra = cursorRect(a), rb = cursorRect(b);
        // A point in the empty space beside a line also maps to the nearest character, so the
        // point itself must lie within the link's rectangle. A link wrapped over lines has no
        // single rectangle, and there the character position alone decides.
        if (ra.top() == rb.top()
            && (viewportPos.x() < ra.left() || viewportPos.x() > rb.right() || viewportPos.y() < ra.top()
                || viewportPos.y() > ra.bottom()))
            continue;
        return block.text().mid(start, length);
    }
    return {};
}

// Works out in advance which characters the key would change, asks about that range, and leaves
// the edit itself to QTextEdit. The ranges must therefore match what the base class deletes for
// the same key.
void TRichEditControl::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly())
        return QTextEdit::keyPressEvent(event);
    if (event == QKeySequence::Cut) {
        cutToClipboard();
        event->accept();
        return;
    }
    if (event == QKeySequence::Paste) {
        pasteFromClipboard();
        event->accept();
        return;
    }
    const QTextCursor c = textCursor();
    int start = c.selectionStart(), end = c.selectionEnd();
    bool changes = false;
    // Widens the range by the movement the key deletes over. An existing selection is kept as it
    // is, since the key then deletes just that.
    auto extend = [&](QTextCursor::MoveOperation op) {
        if (c.hasSelection())
            return;
        QTextCursor m = c;
        m.movePosition(op, QTextCursor::KeepAnchor);
        start = m.selectionStart();
        end = m.selectionEnd();
    };
    // The word and line shortcuts are tested before the plain keys, because Ctrl+Backspace also
    // has the key code of Backspace and would be taken for a single character.
    if (event == QKeySequence::DeleteStartOfWord) {
        changes = true;
        extend(QTextCursor::PreviousWord);
    } else if (event == QKeySequence::DeleteEndOfWord) {
        changes = true;
        extend(QTextCursor::NextWord);
    } else if (event == QKeySequence::DeleteEndOfLine) {
        changes = true;
        extend(QTextCursor::EndOfLine);
        // At the end of a line the key removes what follows, such as the paragraph break, so the
        // range grows by one. characterCount() includes the final paragraph mark: for "hello" it
        // is 6, and the range is limited to 5.
        if (start == end)
            end = std::min(end + 1, document()->characterCount() - 1);
    } else if (event == QKeySequence::DeleteCompleteLine) {
        changes = true;
        QTextCursor m = c;
        m.movePosition(QTextCursor::StartOfLine);
        m.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        start = std::min(start, m.selectionStart());
        end = std::max(end, m.selectionEnd());
    } else if (event->key() == Qt::Key_Backspace) {
        changes = true;
        if (!c.hasSelection()) {
            // Nothing precedes position 0, so no listener is asked about a key that does nothing.
            if (start == 0)
                changes = false;
            else
                start = start - 1;
        }
    } else if (event == QKeySequence::Delete || event->key() == Qt::Key_Delete) {
        changes = true;
        if (!c.hasSelection()) {
            if (end >= document()->characterCount() - 1)
                changes = false;
            else
                end = end + 1;
        }
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Tab) {
        changes = true;
    } else {
        const QString text = event->text();
        // Ctrl with Alt is how AltGr arrives on Windows, and it types characters such as @, so
        // only Ctrl without Alt counts as a shortcut.
        const bool control = (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier);
        changes = !text.isEmpty() && !control && text.at(0).isPrint();
    }
    if (changes && !allowChange(start, end)) {
        // Accepting the event keeps the refused key from travelling on to the parent widget.
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TRichEditControl::inputMethodEvent(QInputMethodEvent *event)
{
    // Events that only update the composition pass through unasked; the text changes when
    // something is committed or replaced.
    if (!isReadOnly() && (!event->commitString().isEmpty() || event->replacementLength() != 0)) {
        const QTextCursor c = textCursor();
        int start = c.selectionStart(), end = c.selectionEnd();
        if (!c.hasSelection() && event->replacementLength() != 0) {
            // The replacement start is relative to the caret and may be negative: with the caret
            // at 10, a start of -3 and a length of 3 give 7..10.
            start = c.position() + event->replacementStart();
            end = start + event->replacementLength();
        }
        if (!allowChange(start, end)) {
            // Refused: the composition is dropped and nothing reaches the text.
            QInputMethodEvent nothing;
            QTextEdit::inputMethodEvent(&nothing);
            event->accept();
            return;
        }
    }
    QTextEdit::inputMethodEvent(event);
}

bool TRichEditControl::canInsertFromMimeData(const QMimeData *source) const
{
    // Adds to the base class's answer the two kinds that insertFromMimeData() handles itself.
    return !rtfMimeType(source).isEmpty() || source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

void TRichEditControl::insertFromMimeData(const QMimeData *source)
{
    // Paste and drop both end up here, so this one test covers the selection that the inserted
    // content would replace.
    if (isReadOnly() || !source || !selectionAllowsChange())
        return;
    if (const QString rtf = rtfMimeType(source); !rtf.isEmpty()) {
        QTextCursor c = textCursor();
        Rtf::insert(c, source->data(rtf));
        setTextCursor(c);
        ensureCursorVisible();
        return;
    }
    // Copied text can come with a rendered picture of itself, so a picture is inserted only when
    // there is neither HTML nor text.
    if (source->hasImage() && !source->hasHtml() && !source->hasText()) {
        insertPicture(qvariant_cast<QImage>(source->imageData()));
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

QMimeData *TRichEditControl::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return data;
    // RTF alongside Qt's own forms keeps what HTML cannot carry (underline kinds, protected
    // text, tab leaders) when the text is pasted back.
    QTextDocument copy;
    // Text without a font of its own follows the document's default, so the copy needs the same
    // one.
    copy.setDefaultFont(document()->defaultFont());
    QTextCursor(&copy).insertFragment(QTextDocumentFragment(c));
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const QUrl name(f.toImageFormat().name());
                // A fragment carries the names of pictures but not their data, so the images are
                // added to the copy under the same names before the RTF is written.
                copy.addResource(QTextDocument::ImageResource, name,
                                 document()->resource(QTextDocument::ImageResource, name));
            }
        }
    data->setData(QStringLiteral("text/rtf"), Rtf::writeBytes(&copy));
    return data;
}

void TRichEditControl::dropEvent(QDropEvent *event)
{
    if (!isReadOnly()) {
        // A move within the editor also deletes the dragged text, so both the selection and the
        // drop position are checked. A copy, or a drag from elsewhere, changes only the drop
        // position.
        const bool moveHere = (event->source() == this || event->source() == viewport())
            && event->dropAction() == Qt::MoveAction;
        const int at = cursorForPosition(event->position().toPoint()).position();
        if ((moveHere && !selectionAllowsChange()) || !allowChange(at, at)) {
            event->ignore();
            return;
        }
    }
    QTextEdit::dropEvent(event);
}

void TRichEditControl::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_hostMenu) {
        m_hostMenu->exec(event->globalPos());
        return;
    }
    // createStandardContextMenu() hands the menu to the caller, who must delete it.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (!menu)
        return;
    const QTextCursor c = textCursor();
    // Uses touchesProtected() rather than allowChange(), so opening the menu does not ask the
    // listeners. The names compared below are those Qt gives its standard actions.
    const bool selectionProtected = touchesProtected(c.selectionStart(), c.selectionEnd());
    for (QAction *a : menu->actions()) {
        const QString name = a->objectName();
        if (selectionProtected
            && (name == QLatin1String("edit-cut") || name == QLatin1String("edit-delete")
                || name == QLatin1String("edit-paste")))
            a->setEnabled(false);
    }
    menu->exec(event->globalPos());
}

void TRichEditControl::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->position().toPoint();
    m_pressButton = event->button();
    QTextEdit::mousePressEvent(event);
}

void TRichEditControl::mouseMoveEvent(QMouseEvent *event)
{
    QTextEdit::mouseMoveEvent(event);
    // Skipped while a button is held, so the pointer does not change during a selection drag.
    if (event->buttons() == Qt::NoButton)
        viewport()->setCursor(urlAt(event->position().toPoint()).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

void TRichEditControl::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    // Only a press and release of the same button close together counts as a click. From (10, 10)
    // to (13, 12) the distance is 3 + 2 = 5, under Qt's default of 10, so the link is reported; a
    // longer drag selects text instead.
    if (event->button() != m_pressButton
        || (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        return;
    const QString url = urlAt(pos);
    if (!url.isEmpty())
        Q_EMIT urlClick(url, event->button());
}

} // namespace RichEdit
