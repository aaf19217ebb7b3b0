// The price table's rules without widgets: the total, the two save-check orders and the CID code.
#include <gtest/gtest.h>

#include "ProcedimentosRegras.h"

using namespace ProcedimentosRegras;

namespace {

// Each table row becomes its own parameterized test: the body fetches it with GetParam, runs the
// rule on it and compares the outcome with the expectation kept in the same row. The save checks
// start from texts that pass both orders, let the row spoil them, and hand the same texts to both
// checks, so the differences between the two saves show side by side. Plain tests cover the
// watched columns, the wording of the messages and the cutting of a typed CID code.
struct CasoTotal
{
    // Printed on failure, because the generated test names carry just the row's index.
    const char *nome;
    // Variants, so that a row can mix numbers, texts typed with a decimal comma, and null for a
    // cleared field.
    QVariant medico, filme, uco;
    double total;
};

class TotalProcedimentoTest : public ::testing::TestWithParam<CasoTotal>
{};

TEST_P(TotalProcedimentoTest, SomaOsTresValores)
{
    const CasoTotal &c = GetParam();
    // The result is compared in reais as a double; EXPECT_DOUBLE_EQ accepts a distance of up to 4
    // ULPs.
    EXPECT_DOUBLE_EQ(TotalProcedimento(c.medico, c.filme, c.uco).emReais(), c.total) << c.nome;
}

// Rounding applies to the sum, not to the terms: 10.004 + 0.001 = 10.005 gives 10.01, whereas
// terms rounded first would give 10.00 + 0.00 = 10.00. Likewise 18.5 + 16.845 = 35.345 gives
// 35.35. Null and blank text count as zero.
INSTANTIATE_TEST_SUITE_P(
    Casos, TotalProcedimentoTest,
    ::testing::Values(CasoTotal{"100 + 20 + 30", 100.0, 20.0, 30.0, 150.0},
                      CasoTotal{"film cleared (null)", 100.0, QVariant(), 30.0, 130.0},
                      CasoTotal{"film cleared (blank text)", 100.0, QStringLiteral("  "), 30.0, 130.0},
                      CasoTotal{"all empty", QVariant(), QVariant(), QVariant(), 0.0},
                      CasoTotal{"typed texts", QStringLiteral("80,5"), QStringLiteral("0"), QStringLiteral("19,5"), 100.0},
                      // 0.1 + 0.2 is 0.30000000000000004 in binary; the total is stored in cents.
                      CasoTotal{"binary sum rounded", 0.1, 0.2, QVariant(), 0.3},
                      CasoTotal{"half cent rounds up", 10.004, 0.001, QVariant(), 10.01},
                      CasoTotal{"UCO value of three decimals", 18.5, 0.0, 16.845, 35.35}),
    [](const ::testing::TestParamInfo<CasoTotal> &i) { return std::to_string(i.index); });

TEST(CamposDoTotal, RegistryAlsoWatchesTheSecondProcedurePercentage)
{
    // List equality depends on order, so the percentage has to come last. It is not a term of the
    // sum, which is given three values.
    EXPECT_EQ(CamposDoTotal(true), (QStringList{"Pro_VrMedico", "Pro_VrFilme", "pro_UcoValor", "pro_ValorSegundoProced"}));
    EXPECT_EQ(CamposDoTotal(false), (QStringList{"Pro_VrMedico", "Pro_VrFilme", "pro_UcoValor"}));
}

// Baseline that passes both checks, so a row fails just for what it changes. The values are
// positional and must follow the member order of Textos; the two blanks are the second procedure's
// percentage and the UCO value.
Textos completoRegras()
{
    return Textos{"10101012", "100", "", "", "100", "Consulta", "22"};
}

struct CasoVerificacao
{
    const char *nome;
    // Edits the row's fresh copy of the baseline in place.
    std::function<void(Textos &)> muda;
    std::optional<Campo> cadastro;     // failing box of the registry's save, none = saves
    std::optional<Campo> valorizacao;  // failing box of the value dialog's save
};

class VerificacaoTest : public ::testing::TestWithParam<CasoVerificacao>
{};

TEST_P(VerificacaoTest, FirstFailingCheckInOrder)
{
    const CasoVerificacao &c = GetParam();
    Textos t = completoRegras();
    c.muda(t);
    const auto cad = VerificaCadastro(t);
    const auto val = VerificaValorizacao(t);
    // Stops the row when one side is empty, so the dereference of the expected box below has a
    // value to read.
    ASSERT_EQ(cad.has_value(), c.cadastro.has_value()) << c.nome;
    if (cad) {
        EXPECT_EQ(cad->campo, *c.cadastro) << c.nome;
    }
    ASSERT_EQ(val.has_value(), c.valorizacao.has_value()) << c.nome;
    if (val) {
        EXPECT_EQ(val->campo, *c.valorizacao) << c.nome;
    }
}

// Rows that break several fields at once pin the order. With a percentage of 70, no UCO value and
// a blank total, the registry stops at the UCO value while the dialog stops at the total. Spaces
// alone count as blank, but "0,00" is a filled total.
INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacaoTest,
    ::testing::Values(
        CasoVerificacao{"complete", [](Textos &) {}, std::nullopt, std::nullopt},
        CasoVerificacao{"everything blank stops at the code", [](Textos &t) { t = Textos{" ", "", "", "", "", "", ""}; },
                        Campo::Codigo, Campo::Codigo},
        CasoVerificacao{"medical value before total and description",
                        [](Textos &t) { t.vrMedico = ""; t.vrTotal = ""; t.descricao = ""; }, Campo::VrMedico,
                        Campo::VrMedico},
        CasoVerificacao{"percentage without UCO value comes before the total",
                        [](Textos &t) { t.segundoProcedimento = "70"; t.vrTotal = ""; }, Campo::UcoValor, Campo::VrTotal},
        CasoVerificacao{"percentage with a UCO value passes",
                        [](Textos &t) { t.segundoProcedimento = "70"; t.ucoValor = "16,8"; }, std::nullopt, std::nullopt},
        CasoVerificacao{"UCO value without percentage passes", [](Textos &t) { t.ucoValor = "16,8"; }, std::nullopt,
                        std::nullopt},
        CasoVerificacao{"a total of 0 passes", [](Textos &t) { t.vrTotal = "0,00"; }, std::nullopt, std::nullopt},
        CasoVerificacao{"blank total before description", [](Textos &t) { t.vrTotal = " "; t.descricao = ""; },
                        Campo::VrTotal, Campo::VrTotal},
        CasoVerificacao{"blank description", [](Textos &t) { t.descricao = "   "; }, Campo::Descricao, Campo::Descricao},
        CasoVerificacao{"no TISS table: only the value dialog refuses", [](Textos &t) { t.tabelaTiss = ""; },
                        std::nullopt, Campo::TabelaTISS}),
    [](const ::testing::TestParamInfo<CasoVerificacao> &i) { return std::to_string(i.index); });

