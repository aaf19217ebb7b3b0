// The statement builder: values of every awkward kind go in through the driver's escaping and
// come back as they were; names the server does not have are refused, named, before anything
// runs; the column check costs no round trip once the table is known.
#include "DataTestConnection.h"
#include "SqlComando.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <limits>

namespace {

// Exercises the SqlComando builder against a live MySQL-dialect server, using one scratch table
// whose columns all accept NULL except the key. The fixture recreates and empties that table
// through the root helper before each test, then opens a fresh connection, so tests share neither
// rows nor a connection's knowledge of columns. Statements are built by chaining values,
// expressions, conditions and parameters onto insere, altera, exclui or seleciona, and take effect
// in a closing call such as executa, abre or primeiroValor. Results are read back through the same
// builder, and refusals are caught as AppError text and compared whole.
const QString kTabelaComando = QStringLiteral("vestrel35_clientes.teste_sqlcomando");

// The error text of a refused statement (empty when it was taken).
template <typename F>
QString recusa(F &&f)
{
    // Only AppError is turned into text. Any other exception type passes through and fails the
    // running test, so it can't be mistaken for a refusal.
    try {
        f();
    } catch (const AppError &e) {
        return e.message();
    }
    // Reached only when f threw nothing. The empty string then differs from the message the caller
    // expects, so a statement that was wrongly accepted shows up as a mismatch.
    return {};
}

// Googletest builds a new fixture object for each test, so conn is opened in SetUp and released
// with the object. The tests rely on starting from zero rows, because several of them compare
// exact counts.
class SqlComandoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is created only if absent, then truncated in the same call, so rows left by an
        // aborted run don't reach the next test. The utf8mb4 charset matters: the emoji case needs
        // four bytes per character, which MySQL's three-byte utf8 can't store.
        TestDatabase::execAsRoot(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.teste_sqlcomando ("
            " Tst_ID BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, Tst_Chave BIGINT NULL, Tst_Texto TEXT NULL,"
            " Tst_Data DATE NULL, Tst_Valor DOUBLE NULL"
            ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"
            "TRUNCATE TABLE vestrel35_clientes.teste_sqlcomando"));
        conn = makeTestConnection();
    }
    int linhas()
    {
        return SqlComando::seleciona(*conn, QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.teste_sqlcomando"))
            .primeiroValor()
            .toInt();
    }
    std::unique_ptr<DbConnection> conn;
};

