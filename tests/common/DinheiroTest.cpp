// Money as whole cents: sums, products and splits at the edges, each against the exact decimal
// result written as text (never a double worked out the same way as the code).
#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Dinheiro.h"

#include <ostream>

// A failed comparison shows the amount ("-10000000000000,01"), not the object's bytes.
void PrintTo(const Dinheiro &d, std::ostream *os)
{
    *os << d.texto().remove(u'.').toStdString();
}

namespace {

// "999999990,00" / "-0,01" read digit by digit into cents: the expected value exactly.
Dinheiro exato(const char *texto)
{
    const QString t = QString::fromLatin1(texto);
    const bool negativo = t.startsWith(u'-');
    const QString corpo = negativo ? t.mid(1) : t;
    const qsizetype virgula = corpo.indexOf(u',');
    EXPECT_EQ(corpo.size() - virgula, 3) << texto; // two decimals written
    qint64 c = 0;
    for (QChar ch : corpo)
        if (ch != u',')
            c = c * 10 + (ch.unicode() - u'0');
    return Dinheiro::deCentavos(negativo ? -c : c);
}

} // namespace

TEST(DinheiroValor, FromReaisRoundsTheDecimalValueHalvesAwayFromZero)
{
    struct Caso {
        double reais;
        const char *esperado;
    };
    const Caso casos[] = {
        {0.005, "0,01"},   {-0.005, "-0,01"}, {0.0049, "0,00"},   {-0.0049, "0,00"},
        {2.675, "2,68"},   {-2.675, "-2,68"}, {1.005, "1,01"},    {0.1 + 0.2, "0,30"},
        {1.13, "1,13"},    {999999.99, "999999,99"}, {-999999.99, "-999999,99"},
        {123456.785, "123456,79"}, {0.0, "0,00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Dinheiro::deReais(c.reais), exato(c.esperado)) << c.reais;
    EXPECT_EQ(Dinheiro::deReais(std::numeric_limits<double>::quiet_NaN()), Dinheiro());
    EXPECT_EQ(Dinheiro::deReais(std::numeric_limits<double>::infinity()), Dinheiro());
    EXPECT_EQ(Dinheiro::deReais(1e300), Dinheiro()); // beyond 64-bit cents
    EXPECT_DOUBLE_EQ(exato("1234,50").emReais(), 1234.5);
}

// Every amount of up to 15 integer digits keeps its last real and its cents: from 10^12 reais the
// decimal value is the double's shortest text, and it is rounded in whole numbers.
TEST(DinheiroValor, FromReaisKeepsEveryRealAndCentUpToFifteenDigits)
{
    struct Caso
    {
        double reais;
        const char *esperado;
    };
    const Caso casos[] = {
        {10000000000000.01, "10000000000000,01"},
        {-10000000000000.01, "-10000000000000,01"},
        {500000000000001, "500000000000001,00"},
        {999999999999999, "999999999999999,00"},
        {-999999999999999, "-999999999999999,00"},
        {999999999999999.9, "999999999999999,90"}, // the double nearest: ...999.875
        {123456789012345.67, "123456789012345,67"},
        {1234567890123.455, "1234567890123,46"}, // a half past 10^12: away from zero
        {-1234567890123.455, "-1234567890123,46"},
        {1000000000000.005, "1000000000000,01"},
        {999999999999.995, "1000000000000,00"}, // just under 10^12, the 15 digits' half
        {1000000000000.004, "1000000000000,00"},
        {92000000000000000.0, "92000000000000000,00"}, // near the top of 64-bit cents
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Dinheiro::deReais(c.reais), exato(c.esperado)) << qPrintable(QString::number(c.reais, 'f', 3));
    EXPECT_EQ(Dinheiro::deReais(93000000000000000.0), Dinheiro()); // beyond 64-bit cents: refused

    // whole reais anywhere in the range, and cents wherever 15 digits hold them, come back as they went
    std::mt19937_64 gerador(20260115);
    std::uniform_int_distribution<qint64> reais(0, 999'999'999'999'999), centavos(0, 999'999'999'999'999);
    for (int i = 0; i < 100000; ++i) {
        const qint64 r = reais(gerador), c = centavos(gerador);
        ASSERT_EQ(Dinheiro::deReais(double(r)), Dinheiro::deCentavos(r * 100)) << r;
        ASSERT_EQ(Dinheiro::deReais(double(-r)), Dinheiro::deCentavos(-r * 100)) << r;
        ASSERT_EQ(Dinheiro::deReais(double(c) / 100), Dinheiro::deCentavos(c)) << c;
    }
}

TEST(DinheiroValor, SumsAreExactInCents)
{
    // a thousand times 0,01 is 10,00, where a double sum of 0.01 drifts
    Dinheiro soma;
    for (int i = 0; i < 1000; ++i)
        soma += Dinheiro::deReais(0.01);
    EXPECT_EQ(soma, exato("10,00"));

    struct Caso {
        const char *a, *b, *soma, *diferenca;
    };
    const Caso casos[] = {
        {"0,10", "0,20", "0,30", "-0,10"},
        {"999999,99", "0,01", "1000000,00", "999999,98"},
        {"-0,01", "0,01", "0,00", "-0,02"},
        {"-100,00", "-0,05", "-100,05", "-99,95"},
        {"99999999,99", "99999999,99", "199999999,98", "0,00"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(exato(c.a) + exato(c.b), exato(c.soma)) << c.a << " + " << c.b;
        EXPECT_EQ(exato(c.a) - exato(c.b), exato(c.diferenca)) << c.a << " - " << c.b;
    }
    EXPECT_EQ(-exato("12,34"), exato("-12,34"));
    EXPECT_LT(exato("-0,01"), exato("0,00"));
    EXPECT_GT(exato("0,01"), Dinheiro());
    EXPECT_TRUE(Dinheiro().ehZero());
}

TEST(DinheiroValor, ProductByQuantityAndFactorRoundsToTheCentHalvesAwayFromZero)
{
    struct Caso {
        const char *unitario;
        double quantidade, fator;
        const char *esperado; // unit x quantity x factor worked out in decimals, then to the cent
    };
    const Caso casos[] = {
        {"999999,99", 1000, 1, "999999990,00"},
        {"999999,99", 1000, 0.7, "699999993,00"},
        {"0,01", 1, 0.5, "0,01"},        // 0,005
        {"-0,01", 1, 0.5, "-0,01"},      // -0,005
        {"0,01", 1, 0.49, "0,00"},       // 0,0049
        {"1,00", 1, 1.005, "1,01"},      // 1,005: 100.49999... cents in binary
        {"-1,00", 1, 1.005, "-1,01"},
        {"123,45", 3, 0.7, "259,25"},    // 259,245
        {"85,00", 2, 1, "170,00"},
        {"33,33", 3, 1, "99,99"},
        {"100,00", 1, 1.0 / 3.0, "33,33"},
        {"10,00", 1.5, 0.7, "10,50"},
        {"0,07", 1, 1.15, "0,08"},       // 0,0805
        {"-50,00", 3, 0.5, "-75,00"},
        {"12,34", 0, 1, "0,00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(exato(c.unitario).vezes(c.quantidade, c.fator), exato(c.esperado))
            << c.unitario << " x " << c.quantidade << " x " << c.fator;
    EXPECT_EQ(exato("12,34").vezes(2), exato("24,68")); // the factor defaults to 1
    EXPECT_EQ(exato("1,00").vezes(std::numeric_limits<double>::infinity()), Dinheiro());
}

namespace {

// numerador / 10^casas to a whole number, halves away from zero, in 128 bits; 0 when the result
// is beyond 64-bit cents (the product rule's answer to an overflow).
qint64 produtoExato128(__int128 numerador, int casas)
{
    __int128 divisor = 1;
    for (int i = 0; i < casas; ++i)
        divisor *= 10;
    const bool negativo = numerador < 0;
    const __int128 a = negativo ? -numerador : numerador;
    __int128 q = a / divisor;
    if ((a % divisor) * 2 >= divisor)
        ++q;
    const __int128 r = negativo ? -q : q;
    if (r > std::numeric_limits<qint64>::max() || r < std::numeric_limits<qint64>::min())
        return 0;
    return qint64(r);
}

} // namespace

// From R$ 1 trillion up, and past 2^53 cents, the product is the exact decimal one: the factor
// counts as its shortest decimal text (1.3 is 13/10), and the product is worked out in whole
// numbers, never through a double, so no amount becomes another.
TEST(DinheiroValor, ProductsAreExactAtTheEdgesOfTheRange)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    struct Caso
    {
        qint64 centavos;
        double quantidade, fator;
        __int128 numerador; // quantity x factor as numerador / 10^casas
        int casas;
    };
    const Caso casos[] = {
        {519278394028609, 2, 1.3, 26, 1}, // ...383,4: one cent less than through a double
        {9007199254740993, 1, 1, 1, 0},   // 2^53 + 1 cents stays itself
        {kMax, 1, 1, 1, 0},               // the largest amount
        {kMin, 1, 1, 1, 0},
        {-kMax, 1, 1, 1, 0},
        {kMax, 1, 0.5, 5, 1}, // ...903,5 away from zero
        {-kMax, 1, 0.5, 5, 1},
        {kMax, 1, 1.0 / 3.0, 3333333333333333, 16}, // 35 digits before the division
        {kMax, 3, 1.0 / 3.0, 9999999999999999, 16},
        {kMax - 1, 0.5, 2, 1, 0}, // 0,5 x 2 is one
        {100000000000000, 1, 0.07, 7, 2},
        {123456789012345678, 1.5, 0.7, 105, 2},
        {1, 1e18, 1, 1000000000000000000, 0}, // whole but past 2^53
        {-3, 1, 0.5, 5, 1},                   // -1,5 cents is -2
        {kMax, 2, 1, 0, 0},                   // beyond 64 bits: 0
        {kMax, 1, 1.0000000000000002, 0, 0},
        {kMin, -1, 1, 0, 0},
        // -2^63 reached whichever of quantity and factor carries the sign, and just past it
        {qint64(1) << 62, 2, -1, -2, 0},
        {-(qint64(1) << 62), -2, -1, 2, 0},
        {qint64(1) << 62, -2, 1, -2, 0},
        {qint64(1) << 62, -1, 2, -2, 0},
        {kMin / 2, 1, 2, 2, 0},
        {kMin, -1, -1, 1, 0},
        {(qint64(1) << 62) + 1, 2, -1, 0, 0}, // -2^63 - 2
        {-(qint64(1) << 62), 2, 1, 2, 0},
        {-(qint64(1) << 62) - 1, 1, 2, 0, 0},
        {qint64(1) << 62, 2, 1, 0, 0}, // 2^63: one past the largest amount
        {kMin, 1, -1, 0, 0},
        {1, 1e20, 1, 0, 0},
        {10000, 1e-300, 1, 0, 0}, // under half a cent
    };
    for (const Caso &c : casos) {
        const qint64 esperado = c.numerador == 0 ? 0 : produtoExato128(__int128(c.centavos) * c.numerador, c.casas);
        EXPECT_EQ(Dinheiro::deCentavos(c.centavos).vezes(c.quantidade, c.fator).centavos(), esperado)
            << c.centavos << " x " << c.quantidade << " x " << c.fator;
    }

    // Products past 128 bits before the division, against exact fractions worked out apart
    // (kMax x 3333333333333333 x 3333333333333333 / 10^32 and the like).
    const struct {
        qint64 centavos;
        double quantidade, fator;
        qint64 esperado;
    } longos[] = {
        {kMax, 1.0 / 3.0, 1.0 / 3.0, 1024819115206085996},
        {-kMax, 1.0 / 7.0, 1.0 / 7.0, -188232082384791324},
        {kMax, 1.0 / 7.0, 0.999, 1316306952116845796},
        {kMax, 1.0 / 3.0, 3.0000000000000004, 0}, // just past the largest amount
    };
    for (const auto &c : longos)
        EXPECT_EQ(Dinheiro::deCentavos(c.centavos).vezes(c.quantidade, c.fator).centavos(), c.esperado)
            << c.centavos << " x " << c.quantidade << " x " << c.fator;

    // Amounts from 10^14 cents up against the usual factors of a line (reductions, additions,
    // fractions of a unit): every product exact, where through a double about one in fourteen
    // was a cent off below 2^53 cents and nearly all were off past it.
    std::mt19937_64 gerador(20240611);
    std::uniform_int_distribution<qint64> valores(100000000000000, qint64(1) << 61);
    const struct
    {
        double fator;
        int numerador, casas;
    } fatores[] = {{1.3, 13, 1}, {0.7, 7, 1}, {1.15, 115, 2}, {0.35, 35, 2}, {2.5, 25, 1}, {1.005, 1005, 3}};
    int errados = 0;
    for (int i = 0; i < 20000; ++i) {
        const qint64 c = valores(gerador) * (i % 2 ? -1 : 1);
        const auto &f = fatores[size_t(i) % std::size(fatores)];
        if (Dinheiro::deCentavos(c).vezes(1, f.fator).centavos() != produtoExato128(__int128(c) * f.numerador, f.casas))
            ++errados;
    }
    EXPECT_EQ(errados, 0);

    // A decimal given by its digits: any count of them, the sign and the power of ten.
    const Dinheiro mil = Dinheiro::deCentavos(100000);
    EXPECT_EQ(mil.vezesDecimal(false, "12345", -5), Dinheiro::deCentavos(12345)); // 12,345 %
    EXPECT_EQ(mil.vezesDecimal(true, "00012345", -5), Dinheiro::deCentavos(-12345));
    EXPECT_EQ(mil.vezesDecimal(false, std::string(300, '0') + "1", -22), Dinheiro());
    EXPECT_EQ(mil.vezesDecimal(false, "5" + std::string(400, '0'), -403), Dinheiro::deCentavos(500)); // 0,5 %
    EXPECT_EQ(mil.vezesDecimal(false, "", 0), Dinheiro());
    EXPECT_EQ(Dinheiro::deCentavos(kMax).vezesDecimal(false, "1", 0), Dinheiro::deCentavos(kMax));
    EXPECT_EQ(Dinheiro::deCentavos(kMax).vezesDecimal(false, "10", -1), Dinheiro::deCentavos(kMax));
    EXPECT_EQ(Dinheiro::deCentavos(kMax).vezesDecimal(false, "2", 0), std::nullopt);
    EXPECT_EQ(Dinheiro::deCentavos(1).vezesDecimal(false, "1", 19), std::nullopt);
    EXPECT_EQ(Dinheiro::deCentavos(1).vezesDecimal(false, "1", 18), Dinheiro::deCentavos(1000000000000000000));
    EXPECT_EQ(mil.vezesDecimal(false, "1,5", -1), std::nullopt);
}

TEST(DinheiroValor, SplitsPutTheRemainderOnTheLast)
{
    struct Caso {
        const char *total;
        int n;
        std::vector<const char *> partes;
    };
    const Caso casos[] = {
        {"100,00", 3, {"33,33", "33,33", "33,34"}},
        {"-100,00", 3, {"-33,33", "-33,33", "-33,34"}},
        {"0,01", 2, {"0,00", "0,01"}},
        {"0,05", 3, {"0,01", "0,01", "0,03"}},
        {"0,00", 4, {"0,00", "0,00", "0,00", "0,00"}},
        {"999999,99", 1, {"999999,99"}},
        {"999999990,00", 7, {"142857141,42", "142857141,42", "142857141,42", "142857141,42",
                             "142857141,42", "142857141,42", "142857141,48"}},
    };
    for (const Caso &c : casos) {
        const QList<Dinheiro> partes = exato(c.total).parcelas(c.n);
        ASSERT_EQ(partes.size(), qsizetype(c.partes.size())) << c.total;
        Dinheiro soma;
        for (qsizetype i = 0; i < partes.size(); ++i) {
            EXPECT_EQ(partes.at(i), exato(c.partes.at(size_t(i)))) << c.total << " / " << c.n << " part " << i;
            soma += partes.at(i);
        }
        EXPECT_EQ(soma, exato(c.total)) << c.total;
    }
    EXPECT_TRUE(exato("10,00").parcelas(0).isEmpty());
    EXPECT_TRUE(exato("10,00").parcelas(-1).isEmpty());
}

TEST(DinheiroValor, TravelsInAVariant)
{
    const QVariant v = QVariant::fromValue(exato("1234,50"));
    EXPECT_EQ(v.metaType(), QMetaType::fromType<Dinheiro>());
    EXPECT_EQ(v.value<Dinheiro>(), exato("1234,50"));
}

TEST(DinheiroValor, ReadsAsItsReaisFromAVariant)
{
    EXPECT_DOUBLE_EQ(QVariant::fromValue(exato("-1234,56")).toDouble(), -1234.56);
}
