// Values a field cannot hold: refused when assigned, with a message naming the field's caption
// (or its column's readable name), nothing written into the row, nothing reaching the server on a post.
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "platform/AppError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QString storedRow()
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("valores")));
    if (!q.exec(QStringLiteral("SELECT * FROM vestrel35_clientes.tst_valores WHERE id = 1")) || !q.next()) {
        ADD_FAILURE() << qPrintable(q.lastError().text());
        return {};
    }
    QStringList values;
    for (int c = 0; c < q.record().count(); ++c)
        values << q.value(c).toString();
    return values.join(u'|');
}

class DatasetValores : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One column of each kind: integer, BIGINT, money, date, time, date-time.
        TestDatabase::execAsRoot(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_valores ("
            " id BIGINT NOT NULL PRIMARY KEY, qtde INT NULL, codigo BIGINT NULL, valor DOUBLE NULL,"
            " dia DATE NULL, hora TIME NULL, momento DATETIME NULL) ENGINE=InnoDB;"
            "DELETE FROM vestrel35_clientes.tst_valores;"
            "INSERT INTO vestrel35_clientes.tst_valores VALUES"
            " (1, 7, 30001, 150.5, '2025-02-28', '08:30:00', '2025-02-28 08:30:00')"));
        connection = makeTestConnection();
        ds = std::make_unique<Dataset>(connection.get());
        DatasetSql::setSql(*ds, QStringLiteral("SELECT * FROM vestrel35_clientes.tst_valores WHERE id = 1"));
        // Captions for some fields; the others are named by their columns.
        ds->setFieldCaption(QStringLiteral("qtde"), QStringLiteral("Quantidade"));
        ds->setFieldCaption(QStringLiteral("valor"), QStringLiteral("Valor (R$)"));
        ds->setFieldCaption(QStringLiteral("dia"), QStringLiteral("Data do Atendimento"));
        ds->open();
    }

    std::unique_ptr<DbConnection> connection;
    std::unique_ptr<Dataset> ds;
};

TEST_F(DatasetValores, AValueThatDoesNotFitIsRefusedNamingTheFieldAndNothingIsStored)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *field;
        QVariant value;
        QString message; // the start of the message
    } cases[] = {
        // integer (INT: 32 bits)
        {"qtde", 3000000000LL, QStringLiteral("Quantidade: '3000000000' está fora dos limites deste campo.")},
        {"qtde", QStringLiteral("-2147483649"), QStringLiteral("Quantidade: '-2147483649' está fora dos limites")},
        {"qtde", 1e20, QStringLiteral("Quantidade: '1e+20' está fora dos limites")},
        {"qtde", 2.5, QStringLiteral("Quantidade: '2.5' não é um valor válido.")},
        {"qtde", QStringLiteral("12a"), QStringLiteral("Quantidade: '12a' não é um valor válido.")},
        {"qtde", nan, QStringLiteral("Quantidade: 'nan' não é um valor válido.")},
        // a thousands point is no number: never a thousand-fold change
        {"qtde", QStringLiteral("1.000"), QStringLiteral("Quantidade: '1.000' não é um valor válido.")},
        {"qtde", QStringLiteral("2,5"), QStringLiteral("Quantidade: '2,5' não é um valor válido.")},
        // BIGINT: 1e20 used to wrap to -9223372036854775808
        {"codigo", 1e20, QStringLiteral("Código: '1e+20' está fora dos limites")},
        {"codigo", QStringLiteral("1e20"), QStringLiteral("Código: '1e20' está fora dos limites")},
        {"codigo", QStringLiteral("99999999999999999999"), QStringLiteral("Código: '99999999999999999999' está fora")},
        {"codigo", 9223372036854775808.0, QStringLiteral("Código: '9223372036854776000' está fora dos limites")},
        {"codigo", std::numeric_limits<quint64>::max(), QStringLiteral("Código: '18446744073709551615' está fora")},
        {"codigo", -inf, QStringLiteral("Código: '-inf' está fora dos limites")},
        {"codigo", QStringLiteral("trinta"), QStringLiteral("Código: 'trinta' não é um valor válido.")},
        // money (DOUBLE)
        {"valor", QStringLiteral("abc"), QStringLiteral("Valor (R$): 'abc' não é um valor válido.")},
        {"valor", nan, QStringLiteral("Valor (R$): 'nan' não é um valor válido.")},
        {"valor", inf, QStringLiteral("Valor (R$): 'inf' está fora dos limites")},
        // typed money is read the pt_BR way: a point, an exponent or more digits than a double
        // keeps are refused, never read as something else
        {"valor", QStringLiteral("1e400"), QStringLiteral("Valor (R$): '1e400' não é um valor válido.")},
        {"valor", QStringLiteral("1.500"),
         QStringLiteral("Valor (R$): '1.500' não é um valor válido. Use a vírgula para os decimais.")},
        {"valor", QStringLiteral("1.234,56"), QStringLiteral("Valor (R$): '1.234,56' não é um valor válido.")},
        {"valor", QStringLiteral("12.5"), QStringLiteral("Valor (R$): '12.5' não é um valor válido.")},
        {"valor", QStringLiteral("1e20"), QStringLiteral("Valor (R$): '1e20' não é um valor válido.")},
        {"valor", QStringLiteral("12345678901234567890"),
         QStringLiteral("Valor (R$): '12345678901234567890' está fora dos limites")},
        {"valor", QStringLiteral("0,1234567890123456"), QStringLiteral("Valor (R$): '0,1234567890123456' está fora")},
        {"valor", QStringLiteral("R$ 10,00"), QStringLiteral("Valor (R$): 'R$ 10,00' não é um valor válido.")},
        // date: a day that does not exist, a year the column cannot keep
        {"dia", QStringLiteral("31/02/2025"), QStringLiteral("Data do Atendimento: '31/02/2025' não é uma data válida.")},
        {"dia", QStringLiteral("2025-02-29"), QStringLiteral("Data do Atendimento: '2025-02-29' não é uma data válida.")},
        {"dia", QDate(999, 12, 31), QStringLiteral("Data do Atendimento: '31/12/0999' está fora dos limites")},
        {"dia", QDate(10000, 1, 1), QStringLiteral("Data do Atendimento: ")},
        {"dia", 20250228, QStringLiteral("Data do Atendimento: '20250228' não é um valor válido.")},
        // time
        {"hora", QStringLiteral("25:75"), QStringLiteral("Hora: '25:75' não é uma hora válida.")},
        {"hora", QStringLiteral("24:00"), QStringLiteral("Hora: '24:00' não é uma hora válida.")},
        {"hora", 830, QStringLiteral("Hora: '830' não é uma hora válida.")},
        // date-time
        {"momento", QStringLiteral("31/02/2025 10:00:00"), QStringLiteral("Momento: '31/02/2025 10:00:00' não é uma data válida.")},
        {"momento", QStringLiteral("30/02/2024"), QStringLiteral("Momento: '30/02/2024' não é uma data válida.")},
        {"momento", QDateTime(QDate(12000, 1, 1), QTime(8, 0)), QStringLiteral("Momento: ")},
    };
    const QString before = storedRow();
    for (const auto &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        SCOPED_TRACE(qPrintable(field + QStringLiteral(" <- ") + c.value.toString()));
        ds->edit();
        const QVariant shown = ds->value(field);
        try {
            ds->setValue(field, c.value);
            ADD_FAILURE() << "taken: " << qPrintable(ds->value(field).toString());
        } catch (const EFieldValueError &e) {
            EXPECT_TRUE(e.message().startsWith(c.message)) << qPrintable(e.message());
        }
        // The row keeps its value; a post writes nothing.
        EXPECT_EQ(ds->value(field), shown);
        EXPECT_FALSE(ds->isModified());
        ds->post();
        EXPECT_EQ(storedRow(), before);
    }
}

