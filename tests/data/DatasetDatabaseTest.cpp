// The dataset against the throwaway MariaDB: reading, calls of stored routines, posting,
// cached updates, the client-side filter and navigation.
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "platform/AppError.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A row read back through a separate connection (what really reached the server).
QVariantList serverRow(const QString &sql)
{
    // This is a session apart from the fixture's connection, so under the server's usual isolation
    // it does not see work still inside an open transaction there. That is what lets the
    // transaction tests tell an applied change from a committed one.
    QSqlDatabase db = TestDatabase::connection(QStringLiteral("verify"));
    QSqlQuery q(db);
    // A faulty check query throws and fails the test; returning an empty list here would make it
    // look like a row that is absent.
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
    QVariantList out;
    // Reads the first row and ignores the others. With no row the list stays empty, which is why
    // callers take cells with value(i): past the end it gives an invalid QVariant, where
    // operator[] would assert.
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out << q.value(i);
    return out;
}

// Meant for count(*) queries, which return one row even when nothing matches. With another query,
// no row at all would also come out as 0.
int serverCount(const QString &sql) { return serverRow(sql).value(0).toInt(); }

class DatasetDb : public ::testing::Test
{
protected:
    // Runs once before the tests of this fixture. IF NOT EXISTS keeps tables left by an earlier
    // run, so a column changed here does not reach a database that already has them. The tests
    // lean on the 20-character limit of nome, the auto-number key of tst_itens and the two-column
    // key of tst_linhas.
    static void SetUpTestSuite()
    {
        TestDatabase::execAsRoot(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_itens ("
            " id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
            " Cli_ID BIGINT NOT NULL,"
            " nome VARCHAR(20) NOT NULL,"
            " valor DOUBLE NULL,"
            " data DATE NULL,"
            " hora TIME NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_linhas ("
            " Con_Codigo BIGINT NOT NULL, Pro_Codigo VARCHAR(10) NOT NULL, qtde INT NOT NULL,"
            " PRIMARY KEY (Con_Codigo, Pro_Codigo)) ENGINE=InnoDB;"));
    }

    void SetUp() override
    {
        // Has to come before the inserts below: they use fixed keys, so rows left by the previous
        // test would fail as duplicates.
        TestDatabase::reset({"chat", "tst_itens", "tst_linhas", "configuracoes_formularios",
                             "vestrel35_administradores.log_acesso"});
        // The tests count on this data: four items, three of them with Cli_ID 1, and keys up to 4,
        // so a key numbered by the server is recognised by being greater than 4. The nulls in
        // valor, data and hora feed the filter cases.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.tst_itens (id, Cli_ID, nome, valor, data, hora) VALUES"
            " (1, 1, 'Consulta', 150.5, '2024-01-05', '08:30:00'),"
            " (2, 1, 'Raio-X', 80, '2024-02-10', NULL),"
            " (3, 1, 'Curativo', NULL, NULL, '14:00:00'),"
            " (4, 2, 'Outra clínica', 10, NULL, NULL);"
            "INSERT INTO vestrel35_clientes.tst_linhas VALUES (10, '10101012', 1), (10, '20101010', 2), (11, '10101012', 1);"));
        connection = makeTestConnection();
    }

    // The fixture owns the connection and the datasets get a plain pointer to it. They are locals
    // of the test body, so they are destroyed before the fixture and its connection; a dataset
    // kept as a fixture member would need to be declared after this one.
    std::unique_ptr<DbConnection> connection;
};

TEST_F(DatasetDb, OpensWalksAndLocatesRows)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select id, nome, valor from tst_itens where Cli_ID = :pCliID order by id");
    ds.setParam("pCliID", 1);
    ds.open();
    ASSERT_TRUE(ds.isOpen());
    EXPECT_EQ(ds.recordCount(), 3);
    QStringList names;
    for (ds.first(); !ds.eof(); ds.next())
        names << ds.field("NOME").toString();
    EXPECT_EQ(names, QStringList({"Consulta", "Raio-X", "Curativo"}));
    ds.last();
    EXPECT_EQ(ds.field("id").toLongLong(), 3);
    ds.prior();
    EXPECT_EQ(ds.field("id").toLongLong(), 2);
    EXPECT_TRUE(ds.locate("nome", "curativo", Dataset::CaseInsensitive));
    // recNo() counts from 0, so the third row, id 3, is at 2, and id 1 is at 0 further down.
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_FALSE(ds.locate("nome", "curativo"));
    EXPECT_EQ(ds.recNo(), 2) << "a failed locate does not move";
    // Several columns are given in one text separated by semicolons, with the values in the same
    // order; a row has to match all of them.
    EXPECT_TRUE(ds.locate("id;nome", {1, "Consulta"}));
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_THROW(ds.field("nao_existe"), EDatabaseError);

    // A new parameter value changes nothing by itself; the rows follow at the refresh. No item has
    // Cli_ID 99, so this also covers a dataset that becomes empty while open, where eof() must
    // hold at once or a walking loop would not end.
    ds.setParam("pCliID", 99);
    ds.refresh();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.eof());
}

