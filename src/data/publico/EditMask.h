#pragma once
#include <QChar>
#include <QList>
#include <QString>

// An edit mask in the notation the stored layouts use: "<mask>;<save literals>;<blank>", for
// example "99.999-999;0; " (postal code, punctuation not stored) or "!90:00;1;_" (a time).
// Mask characters: 0 digit required, 9 digit optional, # digit or sign optional, L/l letter
// required/optional, A/a letter or digit required/optional, C/c any character
// required/optional, > upper case from here, < lower case, <> no case change, ! optional
// positions shown as leading blanks, \ the next character is a literal, _ a literal blank;
// anything else is a literal. ";0" means the literals are not stored.
//
// An entry is complete when every required position is filled. A mask made only of optional
// positions is a template (the postal code): it takes all of its positions or none, so that a
// half-typed value is never stored.
class EditMask
{
public:
    enum class Entry { Empty, Complete, Incomplete };

    EditMask() = default;
    explicit EditMask(const QString &maskText);

    bool isNull() const { return m_slots.isEmpty(); }
    bool savesLiterals() const { return m_saveLiterals; }
    QChar blank() const { return m_blank; }

    // A time of day: digit positions and ':' only ("!90:00", "00:00:00").
    bool isTimeOfDay() const;

    // The equivalent QLineEdit::setInputMask() text (blank character included).
    QString qtInputMask() const;

    // The full display text (one character per position, m_blank where nothing is typed)
    // for a stored value.
    QString display(const QString &stored) const;

    // How complete a display text is, and the value to store for it: the typed characters
    // (with the literals when the mask stores them), empty for an empty entry.
    Entry check(const QString &displayText) const;
    QString stored(const QString &displayText) const;

private:
    enum class Kind { Literal, Digit, DigitOrSign, Letter, AlphaNum, Any };
    enum class Case { None, Upper, Lower };
    struct Slot
    {
        Kind kind = Kind::Literal;
        bool required = false;
        QChar literal;
        Case letterCase = Case::None;
    };
    bool accepts(const Slot &slot, QChar c) const;
    bool filled(const Slot &slot, QChar c) const;

    QList<Slot> m_slots;
    bool m_saveLiterals = true;
    bool m_leadingBlanks = false;
    QChar m_blank = QLatin1Char('_');
};
