// A rich-text box over an RTF memo column: shown through the codec, written back as RTF when
// the row is posted, never rewritten when untouched.
#include "DataBindings.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "RtfTextBinding.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "rtf/Rtf.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Builds RTF with the same writer the binding is tested against. It seeds row 1 and is called
// again for the comparison, which relies on equal input giving equal text.
QString boldRtf(const QString &text)
{
    QTextDocument doc;
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    QTextCursor(&doc).insertText(text, f);
    return Rtf::write(&doc);
}

class RtfText : public ::testing::Test
{
protected:
    // Runs once for the suite, so a test that alters the table must put it back itself. Nota_Texto
    // allows NULL, which row 3 needs.
    static void SetUpTestSuite()
    {
        TestDatabase::execAsRoot(
            "DROP TABLE IF EXISTS vestrel35_clientes.tst_nota;"
            "CREATE TABLE vestrel35_clientes.tst_nota (Nota_ID BIGINT NOT NULL PRIMARY KEY,"
            " Nota_Titulo VARCHAR(40) NULL, Nota_Texto MEDIUMTEXT NULL)"
            " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci");
    }

    // Gives every test the same three rows, one for each kind of content: RTF, plain text with a
    // CRLF, and NULL. The dataset is opened before the controls are bound, so row 1 is on show
    // when a test starts.
    void SetUp() override
    {
        TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.tst_nota");
        QSqlQuery q(TestDatabase::connection());
        q.prepare("INSERT INTO tst_nota VALUES (?, ?, ?)");
        for (const auto &[id, title, text] : {std::tuple{1, "rtf", boldRtf(QStringLiteral("Entrega até o dia 10"))},
                                              std::tuple{2, "plain", QStringLiteral("Texto simples\r\nsegunda linha")},
                                              std::tuple{3, "vazio", QString()}}) {
            q.addBindValue(id);
            q.addBindValue(QString::fromUtf8(title));
            // A null QString is bound as a null variant of the string type, so row 3 holds SQL
            // NULL and not an empty text.
            q.addBindValue(text.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text));
            ASSERT_TRUE(q.exec());
        }
        conn = makeTestConnection();
        notas = std::make_unique<Dataset>(conn.get());
        // The order by Nota_ID is what lets the tests reach row 2 with one next() and row 3 with
        // two.
        DatasetSql::setSql(*notas, "SELECT * FROM vestrel35_clientes.tst_nota ORDER BY Nota_ID");
        notas->open();
        // The form is the parent of the box, the line edit and the link, so the raw pointers to
        // them are valid only as long as it lives.
        form = std::make_unique<QWidget>();
        memo = new QTextEdit(form.get());
        titulo = new QLineEdit(form.get());
        link = new DataLink(notas.get(), form.get());
        binding = RtfTextBinding::bind(link, memo, "Nota_Texto");
        link->bind(titulo, "Nota_Titulo");
        form->show();
    }

    // Taken down in reverse order of dependence: the form's link refers to the dataset, and the
    // dataset was built on the connection.
    void TearDown() override
    {
        form.reset();
        notas.reset();
        conn.reset();
    }

    // Reads the column over a separate connection, so it shows what was posted and not what the
    // dataset has pending. A NULL column comes back as an empty string.
    static QString stored(int id)
    {
        QSqlQuery q(TestDatabase::connection(QStringLiteral("check")));
        q.prepare("SELECT Nota_Texto FROM tst_nota WHERE Nota_ID = ?");
        q.addBindValue(id);
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0).toString();
    }

    void type(const QString &text)
    {
        memo->setFocus();
        // Each character is sent as the text of a key event without a key code, so letters and
        // blanks need no mapping to keys.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<DbConnection> conn;
    std::unique_ptr<Dataset> notas;
    std::unique_ptr<QWidget> form;
    QTextEdit *memo = nullptr;
    QLineEdit *titulo = nullptr;
    DataLink *link = nullptr;
    RtfTextBinding *binding = nullptr;
};

} // namespace

