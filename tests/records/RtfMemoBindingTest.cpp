// The editor bound to an RTF memo column: what the row holds is shown, and what the user
// writes reaches the database as RTF when the row is posted.
#include <gtest/gtest.h>

#include "DatasetSql.h"
#include "QtPrinters.h"

#include <QLabel>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTextDocument>
#include <QToolButton>

#include "DataBindings.h"
#include "DbConnection.h"
#include "EditorHost.h"
#include "RtfMemoBinding.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "VestrelConstants.h"
#include "rtf/Rtf.h"

namespace RtfMemoBindingCasos {

using namespace RichEdit;

namespace {

// Text and weight go through Rtf::write, so the seeded rows hold complete RTF. The same call with
// the same arguments also gives the string that a row nobody touched is later compared with,
// character by character.
QString rtfOf(const QString &text, bool bold)
{
    QTextDocument doc;
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    QTextCursor(&doc).insertText(text, f);
    return Rtf::write(&doc);
}

// Each test starts with two rows, a bold one with Mod_ID 1 and a plain one with Mod_ID 2, read
// through a dataset of its own and shown in an editor host. What the tests check in the database
// is read by stored(), never through that dataset.
class RtfMemo : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Dropping first discards a table that an interrupted run left behind, perhaps still with
        // the narrowed column of the last test.
        TestDatabase::execAsRoot(
            "DROP TABLE IF EXISTS vestrel35_clientes.tst_editor_modelo;"
            "CREATE TABLE vestrel35_clientes.tst_editor_modelo (Mod_ID BIGINT NOT NULL PRIMARY KEY,"
            " Mod_Titulo VARCHAR(60) NOT NULL, Mod_Texto MEDIUMTEXT NOT NULL)"
            " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci");
    }

    void SetUp() override
    {
        // The table is made once for the suite, so the rows are replaced before each test; a post
        // made by one test is not seen by the next.
        TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.tst_editor_modelo");
        QSqlDatabase db = TestDatabase::connection();
        QSqlQuery q(db);
        q.prepare("INSERT INTO tst_editor_modelo VALUES (?, ?, ?)");
        for (const auto &[id, title, text] : {std::tuple{1, "Receita", rtfOf("Tomar 1 comprimido", true)},
                                              std::tuple{2, "Atestado", rtfOf("Atesto para os devidos fins", false)}}) {
            // The marks are filled by position, so the binding order must follow the table's
            // columns: id, title, text.
            q.addBindValue(id);
            q.addBindValue(QString::fromUtf8(title));
            q.addBindValue(text);
            ASSERT_TRUE(q.exec());
        }

        DbConnectionSettings s;
        s.socket = TestDatabase::server().socket;
        s.user = QString::fromUtf8(VestrelConstants::VESTREL_DB_USER);
        s.password = QString::fromUtf8(VestrelConstants::VESTREL_DB_PASSWORD);
        s.database = QStringLiteral("vestrel35_clientes");
        s.compress = false;
        conn = std::make_unique<DbConnection>();
        conn->setSettings(s);
        modelos = std::make_unique<Dataset>(conn.get());
        // The order makes the bold row current after open() and the plain one the target of
        // next().
        DatasetSql::setSql(*modelos, "SELECT * FROM vestrel35_clientes.tst_editor_modelo ORDER BY Mod_ID");
        DatasetSql::setUpdateTable(*modelos, "vestrel35_clientes.tst_editor_modelo", {"Mod_ID"});
        modelos->open();
        host = std::make_unique<EditorHost>(RichEditorHostSettings::CadastroModelo());
        link = new DataLink(modelos.get(), host->dialog.get());
        binding = RtfMemoBinding::bind(link, host->frame, "Mod_Texto");
    }

    void TearDown() override
    {
        // Reverse order of creation: the link holds a pointer to the dataset and the dataset one
        // to the connection, so the editor goes first and the connection last.
        host.reset();
        modelos.reset();
        conn.reset();
    }

