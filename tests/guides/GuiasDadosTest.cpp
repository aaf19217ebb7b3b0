// The reads the 4.00 guide editors ask of the guides' data (no widgets), on the lines fixture:
// each is scoped by the clinic, trims what the editors compare, and says "not there" apart from
// an empty value.
#include "DataTestConnection.h"
#include "Dataset.h"
#include "GuiasDados.h"
#include "LinhasGuiaFixture.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guias_dados_test {

using namespace LinhasGuiaFixture;

namespace {

// Every TEST_F below gets a fresh object of this fixture, so no connection carries over from one
// test to the next. Tests change rows through exec and read them back through conn, so a test sees
// what GuiasDados returns from the database and not what it wrote itself.
class GuiasDadosTest : public ::testing::Test
{
protected:
    // Runs before each test body, so conn is already set when a test dereferences it.
    void SetUp() override
    {
        carrega();
        conn = makeTestConnection();
    }

    // Writes go through the root helper and not through conn, which is kept for the reads under
    // test.
    void exec(const QString &sql) { TestDatabase::execAsRoot(sql); }

    // Owned by the fixture and released with it after each test; the GuiasDados calls only borrow
    // it by reference.
    std::unique_ptr<DbConnection> conn;
};

} // namespace

TEST_F(GuiasDadosTest, TheGuidesOperatorIsReadForItsClinicOnly)
{
    EXPECT_EQ(GuiasDados::operadoraDaGuia(*conn, 1, kGuiaC), std::optional<qint64>(kOperadora));
    EXPECT_EQ(GuiasDados::operadoraDaGuia(*conn, 2, kGuiaFilial), std::optional<qint64>(kOperadoraFilial));
    // On an optional this checks presence, not value: an operator of 0 would still count as found
    // and fail here.
    EXPECT_FALSE(GuiasDados::operadoraDaGuia(*conn, 1, kGuiaFilial)); // the branch's guide
    EXPECT_FALSE(GuiasDados::operadoraDaGuia(*conn, 1, 968999));      // no such guide
}

TEST_F(GuiasDadosTest, TheLotStateFollowsTheBilledFlagAndTheLotNumber)
{
    // One row state and the two flags expected from it. lote goes into the UPDATE as raw SQL, so
    // "NULL" and "-3" are written unquoted, while faturada is quoted by literal().
    struct Caso
    {
        const char *faturada; // nullptr: NULL
        const char *lote;     // SQL literal
        bool esperaFaturada;
        bool esperaEmLote;
    };
    // The two flags are independent: S with lot 7 sets both. Only a capital S counts as billed, so
    // "s" and NULL do not, and only a positive lot counts as being in one, so NULL, 0 and -3 do
    // not.
    const Caso casos[] = {
        {"N", "NULL", false, false}, {"S", "NULL", true, false}, {"S", "0", true, false},
        {"s", "0", false, false},    {"N", "1", false, true},    {nullptr, "7", false, true},
        {"S", "7", true, true},      {"N", "-3", false, false},
    };
    // Each case overwrites both columns of the same guide, so no case depends on the one before
    // it.
    for (const Caso &c : casos) {
        // The two-argument arg() fills %1 and %2 in one pass and leaves %3 for the guide's id.
        exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiFaturada=%1, CodigoLote=%2 "
                            "WHERE GuID=%3")
                 .arg(c.faturada ? TestDatabase::literal(QString::fromLatin1(c.faturada)) : QStringLiteral("NULL"),
                      QString::fromLatin1(c.lote))
                 .arg(kGuiaC));
        const auto s = GuiasDados::situacaoLote(*conn, 1, kGuiaC);
        // Stops the test before an empty optional is dereferenced below; the streamed text tells
        // which case failed.
        ASSERT_TRUE(s) << (c.faturada ? c.faturada : "NULL") << " " << c.lote;
        EXPECT_EQ(s->faturada, c.esperaFaturada) << (c.faturada ? c.faturada : "NULL") << " " << c.lote;
        EXPECT_EQ(s->emLote, c.esperaEmLote) << (c.faturada ? c.faturada : "NULL") << " " << c.lote;
    }
    // another clinic's guide is not there
    EXPECT_FALSE(GuiasDados::situacaoLote(*conn, 1, kGuiaFilial));
    EXPECT_TRUE(GuiasDados::situacaoLote(*conn, 2, kGuiaFilial));
}

