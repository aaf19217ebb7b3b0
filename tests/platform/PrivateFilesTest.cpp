// What the program writes on its own is its user's alone whatever the umask (folders 0700, files
// 0600), also where an earlier version left it open, and never through a link it did not make;
// a file's bytes are synced, the result checked, through a call a test can make fail;
// a file that cannot be written is explained in Portuguese, never in the system's words.
#include "ArquivoPrivado.h"
#include "FolderSync.h"
#include "Folders.h"
#include "LocalSettings.h"
#include "LogCapture.h"
#include "PrivateFiles.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace private_files_test {

using ArquivoPrivado::conteudo;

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
// The system counts a name in bytes: the reason says in bytes what the name has and what the
// system takes, and what a letter takes, true for letters of 2, 3 and 4 bytes; the box shows a
// long path cut, the log keeps it whole.
TEST(WriteFailure, ARealWriteThatFailsIsExplainedInPortuguese)
{
    const auto longo = [](const char16_t *oQue, qsizetype bytes, int limite) {
        const bool nome = QStringView(oQue) == u"nome";
        return QStringLiteral("o %1 do arquivo é longo demais: tem %2 bytes, e o sistema aceita até %3 (cada letra "
                              "sem acento ocupa 1 byte; cada letra acentuada ou outro sinal, 2 bytes ou mais); %4")
            .arg(QString::fromUtf16(oQue))
            .arg(bytes)
            .arg(limite)
            .arg(nome ? QStringLiteral("use um nome mais curto")
                      : QStringLiteral("use um nome mais curto ou uma pasta de caminho mais curto"));
    };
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
         longo(u"nome", 10004, 255)},
        {"200 accented letters: 204 characters, 404 bytes",
         pasta + QLatin1Char('/') + QString(200, QChar(0xE9)) + QStringLiteral(".pdf"), longo(u"nome", 404, 255)},
        {"128 accented letters: 132 characters, 260 bytes",
         pasta + QLatin1Char('/') + QString(128, QChar(0xE7)) + QStringLiteral(".pdf"), longo(u"nome", 260, 255)},
        {"100 letters with the accent stored apart: 3 bytes each",
         pasta + QLatin1Char('/') + QStringLiteral("e\u0301").repeated(100) + QStringLiteral(".pdf"),
         longo(u"nome", 304, 255)},
        {"86 euro signs: 3 bytes each", pasta + QLatin1Char('/') + QString(86, QChar(0x20AC)) + QStringLiteral(".pdf"),
         longo(u"nome", 262, 255)},
        {"64 emoji: 4 bytes each",
         pasta + QLatin1Char('/') + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(64) + QStringLiteral(".pdf"),
         longo(u"nome", 260, 255)},
        {"a path over 4,095 bytes",
         pasta + QString(QLatin1Char('/') + QString(250, QLatin1Char('p'))).repeated(20) + QStringLiteral("/a.pdf"),
         longo(u"caminho", QFile::encodeName(pasta).size() + 20 * 251 + 6, 4095)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QSaveFile f(c.caminho);
        ASSERT_FALSE(f.open(QIODevice::WriteOnly) && f.write("x") == 1 && f.commit());
        const LogCapture log;
        EXPECT_EQ(WriteFailure::reason(f, c.caminho), c.motivo);
        const QString mensagem = WriteFailure::message(f, c.caminho);
        EXPECT_EQ(mensagem, QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                .arg(WriteFailure::shownPath(c.caminho), c.motivo));
        // the box shows the path's beginning and its end, at most a few lines of it
        EXPECT_LE(WriteFailure::shownPath(c.caminho).size(), WriteFailure::kMostradoMax);
        EXPECT_TRUE(mensagem.contains(pasta.left(40))) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(c.caminho.right(40))) << mensagem.toStdString();
        // the system's own text goes to the log, with the whole path
        EXPECT_TRUE(log.contains(f.errorString())) << f.errorString().toStdString();
        EXPECT_TRUE(log.contains(c.caminho));
    }
    // a path short enough is shown whole; a cut never splits a character outside the basic plane
    EXPECT_EQ(WriteFailure::shownPath(pasta + QStringLiteral("/a.pdf")), pasta + QStringLiteral("/a.pdf"));
    const QString emojis = QStringLiteral("/x/") + QString::fromUtf8("\xF0\x9F\x93\x84").repeated(200);
    const QString cortado = WriteFailure::shownPath(emojis);
    EXPECT_LE(cortado.size(), WriteFailure::kMostradoMax + 1);
    EXPECT_EQ(QString::fromUtf8(cortado.toUtf8()), cortado) << "no lone half of a pair";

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

