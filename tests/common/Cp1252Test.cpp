/*
 * Pins the Windows-1252 conversion both ways, by sample texts and then by each single byte value.
 */
#include <gtest/gtest.h>

#include "Cp1252.h"

TEST(Cp1252, EncodesPortugueseAndReplacesUnmappable)
{
    EXPECT_EQ(Cp1252::encode(QStringLiteral("Ação €")), QByteArray("A\xE7\xE3o \x80"));
    // The emoji is a surrogate pair yet yields one question mark.
    EXPECT_EQ(Cp1252::encode(QStringLiteral("Ω→😀")), QByteArray("???"));
    EXPECT_EQ(Cp1252::decode(QByteArray("A\xE7\xE3o \x80\x81")), QStringLiteral("Ação €\u0081"));
}

TEST(Cp1252, EveryByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        EXPECT_EQ(Cp1252::encode(Cp1252::decode(one)), one) << b;
    }
}