// Numbers typed as text are read as typed money is (decimal comma, no thousands point) up to the
// digits a double keeps; a number given as a number stays what it is.
TEST_F(DatasetValores, NumbersAsTextAreReadThePtBrWay)
{
    const struct
    {
        const char *field;
        QVariant value;
        QVariant stored;
    } cases[] = {
        {"valor", QStringLiteral("1500"), 1500.0},
        {"valor", QStringLiteral("1,5"), 1.5},
        {"valor", QStringLiteral(" -0,25 "), -0.25},
        {"valor", QStringLiteral("123456789012345"), 123456789012345.0},
        {"valor", QStringLiteral("1500,000000000000000000"), 1500.0}, // zeros after the digits count for nothing
        {"valor", QStringLiteral("0,000001"), 0.000001},
        {"valor", 1.5, 1.5},
        {"valor", 1e20, 1e20},
        {"qtde", QStringLiteral("2,0"), qint64(2)},
        {"qtde", QStringLiteral("1500"), qint64(1500)},
    };
    for (const auto &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        SCOPED_TRACE(qPrintable(field + QStringLiteral(" <- '") + c.value.toString() + u'\''));
        ds->edit();
        ASSERT_NO_THROW(ds->setValue(field, c.value));
        ds->post();
        ds->refresh();
        if (c.stored.metaType().id() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(ds->value(field).toDouble(), c.stored.toDouble());
        else
            EXPECT_EQ(ds->value(field).toLongLong(), c.stored.toLongLong());
    }
}

TEST_F(DatasetValores, TheLimitsOfEachTypeAreStillTaken)
{
    ds->edit();
    ds->setValue(QStringLiteral("qtde"), QStringLiteral("-2147483648"));
    ds->setValue(QStringLiteral("codigo"), std::numeric_limits<qint64>::max());
    ds->setValue(QStringLiteral("valor"), QStringLiteral("1234,56"));
    ds->setValue(QStringLiteral("dia"), QStringLiteral("29/02/2024"));
    ds->setValue(QStringLiteral("hora"), QStringLiteral("23:59:59"));
    ds->setValue(QStringLiteral("momento"), QStringLiteral("31/12/9999 23:59:59"));
    ds->post();
    EXPECT_EQ(storedRow().toStdString(), "1|-2147483648|9223372036854775807|1234.56|2024-02-29|23:59:59|9999-12-31T23:59:59.000");
    // An empty date stays what it always was: no date.
    ds->edit();
    ds->setValue(QStringLiteral("dia"), QDate());
    ds->setValue(QStringLiteral("momento"), QString());
    ds->post();
    EXPECT_EQ(storedRow().toStdString(), "1|-2147483648|9223372036854775807|1234.56||23:59:59|");
}

} // namespace