// A long path is shown cut between whole letters: a letter with its accent stored apart, an emoji
// with a skin tone, a family joined by zero-width joiners and a flag are kept whole or left out,
// at the beginning's cut and at the end's. Each case puts the cut `dentro` code units inside the
// letter; the shown beginning ends before it, the shown end starts after it.
TEST(WriteFailure, ALongPathIsCutBetweenWholeLetters)
{
    constexpr qsizetype kInicio = WriteFailure::kMostradoMax / 2 - 10; // where the beginning is cut
    constexpr qsizetype kFim = WriteFailure::kMostradoMax / 2 + 9;     // how much of the end is kept
    const struct
    {
        const char *nome;
        QString letra;
        qsizetype dentro;
    } casos[] = {
        {"e with its accent stored apart", QStringLiteral("e\u0301"), 1},
        {"c with a cedilla and an acute stored apart", QStringLiteral("c\u0327\u0301"), 2},
        {"thumbs up with a skin tone", QStringLiteral("\U0001F44D\U0001F3FD"), 2},
        {"a family of three joined", QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467"), 3},
        {"the flag of Brazil", QStringLiteral("\U0001F1E7\U0001F1F7"), 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // the letter across the beginning's cut
        const QString antes = QStringLiteral("/") + QString(kInicio - c.dentro - 1, QLatin1Char('a'));
        const QString noInicio = antes + c.letra + QString(300, QLatin1Char('b'));
        EXPECT_EQ(WriteFailure::shownPath(noInicio), antes + QChar(0x2026) + noInicio.right(kFim));
        // the letter across the end's cut
        const QString depois = QString(kFim - c.letra.size() + c.dentro - 4, QLatin1Char('d')) + QStringLiteral(".pdf");
        const QString noFim = QStringLiteral("/") + QString(300, QLatin1Char('p')) + c.letra + depois;
        EXPECT_EQ(WriteFailure::shownPath(noFim), noFim.left(kInicio) + QChar(0x2026) + depois);
    }
}

void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    f.write(bytes);
}

QStringList tudoEm(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The program's own folders are its user's alone also when they were there before: an earlier
// version's 0755 "VestrelTemp" or "VestrelXML" is tightened to 0700, every level of the program's
// from the outermost named down; the levels above are the user's and stay as they are. A link, a
// file or another user's folder at the name of one of the program's levels is refused, and
// nothing is made or changed where a link points.
TEST(PrivateFiles, TheProgramsOwnFoldersAreTightenedOrRefused)
{
    const ArquivoPrivado::Umask022 umask;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.filePath(QStringLiteral("base"));
    ASSERT_TRUE(QDir().mkdir(base));
    ASSERT_EQ(modo(base), 0755);

    // an earlier version's loose levels
    const QString xml = base + QStringLiteral("/VestrelXML");
    const QString dia = xml + QStringLiteral("/2026-03-20");
    ASSERT_TRUE(QDir().mkpath(dia));
    ASSERT_EQ(modo(xml), 0755);
    ASSERT_TRUE(PrivateFiles::makeFolder(dia + QStringLiteral("/SAUDE TESTE"), xml));
    for (const QString &nivel : QStringList{xml, dia, dia + QStringLiteral("/SAUDE TESTE")})
        EXPECT_EQ(modo(nivel), 0700) << nivel.toStdString();
    EXPECT_EQ(modo(base), 0755) << "the user's folder above stays as it is";
    // the folder alone when no outermost level is named
    const QString temp = base + QStringLiteral("/VestrelTemp");
    ASSERT_TRUE(QDir().mkdir(temp));
    ASSERT_EQ(modo(temp), 0755);
    EXPECT_TRUE(PrivateFiles::makeFolder(temp));
    EXPECT_EQ(modo(temp), 0700);
    EXPECT_EQ(modo(base), 0755);
    // a level outside the folder named is no level of the program's
    EXPECT_FALSE(PrivateFiles::makeFolder(temp, dia));
    // only what others may do is taken away: a folder its owner closed to writing stays closed
    const QString fechada = base + QStringLiteral("/Fechada");
    ASSERT_TRUE(QDir().mkdir(fechada));
    ASSERT_EQ(::chmod(QFile::encodeName(fechada).constData(), 0555), 0);
    EXPECT_TRUE(PrivateFiles::makeFolder(fechada));
    EXPECT_EQ(modo(fechada), 0500);

    // what is planted where one of the program's levels goes
    const QString alvo = dir.filePath(QStringLiteral("alvo"));
    ASSERT_TRUE(QDir().mkdir(alvo));
    escreve(alvo + QStringLiteral("/dentro.txt"), "de outro");
    struct Caso
    {
        const char *nome;
        QString pedida, propria;
        std::function<void()> planta;
        QString motivo; // for the box
    };
    const QString outra = dir.filePath(QStringLiteral("outra"));
    const auto link = [](const QString &nivel) {
        return QStringLiteral("%1 é um link simbólico, e o programa não grava através de links").arg(nivel);
    };
    ASSERT_TRUE(QDir().mkdir(outra));
    const Caso casos[] = {
        {"a link at the folder's name",
         outra + QStringLiteral("/VestrelTemp"),
         {},
         [&] { ASSERT_TRUE(ArquivoPrivado::planta(alvo, outra + QStringLiteral("/VestrelTemp"))); },
         link(outra + QStringLiteral("/VestrelTemp"))},
        {"a link at the outermost level's name", outra + QStringLiteral("/VestrelXML/2026-03-20/SAUDE"),
         outra + QStringLiteral("/VestrelXML"),
         [&] { ASSERT_TRUE(ArquivoPrivado::planta(alvo, outra + QStringLiteral("/VestrelXML"))); },
         link(outra + QStringLiteral("/VestrelXML"))},
        {"a link below the outermost level", outra + QStringLiteral("/Lotes/2026-03-20/SAUDE"),
         outra + QStringLiteral("/Lotes"),
         [&] {
             ASSERT_TRUE(QDir().mkdir(outra + QStringLiteral("/Lotes")));
             ASSERT_TRUE(ArquivoPrivado::planta(alvo, outra + QStringLiteral("/Lotes/2026-03-20")));
         },
         link(outra + QStringLiteral("/Lotes/2026-03-20"))},
        {"a file at the folder's name",
         outra + QStringLiteral("/Arquivo"),
         {},
         [&] { escreve(outra + QStringLiteral("/Arquivo"), "x"); },
         QStringLiteral("%1 não é uma pasta").arg(outra + QStringLiteral("/Arquivo"))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.planta();
        const LogCapture log;
        const PrivateFiles::Folder pasta = PrivateFiles::openFolder(c.pedida, c.propria);
        EXPECT_FALSE(pasta.isOpen());
        EXPECT_EQ(pasta.reason(), c.motivo);
        EXPECT_FALSE(log.lines().isEmpty()) << "the log says why";
        EXPECT_EQ(modo(alvo), 0755);
        EXPECT_EQ(tudoEm(alvo), QStringList{QStringLiteral("dentro.txt")});
    }

    // the temporary folder of the program, loose from an earlier version, then a link in its place
    const QString pastaTemp = Folders::tempDir();
    ASSERT_FALSE(pastaTemp.isEmpty());
    ASSERT_TRUE(QFile::setPermissions(
        pastaTemp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                       | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_EQ(modo(pastaTemp), 0755);
    EXPECT_EQ(Folders::tempDir(), pastaTemp);
    EXPECT_EQ(modo(pastaTemp), 0700);
    ASSERT_TRUE(QDir(pastaTemp).removeRecursively());
    ASSERT_TRUE(ArquivoPrivado::planta(alvo, pastaTemp));
    EXPECT_EQ(Folders::tempDir(), QString());
    EXPECT_EQ(Folders::tempFolderMessage(Folders::tempFolder()),
              QStringLiteral("Não foi possível criar a pasta temporária \"VestrelTemp\": %1.").arg(link(pastaTemp)));
    EXPECT_EQ(modo(alvo), 0755);
    EXPECT_EQ(tudoEm(alvo), QStringList{QStringLiteral("dentro.txt")});
    ASSERT_TRUE(QFile::remove(pastaTemp));
    EXPECT_EQ(Folders::tempDir(), pastaTemp);
    EXPECT_FALSE(QFileInfo(pastaTemp).isSymLink());

    // another user's folder: only the superuser can make one here
    if (::geteuid() == 0) {
        const QString deOutro = dir.filePath(QStringLiteral("deOutro"));
        ASSERT_TRUE(QDir().mkdir(deOutro));
        ASSERT_EQ(::chown(QFile::encodeName(deOutro).constData(), 65534, 65534), 0);
        EXPECT_EQ(PrivateFiles::openFolder(deOutro).reason(),
                  QStringLiteral("%1 pertence a outro usuário do computador").arg(deOutro));
        EXPECT_EQ(modo(deOutro), 0755);
    }
}

// A folder the user names for a file of the program's (a log's) is the user's: one there keeps its
// mode, whatever it is, when only its owner (or root) may write in it; one others may write in
// (/tmp and its sticky bit, a group's) or another user's is refused with the reason for the box,
// its mode unchanged; a missing one is made 0700.
TEST(PrivateFiles, AFolderOfTheUsersChoiceIsUsedAsItIsOrRefusedWhenOthersMayWriteInIt)
{
    const ArquivoPrivado::Umask022 umask;
    const bool root = ::geteuid() == 0;
    struct Caso
    {
        const char *nome;
        mode_t modo; // 0: missing
        uid_t dono = ::geteuid();
        gid_t grupo = ::getegid();
        const char *recusa = ""; // the reason, %1 the folder; empty when it is used
    };
    const char *deOutros = "outros usuários do computador podem gravar na pasta %1";
    const Caso casos[] = {
        {"the user's, open to read", 0755},
        {"the user's, private", 0700},
        {"the user's, closed to writing", 0555},
        {"missing: made", 0},
        {"writable by everyone, sticky as /tmp", 01777, ::geteuid(), ::getegid(), deOutros},
        {"writable by everyone", 0777, ::geteuid(), ::getegid(), deOutros},
        {"writable by a group of others", 0775, ::geteuid(), 65534, deOutros},
        {"writable by the user's own private group", 0770, ::geteuid(), ::getegid()},
        {"another user's", 0755, 65534, 65534, "%1 pertence a outro usuário do computador"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!root && (c.dono != ::geteuid() || c.grupo != ::getegid()))
            continue; // giving a folder away needs the superuser (the tests run as root)
        if (c.modo == 0770 && !root)
            continue; // the private group of the superuser is known: root, without members
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString pasta = dir.filePath(QStringLiteral("logs"));
        if (c.modo != 0) {
            ASSERT_TRUE(QDir().mkdir(pasta));
            ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), c.modo), 0);
            ASSERT_EQ(::chown(QFile::encodeName(pasta).constData(), c.dono, c.grupo), 0);
        }
        const PrivateFiles::Folder aberta = PrivateFiles::openUsersFolder(pasta);
        if (*c.recusa == 0) {
            EXPECT_TRUE(aberta.isOpen()) << aberta.reason().toStdString();
            EXPECT_EQ(aberta.made(), c.modo == 0);
        } else {
            EXPECT_FALSE(aberta.isOpen());
            EXPECT_EQ(aberta.reason().toStdString(), QString::fromUtf8(c.recusa).arg(pasta).toStdString());
        }
        EXPECT_EQ(modo(pasta), c.modo == 0 ? 0700 : int(c.modo)) << "the mode of one there is never changed";
    }

    // a link at the folder's name, or a file, is refused; the link's target is left as it is
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("alvo"));
    ASSERT_TRUE(QDir().mkdir(alvo));
    ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), 0755), 0);
    ASSERT_TRUE(ArquivoPrivado::planta(alvo, dir.filePath(QStringLiteral("link"))));
    escreve(dir.filePath(QStringLiteral("arquivo")), "x");
    const std::pair<QString, QString> plantados[] = {
        {dir.filePath(QStringLiteral("link")),
         QStringLiteral("%1 é um link simbólico, e o programa não grava através de links")},
        {dir.filePath(QStringLiteral("arquivo")), QStringLiteral("%1 não é uma pasta")},
    };
    for (const auto &[nome, recusa] : plantados) {
        const PrivateFiles::Folder aberta = PrivateFiles::openUsersFolder(nome);
        EXPECT_FALSE(aberta.isOpen());
        EXPECT_EQ(aberta.reason().toStdString(), recusa.arg(nome).toStdString());
    }
    EXPECT_EQ(modo(alvo), 0755);
}

