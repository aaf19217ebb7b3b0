// Money, rounding, amounts in words and dates: the cases where binary doubles, month ends and
// Portuguese grammar usually go wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "myProcs.h"

using namespace myProcs;

namespace {

struct ValorTexto {
    double value;
    const char16_t *expected;
};

// Takes any plain function from double to QString, so the currency and the amount-in-words tables
// share one loop. The value is printed on a failure because the expected text alone may not tell
// which row broke.
void expectTexts(QString (*format)(double), std::initializer_list<ValorTexto> cases)
{
    for (const ValorTexto &c : cases)
        EXPECT_EQ(format(c.value), QString::fromUtf16(c.expected)) << c.value;
}

} // namespace

TEST(Dinheiro, RoundsHalfAwayFromZeroOnTheDecimalValue)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // These rows are compared with EXPECT_DOUBLE_EQ, which allows a few units in the last binary
    // place. What matters here is which way a half goes: 2.675 must give 2.68 and not 2.67, and
    // -2.675 must mirror it.
    const Case cases[] = {
        {2.675, 2, 2.68},    // 2.67499999... in binary
        {-2.675, 2, -2.68},
        {1.005, 2, 1.01},
        {8.325, 2, 8.33},
        {12.345, 2, 12.35},
        {1.0049, 2, 1.0},
        {-1.0049, 2, -1.0},
        {0.5, 0, 1.0},
        {-0.5, 0, -1.0},
        {2.5, 0, 3.0},       // not to even
        {1.45, 1, 1.5},
        {1234.5678, 3, 1234.568},
        {19.99, 2, 19.99},
        {123456.785, 2, 123456.79},
        // the value's shortest text read to 15 digits, not its binary product with 100 (which
        // reads 267.499999999999 and 5432100.49999999)
        {2.674999999999995, 2, 2.68},
        {54321.00499999995, 2, 54321.01},
        {197704.81499999994, 2, 197704.82},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TBRound(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    // where 15 digits no longer reach past the last place kept, the shortest text is the decimal
    // value: the double nearest the rounded amount, exactly
    const Case grandes[] = {
        {10000000000000.01, 2, 10000000000000.01}, {-10000000000000.01, 2, -10000000000000.01},
        {1234567890123.455, 2, 1234567890123.46},  {500000000000001.5, 0, 500000000000002.0},
        {999999999999999.0, 2, 999999999999999.0}, {1e20, 2, 1e20},
        {-0.0000000000000001, 2, 0.0},             {12345678901.23455, 4, 12345678901.2346},
    };
    // Exact equality, unlike the loop above: at this size a tolerance of a few binary steps could
    // hide a wrong cent. 10000000000000.01 has 16 significant digits, so reading it to 15 would
    // drop the last cent.
    for (const Case &c : grandes)
        EXPECT_EQ(TBRound(c.value, c.decimals), c.expected) << qPrintable(QString::number(c.value, 'f', 5));
    // The whole-number form returns the amount in units of the last place kept: with two decimals
    // -2.675 becomes -268 cents. It has no result when that count does not fit, as 1e17 reais
    // would need 1e19 cents against a limit near 9.22e18.
    EXPECT_EQ(TBRoundInteiro(10000000000000.01, 2), 1000000000000001);
    EXPECT_EQ(TBRoundInteiro(-2.675, 2), -268);
    EXPECT_EQ(TBRoundInteiro(1e17, 2), std::nullopt); // beyond 64 bits
    EXPECT_EQ(TBRoundInteiro(std::nan(""), 2), std::nullopt);
    // The sign bit is tested directly because -0.0 == 0.0 holds, so an equality check would let a
    // negative zero through.
    EXPECT_FALSE(std::signbit(TBRound(-0.004, 2))); // no negative zero reaches a money column
    EXPECT_EQ(TBRound(1e308, 2), 1e308);            // scaling would overflow: left as it is
    // NaN passes through here, while TBRoundInteiro above reports it as no value.
    EXPECT_TRUE(std::isnan(TBRound(std::nan(""), 2)));
}

// The rounding always as the decimal text reads: every value, near a half or not, rounds as
// through its 15 significant digits.
TEST(Arredondamento, AgreesWithTheDecimalReadingEverywhere)
{
    // A second, independent way to the result: scale, print to 15 significant digits, read back,
    // then round halves away from zero. For 1.005 and two decimals the product is
    // 100.49999999999999, its 15-digit text reads 100.5, trunc leaves 100 with 0.5 over, and the
    // result is 101 / 100 = 1.01.
    const auto pelaLeitura = [](double valor, int casas) {
        const double p = std::pow(10.0, casas);
        const double t = QString::number(valor * p, 'g', 15).toDouble();
        // trunc cuts towards zero, so the remainder has the sign of the value and each sign needs
        // its own test for a half.
        double r = std::trunc(t);
        if (t - r >= 0.5)
            r += 1;
        else if (t - r <= -0.5)
            r -= 1;
        const double out = r / p;
        // A small negative value truncates to -0.0; this turns it into plain zero.
        return out == 0 ? 0.0 : out;
    };
    // The fixed seed repeats the same values on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 gerador(20261213);
    // Feeds the exact halves: times ten plus five always ends in the digit 5. With two decimals a
    // draw of 267 becomes 2675 / 1000 = 2.675, and -267 becomes -2665 / 1000 = -2.665.
    std::uniform_int_distribution<qint64> milesimos(-200000000, 200000000);
    // Staying within 1e7 and four decimals keeps the scaled value within 1e11, so 15 digits still
    // reach past the last place kept. Much larger values would leave the range where the 15-digit
    // reading is a valid reference.
    std::uniform_real_distribution<double> livre(-1e7, 1e7);
    std::uniform_int_distribution<int> casas(0, 4);
    for (int i = 0; i < 200000; ++i) {
        // One turn in five draws between zero and four decimals; the others use cents.
        const int c = i % 5 == 0 ? casas(gerador) : 2;
        // halves of the last place kept (2.675 for cents), products and percentages of cents,
        // and any value
        const double meio = double(milesimos(gerador) * 10 + 5) / std::pow(10.0, c + 1);
        // An amount below 10,000.00 in size times a number of sevenths, which gives long fractions
        // far from any neat half.
        const double produto = double(milesimos(gerador) % 1000000) / 100 * (double(i % 997) / 7);
        const double porcento = double(milesimos(gerador) % 10000000) / 100 * 33.333 / 100;
        for (double v : {meio, produto, porcento, livre(gerador)})
            ASSERT_EQ(TBRound(v, c), pelaLeitura(v, c)) << qPrintable(QString::number(v, 'g', 17)) << " " << c;
    }
}

TEST(Dinheiro, FormatsReaisWithPlainBlankAndBrazilianSeparators)
{
    // Rounding comes before grouping: 999.995 carries into a new thousand and prints as 1.000,00.
    // The minus stands before the currency sign, and an amount that rounds to zero loses it.
    expectTexts(FormataMoeda, {
        {1234.5, u"R$ 1.234,50"},
        {0, u"R$ 0,00"},
        {0.1, u"R$ 0,10"},
        {2.675, u"R$ 2,68"},
        {100, u"R$ 100,00"},
        {999.995, u"R$ 1.000,00"},
        {1234567.891, u"R$ 1.234.567,89"},
        {1000000000, u"R$ 1.000.000.000,00"},
        {-1234.5, u"-R$ 1.234,50"},
        {10000000000000.01, u"R$ 10.000.000.000.000,01"},
        {500000000000001.5, u"R$ 500.000.000.000.001,50"},
        {-0.001, u"R$ 0,00"},
    });
    // Only a comma marks decimals. A point is refused even as a thousands separator, so "1.500"
    // cannot be taken for one and a half. Refused text gives no value, which the caller can tell
    // apart from zero.
    EXPECT_EQ(LeValorMoeda(QStringLiteral("1500")), 1500.0);
    EXPECT_EQ(LeValorMoeda(QStringLiteral("10,")), 10.0);
    for (const char *bad : {"1.500", "1.500,00", "1.5", "", ",", "-", "R$ 10", "1,2,3", "1e"})
        EXPECT_FALSE(LeValorMoeda(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Dinheiro, AmountsInWords)
{
    // Commas part the groups of three digits and "e" joins the centavos. "De" comes before "reais"
    // when nothing follows the millions or higher groups: 1000000 has it, 2500000 does not. A last
    // group of exactly 1 takes the singular, so 1001 ends in "um real" while 21 ends in "reais".
    // The sign is decided after rounding: -0.005 becomes one centavo and keeps "menos", -0.0049
    // becomes zero and drops it. NaN gives an empty text, infinity the range error.
    expectTexts(valorPorExtenso, {
        {0, u"zero"},
        {1, u"um real"},
        {1.5, u"um real e cinquenta centavos"},
        {0.01, u"um centavo"},
        {0.5, u"cinquenta centavos"},
        {21.21, u"vinte e um reais e vinte e um centavos"},
        {100, u"cem reais"},
        {101, u"cento e um reais"},
        {115, u"cento e quinze reais"},
        {200, u"duzentos reais"},
        {999.99, u"novecentos e noventa e nove reais e noventa e nove centavos"},
        {1000, u"um mil reais"},
        {1001, u"um mil, um real"},
        {2001, u"dois mil, um real"},
        {1100, u"um mil, cem reais"},
        {1000000, u"um milhão de reais"},
        {1000000.10, u"um milhão de reais e dez centavos"},
        {2000000.5, u"dois milhões de reais e cinquenta centavos"},
        {2500000, u"dois milhões, quinhentos mil reais"},
        {3000001, u"três milhões, um real"},
        {2001000, u"dois milhões, um mil reais"},
        {1000000000, u"um bilhão de reais"},
        {1000000000000, u"um trilhão de reais"},
        {0.125, u"treze centavos"},      // to the cent as every amount: halves away from zero
        {0.375, u"trinta e oito centavos"},
        {1.005, u"um real e um centavo"},
        {0.285, u"vinte e nove centavos"},
        {-5, u"menos cinco reais"},
        {-0.005, u"menos um centavo"},
        // an amount that rounds to zero reads as zero does, one beyond the range as the error
        {-0.001, u"zero"},
        {-0.0049, u"zero"},
        {-1e-300, u"zero"},
        {-1e15, u"Erro: valor superior a 999 trilhões."},
        {-HUGE_VAL, u"Erro: valor superior a 999 trilhões."},
        // the range's edges: every real and cent of up to 15 integer digits
        {1000000000000.005, u"um trilhão de reais e um centavo"},
        {10000000000000.01, u"dez trilhões de reais e um centavo"},
        {-10000000000000.01, u"menos dez trilhões de reais e um centavo"},
        {500000000000001, u"quinhentos trilhões, um real"},
        {123456789012345.67, u"cento e vinte e três trilhões, quatrocentos e cinquenta e seis bilhões, setecentos e "
                             u"oitenta e nove milhões, doze mil, trezentos e quarenta e cinco reais e sessenta e sete "
                             u"centavos"},
        {999999999999999, u"novecentos e noventa e nove trilhões, novecentos e noventa e nove bilhões, novecentos e "
                          u"noventa e nove milhões, novecentos e noventa e nove mil, novecentos e noventa e nove reais"},
        {999999999999999.9, u"novecentos e noventa e nove trilhões, novecentos e noventa e nove bilhões, novecentos e "
                            u"noventa e nove milhões, novecentos e noventa e nove mil, novecentos e noventa e nove "
                            u"reais e noventa centavos"},
        {999999999999999.99, u"Erro: valor superior a 999 trilhões."}, // as a double: 10^15
        {1e15, u"Erro: valor superior a 999 trilhões."},
        {HUGE_VAL, u"Erro: valor superior a 999 trilhões."},
        {std::nan(""), u""},
    });
}

TEST(Datas, AgeInYearsAndMonths)
{
    struct Case {
        QDate birth;
        QDate reference;
        const char *expected;
    };
    // A month counts once its day has been reached. From 20 May 2020 to 10 May 2023 the third year
    // is ten days short, which leaves 2 years and 11 months. Parts equal to zero are left out, so
    // an age under one month is empty, just as for an invalid birth date.
    const Case cases[] = {
        {QDate(2020, 5, 20), QDate(2023, 5, 10), "2A11M"},
        {QDate(2023, 1, 15), QDate(2023, 5, 10), "3M"},
        {QDate(2020, 5, 10), QDate(2023, 5, 10), "3A"},
        {QDate(2019, 3, 10), QDate(2023, 5, 12), "4A2M"},
        {QDate(2022, 5, 20), QDate(2023, 5, 10), "11M"},
        {QDate(2023, 5, 10), QDate(2023, 5, 20), ""},
        {QDate(2020, 1, 31), QDate(2020, 2, 29), ""},   // the 31st has not come round yet
        {QDate(2020, 1, 31), QDate(2020, 3, 1), "1M"},
        {QDate(2020, 2, 29), QDate(2021, 2, 28), "11M"},
        {QDate(2020, 2, 29), QDate(2021, 3, 1), "1A"},
        {QDate(2010, 12, 31), QDate(2024, 1, 1), "13A"},
        {QDate(), QDate(2024, 1, 1), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalculaIdade(c.birth, c.reference), QString::fromLatin1(c.expected))
            << qPrintable(c.birth.toString()) << " / " << qPrintable(c.reference.toString());
}

TEST(Datas, WholeYearsFromTextsAndBadDates)
{
    struct Case {
        const char *birth;
        const char *reference;
        std::optional<int> expected;
    };
    // The result is the difference in years, less one while the birthday is still ahead: 2020 -
    // 1990 = 30, but 29 on 30 December. A reference before the birth in the same year therefore
    // gives -1. Impossible days such as 31/02 are refused and not moved into the next month, and
    // "no value" stays distinct from age 0.
    const Case cases[] = {
        {"29/02/2020", "28/02/2021", 0},
        {"29/02/2020", "01/03/2021", 1},
        {"31/12/1990", "30/12/2020", 29},
        {"31/12/1990", "31/12/2020", 30},
        {"5/3/2000", "05/03/2024", 24},
        {"10/05/2020", "10/04/2020", -1},
        {"31/02/2020", "01/01/2024", std::nullopt},
        {"abc", "01/01/2024", std::nullopt},
        {"", "01/01/2024", std::nullopt},
        {"10/05/2020", "32/01/2021", std::nullopt},
        {"2020-05-10", "01/01/2024", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(idade(QString::fromLatin1(c.birth), QString::fromLatin1(c.reference)), c.expected)
            << c.birth << " / " << c.reference;
}

TEST(Datas, NamesAndWrittenDates)
{
    EXPECT_EQ(DataInglesa(QStringLiteral("05/03/2024")), QStringLiteral("2024-03-05"));
    EXPECT_EQ(DataInglesa(QStringLiteral("05/03/2024 10:30:00")), QStringLiteral("2024-03-05"));
    // An empty text still yields the two hyphens, so the result being non-empty does not prove
    // there was a date.
    EXPECT_EQ(DataInglesa(QString()), QStringLiteral("--"));

    // Months count from 1 to 12, and the flag chooses the short name. Outside that range the name
    // is empty.
    EXPECT_EQ(NomeDoMes(3, false), QStringLiteral("março"));
    EXPECT_EQ(NomeDoMes(3, true), QStringLiteral("mar"));
    EXPECT_EQ(NomeDoMes(12, false), QStringLiteral("dezembro"));
    EXPECT_EQ(NomeDoMes(0, false), QString());
    EXPECT_EQ(NomeDoMes(13, true), QString());
    // Weekdays count from 0 for Sunday to 6 for Saturday. QDate::dayOfWeek gives Sunday as 7,
    // which is refused here, so such a number has to be reduced first: 7 % 7 = 0.
    EXPECT_EQ(DiaDaSemana(0, false), QStringLiteral("domingo"));
    EXPECT_EQ(DiaDaSemana(3, false), QStringLiteral("quarta-feira"));
    EXPECT_EQ(DiaDaSemana(6, true), QStringLiteral("sáb"));
    EXPECT_EQ(DiaDaSemana(7, true), QString());
    EXPECT_EQ(DiaDaSemana(-1, false), QString());

    const QString city = QStringLiteral("São Paulo");
    // The three dates fall on a Tuesday, a Sunday and a Saturday; the Sunday covers the step from
    // Qt's 7 to 0. The day is written without a leading zero.
    EXPECT_EQ(DataPorExtenso(city, QDate(2024, 3, 5)), QStringLiteral("São Paulo, 5 de março de 2024 (ter)."));
    EXPECT_EQ(DataPorExtenso(city, QDate(2024, 3, 10)), QStringLiteral("São Paulo, 10 de março de 2024 (dom)."));
    EXPECT_EQ(DataPorExtenso(city, QDate(2024, 3, 9)), QStringLiteral("São Paulo, 9 de março de 2024 (sáb)."));
    // An invalid date empties the whole line, city included.
    EXPECT_EQ(DataPorExtenso(city, QDate()), QString());
}

TEST(Exibicao, ValuesShowTheBrazilianWayWhateverTheirType)
{
    struct Case {
        QVariant value;
        const char16_t *expected;
    };
    // A date-time at midnight shows the day alone, any other hour adds the time with seconds. The
    // 64-bit integers must not pass through a double: 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, and the unsigned maximum does not fit a signed integer. Bytes are shown as a
    // fixed mark and not decoded as text.
    const Case cases[] = {
        {QVariant(), u""},
        {QVariant(QMetaType(QMetaType::Double)), u""}, // a null column of a decimal type
        {QDate(2024, 3, 5), u"05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), u"05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), u"05/03/2024 14:07:09"},
        {QTime(8, 5), u"08:05:00"},
        {1234567.5, u"1234567,5"}, // no thousands separator
        {-0.5, u"-0,5"},
        {0.1 + 0.2, u"0,3"},       // 15 significant digits hide the binary noise
        {1.0 / 3, u"0,333333333333333"},
        {1e20, u"1e+20"},
        {QVariant::fromValue(2.5f), u"2,5"},
        {QVariant::fromValue(Q_INT64_C(9007199254740993)), u"9007199254740993"},
        {QVariant::fromValue(Q_UINT64_C(18446744073709551615)), u"18446744073709551615"},
        {QByteArray("\x89PNG"), u"(BLOB)"},
        {QStringLiteral("José"), u"José"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextoExibicao(c.value), QString::fromUtf16(c.expected)) << c.value.typeName();
}