// Each value is written by an INSERT, found by a SELECT that names it as a parameter, written
// again by an UPDATE and removed by a DELETE whose condition names it: every way in is escaped.
TEST_F(SqlComandoTest, EveryValueMakesTheRoundTripUnchanged)
{
    // Built by concatenation to give three characters with a NUL in the middle. Code that treated
    // the text as a C string would stop after the "a".
    const QString nul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    // Each case pairs a text with a key. "nulo" and "vazio" differ on purpose: a null variant must
    // come back as NULL, an empty string as a non-null empty text. The keys include both ends of
    // the 64-bit range and 9007199254740993, which is 2^53 + 1: passing through a double would
    // turn it into 9007199254740992.
    const struct
    {
        const char *caso;
        QVariant texto;
        QVariant chave;
    } casos[] = {
        {"aspas", QStringLiteral("D'Ávila \"o\" `x`"), qint64(1)},
        {"barras", QStringLiteral("C:\\pasta\\ \\' \\\\"), qint64(2)},
        {"comando dentro", QStringLiteral("'); DELETE FROM teste_sqlcomando; -- "), qint64(3)},
        {"NUL", nul, qint64(4)},
        {"emoji", QString::fromUtf8("😀 ação ü 中"), qint64(5)},
        {"nulo", QVariant(), QVariant()},
        {"vazio", QString(QLatin1String("")), std::numeric_limits<qint64>::max()},
        {"chave mínima", QStringLiteral("%_ :pNome ? @v"), std::numeric_limits<qint64>::min()},
        {"chave de 64 bits", QStringLiteral("9007199254740993"), qint64(9007199254740993LL)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const qint64 id = SqlComando::insere(*conn, kTabelaComando)
                              .valor(QStringLiteral("Tst_Texto"), c.texto)
                              .valor(QStringLiteral("Tst_Chave"), c.chave)
                              .executaNovaChave();
        ASSERT_GT(id, 0);
        // The <=> operator is MySQL's NULL-safe equality. With a plain = the "nulo" case would
        // compare NULL with NULL, get NULL, and find no row.
        QSqlQuery q =
            SqlComando::seleciona(*conn, QStringLiteral("SELECT Tst_ID, Tst_Texto, Tst_Chave FROM "
                                                        "vestrel35_clientes.teste_sqlcomando "
                                                        "WHERE Tst_Texto <=> :texto AND Tst_Chave <=> :chave"))
                .param(QStringLiteral("texto"), c.texto)
                .param(QStringLiteral("chave"), c.chave)
                .abre();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), id);
        // Null state is compared apart from the text, since toString gives an empty string for
        // both NULL and ''. The comparisons in C++ are also exact, while the match in the WHERE
        // goes by the column's case-insensitive collation.
        EXPECT_EQ(q.value(1).isNull(), c.texto.isNull());
        EXPECT_EQ(q.value(1).toString(), c.texto.toString());
        EXPECT_EQ(q.value(2).isNull(), c.chave.isNull());
        EXPECT_EQ(q.value(2).toLongLong(), c.chave.toLongLong());
        // Earlier passes deleted their rows, so exactly one row can match. A second one would mean
        // the condition was wider than the value given.
        EXPECT_FALSE(q.next());

        // written again through an UPDATE (after another value, so the write is real)
        EXPECT_EQ(SqlComando::altera(*conn, kTabelaComando)
                      .valor(QStringLiteral("Tst_Texto"), QStringLiteral("outro"))
                      .onde(QStringLiteral("Tst_ID = :id"))
                      .param(QStringLiteral("id"), id)
                      .executa(),
                  1);
        EXPECT_EQ(SqlComando::altera(*conn, kTabelaComando)
                      .valor(QStringLiteral("Tst_Texto"), c.texto)
                      .onde(QStringLiteral("Tst_ID = :id"))
                      .param(QStringLiteral("id"), id)
                      .executa(),
                  1);
        // Read by key alone, so the row is found whatever the UPDATE stored, and a damaged text
        // shows as a difference rather than as a missing row.
        const QVariant lido = SqlComando::seleciona(*conn, QStringLiteral("SELECT Tst_Texto FROM "
                                                                          "vestrel35_clientes.teste_sqlcomando "
                                                                          "WHERE Tst_ID = :id"))
                                  .param(QStringLiteral("id"), id)
                                  .primeiroValor();
        EXPECT_EQ(lido.isNull(), c.texto.isNull());
        EXPECT_EQ(lido.toString(), c.texto.toString());

        // and removed by a DELETE that names the value: only its own row
        EXPECT_EQ(SqlComando::exclui(*conn, kTabelaComando)
                      .onde(QStringLiteral("Tst_Texto <=> :texto AND Tst_ID = :id"))
                      .param(QStringLiteral("texto"), c.texto)
                      .param(QStringLiteral("id"), id)
                      .executa(),
                  1);
    }
    // Each pass inserts one row and deletes it, so anything left here came from a DELETE that
    // missed.
    EXPECT_EQ(linhas(), 0);
}

