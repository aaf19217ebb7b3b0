// The coded values of each TISS version, read from the schemas that come with the program.
#include "TissDominios.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

QStringList lista(const char *valores)
{
    // Skipping empty parts turns "" into an empty list; without it the result would hold one empty
    // text and never equal what valores gives for a type the version lacks.
    return QString::fromLatin1(valores).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Threads asking for the versions at once (the first reading of each, this test running first)
// all get the one reading.
TEST(TissDominios, ThreadsShareOneReadingPerVersion)
{
    // The vector has its full size before the threads start, so each one writes only its own
    // element and no lock or reallocation is involved.
    std::vector<QStringList> lidas(18);
    std::vector<std::thread> threads;
    // Eighteen threads over nine versions means two ask for each: threads 0 and 9 both want
    // version 1.
    for (int i = 0; i < 18; ++i)
        threads.emplace_back(
            [i, &lidas] { lidas[size_t(i)] = TissDominios::valores(1 + i % 9, QStringLiteral("dm_tipoAtendimento")); });
    // Joining comes before the results are read; it is what makes the unlocked writes visible
    // here.
    for (std::thread &t : threads)
        t.join();
    for (int i = 0; i < 18; ++i) {
        EXPECT_FALSE(lidas[size_t(i)].isEmpty()) << i;
        EXPECT_EQ(lidas[size_t(i)], TissDominios::valores(1 + i % 9, QStringLiteral("dm_tipoAtendimento"))) << i;
    }
}

TEST(TissDominios, ReadsEachVersionsValuesFromItsSchemaIncludes)
{
    struct Caso
    {
        int versao;
        const char *tipo;
        const char *valores; // in schema order; empty: the version has no such type
    };
    // The versions are chosen around changes: 22 appears in version 6, version 7 drops it with
    // others, and version 9 has 23 but no 05.
    const Caso casos[] = {
        {1, "dm_tipoAtendimento", "01 02 03 04 05 06 07 08 09 10 11 13 14 15 16 17 18 19 20 21"},
        {6, "dm_tipoAtendimento", "01 02 03 04 05 06 07 08 09 10 11 13 14 15 16 17 18 19 20 21 22"},
        {7, "dm_tipoAtendimento", "01 02 03 04 05 08 09 10 13"},
        {9, "dm_tipoAtendimento", "01 02 03 04 08 09 10 13 23"},
        {8, "dm_tipoAtendimento", "01 02 03 04 08 09 10 13 23"}, // 4.00.01 is read from 4.01.00
        {1, "dm_conselhoProfissional", "01 02 03 04 05 06 07 08 09 10"},
        {9, "dm_conselhoProfissional", "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15"},
        {3, "dm_regimeAtendimento", ""},
        {7, "dm_regimeAtendimento", "01 02 03 04 05"},
        {5, "dm_indicadorAcidente", "0 1 2 9"},
        {9, "dm_simNao", "S N"},
        {2, "dm_tabela", "18 19 20 22 90 98 00"},
        {4, "dm_motivoSaidaObito", "41 42 43"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.versao) + " " + c.tipo);
        // An unavailable version stops the test with its own error text, instead of leaving a row
        // of failures about empty lists.
        ASSERT_TRUE(TissDominios::disponivel(c.versao)) << TissDominios::erro(c.versao).toStdString();
        // Comparing the lists checks the order as well as the contents.
        EXPECT_EQ(TissDominios::valores(c.versao, QLatin1String(c.tipo)), lista(c.valores));
        // An empty valores stands for a type the version does not have, and define must then
        // answer false; valores alone only gives an empty list.
        EXPECT_EQ(TissDominios::define(c.versao, QLatin1String(c.tipo)), *c.valores != '\0');
    }
    // a large list is read whole: every state of dm_UF, the CBOs of every version
    EXPECT_EQ(TissDominios::valores(9, QStringLiteral("dm_UF")).size(), 28);
    // Only a lower bound, enough to notice a list that was cut short.
    EXPECT_GT(TissDominios::valores(1, QStringLiteral("dm_CBOS")).size(), 100);
    EXPECT_TRUE(TissDominios::valores(9, QStringLiteral("dm_CBOS")).contains(QStringLiteral("225125")));
}

