// The values of a lot message: versions, reduction to ISO-8859-1 and the value formats.
#include "DinheiroBanco.h"
#include "TissFormato.h"
#include "TissVersaoLote.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>

namespace TissFormatoCasos {

// Each version is looked up both ways, by code and by text, and the two lookups must meet on the
// same row. What is not an exact known code or text gives an empty result, not the nearest
// version.
TEST(TissVersaoLoteTest, CodesTextsFamiliesAndSchemas)
{
    struct Caso
    {
        int codigo;
        const char *texto, *arquivo, *pasta;
        bool familia4;
    };
    // The folder does not follow from the text: code 8 is 4.00.01 with the file tissV4_00_01.xsd,
    // yet it lies in 4_01_00, the folder it shares with code 9. The family turns at code 7.
    const Caso casos[] = {
        {1, "3.03.01", "tissV3_03_01.xsd", "3_03_01", false}, {2, "3.03.02", "tissV3_03_02.xsd", "3_03_02", false},
        {3, "3.03.03", "tissV3_03_03.xsd", "3_03_03", false}, {4, "3.04.00", "tissV3_04_00.xsd", "3_04_00", false},
        {5, "3.04.01", "tissV3_04_01.xsd", "3_04_01", false}, {6, "3.05.00", "tissV3_05_00.xsd", "3_05_00", false},
        {7, "4.00.00", "tissV4_00_00.xsd", "4_00_00", true},  {8, "4.00.01", "tissV4_00_01.xsd", "4_01_00", true},
        {9, "4.01.00", "tissV4_01_00.xsd", "4_01_00", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        const auto v = TissVersaoLote::doCodigo(c.codigo);
        // A fatal check, because the lines below dereference the optional.
        ASSERT_TRUE(v);
        EXPECT_EQ(v->texto, QLatin1String(c.texto));
        EXPECT_EQ(v->arquivoEsquema(), QLatin1String(c.arquivo));
        EXPECT_EQ(v->pastaEsquema(), QLatin1String(c.pasta));
        EXPECT_EQ(v->familia4(), c.familia4);
        const auto t = TissVersaoLote::doTexto(QLatin1String(c.texto));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->codigo, c.codigo);
    }
    // 0 and 10 are the codes just outside the known range of 1 to 9.
    EXPECT_FALSE(TissVersaoLote::doCodigo(0));
    EXPECT_FALSE(TissVersaoLote::doCodigo(10));
    EXPECT_FALSE(TissVersaoLote::doTexto(QStringLiteral("Nenhuma")));
    // The start of a valid text is not enough: "4.01" does not find 4.01.00.
    EXPECT_FALSE(TissVersaoLote::doTexto(QStringLiteral("4.01")));
}

TEST(TissFormatoTest, ReductionToWhatTheFileHolds)
{
    // Tab, newline and the printable characters 0x20 to 0x7E and 0xA0 to 0xFF must come back
    // unchanged. Carriage return is left out because the reduction turns it into a newline.
    QString imprimiveis = QStringLiteral("\t\n");
    // The counter is wider than a byte, so it can pass 0xFF and end the loop.
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || c >= 0xA0)
            imprimiveis += QChar(c);
    // A combining accent is joined to its letter when Latin-1 has the pair (a with U+0303 gives
    // ã); on É, which already has its accent, it becomes a question mark. The emoji is two QChars
    // but gives one question mark, and \r\n gives one newline. Markup characters pass through, as
    // escaping is the writer's work.
    const std::pair<QString, QString> casos[] = {
        {imprimiveis, imprimiveis},
        {QStringLiteral("É\u0301"), QStringLiteral("É?")},
        {QStringLiteral("JOÃO"), QStringLiteral("JOÃO")},
        {QStringLiteral("a–b"), QStringLiteral("a-b")},
        {QStringLiteral("“x”"), QStringLiteral("\"x\"")},
        {QStringLiteral("…"), QStringLiteral("...")},
        {QStringLiteral("€"), QStringLiteral("?")},
        {QStringLiteral("✓"), QStringLiteral("?")},
        {QStringLiteral("a\u0303"), QStringLiteral("ã")},
        {QStringLiteral("ő"), QStringLiteral("o")},
        {QStringLiteral("a\r\nb\rc"), QStringLiteral("a\nb\nc")},
        {QStringLiteral("a\u0007b"), QStringLiteral("a?b")},
        {QStringLiteral("a\u0085b\tc"), QStringLiteral("a?b\tc")},
        {QStringLiteral("x😀y"), QStringLiteral("x?y")},
        {QStringLiteral("<&'\">"), QStringLiteral("<&'\">")},
    };
    for (const auto &[entrada, esperado] : casos) {
        SCOPED_TRACE(entrada.toStdString());
        EXPECT_EQ(TissFormato::reduz(entrada), esperado);
    }
}

