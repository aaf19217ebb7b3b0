// Money through the data layer: a DOUBLE or DECIMAL column read into cents, and an amount bound
// to a statement or a dataset field stored exactly, read back to the same cents.
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DinheiroBanco.h"
#include "SqlComando.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

TEST(DinheiroBanco, ReadsEveryKindOfColumnValueToTheCent)
{
    struct Caso {
        QVariant valor;
        qint64 centavos;
    };
    const Caso casos[] = {
        {QVariant(), 0},
        {QVariant(QMetaType::fromType<double>()), 0},
        {QVariant(1234.5), 123450},
        {QVariant(2.675), 268},             // its decimal value, halves away from zero
        {QVariant(-0.005), -1},
        {QVariant(QStringLiteral("1234.50")), 123450},   // DECIMAL as the driver gives it
        {QVariant(QStringLiteral("-1234.505")), -123451},
        {QVariant(QStringLiteral("0.004")), 0},
        {QVariant(QStringLiteral("999999999.99")), 99999999999},
        {QVariant(QStringLiteral("7")), 700},
        {QVariant(QStringLiteral("")), 0},
        {QVariant(qint64(12)), 1200},
        {QVariant::fromValue(Dinheiro::deCentavos(-42)), -42},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DinheiroBanco::le(c.valor).centavos(), c.centavos) << c.valor.toString().toStdString();
    EXPECT_EQ(DinheiroBanco::literal(Dinheiro::deCentavos(123450)), QStringLiteral("1234.50"));
    EXPECT_EQ(DinheiroBanco::literal(Dinheiro::deCentavos(-1)), QStringLiteral("-0.01"));
    EXPECT_EQ(DinheiroBanco::literal(Dinheiro::deCentavos(99999999999)), QStringLiteral("999999999.99"));
}

class DinheiroBancoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::execAsRoot(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.teste_dinheiro ("
            " Tst_ID BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, Tst_Double DOUBLE NULL,"
            " Tst_Decimal DECIMAL(15,2) NULL"
            ") ENGINE=InnoDB;"
            "TRUNCATE TABLE vestrel35_clientes.teste_dinheiro"));
        conn = makeTestConnection();
    }
    std::unique_ptr<DbConnection> conn;
};

// Written by the statement builder and by a dataset field, read back by a field: the same cents,
// and the DECIMAL column holds the exact decimal text.
TEST_F(DinheiroBancoTest, AnAmountMakesTheRoundTripUnchanged)
{
    const qint64 casos[] = {0, 1, -1, 123450, -99999999999, 99999999999, 33333};
    for (const qint64 c : casos) {
        const Dinheiro d = Dinheiro::deCentavos(c);
        const qint64 id = SqlComando::insere(*conn, QStringLiteral("vestrel35_clientes.teste_dinheiro"))
                              .valor(QStringLiteral("Tst_Double"), QVariant::fromValue(d))
                              .valor(QStringLiteral("Tst_Decimal"), QVariant::fromValue(d))
                              .executaNovaChave();
        Dataset ds(conn.get());
        DatasetSql::setSql(ds, QStringLiteral("SELECT * FROM vestrel35_clientes.teste_dinheiro WHERE Tst_ID = :id"));
        ds.setParam(QStringLiteral("id"), id);
        ds.open();
        ASSERT_FALSE(ds.eof());
        EXPECT_EQ(DinheiroBanco::le(ds.field(QStringLiteral("Tst_Double")).value()), d) << c;
        EXPECT_EQ(DinheiroBanco::le(ds.field(QStringLiteral("Tst_Decimal")).value()), d) << c;
        EXPECT_EQ(SqlComando::seleciona(*conn, QStringLiteral("SELECT CAST(Tst_Decimal AS CHAR) FROM "
                                                                "vestrel35_clientes.teste_dinheiro WHERE Tst_ID = :id"))
                      .param(QStringLiteral("id"), id)
                      .primeiroValor()
                      .toString(),
                  DinheiroBanco::literal(d));

        // through a field of the dataset: the amount goes in as the column's number
        const Dinheiro outro = d + Dinheiro::deCentavos(7);
        ds.edit();
        ds.field(QStringLiteral("Tst_Double")).setValue(QVariant::fromValue(outro));
        ds.field(QStringLiteral("Tst_Decimal")).setValue(QVariant::fromValue(outro));
        ds.post();
        ds.close();
        ds.open();
        EXPECT_EQ(DinheiroBanco::le(ds.field(QStringLiteral("Tst_Double")).value()), outro) << c;
        EXPECT_EQ(DinheiroBanco::le(ds.field(QStringLiteral("Tst_Decimal")).value()), outro) << c;
    }
}