// A private file is written under a new name of its own and renamed over its name: a link
// planted at the name is replaced and its target keeps its bytes and mode (a dangling link's
// target is never made); a file there before, open to others, gives way to one of the user's
// alone. What is not committed leaves nothing, and a failure says why in Portuguese.
TEST(PrivateFiles, APrivateFileReplacesALinkAtItsNameAndNeverWritesThroughIt)
{
    const ArquivoPrivado::Umask022 umask;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString alvo = dir.filePath(QStringLiteral("alvo.txt"));
    escreve(alvo, "original");
    ASSERT_EQ(modo(alvo), 0644);
    const QString nada = dir.filePath(QStringLiteral("nada.txt"));
    const std::pair<const char *, std::function<void(const QString &)>> casos[] = {
        {"a link to another file", [&](const QString &nome) { ASSERT_TRUE(ArquivoPrivado::planta(alvo, nome)); }},
        {"a dangling link", [&](const QString &nome) { ASSERT_TRUE(ArquivoPrivado::planta(nada, nome)); }},
        {"a file open to others", [&](const QString &nome) { escreve(nome, "antigo, mais comprido"); }},
        {"nothing", [](const QString &) {}},
    };
    const PrivateFiles::Folder pasta = PrivateFiles::openFolder(dir.path());
    ASSERT_TRUE(pasta.isOpen()) << pasta.reason().toStdString();
    QStringList nomes{QStringLiteral("alvo.txt")};
    int n = 0;
    for (const auto &[nome, planta] : casos) {
        SCOPED_TRACE(nome);
        const QString caminho = dir.filePath(QStringLiteral("doc-%1.pdf").arg(++n));
        nomes << QFileInfo(caminho).fileName();
        planta(caminho);
        PrivateFiles::SaveFile f(pasta, QFileInfo(caminho).fileName());
        ASSERT_TRUE(f.open());
        EXPECT_EQ(modo(f.temporaryPath()), 0600);
        f.device().write("%PDF novo");
        ASSERT_TRUE(f.commit()) << f.errorString().toStdString();
        EXPECT_FALSE(QFileInfo(caminho).isSymLink());
        EXPECT_EQ(conteudo(caminho), "%PDF novo");
        EXPECT_EQ(modo(caminho), 0600);
        EXPECT_EQ(conteudo(alvo), "original");
        EXPECT_EQ(modo(alvo), 0644);
        EXPECT_FALSE(QFileInfo::exists(nada));
    }
    nomes.sort();
    EXPECT_EQ(tudoEm(dir.path()), nomes) << "no temporary file stays";

    // a library that writes by name replaces the temporary file: its mode stays, then it takes the name
    {
        PrivateFiles::SaveFile pdf(pasta, QStringLiteral("relatorio.pdf"));
        ASSERT_TRUE(pdf.open());
        QSaveFile outro(pdf.temporaryPath());
        ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
        outro.write("%PDF relatório");
        ASSERT_TRUE(outro.commit());
        ASSERT_TRUE(pdf.commit());
        EXPECT_EQ(conteudo(pdf.path()), "%PDF relatório");
        EXPECT_EQ(modo(pdf.path()), 0600);
        ASSERT_TRUE(QFile::remove(pdf.path()));
    }
    // not committed: nothing under either name
    {
        PrivateFiles::SaveFile f(pasta, QStringLiteral("desistido.pdf"));
        ASSERT_TRUE(f.open());
        f.device().write("x");
    }
    {
        PrivateFiles::SaveFile f(pasta, QStringLiteral("cancelado.pdf"));
        ASSERT_TRUE(f.open());
        f.cancel();
        EXPECT_FALSE(f.commit());
    }
    EXPECT_EQ(tudoEm(dir.path()), nomes);

    // failures, in Portuguese, with nothing left: a folder gone since it was checked
    const QString semPasta = dir.filePath(QStringLiteral("sumiu/a.pdf"));
    const PrivateFiles::Folder sumiu = PrivateFiles::openFolder(dir.filePath(QStringLiteral("sumiu")));
    ASSERT_TRUE(sumiu.isOpen());
    ASSERT_TRUE(QDir().rmdir(sumiu.path()));
    PrivateFiles::SaveFile perdido(sumiu, QStringLiteral("a.pdf"));
    EXPECT_FALSE(perdido.open());
    EXPECT_EQ(WriteFailure::message(perdido, semPasta),
              QStringLiteral("Não foi possível gravar o arquivo %1: a pasta %2 não existe.")
                  .arg(semPasta, dir.filePath(QStringLiteral("sumiu"))));
    const QString ocupado = dir.filePath(QStringLiteral("ocupado.pdf"));
    ASSERT_TRUE(QDir().mkdir(ocupado));
    PrivateFiles::SaveFile emPasta(pasta, QStringLiteral("ocupado.pdf"));
    ASSERT_TRUE(emPasta.open());
    emPasta.device().write("x");
    EXPECT_FALSE(emPasta.commit());
    EXPECT_EQ(emPasta.error(), QFileDevice::RenameError);
    EXPECT_EQ(WriteFailure::reason(emPasta, ocupado), QStringLiteral("já existe uma pasta com o nome do arquivo"));
    nomes << QStringLiteral("ocupado.pdf");
    nomes.sort();
    EXPECT_EQ(tudoEm(dir.path()), nomes);
    // a name the system takes whole (255 bytes) is written: the temporary name is short whatever
    // the name's length
    const QString longo = dir.filePath(QString(251, QLatin1Char('n')) + QStringLiteral(".pdf"));
    PrivateFiles::SaveFile f(pasta, QFileInfo(longo).fileName());
    ASSERT_TRUE(f.open());
    f.device().write("x");
    EXPECT_TRUE(f.commit()) << f.errorString().toStdString();
    EXPECT_EQ(modo(longo), 0600);
}