TEST(TissDominios, AcceptsWhatTheVersionListsAndWhatItDoesNotRestrict)
{
    // The same code gets two answers because 05 is listed in version 6 and no longer in version 9.
    EXPECT_TRUE(TissDominios::aceita(6, QStringLiteral("dm_tipoAtendimento"), QStringLiteral("05")));
    EXPECT_FALSE(TissDominios::aceita(9, QStringLiteral("dm_tipoAtendimento"), QStringLiteral("05")));
    EXPECT_FALSE(TissDominios::aceita(9, QStringLiteral("dm_tipoAtendimento"), QStringLiteral("")));
    // The value is compared as it stands: 23 is in the list of version 9, but with a blank in
    // front it is refused, so callers must trim.
    EXPECT_FALSE(TissDominios::aceita(9, QStringLiteral("dm_tipoAtendimento"), QStringLiteral(" 23")));
    // 3.x files carry no care regime: nothing restricts it there
    EXPECT_TRUE(TissDominios::aceita(1, QStringLiteral("dm_regimeAtendimento"), QStringLiteral("99")));
}

TEST(TissDominios, FindsTheTypeOfAGuideElementThroughNestedNamedAndExtendedTypes)
{
    struct Caso
    {
        int versao;
        // caminho starts below the complex type, with its parts split by slashes; an empty tipo
        // means that no value type is found.
        const char *complexo, *caminho, *tipo;
    };
    // Element names do not give the type away: codigoTabela has dm_tabela and viaAcesso has
    // dm_viaDeAcesso, so the answer has to come from the schema. It may also be a type that is no
    // list of codes, such as st_data.
    const Caso casos[] = {
        {9, "ctm_sp-sadtGuia", "dadosAtendimento/tipoAtendimento", "dm_tipoAtendimento"},
        {1, "ctm_sp-sadtGuia", "dadosAtendimento/tipoAtendimento", "dm_tipoAtendimento"},
        {9, "ctm_sp-sadtGuia", "dadosSolicitante/profissionalSolicitante/conselhoProfissional",
         "dm_conselhoProfissional"},
        {9, "ctm_sp-sadtGuia", "procedimentosExecutados/procedimentoExecutado/equipeSadt/grauPart", "dm_grauPart"},
        {5, "ctm_sp-sadtGuia", "outrasDespesas/despesa/servicosExecutados/unidadeMedida", "dm_unidadeMedida"},
        {9, "ctm_consultaGuia", "dadosAtendimento/procedimento/codigoTabela", "dm_tabela"},
        {9, "ctm_consultaGuia", "dadosAtendimento/regimeAtendimento", "dm_regimeAtendimento"},
        {6, "ctm_consultaGuia", "dadosAtendimento/regimeAtendimento", ""}, // not in 3.x files
        {9, "ctm_honorarioIndividualGuia", "procedimentosRealizados/procedimentoRealizado/viaAcesso", "dm_viaDeAcesso"},
        {9, "ctm_consultaGuia", "dadosAtendimento/dataAtendimento", "st_data"},
        {9, "ctm_consultaGuia", "dadosBeneficiario", ""},          // a complex type, no value
        {9, "ctm_naoExiste", "dadosAtendimento/tipoConsulta", ""}, // unknown type
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TissDominios::tipoDoElemento(c.versao, QLatin1String(c.complexo), QLatin1String(c.caminho)),
                  QLatin1String(c.tipo))
            << c.versao << " " << c.caminho;
}

TEST(TissDominios, AnUnknownVersionSaysSoAndRestrictsNothing)
{
    // 0 and 10 are the nearest numbers outside the valid range of 1 to 9.
    for (int v : {0, 10, -1}) {
        EXPECT_FALSE(TissDominios::disponivel(v));
        EXPECT_FALSE(TissDominios::erro(v).isEmpty());
        EXPECT_TRUE(TissDominios::valores(v, QStringLiteral("dm_tipoAtendimento")).isEmpty());
        EXPECT_TRUE(TissDominios::textoVersao(v).isEmpty());
    }
    // Version 8 keeps its own text but shares the folder of version 9, so a folder must not be
    // built from the version text.
    EXPECT_EQ(TissDominios::textoVersao(8), QStringLiteral("4.00.01"));
    EXPECT_EQ(TissDominios::pastaVersao(8), QStringLiteral("4_01_00"));
    EXPECT_EQ(TissDominios::pastaVersao(1), QStringLiteral("3_03_01"));
}

} // namespace
