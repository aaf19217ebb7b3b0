// Parameters of a dataset's SQL text and the literals they become; no server needed.
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "platform/AppError.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// One row of the expansion table. Every name in params must also stand in sql as a real parameter,
// because setParam throws on an unknown one. A parameter of sql with no entry in params is legal
// and expands to NULL.
struct ParamCase
{
    const char *name;
    QString sql;
    QList<QPair<QString, QVariant>> params;
    // Compared character by character, so spacing, comments and the letter case of the rest of the
    // text must come through unchanged.
    QString expected;
};

class DatasetSqlText : public ::testing::Test
{
protected:
    // Never opened in these tests, which is why they run without a server. GoogleTest builds a new
    // fixture for each test, so nothing carries over between them.
    DbConnection connection; // only its driver's escaping is used
};

TEST_F(DatasetSqlText, ParametersBecomeEscapedLiterals)
{
    // The C++ escapes hide what is compared: the name holds one backslash and one apostrophe, and
    // the literal holds two of each, while double quotes and accents pass as they are. The byte
    // array is given its length of 3 because it starts with a zero byte, which would otherwise end
    // it at once; its bytes 00, ff and 27 (the apostrophe) come out as hex.
    const QList<ParamCase> cases = {
        {"repeated name, one value",
         "select * from t where a=:pCliID or b=:pCliID", {{"pCliID", 7}},
         "select * from t where a=7 or b=7"},
        {"name matched without regard to case",
         "select :PCLIID, :pcliid", {{"pCliId", qint64(12345678901LL)}},
         "select 12345678901, 12345678901"},
        {"null and unassigned",
         "insert into t values (:pA, :pB)", {{"pA", QVariant()}},
         "insert into t values (NULL, NULL)"},
        {"date, date-time and time",
         "select :pD, :pDT, :pT",
         {{"pD", QDate(2024, 1, 5)}, {"pDT", QDateTime(QDate(2024, 1, 5), QTime(10, 20, 30))}, {"pT", QTime(7, 5)}},
         "select '2024-01-05', '2024-01-05 10:20:30', '07:05:00'"},
        {"zero and invalid dates are null",
         "select :pZ, :pI, :pZT",
         {{"pZ", QDate(1899, 12, 30)}, {"pI", QDate()}, {"pZT", QDateTime(QDate(1899, 12, 30), QTime(0, 0))}},
         "select NULL, NULL, NULL"},
        {"quotes, backslashes and accents",
         "select :pNome", {{"pNome", QStringLiteral("O'Brien \\ \"Médico\" ação")}},
         QStringLiteral("select 'O''Brien \\\\ \"Médico\" ação'")},
        {"number, boolean and bytes",
         "select :pV, :pB, :pX",
         {{"pV", 1234.5}, {"pB", true}, {"pX", QByteArray("\x00\xff'", 3)}},
         "select 1234.5, 1, X'00ff27'"},
        {"assignment and casts left alone",
         "select @n := :pN, a::text, @@session.time_zone", {{"pN", 3}},
         "select @n := 3, a::text, @@session.time_zone"},
        {"no parameters inside quotes and comments",
         "select ':pA', \":pB\", `:pC`, '10:30', 'it''s :pD' -- :pE\n, :pF # :pG\n/* :pH */",
         {{"pF", 1}},
         "select ':pA', \":pB\", `:pC`, '10:30', 'it''s :pD' -- :pE\n, 1 # :pG\n/* :pH */"},
        {"backslash-escaped quote does not end the text",
         "select 'a\\':pX', :pY", {{"pY", 2}},
         "select 'a\\':pX', 2"},
        {"CALL with its arguments",
         "CALL sp_registralogwindows(:pid_Clinica, :pid_Nome)",
         {{"pid_Clinica", 1}, {"pid_Nome", QStringLiteral("Ana; DROP TABLE x")}},
         "CALL sp_registralogwindows(1, 'Ana; DROP TABLE x')"},
    };
    for (const ParamCase &c : cases) {
        // A new dataset for each row: setSql keeps the values of names found in both texts, so a
        // shared one could pass a value from one row to the next.
        Dataset ds(&connection);
        DatasetSql::setSql(ds, c.sql);
        for (const auto &p : c.params)
            ds.setParam(p.first, p.second);
        EXPECT_EQ(DatasetSql::expandedSql(ds), c.expected) << c.name;
    }
}

