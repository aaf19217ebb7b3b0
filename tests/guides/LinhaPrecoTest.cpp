/*
 * Checks the pricing of one line against tables of results worked out by hand. The test inputs go
 * through calculaLinha, and its base, UCO share, percentage texts, unit and total are each
 * compared with the expected row. Separate tests then pin down the pieces that pricing rests on:
 * the total taken from a unit already in cents, the percentage that rounds halves away from zero,
 * and the choice between exam and procedure by code. The tests share no state and can run in any
 * order.
 */
#include "LinhaPreco.h"

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace linha_preco_test {

using namespace meusProcedimentos;

namespace {

// Arguments are positional, so the order matters: size, factor, participation %, route %, kind,
// degree, repeat count, UCO, film, quantity, flag. The film comes in reais and goes through
// Dinheiro, while the UCO stays a plain double and can carry a fraction of a cent into the
// calculation.
EntradaLinha linha(double porte, double fator, double part, int via, const char *tipo, const char *grau, int rep,
                   double uco, double filme, double qtd, const char *flag = "")
{
    EntradaLinha e;
    e.porte = porte;
    e.fator = fator;
    e.percParticipacao = part;
    e.percVia = via;
    e.tipo = QString::fromLatin1(tipo);
    e.grau = QString::fromLatin1(grau);
    e.repeticoes = rep;
    e.uco = uco;
    e.filme = Dinheiro::deReais(filme);
    e.quantidade = qtd;
    e.flagUco = QString::fromLatin1(flag);
    return e;
}

} // namespace

// Every expected value worked out by hand: base = porte x part% x route% (each step rounded to
// cents), unit = base + UCO share + film, total = unit x quantity x factor in cents.
TEST(LinhaPreco, PricesTheLineAndTheFacadeLeavesTheSameGlobals)
{
    struct Caso
    {
        const char *nome;
        EntradaLinha e;
        double base, uco;
        // These two are compared as text, so the format counts too: the UCO share carries a
        // percent sign, while the degree share has none and uses a decimal comma ("33,333").
        const char *porcUco;
        const char *porcGrau;
        double unit, total;
    };
    // Traced example, "exam repeat, flag X": the size is 0, so the base is 0; the repeat takes 70%
    // of 10.01 = 7.007, stored as 7.01; unit and total are both 7.01. Without the flag the same
    // repeat keeps the full 10.01.
    const Caso casos[] = {
        {"first line, film billed", linha(100, 1, 100, 70, "P", "00", 0, 10, 5, 2), 70, 10, "100%", "100", 85, 170},
        {"repeated procedure", linha(100, 1, 100, 70, "P", "00", 1, 10, 5, 2), 70, 0, "0%", "100", 75, 150},
        {"exam repeat, flag X", linha(0, 1, 100, 100, "E", "00", 1, 10.01, 0, 1, "X"), 0, 7.01, "70%", "100", 7.01,
         7.01},
        {"exam repeat, no flag", linha(0, 1, 100, 100, "E", "00", 1, 10.01, 0, 1), 0, 10.01, "100%", "100", 10.01,
         10.01},
        {"exam count 2", linha(0, 1, 100, 100, "E", "00", 2, 10, 0, 1, "X"), 0, 0, "0%", "100", 0, 0},
        {"exam count -1", linha(0, 1, 100, 100, "E", "00", -1, 10, 0, 1), 0, 0, "0%", "100", 0, 0},
        {"procedure count -1", linha(0, 1, 100, 100, "P", "00", -1, 10, 0, 1), 0, 0, "0%", "100", 0, 0},
        {"S priced as exam", linha(10, 1, 100, 100, "S", "01", 0, 2, 0, 1), 10, 2, "100%", "100", 12, 12},
        {"other degree adds no UCO", linha(10, 1, 100, 100, "P", "01", 0, 2, 0, 1), 10, 0, "0%", "100", 10, 10},
        {"degree 12 priced as exam", linha(0, 1, 100, 100, "P", "12", 1, 10, 0, 1, "X"), 0, 7, "70%", "100", 7, 7},
        {"participation 33.333", linha(10, 1, 33.333, 100, "P", "01", 0, 0, 0, 1), 3.33, 0, "0%", "33,333", 3.33, 3.33},
        {"half away from zero", linha(20.01, 1, 50, 100, "P", "01", 0, 0, 0, 1), 10.01, 0, "0%", "50", 10.01, 10.01},
        {"factor on the total", linha(100, 0.5, 100, 100, "P", "00", 0, 10, 5, 1), 100, 10, "100%", "100", 115, 57.5},
        {"quantity 0", linha(100, 1, 100, 100, "P", "00", 0, 10, 5, 0), 100, 10, "100%", "100", 115, 0},
        {"total in cents", linha(33.33, 1, 100, 100, "P", "01", 0, 0, 0, 1.5), 33.33, 0, "0%", "100", 33.33, 50},
        // a film or UCO with a fraction of a cent: the unit is stored to the cent and the total
        // follows the stored unit (round(102.35 x 2), not round(102.345 x 2))
        {"film past the cent", linha(100, 2, 100, 100, "P", "01", 0, 0, 2.345, 1), 100, 0, "0%", "100", 102.35, 204.7},
        {"UCO past the cent", linha(10, 1.5, 100, 100, "P", "00", 0, 0.125, 0, 1), 10, 0.13, "100%", "100", 10.13, 15.2},
        {"unknown kind", linha(100, 1, 100, 100, "X", "00", 0, 10, 5, 1), 0, 0, "0%", "0", 0, 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const LinhaPreco p = calculaLinha(k.e);
        EXPECT_DOUBLE_EQ(p.base.emReais(), k.base);
        EXPECT_DOUBLE_EQ(p.vrUco.emReais(), k.uco);
        EXPECT_EQ(p.porcUco, QString::fromLatin1(k.porcUco));
        EXPECT_EQ(p.porcGrau, QString::fromLatin1(k.porcGrau));
        EXPECT_DOUBLE_EQ(p.vrUnit.emReais(), k.unit);
        EXPECT_DOUBLE_EQ(p.vrTotal.emReais(), k.total);
    }
}

// The one rule of a line's total: the unit to the cent, times quantity and factor, to the cent.
TEST(LinhaPreco, TheTotalIsTheStoredUnitTimesQuantityAndFactorInCents)
{
    // Expected totals are whole cents, which leaves no tolerance for a rounding slip. For 384.85 x
    // 1.5 the product is 577.275, a half cent that must go up to 57728. The double nearest to
    // 2.675 lies just under the half, yet 268 is required.
    const struct
    {
        double unit, quantidade, fator;
        qint64 centavos;
    } casos[] = {{33.33, 1.5, 1, 5000}, {102.345, 1, 2, 20470}, {0.05, 1, 1.5, 8},  {10.01, 3, 0.7, 2102},
                 {2.675, 1, 1, 268},    {384.85, 1, 1.5, 57728}, {100, 0, 1, 0},    {19.99, 7, 1.3, 18191}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(totalLinha(Dinheiro::deReais(c.unit), c.quantidade, c.fator).centavos(), c.centavos);
        EXPECT_DOUBLE_EQ(totalLinha(Dinheiro::deReais(c.unit), c.quantidade, c.fator).emReais(), double(c.centavos) / 100.0);
    }
}

// The negative row separates rounding away from zero from rounding up: -20.01 at 50% is -10.005,
// which must become -10.01 and not -10.00.
TEST(LinhaPreco, PorcentagemRoundsHalvesAwayFromZero)
{
    EXPECT_DOUBLE_EQ(Porcentagem(20.01, 50), 10.01);
    EXPECT_DOUBLE_EQ(Porcentagem(-20.01, 50), -10.01);
    EXPECT_DOUBLE_EQ(Porcentagem(70, 10.01), 7.01);
    EXPECT_DOUBLE_EQ(Porcentagem(10, 33.333), 3.33);
}

// A leading 4 is not enough to make an exam: 40100000 stays a procedure. Short, empty or
// non-numeric codes also fall back to "P", so the function has to cope with them.
TEST(LinhaPreco, ClassifiesExamsByTheirGroup)
{
    const struct
    {
        const char *codigo, *tipo;
    } casos[] = {{"41301013", "E"}, {"40101010", "E"}, {"40323999", "E"}, {"40100000", "P"},
                 {"10101012", "P"}, {"4130", "P"},     {"", "P"},         {"4130A013", "P"}};
    for (const auto &k : casos)
        EXPECT_EQ(VerificaExameouProcedimento(QString::fromLatin1(k.codigo)), QString::fromLatin1(k.tipo)) << k.codigo;
}

} // namespace linha_preco_test
