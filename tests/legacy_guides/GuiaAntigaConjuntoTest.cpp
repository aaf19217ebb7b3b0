// The 3.x editors' own working set: the guide row with its lines, patient, operator and doctor,
// opened from the guide's key and scoped by the clinic, the fill-in of a never-edited guide in
// the row's edit buffer, and the data module's shared datasets left alone.
#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "GuiaAntigaConjunto.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QObject>

#include <gtest/gtest.h>

namespace GuiaAntigaConjuntoCasos {

namespace {

// Demo rows of the older guides (clinic 1): consultation 48001, SP/SADT 48002 (requesting doctor
// 32002, three lines), fee guide 48001 (two lines).
constexpr qint64 kConsulta = 48001;
constexpr qint64 kSadt = 48002;
// Same number as kConsulta, but a key of guia_honorario; the set's Tipo decides which table it is
// looked up in.
constexpr qint64 kHonorario = 48001;

// A NULL field comes back as an empty string, so comparisons made through this helper can't tell
// the two apart.
QString str(const CatalogDataset *ds, const char *campo)
{
    return ds->value(QString::fromLatin1(campo)).toString();
}

// Tests build their sets as local variables against the data module's real connection, with the
// demo rows put back and a known clinic logged in.
class GuiaAntigaConjuntoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.consulta_procedimentos",
                             "vestrel35_clientes.guia_honorario", "vestrel35_clientes.guia_honorario_procedimentos",
                             "vestrel35_administradores.cad_clientes", "vestrel35_clientes.cad_operadoras"});
        // Session.cliId() comes from this login. Repeating it for each test also undoes the switch
        // to the other clinic that some tests make.
        TestSession::loginAs(TestSession::User::Administrador);
    }

    // Owner object handed to the sets. As a fixture member it outlives the sets, which are locals
    // of the test bodies.
    QObject dono;
};

TEST_F(GuiaAntigaConjuntoTest, EachKindOpensItsGuideWithItsRowsAndFillsANeverEditedOneUnposted)
{
    // Closed beforehand, so that finding them closed at the end shows that no set opened them.
    DmClinica->dsExibeDadosGuia->close();
    DmClinica->dsExibeDadosGuiaSADT->close();
    const QString clinica = str(DmClinica->dsEmpresa, "Cli_Fantasia");

    GuiaAntigaConjunto consulta(GuiaAntigaConjunto::Tipo::Consulta, DmClinica->UniConnectionCliente, &dono);
    ASSERT_TRUE(consulta.abre(Session.cliId(), kConsulta));
    // Still in edit state: the filled-in values sit in the row's buffer and reach the database
    // only if someone posts.
    EXPECT_EQ(consulta.guia->state(), Dataset::State::Edit);
    EXPECT_EQ(str(consulta.guia, "Con_ContratadoSol"), clinica);
    EXPECT_EQ(str(consulta.paciente, "Pac_Codigo"), "35001");
    EXPECT_EQ(str(consulta.medico, "Med_ID"), "32001");
    // This kind has no lines dataset at all, so code that handles any kind must check the pointer
    // before using it.
    EXPECT_EQ(consulta.linhas, nullptr);

    GuiaAntigaConjunto sadt(GuiaAntigaConjunto::Tipo::SADT, DmClinica->UniConnectionCliente, &dono);
    ASSERT_TRUE(sadt.abre(Session.cliId(), kSadt));
    EXPECT_EQ(str(sadt.guia, "Con_ContratadoExec"), clinica);
    // Two blanks, not an empty string; the fill-in sets them on purpose of having a value in the
    // field.
    EXPECT_EQ(str(sadt.guia, "Con_MotivoEncerramento"), "  ");
    EXPECT_EQ(sadt.linhas->recordCount(), 3);
    EXPECT_EQ(str(sadt.medico, "Med_ID"), "32002"); // the requesting doctor
    // The optional third argument names the doctor to show in place of the requesting one. The
    // same set is opened again without being closed first.
    ASSERT_TRUE(sadt.abre(Session.cliId(), kSadt, 32001));
    EXPECT_EQ(str(sadt.medico, "Med_ID"), "32001");

    GuiaAntigaConjunto honorario(GuiaAntigaConjunto::Tipo::Honorario, DmClinica->UniConnectionCliente, &dono);
    ASSERT_TRUE(honorario.abre(Session.cliId(), kHonorario));
    // The fee guide gets no fill-in, so it is only browsed.
    EXPECT_EQ(honorario.guia->state(), Dataset::State::Browse);
    EXPECT_EQ(honorario.linhas->recordCount(), 2);
    EXPECT_EQ(str(honorario.operadora, "Op_ID"), "30001");

    // nothing was written, and the data module's datasets were not touched
    EXPECT_TRUE(TestDatabase::scalar("SELECT Con_ContratadoSol FROM vestrel35_clientes.consulta WHERE Con_Codigo = ?",
                                     {kConsulta})
                    .isNull());
    EXPECT_FALSE(DmClinica->dsExibeDadosGuia->isOpen());
    EXPECT_FALSE(DmClinica->dsExibeDadosGuiaSADT->isOpen());
}