TEST(VerificaCadastro, MessagesAsTheUserReadsThem)
{
    Textos t = completoRegras();
    t.segundoProcedimento = "70";
    EXPECT_EQ(VerificaCadastro(t)->mensagem,
              QStringLiteral("Foi informada a porcentagem do segundo procedimento sobre o valor da UCO, mas nenhum valor "
                             "foi informado para a UCO."));
    // Starts again from the baseline, leaving the missing TISS table as the sole defect.
    t = completoRegras();
    t.tabelaTiss.clear();
    EXPECT_EQ(VerificaValorizacao(t)->mensagem, QStringLiteral("Informe a tabela de acordo com o TISS."));
    t = Textos{};
    EXPECT_EQ(VerificaCadastro(t)->mensagem, QStringLiteral("Informe o código do procedimento."));
}

// A subcategory counts once a character is typed after the dot: "A01.0" stays whole, while "A01.",
// "A01. " and "A01._" are cut to "A01". A short category such as "A0." comes back as "A0", neither
// padded nor refused, and lower case is kept.
TEST(CodigoCIDDigitado, WholeSubcategoryOrTheCategory)
{
    const struct
    {
        const char *texto, *codigo;
    } casos[] = {
        {"A01.0", "A01.0"}, {"A01.", "A01"}, {"A01", "A01"}, {"A01._", "A01"}, {"A01. ", "A01"},
        {"A0.", "A0"},      {"A", "A"},      {"", ""},       {"a01.0", "a01.0"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CodigoCIDDigitado(QString::fromLatin1(c.texto)), QString::fromLatin1(c.codigo)) << c.texto;
}

} // namespace
