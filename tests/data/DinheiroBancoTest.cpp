// Money through the data layer: a DOUBLE or DECIMAL column read into cents, an amount bound to a
// statement or a dataset field stored exactly, read back to the same cents, the server's rounding
// to the cent agreeing with the program's, and a money column shown by the one rule.
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DinheiroBanco.h"
#include "SqlComando.h"
#include "SqlDinheiro.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

namespace {

// A double as a DOUBLE literal of SQL: its shortest text, with an exponent ("1.005e0"), so the
// server reads the very same double (a literal without one would be a DECIMAL).
QString literalDouble(double v)
{
    char texto[64];
    const auto fim = std::to_chars(texto, texto + sizeof texto, v).ptr;
    QString s = QString::fromLatin1(texto, fim - texto);
    if (!s.contains(u'e'))
        s += QStringLiteral("e0");
    return s;
}

// The amounts of the rounding tables: the listed ones with the cents they are, then values a few
// binary steps around half a cent at every size, and values with every digit a double holds.
struct Valor
{
    double reais;
    std::optional<qint64> centavos; // when the table gives them
};

std::vector<Valor> valoresDeArredondamento()
{
    std::vector<Valor> v = {
        {1.005, 101},
        {0.285, 29},
        {200.505, 20051},
        {0.125, 13},
        {2.675, 268},
        {-0.125, -13},
        {-1.005, -101},
        {-200.505, -20051},
        {197704.81499999994, 19770482}, // a few binary steps under the half cent: read to 15 digits
        {-197704.81499999994, -19770482},
        {197704.8149999, 19770481},
        {2.674999999999995, 268}, // 16 digits read to 15: 2.67500000000000 (the binary product reads 267.499...)
        {54321.00499999995, 5432101},
        {0.004, 0},
        {-0.004, 0},
        {0.005, 1},
        {0.004999999999999995, 1},
        {0.49999999999999994, 50},
        {999999999999.995, 100000000000000},
        {999999999999.985, 99999999999999},
        {1000000000000.005, 100000000000001},
        {-999999999999.995, -100000000000000},
        {1234567890123.455, 123456789012346},
        {12345678901234.565, 1234567890123456}, // from 10^14 cents the shortest text as it is
        {0, 0},
        {1e-20, 0},
    };
    const double meios[] = {0.005,      1.005,       2.675,        100.125,        200.505,          12345.675,
                            197704.815, 1234567.895, 98765432.105, 1234567890.125, 999999999999.995, 123456789012.345};
    for (const double meio : meios)
        for (const double sinal : {1.0, -1.0}) {
            double x = sinal * meio;
            for (int i = 0; i < 4; ++i)
                x = std::nextafter(x, 0.0);
            for (int i = 0; i < 9; ++i, x = std::nextafter(x, sinal * 1e300))
                v.push_back({x, std::nullopt});
        }
    std::mt19937_64 gerador(20261216);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> potencia(-3, 12);
    for (int i = 0; i < 400; ++i)
        v.push_back({(i % 2 ? -1 : 1) * mantissa(gerador) * std::pow(10.0, potencia(gerador)), std::nullopt});
    return v;
}

} // namespace

