/*
 * Loads the older kinds of guide into the shared datasets of DmClinica and checks the fields,
 * states and rows they then hold. A first load fills clinic data into the open record and leaves
 * it in edit state, so several tests compare the dataset with the stored row to show that nothing
 * was written. The fixture resets the tables and logs in before each test, because the loads
 * depend on the session's clinic. The last test covers the functions that count repeated
 * procedures in the loaded lines, which need a guide loaded first.
 */
#include "AppError.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "GuiaAntiga.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_antiga_test {

using namespace meusProcedimentos;

namespace {

// Covers the rows the tests change directly as well as the guides they load.
const QStringList kTabelasGuiaAntiga{"vestrel35_clientes.consulta",
                                     "vestrel35_clientes.consulta_procedimentos",
                                     "vestrel35_clientes.guia_honorario",
                                     "vestrel35_clientes.guia_honorario_procedimentos",
                                     "vestrel35_administradores.cad_clientes",
                                     "vestrel35_clientes.cad_operadoras"};

// Demo rows of the older guides (clinic 1): consultation 48001, SP/SADT 48002 (requesting doctor
// 32002, lines of 32001 and 32002), fee guide 48001.
constexpr qint64 kConsulta = 48001;
constexpr qint64 kSadt = 48002;
// Same number as kConsulta but a key of another table: this one is found by Hon_Codigo, the other
// by Con_Codigo.
constexpr qint64 kHonorario = 48001;

// Field of the dataset's current record as text, which includes values filled in but not yet
// posted.
QString str(CatalogDataset *ds, const char *campo)
{
    return ds->value(QString::fromLatin1(campo)).toString();
}

// Asks the server directly, past the datasets, so an unposted fill-in doesn't show here. A missing
// row and an empty column both give an empty text.
QString noBanco(const QString &sql)
{
    QSqlQuery q = DmClinica->UniConnectionCliente->exec(sql);
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

class GuiaAntigaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Done before the login, so the session starts from the restored rows.
        TestDatabase::reset(kTabelasGuiaAntiga);
        TestSession::loginAs(TestSession::User::Administrador);
    }
};

TEST_F(GuiaAntigaTest, FirstConsultationLoadFillsTheClinicInEditStateWithoutWriting)
{
    ASSERT_TRUE(CarregaGuiaConsulta(kConsulta));
    CatalogDataset *g = DmClinica->dsExibeDadosGuia;
    // Edit state is the sign that the load filled fields and left the posting to its caller.
    EXPECT_EQ(g->state(), Dataset::State::Edit);
    EXPECT_EQ(str(g, "Con_ContratadoSol"), str(DmClinica->dsEmpresa, "Cli_Fantasia"));
    // The expected value follows the rule: the operator's code for the clinic when there is one,
    // otherwise the clinic's own CNPJ or CPF.
    const QString codOp = str(DmClinica->dsOperadoraGuia, "Op_CodOP");
    EXPECT_EQ(str(g, "Con_ContratSolOpCNPJ"),
              codOp.trimmed().isEmpty() ? str(DmClinica->dsEmpresa, "Cli_CNPJ_CPF") : codOp);
    EXPECT_EQ(str(g, "Con_Contratado_Cnes"), str(DmClinica->dsEmpresa, "Cli_RegANS"));
    EXPECT_DOUBLE_EQ(g->value("Con_TotalGeral").toDouble(), 120.0);
    EXPECT_EQ(str(DmClinica->dsPacienteGuia, "Pac_Codigo"), "35001");
    EXPECT_EQ(str(DmClinica->dsMedicoGuia, "Med_ID"), "32001");
    // The dataset already shows the trade name while the stored column is still empty.
    EXPECT_TRUE(noBanco("SELECT Con_ContratadoSol FROM vestrel35_clientes.consulta WHERE Con_Codigo=48001").isEmpty());

    // Once posted, the fields are no longer empty, so the second load finds nothing to fill and
    // stays in browse state.
    g->post();
    ASSERT_TRUE(CarregaGuiaConsulta(kConsulta)); // already filled: left as it is
    EXPECT_EQ(g->state(), Dataset::State::Browse);
}

