/*
 * Reads and writes the character and paragraph formatting of a QTextEdit, converting between Qt's
 * formats and whole points or codes. Character setters put just the properties to change into a
 * QTextCharFormat and pass it to merge(), which picks the target: the selection, the word at the
 * caret or the insertion format. Removing a colour takes a separate path, since a merge can add or
 * overwrite properties but not delete them. Paragraph setters hand a callable to modify(), which
 * runs it on the touched blocks; numbering walks the blocks itself because it changes list
 * membership. Nothing is cached, so the editor must outlive these objects.
 */
#include "RichEditAttributes.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <algorithm>
#include <cmath>

namespace RichEdit {

// ---- Character attributes ----

QTextCharFormat TTextAttributes::format() const
{
    QTextCursor cursor = m_edit->textCursor();
    if (cursor.hasSelection()) {
        // The first selected character: the format before the position just after it.
        QTextCursor first(m_edit->document());
        // With characters 5 to 8 selected, selectionStart() is 5 and the cursor goes to 6. At 5 it
        // would report character 4, which lies outside the selection.
        first.setPosition(cursor.selectionStart() + 1);
        return first.charFormat();
    }
    return m_edit->currentCharFormat();
}

// Touches just the properties present in modifier, so a selection with mixed fonts keeps them when
// it is made bold. A selection takes precedence over the kind: the word at the caret matters only
// when nothing is selected.
void TTextAttributes::merge(const QTextCharFormat &modifier)
{
    QTextCursor cursor = m_edit->textCursor();
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(modifier);
        return;
    }
    if (m_kind == Word) {
        QTextCursor word = cursor;
        word.select(QTextCursor::WordUnderCursor);
        // A word is letters and digits; a run of blanks or punctuation is not one.
        const QString text = word.selectedText();
        const bool isWord = !text.isEmpty()
            && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
        if (isWord)
            word.mergeCharFormat(modifier);
    }
    // Reached for both kinds, so text typed next at the caret matches the word just changed. The
    // word was formatted through a copy of the cursor, so the user's caret does not move or gain a
    // selection.
    m_edit->mergeCurrentCharFormat(modifier);
}

// Weights heavier than Bold count as bold too; setBold(true) brings such text to Bold itself.
bool TTextAttributes::bold() const { return format().fontWeight() >= QFont::Bold; }
void TTextAttributes::setBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    merge(f);
}

bool TTextAttributes::italic() const { return format().fontItalic(); }
void TTextAttributes::setItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    merge(f);
}

bool TTextAttributes::underline() const { return RtfFormat::underline(format()) != RtfFormat::UnderlineNone; }
void TTextAttributes::setUnderline(bool on)
{
    // Setting the bit keeps a kind already chosen; clearing it removes the underline.
    const int kind = underlineType();
    // A matching state is still written, because the getter looks at the first selected character
    // alone. If that one is thick and the rest are plain, setUnderline(true) spreads the thick
    // underline over the whole selection.
    if (on == (kind != RtfFormat::UnderlineNone))
        return setUnderlineType(kind);
    setUnderlineType(on ? RtfFormat::UnderlineSingle : RtfFormat::UnderlineNone);
}

bool TTextAttributes::strikeOut() const { return format().fontStrikeOut(); }
void TTextAttributes::setStrikeOut(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    merge(f);
}

int TTextAttributes::underlineType() const { return RtfFormat::underline(format()); }
void TTextAttributes::setUnderlineType(int type)
{
    if (type < RtfFormat::UnderlineNone || type > RtfFormat::UnderlineThick)
        return;
    QTextCharFormat f;
    RtfFormat::setUnderline(f, static_cast<RtfFormat::Underline>(type));
    merge(f);
}

QString TTextAttributes::name() const
{
    const QTextCharFormat f = format();
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.first();
    return f.font().family();
}

