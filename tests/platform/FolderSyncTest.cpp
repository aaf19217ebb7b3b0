// The folder flush that makes a renamed file's name durable: it succeeds on a real folder (with a
// file just renamed into it) and reports the system's refusal for a folder that is not there or
// is no folder.
#include "FolderSync.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

TEST(FolderSync, FlushesARealFolderAndReportsOneItCannotOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral(".parte")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteúdo");
    f.close();
    ASSERT_TRUE(QFile::rename(f.fileName(), dir.filePath(QStringLiteral("lote.xml"))));
    const FolderSync::Result feito = FolderSync::sync(dir.path());
    EXPECT_TRUE(feito.ok) << feito.systemText.toStdString();
    EXPECT_EQ(feito.errorNumber, 0);

#ifndef Q_OS_WIN
    struct Caso
    {
        const char *nome;
        QString pasta;
        int erro;
    };
    const Caso casos[] = {
        {"missing folder", dir.filePath(QStringLiteral("sumiu")), ENOENT},
        {"a file, not a folder", dir.filePath(QStringLiteral("lote.xml")), ENOTDIR},
        {"no name", QString(), ENOENT},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const FolderSync::Result r = FolderSync::sync(c.pasta);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errorNumber, c.erro);
        EXPECT_FALSE(r.systemText.isEmpty());
    }
#endif
}

} // namespace