// The server's rounding to the cent (SqlDinheiro::aoCentavo) and the program's (Dinheiro::deReais)
// take the same reading of a DOUBLE, its shortest text read to 15 significant digits, and give
// the same cents for every value: halves, values a few binary steps around them at every size up
// to 10^12 reais, and any value.
TEST_F(DinheiroBancoTest, TheServerRoundsADoubleToTheCentAsTheProgramDoes)
{
    const std::vector<Valor> valores = valoresDeArredondamento();
    QStringList linhas;
    for (size_t i = 0; i < valores.size(); ++i)
        linhas << QStringLiteral("(%1, %2)").arg(i + 1).arg(literalDouble(valores[i].reais));
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO vestrel35_clientes.teste_dinheiro (Tst_ID, Tst_Double) VALUES ")
                       + linhas.join(u',')))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Tst_ID, Tst_Double, CAST(%1 AS CHAR) FROM "
                                      "vestrel35_clientes.teste_dinheiro ORDER BY Tst_ID")
                           .arg(SqlDinheiro::aoCentavo(QStringLiteral("Tst_Double")))))
        << q.lastError().text().toStdString();
    size_t n = 0;
    while (q.next()) {
        const Valor &v = valores.at(size_t(q.value(0).toLongLong() - 1));
        const std::string nome = literalDouble(v.reais).toStdString();
        ASSERT_EQ(q.value(1).toDouble(), v.reais) << nome << ": the server holds this very double";
        const qint64 doServidor = DinheiroBanco::le(q.value(2)).centavos();
        EXPECT_EQ(doServidor, Dinheiro::deReais(v.reais).centavos())
            << nome << " (" << q.value(2).toString().toStdString() << ")";
        if (v.centavos) {
            EXPECT_EQ(Dinheiro::deReais(v.reais).centavos(), *v.centavos) << nome;
        }
        ++n;
    }
    EXPECT_EQ(n, valores.size());
    // NULL counts as 0, and an expression goes through as a value
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CAST(%1 AS CHAR), CAST(%2 AS CHAR)")
                           .arg(SqlDinheiro::aoCentavo(QStringLiteral("NULL")),
                                SqlDinheiro::aoCentavo(QStringLiteral("1.5e0 - 0.495e0")))));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(DinheiroBanco::le(q.value(0)).centavos(), 0);
    EXPECT_EQ(DinheiroBanco::le(q.value(1)).centavos(), Dinheiro::deReais(1.5 - 0.495).centavos());
}

// The routines' rounding to the cent (sf_centavo in db/routines) is SqlDinheiro::aoCentavo's very
// expression on its parameter, so it gives the program's cents for every value of the table
// (ROUND(x, 2) of the old routines gave 1.00 for 1.005 and 0.12 for 0.125).
TEST_F(DinheiroBancoTest, TheRoutinesCentFunctionIsTheProgramsRounding)
{
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ROUTINE_DEFINITION, DTD_IDENTIFIER FROM information_schema.ROUTINES "
                                      "WHERE ROUTINE_SCHEMA = 'vestrel35_clientes' AND ROUTINE_NAME = 'sf_centavo'")));
    ASSERT_TRUE(q.next()) << "the loader made sf_centavo";
    EXPECT_EQ(q.value(0).toString().simplified(),
              QStringLiteral("RETURN ") + SqlDinheiro::aoCentavo(QStringLiteral("pValor")));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("decimal(38,2)")) << "the type aoCentavo's expression has";

    const std::vector<Valor> valores = valoresDeArredondamento();
    QStringList linhas;
    for (size_t i = 0; i < valores.size(); ++i)
        linhas << QStringLiteral("(%1, %2)").arg(i + 1).arg(literalDouble(valores[i].reais));
    linhas << QStringLiteral("(%1, NULL)").arg(valores.size() + 1);
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO vestrel35_clientes.teste_dinheiro (Tst_ID, Tst_Double) VALUES ")
                       + linhas.join(u',')))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Tst_ID, CAST(vestrel35_clientes.sf_centavo(Tst_Double) AS CHAR) FROM "
                                      "vestrel35_clientes.teste_dinheiro ORDER BY Tst_ID")))
        << q.lastError().text().toStdString();
    size_t n = 0;
    while (q.next()) {
        const size_t i = size_t(q.value(0).toLongLong() - 1);
        const qint64 doServidor = DinheiroBanco::le(q.value(1)).centavos();
        if (i == valores.size()) {
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("0.00")) << "NULL counts as 0";
        } else {
            const Valor &v = valores.at(i);
            EXPECT_EQ(doServidor, Dinheiro::deReais(v.reais).centavos())
                << literalDouble(v.reais).toStdString() << " (" << q.value(1).toString().toStdString() << ")";
            if (v.centavos) {
                EXPECT_EQ(doServidor, *v.centavos) << literalDouble(v.reais).toStdString();
            }
        }
        ++n;
    }
    EXPECT_EQ(n, valores.size() + 1);
}