void TTextAttributes::setName(const QString &name)
{
    if (name.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    merge(f);
}

// Tries three sources in turn: the size set in the format, the font the format yields, then the
// document's default font. The first reads 0 when unset, and a font sized in pixels reports -1.
// The cast drops the fraction, so 10.5 reads as 10; if all three fail, the result is not positive.
int TTextAttributes::size() const
{
    const QTextCharFormat f = format();
    double points = f.fontPointSize();
    if (points <= 0)
        points = f.font().pointSizeF();
    if (points <= 0)
        points = m_edit->document()->defaultFont().pointSizeF();
    return static_cast<int>(points);
}

void TTextAttributes::setSize(int points)
{
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    merge(f);
}

QColor TTextAttributes::color() const
{
    const QTextCharFormat f = format();
    // An absent property and an explicit empty brush both count as automatic. Without this test
    // the black of a default brush would be reported as a chosen colour.
    if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
        return {};
    return f.foreground().color();
}

// Removes the colour of the characters start..end, so they follow the automatic colour.
static void clearForeground(QTextDocument *doc, int start, int end)
{
    struct Run { int start, end; QTextCharFormat format; };
    // The runs are collected before anything is changed, because setting a format can split or
    // join fragments under the iterator. Positions stay right in the second pass, since no text is
    // added or removed.
    QList<Run> runs;
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            // Clips the fragment to the range. With a range of 5..12 and a fragment at 3..8, the
            // run is 5..8, and characters 3 and 4 keep their colour.
            const int s = std::max(start, fr.position()), e = std::min(end, fr.position() + fr.length());
            if (s < e) {
                QTextCharFormat f = fr.charFormat();
                f.clearForeground();
                runs.append({s, e, f});
            }
        }
    QTextCursor c(doc);
    c.beginEditBlock();
    for (const Run &r : runs) {
        c.setPosition(r.start);
        c.setPosition(r.end, QTextCursor::KeepAnchor);
        // Replaces the whole format, as a merge would leave the old colour in place. This is why
        // each run carries a full copy of its own format: one shared format would flatten fonts
        // and styles across the range.
        c.setCharFormat(r.format);
    }
    c.endEditBlock();
}

void TTextAttributes::setColor(const QColor &color)
{
    if (color.isValid()) {
        QTextCharFormat f;
        f.setForeground(color);
        merge(f);
        return;
    }
    QTextCursor cursor = m_edit->textCursor();
    if (cursor.hasSelection()) {
        clearForeground(m_edit->document(), cursor.selectionStart(), cursor.selectionEnd());
        return;
    }
    if (m_kind == Word) {
        QTextCursor word = cursor;
        word.select(QTextCursor::WordUnderCursor);
        if (word.hasSelection())
            clearForeground(m_edit->document(), word.selectionStart(), word.selectionEnd());
    }
    // The insertion format is replaced as a whole here, so it starts from the current one and
    // loses just the colour.
    QTextCharFormat f = m_edit->currentCharFormat();
    f.clearForeground();
    m_edit->setCurrentCharFormat(f);
}

SubscriptStyle TTextAttributes::subscriptStyle() const
{
    switch (format().verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript: return Superscript;
    case QTextCharFormat::AlignSubScript: return Subscript;
    default: return SubscriptNone;
    }
}

void TTextAttributes::setSubscriptStyle(SubscriptStyle style)
{
    QTextCharFormat f;
    f.setVerticalAlignment(style == Superscript ? QTextCharFormat::AlignSuperScript
                           : style == Subscript ? QTextCharFormat::AlignSubScript
                                                : QTextCharFormat::AlignNormal);
    merge(f);
}

bool TTextAttributes::isProtected() const { return format().boolProperty(RtfFormat::Protected); }
void TTextAttributes::setProtected(bool on)
{
    QTextCharFormat f;
    // Turning protection off stores false instead of removing the property, which a merge could
    // not do. boolProperty() reads false and absent alike.
    f.setProperty(RtfFormat::Protected, on);
    merge(f);
}

QFont TTextAttributes::font() const
{
    QFont font(name());
    // size() can return zero or less when no source states a point size, and QFont requires a
    // positive one.
    font.setPointSize(std::max(1, size()));
    font.setBold(bold());
    font.setItalic(italic());
    font.setUnderline(underline());
    font.setStrikeOut(strikeOut());
    return font;
}

// Puts all traits into one modifier, so they reach the target in a single merge(). The text's
// colour is left alone, as a QFont has none.
void TTextAttributes::assignFont(const QFont &font)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{font.family()});
    // A font sized in pixels reports -1, and the text then keeps its present size. Otherwise the
    // size is rounded to whole points: 11.6 is stored as 12.
    if (font.pointSizeF() > 0)
        f.setFontPointSize(std::round(font.pointSizeF()));
    f.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(font.italic());
    f.setFontStrikeOut(font.strikeOut());
    // A QFont knows just underlined or not, so the present kind is read first and carried over. A
    // thick underline stays thick if the new font is underlined; plain text gets a single one.
    const int kind = underlineType();
    RtfFormat::setUnderline(f, font.underline() ? static_cast<RtfFormat::Underline>(
                                   kind != RtfFormat::UnderlineNone ? kind : RtfFormat::UnderlineSingle)
                                                : RtfFormat::UnderlineNone);
    merge(f);
}

