// The local settings file holds a password, whoever makes it: the scripts of ./run.sh
// (scripts/db-settings.sh, and scripts/private-folder.sh for the folder, which ./run.sh also calls
// for its data folder) leave the file 0600 in a folder 0700 under a desktop's usual umask (022),
// close an earlier run's 0644 file and 0755 folder, and refuse a link at either name, writing
// nothing where it points.
#include "ArquivoPrivado.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace SettingsFileScriptCasos {

const QString kScripts = QStringLiteral(VESTREL_SOURCE_DIR "/scripts/");

struct Saida
{
    int code = -1;
    QString out;
};

// Runs a script with bash under the umask 022.
Saida roda(const QString &script, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"),
            QStringList{QStringLiteral("-c"), QStringLiteral("umask 022 && exec bash \"$0\" \"$@\""), kScripts + script}
                + args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

using ArquivoPrivado::conteudo;
using ArquivoPrivado::modoDoNome;

void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0644), 0);
}

QStringList tudoEm(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

Saida configura(const QString &ini)
{
    return roda(QStringLiteral("db-settings.sh"),
                {ini, QStringLiteral("localhost"), QString(), QStringLiteral("/run/vestrel/mysql.sock")});
}

TEST(SettingsFileScripts, TheSettingsFileIsItsUsersAloneWhoeverMadeIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // made by the script: the folder and every missing level above it
    const QString nova = dir.filePath(QStringLiteral("share/Vestrel"));
    Saida s = configura(nova + QStringLiteral("/VestrelCONF.INI"));
    ASSERT_EQ(s.code, 0) << s.out.toStdString();
    EXPECT_EQ(modoDoNome(nova + QStringLiteral("/VestrelCONF.INI")), 0600);
    EXPECT_EQ(modoDoNome(nova), 0700);
    EXPECT_EQ(tudoEm(nova), QStringList{QStringLiteral("VestrelCONF.INI")}) << "no temporary file stays";

    // made by an earlier run, open to others: closed, its values kept
    const QString velha = dir.filePath(QStringLiteral("velha"));
    ASSERT_TRUE(QDir().mkdir(velha));
    ASSERT_EQ(::chmod(QFile::encodeName(velha).constData(), 0755), 0);
    const QString ini = velha + QStringLiteral("/VestrelCONF.INI");
    escreve(ini, "[IP]\nMySQL=\"senha cifrada\"\n");
    s = configura(ini);
    ASSERT_EQ(s.code, 0) << s.out.toStdString();
    EXPECT_EQ(modoDoNome(ini), 0600);
    EXPECT_EQ(modoDoNome(velha), 0700);
    QSettings lido(ini, QSettings::IniFormat);
    EXPECT_EQ(lido.value(QStringLiteral("IP/MySQL")).toString(), QStringLiteral("senha cifrada"));
    EXPECT_EQ(lido.value(QStringLiteral("Banco/Socket")).toString(), QStringLiteral("/run/vestrel/mysql.sock"));
    EXPECT_EQ(tudoEm(velha), QStringList{QStringLiteral("VestrelCONF.INI")});

    // a link at the file's name: refused, its target untouched
    const QString fora = dir.filePath(QStringLiteral("fora"));
    ASSERT_TRUE(QDir().mkdir(fora));
    const QString alvo = fora + QStringLiteral("/alvo.ini");
    escreve(alvo, "[Outro]\nChave=1\n");
    const QString comLink = dir.filePath(QStringLiteral("comLink"));
    ASSERT_TRUE(QDir().mkdir(comLink));
    ASSERT_TRUE(ArquivoPrivado::planta(alvo, comLink + QStringLiteral("/VestrelCONF.INI")));
    s = configura(comLink + QStringLiteral("/VestrelCONF.INI"));
    EXPECT_NE(s.code, 0);
    EXPECT_TRUE(s.out.contains(QStringLiteral("link simbólico"))) << s.out.toStdString();
    EXPECT_EQ(conteudo(alvo), "[Outro]\nChave=1\n");
    EXPECT_EQ(modoDoNome(alvo), 0644);
    EXPECT_TRUE(QFileInfo(comLink + QStringLiteral("/VestrelCONF.INI")).isSymLink());
    EXPECT_EQ(tudoEm(comLink), QStringList{QStringLiteral("VestrelCONF.INI")});
}

// The data folder of ./run.sh (and the settings file's folder): made 0700, an earlier run's 0755
// closed; a link or a file at its name refused with a message, the link's target untouched.
TEST(SettingsFileScripts, TheProgramsDataFolderIsItsUsersAloneOrRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nova = dir.filePath(QStringLiteral("dados/Vestrel"));
    Saida s = roda(QStringLiteral("private-folder.sh"), {nova});
    ASSERT_EQ(s.code, 0) << s.out.toStdString();
    EXPECT_EQ(modoDoNome(nova), 0700);
    ASSERT_EQ(::chmod(QFile::encodeName(nova).constData(), 0755), 0);
    s = roda(QStringLiteral("private-folder.sh"), {nova});
    ASSERT_EQ(s.code, 0) << s.out.toStdString();
    EXPECT_EQ(modoDoNome(nova), 0700);

    const QString alvo = dir.filePath(QStringLiteral("alvo"));
    ASSERT_TRUE(QDir().mkdir(alvo));
    ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), 0755), 0);
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(ArquivoPrivado::planta(alvo, link));
    const QString arquivo = dir.filePath(QStringLiteral("arquivo"));
    escreve(arquivo, "x");
    const std::pair<QString, const char *> recusas[] = {{link, "link simbólico"}, {arquivo, "não é uma pasta"}};
    for (const auto &[nome, motivo] : recusas) {
        s = roda(QStringLiteral("private-folder.sh"), {nome});
        EXPECT_EQ(s.code, 1) << nome.toStdString();
        EXPECT_TRUE(s.out.contains(QString::fromUtf8(motivo))) << s.out.toStdString();
    }
    EXPECT_EQ(modoDoNome(alvo), 0755);
    EXPECT_EQ(modoDoNome(arquivo), 0644);
}

} // namespace SettingsFileScriptCasos