TEST_F(GuiasDadosTest, ADoctorBecomesALinesProfessionalTrimmed)
{
    // Plants spaces on both sides of the number, so the "96800" expected below proves the
    // trimming.
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_CRMNum=' 96800 ' WHERE Med_ID=%1").arg(kMedico));
    const auto p = GuiasDados::profissional(*conn, 1, kMedico);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->medId, kMedico);
    EXPECT_EQ(p->nome, QStringLiteral("Dra. Lívia Linhas"));
    EXPECT_EQ(p->conselho, QStringLiteral("06"));
    EXPECT_EQ(p->numeroConselho, QStringLiteral("96800"));
    EXPECT_EQ(p->uf, QStringLiteral("SP"));
    EXPECT_EQ(p->cbo, QStringLiteral("225125"));
    // the name is kept whole (71 characters); the caller sets degree and code
    const auto longo = GuiasDados::profissional(*conn, 1, kMedicoLongo);
    ASSERT_TRUE(longo);
    EXPECT_EQ(longo->nome, kNomeLongo);
    EXPECT_TRUE(longo->grau.isEmpty());
    EXPECT_TRUE(longo->codigoOpCPF.isEmpty());
    // another clinic's doctor, or none
    EXPECT_FALSE(GuiasDados::profissional(*conn, 2, kMedico));
    EXPECT_FALSE(GuiasDados::profissional(*conn, 1, 968999));
}

TEST_F(GuiasDadosTest, APatientIsReadForItsClinicWithTheColumnsAGuideCopies)
{
    // Takes the first patient in the table with its own clinic, over a separate connection, so the
    // expected name does not come from the function under test. At least one patient must exist.
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Pac_Codigo, Cli_ID, Pac_Nome FROM vestrel35_clientes.cad_paciente "
                                      "ORDER BY Pac_Codigo LIMIT 1")));
    ASSERT_TRUE(q.next());
    const qint64 pac = q.value(0).toLongLong();
    const qint64 cli = q.value(1).toLongLong();
    // Absence is shown here by a record without fields, not by an empty optional; a patient whose
    // columns are all NULL would still be found.
    const QSqlRecord r = GuiasDados::lePaciente(*conn, cli, pac);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value(QStringLiteral("Pac_Nome")).toString(), q.value(2).toString());
    // Checks that the columns are present, even if NULL, since value() on a missing name just
    // returns an invalid variant that reads as empty.
    for (const char *c : {"Pac_Codigo", "Pac_Nome", "Op_CodOP", "Pac_Matricula", "Pac_Validade", "Op_CodOP2",
                          "Pac_Matricula2", "Pac_Validade2"})
        EXPECT_TRUE(r.contains(QLatin1String(c))) << c;
    EXPECT_TRUE(GuiasDados::lePaciente(*conn, cli + 1000, pac).isEmpty());
}

TEST_F(GuiasDadosTest, TheExpenseRowsAreTheGuidesOfTheClinicInTheStatementsOrder)
{
    // All four rows share one guide id. The third differs by kind ('03') and the fourth by clinic
    // (2), so each tests one filter alone.
    exec(QStringLiteral(
             "INSERT INTO vestrel35_guias.consulta_outrasdespesas (Cli_ID, GuID, Con_Codigo, Out_sequencialItem, "
             "Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, Out_quantidadeExecutada, "
             "Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal, "
             "Out_descricaoProcedimento) VALUES "
             "(1, %1, 0, 1, '07', CURDATE(), '18', '968T01', 2, '036', 1, 45, 90, 'Taxa de sala do teste'), "
             "(1, %1, 0, 2, '01', CURDATE(), '18', '968G01', 1, '019', 1, 12.5, 12.5, 'Oxigênio do teste'), "
             "(1, %1, 0, 3, '03', CURDATE(), '18', '968M01', 1, '036', 1, 5, 5, 'Material de fora'), "
             "(2, %1, 0, 4, '05', CURDATE(), '18', '968D01', 1, '036', 1, 350, 350, 'Diária de outra clínica')")
             .arg(kGuiaC));
    // Item 1 is kind 07 and item 2 is kind 01, so getting 968G01 before 968T01 shows that kind
    // outranks the item sequence.
    QStringList codigos;
    for (const QVariantMap &l : GuiasDados::despesasDaGuia(*conn, 1, kGuiaC))
        codigos << l.value(QStringLiteral("pro_codigo")).toString();
    // gases, daily rates and fees only, by kind
    EXPECT_EQ(codigos, (QStringList{"968G01", "968T01"}));
    EXPECT_TRUE(GuiasDados::despesasDaGuia(*conn, 1, kGuiaFilial).isEmpty());
    // The same guide id under clinic 2 gives just the 968D01 row, so the clinic filter acts on the
    // expense row itself.
    EXPECT_EQ(GuiasDados::despesasDaGuia(*conn, 2, kGuiaC).size(), 1);
}

} // namespace guias_dados_test