TEST_F(GuiaAntigaTest, OperatorWithoutCodeGivesTheClinicsCnpj)
{
    // A single blank, not an empty text: the code has to be trimmed before it is judged missing.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_operadoras SET Op_CodOP=' ' WHERE Op_ID=30001");
    ASSERT_TRUE(CarregaGuiaSADT(kSadt, 0));
    EXPECT_EQ(str(DmClinica->dsExibeDadosGuiaSADT, "Con_ContratSolOpCNPJ"), str(DmClinica->dsEmpresa, "Cli_CNPJ_CPF"));
    // The executing side falls back in the same way as the requesting side above.
    EXPECT_EQ(str(DmClinica->dsExibeDadosGuiaSADT, "Con_ContratExecOpCNPJ"), str(DmClinica->dsEmpresa, "Cli_CNPJ_CPF"));
}

TEST_F(GuiaAntigaTest, FirstSadtLoadClearsReasonAndTotalsAndOpensTheLines)
{
    // With 0 as the second argument, the doctor shown is the guide's requesting one; the call at
    // the end names a professional instead.
    ASSERT_TRUE(CarregaGuiaSADT(kSadt, 0));
    CatalogDataset *g = DmClinica->dsExibeDadosGuiaSADT;
    EXPECT_EQ(g->state(), Dataset::State::Edit);
    // Two blanks, not an empty text, so the comparison is exact.
    EXPECT_EQ(str(g, "Con_MotivoEncerramento"), "  ");
    EXPECT_DOUBLE_EQ(g->value("Con_TotalGeral").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(g->value("Con_TotalProced").toDouble(), 0.0);
    EXPECT_EQ(str(g, "Con_ContratadoExec"), str(DmClinica->dsEmpresa, "Cli_Fantasia"));
    EXPECT_EQ(DmClinica->dsExibeProcedSADT->recordCount(), 3);
    EXPECT_EQ(str(DmClinica->dsMedicoGuia, "Med_ID"), "32002"); // the requesting doctor
    EXPECT_TRUE(DmClinica->dsMotivoEncerra->recordCount() >= 28);

    // Same guide, other professional: the doctor's dataset follows the argument and not the guide.
    ASSERT_TRUE(CarregaGuiaSADT(kSadt, 32001));
    EXPECT_EQ(str(DmClinica->dsMedicoGuia, "Med_ID"), "32001");
}

TEST_F(GuiaAntigaTest, FeeGuideAndLoadingAThenBShowsB)
{
    ASSERT_TRUE(CarregaGuiaHonorarios(kHonorario));
    EXPECT_EQ(str(DmClinica->dsExibeDadosGuiaHon, "Hon_Codigo"), "48001");
    EXPECT_EQ(DmClinica->dsExibeProcedHonorario->recordCount(), 2);
    EXPECT_EQ(str(DmClinica->dsOperadoraGuia, "Op_ID"), "30001");

    // Takes the patient off the second guide, so a patient still showing after it is loaded could
    // only come from the first.
    TestDatabase::execAsRoot(
        "UPDATE vestrel35_clientes.consulta SET Pac_Codigo=NULL, Med_ID=32002 WHERE Con_Codigo=48002");
    // This load leaves an unposted fill-in behind, which the next one has to get rid of. Both ids
    // are rows of the same table, so the SP/SADT row can be loaded as a consultation too.
    ASSERT_TRUE(CarregaGuiaConsulta(kConsulta));
    ASSERT_TRUE(CarregaGuiaConsulta(kSadt));
    EXPECT_EQ(str(DmClinica->dsExibeDadosGuia, "Con_Codigo"), "48002");
    EXPECT_EQ(str(DmClinica->dsMedicoGuia, "Med_ID"), "32002");
    // Empty, and not the first guide's patient 35001.
    EXPECT_TRUE(DmClinica->dsPacienteGuia->isEmpty());
    // the unposted fill-in of the first guide was dropped, not written
    EXPECT_TRUE(noBanco("SELECT Con_ContratadoSol FROM vestrel35_clientes.consulta WHERE Con_Codigo=48001").isEmpty());
}

TEST_F(GuiaAntigaTest, NotFoundOrAnotherClinicsGuideReturnsFalseAndLeavesTheSetEmpty)
{
    EXPECT_FALSE(CarregaGuiaConsulta(999999));
    EXPECT_FALSE(CarregaGuiaSADT(999999, 0));
    EXPECT_FALSE(CarregaGuiaHonorarios(999999));
    // The guides exist but belong to clinic 1. From another clinic they must look the same as ids
    // that don't exist.
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    EXPECT_FALSE(CarregaGuiaConsulta(kConsulta));
    // The set is closed rather than left showing an earlier guide.
    EXPECT_FALSE(DmClinica->dsExibeDadosGuia->isOpen());
    EXPECT_FALSE(CarregaGuiaSADT(kSadt, 0));
    EXPECT_FALSE(DmClinica->dsExibeProcedSADT->isOpen());
    EXPECT_FALSE(CarregaGuiaHonorarios(kHonorario));
    EXPECT_FALSE(DmClinica->dsExibeProcedHonorario->isOpen());
}

TEST_F(GuiaAntigaTest, TradeNameLongerThanTheColumnIsRefusedAndNothingFilled)
{
    // 51 letters, one more than the guide's column takes.
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET Cli_Fantasia='%1' "
                                            "WHERE Cli_ID=1")
                                 .arg(QString(51, QLatin1Char('N'))));
    // Logs in again after the clinic's row was changed, so that the load meets the long name.
    TestSession::loginAs(TestSession::User::Administrador);
    // Caught by hand instead of with EXPECT_THROW, because the message must also name the limit of
    // 50.
    try {
        CarregaGuiaConsulta(kConsulta);
        FAIL() << "no refusal";
    } catch (const AppError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("50")) << e.what();
    }
    EXPECT_TRUE(str(DmClinica->dsExibeDadosGuia, "Con_ContratadoSol").isEmpty());
    // Browse state shows that the refusal left no half-filled edit open.
    EXPECT_EQ(DmClinica->dsExibeDadosGuia->state(), Dataset::State::Browse);
}

