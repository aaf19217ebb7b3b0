/*
 * Checks that Common::safeFileName turns any typed name into one that stays inside its folder,
 * through a table of exact results and a test that different names get different files.
 */
#include "common/SafeFileName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>

namespace {

struct Case
{
    const char *typed;
    const char *expected;
};

class SafeFileNameCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(SafeFileNameCases, EscapesWhatWouldLeaveTheFolder)
{
    EXPECT_EQ(Common::safeFileName(QString::fromUtf8(GetParam().typed)).toStdString(),
              GetParam().expected);
}

// Only the dots that matter are escaped: in ../x the first dot and the slash are, the second dot
// is not.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeFileNameCases,
    ::testing::Values(Case{"maria", "maria"}, Case{"Dr. José Silva", "Dr. José Silva"},
                      Case{"Dr. José/Silva", "Dr. José%2FSilva"}, Case{"..", "%2E%2E"},
                      Case{"../x", "%2E.%2Fx"}, Case{"a:b", "a%3Ab"}, Case{"a\\b", "a%5Cb"},
                      Case{"50%", "50%25"}, Case{"tab\there", "tab%09here"},
                      Case{"nome.", "nome%2E"}, Case{"nome ", "nome%20"}, Case{"", "%00"}));

TEST(SafeFileName, DifferentNamesNeverShareAFile)
{
    // a/b is written a%2Fb, so a typed a%2Fb must have its own percent sign escaped or both would
    // share a file.
    const QStringList names{"a/b", "a%2Fb", "a:b", "a%3Ab", "a.", "a", "a ", "", "%00"};
    QSet<QString> files;
    for (const QString &n : names) {
        const QString f = Common::safeFileName(n);
        EXPECT_FALSE(f.contains(QLatin1Char('/')));
        // cleanPath resolves a "..", so a name that climbed out would lose /base here.
        EXPECT_EQ(QDir::cleanPath(QStringLiteral("/base/") + f).section(QLatin1Char('/'), 0, 1),
                  QStringLiteral("/base"));
        files.insert(f);
    }
    EXPECT_EQ(files.size(), names.size());
}

} // namespace
