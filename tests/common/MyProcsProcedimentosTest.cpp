// Procedure groups by coding standard, and the default consultation code.
#include <gtest/gtest.h>

#include "myProcs.h"

using namespace myProcs;

TEST(Procedimentos, GroupOfACodeUnderEachStandard)
{
    // The group names carry accents, so they are held as UTF-16; standard and code are plain
    // ASCII, which makes fromLatin1 enough for them.
    struct Case {
        const char *standard;
        const char *code;
        const char16_t *expected;
    };
    // The answer for "no group" is a text of its own, not an empty string.
    const char16_t *none = u"Não identificado.";
    const Case cases[] = {
        {"01", "1.01.01.01-2", u"Consultas"},
        {"02", "1.01.01.01-2", u"Consultas"},
        {"03", "1.01.01.01-2", none},        // the other standard's key
        {"04", "1.01.01.01-2", none},
        {"", "1.01.01.01-2", none},
        {"01", "2.01.04.01-0", u"Terapêutica"},
        {"02", "3.16.02.01-5", u"Bloqueios Anestésicos de Nervos e Estímulos Neurovasculares"},
        {"01", "4.03.01.23-0", u"Procedimentos Diagnósticos e Terapêuticos"},
        {"01", "40101012", u"Procedimentos Diagnósticos e Terapêuticos"},   // just above 40100
        {"01", "41501000", u"Procedimentos Diagnósticos e Terapêuticos"},   // upper end included
        {"01", "40100000", none},
        {"01", "41502000", none},
        {"03", "40301230", none},            // the range belongs to "01" and "02" only
        {"03", "01010840", u"Procedimentos Ambulatoriais"},
        {"03", "66.01.0000", u"Procedimento de Nutrição - Nutrição"},
        {"03", "2201-0", u"Eletroencefalografia e Neurofisiologia Clínica - Procedimentos"},
        {"01", "1010", none},                // too short for any key
        {"01", "", none},                    // empty or not numeric: no failure, just no group
        {"02", "ABC.DE-F", none},
        {"01", "4O301", none},
        {"03", "XYZ", none},
    };
    // EXPECT and not ASSERT, so one wrong row does not hide the rows after it; the message tells
    // which pair failed.
    for (const Case &c : cases)
        EXPECT_EQ(ClassificaTipoProcedimento(QString::fromLatin1(c.standard), QString::fromLatin1(c.code)),
                  QString::fromUtf16(c.expected))
            << c.standard << " " << c.code;
}

TEST(Procedimentos, DefaultConsultationCode)
{
    EXPECT_EQ(RetornaCodigoPadraoConsulta(QStringLiteral("01")), QStringLiteral("10101012"));
    EXPECT_EQ(RetornaCodigoPadraoConsulta(QStringLiteral("02")), QStringLiteral("10101012"));
    EXPECT_EQ(RetornaCodigoPadraoConsulta(QStringLiteral("03")), QStringLiteral("01010840"));
    EXPECT_EQ(RetornaCodigoPadraoConsulta(QStringLiteral("04")), QString());
    EXPECT_EQ(RetornaCodigoPadraoConsulta(QString()), QString());
    // The standard is matched as a two-character text: "1" is not padded to "01", and like an
    // unknown or empty standard it gives an empty code.
    EXPECT_EQ(RetornaCodigoPadraoConsulta(QStringLiteral("1")), QString());
}
