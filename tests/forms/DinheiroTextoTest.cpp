// Money shown and typed the pt_BR way: the same text as myProcs::FormataMoeda, and typed text read
// strictly (never a silent thousand-fold change).
#include "DinheiroTexto.h"
#include "common/myProcsNumeros.h"

#include <gtest/gtest.h>

using Forms::Milhares;

// Amounts start as whole cents, so no decimal literal can blur an expected text. The rows cover
// zero, negatives and both sides of the first thousands point: 99999 gives 999,99 and 100000 gives
// 1.000,00.
TEST(DinheiroTexto, ShowsAmountsAsFormataMoedaDoes)
{
    struct Caso {
        qint64 centavos;
        // A negative amount carries its sign before the "R$" in moeda, not between the symbol and
        // the digits.
        const char *moeda, *valor;
    };
    const Caso casos[] = {
        {0, "R$ 0,00", "0,00"},
        {1, "R$ 0,01", "0,01"},
        {-1, "-R$ 0,01", "-0,01"},
        {123450, "R$ 1.234,50", "1.234,50"},
        {-123450, "-R$ 1.234,50", "-1.234,50"},
        {99999999, "R$ 999.999,99", "999.999,99"},
        {99999999000, "R$ 999.999.990,00", "999.999.990,00"},
        {100000, "R$ 1.000,00", "1.000,00"},
        {99999, "R$ 999,99", "999,99"},
    };
    for (const Caso &c : casos) {
        const Dinheiro d = Dinheiro::deCentavos(c.centavos);
        EXPECT_EQ(Forms::textoMoeda(d), QString::fromUtf8(c.moeda));
        EXPECT_EQ(Forms::textoValor(d), QString::fromUtf8(c.valor));
        // Ties the two formatters together, so a change to either one alone fails here.
        EXPECT_EQ(Forms::textoMoeda(d), myProcs::FormataMoeda(d.emReais())) << c.centavos;
    }
}

TEST(DinheiroTexto, ReadsTypedMoneyStrictly)
{
    struct Caso {
        const char *texto;
        Milhares milhares;
        // nullopt means the text must be refused, which differs from 0, the amount expected of an
        // empty text or a lone "R$".
        std::optional<qint64> centavos;
    };
    const Caso casos[] = {
        {"1234,50", Milhares::Recusa, 123450},
        {" R$ 1234,5 ", Milhares::Recusa, 123450},
        {"-0,01", Milhares::Recusa, -1},
        {"0,005", Milhares::Recusa, 1},     // to the cent, halves away from zero
        {"-0,005", Milhares::Recusa, -1},
        {"1,005", Milhares::Recusa, 101},
        {"", Milhares::Recusa, 0},
        {"R$", Milhares::Recusa, 0},
        {"1.500", Milhares::Recusa, std::nullopt},   // never 1,5, never silently 1500
        {"1.5", Milhares::Recusa, std::nullopt},
        {"1.234,50", Milhares::Recusa, std::nullopt},
        {"abc", Milhares::Recusa, std::nullopt},
        {"1,2,3", Milhares::Recusa, std::nullopt},
        {"1.234,50", Milhares::Aceita, 123450},
        {"R$ 999.999,99", Milhares::Aceita, 99999999},
        {"-1.234,50", Milhares::Aceita, -123450},
        {"1.500", Milhares::Aceita, 150000},
        {"1234,50", Milhares::Aceita, 123450},
        {"1.5", Milhares::Aceita, std::nullopt},
        {"12.34,50", Milhares::Aceita, std::nullopt},
        {"1.2345,00", Milhares::Aceita, std::nullopt},
    };
    for (const Caso &c : casos) {
        const std::optional<Dinheiro> lido = Forms::leDinheiro(QString::fromUtf8(c.texto), c.milhares);
        // Stops the test on a mismatch, so whenever lido holds an amount below, c.centavos holds
        // one too and can be dereferenced.
        ASSERT_EQ(lido.has_value(), c.centavos.has_value()) << c.texto;
        if (lido) {
            EXPECT_EQ(lido->centavos(), *c.centavos) << c.texto;
        }
    }
}

// Reading back needs Aceita because textoValor writes thousands points: 123450 shows as
// "1.234,50", which Recusa would refuse.
TEST(DinheiroTexto, WhatABoxShowsReadsBackTheSameAmount)
{
    // The casts give the braced list a single element type, without which it would not compile. A
    // refused text yields an empty optional, which never equals an amount, so it fails the
    // comparison too.
    for (const qint64 c : {qint64(0), qint64(1), qint64(-1), qint64(123450), qint64(-99999999), qint64(99999999000)})
        EXPECT_EQ(Forms::leDinheiro(Forms::textoValor(Dinheiro::deCentavos(c)), Milhares::Aceita),
                  Dinheiro::deCentavos(c));
}
