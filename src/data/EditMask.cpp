/*
 * Parses an edit mask into slots, each a literal or an editable position with its character class,
 * required flag and letter case. The other methods walk those slots without changing them.
 * display() lays a stored value out as text with one character per slot, check() judges such text,
 * and stored() turns it back into a value. Text handed to check() and stored() must therefore keep
 * its literals in place, because characters are matched to slots by index.
 */
#include "EditMask.h"

EditMask::EditMask(const QString &maskText)
{
    // Split "<mask>;<save>;<blank>" from the right: the mask itself may hold an escaped ';'.
    QString mask = maskText;
    QStringList tail;
    // "00:00;1;_" loses "_" first and then "1", leaving tail as ("1", "_") and the mask as
    // "00:00". An escaped semicolon, or one at the very start, ends the splitting.
    for (int part = 0; part < 2; ++part) {
        const int semi = mask.lastIndexOf(QLatin1Char(';'));
        if (semi <= 0 || mask.at(semi - 1) == QLatin1Char('\\'))
            break;
        tail.prepend(mask.mid(semi + 1));
        mask.truncate(semi);
    }
    if (tail.size() == 2 && tail.at(1).size() == 1) {
        m_saveLiterals = tail.at(0) != QLatin1String("0");
        m_blank = tail.at(1).at(0);
    } else if (tail.size() == 2) { // "<mask>;<save>" and an empty or odd blank field
        m_saveLiterals = tail.at(0) != QLatin1String("0");
        if (!tail.at(1).isEmpty())
            m_blank = tail.at(1).at(0);
    } else if (tail.size() == 1) {
        // A single trailing field is the save flag, not the blank: "00/00;0" drops literals on
        // saving. Any text but "0" keeps them.
        m_saveLiterals = tail.at(0) != QLatin1String("0");
    }

    Case current = Case::None;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        Slot s;
        s.letterCase = current;
        switch (c.unicode()) {
        // This and the case marks change parser state and use continue, so they add no slot and
        // take no place in the text.
        case '!': m_leadingBlanks = true; continue;
        case '>': current = Case::Upper; continue;
        case '<':
            // "<>" must be recognised as a pair, or its "<" would switch to lower case and its ">"
            // to upper.
            if (i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('>')) {
                current = Case::None;
                ++i;
            } else {
                current = Case::Lower;
            }
            continue;
        case '\\':
            // The escaped character skips the switch: "\0" is a literal zero, not a digit
            // position.
            if (i + 1 < mask.size())
                s.literal = mask.at(++i);
            break;
        case '0': s.kind = Kind::Digit; s.required = true; break;
        case '9': s.kind = Kind::Digit; break;
        case '#': s.kind = Kind::DigitOrSign; break;
        case 'L': s.kind = Kind::Letter; s.required = true; break;
        case 'l': s.kind = Kind::Letter; break;
        case 'A': s.kind = Kind::AlphaNum; s.required = true; break;
        case 'a': s.kind = Kind::AlphaNum; break;
        case 'C': s.kind = Kind::Any; s.required = true; break;
        case 'c': s.kind = Kind::Any; break;
        case '_': s.literal = QLatin1Char(' '); break;
        default: s.literal = c; break;
        }
        m_slots.append(s);
    }
}

// Looks only at the shape, digit slots and colons with at least one colon: "00:00" and "99:99:99"
// qualify, "0000" and "00/00" do not.
bool EditMask::isTimeOfDay() const
{
    bool colon = false;
    for (const Slot &s : m_slots) {
        if (s.kind == Kind::Literal) {
            if (s.literal != QLatin1Char(':'))
                return false;
            colon = true;
        } else if (s.kind != Kind::Digit) {
            return false;
        }
    }
    return colon;
}

QString EditMask::qtInputMask() const
{
    // Literals found here have a meaning in Qt's mask syntax and need a backslash to stand for
    // themselves.
    static const QString qtMeta = QStringLiteral("AaNnXx90DdHhBb#><!\\[]{};");
    QString out;
    Case current = Case::None;
    for (const Slot &s : m_slots) {
        // A case mark is written only when the case changes, and before editable slots only. In
        // Qt's syntax "!" ends case conversion, unlike the "!" this class parses.
        if (s.kind != Kind::Literal && s.letterCase != current) {
            out += s.letterCase == Case::Upper ? QLatin1Char('>')
                   : s.letterCase == Case::Lower ? QLatin1Char('<') : QLatin1Char('!');
            current = s.letterCase;
        }
        switch (s.kind) {
        case Kind::Literal:
            if (qtMeta.contains(s.literal))
                out += QLatin1Char('\\');
            out += s.literal;
            break;
        // Qt's digits are the other way round: 9 is required and 0 optional, so "00:99" becomes
        // "99:00".
        case Kind::Digit: out += s.required ? QLatin1Char('9') : QLatin1Char('0'); break;
        case Kind::DigitOrSign: out += QLatin1Char('#'); break;
        case Kind::Letter: out += s.required ? QLatin1Char('A') : QLatin1Char('a'); break;
        case Kind::AlphaNum: out += s.required ? QLatin1Char('N') : QLatin1Char('n'); break;
        case Kind::Any: out += s.required ? QLatin1Char('X') : QLatin1Char('x'); break;
        }
    }
    return out + QLatin1Char(';') + m_blank;
}

