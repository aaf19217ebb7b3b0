// The reads the billing screens ask of the billing data (no widgets): the operators offered by
// the new-standard lot's choice and the clinic's document that heads a lot file, each scoped by
// the clinic.
#include "DataTestConnection.h"
#include "FaturamentoDados.h"
#include "TestDatabase.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace FaturamentoDadosCasos {

namespace {

class FaturamentoDadosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.cad_operadoras", "vestrel35_administradores.cad_clientes"});
        conn = makeTestConnection();
    }

    void exec(const QString &sql) { TestDatabase::execAsRoot(sql); }

    std::unique_ptr<DbConnection> conn;
};

} // namespace

TEST_F(FaturamentoDadosTest, TheActiveOperatorsOfTheClinicByTradeName)
{
    exec(QStringLiteral(
        "INSERT INTO vestrel35_clientes.cad_operadoras (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, "
        "Op_Particular) VALUES "
        "(1, 969001, '2026-01-02', 'Zeta', 'Zeta Saúde', 'A', 'N'), "
        "(1, 969002, '2026-01-02', 'Alfa', 'Álamo Saúde', 'A', 'N'), "
        "(1, 969003, '2026-01-02', 'Inativa', 'Beta Inativa', 'I', 'N'), "
        "(2, 969004, '2026-01-02', 'Filial', 'Aaa da Filial', 'A', 'N')"));
    // what the clinic has besides the fixture's, read the same way, in the server's order
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Op_ID, Op_Fantasia FROM vestrel35_clientes.cad_operadoras "
                                      "WHERE Op_Status='A' AND Cli_ID=1 ORDER BY Op_Fantasia")));
    QList<QPair<qint64, QString>> esperadas;
    while (q.next())
        esperadas.append({q.value(0).toLongLong(), q.value(1).toString()});
    const QList<QPair<qint64, QString>> lidas = FaturamentoDados::operadorasAtivas(*conn, 1);
    EXPECT_EQ(lidas, esperadas);
    QList<qint64> ids;
    for (const auto &o : lidas)
        ids << o.first;
    EXPECT_TRUE(ids.contains(969001));
    EXPECT_TRUE(ids.contains(969002));
    EXPECT_FALSE(ids.contains(969003)); // inactive
    EXPECT_FALSE(ids.contains(969004)); // the branch's
    EXPECT_LT(ids.indexOf(969002), ids.indexOf(969001));
    EXPECT_TRUE(FaturamentoDados::operadorasAtivas(*conn, 969999).isEmpty());
}

TEST_F(FaturamentoDadosTest, TheClinicsDocumentAsStored)
{
    exec(QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET Cli_CNPJ_CPF='12.345.678/0001-9' "
                        "WHERE Cli_ID=1"));
    EXPECT_EQ(FaturamentoDados::cnpjCpfDaClinica(*conn, 1), QStringLiteral("12.345.678/0001-9"));
    EXPECT_TRUE(FaturamentoDados::cnpjCpfDaClinica(*conn, 969999).isEmpty());
}

} // namespace FaturamentoDadosCasos