TEST_F(RtfText, ShowsRtfFormattedAndOtherTextAsItIs)
{
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Entrega até o dia 10"));
    QTextCursor c(memo->document());
    // charFormat() describes the character before the cursor, so position 3 looks at the "t" of
    // "Entrega".
    c.setPosition(3);
    EXPECT_GE(c.charFormat().fontWeight(), QFont::Bold);
    notas->next();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Texto simples\nsegunda linha"));
    notas->next();
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    // Moving through the rows fills the box by program, and that must not count as typing.
    EXPECT_EQ(notas->state(), Dataset::State::Browse);
    notas->close();
    EXPECT_TRUE(memo->toPlainText().isEmpty());
}

TEST_F(RtfText, TypingStartsTheEditAndThePostStoresRtf)
{
    notas->next(); // the plain text becomes RTF once changed
    memo->moveCursor(QTextCursor::End);
    type(QStringLiteral(" e mais"));
    EXPECT_EQ(notas->state(), Dataset::State::Edit);
    QTextCursor c(memo->document());
    c.setPosition(0);
    // Positions 0 to 5 select "Texto". Merging adds italic and leaves the rest of the format
    // alone.
    c.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    c.mergeCharFormat(italic);
    notas->post();

    const QString text = stored(2);
    ASSERT_TRUE(Rtf::isRtf(text));
    QTextDocument doc;
    Rtf::read(text, &doc);
    EXPECT_EQ(Rtf::plainText(&doc), QStringLiteral("Texto simples\nsegunda linha e mais"));
    QTextCursor check(&doc);
    // Position 2 lies inside the word made italic, so the format has survived the write and the
    // read.
    check.setPosition(2);
    EXPECT_TRUE(check.charFormat().fontItalic());
    // Row 1 was shown before the move to row 2, and showing it must not have rewritten it.
    EXPECT_EQ(stored(1), boldRtf(QStringLiteral("Entrega até o dia 10")));
}

TEST_F(RtfText, AnUntouchedTextIsNotRewrittenAndAnEmptiedOneIsStoredEmpty)
{
    // Another field of the row changes: the note stays byte for byte.
    notas->next();
    titulo->setFocus();
    // This key puts the row in edit state through the other field, so the post goes ahead while
    // the box has no change to write.
    QTest::keyClicks(titulo, QStringLiteral("x"));
    notas->post();
    EXPECT_EQ(stored(2), QStringLiteral("Texto simples\r\nsegunda linha"));

    notas->first();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(notas->state(), Dataset::State::Edit);
    notas->post();
    // QString compares null and empty as equal, so this holds for both an empty text and NULL.
    EXPECT_EQ(stored(1), QString());
}

TEST_F(RtfText, CancelShowsTheStoredTextAndARefusedChangeIsUndone)
{
    type(QStringLiteral("abc "));
    notas->cancel();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Entrega até o dia 10"));

    // With automatic editing off, typing can no longer start an edit: the box turns read-only and
    // the row stays in browse state.
    link->setAutoEdit(false);
    type(QStringLiteral("abc"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Entrega até o dia 10"));
    EXPECT_EQ(notas->state(), Dataset::State::Browse);
    EXPECT_TRUE(memo->isReadOnly());
}

TEST_F(RtfText, ATextTheColumnCannotHoldStopsThePostAndStaysInTheBox)
{
    // The guard restores the column when the test body ends, even if a check ends it early; the
    // table is created only once, so later tests would otherwise get the narrow column.
    const auto restore = qScopeGuard(
        [] { TestDatabase::execAsRoot("ALTER TABLE vestrel35_clientes.tst_nota MODIFY Nota_Texto MEDIUMTEXT NULL"); });
    TestDatabase::execAsRoot("ALTER TABLE vestrel35_clientes.tst_nota MODIFY Nota_Texto VARCHAR(300) NULL");
    // Opened again so that the dataset works on the table as altered.
    notas->close();
    notas->open();
    const QString before = stored(1);
    memo->moveCursor(QTextCursor::End);
    // The 20 characters of the note and these 300 already make 320, over the column's 300 before
    // any RTF markup is added.
    type(QString(300, QLatin1Char('x')));
    EXPECT_THROW(notas->post(), AppError);
    // The failed post leaves the row in edit state with the typed text in the box, so the user can
    // shorten it and post again.
    EXPECT_EQ(notas->state(), Dataset::State::Edit);
    EXPECT_EQ(stored(1), before);
    EXPECT_TRUE(memo->toPlainText().endsWith(QString(300, QLatin1Char('x'))));
}