TEST_F(DatasetDb, FieldHandlesFollowTheirColumnWhenTheTextIsReplaced)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select id, nome, valor from tst_itens where id = 1");
    ds.open();
    // The handles are taken from the first result and used after the text changes. In the second
    // result nome moves from column 1 to 2 and valor from 2 to 0, so a handle that remembered its
    // position would read the wrong column.
    const Field nome = ds.field("nome");
    const Field valor = ds.field("valor");
    ds.close();
    DatasetSql::setSql(ds, "select valor, Cli_ID, nome from tst_itens where id = 2");
    ds.open();
    EXPECT_EQ(nome.toString(), "Raio-X");
    EXPECT_DOUBLE_EQ(valor.toDouble(), 80);
    ds.close();
    DatasetSql::setSql(ds, "select id from tst_itens where id = 2");
    ds.open();
    // Once the column is gone from the result, reading through the old handle throws; it does not
    // pass for a null value.
    EXPECT_THROW(nome.toString(), EDatabaseError);
}

TEST_F(DatasetDb, ServerErrorsCarryTheirMessageCodeAndState)
{
    // In each case, open chooses between open() and execute(). A code of 0 means no exception is
    // expected, a positive one must match the server's error number and state, and -1 means the
    // error is the program's own, so code and state are not compared. The text is a fragment
    // looked for in the message.
    const struct {
        QString sql;
        bool open;
        int code;
        QString state;
        QString text;
    } cases[] = {
        // the user reads the program's message (ServerErrorsTest); the server's text goes to the log
        {"select * from tabela_inexistente", true, 1146, "42S02", "Não foi possível ler os dados. Detalhes no registro"},
        {"select 1 as a; select * from tabela_inexistente", true, 1146, "42S02", "Detalhes no registro do programa."},
        {"selec 1", true, 1064, "42000", "Detalhes no registro do programa."},
        {"insert into tst_itens (id, Cli_ID, nome) values (1, 1, 'dup')", false, 1062, "23000", "Já existe um registro"},
        {"select 1 as a", false, 0, "", ""}, // no error: rows kept
        {"update tst_itens set nome = 'x' where id = 999", true, -1, "", "não retorna registros"},
    };
    for (const auto &c : cases) {
        Dataset ds(connection.get());
        DatasetSql::setSql(ds, c.sql);
        try {
            if (c.open)
                ds.open();
            else
                ds.execute();
            // Reached when nothing was thrown, so it fails each case that expected an error, the
            // -1 one included.
            EXPECT_EQ(c.code, 0) << c.sql.toStdString();
        } catch (const EDatabaseError &e) {
            if (c.code >= 0) {
                EXPECT_EQ(e.nativeCode(), c.code) << c.sql.toStdString();
                EXPECT_EQ(e.sqlState(), c.state) << c.sql.toStdString();
            }
            EXPECT_TRUE(e.message().contains(c.text)) << e.message().toStdString();
            // This also covers the two-statement case: the first select succeeds and the second
            // fails, and the rows of the first must not leave the dataset open.
            EXPECT_FALSE(ds.isOpen());
        }
    }
    Dataset after(connection.get()); // the connection is still in step
    DatasetSql::setSql(after, "select count(*) as n from tst_itens");
    after.open();
    // A result left unread by a failed case would make this query fail. The count of 4 also shows
    // that the refused duplicate insert added no row.
    EXPECT_EQ(after.field("n").toInt(), 4);
}

TEST_F(DatasetDb, ValuesAndTheirDisplayText)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(
        ds, "select valor, data, hora, CAST('0000-00-00' AS DATE) AS zero_d,"
            " CAST('0000-00-00 00:00:00' AS DATETIME) AS zero_dt, CAST('2024-03-04 05:06:07' AS DATETIME) AS dt,"
            " CAST('1899-12-30' AS DATE) AS delphi_d, CAST('1899-12-30 00:00:00' AS DATETIME) AS delphi_dt,"
            " CAST('1899-12-30 08:00:00' AS DATETIME) AS delphi_manha, CAST('1899-12-31' AS DATE) AS dia_seguinte,"
            " 1234567.891 AS grande, _utf8mb4'Ação' AS texto"
            " from tst_itens where id = :pID");
    ds.setParam("pID", 1);
    ds.open();
    EXPECT_TRUE(ds.field("zero_d").isNull()) << "zero date reads as null";
    EXPECT_TRUE(ds.field("zero_dt").isNull());
    // The zero date of the stored rows (30/12/1899, written by the original program for "no
    // date") reads as empty too; a time on that day or the next day is a value.
    EXPECT_TRUE(ds.field("delphi_d").isNull());
    EXPECT_TRUE(ds.field("delphi_dt").isNull());
    EXPECT_EQ(ds.field("delphi_manha").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(8, 0)));
    EXPECT_EQ(ds.field("dia_seguinte").toDate(), QDate(1899, 12, 31));
    EXPECT_EQ(ds.field("data").toDate(), QDate(2024, 1, 5));
    EXPECT_EQ(ds.field("data").displayText(), "05/01/2024");
    EXPECT_EQ(ds.field("hora").displayText(), "08:30:00");
    EXPECT_EQ(ds.field("dt").displayText(), "04/03/2024 05:06:07");
    // Without a display format the number gets a decimal comma and no padding: 150.5 gives
    // "150,5".
    EXPECT_EQ(ds.field("valor").displayText(), "150,5");
    // The pattern is written with "," for thousands and "." for decimals, while the output uses
    // the Brazilian signs. 1234567.891 is rounded to two decimals and becomes "R$ 1.234.567,89".
    ds.setDisplayFormat("grande", "R$ #,##0.00");
    EXPECT_EQ(ds.field("grande").displayText(), "R$ 1.234.567,89");
    EXPECT_EQ(ds.field("texto").toString(), QStringLiteral("Ação"));
    EXPECT_EQ(ds.field("zero_d").displayText(), "");
}

