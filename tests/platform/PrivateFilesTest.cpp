// What the program writes on its own is its user's alone whatever the umask (folders 0700, files
// 0600); a file's bytes are synced, the result checked, through a call a test can make fail;
// a file that cannot be written is explained in Portuguese, never in the system's words.
#include "ArquivoPrivado.h"
#include "FolderSync.h"
#include "LogCapture.h"
#include "PrivateFiles.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

namespace private_files_test {

using ArquivoPrivado::modo;

TEST(PrivateFiles, FoldersAndFilesTheProgramMakesAreItsUsersAlone)
{
    const ArquivoPrivado::Umask022 umask;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // a folder already there (the user's own) is left as it is; every level made is 0700
    const QString dele = dir.filePath(QStringLiteral("dele"));
    ASSERT_TRUE(QDir().mkdir(dele));
    ASSERT_EQ(modo(dele), 0755);
    const QString fundo = dele + QStringLiteral("/VestrelXML/2026-03-20/SAUDE TESTE");
    ASSERT_TRUE(PrivateFiles::makeFolder(fundo));
    EXPECT_EQ(modo(dele), 0755);
    const QStringList niveis{dele + QStringLiteral("/VestrelXML"), dele + QStringLiteral("/VestrelXML/2026-03-20"),
                             fundo};
    for (const QString &nivel : niveis)
        EXPECT_EQ(modo(nivel), 0700) << nivel.toStdString();
    EXPECT_TRUE(PrivateFiles::makeFolder(fundo)); // there already: done
    EXPECT_FALSE(PrivateFiles::makeFolder(QString()));
    // a file where a level should be
    QFile ocupa(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    EXPECT_FALSE(PrivateFiles::makeFolder(ocupa.fileName() + QStringLiteral("/abaixo")));

    // an open file, new or replacing one open to all, through its handle
    const QString nomes[] = {QStringLiteral("novo.pdf"), QStringLiteral("antigo.pdf")};
    QFile antigo(dir.filePath(nomes[1]));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.close();
    ASSERT_TRUE(QFile::setPermissions(antigo.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    for (const QString &nome : nomes) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_TRUE(PrivateFiles::restrict(f));
        f.write("%PDF");
        f.close();
        EXPECT_EQ(modo(f.fileName()), 0600) << nome.toStdString();
    }
    // by name: a file and a folder
    QFile solto(dir.filePath(QStringLiteral("solto.txt")));
    ASSERT_TRUE(solto.open(QIODevice::WriteOnly));
    solto.close();
    ASSERT_EQ(modo(solto.fileName()), 0644);
    EXPECT_TRUE(PrivateFiles::restrict(solto.fileName()));
    EXPECT_EQ(modo(solto.fileName()), 0600);
    EXPECT_TRUE(PrivateFiles::restrict(dele));
    EXPECT_EQ(modo(dele), 0700);
    EXPECT_FALSE(PrivateFiles::restrict(dir.filePath(QStringLiteral("nao-existe"))));
}

// The file's sync goes through the replaceable call: the system's succeeds on a real file; a
// replacement's refusal comes back with its error number, for a file open or by name; an empty
// replacement gives the system's call back.
TEST(FolderSync, AFilesSyncIsCheckedAndCanBeMadeToFail)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("lote.xml"));
    QSaveFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<xml/>");
    FolderSync::Result r = FolderSync::syncFile(f, caminho);
    EXPECT_TRUE(r.ok) << r.systemText.toStdString();
    ASSERT_TRUE(f.commit());
    r = FolderSync::syncFile(caminho);
    EXPECT_TRUE(r.ok) << r.systemText.toStdString();

    QStringList pedidos;
    FolderSync::replaceFileSync([&](int handle, const QString &path) {
        EXPECT_GE(handle, 0);
        pedidos << path;
        return path.endsWith(QLatin1String(".xml")) ? EIO : FolderSync::systemFileSync(handle, path);
    });
    r = FolderSync::syncFile(caminho);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorNumber, EIO);
    EXPECT_FALSE(r.systemText.isEmpty());
    QFile outro(dir.filePath(QStringLiteral("lote.zip")));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.write("PK");
    EXPECT_TRUE(FolderSync::syncFile(outro, outro.fileName()).ok);
    EXPECT_EQ(pedidos, QStringList({caminho, outro.fileName()}));