TEST_F(DatasetSqlText, ParameterNamesAreListedOnceAndUnknownNamesRefused)
{
    Dataset ds(&connection);
    DatasetSql::setSql(ds,
                       "select * from chat where Cli_Id=:pCliId and (paraFun_ID=:pParaFunID or Fun_ID=:pParaFunID)");
    // Names keep the spelling of the text and the order in which they first appear; pParaFunID
    // stands there twice and is listed once.
    EXPECT_EQ(ds.paramNames(), QStringList({"pCliId", "pParaFunID"}));
    EXPECT_TRUE(ds.hasParam("PCLIID"));
    EXPECT_THROW(ds.setParam("pNaoExiste", 1), EDatabaseError);
}

TEST_F(DatasetSqlText, ReplacingTheTextKeepsValuesOfParametersWithTheSameName)
{
    Dataset ds(&connection);
    DatasetSql::setSql(ds, "select :pCliID, :pOutro");
    ds.setParam("pCliID", 5);
    ds.setParam("pOutro", 6);
    DatasetSql::setSql(ds, "select :pcliid, :pNovo");
    // The 5 set as pCliID reaches :pcliid because names match without regard to case. pNovo never
    // had a value, so it is NULL, and the 6 of pOutro goes with its name.
    EXPECT_EQ(DatasetSql::expandedSql(ds), "select 5, NULL");

    // a text in between without the parameter drops its value, also when nothing read it
    DatasetSql::setSql(ds, "select :pNovo");
    // No call reads the dataset between these two texts. If values were carried over only on
    // reading, pCliID would still be 5 here.
    DatasetSql::setSql(ds, "select :pCliID");
    EXPECT_EQ(DatasetSql::expandedSql(ds), "select NULL");
}

// The backslash is escaped as well as the two wildcards, or a typed one would act as the escape of
// the character after it. This is separate from the quoting of a literal, which doubles
// backslashes once more: 50% becomes 50\% here and '50\\%' when set as a parameter.
TEST(DatasetLikePattern, TypedTextMatchesItself)
{
    const QList<QPair<QString, QString>> cases = {
        {"Jose", "Jose"},
        {"50%", "50\\%"},
        {"a_b", "a\\_b"},
        {"c:\\pasta", "c:\\\\pasta"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Dataset::escapeLike(c.first), c.second) << c.first.toStdString();
}

// The start-up's box is told by the server's text and never shows it: an account refused, a
// server not reached or its name not found (the program's words naming the server), anything else
// below the start-up's own line.
TEST(DbConnectionErrors, ConnectFailuresAreClassifiedInOrder)
{
    // Stands for the message the caller has already worded. The classifier shows it alone, puts a
    // line before it or, for a refused access, replaces it.
    const QString nossa = QStringLiteral("Não foi possível conectar ao servidor de dados da clínica (srv). Verifique "
                                         "se ele está ligado e ao alcance da rede e tente novamente.");
    const QString recusado = QStringLiteral(
        "O sistema identificou uma troca de servidor, mas o acesso ainda não foi liberado.\r\n\r\n"
        "Por favor, entre em contato com o suporte da Vestrel para autorizar este terminal no novo servidor.");
    const struct {
        QString server;
        // True just for the refused accesses, whose text asks the user to contact support.
        bool warning;
        QString expected;
    } cases[] = {
        {"Access denied for user 'x'@'localhost' (using password: YES)", true, recusado},
        {"#28000 refused", true, recusado},
        {"Can't connect to server on '10.0.0.1' (115)", false, nossa},
        {"Connection refused", false, nossa},
        // a name the network does not know: the program's words as they are, naming the name
        {"Unknown server host 'srv.invalid' (-2)", false, nossa},
        {"Unknown MySQL server host 'srv.invalid' (-3)", false, nossa},
        {"Unknown database 'x'", false, QStringLiteral("Ocorreu uma falha ao conectar ao banco de dados:\r\n") + nossa},
        {"access denied", false, // the tests are case-sensitive
         QStringLiteral("Ocorreu uma falha ao conectar ao banco de dados:\r\n") + nossa},
    };
    for (const auto &c : cases) {
        const ConnectErrorMessage m = classifyConnectError(c.server, nossa);
        EXPECT_EQ(m.text, c.expected) << c.server.toStdString();
        EXPECT_EQ(m.warning, c.warning) << c.server.toStdString();
        // Needs a non-empty server text in every row, since any string contains the empty one.
        EXPECT_FALSE(m.text.contains(c.server)) << "the server's text goes to the log only";
    }
}

} // namespace