// A CALL that returns rows is followed by one more result holding its status. Until that is read
// too, the server connection refuses the next statement, so the test runs other queries while the
// first dataset is still open.
TEST_F(DatasetDb, CallReturningRowsLeavesTheConnectionUsable)
{
    TestDatabase::execAsRoot(QStringLiteral(
        "REPLACE INTO vestrel35_clientes.configuracoes_formularios (Cli_id, confOrigem, c1) VALUES (2, 'O', 'S')"));
    Dataset call(connection.get());
    DatasetSql::setSql(call, "CALL sp_variaveisconfiguracoes(:pCliID, :pOrigem) ");
    call.setParam("pCliID", 2);
    call.setParam("pOrigem", "O");
    call.open();
    ASSERT_EQ(call.recordCount(), 1);
    EXPECT_EQ(call.field("c1").toString(), "S");

    Dataset next(connection.get());
    DatasetSql::setSql(next, "select count(*) as n from tst_itens");
    next.open();
    EXPECT_EQ(next.field("n").toInt(), 4);

    call.refresh(); // the same CALL again on the same connection
    EXPECT_EQ(call.field("c1").toString(), "S");

    // a routine without rows, executed
    Dataset log(connection.get());
    DatasetSql::setSql(
        log, "CALL sp_registralogwindows(:pid_Clinica, :pid_TipoAcesso, :pid_Matricula, :pid_Nome, :pid_IPLocal,"
             " :pid_IPRemoto, :pid_NomeComputador, :pid_VersaoSO, :pid_VersaoAPP) ");
    log.setParam("pid_Clinica", 1);
    log.setParam("pid_TipoAcesso", "F");
    log.setParam("pid_Matricula", 2);
    // An apostrophe, a backslash, double quotes and accents in one value: any slip in quoting or
    // character set would break the statement or change the text compared below.
    log.setParam("pid_Nome", QStringLiteral("Bruno d'Ávila \\ \"Recepção\""));
    log.setParam("pid_IPLocal", "192.168.0.10");
    log.setParam("pid_IPRemoto", "200.100.50.25");
    log.setParam("pid_NomeComputador", QString(300, u'x'));
    log.setParam("pid_VersaoSO", "Debian GNU/Linux 12");
    log.setParam("pid_VersaoAPP", "3.5.0.1");
    log.execute();
    const QVariantList row = serverRow("select id_Nome, length(id_NomeComputador), id_TipoAcesso from "
                                       "vestrel35_administradores.log_acesso");
    ASSERT_EQ(row.size(), 3);
    EXPECT_EQ(row[0].toString(), QStringLiteral("Bruno d'Ávila \\ \"Recepção\""));
    // Of the 300 characters sent, 100 are stored, and the call still succeeds. length() counts
    // bytes, which equals characters here because the text is all "x".
    EXPECT_EQ(row[1].toInt(), 100);
    EXPECT_EQ(row[2].toString(), "F");
    EXPECT_EQ(next.isOpen(), true);
    // The dataset opened before the routine ran must still be usable on the shared connection, not
    // merely report itself as open.
    next.refresh();
    EXPECT_EQ(next.field("n").toInt(), 4);
}

TEST_F(DatasetDb, ProcedureOutArgumentIsReadThroughAServerVariable)
{
    Dataset ddl(connection.get());
    // The body holds a semicolon between BEGIN and END, so the text has to reach the server as one
    // statement. OR REPLACE lets the test run again, since the procedure is not dropped at the
    // end.
    DatasetSql::setSql(
        ddl, "CREATE OR REPLACE PROCEDURE tst_soma(IN a INT, IN b INT, OUT total INT) BEGIN SET total = a + b; END");
    ddl.execute();
    Dataset ds(connection.get());
    // @total lives in the server session, so both statements must run on the same connection. The
    // CALL yields no rows of its own; open() has to go past it and take the row of the SELECT, 40
    // + 2 = 42.
    DatasetSql::setSql(ds, "CALL tst_soma(:pA, :pB, @total); SELECT @total AS total");
    ds.setParam("pA", 40);
    ds.setParam("pB", 2);
    ds.open();
    EXPECT_EQ(ds.field("total").toInt(), 42);
}