TEST_F(GuiaAntigaConjuntoTest, AnotherClinicsOrAMissingGuideOpensNothing)
{
    GuiaAntigaConjunto consulta(GuiaAntigaConjunto::Tipo::Consulta, DmClinica->UniConnectionCliente, &dono);
    // Opened with success first, so that the failed call has something to clear: it must not leave
    // the previous guide or patient showing.
    ASSERT_TRUE(consulta.abre(Session.cliId(), kConsulta));
    EXPECT_FALSE(consulta.abre(Session.cliId(), 999999));
    EXPECT_FALSE(consulta.guia->isOpen());
    EXPECT_FALSE(consulta.paciente->isOpen());
    // From here Session.cliId() is the other clinic's, while the keys remain those of clinic 1's
    // guides.
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    GuiaAntigaConjunto sadt(GuiaAntigaConjunto::Tipo::SADT, DmClinica->UniConnectionCliente, &dono);
    EXPECT_FALSE(sadt.abre(Session.cliId(), kSadt));
    // For this kind the lines dataset exists even when the opening fails; it is just not open.
    EXPECT_FALSE(sadt.linhas->isOpen());
    GuiaAntigaConjunto honorario(GuiaAntigaConjunto::Tipo::Honorario, DmClinica->UniConnectionCliente, &dono);
    EXPECT_FALSE(honorario.abre(Session.cliId(), kHonorario));
}

TEST_F(GuiaAntigaConjuntoTest, ANewFeeGuideHasEmptyLinesItsOperatorAndAPatientThatCanChange)
{
    GuiaAntigaConjunto honorario(GuiaAntigaConjunto::Tipo::Honorario, DmClinica->UniConnectionCliente, &dono);
    // A stored guide with two lines is loaded first, so abreNova has to drop the row and empty the
    // lines, not merely start from nothing.
    ASSERT_TRUE(honorario.abre(Session.cliId(), kHonorario));
    // The operator's key comes before the patient's.
    honorario.abreNova(Session.cliId(), 30001, 35001);
    EXPECT_FALSE(honorario.guia->isOpen());
    ASSERT_TRUE(honorario.linhas->isOpen());
    EXPECT_EQ(honorario.linhas->recordCount(), 0);
    EXPECT_EQ(str(honorario.operadora, "Op_ID"), "30001");
    EXPECT_EQ(str(honorario.paciente, "Pac_Codigo"), "35001");
    honorario.trocaPaciente(Session.cliId(), 35002);
    EXPECT_EQ(str(honorario.paciente, "Pac_Codigo"), "35002");
    // another clinic's patient is not shown
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    honorario.trocaPaciente(Session.cliId(), 35001);
    // The patient is replaced by an empty result; keeping 35002 on screen would pass for a
    // successful change.
    EXPECT_TRUE(honorario.paciente->isEmpty());
}

} // namespace

} // namespace GuiaAntigaConjuntoCasos