    FolderSync::replaceFileSync({});
    EXPECT_TRUE(FolderSync::syncFile(caminho).ok);
    EXPECT_EQ(pedidos.size(), 2);
    const FolderSync::Result semArquivo = FolderSync::syncFile(dir.filePath(QStringLiteral("sumiu.xml")));
    EXPECT_FALSE(semArquivo.ok);
    EXPECT_EQ(semArquivo.errorNumber, ENOENT);
}

// The real writes that fail say why in Portuguese: a missing folder, a folder in the file's
// place, a name or a path longer than the system takes (a server's name of 10,004 characters).
TEST(WriteFailure, ARealWriteThatFailsIsExplainedInPortuguese)
{
    QTemporaryDir dir;
    const QString pasta = dir.path();
    ASSERT_TRUE(QDir(pasta).mkpath(QStringLiteral("ocupado.pdf")));
    struct Caso
    {
        const char *nome;
        QString caminho, motivo;
    };
    const Caso casos[] = {
        {"missing folder", pasta + QStringLiteral("/sumiu/a.csv"),
         QStringLiteral("a pasta %1 não existe").arg(QDir::toNativeSeparators(pasta + QStringLiteral("/sumiu")))},
        {"a folder in the file's place", pasta + QStringLiteral("/ocupado.pdf"),
         QStringLiteral("já existe uma pasta com o nome do arquivo")},
        {"a name of 10,004 characters",
         pasta + QLatin1Char('/') + QString(10000, QLatin1Char('n')) + QStringLiteral(".pdf"),
         QStringLiteral("o nome do arquivo é longo demais (10004 caracteres; o sistema aceita até 255)")},
        {"accented name over 255 bytes", pasta + QLatin1Char('/') + QString(128, QChar(0xE7)) + QStringLiteral(".pdf"),
         QStringLiteral("o nome do arquivo é longo demais (132 caracteres; o sistema aceita até 255)")},
        {"a path over 4,095 bytes",
         pasta + QString(QLatin1Char('/') + QString(250, QLatin1Char('p'))).repeated(20) + QStringLiteral("/a.pdf"),
         QStringLiteral("o caminho do arquivo é longo demais (o sistema aceita até 4095 caracteres)")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QSaveFile f(c.caminho);
        ASSERT_FALSE(f.open(QIODevice::WriteOnly) && f.write("x") == 1 && f.commit());
        const LogCapture log;
        EXPECT_EQ(WriteFailure::reason(f, c.caminho), c.motivo);
        EXPECT_EQ(WriteFailure::message(f, c.caminho), QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                                           .arg(QDir::toNativeSeparators(c.caminho), c.motivo));
        // the system's own text goes to the log, with the file
        EXPECT_TRUE(log.contains(f.errorString())) << f.errorString().toStdString();
    }

    // a folder that cannot be written into
    const QString trancada = pasta + QStringLiteral("/trancada");
    ASSERT_TRUE(QDir().mkdir(trancada));
    const ArquivoPrivado::PastaSemEscrita semEscrita(trancada);
    if (semEscrita.ok()) {
        const QString caminho = trancada + QStringLiteral("/lista.csv");
        QSaveFile f(caminho);
        EXPECT_FALSE(f.open(QIODevice::WriteOnly) && f.write("a") == 1 && f.commit());
        EXPECT_EQ(WriteFailure::reason(f, caminho),
                  QStringLiteral("sem permissão para gravar na pasta %1").arg(QDir::toNativeSeparators(trancada)));
    }
    EXPECT_EQ(WriteFailure::syncReason(EIO), QStringLiteral("erro de leitura ou gravação no disco"));
    EXPECT_EQ(WriteFailure::syncReason(ENOSPC), QStringLiteral("não há espaço livre no disco"));
}

} // namespace private_files_test