TEST_F(DatasetDb, StoredFunctionInsideSelect)
{
    Dataset ddl(connection.get());
    DatasetSql::setSql(ddl, "CREATE OR REPLACE FUNCTION tst_dobro(x INT) RETURNS INT DETERMINISTIC RETURN x * 2");
    ddl.execute();
    Dataset ds(connection.get());
    // The same parameter stands twice in the text and is set once; both places must receive 21,
    // giving 42 and 42 + 1 = 43.
    DatasetSql::setSql(ds, "select tst_dobro(:pX) as r, tst_dobro(:pX) + 1 as s");
    ds.setParam("pX", 21);
    ds.open();
    EXPECT_EQ(ds.field("r").toInt(), 42);
    EXPECT_EQ(ds.field("s").toInt(), 43);
}

TEST_F(DatasetDb, InsertEditDeleteReachTheServerWithTheNewKey)
{
    Dataset ds(connection.get());
    // The query matches no row at first, so append() has to work from the column descriptions of
    // an empty result.
    DatasetSql::setSql(ds, "select * from vestrel35_clientes.chat where Cli_Id=:pCliId");
    DatasetSql::setUpdateTable(ds, "vestrel35_clientes.chat", {"chat_id"});
    ds.setParam("pCliId", 2);
    ds.open();
    ASSERT_TRUE(ds.isEmpty());
    ds.append();
    const QString message = QStringLiteral("Paciente O'Neil pediu \\ \"retorno\" às 10h — ação");
    ds.field("Cli_ID").setValue(2);
    ds.field("Fun_ID").setValue(1);
    ds.field("Chat_FunOrigem").setValue("A");
    ds.field("Fun_Nome").setValue("Helena");
    ds.field("chat_mensagem").setValue(message);
    ds.field("paraFun_ID").setValue(1);
    ds.field("paraChat_FunOrigem").setValue("F");
    ds.field("paraFun_Nome").setValue("Ana");
    ds.field("chat_Lida").setValue("N");
    ds.field("chat_DataEnvio").setValue(QDate(2026, 1, 14));
    ds.post();
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    // The key was not set before post(). Reading it back matters beyond display: the edit and the
    // removal below find their row by it.
    const qint64 id = ds.field("chat_id").toLongLong();
    ASSERT_GT(id, 0) << "the auto-number key is read back";
    EXPECT_EQ(serverRow(QStringLiteral("select chat_mensagem from chat where chat_id=%1").arg(id)).value(0).toString(), message);

    ds.edit();
    ds.field("chat_Lida").setValue("S");
    ds.field("chat_DataLida").setValue(QDate(2026, 1, 15));
    // Updates the row by the key just read back. The message is selected again afterwards to show
    // that an update of two other columns leaves it intact.
    ds.post();
    const QVariantList row = serverRow(QStringLiteral("select chat_Lida, chat_DataLida, chat_mensagem from chat where chat_id=%1").arg(id));
    EXPECT_EQ(row.value(0).toString(), "S");
    EXPECT_EQ(row.value(1).toDate(), QDate(2026, 1, 15));
    EXPECT_EQ(row.value(2).toString(), message);

    // Outside cached mode a removal goes to the server at once, with no post() after it.
    ds.remove();
    EXPECT_EQ(serverCount(QStringLiteral("select count(*) from chat where chat_id=%1").arg(id)), 0);
    EXPECT_TRUE(ds.isEmpty());
}

// By default the server counts as affected the rows an UPDATE really changed, not those it
// matched. Saving equal values may therefore report 0, which the strict check must not take for a
// row deleted by someone else.
TEST_F(DatasetDb, SavingUnchangedValuesStillMatchesTheRow)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select * from tst_itens where id = 1");
    DatasetSql::setUpdateTable(ds, "tst_itens", {"id"});
    ds.open();
    ds.edit();
    ds.field("nome").setValue("Consulta"); // the same value
    EXPECT_NO_THROW(ds.post());
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
}

TEST_F(DatasetDb, AnUpdateLeavesColumnsItDidNotChange)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select * from tst_itens where id = 1");
    DatasetSql::setUpdateTable(ds, "tst_itens", {"id"});
    ds.open();
    // Must come after open(): the dataset still holds 150.5 while the server has 999. Writing
    // 150.5 back equals the value read, so valor has to stay out of the update; otherwise the
    // other user's 999 would be lost.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.tst_itens SET valor = 999 WHERE id = 1"); // another user
    ds.edit();
    ds.field("nome").setValue("Consulta retorno");
    ds.field("valor").setValue(ds.field("valor").value()); // written back unchanged by a form
    ds.post();
    EXPECT_EQ(serverRow("select nome, valor from tst_itens where id = 1"), QVariantList({"Consulta retorno", 999.0}));
}