bool EditMask::accepts(const Slot &slot, QChar c) const
{
    switch (slot.kind) {
    case Kind::Literal: return false;
    case Kind::Digit: return c.isDigit();
    case Kind::DigitOrSign: return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case Kind::Letter: return c.isLetter();
    case Kind::AlphaNum: return c.isLetterOrNumber();
    case Kind::Any: return c != m_blank;
    }
    return false;
}

bool EditMask::filled(const Slot &slot, QChar c) const
{
    // A space fills only a slot of kind Any, and not even that when the blank character is itself
    // a space.
    return c != m_blank && !(slot.kind != Kind::Any && c == QLatin1Char(' ')) && accepts(slot, c);
}

QString EditMask::display(const QString &stored) const
{
    QString out(m_slots.size(), m_blank);
    for (int i = 0; i < m_slots.size(); ++i)
        if (m_slots.at(i).kind == Kind::Literal)
            out[i] = m_slots.at(i).literal;

    // The value's characters that go into positions (literals of a stored-with-literals value
    // are matched, not placed).
    QString chars;
    // Blanks and spaces are dropped, so the value's own spacing does not affect where characters
    // land.
    for (QChar c : stored) {
        if (c == m_blank || c == QLatin1Char(' '))
            continue;
        chars += c;
    }
    if (m_saveLiterals) {
        QString kept;
        for (QChar c : chars) {
            bool isLiteral = false;
            for (const Slot &s : m_slots)
                if (s.kind == Kind::Literal && s.literal == c && !c.isLetterOrNumber())
                    isLiteral = true;
            if (!isLiteral)
                kept += c;
        }
        chars = kept;
    }

    QList<int> editable;
    for (int i = 0; i < m_slots.size(); ++i)
        if (m_slots.at(i).kind != Kind::Literal)
            editable.append(i);
    // With "!99/99" and blank "_", "123" is laid out as "_1/23".
    if (m_leadingBlanks && chars.size() < editable.size()) {
        // Optional positions stay blank at the left: fill from the right.
        int ci = chars.size() - 1;
        for (int k = editable.size() - 1; k >= 0 && ci >= 0; --k) {
            const Slot &s = m_slots.at(editable.at(k));
            // Here a refusing slot is passed over and the character is tried further left; the
            // left-to-right fill below drops the character instead.
            if (accepts(s, chars.at(ci)))
                out[editable.at(k)] = chars.at(ci--);
        }
        return out;
    }
    int ci = 0;
    for (int k = 0; k < editable.size() && ci < chars.size(); ++k) {
        const Slot &s = m_slots.at(editable.at(k));
        if (accepts(s, chars.at(ci)))
            out[editable.at(k)] = chars.at(ci++);
        else
            ++ci, --k; // skip a character the position cannot take
    }
    return out;
}

EditMask::Entry EditMask::check(const QString &displayText) const
{
    int filledCount = 0, editable = 0;
    bool missingRequired = false, anyRequired = false;
    for (int i = 0; i < m_slots.size(); ++i) {
        const Slot &s = m_slots.at(i);
        if (s.kind == Kind::Literal)
            continue;
        ++editable;
        anyRequired = anyRequired || s.required;
        // Text shorter than the mask counts its missing positions as unfilled.
        const bool isFilled = i < displayText.size() && filled(s, displayText.at(i));
        if (isFilled)
            ++filledCount;
        else if (s.required)
            missingRequired = true;
    }
    // Tested before the required slots, so an untouched field is Empty rather than Incomplete.
    if (filledCount == 0)
        return Entry::Empty;
    // Without required slots it is all or nothing: "12/__" is Incomplete for "99/99" but Complete
    // for "00/99".
    if (missingRequired || (!anyRequired && filledCount < editable))
        return Entry::Incomplete;
    return Entry::Complete;
}

QString EditMask::stored(const QString &displayText) const
{
    // Keeps the literals of an untouched field from being saved as a value.
    if (check(displayText) == Entry::Empty)
        return {};
    QString out;
    for (int i = 0; i < m_slots.size(); ++i) {
        const Slot &s = m_slots.at(i);
        if (s.kind == Kind::Literal) {
            if (m_saveLiterals)
                out += s.literal;
            continue;
        }
        // Unfilled slots leave no placeholder: "_1/23" is stored as "1/23", or "123" without
        // literals.
        if (i < displayText.size() && filled(s, displayText.at(i))) {
            QChar c = displayText.at(i);
            // Letter case is applied here, not in display(), which shows characters as they were
            // stored.
            if (s.letterCase == Case::Upper)
                c = c.toUpper();
            else if (s.letterCase == Case::Lower)
                c = c.toLower();
            out += c;
        }
    }
    return out.trimmed();
}
