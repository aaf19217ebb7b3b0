#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextCursor;
class QTextDocument;

// The program's RTF codec over QTextDocument: documents, models, prescriptions and contracts
// are stored as RTF in memo columns, and the rich-text editor shows them in a QTextDocument.
//
// The reader takes what the editor and the earlier rich-edit control store: paragraphs, fonts,
// sizes, colours, bold, italic, strike-out, every underline kind, superscript and subscript,
// alignment, bullets and numbering, indents, spacing, line spacing, tab stops (with bar tabs and
// leaders), pictures (PNG, JPEG and bitmaps; metafiles best-effort), protected and hidden text,
// code-page escapes and Unicode escapes. Malformed or truncated RTF loads what can be read; the
// reader never fails. Text that is not RTF loads as plain text.
//
// Lengths in the document are Qt's pixels at 96 dpi, RTF's twips converted by the helpers of
// RtfFormatProperties.h (which also holds the custom properties).
namespace Rtf {

// True when the text is RTF (begins, after blanks, with "{\rtf").
bool isRtf(QStringView text);
bool isRtf(const QByteArray &data);

// Replaces the document's content with the RTF (or plain text) given. A QString holds the
// RTF as the database gives it (characters beyond ASCII taken as they are); a QByteArray
// holds a file or clipboard's bytes (bytes beyond ASCII in the document's code page; plain
// text that is not RTF is taken as UTF-8 when it is valid UTF-8, else as Windows-1252).
void read(const QString &text, QTextDocument *document);
void read(const QByteArray &data, QTextDocument *document);

// Inserts RTF (or plain text) at the cursor, replacing its selection, as a paste does: the
// first paragraph joins the cursor's paragraph, the following ones bring their own format.
void insert(QTextCursor &cursor, const QString &text);
void insert(QTextCursor &cursor, const QByteArray &data);

// The document as RTF (code page 1252, Unicode escapes beyond it). Pure ASCII, so the
// QString and the QByteArray forms hold the same characters.
QString write(const QTextDocument *document);
QByteArray writeBytes(const QTextDocument *document);

// The text of RTF (or of plain text) without its formatting: paragraphs and line breaks as
// "\n", tabs kept, pictures left out, non-breaking spaces as spaces; the same text as
// QTextDocument::toPlainText() of the read document, without its object characters.
QString plainText(const QString &text);
// The same, one entry per paragraph or line (an empty text gives no lines).
QStringList plainLines(const QString &text);

// Plain text of a document, with the same conventions.
QString plainText(const QTextDocument *document);

// True when the text holds nothing but blanks, tabs and line ends (characters up to the
// space), the forms' "no text" check: a picture or a no-break space is content.
bool isBlank(const QString &text);
bool isBlank(const QTextDocument *document);

} // namespace Rtf