TEST_F(DatasetDb, RowDeletedByAnotherUserIsReportedAsLost)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select * from tst_itens where Cli_ID = 1 order by id");
    DatasetSql::setUpdateTable(ds, "tst_itens", {"id"});
    ds.open();
    // The row is deleted behind the dataset's back, after open(), so it can still be edited here
    // although the server no longer has it.
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.tst_itens WHERE id = 1");
    ds.edit();
    ds.field("nome").setValue("Consulta nova");
    try {
        ds.post();
        FAIL() << "a lost row must not be reported as saved";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("não foi encontrado"))) << e.message().toStdString();
    }
    EXPECT_EQ(ds.state(), Dataset::State::Edit) << "the row stays as typed";
    EXPECT_EQ(ds.field("nome").toString(), "Consulta nova");
    // Leaves the edit first, so that the removal below is tried on the row as it was read.
    ds.cancel();

    // a deletion of a row removed meanwhile is reported too
    EXPECT_THROW(ds.remove(), EDatabaseError);

    // strict checking off: a missing row is not an error
    Dataset lines(connection.get());
    DatasetSql::setSql(lines, "select * from tst_linhas where Con_Codigo = :pConCodigo");
    DatasetSql::setUpdateTable(lines, "tst_linhas", {"Con_Codigo", "Pro_Codigo"});
    // Without this the post below would throw as the one above did, since both rows with
    // Con_Codigo 10 are deleted before it.
    lines.setStrictUpdate(false);
    lines.setParam("pConCodigo", 10);
    lines.open();
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.tst_linhas WHERE Con_Codigo = 10");
    lines.edit();
    lines.field("qtde").setValue(5);
    EXPECT_NO_THROW(lines.post());
}

TEST_F(DatasetDb, FailedPostKeepsTheRowAndWritesNothing)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select * from tst_itens where Cli_ID = 1");
    DatasetSql::setUpdateTable(ds, "tst_itens", {"id"});
    ds.open();
    ds.append();
    ds.field("Cli_ID").setValue(1);
    ds.field("nome").setValue(QString(21, u'a')); // longer than the column: strict mode refuses
    try {
        ds.post();
        FAIL() << "an over-long text must fail";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.nativeCode(), 1406) << e.message().toStdString();
        EXPECT_EQ(e.sqlState(), "22001");
    }
    // The dataset stays in Insert with the typed values, so the same new row can be corrected and
    // posted again, as the next lines do without another append().
    EXPECT_EQ(ds.state(), Dataset::State::Insert);
    EXPECT_EQ(serverCount("select count(*) from tst_itens"), 4);
    ds.field("nome").setValue("Curto");
    ds.post();
    EXPECT_EQ(serverCount("select count(*) from tst_itens where nome = 'Curto'"), 1);

    // a wrong value for a typed column is refused on the client
    ds.edit();
    // The refusal comes from setValue() itself, before any post: "doze" cannot be turned into a
    // number for the DOUBLE column.
    EXPECT_THROW(ds.field("valor").setValue("doze"), EDatabaseError);
    ds.cancel();
}

TEST_F(DatasetDb, OnlyBaseTableColumnsAreWrittenFromJoinsAndCalls)
{
    Dataset ds(connection.get());
    // The result mixes three kinds of column: those of tst_itens, an expression, and one from a
    // joined table. An update naming either of the last two would be rejected by the server or
    // touch the wrong table.
    DatasetSql::setSql(ds, "select i.*, upper(i.nome) as NomeMaiusculo, c.Cli_Fantasia from tst_itens i "
                           "join vestrel35_administradores.cad_clientes c on c.Cli_ID = i.Cli_ID where i.id = 2");
    DatasetSql::setUpdateTable(ds, "tst_itens", {"id"});
    ds.open();
    EXPECT_TRUE(ds.field("NomeMaiusculo").isReadOnly());
    EXPECT_FALSE(ds.field("nome").isReadOnly());
    ds.edit();
    EXPECT_THROW(ds.field("NomeMaiusculo").setValue("x"), EDatabaseError);
    ds.field("valor").setValue(99.9);
    ds.post();
    EXPECT_DOUBLE_EQ(serverRow("select valor from tst_itens where id = 2").value(0).toDouble(), 99.9);

    TestDatabase::execAsRoot(QStringLiteral(
        "REPLACE INTO vestrel35_clientes.configuracoes_formularios (Cli_id, confOrigem, c1, c2) VALUES (2, 'O', 'S', 'N')"));
    Dataset call(connection.get());
    DatasetSql::setSql(call, "CALL sp_variaveisconfiguracoes(:pCliID, :pOrigem)");
    // The text of a CALL does not say which table its rows come from, so table and key are named
    // here. Both key columns are needed to single out one row.
    DatasetSql::setUpdateTable(call, "configuracoes_formularios", {"Cli_id", "confOrigem"});
    call.setParam("pCliID", 2);
    call.setParam("pOrigem", "O");
    call.open();
    call.edit();
    call.field("c2").setValue("S");
    call.post();
    EXPECT_EQ(serverRow("select c1, c2 from configuracoes_formularios where Cli_id = 2 and confOrigem = 'O'"),
              QVariantList({"S", "S"}));
}

