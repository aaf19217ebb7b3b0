// Digests of texts, files and streams. The expected values were computed outside the program
// (md5sum / sha1sum over the Windows-1252 bytes produced by iconv).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "Hashes.h"

using namespace Hashes;

namespace {
// Digests of no bytes at all: an empty file or a stream already at its end gives these, while
// input that cannot be read gives an empty string.
const QString kMd5Empty = QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
const QString kSha1Empty = QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709");

// 25000 bytes, more than two read blocks
QByteArray bigContent()
{
    QByteArray b(25000, Qt::Uninitialized);
    // The period 251 is prime, so the pattern stays out of step with power-of-two block sizes, and
    // a block skipped or read twice changes the digest.
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(i % 251);
    return b;
}
} // namespace

TEST(Hashes, TextsAreDigestedAsWindows1252)
{
    struct Case {
        const char16_t *text;
        THashAlgorithm algorithm;
        const char *expected;
    };
    // Omega and the arrow both become a question mark, so two different texts share the digest of
    // "A?o".
    const Case cases[] = {
        {u"", haMD5, "d41d8cd98f00b204e9800998ecf8427e"},
        {u"", haSHA1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {u"Ação", haMD5, "daf4aafc372034ac811a65ef08fb86e0"},
        {u"Ação é Saúde", haMD5, "879c822ce50aa8a8ab916eccd17c3c11"},
        {u"Ação é Saúde", haSHA1, "93bcefca71fb267ac0ff1f0e0eca4d53fed877e1"},
        {u"AΩo", haMD5, "85f3eed5da4bebee6e0035d1471c1ca6"},   // outside the code page: "?"
        {u"A→o", haMD5, "85f3eed5da4bebee6e0035d1471c1ca6"},
        {u"The quick brown fox jumps over the lazy dog", haSHA1, "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(CalcHash2(text, c.algorithm), QString::fromLatin1(c.expected)) << qPrintable(text);
        EXPECT_EQ(CalcHash2(text, c.algorithm), CalcHash2(text, c.algorithm)); // stable
    }
}

TEST(Hashes, FilesWholeOrNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = dir.filePath(QStringLiteral("lote.xml"));
    const QString empty = dir.filePath(QStringLiteral("vazio.xml"));
    {
        // The inner scope closes both files, which flushes the buffered bytes to disk before
        // CalcHash opens them again by path.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bigContent());
        QFile e(empty);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(CalcHash(big, haMD5), QStringLiteral("c43224f8f1ccd67c53a063c4231209fa"));
    EXPECT_EQ(CalcHash(big, haSHA1), QStringLiteral("ac68620f899f41abe56704def2a999eb0803ea58"));
    EXPECT_EQ(CalcHash(empty, haMD5), kMd5Empty);
    EXPECT_EQ(CalcHash(empty, haSHA1), kSha1Empty);

    EXPECT_EQ(CalcHash(dir.filePath(QStringLiteral("nao-existe.xml")), haMD5), QString());
    EXPECT_EQ(CalcHash(QString(), haMD5), QString());
    EXPECT_EQ(CalcHash(dir.path(), haMD5), QString()); // a folder is not a readable file
    // Without read permission the file exists but cannot be opened. The probe below finds out
    // whether the system enforces that for this user.
    QFile::setPermissions(big, QFileDevice::WriteOwner);
    if (!QFile(big).open(QIODevice::ReadOnly)) { // not checked when running as root
        EXPECT_EQ(CalcHash(big, haMD5), QString());
    }
}

TEST(Hashes, StreamsFromTheirCurrentPosition)
{
    QByteArray content = bigContent();
    QBuffer buffer(&content);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));

    // Leaves the last 15000 of the 25000 bytes to digest.
    buffer.seek(10000);
    EXPECT_EQ(CalcHash(buffer, haMD5), QStringLiteral("5a7b8546be94a75e3868efb24cfd6a2e"));
    EXPECT_TRUE(buffer.atEnd()); // read to the end, not rewound
    // The position is now at the end, so a second call digests nothing and returns the empty
    // digest, not the empty string that marks a failure.
    EXPECT_EQ(CalcHash(buffer, haMD5), kMd5Empty);
    EXPECT_TRUE(buffer.isOpen());

    // A device that is closed, or open for writing alone, gives an empty string: CalcHash does not
    // open it itself.
    QBuffer closed(&content);
    EXPECT_EQ(CalcHash(closed, haMD5), QString());
    QBuffer writeOnly;
    ASSERT_TRUE(writeOnly.open(QIODevice::WriteOnly));
    EXPECT_EQ(CalcHash(writeOnly, haSHA1), QString());
}

TEST(Hashes, PasswordHashTakesTheTextAsAscii)
{
    struct Case {
        const char16_t *password;
        const char *expected;
    };
    // Here "é" is lost too, where Windows-1252 would have kept it as byte E9, so three different
    // passwords share one digest.
    const Case cases[] = {
        {u"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {u"senhaé", "6dda728debdbab556d1bd5f1f327a216efa2519a"},   // "é" counts as "?"
        {u"senha?", "6dda728debdbab556d1bd5f1f327a216efa2519a"},
        {u"senha😀", "6dda728debdbab556d1bd5f1f327a216efa2519a"},  // one character, one "?"
        {u"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SHA1FromString(QString::fromUtf16(c.password)), QString::fromLatin1(c.expected))
            << qPrintable(QString::fromUtf16(c.password));
}