// A money column shown through a display format (what every grid cell with "R$ #,##0.00" shows)
// is the amount by the one rule, as Dinheiro writes it: 1,005 is "R$ 1,01", not the binary
// value's "R$ 1,00"; with and without thousands points, at other places too, and never "-0,00".
TEST_F(DinheiroBancoTest, AMoneyCellShowsTheAmountByTheOneRule)
{
    const struct
    {
        double valor;
        const char *moeda;   // "R$ #,##0.00"
        const char *simples; // "0.00"
        const char *inteiro; // "#,##0"
    } casos[] = {
        {1.005, "R$ 1,01", "1,01", "1"},
        {0.285, "R$ 0,29", "0,29", "0"},
        {200.505, "R$ 200,51", "200,51", "201"},
        {0.125, "R$ 0,13", "0,13", "0"},
        {-1.005, "R$ -1,01", "-1,01", "-1"},
        {-0.004, "R$ 0,00", "0,00", "0"},
        {197704.81499999994, "R$ 197.704,82", "197704,82", "197.705"},
        {1234567.895, "R$ 1.234.567,90", "1234567,90", "1.234.568"},
        {999999999999.995, "R$ 1.000.000.000.000,00", "1000000000000,00", "1.000.000.000.000"},
        {2.5, "R$ 2,50", "2,50", "3"},
        {0, "R$ 0,00", "0,00", "0"},
        {1e20, "R$ 100.000.000.000.000.000.000,00", "100000000000000000000,00", "100.000.000.000.000.000.000"},
    };
    QStringList linhas;
    for (size_t i = 0; i < std::size(casos); ++i)
        linhas << QStringLiteral("(%1, %2)").arg(i + 1).arg(literalDouble(casos[i].valor));
    const std::vector<Valor> valores = valoresDeArredondamento();
    for (size_t i = 0; i < valores.size(); ++i)
        linhas << QStringLiteral("(%1, %2)").arg(i + 1001).arg(literalDouble(valores[i].reais));
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO vestrel35_clientes.teste_dinheiro (Tst_ID, Tst_Double) VALUES ")
                       + linhas.join(u',')))
        << q.lastError().text().toStdString();

    Dataset ds(conn.get());
    DatasetSql::setSql(ds, QStringLiteral("SELECT Tst_ID, Tst_Double AS moeda, Tst_Double AS simples, Tst_Double AS "
                                          "inteiro FROM vestrel35_clientes.teste_dinheiro ORDER BY Tst_ID"));
    ds.setDisplayFormat(QStringLiteral("moeda"), QStringLiteral("R$ #,##0.00"));
    ds.setDisplayFormat(QStringLiteral("simples"), QStringLiteral("0.00"));
    ds.setDisplayFormat(QStringLiteral("inteiro"), QStringLiteral("#,##0"));
    ds.open();
    int vistos = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        const qint64 id = ds.field(QStringLiteral("Tst_ID")).toLongLong();
        const QString moeda = ds.field(QStringLiteral("moeda")).displayText();
        if (id <= qint64(std::size(casos))) {
            const auto &c = casos[id - 1];
            SCOPED_TRACE(literalDouble(c.valor).toStdString());
            EXPECT_EQ(moeda, QString::fromUtf8(c.moeda));
            EXPECT_EQ(ds.field(QStringLiteral("simples")).displayText(), QString::fromUtf8(c.simples));
            EXPECT_EQ(ds.field(QStringLiteral("inteiro")).displayText(), QString::fromUtf8(c.inteiro));
        } else {
            // every amount a grid cell shows is Dinheiro's text of it
            const Dinheiro d = Dinheiro::deReais(valores.at(size_t(id - 1001)).reais);
            const QString esperado = d < Dinheiro() ? QStringLiteral("R$ ") + d.texto() : d.textoMoeda();
            EXPECT_EQ(moeda, esperado) << literalDouble(valores.at(size_t(id - 1001)).reais).toStdString();
        }
        ++vistos;
    }
    EXPECT_EQ(vistos, int(std::size(casos) + valores.size()));
}