// No update table is named in this test: the dataset has to take the table and its primary key
// from the query. The cases go from a join to a two-column key and end with texts that offer no
// table.
TEST_F(DatasetDb, PlainSelectPostsToItsFirstTableByItsPrimaryKey)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(
        ds, "select i.*, c.Cli_Fantasia from tst_itens i"
            " join vestrel35_administradores.cad_clientes c on c.Cli_ID = i.Cli_ID where i.Cli_ID = 1 order by i.id");
    ds.open();
    EXPECT_TRUE(ds.field("Cli_Fantasia").isReadOnly());
    // Positions start at 0, so with the order by i.id this is the item with id 2.
    ds.moveTo(1);
    ds.edit();
    ds.field("nome").setValue(QStringLiteral("Raio-X mão"));
    ds.post();
    EXPECT_EQ(serverRow("select nome from tst_itens where id = 2").value(0).toString(), QStringLiteral("Raio-X mão"));
    ds.append();
    ds.field("Cli_ID").setValue(1);
    ds.field("nome").setValue("Nova linha");
    ds.post();
    EXPECT_GT(ds.field("id").toLongLong(), 4);

    Dataset lines(connection.get()); // a composite key
    DatasetSql::setSql(lines,
                       "select * from `vestrel35_clientes`.`tst_linhas` where Con_Codigo = 10 order by Pro_Codigo");
    lines.open();
    lines.last();
    // The last row by Pro_Codigo is (10, '20101010'). A delete using Con_Codigo alone would remove
    // both rows of 10 and leave 0 where 1 is expected below.
    lines.remove();
    EXPECT_EQ(serverCount("select count(*) from tst_linhas where Con_Codigo = 10"), 1);
    EXPECT_EQ(serverCount("select count(*) from tst_linhas where Con_Codigo = 11"), 1);

    Dataset call(connection.get()); // a CALL has no table to post to
    DatasetSql::setSql(call, "CALL sp_retornadatahoraservidor()");
    call.open();
    call.edit();
    call.field("HoraServidor").setValue(QTime(1, 2, 3));
    // Editing is allowed even though there is nowhere to write; the error comes at post(), and the
    // dataset stays in Edit.
    EXPECT_THROW(call.post(), EDatabaseError);
    EXPECT_EQ(call.state(), Dataset::State::Edit);

    Dataset derived(connection.get()); // nor does a derived table
    DatasetSql::setSql(derived, "select * from (select 1 as a) x");
    derived.open();
    derived.edit();
    derived.field("a").setValue(2);
    EXPECT_THROW(derived.post(), EDatabaseError);
}

// Queues an update, a removal and an insert that the server will refuse, so that one failing
// change can be seen to undo the others. The same pending changes are then corrected and applied
// again.
TEST_F(DatasetDb, CachedUpdatesApplyAllOrNothing)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select * from tst_itens where Cli_ID = 1 order by id");
    DatasetSql::setUpdateTable(ds, "tst_itens", {"id"});
    ds.setCachedUpdates(true);
    ds.open();
    ds.edit();
    ds.field("nome").setValue("Consulta A");
    ds.post();
    ds.next();
    ds.remove(); // id 2
    ds.append();
    ds.field("Cli_ID").setValue(1);
    ds.field("nome").setValue(QString(30, u'z')); // fails on the server
    ds.post();
    EXPECT_TRUE(ds.updatesPending());
    EXPECT_EQ(serverRow("select nome from tst_itens where id = 1").value(0).toString(), "Consulta")
        << "nothing is written before apply";

    EXPECT_THROW(ds.applyUpdates(), EDatabaseError);
    // With no transaction open beforehand, applyUpdates() runs its own, and a failure must not
    // leave it open on the shared connection.
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_EQ(serverRow("select nome from tst_itens where id = 1").value(0).toString(), "Consulta")
        << "the update before the failing insert was rolled back";
    EXPECT_EQ(serverCount("select count(*) from tst_itens where id = 2"), 1);
    EXPECT_TRUE(ds.updatesPending()) << "the changes stay pending";

    ASSERT_TRUE(ds.locate("nome", QString(30, u'z')));
    // There is no edit() before this: assigning a value to a row being browsed opens it for
    // change. The pending new row is corrected in place, from 30 characters to a text that fits in
    // 20.
    ds.field("nome").setValue("Novo");
    ds.post();
    ds.applyUpdates();
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_EQ(serverRow("select nome from tst_itens where id = 1").value(0).toString(), "Consulta A");
    EXPECT_EQ(serverCount("select count(*) from tst_itens where id = 2"), 0);
    ASSERT_TRUE(ds.locate("nome", "Novo"));
    // The key given by the server during the apply has to be carried into the row held in memory,
    // which had none while it was pending.
    const qint64 newId = ds.field("id").toLongLong();
    EXPECT_GT(newId, 4);
    EXPECT_EQ(serverCount(QStringLiteral("select count(*) from tst_itens where id = %1 and nome = 'Novo'").arg(newId)), 1);
}

