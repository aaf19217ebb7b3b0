/*
 * Checks the guide routines stored in the database against the program's own functions and against
 * guides made by the generator. One test walks through the code sets and asks the database for the
 * text and the description of each code, expecting what texto and descricao return. The other
 * makes a consultation, an exam and a fee guide for clinic 1, reads them back through the stored
 * procedures and compares the columns in words. Both tests use the connection that the fixture
 * opens after the tables are reset.
 */
#include "DataTestConnection.h"
#include "GuiaCodigos.h"
#include "GuiasGeracao.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guias_rotinas_test {

using namespace GuiaCodigos;

namespace {

const QStringList kTabelasGuiasRotinas{"vestrel35_guias.guia_tuss_novopadrao",
                                       "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                                       "vestrel35_guias.consulta_outrasdespesas", "vestrel35_guias.guia_numprestador"};

} // namespace

class GuiasRotinasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(kTabelasGuiasRotinas);
        conn = makeTestConnection();
    }
    // The routine's row of the guide, empty when it returns none.
    QSqlRecord chama(const QString &rotina, qint64 cliId, int guId)
    {
        // The clinic comes before the guide in the argument list, the order in which the routines
        // take them. A record without fields stands for "no row", so the tests ask isEmpty() for
        // it.
        QSqlQuery q = conn->exec(conn->callSql("vestrel35_clientes." + rotina, {cliId, guId}));
        return q.next() ? q.record() : QSqlRecord();
    }
    std::unique_ptr<DbConnection> conn;
};

TEST_F(GuiasRotinasTest, DatabaseTextsEqualTheProgramsForEveryCode)
{
    for (Conjunto c : conjuntos()) {
        // Besides the listed codes, an empty one, a letter and two numbers are tried on each set,
        // so that the answer for codes outside a set is compared too. Where a set does list one of
        // them, it is merely compared twice.
        QStringList codigos{"", "X", "99", "12"};
        for (const Item &i : itens(c))
            codigos << i.codigo;
        for (const QString &cod : codigos) {
            SCOPED_TRACE(QString(nome(c) + ":" + cod).toStdString());
            // Both placeholders occur twice and are filled in one pass by the two-argument arg(),
            // so a percent sign inside a value would not be taken for a placeholder.
            QSqlQuery q = conn->exec(QStringLiteral("SELECT vestrel35_clientes.sf_guiatexto(%1, %2), "
                                                    "vestrel35_clientes.sf_guiadescricao(%1, %2)")
                                         .arg(conn->formatValue(nome(c)), conn->formatValue(cod)));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), texto(c, cod));
            EXPECT_EQ(q.value(1).toString(), descricao(c, cod));
        }
    }
}

TEST_F(GuiasRotinasTest, RoutinesReadTheClinicsGuideOfTheirKindWithItsTexts)
{
    const QDateTime quando(QDate(2026, 5, 4), QTime(9, 0));
    const int c = meusProcedimentos::GerarGuia(*conn, 1, "x", "C", quando, 30001, 1, "225125", 35001);
    // The occupation code differs from the consultation's on purpose of the checks below: "225125"
    // comes back with a description, "654321" as "CBO não selecionada".
    const int s = meusProcedimentos::GerarGuia(*conn, 1, "x", "S", quando, 30001, 1, "654321", 35001);
    const int h = meusProcedimentos::GerarGuia(*conn, 1, "x", "H", quando, 30001, 1, "", 35001);
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET IndicacaoAcidente='9', "
                       "TipoConsulta='1', TipoAtendimento='04', CaraterAtendimento='2' WHERE GuID IN (%1, %2)")
            .arg(c)
            .arg(s));

    const QSqlRecord rc = chama("sp_guiaconsulta", 1, c);
    ASSERT_FALSE(rc.isEmpty());
    EXPECT_EQ(rc.value("VersaoDescGuia").toString(), "4.01.00");
    EXPECT_EQ(rc.value("TipoDeGuia").toString(), "Normal");
    EXPECT_EQ(rc.value("TipodeFatura").toString(), QString::fromUtf8("Convênio"));
    EXPECT_EQ(rc.value("GuiaValida").toString(), QString::fromUtf8("Em aberto, aguardando validação"));
    EXPECT_EQ(rc.value("RecemNascido").toString(), QString::fromUtf8("Não"));
    EXPECT_EQ(rc.value("IndicacaoAcidenteD").toString(), QString::fromUtf8("9 - Não Acidente"));
    EXPECT_EQ(rc.value("TipoConsultaD").toString(), "1 - Primeira Consulta");
    EXPECT_EQ(rc.value("CoberturaEspecialD").toString(), "");
    EXPECT_EQ(rc.value("ConselhoProf").toString(), "06 - CRM");
    EXPECT_EQ(rc.value("UFT").toString(), "35 - SP");
    EXPECT_TRUE(rc.value("CBODescricao").toString().startsWith("225125 - "));
    // The code and its separator, "225125 - ", take 9 characters, so at most 74 remain for the
    // description.
    EXPECT_LE(rc.value("CBODescricao").toString().size(), 83);
    EXPECT_FALSE(rc.value("Op_Fantasia").toString().isEmpty());

    const QSqlRecord rs = chama("sp_guiaexame", 1, s);
    ASSERT_FALSE(rs.isEmpty());
    EXPECT_EQ(rs.value("GuiaValida").toString(), "Validada");
    EXPECT_EQ(rs.value("TipoAtendimentoD").toString(), "04 - Consulta");
    EXPECT_EQ(rs.value("CaraterAtendimentoD").toString(), QString::fromUtf8("2 - Urgência/Emergência"));
    EXPECT_EQ(rs.value("UFSD").toString(), "35 - SP");
    EXPECT_EQ(rs.value("CBOSolD").toString(), QString::fromUtf8("CBO não selecionada"));
    EXPECT_EQ(rs.value("MotivoEncerraAtendD").toString(), "");

    const QSqlRecord rh = chama("sp_guiahonorario", 1, h);
    ASSERT_FALSE(rh.isEmpty());
    EXPECT_EQ(rh.value("TipoDeGuia").toString(), QString::fromUtf8("Honorário individual"));

    // another clinic or another kind: no row
    EXPECT_TRUE(chama("sp_guiaconsulta", 2, c).isEmpty());
    // Each refusal changes one thing against a call that succeeded above: the clinic for the
    // first, the kind of guide for the other two.
    EXPECT_TRUE(chama("sp_guiaexame", 1, c).isEmpty());
    EXPECT_TRUE(chama("sp_guiahonorario", 1, s).isEmpty());

    // Versions without a description give an empty text. The number is printed on failure because
    // both rounds share one line.
    for (int versao : {0, 10}) {
        conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET VersaoTISS=%1 WHERE GuID=%2")
                          .arg(versao)
                          .arg(c));
        EXPECT_EQ(chama("sp_guiaconsulta", 1, c).value("VersaoDescGuia").toString(), "") << versao;
    }
}

} // namespace guias_rotinas_test