// ---- Paragraph attributes ----

QTextBlockFormat TParaAttributes::format() const
{
    const QTextCursor cursor = m_edit->textCursor();
    return m_edit->document()->findBlock(cursor.selectionStart()).blockFormat();
}

// Changes a copy of each block's format and writes it back, from the block holding the selection's
// start through the block holding its end. With no selection both are the caret's block. A
// selection that ends at the very start of a paragraph includes that paragraph. The edit block
// makes the whole change one undo step.
template <typename F> void TParaAttributes::modify(F &&change)
{
    QTextCursor cursor = m_edit->textCursor();
    QTextDocument *doc = m_edit->document();
    QTextBlock block = doc->findBlock(cursor.selectionStart());
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (;;) {
        QTextBlockFormat f = block.blockFormat();
        change(f);
        edit.setPosition(block.position());
        // setBlockFormat() replaces rather than merges, so a property that the change removed
        // really goes away.
        edit.setBlockFormat(f);
        if (block == last || !block.isValid())
            break;
        block = block.next();
    }
    edit.endEditBlock();
}

// Truncates towards zero after a tiny nudge away from it, so a result that arithmetic left just
// short of a whole number is not read one too low: 11.9999999999 gives 12, 11.9 gives 11 and
// -11.9999999999 gives -12.
static int points(double value) { return static_cast<int>(std::trunc(value + (value >= 0 ? 1e-9 : -1e-9))); }

// A change of one part of a paragraph's format (its indents, spacing or line spacing) read and
// written through the part's helpers.
template <typename Part, typename Change>
static auto partChange(Part (*get)(const QTextBlockFormat &), void (*set)(QTextBlockFormat &, Part), Change change)
{
    // Captures by value, since the lambda is used after this function has returned. Reading the
    // part, changing it and writing it back lets one field change while the other fields keep what
    // get() returned.
    return [get, set, change](QTextBlockFormat &f) {
        Part part = get(f);
        change(part);
        set(f, part);
    };
}

// Takes a pointer to member, so one helper serves the first, left and right indents.
static auto indentChange(double RtfFormat::Indents::*field, int value)
{
    return partChange(RtfFormat::indents, RtfFormat::setIndents,
                      [field, value](RtfFormat::Indents &in) { in.*field = value; });
}

static auto spacingChange(double RtfFormat::Spacing::*field, int value)
{
    return partChange(RtfFormat::spacing, RtfFormat::setSpacing,
                      [field, value](RtfFormat::Spacing &s) { s.*field = value; });
}

int TParaAttributes::firstIndent() const { return points(RtfFormat::indents(format()).first); }
void TParaAttributes::setFirstIndent(int value) { modify(indentChange(&RtfFormat::Indents::first, value)); }

int TParaAttributes::leftIndent() const { return points(RtfFormat::indents(format()).left); }
void TParaAttributes::setLeftIndent(int value) { modify(indentChange(&RtfFormat::Indents::left, value)); }

int TParaAttributes::rightIndent() const { return points(RtfFormat::indents(format()).right); }
void TParaAttributes::setRightIndent(int value) { modify(indentChange(&RtfFormat::Indents::right, value)); }

Alignment TParaAttributes::alignment() const
{
    // The mask drops the vertical flags but lets AlignAbsolute through, so single bits are tested
    // instead of comparing whole values. A paragraph with no horizontal flag reads as left.
    const Qt::Alignment a = format().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        return AlignJustifyCode;
    if (a & Qt::AlignHCenter)
        return AlignCenterCode;
    if (a & Qt::AlignRight)
        return AlignRightCode;
    return AlignLeftCode;
}