TEST_F(DatasetDb, CachedApplyJoinsTheCallersTransaction)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select * from tst_itens where id = 3");
    DatasetSql::setUpdateTable(ds, "tst_itens", {"id"});
    ds.setCachedUpdates(true);
    ds.open();
    ds.edit();
    ds.field("valor").setValue(7.25);
    ds.post();
    // With a transaction already open, applyUpdates() joins it and leaves the ending to the
    // caller. The outcome of the changes is therefore settled by commit() or rollback(), not by
    // the apply.
    connection->startTransaction();
    ds.applyUpdates();
    EXPECT_TRUE(connection->inTransaction());
    EXPECT_FALSE(ds.updatesPending()) << "applied, waiting for the caller's commit";
    connection->rollback();
    EXPECT_TRUE(serverRow("select valor from tst_itens where id = 3").value(0).isNull());
    // The dataset must learn of a rollback made on the connection; if it kept the change as
    // applied, the edit would be lost without notice.
    EXPECT_TRUE(ds.updatesPending()) << "rolled back: pending again";

    // committed: final; a new row keeps the key the server gave it
    ds.append();
    ds.field("Cli_ID").setValue(1);
    ds.field("nome").setValue("Novo");
    ds.post();
    connection->startTransaction();
    // Sends both the new row and the valor change that went back to pending after the rollback,
    // which is why 7.25 is checked again below.
    ds.applyUpdates();
    const qint64 newId = ds.field("id").toLongLong();
    EXPECT_GT(newId, 4) << "the new key is readable inside the transaction";
    connection->commit();
    EXPECT_FALSE(ds.updatesPending());
    EXPECT_EQ(serverCount(QStringLiteral("select count(*) from tst_itens where id = %1").arg(newId)), 1);
    EXPECT_DOUBLE_EQ(serverRow("select valor from tst_itens where id = 3").value(0).toDouble(), 7.25);

    ds.edit();
    ds.field("nome").setValue("Mudado");
    ds.post();
    // Cancelling goes back to the last committed state, so the new row stays with "Novo" and is
    // not taken away as if still pending.
    ds.cancelUpdates();
    EXPECT_EQ(ds.field("nome").toString(), "Novo") << "cancelling restores the row";
}

TEST_F(DatasetDb, ScratchExecutionReturnsRowsAffectedAndKeepsSelectedRows)
{
    Dataset q(connection.get());
    DatasetSql::setSql(q, "update tst_itens set valor = :pV where Cli_ID = :pCliID");
    q.setParam("pV", 1);
    q.setParam("pCliID", 1);
    // Three items have Cli_ID 1 and their values 150.5, 80 and null all become 1, so matched and
    // changed rows agree on 3.
    EXPECT_EQ(q.execute(), 3);
    EXPECT_FALSE(q.isOpen());
    DatasetSql::setSql(q, "select nome from tst_itens where Cli_ID = :pCliID order by id");
    // pCliID keeps its value across the change of text. A select run through execute() leaves the
    // dataset open on its first row.
    q.execute();
    ASSERT_TRUE(q.isOpen());
    EXPECT_EQ(q.field("nome").toString(), "Consulta");
}

TEST_F(DatasetDb, FilterTextAndPredicate)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select * from tst_itens order by id");
    ds.open();
    // Some cases turn on small rules. '01/02/2024' is read day first, as 1 February: read as 2
    // January it would also let in item 1, dated 5 January. In the last case item 3 is left out
    // because its valor is null, while item 2 passes with exactly 80.
    const struct {
        const char *filter;
        QList<int> ids;
    } cases[] = {
        {"Cli_ID = 1 AND valor > 100", {1}},
        {"nome LIKE 'C%'", {1, 3}},
        {"nome LIKE '%-_'", {2}},
        {"nome = 'C*'", {1, 3}},
        {"valor IS NULL OR data IS NULL", {3, 4}},
        {"NOT (Cli_ID = 1) ", {4}},
        {"(nome = 'Raio-X' OR nome = 'Curativo') AND hora IS NOT NULL", {3}},
        {"data >= '01/02/2024'", {2}},
        {"data = NULL", {3, 4}},
        {"id IN (1, 4)", {1, 4}},
        {"nome = 'consulta'", {}},
        {"nome <> 'Consulta' AND valor <= 80", {2, 4}},
    };
    for (const auto &c : cases) {
        ds.setFilter(c.filter);
        ds.setFiltered(true);
        QList<int> ids;
        for (ds.first(); !ds.eof(); ds.next())
            ids << ds.field("id").toInt();
        EXPECT_EQ(ids, c.ids) << c.filter;
        ds.setFiltered(false);
    }
    // Filtering hides rows without discarding them, so switching it off brings back all four with
    // no new query.
    EXPECT_EQ(ds.recordCount(), 4);

    ds.setFilter("nome = 'consulta'");
    // The same text found nothing in the table of cases above; with case ignored it matches
    // "Consulta".
    ds.setFilterCaseInsensitive(true);
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 1);
    ds.setFiltered(false);

    // The text is cleared so that the predicate alone decides; of the four names, "Raio-X" is the
    // one with a hyphen.
    ds.setFilter("");
    ds.setFilterPredicate([](const DatasetRow &r) { return r.value("nome").toString().contains(u'-'); });
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field("id").toInt(), 2);

    ds.setFiltered(false);
    // The unclosed text is accepted while the filter is off; the error appears when it is switched
    // on.
    ds.setFilter("nome = 'sem fim");
    EXPECT_THROW(ds.setFiltered(true), EDatabaseError);
}

