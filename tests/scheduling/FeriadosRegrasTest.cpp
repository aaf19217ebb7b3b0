// The holidays registry's rules without widgets: which rows are national and the save check.
#include "FeriadosRegras.h"

#include <gtest/gtest.h>

using namespace Feriados;

// The owner is compared as a 64-bit number, and 5000000000 does not fit in 32 bits.
TEST(FeriadosRegras, OnlyTheRowsOfOwnerZeroAreNational)
{
    EXPECT_TRUE(nacional(QVariant(0)));
    EXPECT_TRUE(nacional(QVariant(qint64(0))));
    EXPECT_FALSE(nacional(QVariant(qint64(1))));
    EXPECT_FALSE(nacional(QVariant(qint64(5000000000))));
}

// A failure names the column along with the message. Blanks around real text do not matter, so "
// Carnaval " passes.
TEST(FeriadosRegras, TheDescriptionIsRequiredBlanksCountAsNone)
{
    for (const QString &vazia : {QString(), QStringLiteral("   "), QStringLiteral("\t")}) {
        const auto r = verificaGravacao(vazia);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->coluna, QStringLiteral("FerDescri"));
        EXPECT_EQ(r->mensagem, QStringLiteral("Informe uma descrição"));
    }
    EXPECT_FALSE(verificaGravacao(QStringLiteral(" Carnaval ")).has_value());
}
