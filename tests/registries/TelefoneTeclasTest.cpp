// The typing rule of the telephone boxes, as a rule and on a real line edit.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "TelefoneTeclas.h"

namespace {

QString typeAll(const QString &keys, TelefoneTeclas::Variant variant = TelefoneTeclas::Variant::Standard,
                const QString &start = {})
{
    QString text = start;
    for (QChar k : keys)
        text = TelefoneTeclas::apply(text, k, variant);
    return text;
}

} // namespace

TEST(TelefoneTeclas, RuleOverTypedSequences)
{
    using V = TelefoneTeclas::Variant;
    const struct {
        const char *start;
        const char *keys;
        V variant;
        const char *result;
    } cases[] = {
        {"", "14997651234", V::Standard, "(14)99765-1234"}, // eleven digits
        {"", "1433221100", V::Standard, "(14)33221-100"},    // ten: the hyphen still after the fifth
        {"", "1a4-b9 9.", V::Standard, "(14)99"},           // letters and punctuation discarded
        {"", "1", V::Standard, "1"},
        {"", "14", V::Standard, "(14"},
        {"(", "5", V::Standard, "5"},                        // a lone "(" is emptied
        {"(14)99765-1234", "\b", V::Standard, "(14)99765-123"},
        {"(14)9", "\b\b", V::Standard, "(14"},
        {"(1", "\b3", V::Standard, "3"},                     // back to a lone "(", which the digit empties
        {"", "1433221100", V::BlankAfterCode, "(14) 3322-1100"},
        {"(", "5", V::BlankAfterCode, "(5"},                  // the contacts book keeps a lone "("
        {"", "14x", V::BlankAfterCode, "(14"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(typeAll(QString::fromLatin1(c.keys), c.variant, QString::fromLatin1(c.start)),
                  QString::fromLatin1(c.result))
            << c.start << " + " << c.keys;
    }
}

TEST(TelefoneTeclas, FilterOnALineEditWritesThroughTyping)
{
    QLineEdit edit;
    TelefoneTeclas::install(&edit);
    edit.show();
    QSignalSpy edited(&edit, &QLineEdit::textEdited);

    QTest::keyClicks(&edit, QStringLiteral("14a99765x1234"));
    EXPECT_EQ(edit.text(), QStringLiteral("(14)99765-1234"));
    EXPECT_EQ(edit.cursorPosition(), edit.text().size());
    // A bound box writes what textEdited gives: the last one holds the whole text.
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_EQ(edited.last().at(0).toString(), QStringLiteral("(14)99765-1234"));

    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("(14)99765-123"));

    // A lone "(" is emptied by the next digit, also on the box.
    edit.setText(QStringLiteral("("));
    QTest::keyClicks(&edit, QStringLiteral("7"));
    EXPECT_EQ(edit.text(), QStringLiteral("7"));

    // Navigation keys still work; a read-only box is left alone.
    QTest::keyClick(&edit, Qt::Key_Home);
    EXPECT_EQ(edit.cursorPosition(), 0);
    edit.setReadOnly(true);
    QTest::keyClicks(&edit, QStringLiteral("12"));
    EXPECT_EQ(edit.text(), QStringLiteral("7"));
}

TEST(TelefoneTeclas, ContactsVariantOnALineEdit)
{
    QLineEdit edit;
    TelefoneTeclas::install(&edit, TelefoneTeclas::Variant::BlankAfterCode);
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("1433221100"));
    EXPECT_EQ(edit.text(), QStringLiteral("(14) 3322-1100"));
}
