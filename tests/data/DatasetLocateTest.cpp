// Dataset::locate over the key types the forms look rows up by: INT, BIGINT (also past what a
// double holds exactly), text and accented text, each searched with the value a list, a lookup
// or a typed box hands over (int, qint64, its text). A row that is there is always found, its
// neighbour never, and a failed search does not move.
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"

#include <gtest/gtest.h>

namespace {

class DatasetLocate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::execAsRoot(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_localiza ("
            " Loc_ID BIGINT NOT NULL PRIMARY KEY, Loc_Num INT NOT NULL, Loc_Codigo VARCHAR(20) NOT NULL,"
            " Loc_Nome VARCHAR(60) NOT NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"
            "DELETE FROM vestrel35_clientes.tst_localiza;"
            "INSERT INTO vestrel35_clientes.tst_localiza VALUES"
            " (1, 10, '00101', 'Ana'),"
            " (9007199254740992, 920002, '10101012', 'José'),"
            " (9007199254740993, 920003, '101', 'Conceição Ávila'),"
            " (2147483648, -2147483648, 'ÁGUA', 'João Vítor'),"
            // the same name with its accent written as a letter and a combining mark
            " (5, 5, 'x', CONCAT('Jose', _utf8mb4 0xCC81, ' D'))"));
        conn = makeTestConnection();
        ds = std::make_unique<Dataset>(conn.get());
        DatasetSql::setSql(*ds, QStringLiteral("SELECT * FROM vestrel35_clientes.tst_localiza ORDER BY Loc_Num"));
        ds->open();
    }
    std::unique_ptr<DbConnection> conn;
    std::unique_ptr<Dataset> ds;
};

TEST_F(DatasetLocate, ARowThatIsThereIsFoundWhateverTheKeysType)
{
    const QString composto = QStringLiteral("Jose") + QChar(0x0301) + QStringLiteral(" D"); // as stored
    const QString precomposto = QStringLiteral("José D");                                    // as typed
    const struct
    {
        const char *oque;
        const char *campo;
        QVariant valor;
        int opcoes;
        const char *nome; // the row found, nullptr: none
    } casos[] = {
        // INT
        {"int by int", "Loc_Num", 920002, 0, "José"},
        {"int by qint64", "Loc_Num", qint64(920003), 0, "Conceição Ávila"},
        {"int by its text", "Loc_Num", QStringLiteral("10"), 0, "Ana"},
        {"int by its text, blanks around", "Loc_Num", QStringLiteral(" 10 "), 0, "Ana"},
        {"the lowest int", "Loc_Num", QStringLiteral("-2147483648"), 0, "João Vítor"},
        {"int not there", "Loc_Num", 11, 0, nullptr},
        // BIGINT
        {"bigint by int", "Loc_ID", 1, 0, "Ana"},
        {"bigint by qint64", "Loc_ID", qint64(9007199254740993LL), 0, "Conceição Ávila"},
        {"bigint by its neighbour", "Loc_ID", qint64(9007199254740992LL), 0, "José"},
        {"bigint by its text", "Loc_ID", QStringLiteral("9007199254740993"), 0, "Conceição Ávila"},
        {"bigint past 32 bits by qint64", "Loc_ID", qint64(2147483648LL), 0, "João Vítor"},
        {"bigint not there, between two", "Loc_ID", QStringLiteral("9007199254740994"), 0, nullptr},
        // text
        {"text by text", "Loc_Codigo", QStringLiteral("10101012"), 0, "José"},
        {"text by the number it holds", "Loc_Codigo", 10101012, 0, "José"},
        {"text: leading zeros make another text", "Loc_Codigo", QStringLiteral("101"), 0, "Conceição Ávila"},
        {"text: the start of a text", "Loc_Codigo", QStringLiteral("0010"), Dataset::PartialKey, "Ana"},
        {"text not there", "Loc_Codigo", QStringLiteral("1010101"), 0, nullptr},
        // accented text
        {"accented text", "Loc_Nome", QStringLiteral("Conceição Ávila"), 0, "Conceição Ávila"},
        {"accented text, other case", "Loc_Nome", QStringLiteral("CONCEIÇÃO ÁVILA"), Dataset::CaseInsensitive,
         "Conceição Ávila"},
        {"accented text, other case, case kept", "Loc_Nome", QStringLiteral("CONCEIÇÃO ÁVILA"), 0, nullptr},
        {"accented text, its start in other case", "Loc_Nome", QStringLiteral("joão v"),
         Dataset::CaseInsensitive | Dataset::PartialKey, "João Vítor"},
        {"accented key", "Loc_Codigo", QStringLiteral("água"), Dataset::CaseInsensitive, "João Vítor"},
        {"an accent typed as one letter, stored as a letter and a mark", "Loc_Nome", precomposto, 0, "x"},
        {"an accent typed as a letter and a mark, stored so", "Loc_Nome", composto, 0, "x"},
        {"the accent is no other letter", "Loc_Nome", QStringLiteral("Jose D"), 0, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.oque);
        // start on a row other than the one searched
        const int inicio = c.nome && QByteArray(c.nome) == "Ana" ? 920002 : 10;
        ASSERT_TRUE(ds->locate(QStringLiteral("Loc_Num"), inicio));
        const bool achou = ds->locate(QString::fromLatin1(c.campo), c.valor, c.opcoes);
        if (!c.nome) {
            EXPECT_FALSE(achou);
            EXPECT_EQ(ds->value(QStringLiteral("Loc_Num")).toInt(), inicio) << "a failed search does not move";
            continue;
        }
        ASSERT_TRUE(achou);
        if (QByteArray(c.nome) == "x")
            EXPECT_EQ(ds->value(QStringLiteral("Loc_Num")).toInt(), 5);
        else
            EXPECT_EQ(ds->value(QStringLiteral("Loc_Nome")).toString(), QString::fromUtf8(c.nome));
    }
}

} // namespace