// The local settings file holds a password: whoever made it and its folder, after the program
// writes a value the file is 0600 and its folder 0700 (an earlier version's 0644 and 0755
// tightened, the file's other values kept); a link at the file's name is refused and its target
// left as it was, and so is a folder at the name.
TEST(PrivateFiles, TheSettingsFileIsItsUsersAloneWhoeverMadeIt)
{
    const ArquivoPrivado::Umask022 umask;
    const QString pasta = LocalSettings::folder();
    const QString arquivo = LocalSettings::filePath();
    const auto limpa = qScopeGuard([&] {
        QFile::remove(arquivo);
        QDir(arquivo).removeRecursively();
    });
    const QString secao = QStringLiteral("IP");
    const QString chave = QStringLiteral("MySQL");
    struct Caso
    {
        const char *nome;
        std::function<void()> antes;
        bool manteveAntigo;
    };
    const Caso casos[] = {
        {"made by the program", [&] { ASSERT_TRUE(QDir(pasta).removeRecursively()); }, false},
        {"made by an earlier version",
         [&] {
             ASSERT_TRUE(QDir().mkpath(pasta));
             ASSERT_TRUE(QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                          | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                          | QFileDevice::ExeOther));
             QFile::remove(arquivo);
             escreve(arquivo, "[URL]\nVERSAO=3.5.0.1\n");
             ASSERT_EQ(modo(arquivo), 0644);
         },
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.antes();
        ASSERT_TRUE(LocalSettings::setValue(secao, chave, QStringLiteral("senha cifrada")));
        EXPECT_EQ(modo(arquivo), 0600);
        EXPECT_EQ(modo(pasta), 0700);
        EXPECT_EQ(LocalSettings::text(secao, chave), QStringLiteral("senha cifrada"));
        EXPECT_EQ(LocalSettings::text(QStringLiteral("URL"), QStringLiteral("VERSAO")),
                  c.manteveAntigo ? QStringLiteral("3.5.0.1") : QString());
        // a removal writes the file too, and keeps its mode
        ASSERT_TRUE(LocalSettings::remove(secao, chave));
        EXPECT_EQ(modo(arquivo), 0600);
    }

    QTemporaryDir fora;
    const QString alvo = fora.filePath(QStringLiteral("alvo.ini"));
    escreve(alvo, "[Outro]\nChave=1\n");
    ASSERT_TRUE(QFile::remove(arquivo));
    ASSERT_TRUE(ArquivoPrivado::planta(alvo, arquivo));
    EXPECT_FALSE(LocalSettings::setValue(secao, chave, QStringLiteral("senha cifrada")));
    EXPECT_FALSE(LocalSettings::remove(QStringLiteral("Outro"), QStringLiteral("Chave")));
    EXPECT_EQ(conteudo(alvo), "[Outro]\nChave=1\n");
    EXPECT_EQ(modo(alvo), 0644);
    EXPECT_TRUE(QFileInfo(arquivo).isSymLink());
    ASSERT_TRUE(QFile::remove(arquivo));
    ASSERT_TRUE(QDir().mkdir(arquivo));
    EXPECT_FALSE(PrivateFiles::claimFile(PrivateFiles::openFolder(pasta), QFileInfo(arquivo).fileName()));
}