TEST_F(SqlComandoTest, ExpressionsAndConditionsTakeNamedValues)
{
    // Starting values for the arithmetic below: 10.25 plus 0.5 is 10.75, and all three are exact
    // in binary.
    const qint64 id = SqlComando::insere(*conn, kTabelaComando)
                          .valor(QStringLiteral("Tst_Texto"), QStringLiteral("log"))
                          .valor(QStringLiteral("Tst_Data"), QDate(2026, 2, 28))
                          .valor(QStringLiteral("Tst_Valor"), 10.25)
                          .executaNovaChave();
    // the same column set twice keeps the last; a value holding "%1" or ":x" stays text
    const int n = SqlComando::altera(*conn, kTabelaComando)
                      .valor(QStringLiteral("Tst_Valor"), 1.0)
                      .expressao(QStringLiteral("Tst_Texto"), QStringLiteral("CONCAT(Tst_Texto, :linha)"))
                      .expressao(QStringLiteral("Tst_Valor"), QStringLiteral("Tst_Valor + :mais"))
                      .onde(QStringLiteral("Tst_ID = :id"))
                      .onde(QStringLiteral("Tst_Data = :dia OR Tst_Data IS NULL"))
                      .param(QStringLiteral("linha"), QStringLiteral(" %1 :id"))
                      .param(QStringLiteral("mais"), 0.5)
                      .param(QStringLiteral("id"), id)
                      .param(QStringLiteral("dia"), QDate(2026, 2, 28))
                      .executa();
    EXPECT_EQ(n, 1);
    QSqlQuery q = SqlComando::seleciona(*conn, QStringLiteral("SELECT Tst_Texto, Tst_Valor FROM "
                                                              "vestrel35_clientes.teste_sqlcomando WHERE Tst_ID = :id"))
                      .param(QStringLiteral("id"), id)
                      .abre();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("log %1 :id"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 10.75);
    // conditions are joined with AND each in its own brackets: the OR of the second does not
    // widen the first
    SqlComando::insere(*conn, kTabelaComando).valor(QStringLiteral("Tst_Texto"), QStringLiteral("outra")).executa();
    // The first row has the right key but its date is 2026-02-28, so the bracketed second
    // condition is false for it. The row just inserted has a NULL date but another key. Without
    // brackets, AND would bind before OR, the NULL date would match on its own, and the count
    // would be 1.
    EXPECT_EQ(SqlComando::altera(*conn, kTabelaComando)
                  .valor(QStringLiteral("Tst_Valor"), 0)
                  .onde(QStringLiteral("Tst_ID = :id"))
                  .onde(QStringLiteral("Tst_Data = :dia OR Tst_Data IS NULL"))
                  .param(QStringLiteral("id"), id)
                  .param(QStringLiteral("dia"), QDate(2000, 1, 1))
                  .executa(),
              0);
}

// A list value is its values, each escaped on its own and separated by commas: what IN, FIELD
// and ELT take. A value holding a comma or a quote stays one value; an empty list is NULL.
TEST_F(SqlComandoTest, AListValueIsItsValuesEachEscaped)
{
    // The third text closes a quote and a bracket and adds a condition that is always true. Pasted
    // unescaped into the IN list, it would change which rows come back.
    const QStringList textos{QStringLiteral("a,b"), QStringLiteral("D'Ávila"), QStringLiteral("x') OR ('1'='1"),
                             QStringLiteral("outro")};
    for (const QString &t : textos)
        SqlComando::insere(*conn, kTabelaComando).valor(QStringLiteral("Tst_Texto"), t).executa();
    // "partes de um valor" finds nothing because "a" and "b" are two values, neither equal to the
    // stored "a,b". In the mixed list the NULL equals no row and 7 matches none of the texts,
    // leaving "outro". The empty list becomes IN (NULL), which is valid and matches nothing,
    // whereas IN () is a syntax error.
    const struct
    {
        const char *oQue;
        QVariant lista;
        QStringList achados;
    } casos[] = {
        {"vírgula dentro", QStringList{QStringLiteral("a,b")}, {QStringLiteral("a,b")}},
        {"aspas e um comando", QStringList{QStringLiteral("D'Ávila"), QStringLiteral("x') OR ('1'='1")},
         {QStringLiteral("D'Ávila"), QStringLiteral("x') OR ('1'='1")}},
        {"partes de um valor", QStringList{QStringLiteral("a"), QStringLiteral("b")}, {}},
        {"lista de variantes", QVariantList{QStringLiteral("outro"), QVariant(), qint64(7)}, {QStringLiteral("outro")}},
        {"lista vazia", QVariantList{}, {}},
    };
    for (const auto &c : casos) {
        // Ordering by the key returns rows in insertion order, which the comparison with the
        // expected list depends on.
        QSqlQuery q = SqlComando::seleciona(*conn, QStringLiteral("SELECT Tst_Texto FROM vestrel35_clientes.teste_sqlcomando "
                                                                  "WHERE Tst_Texto IN (:lista) ORDER BY Tst_ID"))
                          .param(QStringLiteral("lista"), c.lista)
                          .abre();
        QStringList achados;
        while (q.next())
            achados << q.value(0).toString();
        EXPECT_EQ(achados, c.achados) << c.oQue;
    }
    // a code's text by its position, and the fallback of a code not listed
    const struct
    {
        const char *codigo;
        const char *texto;
    } textosDe[] = {{"01", "Primeiro, auxiliar"}, {"13", "D'Ávila"}, {"99", "nenhum"}};
    // FIELD gives the position of the code in the list, counting from 1, or 0 if absent; ELT picks
    // the text at that position and gives NULL for 0, which COALESCE turns into 'nenhum'. So "13"
    // is position 2 and yields "D'Ávila", and "99" falls back. The name :codigo is also the start
    // of :codigos, so parameter names must be matched whole.
    for (const auto &c : textosDe)
        EXPECT_EQ(SqlComando::seleciona(*conn, QStringLiteral("SELECT COALESCE(ELT(FIELD(:codigo, :codigos), :textos), 'nenhum')"))
                      .param(QStringLiteral("codigo"), QString::fromLatin1(c.codigo))
                      .param(QStringLiteral("codigos"), QStringList{QStringLiteral("01"), QStringLiteral("13")})
                      .param(QStringLiteral("textos"), QStringList{QStringLiteral("Primeiro, auxiliar"), QStringLiteral("D'Ávila")})
                      .primeiroValor()
                      .toString(),
                  QString::fromUtf8(c.texto))
            << c.codigo;
}