    QString stored(int id) const
    {
        // A second connection reads what the database really holds, not what the dataset keeps in
        // memory.
        QSqlQuery q(TestDatabase::connection(QStringLiteral("check")));
        q.prepare("SELECT Mod_Texto FROM tst_editor_modelo WHERE Mod_ID = ?");
        q.addBindValue(id);
        EXPECT_TRUE(q.exec() && q.next());
        return q.value(0).toString();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<DbConnection> conn;
    std::unique_ptr<Dataset> modelos;
    std::unique_ptr<EditorHost> host;
    DataLink *link = nullptr;
    RtfMemoBinding *binding = nullptr;
};

// Loading a row must not count as the user's work: there is nothing to undo and the dataset stays
// in Browse.
TEST_F(RtfMemo, ShowsTheRowsTextAndFollowsTheCurrentRow)
{
    EXPECT_EQ(host->text(), QStringLiteral("Tomar 1 comprimido"));
    EXPECT_GE(host->charAt(2).fontWeight(), QFont::Bold);
    EXPECT_FALSE(host->frame->UndoBtn->isEnabled());
    EXPECT_EQ(host->frame->statusPanel(2)->text(), QString());
    EXPECT_EQ(modelos->state(), Dataset::State::Browse);
    modelos->next();
    EXPECT_EQ(host->text(), QStringLiteral("Atesto para os devidos fins"));
    EXPECT_FALSE(host->charAt(2).fontWeight() >= QFont::Bold);
}

TEST_F(RtfMemo, TypingStartsTheEditAndThePostStoresRtf)
{
    host->setCaret(host->text().size());
    host->type(QStringLiteral(" ao dia"));
    EXPECT_EQ(modelos->state(), Dataset::State::Edit);
    // From position 0, five characters cover "Tomar", so the italic joins the bold the text
    // already had and both have to survive the round trip.
    host->select(0, 5);
    QTest::mouseClick(host->frame->ItalicBtn, Qt::LeftButton);
    modelos->post();

    const QString text = stored(1);
    EXPECT_TRUE(Rtf::isRtf(text));
    QTextDocument doc;
    Rtf::read(text, &doc);
    EXPECT_EQ(Rtf::plainText(&doc), QStringLiteral("Tomar 1 comprimido ao dia"));
    QTextCursor c(&doc);
    // A cursor reports the format of the character before it, here the "o" at index 1, inside the
    // italic word.
    c.setPosition(2);
    EXPECT_TRUE(c.charFormat().fontItalic());
    EXPECT_GE(c.charFormat().fontWeight(), QFont::Bold);
    // Equality of the whole string shows that the post did not rewrite the neighbouring row, even
    // with equivalent RTF.
    EXPECT_EQ(stored(2), rtfOf("Atesto para os devidos fins", false)); // the other row untouched
}

TEST_F(RtfMemo, CancelShowsTheStoredTextAgainAndARefusedEditKeepsIt)
{
    host->type(QStringLiteral("xyz "));
    modelos->cancel();
    EXPECT_EQ(host->text(), QStringLiteral("Tomar 1 comprimido"));
    // Putting the stored text back is a reload, so the document must not be left marked as
    // changed.
    EXPECT_FALSE(host->editor->document()->isModified());

    // Without automatic edit, typing can no longer open the edit: the keys are refused and the
    // text stays as it was. The explicit edit() further down lets them through again.
    link->setAutoEdit(false);
    host->type(QStringLiteral("abc"));
    EXPECT_EQ(host->text(), QStringLiteral("Tomar 1 comprimido"));
    EXPECT_EQ(modelos->state(), Dataset::State::Browse);

    modelos->edit();
    host->type(QStringLiteral("Não "));
    modelos->post();
    QTextDocument doc;
    Rtf::read(stored(1), &doc);
    EXPECT_EQ(Rtf::plainText(&doc), QStringLiteral("Não Tomar 1 comprimido"));
}

TEST_F(RtfMemo, ATextTheColumnCannotHoldStopsThePostAndStaysInTheEditor)
{
    // Set up before the column is narrowed, so it is widened again however the test ends; the
    // other tests share this table.
    const auto restore = qScopeGuard([] {
        TestDatabase::execAsRoot("ALTER TABLE vestrel35_clientes.tst_editor_modelo MODIFY Mod_Texto MEDIUMTEXT NOT NULL");
    });
    TestDatabase::execAsRoot("ALTER TABLE vestrel35_clientes.tst_editor_modelo MODIFY Mod_Texto VARCHAR(300) NOT NULL");
    modelos->close();
    modelos->open();
    const QString before = stored(1);
    host->setCaret(host->text().size());
    // The text reaches 318 characters (18 stored and 300 typed) before any RTF markup, already
    // over the column's 300.
    host->type(QString(300, QLatin1Char('x')));
    EXPECT_THROW(modelos->post(), AppError);
    // A refused post leaves the edit open and the typed text in the editor, so the user loses
    // nothing and can shorten it.
    EXPECT_EQ(modelos->state(), Dataset::State::Edit);
    EXPECT_EQ(stored(1), before);
    EXPECT_TRUE(host->text().endsWith(QString(300, QLatin1Char('x'))));
}

} // namespace

} // namespace RtfMemoBindingCasos
