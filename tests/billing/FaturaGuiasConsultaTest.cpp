// The worklist's query on the database: each filter and stage against a small set of guides
// (FaturaGuiasFixture.h), with the guides that must never be listed kept out.
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "FaturaGuiasFixture.h"
#include "FaturaGuiasPesquisa.h"
#include "TestSession.h"

#include <gtest/gtest.h>

#include <set>

namespace FaturaGuiasConsultaCasos {

using namespace FaturaGuias;

namespace {

// Reduces a result to the GuIDs in it, so a comparison ignores row order. The row that stands for
// an empty result is skipped through semGuia, which makes a search that finds nothing compare
// equal to an empty set.
std::set<qint64> guias(const QList<QVariantMap> &lista)
{
    std::set<qint64> ids;
    for (const QVariantMap &l : lista)
        if (!semGuia(l))
            ids.insert(l.value(QStringLiteral("GuID")).toLongLong());
    return ids;
}

} // namespace

// Every test starts from freshly loaded guides with a user signed in, so no test depends on what
// another left behind.
class FaturaGuiasConsultaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FaturaGuiasFixture::carrega();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override { TestSession::logout(); }
};

TEST_F(FaturaGuiasConsultaTest, EachFilterFindsItsGuidesOfTheClinicOnly)
{
    // Rows are filled by position, so a case that changes cobranca must also spell out etapa; the
    // defaults serve the cases that vary only the fields.
    struct Caso
    {
        const char *nome;
        Campos campos;
        // An empty set means the search must give just the row that says nothing was found.
        std::set<qint64> esperado;
        Etapa etapa = Etapa::Todas;
        Cobranca cobranca = Cobranca::Convenio;
    };
    // Several cases have a near miss in the data. "a%b" would also find "Teste axb Silva" (910003)
    // if % were a wildcard, and "Carlos_" would also find "CarlosXLima" (910005). "Marina" finds
    // 910002 through its appointment, although the guide itself carries Med_ID 1, and 910009
    // through the guide, which has no appointment. Only the bar code keeps the user's %: "P-00%"
    // finds P-001 and P-002, while "P-00" equals no number.
    const Caso casos[] = {
        {"every listable guide", {}, {910001, 910002, 910003, 910004, 910005, 910006, 910007, 910008, 910009}},
        {"registration number", {.numeroRegistro = "910001"}, {910001}},
        {"registration -1: the guides without appointment", {.numeroRegistro = "-1"}, {910009}},
        {"provider's number", {.numGuiaPrest = "P-001"}, {910001}},
        {"operator's number", {.numGuiaOp = "OP-1"}, {910001}},
        {"request number", {.numSolicita = "SOL1"}, {910001}},
        {"password", {.senha = "SEN1"}, {910001}},
        {"patient, part of the name", {.paciente = "souza"}, {910001}},
        {"typed % is literal", {.paciente = "a%b"}, {910002}},
        {"typed _ is literal", {.paciente = "Carlos_"}, {910004}},
        {"doctor: the appointment's, or the guide's own", {.medico = "Marina"}, {910002, 910009}},
        {"operator", {.convenio = "horizonte"}, {910002}},
        {"bar code with the user's %", {.codBarras = "P-00%"}, {910001, 910002}},
        {"bar code as typed", {.codBarras = "P-00"}, {}},
        {"attendance date", {.dataAtendimento = "18/03/2026"}, {910009}},
        {"interval, both ends included", {.dataIni = "11/03/2026", .dataFim = "13/03/2026"}, {910002, 910003, 910004}},
        {"start alone", {.dataIni = "16/03/2026"}, {910007, 910008, 910009}},
        {"end alone", {.dataFim = "11/03/2026"}, {910001, 910002}},
        {"one day", {.dataIni = "18/03/2026", .dataFim = "18/03/2026"}, {910009}},
        {"lot", {.lote = "910003"}, {910004, 910005, 910006, 910007, 910008}},
        {"not billed", {}, {910001, 910009}, Etapa::NaoFaturadas},
        {"in an open lot", {}, {910002}, Etapa::FaturadaEmLote},
        {"in a sent lot", {}, {910003}, Etapa::LoteEnviado},
        {"finalised lot pending receipt", {}, {910004, 910005}, Etapa::LoteEncerrado},
        {"account closed", {}, {910006, 910007, 910008}, Etapa::ContaFinalizada},
        {"cooperative", {}, {910010}, Etapa::Todas, Cobranca::Cooperativa},
        {"patient and doctor together", {.paciente = "Teste", .medico = "José"}, {910003}},
    };
    for (const Caso &c : casos) {
        // The last argument of monta is the clinic. With 1, the search for "P-001" must leave out
        // 910018, which has the same number in clinic 2.
        const auto lista = pesquisa(*DmClinica->UniConnectionCliente, monta(c.campos, c.cobranca, c.etapa, 1));
        EXPECT_EQ(guias(lista), c.esperado) << c.nome;
        // An empty set would also match a list with no rows, so the single row and its text are
        // checked separately. The size is asserted first because at(0) needs a row.
        if (c.esperado.empty()) {
            ASSERT_EQ(lista.size(), 1) << c.nome;
            EXPECT_EQ(lista.at(0).value("NomePaciente").toString(), kSemRegistros);
        }
    }
}