TEST_F(GuiaAntigaTest, CountsCompareValuesAndLeaveFilterAndRowAsFound)
{
    ASSERT_TRUE(CarregaGuiaSADT(kSadt, 0));
    CatalogDataset *l = DmClinica->dsExibeProcedSADT;
    // A blank professional means no restriction: the code is on two lines, of which one belongs to
    // the professional asked for next.
    EXPECT_EQ(RetornaQtdeProcedRepete("40301630", "  "), 2); // across professionals
    EXPECT_EQ(RetornaQtdeProcedRepete("40301630", "22222222222"), 1);
    EXPECT_EQ(RetornaQtdeProcedRepete("40302040", ""), 1);

    ASSERT_TRUE(l->locate("Pro_Codigo", "40302040"));
    // A quote and an OR inside the code must be compared as plain characters: the count finds this
    // one line and no other.
    l->setValue("Pro_Codigo", "40' OR 'x");
    l->post();
    EXPECT_EQ(RetornaQtdeProcedRepete("40' OR 'x", ""), 1);
    // The line that had this code now carries the other one, so none is left.
    EXPECT_EQ(RetornaQtdeProcedRepete("40302040", ""), 0);

    // The filter hides the line counted below. The count must still see it and then put back the
    // filter, its switch and the current row.
    l->setFilter("Pro_Codigo = '40301630'");
    l->setFiltered(true);
    l->moveTo(1);
    EXPECT_EQ(RetornaQtdeProcedRepete("40' OR 'x", ""), 1); // rows outside the filter count too
    EXPECT_TRUE(l->isFiltered());
    EXPECT_EQ(l->filter(), "Pro_Codigo = '40301630'");
    EXPECT_EQ(l->recordCount(), 2);
    EXPECT_EQ(l->recNo(), 1);
    // Switched off so that it doesn't stay behind on the shared dataset.
    l->setFiltered(false);

    ASSERT_TRUE(CarregaGuiaHonorarios(kHonorario));
    // Stands on the last row, so a count that ended on the first one would be noticed.
    DmClinica->dsExibeProcedHonorario->last();
    const int linha = DmClinica->dsExibeProcedHonorario->recNo();
    EXPECT_EQ(RetornaQtdeProcedRepeteHonorario("31009336", ""), 2);
    EXPECT_EQ(RetornaQtdeProcedRepeteHonorario("31009336", "11111111111"), 1);
    EXPECT_EQ(DmClinica->dsExibeProcedHonorario->recNo(), linha);
}

} // namespace guia_antiga_test