TEST_F(DatasetDb, RefreshKeepsTheCurrentRowWhereItStillExists)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select * from tst_itens order by id");
    DatasetSql::setUpdateTable(ds, "tst_itens", {"id"});
    ds.open();
    ASSERT_TRUE(ds.locate("id", 3));
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.tst_itens WHERE id = 1;"
                             "UPDATE vestrel35_clientes.tst_itens SET nome = 'Curativo 2' WHERE id = 3");
    // The current row is found again by its key, not by its position. Item 3 was at position 2,
    // and with item 1 gone that position holds item 4.
    ds.refresh();
    EXPECT_EQ(ds.field("id").toInt(), 3);
    EXPECT_EQ(ds.field("nome").toString(), "Curativo 2");
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.tst_itens WHERE id = 3");
    // Now the current row itself has been deleted; the dataset must settle on one of the two
    // remaining rows, not past the end.
    ds.refreshOrOpen();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_FALSE(ds.eof());
}

// The rows of a result share their memory in runs; each keeps its own values through cached
// changes, their cancelling and a refresh that reads fewer rows.
TEST_F(DatasetDb, EveryRowOfALargeResultKeepsItsOwnValues)
{
    Dataset ds(connection.get());
    // seq_1_to_3000 is a virtual table of MariaDB's sequence engine, so no rows need to be stored.
    // Name and date are derived from the number, which lets each row be checked against its own
    // id.
    DatasetSql::setSql(ds,
                       "select seq as id, concat('Linha ', seq) as nome, date '2024-01-01' + interval seq day as data"
                       " from seq_1_to_3000 where seq <= :pAte order by seq");
    DatasetSql::setUpdateTable(ds, "tst_itens", {"id"});
    ds.setCachedUpdates(true);
    ds.setParam("pAte", 3000);
    ds.open();
    // An ASSERT inside the lambda leaves the lambda, not the test. Comparing each row with its own
    // id would miss a row read twice in place of another, so the ids are also summed: for 3000
    // rows, 3000 * 3001 / 2 = 4501500.
    const auto expectRows = [&ds](int count) {
        ASSERT_EQ(ds.recordCount(), count);
        qint64 sum = 0;
        for (ds.first(); !ds.eof(); ds.next()) {
            const qint64 id = ds.field("id").toLongLong();
            sum += id;
            ASSERT_EQ(ds.field("nome").toString(), QStringLiteral("Linha %1").arg(id));
            ASSERT_EQ(ds.field("data").toDate(), QDate(2024, 1, 1).addDays(id));
        }
        EXPECT_EQ(sum, qint64(count) * (count + 1) / 2) << "every row once";
    };
    expectRows(3000);

    ASSERT_TRUE(ds.locate("id", 2000));
    ds.field("nome").setValue("Alterada");
    ds.post();
    ASSERT_TRUE(ds.locate("id", 1500));
    ds.remove();
    // Row 2000 has moved up one place after the removal of 1500, yet its pending change must still
    // belong to it.
    ASSERT_TRUE(ds.locate("id", 2000));
    EXPECT_EQ(ds.field("nome").toString(), "Alterada");
    EXPECT_EQ(ds.recordCount(), 2999);
    ds.cancelUpdates();
    expectRows(3000);

    ds.setParam("pAte", 700);
    ds.refresh();
    expectRows(700);
}

TEST_F(DatasetDb, InsertCancelAndSignals)
{
    Dataset ds(connection.get());
    DatasetSql::setSql(ds, "select * from tst_itens where Cli_ID = 1 order by id");
    DatasetSql::setUpdateTable(ds, "tst_itens", {"id"});
    ds.on(Dataset::Event::OnNewRecord, [](Dataset &d) { d.field("Cli_ID").setValue(1); });
    ds.open();
    // The spies are attached after open(), so the signals of opening are not counted.
    QSignalSpy inserted(&ds, &Dataset::rowInserted);
    QSignalSpy removed(&ds, &Dataset::rowRemoved);
    QSignalSpy states(&ds, &Dataset::stateChanged);
    ds.moveTo(1);
    ds.insert();
    // insert() puts the new row at the current position and pushes item 2 down; cancelling returns
    // to item 2.
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.field("Cli_ID").toInt(), 1) << "the new-record handler ran";
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.field("id").toInt(), 2);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    // Two changes: into Insert and back to Browse. The value set by the new-record handler adds
    // none.
    EXPECT_EQ(states.count(), 2);

    // a move while editing posts the change
    ds.edit();
    ds.field("nome").setValue("Raio-X tórax");
    ds.next();
    EXPECT_EQ(serverRow("select nome from tst_itens where id = 2").value(0).toString(), QStringLiteral("Raio-X tórax"));
    // an untouched new row is dropped by a move
    ds.append();
    // The handler has filled Cli_ID here too, but a value set by it does not count as typing. Were
    // the row posted, the count below would be 5, or the missing nome would be refused.
    ds.first();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(serverCount("select count(*) from tst_itens"), 4);
}

} // namespace
