#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include "RtfFormatProperties.h"

class QTextEdit;

// The text and paragraph attributes of the rich-edit control, in the rich edit's own terms
// (whole points, alignment and underline codes), read from and written to a QTextEdit.
namespace RichEdit {

// The version of the rich-edit library the editor stands for. 4: justify, superscript,
// subscript, paragraph spacing, every tab alignment and every tab leader are available.
// A variable (not a constant) so the lower levels can still be exercised.
inline int RichEditVersion = 4;

// Paragraph alignment codes of the rich edit.
enum Alignment : int { AlignLeftCode = 0, AlignRightCode = 1, AlignCenterCode = 2, AlignJustifyCode = 3 };

// Numbering of a paragraph: none or bullets.
enum Numbering : int { NumberingNone = 0, NumberingBullet = 1 };

// Subscript style of characters.
enum SubscriptStyle : int { SubscriptNone = 0, Subscript = 1, Superscript = 2 };

// Character attributes of a rich-edit control: either of the selection (SelAttributes) or
// of the word at the caret (WordAttributes). Both read the selection's start (or the caret's
// insertion format when nothing is selected). Writing with nothing selected: the selection
// kind changes the insertion format only; the word kind formats the whole word at the caret
// (and the insertion format), or the insertion format alone when the caret is not in a word.
class TTextAttributes
{
public:
    enum Kind { Selection, Word };
    TTextAttributes(QTextEdit *edit, Kind kind) : m_edit(edit), m_kind(kind) {}

    bool bold() const;
    void setBold(bool on);
    bool italic() const;
    void setItalic(bool on);
    bool underline() const;                 // the underline style bit
    void setUnderline(bool on);
    bool strikeOut() const;
    void setStrikeOut(bool on);
    int underlineType() const;              // 0 none .. 9 thick
    void setUnderlineType(int type);
    QString name() const;
    void setName(const QString &name);
    int size() const;                       // whole points
    void setSize(int points);
    QColor color() const;                   // invalid: the automatic colour
    void setColor(const QColor &color);
    SubscriptStyle subscriptStyle() const;
    void setSubscriptStyle(SubscriptStyle style);
    bool isProtected() const;
    void setProtected(bool on);

    // Name, size, style bits and colour as a font dialog shows them.
    QFont font() const;
    void assignFont(const QFont &font);

    QTextCharFormat format() const;
    void merge(const QTextCharFormat &modifier);

private:
    QTextEdit *m_edit;
    Kind m_kind;
};

// Paragraph attributes of a rich-edit control: read from the paragraph at the selection's
// start, written to every paragraph the selection touches. Lengths in whole points.
class TParaAttributes
{
public:
    explicit TParaAttributes(QTextEdit *edit) : m_edit(edit) {}

    int firstIndent() const;    // the first line's distance from the left edge
    void setFirstIndent(int points);
    int leftIndent() const;     // the following lines' distance from the first line
    void setLeftIndent(int points);
    int rightIndent() const;
    void setRightIndent(int points);
    Alignment alignment() const;
    void setAlignment(Alignment alignment);
    Numbering numbering() const;
    void setNumbering(Numbering numbering);
    int spaceBefore() const;
    void setSpaceBefore(int points);
    int spaceAfter() const;
    void setSpaceAfter(int points);
    int lineSpacing() const;    // the stored spacing, whatever the rule
    void setLineSpacing(int value);
    RtfFormat::LineRule lineSpacingRule() const;
    void setLineSpacingRule(RtfFormat::LineRule rule);
    // Rule and spacing together (a rule that needs a spacing cannot be set before it).
    void setLineSpacing(RtfFormat::LineRule rule, int value);
    QList<RtfFormat::TabStop> tabs() const;
    void setTabs(const QList<RtfFormat::TabStop> &tabs);

    QTextBlockFormat format() const;
    QTextEdit *editor() const { return m_edit; }

private:
    template <typename F> void modify(F &&change);
    QTextEdit *m_edit;
};

} // namespace RichEdit
