#pragma once
// The typing rule of the registries' telephone boxes: only digits are taken, and the
// punctuation is put in as the number is typed, so eleven digits give "(DD)NNNNN-NNNN".
//
//   TelefoneTeclas::install(editFone1);                                   // most registries
//   TelefoneTeclas::install(editFone, TelefoneTeclas::Variant::BlankAfterCode); // the contacts book
//
// Backspace passes untouched; any other key that is not a digit is discarded. Before a digit
// is added, by the length of the text: 1 -> "(" put in front (a lone "(" is emptied instead,
// except in the contacts book's variant, which keeps it); 3 -> ")" appended (") " in the
// contacts book's variant); 9 -> "-" appended. After a change the caret goes to the end.
#include <QChar>
#include <QObject>
#include <QString>

class QLineEdit;

namespace TelefoneTeclas {

enum class Variant {
    Standard,       // ")" after the area code; a lone "(" is emptied by the next digit
    BlankAfterCode, // ") " after the area code; a lone "(" stays
};

// The text a box holds after `key` is typed with the caret at the end of `text`.
// QChar(u'\b') stands for Backspace.
QString apply(const QString &text, QChar key, Variant variant = Variant::Standard);

// The change the rule makes to the text before a digit is added (the text itself when none).
QString beforeDigit(const QString &text, Variant variant = Variant::Standard);

// Watches a line edit's keys with the rule; owned by the edit.
class Filter : public QObject
{
public:
    Filter(QLineEdit *edit, Variant variant);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
    Variant m_variant;
};

// Installs the rule on a line edit.
Filter *install(QLineEdit *edit, Variant variant = Variant::Standard);

} // namespace TelefoneTeclas
