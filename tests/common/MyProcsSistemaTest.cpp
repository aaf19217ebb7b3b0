/*
 * Runs the system helpers of myProcs against real files, folders, links, pipes and child
 * processes, and checks what they return and leave on disk. Small helpers serve the tests:
 * writeFile prepares input, readZip reads an archive back through libzip itself, and caminhoXml
 * reduces an opened lot folder to its path. The AbreDirXML tests work in the tree under the base
 * folder, so they delete it first and must not run side by side on the same base; the other file
 * tests get a QTemporaryDir. Where a call can be refused, the reason text is usually checked along
 * with the result.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFile>
#include <QHostAddress>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <zip.h>

#include "ArquivoPrivado.h"
#include "FileWait.h"
#include "FixedClock.h"
#include "Folders.h"
#include "LocalSettings.h"
#include "PrivateFiles.h"
#include "myProcsSistema.h"

using namespace myProcs;

namespace {

// One archive member with its contents already unpacked. The method stays -1 until it is read from
// the archive, so an unfilled entry cannot pass for a deflated one.
struct ZipEntry {
    QString name;
    QByteArray data;
    int method = -1;
};

// An archive that cannot be opened records a failure and gives an empty list, but the calling test
// goes on. Callers therefore assert the number of entries before they index the list.
QList<ZipEntry> readZip(const QString &path)
{
    QList<ZipEntry> out;
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!za) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return out;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        // The size reported here is the unpacked one. It sizes the buffer and limits the read
        // below, so data holds the original bytes and not the compressed ones.
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        ZipEntry e;
        // With the strict flag libzip takes a name not marked as UTF-8 for CP-437 and converts it.
        // An accented name stored without the mark would come back different and fail the
        // comparison.
        e.name = QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_STRICT));
        e.method = st.comp_method;
        e.data.resize(qsizetype(st.size));
        zip_file_t *zf = zip_fopen_index(za, zip_uint64_t(i), 0);
        zip_fread(zf, e.data.data(), st.size);
        zip_fclose(zf);
        out << e;
    }
    zip_close(za);
    return out;
}

// Replaces the contents of a file that already exists. The ASSERT leaves only this helper, not the
// calling test, which then goes on without the file. The bytes are flushed and the file closed
// when f goes out of scope, so the caller can read the path at once.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(data);
}

// The root under which AbreDirXML builds VestrelXML/day/name; the expected paths start from it.
QString base()
{
    return Folders::baseDir();
}

} // namespace

TEST(FileSizeTest, GivesTheFullSizeOrMinusOne)
{
    // An empty file and a missing one must stay apart: the first gives 0, the second -1, and so
    // does an empty path.
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("vazio.txt")), {});
    writeFile(dir.filePath(QStringLiteral("logo.png")), QByteArray(1234, 'x'));
    {
        // A sparse file larger than 4 GiB: the high part must count.
        QFile big(dir.filePath(QStringLiteral("grande.bin")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // Growing the file by resize writes no data, so the 5368709127 bytes take almost no disk
        // where sparse files are supported. Cut to 32 bits, that size would read 1073741831. The
        // block ends before the measuring starts, so the file is closed by then.
        ASSERT_TRUE(big.resize(5LL * 1024 * 1024 * 1024 + 7));
    }
    const struct {
        QString path;
        qint64 size;
    } cases[] = {
        {dir.filePath(QStringLiteral("vazio.txt")), 0},
        {dir.filePath(QStringLiteral("logo.png")), 1234},
        {dir.filePath(QStringLiteral("grande.bin")), 5LL * 1024 * 1024 * 1024 + 7},
        {dir.filePath(QStringLiteral("nao-existe.png")), -1},
        {QString(), -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileSize(c.path), c.size) << c.path.toStdString();
}

namespace {

// The path of the day's lot folder, or "F" when it is not open.
QString caminhoXml(const QString &name)
{
    // The folder object ends with this function and only the path text survives. Tests that need
    // motivo or criadas call AbreDirXML themselves.
    const PastaXML pasta = AbreDirXML(name);
    return pasta.isOpen() ? pasta.caminho() : QStringLiteral("F");
}

} // namespace

TEST(AbreDirXMLTest, CreatesTheDatedLotFolderOnceAndReusesIt)
{
    // Folders left by an earlier run would make the creation check below pass without anything
    // being created.
    QDir(base() + QStringLiteral("/VestrelXML")).removeRecursively();
    // The day in the path comes from this clock, so the test does not depend on the real date.
    // Month and day are padded to two digits: 5 March gives 2024-03-05.
    FixedClock clock(QDate(2024, 3, 5));
    const QString expected = base() + QStringLiteral("/VestrelXML/2024-03-05/000123/");

    EXPECT_EQ(caminhoXml(QStringLiteral("000123")), expected);
    EXPECT_TRUE(QDir(expected).exists());
    // A marker file: if the second call removed and rebuilt the folder, the marker would be gone.
    writeFile(expected + QStringLiteral("lote.xml"), "<x/>");
    EXPECT_EQ(caminhoXml(QStringLiteral("000123")), expected);
    EXPECT_TRUE(QFile::exists(expected + QStringLiteral("lote.xml"))); // reused, not emptied
    // Another name on the same day gets a sibling folder under the same date.
    EXPECT_EQ(caminhoXml(QStringLiteral("000124")), base() + QStringLiteral("/VestrelXML/2024-03-05/000124/"));

    // One second into the next day. The date is read again on each call, so the same name now
    // leads to a new folder.
    clock.set(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 1)));
    EXPECT_EQ(caminhoXml(QStringLiteral("000123")), base() + QStringLiteral("/VestrelXML/2024-03-06/000123/"));
}

TEST(AbreDirXMLTest, IsNotOpenWhenALevelCannotBeCreatedOrTheNameLeavesTheFolder)
{
    QDir(base() + QStringLiteral("/VestrelXML")).removeRecursively();
    FixedClock clock(QDate(2024, 3, 5));
    // The name has to be a single folder level. An empty name or "." would mean the day's folder
    // itself, ".." its parent, and both kinds of slash are refused, the backslash too although
    // Linux allows it in a file name.
    for (const QString &name : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../fora"),
                                QStringLiteral("a/b"), QStringLiteral("a\\b")})
        EXPECT_EQ(caminhoXml(name), QStringLiteral("F")) << name.toStdString();
    // Joined to the day's folder, "../fora" would lead here, so this is where a folder made by
    // mistake would show.
    EXPECT_FALSE(QDir(base() + QStringLiteral("/VestrelXML/fora")).exists());

    // A file where the day's folder should be.
    QDir().mkpath(base() + QStringLiteral("/VestrelXML"));
    // The parent is made first, so that the only obstacle is this file holding the day's name.
    writeFile(base() + QStringLiteral("/VestrelXML/2024-03-05"), "not a folder");
    EXPECT_EQ(caminhoXml(QStringLiteral("000123")), QStringLiteral("F"));
    // the box says why the folder was refused
    EXPECT_EQ(AbreDirXML(QStringLiteral("000123")).motivo,
              QStringLiteral("%1 não é uma pasta").arg(base() + QStringLiteral("/VestrelXML/2024-03-05")));
    // The tree has to go first, because symlink fails when the name is already taken.
    QDir(base() + QStringLiteral("/VestrelXML")).removeRecursively();
    // An empty folder for the link to lead to. Whatever was created through the link would appear
    // in it, which the isEmpty check further down relies on.
    QTemporaryDir alvo;
    ASSERT_EQ(::symlink(QFile::encodeName(alvo.path()).constData(),
                        QFile::encodeName(base() + QStringLiteral("/VestrelXML")).constData()),
              0);
    // The link leads to a folder that exists and can be written to, so the refusal comes from its
    // being a link and not from a failed creation.
    EXPECT_EQ(caminhoXml(QStringLiteral("000123")), QStringLiteral("F"));
    const PastaXML recusada = AbreDirXML(QStringLiteral("000123"));
    EXPECT_FALSE(recusada.isOpen());
    EXPECT_EQ(recusada.motivo, QStringLiteral("%1 é um link simbólico, e o programa não grava através de links")
                                   .arg(base() + QStringLiteral("/VestrelXML")));
    EXPECT_TRUE(QDir(alvo.path()).isEmpty());
    // Removes the link and not the folder it leads to. The next call then finds no VestrelXML and
    // has to make the three levels.
    QFile::remove(base() + QStringLiteral("/VestrelXML"));
    // made now, each level named once, outermost first; found the next time, none made
    const PastaXML feita = AbreDirXML(QStringLiteral("000123"));
    ASSERT_TRUE(feita.isOpen());
    // On success the reason is empty, so motivo has text only for a refused folder.
    EXPECT_EQ(feita.motivo, QString());
    EXPECT_EQ(feita.criadas, QStringList({base() + QStringLiteral("/VestrelXML"),
                                          base() + QStringLiteral("/VestrelXML/2024-03-05"),
                                          base() + QStringLiteral("/VestrelXML/2024-03-05/000123")}));
    // An existing folder is opened with nothing listed as created. For 000124 just the last level
    // is new, because the base tree and the day were made for 000123.
    EXPECT_EQ(AbreDirXML(QStringLiteral("000123")).criadas, QStringList());
    EXPECT_EQ(AbreDirXML(QStringLiteral("000124")).criadas,
              QStringList({base() + QStringLiteral("/VestrelXML/2024-03-05/000124")}));
    QDir(base() + QStringLiteral("/VestrelXML")).removeRecursively();
}

TEST(ComprimirTest, StoresTheFileDeflatedUnderItsOwnNameAndReplacesTheArchive)
{
    QTemporaryDir dir;
    // Accents in the name check that it survives both the file system and the archive.
    const QString first = dir.filePath(QStringLiteral("00000000000000000001_Guia_Ação.xml"));
    const QString second = dir.filePath(QStringLiteral("segundo.xml"));
    const QByteArray xml = QByteArray("<?xml version=\"1.0\"?>") + QByteArray(5000, 'a');
    writeFile(first, xml);
    writeFile(second, "<lote>2</lote>");
    const QString zipPath = dir.filePath(QStringLiteral("lote.zip"));
    // Comprimir takes an opened folder plus names relative to it, not full paths. The full zipPath
    // serves only for reading the result back.
    const PrivateFiles::Folder pasta = PrivateFiles::openFolder(dir.path());
    ASSERT_TRUE(pasta.isOpen()) << pasta.reason().toStdString();

    // A leftover message shows that success clears the text instead of leaving it as it was.
    QString error = QStringLiteral("stale");
    ASSERT_TRUE(Comprimir(pasta, QStringLiteral("lote.zip"), QFileInfo(first).fileName(), &error))
        << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    QList<ZipEntry> entries = readZip(zipPath);
    // ASSERT, since entries[0] on an empty list would be an invalid access.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("00000000000000000001_Guia_Ação.xml"));
    EXPECT_EQ(entries[0].data, xml);
    EXPECT_EQ(entries[0].method, ZIP_CM_DEFLATE);

    // The error argument can be left out. The archive name is the same as before, so this call
    // meets an existing file.
    ASSERT_TRUE(Comprimir(pasta, QStringLiteral("lote.zip"), QStringLiteral("segundo.xml")));
    entries = readZip(zipPath);
    // One entry and not two: the second call builds the archive anew and does not add to the old
    // one.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("segundo.xml"));
    EXPECT_EQ(entries[0].data, QByteArray("<lote>2</lote>"));
    // Nothing but the two sources and the archive is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST(ComprimirTest, AFailureIsReportedAndLeavesTheExistingArchiveUntouched)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("lote.zip"));
    writeFile(dir.filePath(QStringLiteral("lote.xml")), "<lote/>");
    // Serves as a source that exists but is not a regular file. The count at the end asks for
    // files only, so this folder is not part of it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const PrivateFiles::Folder pasta = PrivateFiles::openFolder(dir.path());
    ASSERT_TRUE(pasta.isOpen()) << pasta.reason().toStdString();
    // A good archive must be there first, since the test is about what the failures do to it.
    ASSERT_TRUE(Comprimir(pasta, QStringLiteral("lote.zip"), QStringLiteral("lote.xml")));
    // Read inside a lambda so that the file is closed again before the failing calls start.
    const QByteArray before = [&] {
        QFile f(zipPath);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    // mentions is a piece of the path at fault that the message must contain, so the user can tell
    // which file or folder was the problem.
    const struct {
        QString zip;
        QString file;
        const char *mentions;
    } cases[] = {
        {QStringLiteral("lote.zip"), QStringLiteral("nao-existe.xml"), "nao-existe.xml"},
        {QStringLiteral("sem/pasta/lote.zip"), QStringLiteral("lote.xml"), "sem/pasta"},
        {QStringLiteral("lote.zip"), QStringLiteral("sub"), "sub"}, // a folder is not a file
    };
    for (const auto &c : cases) {
        // A new string for each case, so a message from the case before cannot satisfy the checks.
        QString error;
        EXPECT_FALSE(Comprimir(pasta, c.zip, c.file, &error)) << c.file.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mentions))) << error.toStdString();
    }
    QFile f(zipPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte by byte: an archive rewritten with the same entry could still differ, and that
    // would count as touched.
    EXPECT_EQ(f.readAll(), before);
    // lote.xml and lote.zip. Hidden files are counted too, so a temporary file left under a dotted
    // name would raise the number.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A file written for a program that opens it by its path: the path is handed over only while it
// leads to the very file written and no other user can change where it leads. Cases: the usual
// private folders; a folder above shared with everyone, with and without the sticky bit; the file
// or its folder swapped after the write (the other file's bytes stay as they were).
TEST(ArquivoParaAbrirTest, ThePathIsHandedOverOnlyWhileItLeadsToTheFileWrittenAndNoOneElseCanChangeIt)
{
    // One situation: how open the folder above is, what is changed on disk between writing and
    // asking, and the refusal expected, if there is one.
    struct Caso
    {
        const char *nome;
        mode_t modoAcima; // the folder above the written folder
        // what happens after the write
        std::function<void(const QString &pasta, const QString &fora)> depois;
        // %A stands for the path of the folder above, which is known only once the case has made
        // its temporary folder.
        const char *recusa; // the box's reason; empty when handed over
    };
    // The system's rename replaces an existing target file in one step, while QFile::rename
    // refuses when the target exists.
    const auto troca = [](const QString &de, const QString &para) {
        return ::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
    };
    const Caso casos[] = {
        {"private folders", 0700, nullptr, ""},
        {"a shared folder above, no sticky bit", 0777, nullptr,
         "outros usuários do computador podem alterar a pasta %A"},
        {"a shared folder above, with the sticky bit", 01777, nullptr, ""},
        {"the file replaced after the write", 0700,
         [&](const QString &pasta, const QString &fora) {
             // The copy is placed in the same folder first because rename works only within one
             // file system. The name laudo.pdf then belongs to another file, with other contents.
             ASSERT_TRUE(QFile::copy(fora + QStringLiteral("/laudo.pdf"), pasta + QStringLiteral("/outro")));
             ASSERT_TRUE(troca(pasta + QStringLiteral("/outro"), pasta + QStringLiteral("/laudo.pdf")));
         },
         "o caminho dele já não leva ao arquivo que o programa gravou"},
        {"the folder swapped for a link after the write", 0700,
         [&](const QString &pasta, const QString &fora) {
             // The written folder moves aside and a link takes its name. The path still opens a
             // laudo.pdf, but the one in fora, so checking that the file exists would not notice
             // the change.
             ASSERT_TRUE(troca(pasta, pasta + QStringLiteral(".velha")));
             ASSERT_EQ(::symlink(QFile::encodeName(fora).constData(), QFile::encodeName(pasta).constData()), 0);
         },
         "o caminho dele já não leva ao arquivo que o programa gravou"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both are made anew for each case, because some cases leave a swapped file or folder
        // behind.
        QTemporaryDir raiz, outra;
        const QString acima = raiz.filePath(QStringLiteral("acima"));
        ASSERT_TRUE(QDir().mkdir(acima));
        // Set by chmod because the mode given to a new folder is cut by the umask: with 022, 0777
        // would become 0755 and the shared case would test a private folder.
        ASSERT_EQ(::chmod(QFile::encodeName(acima).constData(), c.modoAcima), 0);
        const QString fora = outra.path();
        writeFile(fora + QStringLiteral("/laudo.pdf"), "do outro");
        // VestrelTemp does not exist yet, so opening it also creates it. The open succeeds even
        // below a 0777 folder; the refusal is left to recusa().
        const PrivateFiles::Folder pasta = PrivateFiles::openFolder(acima + QStringLiteral("/VestrelTemp"));
        ASSERT_TRUE(pasta.isOpen()) << pasta.reason().toStdString();

        ArquivoParaAbrir arquivo;
        QString mensagem;
        // grava writes the file and fixes the path that caminho() gives afterwards, so it has to
        // come before the other calls on arquivo.
        ASSERT_TRUE(arquivo.grava(pasta, QStringLiteral("laudo.pdf"), "%PDF-1.4 gravado", &mensagem))
            << mensagem.toStdString();
        EXPECT_EQ(arquivo.caminho(), pasta.filePath(QStringLiteral("laudo.pdf")));
        // Cases with nullptr change nothing after the write; calling an empty std::function would
        // throw.
        if (c.depois)
            c.depois(pasta.path(), fora);
        // Asked after the change, since the answer depends on where the path leads at this moment
        // and not on how things stood when the file was written.
        const QString recusa = arquivo.recusa();
        if (*c.recusa == 0) {
            EXPECT_EQ(recusa, QString());
        } else {
            // The beginning names the file that was not opened; the reason is looked for
            // separately, because it differs from case to case.
            EXPECT_TRUE(recusa.startsWith(QStringLiteral("O arquivo %1 não foi aberto: ").arg(arquivo.caminho())))
                << recusa.toStdString();
            EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.recusa).replace(QStringLiteral("%A"), acima)))
                << recusa.toStdString();
        }
        // After the link swap the written path leads to this very file, so an attempt to repair or
        // rewrite through the path would show up here.
        EXPECT_EQ(ArquivoPrivado::conteudo(fora + QStringLiteral("/laudo.pdf")), "do outro");
    }
}

// A folder on the way owned by another user is refused whatever its mode (the superuser alone can
// give a folder away, so the case runs as root).
TEST(ArquivoParaAbrirTest, AFolderOfAnotherUserOnTheWayIsRefused)
{
    // The effective user decides whether chown is permitted, so that is the id tested.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs the superuser";
    QTemporaryDir raiz;
    const QString acima = raiz.filePath(QStringLiteral("acima"));
    ASSERT_TRUE(QDir().mkdir(acima));
    const PrivateFiles::Folder pasta = PrivateFiles::openFolder(acima + QStringLiteral("/VestrelTemp"));
    ASSERT_TRUE(pasta.isOpen());
    ArquivoParaAbrir arquivo;
    QString mensagem;
    ASSERT_TRUE(arquivo.grava(pasta, QStringLiteral("laudo.pdf"), "%PDF", &mensagem));
    // Given away only after the write, so that opening and writing succeed and the refusal comes
    // from recusa() alone. The mode is left as it was: only the owner differs.
    ASSERT_EQ(::chown(QFile::encodeName(acima).constData(), 65534, 65534), 0);
    // The whole message is compared here, with the file's path first and then the folder that
    // others can change.
    EXPECT_EQ(arquivo.recusa(),
              QStringLiteral("O arquivo %1 não foi aberto: outros usuários do computador podem alterar a pasta %2 e "
                             "trocar o arquivo antes que ele seja aberto. Use uma pasta base que só o seu usuário "
                             "possa alterar.")
                  .arg(arquivo.caminho(), acima));
    // Gives the folder back to root, the owner it had before.
    ASSERT_EQ(::chown(QFile::encodeName(acima).constData(), 0, 0), 0);
}

TEST(WinExecAndWaitTest, PassesEachArgumentAsItIsAndWaitsWhenAsked)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("saida.txt"));
    // With sh -c the first argument after the script becomes $0, here the output file, and the
    // rest become "$@". printf repeats its format for each of them, so the bars show where one
    // argument ends and the next begins. The pause makes a call that did not wait return before
    // the file is there.
    const QString script = QStringLiteral("sleep 0.3; printf '%s|' \"$@\" > \"$0\"");
    // Arguments with blanks, quotes and shell characters arrive unchanged.
    ASSERT_TRUE(WinExecAndWait(QStringLiteral("/bin/sh"),
                               {QStringLiteral("-c"), script, out, QStringLiteral("José da Silva"),
                                QStringLiteral("a\"b"), QStringLiteral("$(rm -rf x);")},
                               true));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)); // the program had ended when the call returned
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("José da Silva|a\"b|$(rm -rf x);|"));

    // Not waited for: the program cannot end before the test lets it (it reads a pipe the test
    // writes only after the call returned), and gives up after 20 s should the call wait for it.
    const QString later = dir.filePath(QStringLiteral("depois.txt"));
    const QString gate = dir.filePath(QStringLiteral("portao"));
    // Opening a named pipe for reading blocks until someone opens it for writing, so the child
    // stays at cat until the test opens its end.
    ASSERT_EQ(mkfifo(QFile::encodeName(gate).constData(), 0600), 0);
    ASSERT_TRUE(WinExecAndWait(QStringLiteral("/bin/sh"),
                               {QStringLiteral("-c"), QStringLiteral("timeout 20 cat \"$1\" >/dev/null; touch \"$0\""), later, gate},
                               false));
    // touch runs only after cat has ended. If the file is already there, the call returned only
    // after the 20 s limit had released the child.
    EXPECT_FALSE(QFile::exists(later)) << "the call waited for the program";
    {
        // Nothing has to be written: leaving the block closes the pipe, cat reads end of file, and
        // touch then creates the path awaited below.
        QFile open(gate); // opening a pipe for writing waits for its reader
        ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(waitForPath(later, true));

    // A program that cannot be started gives false in both modes, so a detached start reports the
    // failure too. An empty program name is treated the same way.
    EXPECT_FALSE(WinExecAndWait(dir.filePath(QStringLiteral("nao-existe")), {}, true));
    EXPECT_FALSE(WinExecAndWait(dir.filePath(QStringLiteral("nao-existe")), {}, false));
    EXPECT_FALSE(WinExecAndWait(QString(), {}, true));

    // A failed start tells the system's reason: a missing file, and a file that is not a
    // program (no execute permission), whether waited for or detached.
    QFile texto(dir.filePath(QStringLiteral("texto.txt")));
    // A file made by QFile gets no execute bit, and without one even root cannot run it.
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("nada\n");
    texto.close();
    for (const QString &program : {dir.filePath(QStringLiteral("nao-existe")), texto.fileName()}) {
        for (bool wait : {true, false}) {
            // Declared inside the loop, so each of the four combinations has to supply its own
            // reason.
            QString reason;
            EXPECT_FALSE(WinExecAndWait(program, {}, wait, &reason)) << program.toStdString();
            EXPECT_FALSE(reason.isEmpty()) << program.toStdString() << " wait=" << wait;
        }
    }
}

// A started program (the downloaded installer) gets nothing the program holds open, even what is
// not marked close-on-exec (the database's socket, a pipe): only 0, 1 and 2, and the handle of its
// own file, which a script's interpreter reads it through.
TEST(StartProgramTest, GetsNoDescriptorOfTheProgramsButItsOwnFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int canal[2];
    // Plain pipe() and socketpair() leave close-on-exec off, so these four descriptors would
    // survive into a child unless the start closes them.
    ASSERT_EQ(::pipe(canal), 0);
    int par[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, par), 0);
    // An ASSERT returns from the test at once; the guard closes the four descriptors on that way
    // out too.
    const auto fecha = qScopeGuard([&] {
        for (int fd : {canal[0], canal[1], par[0], par[1]})
            ::close(fd);
    });
    for (int fd : {canal[0], canal[1], par[0], par[1]})
        ASSERT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "the case needs descriptors a start would pass on";

    const PrivateFiles::Folder pasta = PrivateFiles::openFolder(dir.filePath(QStringLiteral("VestrelTemp")));
    ASSERT_TRUE(pasta.isOpen()) << pasta.reason().toStdString();
    // it lists the descriptors a program it starts holds ("N -> target" lines of ls -l)
    writeFile(pasta.filePath(QStringLiteral("Setup.exe")),
              "#!/bin/sh\nls -l /proc/self/fd > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n");
    // The program is opened from its folder first, and StartProgram receives this opened object
    // instead of a path.
    const PrivateFiles::Program programa = PrivateFiles::openProgram(pasta, QStringLiteral("Setup.exe"));
    ASSERT_TRUE(programa.isOpen());
    const QString saida = dir.filePath(QStringLiteral("fds.txt"));
    QString erro;
    ASSERT_TRUE(StartProgram(programa, {saida}, &erro)) << erro.toStdString();
    // The script writes to fds.txt.tmp and renames it when ls is done, so once fds.txt appears the
    // list is complete.
    ASSERT_TRUE(waitForPath(saida, true));

    QFile lista(saida);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLocal8Bit(lista.readAll());
    // Takes the number and the target from the end of each ls line: "3 -> /tmp/a" gives "3" and
    // "/tmp/a". The multiline option lets $ match at each line end and not only at the end of the
    // text.
    static const QRegularExpression linha(QStringLiteral(R"( (\d+) -> (.*)$)"), QRegularExpression::MultilineOption);
    QStringList alemDos3;
    for (auto it = linha.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        const QString alvo = m.captured(2);
        // To read the folder, ls opens it and so lists that descriptor as well. /proc/self appears
        // there resolved to a process number, hence the test on the beginning and the end of the
        // target.
        if (m.captured(1).toInt() <= 2
            || (alvo.startsWith(QStringLiteral("/proc/")) && alvo.endsWith(QStringLiteral("/fd"))))
            continue; // the standard three, and ls's own listing of the folder
        alemDos3 << alvo;
    }
    // Exactly one target may remain. A descriptor passed on by mistake adds a second one after a
    // bar, such as a pipe or a socket, and the message then shows it. The path is made canonical
    // because /proc gives targets with links already resolved.
    EXPECT_EQ(alemDos3.join(QLatin1Char('|')).toStdString(),
              QFileInfo(pasta.filePath(QStringLiteral("Setup.exe"))).canonicalFilePath().toStdString())
        << texto.toStdString();
}

TEST(SystemInfoTest, AddressesAreDottedIPv4AndTheVersionHasFourNumbers)
{
    // A machine without a network may give an empty list; the loop then checks nothing and the
    // test still passes this part.
    for (const QString &ip : getIPs()) {
        QHostAddress a;
        ASSERT_TRUE(a.setAddress(ip)) << ip.toStdString();
        EXPECT_EQ(a.protocol(), QAbstractSocket::IPv4Protocol) << ip.toStdString();
        EXPECT_FALSE(a.isLoopback()) << ip.toStdString();
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(GetVersao()).hasMatch())
        << GetVersao().toStdString();
}

TEST(BrowserEmulationTest, WritesTheValueUnderTheProgramsFileNameAgainAndAgain)
{
    // The last part of the key is the file name of the running program, which here is the test's
    // own executable.
    const QString key = QStringLiteral("Software/Microsoft/Internet Explorer/Main/FeatureControl/FEATURE_BROWSER_EMULATION/")
                        + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Without this, a value stored by an earlier run could hide a call that writes nothing.
    LocalSettings::programStore()->remove(key);
    // The first call creates the value and the second meets it already there; both must report
    // success.
    EXPECT_TRUE(ConfigurarEmulacaoWebBrowser());
    EXPECT_TRUE(ConfigurarEmulacaoWebBrowser());
    EXPECT_EQ(LocalSettings::programStore()->value(key).toInt(), 11001);
    EXPECT_EQ(GetSpecialFolderPath(26), Folders::appDataDir());
}
