// The operator's TISS version text and the number the guides and lots use.
#include <gtest/gtest.h>

#include "TissVersion.h"

TEST(TissVersion, TextGivesItsNumber)
{
    const struct {
        const char *text;
        int code;
    } cases[] = {
        {"3.03.01", 1}, {"3.03.02", 2}, {"3.03.03", 3}, {"3.04.00", 4}, {"3.04.01", 5},
        {"3.05.00", 6}, {"4.00.00", 7}, {"4.00.01", 8}, {"4.01.00", 9},
        {"Nenhuma", 0},
        {"", 0},
        {"4.01", 0},        // a version written short is not a version
        {"4.01.00.0", 0},
        {"nenhuma", 0},
        {"4.00.01 ", 8},    // padding of a fixed-width column
    };
    for (const auto &c : cases)
        EXPECT_EQ(TissVersionCode(QString::fromLatin1(c.text)), c.code) << c.text;
}

TEST(TissVersion, ChoicesListNenhumaThenEveryVersionInOrder)
{
    const QList<TissVersion> &versions = TissVersions();
    ASSERT_EQ(versions.size(), 10);
    EXPECT_EQ(versions.first().text, QStringLiteral("Nenhuma"));
    for (int i = 0; i < versions.size(); ++i) {
        EXPECT_EQ(versions.at(i).code, i);
        EXPECT_EQ(TissVersionCode(versions.at(i).text), i) << qPrintable(versions.at(i).text);
        EXPECT_LE(versions.at(i).text.size(), 7) << "Op_versaoTiss holds 7 characters";
    }
}