// The settings files the program writes through QSettings (the local settings, the program's own
// store, any other INI of its folder) are written through their folder's handle: a link to
// another folder put at the folder's name after a write is refused at the next one, and a write
// already under way when the link comes lands in the folder checked. The link's target gets
// nothing, and its file keeps its bytes.
TEST(PrivateFiles, SettingsFilesAreWrittenThroughTheFolderCheckedNeverThroughALinkAtItsName)
{
    const ArquivoPrivado::Umask022 umask;
    QTemporaryDir fora;
    ASSERT_TRUE(fora.isValid());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Escritor
    {
        const char *nome;
        QString pasta;
        QString arquivo;
        std::function<bool(const QString &valor)> grava;
    };
    const QFileInfo loja(LocalSettings::programStorePath());
    const Escritor escritores[] = {
        {"the local settings file", LocalSettings::folder(), QFileInfo(LocalSettings::filePath()).fileName(),
         [](const QString &valor) {
             return LocalSettings::setValue(QStringLiteral("Teste"), QStringLiteral("Chave"), valor);
         }},
        {"the program's own store", loja.absolutePath(), loja.fileName(),
         [](const QString &valor) {
             const auto s = LocalSettings::programStore();
             if (!s)
                 return false;
             s->setValue(QStringLiteral("Teste/Chave"), valor);
             s->sync();
             return s->status() == QSettings::NoError;
         }},
        {"another settings file", dir.filePath(QStringLiteral("Vestrel")), QStringLiteral("anaPOSF.INI"),
         [&dir](const QString &valor) {
             const auto s = PrivateFiles::openSettings(dir.filePath(QStringLiteral("Vestrel")),
                                                       QStringLiteral("anaPOSF.INI"), true);
             if (!s)
                 return false;
             s->setValue(QStringLiteral("Teste/Chave"), valor);
             s->sync();
             return s->status() == QSettings::NoError;
         }},
    };
    for (const Escritor &e : escritores) {
        SCOPED_TRACE(e.nome);
        const QString antiga = e.pasta + QStringLiteral(".antiga");
        const QString alvo = fora.filePath(QString::fromLatin1(e.nome));
        ASSERT_TRUE(QDir().mkpath(alvo));
        escreve(alvo + QLatin1Char('/') + e.arquivo, "[Outro]\nChave=1\n");
        const auto devolve = qScopeGuard([&] {
            if (QFileInfo(e.pasta).isSymLink())
                QFile::remove(e.pasta);
            QDir(e.pasta).removeRecursively();
            QDir().rename(antiga, e.pasta);
        });
        ASSERT_TRUE(e.grava(QStringLiteral("primeiro")));
        EXPECT_EQ(modo(e.pasta), 0700);
        EXPECT_EQ(modo(e.pasta + QLatin1Char('/') + e.arquivo), 0600);

        // a write already under way when the link comes (its path taken through the folder checked)
        const QString pelaPasta = PrivateFiles::settingsPath(e.pasta, e.arquivo, true);
        ASSERT_FALSE(pelaPasta.isEmpty());
        ASSERT_EQ(::rename(QFile::encodeName(e.pasta).constData(), QFile::encodeName(antiga).constData()), 0);
        ASSERT_TRUE(ArquivoPrivado::planta(alvo, e.pasta));
        {
            QSettings emCurso(pelaPasta, QSettings::IniFormat);
            emCurso.setValue(QStringLiteral("Teste/Chave"), QStringLiteral("em curso"));
            emCurso.sync();
            EXPECT_EQ(emCurso.status(), QSettings::NoError);
        }
        EXPECT_EQ(
            QSettings(antiga + QLatin1Char('/') + e.arquivo, QSettings::IniFormat).value(QStringLiteral("Teste/Chave")),
            QStringLiteral("em curso"));
        // the next write finds the link and is refused
        EXPECT_FALSE(e.grava(QStringLiteral("pelo link")));
        EXPECT_EQ(conteudo(alvo + QLatin1Char('/') + e.arquivo), "[Outro]\nChave=1\n");
        EXPECT_EQ(tudoEm(alvo), QStringList{e.arquivo});
        EXPECT_TRUE(QFileInfo(e.pasta).isSymLink());
    }
}