TEST(TissFormatoTest, ValueFormats)
{
    using namespace TissFormato;
    // Trimming takes control characters as well as blanks: the BEL at the end goes too.
    EXPECT_EQ(aparado(QStringLiteral(" \t ANA \u0007")), QStringLiteral("ANA"));
    EXPECT_EQ(aparado(QVariant()), QString());

    // A date and time loses its time, and text must be day/month/year with two-digit day and
    // month: "5/4/2024" and the impossible 31/02 both give an empty string. Below the year 1000
    // the result must agree with Qt's own formatting.
    const std::pair<QVariant, QString> datas[] = {
        {QDate(2024, 4, 5), QStringLiteral("2024-04-05")},
        {QDateTime(QDate(2024, 4, 5), QTime(10, 0)), QStringLiteral("2024-04-05")},
        {QStringLiteral("05/04/2024"), QStringLiteral("2024-04-05")},
        {QStringLiteral(" 05/04/2024 10:00:00 "), QStringLiteral("2024-04-05")},
        {QStringLiteral(""), QString()},
        {QVariant(), QString()},
        {QStringLiteral("31/02/2024"), QString()},
        {QStringLiteral("5/4/2024"), QString()},
        {QDate(1000, 1, 1), QStringLiteral("1000-01-01")},
        {QDate(9999, 12, 31), QStringLiteral("9999-12-31")},
        {QDate(999, 12, 31), QDate(999, 12, 31).toString(QStringLiteral("yyyy-MM-dd"))},
    };
    for (const auto &[v, esperado] : datas) {
        SCOPED_TRACE(v.toString().toStdString());
        EXPECT_EQ(data(v), esperado);
    }

    // Halves round away from zero on the decimal value: 2.675 is held in a double as slightly
    // less, yet must give 2.68. An amount that rounds to zero loses its minus sign, and null
    // counts as zero.
    const std::pair<QVariant, QString> valores[] = {
        {150, QStringLiteral("150.00")},
        {1234.5, QStringLiteral("1234.50")},
        {2.675, QStringLiteral("2.68")},
        {-0.001, QStringLiteral("0.00")},
        {QVariant(), QStringLiteral("0.00")},
        {-12.345, QStringLiteral("-12.35")},
        {1234567.891, QStringLiteral("1234567.89")},
        {0.05, QStringLiteral("0.05")},
        {-0.5, QStringLiteral("-0.50")},
        {99999999.99, QStringLiteral("99999999.99")},
        {0, QStringLiteral("0.00")},
        {-7, QStringLiteral("-7.00")},
    };
    for (const auto &[v, esperado] : valores) {
        SCOPED_TRACE(v.toString().toStdString());
        EXPECT_EQ(dinheiro(v), esperado);
    }
    // an amount in cents writes as the data layer writes it
    for (const qint64 c : {qint64(0), qint64(1), qint64(-1), qint64(9), qint64(-10), qint64(100), qint64(-12345),
                           std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
        SCOPED_TRACE(c);
        // The two ends of qint64 are included because the smallest value has no positive
        // counterpart: code that simply negates it before splitting off the cents would overflow.
        EXPECT_EQ(dinheiro(Dinheiro::deCentavos(c)), DinheiroBanco::literal(Dinheiro::deCentavos(c)));
    }

    // Letters become the state's number and a number already in place is kept, trimmed. An unknown
    // state gives an empty string, which the message then reports as missing.
    EXPECT_EQ(uf(QStringLiteral("SP")), QStringLiteral("35"));
    EXPECT_EQ(uf(QStringLiteral(" 35 ")), QStringLiteral("35"));
    EXPECT_EQ(uf(QStringLiteral("XX")), QString());
    EXPECT_EQ(uf(QStringLiteral("")), QString());

    using Tipo = Identidade::Tipo;
    // The check digits decide, not just the length: 123.456.789-09 is a CPF and loses its
    // punctuation, while the same number ending in 00 is taken as a code and keeps its dots and
    // dash. A trailing letter also makes it a code.
    const std::tuple<QString, Tipo, QString> ids[] = {
        {QStringLiteral("11222333000181"), Tipo::Cnpj, QStringLiteral("11222333000181")},
        {QStringLiteral(" 11.222.333/0001-81 "), Tipo::Cnpj, QStringLiteral("11222333000181")},
        {QStringLiteral("52998224725"), Tipo::Cpf, QStringLiteral("52998224725")},
        {QStringLiteral(" 123.456.789-09 "), Tipo::Cpf, QStringLiteral("12345678909")},
        {QStringLiteral("123.456.789-00"), Tipo::Codigo, QStringLiteral("123.456.789-00")},
        {QStringLiteral("12345678909X"), Tipo::Codigo, QStringLiteral("12345678909X")},
        {QStringLiteral(""), Tipo::Codigo, QString()},
        {QStringLiteral(" ABC "), Tipo::Codigo, QStringLiteral("ABC")},
    };
    for (const auto &[v, tipo, valor] : ids) {
        SCOPED_TRACE(v.toStdString());
        const Identidade id = identidade(v);
        EXPECT_EQ(id.tipo, tipo);
        EXPECT_EQ(id.valor, valor);
    }
}

} // namespace TissFormatoCasos