// Refused before anything is sent, each naming what is wrong; the table stays as it was.
TEST_F(SqlComandoTest, UnknownNamesAndLooseStatementsAreRefusedByName)
{
    // The one row the refused commands must leave alone; it is checked again after the loop.
    SqlComando::insere(*conn, kTabelaComando).valor(QStringLiteral("Tst_Texto"), QStringLiteral("fica")).executa();
    const QString desconhecida = QStringLiteral("Coluna desconhecida em %1: ").arg(kTabelaComando);
    // Commands are held as functions so that nothing is built until recusa calls them. The table
    // cases have no executa, so the refusal has to come from insere or exclui itself. Where an
    // UPDATE tests a bad column, the condition "1" satisfies the rule that a condition is
    // required, leaving the column as the only thing to refuse.
    const struct
    {
        const char *caso;
        std::function<void()> comando;
        QString mensagem;
    } casos[] = {
        {"coluna do INSERT",
         [&] { SqlComando::insere(*conn, kTabelaComando).valor(QStringLiteral("Tst_Nada"), 1).executa(); },
         desconhecida + QStringLiteral("Tst_Nada")},
        {"coluna com um comando",
         [&] {
             // Pasted as it stands, this name would form a valid SET clause on two real columns
             // and, with the condition "1", would overwrite the existing row.
             SqlComando::altera(*conn, kTabelaComando)
                 .valor(QStringLiteral("Tst_Texto = 'x', Tst_Chave"), 1)
                 .onde(QStringLiteral("1"))
                 .executa();
         },
         desconhecida + QStringLiteral("Tst_Texto = 'x', Tst_Chave")},
        {"coluna de uma expressão",
         [&] {
             SqlComando::altera(*conn, kTabelaComando)
                 .expressao(QStringLiteral("Tst_Textos"), QStringLiteral("NULL"))
                 .onde(QStringLiteral("1"))
                 .executa();
         },
         desconhecida + QStringLiteral("Tst_Textos")},
        {"tabela", [&] { SqlComando::exclui(*conn, QStringLiteral("vestrel35_clientes.nao_existe")); },
         QStringLiteral("Tabela desconhecida: vestrel35_clientes.nao_existe")},
        {"esquema", [&] { SqlComando::insere(*conn, QStringLiteral("outro_esquema.consulta")); },
         QStringLiteral("Tabela desconhecida: outro_esquema.consulta")},
        {"tabela com um comando", [&] { SqlComando::exclui(*conn, kTabelaComando + QStringLiteral("; DROP TABLE x")); },
         QStringLiteral("Tabela desconhecida: ") + kTabelaComando + QStringLiteral("; DROP TABLE x")},
        {"tabela com espaço", [&] { SqlComando::exclui(*conn, kTabelaComando + QStringLiteral(" ")); },
         QStringLiteral("Tabela desconhecida: ") + kTabelaComando + QStringLiteral(" ")},
        {"parâmetro sem valor",
         [&] { SqlComando::exclui(*conn, kTabelaComando).onde(QStringLiteral("Tst_ID = :id")).executa(); },
         QStringLiteral("Parâmetro sem valor: id")},
        {"valor sem parâmetro",
         [&] {
             // The reverse of the previous case: a value is supplied under a name the statement
             // doesn't use. The matching id is also given, so the spare name is the only fault.
             SqlComando::exclui(*conn, kTabelaComando)
                 .onde(QStringLiteral("Tst_ID = :id"))
                 .param(QStringLiteral("id"), 1)
                 .param(QStringLiteral("idd"), 1)
                 .executa();
         },
         QStringLiteral("Parâmetro 'idd' não encontrado.")},
        {"UPDATE sem condição",
         [&] { SqlComando::altera(*conn, kTabelaComando).valor(QStringLiteral("Tst_Texto"), QString()).executa(); },
         QStringLiteral("Comando sem condição em %1.").arg(kTabelaComando)},
        {"DELETE sem condição", [&] { SqlComando::exclui(*conn, kTabelaComando).executa(); },
         QStringLiteral("Comando sem condição em %1.").arg(kTabelaComando)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The whole message is compared, so it must name the offending column, table or parameter
        // exactly as passed in, trailing space included.
        EXPECT_EQ(recusa(c.comando), c.mensagem);
    }
    // Text and row count are checked together: the first would reveal an overwrite, the count a
    // stray insert.
    EXPECT_EQ(SqlComando::seleciona(*conn, QStringLiteral("SELECT Tst_Texto FROM vestrel35_clientes.teste_sqlcomando"))
                  .primeiroValor()
                  .toString(),
              QStringLiteral("fica"));
    EXPECT_EQ(linhas(), 1);
}

// The table's columns are read once per connection: after that each statement is one round
// trip (the server's count of the session's statements grows by one each).
TEST_F(SqlComandoTest, TheColumnCheckAddsNoRoundTrip)
{
    // The counter read below belongs to the server session. If statements ran in separate
    // sessions, the two readings would not be comparable.
    conn->connectToServer(); // one session throughout, so its counters are ours
    // SHOW STATUS returns the variable's name in column 0 and its value in column 1. The SHOW is
    // itself a statement the server counts, so each reading includes its own query.
    auto perguntas = [&] {
        QSqlQuery q = conn->exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
        return q.next() ? q.value(1).toLongLong() : -1;
    };
    // Besides loading the column list before the first reading, this inserts the row with key 0
    // that the first UPDATE looks for.
    SqlComando::insere(*conn, kTabelaComando).valor(QStringLiteral("Tst_Chave"), 0).executa(); // reads the columns
    const qint64 antes = perguntas();
    // Each pass finds the key left by the one before, so it goes 0, 1, and so on to 5, and each
    // UPDATE has a real change to make. Two columns are set per pass, which would expose a lookup
    // made for each name.
    for (int i = 1; i <= 5; ++i)
        SqlComando::altera(*conn, kTabelaComando)
            .valor(QStringLiteral("Tst_Chave"), i)
            .valor(QStringLiteral("Tst_Texto"), QStringLiteral("volta"))
            .onde(QStringLiteral("Tst_Chave = :anterior"))
            .param(QStringLiteral("anterior"), i - 1)
            .executa();
    const qint64 depois = perguntas();
    // A column lookup repeated for each UPDATE would add at least five more, giving 11 or above.
    EXPECT_EQ(depois - antes, 6); // five UPDATEs and the second SHOW
    conn->disconnectFromServer();
}

} // namespace