// A settings folder replaced at its name, again and again (a backup restored, a folder moved back):
// each time the folder now at the name is checked and written through the same handle number, so
// a path given out earlier reaches it and the program holds one handle for the path, never one
// more per folder replaced.
TEST(PrivateFiles, ASettingsFolderReplacedAtItsNameKeepsOneHandleForItsPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pasta = dir.filePath(QStringLiteral("Vestrel"));
    const QString primeiro = PrivateFiles::settingsPath(pasta, QStringLiteral("anaPOSF.INI"), true);
    ASSERT_FALSE(primeiro.isEmpty());
    for (int vez = 1; vez <= 5; ++vez) {
        SCOPED_TRACE(vez);
        const QString antiga = pasta + QStringLiteral(".%1").arg(vez);
        ASSERT_TRUE(QDir().rename(pasta, antiga));
        ASSERT_TRUE(QDir().mkdir(pasta));
        ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0755), 0);
        EXPECT_EQ(PrivateFiles::settingsPath(pasta, QStringLiteral("anaPOSF.INI"), true).toStdString(),
                  primeiro.toStdString());
        EXPECT_EQ(modo(pasta), 0700) << "the folder now at the name is checked";
        {
            QSettings escrito(primeiro, QSettings::IniFormat);
            escrito.setValue(QStringLiteral("Teste/Vez"), vez);
            escrito.sync();
            ASSERT_EQ(escrito.status(), QSettings::NoError);
        }
        EXPECT_EQ(QSettings(pasta + QStringLiteral("/anaPOSF.INI"), QSettings::IniFormat)
                      .value(QStringLiteral("Teste/Vez"))
                      .toInt(),
                  vez);
    }
    // none of the folders replaced is held open any more
    QStringList presas;
    const QDir descritores(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : descritores.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget().startsWith(pasta + QLatin1Char('.')))
            presas << fd.symLinkTarget();
    }
    EXPECT_EQ(presas.join(QLatin1Char('|')).toStdString(), "");
}

