/*
 * Checks where the schema file of each TISS version is looked up: in the folder named in the local
 * settings when it holds the version, otherwise in the folder bundled with the program. The
 * fixture clears that setting around each test and swaps in a message handler that collects log
 * lines, so a test can count the warnings a fallback gives. The setting and the handler are shared
 * by the whole process, so these tests must not run side by side within it.
 */
#include "TissEsquemas.h"

#include "platform/LocalSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Guards g_log, because Qt calls the message handler in whichever thread logs.
QMutex g_logTrava;
QStringList g_log;

void guardaLog(QtMsgType, const QMessageLogContext &, const QString &texto)
{
    QMutexLocker l(&g_logTrava);
    g_log << texto;
}

const QStringList kPastasVersao{QStringLiteral("3_03_01"), QStringLiteral("3_03_02"), QStringLiteral("3_03_03"),
                                QStringLiteral("3_04_00"), QStringLiteral("3_04_01"), QStringLiteral("3_05_00"),
                                QStringLiteral("4_00_00"), QStringLiteral("4_01_00")};

class TissEsquemasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LocalSettings::remove(secao(), chave());
        {
            QMutexLocker l(&g_logTrava);
            g_log.clear();
        }
        // Installed after the clean-up above, so messages from that do not count. The returned
        // handler is kept because TearDown has to put it back.
        anterior = qInstallMessageHandler(guardaLog);
    }
    void TearDown() override
    {
        qInstallMessageHandler(anterior);
        LocalSettings::remove(secao(), chave());
    }
    static QString secao() { return QString::fromLatin1(LocalSettings::Keys::Pastas); }
    static QString chave() { return QString::fromLatin1(TissEsquemas::kChave); }
    static QStringList log()
    {
        // The copy is made under the lock, so a caller can go through it while other threads go on
        // logging.
        QMutexLocker l(&g_logTrava);
        return g_log;
    }

    QtMessageHandler anterior = nullptr;
};

} // namespace

// A fresh settings file names no folder: every version's schema is the bundled one, and it is there.
TEST_F(TissEsquemasTest, SemConfiguracaoCadaVersaoUsaOEsquemaQueVemComOPrograma)
{
    // Everything below depends on this: a setting left behind would make the test check another
    // folder.
    ASSERT_FALSE(LocalSettings::contains(secao(), chave()));
    const QString embutida = TissEsquemas::pastaEmbutida();
    ASSERT_TRUE(QFileInfo(embutida).isDir()) << embutida.toStdString();
    for (const QString &v : kPastasVersao) {
        const QString arquivo = TissEsquemas::arquivoEsquema(v);
        EXPECT_EQ(arquivo, QDir(embutida).absoluteFilePath(v + QStringLiteral("/tissV") + v + QStringLiteral(".xsd")));
        EXPECT_TRUE(QFileInfo(arquivo).isFile()) << arquivo.toStdString();
        // the files it includes lie beside it
        EXPECT_TRUE(QFileInfo(QFileInfo(arquivo).dir().filePath(QStringLiteral("tissSimpleTypesV") + v + QStringLiteral(".xsd")))
                        .isFile())
            << v.toStdString();
    }
    EXPECT_TRUE(log().isEmpty()) << log().join(u'\n').toStdString();
}

// A configured folder is used for the versions it holds; a version it lacks comes from the
// bundled folder, said once in the log.
TEST_F(TissEsquemasTest, PastaConfiguradaSemAVersaoVoltaParaAEmbutidaEAvisaUmaVez)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("4_01_00")));
    const QString propria = dir.filePath(QStringLiteral("4_01_00/tissV4_01_00.xsd"));
    QFile f(propria);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file stays empty, as the lookup needs it to exist but not to be a valid schema.
    f.close();
    // with spaces around, as a hand-edited file may hold it
    ASSERT_TRUE(LocalSettings::setValue(secao(), chave(), QString(QStringLiteral("  ") + dir.path() + QStringLiteral(" "))));

    // The expected path has no blanks around it, so the setting must be trimmed before use, and a
    // version found there logs nothing.
    EXPECT_EQ(TissEsquemas::arquivoEsquema(QStringLiteral("4_01_00")), QFileInfo(propria).absoluteFilePath());
    EXPECT_TRUE(log().isEmpty());

    const QString embutido = QDir(TissEsquemas::pastaEmbutida()).absoluteFilePath(QStringLiteral("3_05_00/tissV3_05_00.xsd"));
    EXPECT_EQ(TissEsquemas::arquivoEsquema(QStringLiteral("3_05_00")), embutido);
    // The repeated call is deliberate: both must return the bundled file, yet only one line may be
    // logged.
    EXPECT_EQ(TissEsquemas::arquivoEsquema(QStringLiteral("3_05_00")), embutido);
    const QStringList linhas = log();
    ASSERT_EQ(linhas.size(), 1) << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.first().contains(dir.path())) << linhas.first().toStdString();
    EXPECT_TRUE(linhas.first().contains(QStringLiteral("3_05_00"))) << linhas.first().toStdString();

    // a folder that does not exist at all falls back the same way
    ASSERT_TRUE(LocalSettings::setValue(secao(), chave(), dir.filePath(QStringLiteral("nenhuma"))));
    EXPECT_EQ(TissEsquemas::arquivoEsquema(QStringLiteral("3_05_00")), embutido);
    // One line from before plus one now: the same version is reported again once the configured
    // folder is a different one.
    EXPECT_EQ(log().size(), 2);
}