void TParaAttributes::setAlignment(Alignment alignment)
{
    // AlignAbsolute keeps left and right physical; without it Qt swaps them in right-to-left
    // paragraphs. An unknown code ends up as left.
    Qt::Alignment a = Qt::AlignLeft | Qt::AlignAbsolute;
    switch (alignment) {
    case AlignRightCode: a = Qt::AlignRight | Qt::AlignAbsolute; break;
    case AlignCenterCode: a = Qt::AlignHCenter; break;
    case AlignJustifyCode: a = Qt::AlignJustify; break;
    default: break;
    }
    modify([a](QTextBlockFormat &f) { f.setAlignment(a); });
}

Numbering TParaAttributes::numbering() const
{
    const QTextCursor cursor = m_edit->textCursor();
    const QTextBlock block = m_edit->document()->findBlock(cursor.selectionStart());
    // Membership of a list is enough, whatever its style, so a numbered list is reported as
    // bullets too.
    return block.textList() ? NumberingBullet : NumberingNone;
}

void TParaAttributes::setNumbering(Numbering numbering)
{
    QTextCursor cursor = m_edit->textCursor();
    QTextDocument *doc = m_edit->document();
    QTextBlock block = doc->findBlock(cursor.selectionStart());
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    // Edit blocks belong to the document, so the changes made below through other cursors and
    // through the lists join this one undo step.
    cursor.beginEditBlock();
    if (numbering == NumberingBullet) {
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListDisc);
        // Join the bullet list of the paragraph above, as the rich edit continues a bullet run.
        QTextList *list = block.previous().isValid() ? block.previous().textList() : nullptr;
        if (list && list->format().style() != QTextListFormat::ListDisc)
            list = nullptr;
        for (;;) {
            // Paragraphs already in a list stay in it. With A plain, B listed, C plain and no
            // bullet list above A, A starts a new list, B is passed over and C joins the list of
            // A.
            if (!block.textList()) {
                if (!list) {
                    QTextCursor c(block);
                    list = c.createList(lf);
                } else {
                    list->add(block);
                }
            }
            if (block == last || !block.isValid())
                break;
            block = block.next();
        }
    } else {
        for (;;) {
            if (QTextList *list = block.textList()) {
                list->remove(block);
                QTextCursor c(block);
                // The format is read after remove(): an earlier copy would still refer to the
                // list, and writing it back would rejoin it. remove() moves the list's indent onto
                // the paragraph, so the indent is reset to bring the text back to the margin.
                QTextBlockFormat f = block.blockFormat();
                f.setIndent(0);
                c.setBlockFormat(f);
            }
            if (block == last || !block.isValid())
                break;
            block = block.next();
        }
    }
    cursor.endEditBlock();
}

int TParaAttributes::spaceBefore() const { return points(RtfFormat::spacing(format()).before); }
void TParaAttributes::setSpaceBefore(int value) { modify(spacingChange(&RtfFormat::Spacing::before, value)); }

int TParaAttributes::spaceAfter() const { return points(RtfFormat::spacing(format()).after); }
void TParaAttributes::setSpaceAfter(int value) { modify(spacingChange(&RtfFormat::Spacing::after, value)); }

int TParaAttributes::lineSpacing() const { return points(RtfFormat::lineSpacing(format()).value); }
void TParaAttributes::setLineSpacing(int value)
{
    modify(partChange(RtfFormat::lineSpacing, RtfFormat::setLineSpacing,
                      [value](RtfFormat::LineSpacing &s) { s.value = value; }));
}

RtfFormat::LineRule TParaAttributes::lineSpacingRule() const { return RtfFormat::lineSpacing(format()).rule; }
void TParaAttributes::setLineSpacingRule(RtfFormat::LineRule rule)
{
    modify(partChange(RtfFormat::lineSpacing, RtfFormat::setLineSpacing,
                      [rule](RtfFormat::LineSpacing &s) { s.rule = rule; }));
}

void TParaAttributes::setLineSpacing(RtfFormat::LineRule rule, int value)
{
    // Replaces the stored pair outright, while the two setters above read it and change one half.
    modify([rule, value](QTextBlockFormat &f) { RtfFormat::setLineSpacing(f, {rule, double(value)}); });
}

QList<RtfFormat::TabStop> TParaAttributes::tabs() const { return RtfFormat::tabStops(format()); }
void TParaAttributes::setTabs(const QList<RtfFormat::TabStop> &tabs)
{
    // Capturing the list by reference works because modify() has run the change on all blocks
    // before it returns.
    modify([&tabs](QTextBlockFormat &f) { RtfFormat::setTabStops(f, tabs); });
}

} // namespace RichEdit