// A write killed between its bytes and its rename leaves its new file (complete, hidden) behind;
// the next write in that folder removes it, and an older version's ZIP leftovers, but never the
// new file of a write still going on, a name of another pattern or a link.
TEST(PrivateFiles, LeftoversOfAWriteKilledBeforeItsRenameGoAtTheNextWriteInTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pasta = dir.path();
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        const PrivateFiles::Folder aberta = PrivateFiles::openFolder(pasta);
        PrivateFiles::SaveFile f(aberta, QStringLiteral("lote.xml"));
        if (f.open() && f.device().write("<lote/>") == 7 && f.device().flush())
            ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << "the write was not killed";
    const QStringList deixados =
        QDir(pasta).entryList({QStringLiteral(".vestrel-*.tmp")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(deixados.size(), 1);
    EXPECT_EQ(conteudo(pasta + QLatin1Char('/') + deixados.first()), "<lote/>");
    EXPECT_EQ(modo(pasta + QLatin1Char('/') + deixados.first()), 0600);
    // an older version's ZIP, killed at its rename and inside the library's own write
    escreve(pasta + QStringLiteral("/.lote.xml.zip.0123abcd.tmp"), "PK antigo");
    escreve(pasta + QStringLiteral("/.lote.xml.zip.0123abcd.tmp.Ab12Cd"), "PK pela metade");

    // what stays: a write going on, names of other patterns, a link of the pattern
    const PrivateFiles::Folder aberta = PrivateFiles::openFolder(pasta);
    ASSERT_TRUE(aberta.isOpen()) << aberta.reason().toStdString();
    PrivateFiles::SaveFile emCurso(aberta, QStringLiteral("outro.xml"));
    ASSERT_TRUE(emCurso.open());
    emCurso.device().write("em curso");
    const QStringList ficam{QFileInfo(emCurso.temporaryPath()).fileName(), QStringLiteral(".vestrel-nota.tmp"),
                            QStringLiteral("vestrel-0123456789abcdef.tmp"), QStringLiteral(".lote.zip"),
                            QStringLiteral(".vestrel-fedcba9876543210.tmp")};
    escreve(pasta + QStringLiteral("/.vestrel-nota.tmp"), "do usuário");
    escreve(pasta + QStringLiteral("/vestrel-0123456789abcdef.tmp"), "do usuário");
    escreve(pasta + QStringLiteral("/.lote.zip"), "do usuário");
    ASSERT_TRUE(ArquivoPrivado::planta(pasta + QStringLiteral("/.lote.zip"),
                                       pasta + QStringLiteral("/.vestrel-fedcba9876543210.tmp")));

    PrivateFiles::SaveFile f(aberta, QStringLiteral("lote.xml"));
    ASSERT_TRUE(f.writeWhole("<lote numero=\"2\"/>")) << f.errorString().toStdString();
    QStringList esperados = ficam;
    esperados << QStringLiteral("lote.xml");
    esperados.sort();
    EXPECT_EQ(tudoEm(pasta), esperados);
    EXPECT_EQ(conteudo(pasta + QStringLiteral("/.lote.zip")), "do usuário");
    ASSERT_TRUE(emCurso.commit()) << "the write going on was left alone";
    EXPECT_EQ(conteudo(pasta + QStringLiteral("/outro.xml")), "em curso");

    // the names the program removes, and names it leaves
    for (const char *nome : {".vestrel-0123456789abcdef.tmp", ".lote 1.xml.zip.89abcdef.tmp",
                             ".lote.xml.zip.89abcdef.tmp.XyZ123"})
        EXPECT_TRUE(PrivateFiles::isLeftoverName(QString::fromUtf8(nome))) << nome;
    for (const char *nome : {".vestrel-0123456789ABCDEF.tmp", ".vestrel-0123.tmp", "lote.xml.zip.89abcdef.tmp",
                             ".lote.xml.zip.89abcdef.tmp.x", ".vestrel-0123456789abcdef.tmp.Ab12Cd"})
        EXPECT_FALSE(PrivateFiles::isLeftoverName(QString::fromUtf8(nome))) << nome;
}

// A file written into a folder just checked goes into that very folder, also when a link to the
// user's other folder takes the folder's name between the check and the write (someone with
// write access to the base folder): the link's target is never written.
TEST(PrivateFiles, AFileGoesIntoTheFolderCheckedWhateverTakesItsNameMeanwhile)
{
    const ArquivoPrivado::Umask022 umask;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString temp = dir.filePath(QStringLiteral("VestrelTemp"));
    const QString outra = dir.filePath(QStringLiteral("Documentos"));
    ASSERT_TRUE(QDir().mkdir(outra));
    escreve(outra + QStringLiteral("/Setup.exe"), "do usuário");

    const PrivateFiles::Folder pasta = PrivateFiles::openFolder(temp);
    ASSERT_TRUE(pasta.isOpen()) << pasta.reason().toStdString();
    EXPECT_EQ(pasta.path(), temp);
    // between the check and the write
    ASSERT_EQ(::rename(QFile::encodeName(temp).constData(),
                       QFile::encodeName(dir.filePath(QStringLiteral("antiga"))).constData()),
              0);
    ASSERT_TRUE(ArquivoPrivado::planta(outra, temp));

    PrivateFiles::SaveFile f(pasta, QStringLiteral("Setup.exe"));
    EXPECT_EQ(f.path(), temp + QStringLiteral("/Setup.exe"));
    ASSERT_TRUE(f.writeWhole("baixado")) << f.errorString().toStdString();
    EXPECT_EQ(conteudo(outra + QStringLiteral("/Setup.exe")), "do usuário");
    EXPECT_EQ(tudoEm(outra), QStringList{QStringLiteral("Setup.exe")});
    EXPECT_EQ(conteudo(dir.filePath(QStringLiteral("antiga/Setup.exe"))), "baixado");
    EXPECT_EQ(modo(dir.filePath(QStringLiteral("antiga/Setup.exe"))), 0600);
    // a library that writes the new file by name writes into the folder checked too
    {
        PrivateFiles::SaveFile pdf(pasta, QStringLiteral("doc.pdf"));
        ASSERT_TRUE(pdf.open());
        QSaveFile biblioteca(pdf.temporaryPath());
        ASSERT_TRUE(biblioteca.open(QIODevice::WriteOnly));
        biblioteca.write("%PDF");
        ASSERT_TRUE(biblioteca.commit());
        ASSERT_TRUE(pdf.commit()) << pdf.errorString().toStdString();
    }
    EXPECT_EQ(conteudo(dir.filePath(QStringLiteral("antiga/doc.pdf"))), "%PDF");
    EXPECT_EQ(tudoEm(outra), QStringList{QStringLiteral("Setup.exe")});
    // checked again, the link is refused, and the box says why
    EXPECT_EQ(PrivateFiles::openFolder(temp).reason(),
              QStringLiteral("%1 é um link simbólico, e o programa não grava através de links").arg(temp));
}

// Any path the system takes is written, up to 4,095 bytes with a short name: the new file and its
// rename go by names relative to the folder. One byte more is told in the bytes the system counts.
TEST(PrivateFiles, APathOfUpTo4095BytesIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const int total : {4072, 4095, 4096}) {
        SCOPED_TRACE(total);
        const QString nome = QStringLiteral("/a.xml");
        QString pasta = dir.filePath(QString::number(total));
        // levels of at most 200 bytes down to a folder of `total` - 6 bytes
        for (qsizetype falta = total - nome.size() - pasta.toUtf8().size(); falta > 0;) {
            qsizetype nivel = std::min<qsizetype>(200, falta - 1);
            if (falta - (nivel + 1) == 1)
                --nivel;
            pasta += QLatin1Char('/') + QString(nivel, QLatin1Char('p'));
            falta -= nivel + 1;
        }
        ASSERT_TRUE(QDir().mkpath(pasta));
        const QString caminho = pasta + nome;
        ASSERT_EQ(QFile::encodeName(caminho).size(), total);
        const PrivateFiles::Folder aberta = PrivateFiles::openFolder(pasta);
        ASSERT_TRUE(aberta.isOpen()) << aberta.reason().toStdString();
        PrivateFiles::SaveFile f(aberta, nome.mid(1));
        EXPECT_EQ(f.path(), caminho);
        if (total <= WriteFailure::kCaminhoMax) {
            ASSERT_TRUE(f.writeWhole("<lote/>")) << WriteFailure::reason(f, caminho).toStdString();
            EXPECT_EQ(conteudo(caminho), "<lote/>");
            EXPECT_EQ(modo(caminho), 0600);
            EXPECT_EQ(tudoEm(pasta), QStringList{QStringLiteral("a.xml")});
        } else {
            EXPECT_FALSE(f.writeWhole("<lote/>"));
            EXPECT_EQ(WriteFailure::reason(f, caminho),
                      QStringLiteral("o caminho do arquivo é longo demais: tem 4096 bytes, e o sistema aceita até 4095 "
                                     "(cada letra sem acento ocupa 1 byte; cada letra acentuada ou outro sinal, 2 "
                                     "bytes ou mais); use um nome mais curto ou uma pasta de caminho mais curto"));
            EXPECT_EQ(tudoEm(pasta), QStringList{});
        }
    }
}

} // namespace private_files_test