TEST_F(FaturaGuiasConsultaTest, TheBranchSeesOnlyItsGuideAndRowsCarryTheirJoins)
{
    const auto filial = pesquisa(*DmClinica->UniConnectionCliente,
                                 monta({.numGuiaPrest = "P-001"}, Cobranca::Convenio, Etapa::Todas, 2));
    EXPECT_EQ(guias(filial), std::set<qint64>{910018});

    const auto lista = pesquisa(*DmClinica->UniConnectionCliente, monta({}, Cobranca::Convenio, Etapa::Todas, 1));
    // The count also catches a join that repeats a guide, which the set of GuIDs would hide. It
    // stops the test before first() and last() are called on an empty list.
    ASSERT_EQ(lista.size(), 9);
    EXPECT_EQ(lista.first().value("Con_Data").toDate(), QDate(2026, 3, 10)) << "ordered by day";
    EXPECT_EQ(lista.last().value("GuID").toLongLong(), 910009);
    // 910009 has GuRegOrigem -1 and so no appointment row to join. Its date and doctor must come
    // from the guide, and its status must still be filled in as "R".
    const QVariantMap &sem = lista.last();
    EXPECT_EQ(sem.value("Con_Status").toString(), "R");
    EXPECT_EQ(sem.value("Con_Data").toDate(), QDate(2026, 3, 18));
    EXPECT_EQ(sem.value("Med_Nome").toString(), "Dra. Marina Lopes");
    EXPECT_EQ(sem.value("LoteSituacaoD").toString(), "Não possui");
    // For 910002, status 'A' of the appointment becomes "Agendada" and LoteSituacao 'A' of lot
    // 910001 becomes "Aberto". The doctor is the appointment's 32001, not the guide's 1.
    for (const QVariantMap &l : lista)
        if (l.value("GuID").toLongLong() == 910002) {
            EXPECT_EQ(l.value("Op_Fantasia").toString(), "Horizonte Coop");
            EXPECT_EQ(l.value("LoteSituacaoD").toString(), "Aberto");
            EXPECT_EQ(l.value("Con_StatusD").toString(), "Agendada");
            EXPECT_EQ(l.value("Med_Nome").toString(), "Dra. Marina Lopes");
        }
}

// The search reads the statement's columns by their place; the list must be the one made of the
// same rows read as maps of their column names.
TEST_F(FaturaGuiasConsultaTest, TheSearchGivesTheListOfItsRowsReadByName)
{
    struct Caso
    {
        const char *nome;
        Campos campos;
        Etapa etapa = Etapa::Todas;
        Cobranca cobranca = Cobranca::Convenio;
    };
    const Caso casos[] = {
        {"every guide", {}},
        {"lot", {.lote = "910003"}},
        {"account closed", {}, Etapa::ContaFinalizada},
        {"cooperative", {}, Etapa::Todas, Cobranca::Cooperativa},
        {"nothing found", {.paciente = "Ninguém com este nome"}},
    };
    for (const Caso &c : casos) {
        // Both readings run this same statement, so a difference between the lists can only come
        // from how the columns are read.
        const Consulta q = monta(c.campos, c.cobranca, c.etapa, 1);
        Dataset ds(DmClinica->UniConnectionCliente);
        q.aplica(ds);
        ds.open();
        const QStringList nomes = ds.fieldNames();
        QList<QVariantMap> porNome;
        for (int i = 0; i < ds.recordCount(); ++i) {
            QVariantMap linha;
            // Names and values are paired by column index. Should two columns share a name, the
            // later one would replace the earlier in the map.
            for (int col = 0; col < nomes.size(); ++col)
                linha.insert(nomes.at(col), ds.valueAt(i, col));
            porNome.append(linha);
        }
        const QList<QVariantMap> esperada = montaLista(porNome);
        const QList<QVariantMap> lista = pesquisa(*DmClinica->UniConnectionCliente, q);
        // The loop below indexes both lists with one counter, so they must have equal length.
        ASSERT_EQ(lista.size(), esperada.size()) << c.nome;
        for (qsizetype i = 0; i < lista.size(); ++i) {
            // keys() comes back sorted, so this compares the field names whatever order they were
            // inserted in. The size check against camposLista() then rules out extra fields.
            EXPECT_EQ(lista.at(i).keys(), esperada.at(i).keys()) << c.nome << " row " << i;
            EXPECT_EQ(lista.at(i).size(), camposLista().size()) << c.nome << " row " << i;
            for (const QString &f : camposLista())
                EXPECT_EQ(lista.at(i).value(f), esperada.at(i).value(f))
                    << c.nome << " row " << i << " " << f.toStdString();
        }
    }
}

} // namespace FaturaGuiasConsultaCasos
