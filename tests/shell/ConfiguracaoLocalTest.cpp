// The local settings file: the stored form of the enciphered archive values, the login's
// reader and the two writers.
#include "ConfiguracaoLocal.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include "Cifras.h"
#include "Cp1252.h"
#include "LocalSettings.h"
#include "TestSession.h"
#include "VestrelConstants.h"
#include "DmDataArquivo.h"
#include "Session.h"

namespace {

class ConfiguracaoLocalFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSession::dataModule();
        QDir(LocalSettings::folder()).removeRecursively();
        saved = Session;
        Session.LocalAdobeReader.clear();
        Session.SIPARQUIVO = Session.SIPBD = Session.SIPUSEI = Session.SIPSEN = QString();
        Session.STDOWNLOADVERSION.clear();
        frmConfiguracoes::OkGravaMysQL = false;
        archiveDefaults = DataArquivo->UniConnectionArquivo->settings();
    }
    void TearDown() override
    {
        QDir(LocalSettings::folder()).removeRecursively();
        frmConfiguracoes::OkGravaMysQL = false;
        DataArquivo->UniConnectionArquivo->setSettings(archiveDefaults);
        Session = saved;
    }
    static void writeRaw(const QByteArray &content)
    {
        QDir().mkpath(LocalSettings::folder());
        QFile f(LocalSettings::filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    static QByteArray key() { return QByteArray(VestrelConstants::VESTREL_SETTINGS_KEY); }
    // A clear text whose enciphered bytes are exactly `cipher` (the cipher adds the key).
    static QString clearFor(const QByteArray &cipher) { return Cp1252::decode(Cifras::VigenereDecifra(cipher, key())); }

    SessionState saved;
    DbConnectionSettings archiveDefaults;
};

// Every byte value survives the stored form, also through the INI file.
TEST_F(ConfiguracaoLocalFixture, EveryByteValueRoundTripsThroughTheFile)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QList<QByteArray> values = {all, QByteArray("\r\n=;,\"\\ #[]%"), QByteArray(" leading and trailing "),
                                      QByteArray("\xff\xfe\x80\x81\x8d\x8f\x90\x9d"), QByteArray()};
    for (const QByteArray &v : values) {
        EXPECT_EQ(ConfiguracaoLocal::decodeStored(ConfiguracaoLocal::encodeStored(v)), v);
        ASSERT_TRUE(
            LocalSettings::setValue(QStringLiteral("IP"), QStringLiteral("MySQL"), ConfiguracaoLocal::encodeStored(v)));
        EXPECT_EQ(ConfiguracaoLocal::decodeStored(LocalSettings::text(QStringLiteral("IP"), QStringLiteral("MySQL"))), v);
    }
}

// The four archive values written by the form's writer come back from the login's reader,
// also when their enciphered bytes are CR, LF, "=", ";" or above 127, and a value that is
// equal in clear text is stored equally.
TEST_F(ConfiguracaoLocalFixture, ArchiveValuesRoundTripThroughBothWritersAndTheReader)
{
    const QString ip = QStringLiteral("192.168.10.20");
    const QString banco = clearFor(QByteArray("\r\n=;\r\n=;"));
    const QString usuario = clearFor(QByteArray("\xc3\xa9\xff\x80\x90"));
    const QString senha = QStringLiteral("Sênha=;ção 1");
    ASSERT_EQ(Cifras::VigenereCifraTexto(banco, key()), QByteArray("\r\n=;\r\n=;"));

    for (bool mainWindowWriter : {false, true}) {
        SCOPED_TRACE(mainWindowWriter ? "main window's writer" : "settings form's writer");
        QDir(LocalSettings::folder()).removeRecursively();
        Session.LocalAdobeReader = QStringLiteral("C:/Arquivos de Programas/Adobe/AcroRd32.exe");
        Session.STDOWNLOADVERSION = QStringLiteral("3.6.0.0");
        Session.SIPARQUIVO = ip;
        Session.SIPBD = banco;
        Session.SIPUSEI = usuario;
        Session.SIPSEN = senha;
        frmConfiguracoes::OkGravaMysQL = true;
        // Both create the folder of the file.
        ASSERT_TRUE(mainWindowWriter ? ConfiguracaoLocal::SalvaDadosConfigIni() : ConfiguracaoLocal::SalvaDadosConfigIniForm());

        // Nothing of the values breaks the file's lines.
        QSettings raw(LocalSettings::filePath(), QSettings::IniFormat);
        EXPECT_EQ(raw.childGroups().size(), mainWindowWriter ? 6 : 5);

        Session.LocalAdobeReader.clear();
        Session.SIPARQUIVO = Session.SIPBD = Session.SIPUSEI = Session.SIPSEN = QStringLiteral("old");
        Session.STDOWNLOADVERSION = QStringLiteral("old");
        ConfiguracaoLocal::LeConfiguracaoLocal();
        EXPECT_EQ(Session.LocalAdobeReader, QStringLiteral("C:/Arquivos de Programas/Adobe/AcroRd32.exe"));
        EXPECT_EQ(Session.SIPARQUIVO, ip);
        EXPECT_EQ(Session.SIPBD, banco);
        EXPECT_EQ(Session.SIPUSEI, usuario);
        EXPECT_EQ(Session.SIPSEN, senha);
        EXPECT_EQ(Session.STDOWNLOADVERSION, mainWindowWriter ? QStringLiteral("3.6.0.0") : QStringLiteral("old"));
        // The archive connection now points at them (not connected).
        const DbConnectionSettings &s = DataArquivo->UniConnectionArquivo->settings();
        EXPECT_EQ(s.host, ip);
        EXPECT_EQ(s.database, banco);
        EXPECT_EQ(s.user, usuario);
        EXPECT_EQ(s.password, senha);
        EXPECT_FALSE(DataArquivo->UniConnectionArquivo->isConnected());
    }
    // Each value is enciphered from the first key byte.
    EXPECT_EQ(ConfiguracaoLocal::cifra(QStringLiteral("igual")), ConfiguracaoLocal::cifra(QStringLiteral("igual")));
    EXPECT_EQ(ConfiguracaoLocal::cifra(QStringLiteral("abc")),
              ConfiguracaoLocal::cifra(QStringLiteral("abcdef")).left(ConfiguracaoLocal::cifra(QStringLiteral("abc")).size()));
}

TEST_F(ConfiguracaoLocalFixture, WithoutArchiveValuesSavedOnlyThePathIsWritten)
{
    Session.LocalAdobeReader = QStringLiteral("/opt/reader/AcroRd32.exe");
    Session.SIPARQUIVO = QStringLiteral("10.0.0.1");
    ASSERT_TRUE(ConfiguracaoLocal::SalvaDadosConfigIniForm());
    QSettings raw(LocalSettings::filePath(), QSettings::IniFormat);
    EXPECT_EQ(raw.childGroups(), QStringList{QStringLiteral("CaminhoAdobeReader")});
}

TEST_F(ConfiguracaoLocalFixture, ReaderKeepsWhatTheFileDoesNotHold)
{
    // No file: only the reader's path is emptied.
    Session.LocalAdobeReader = QStringLiteral("/x/AcroRd32.exe");
    Session.SIPARQUIVO = QStringLiteral("10.1.1.1");
    ConfiguracaoLocal::LeConfiguracaoLocal();
    EXPECT_TRUE(Session.LocalAdobeReader.isEmpty());
    EXPECT_EQ(Session.SIPARQUIVO, QStringLiteral("10.1.1.1"));

    // An empty server: the archive values and the connection stay as they were.
    writeRaw("[CaminhoAdobeReader]\nAdobe=/y/AcroRd32.exe\n[IP]\nMySQL=\n[BD]\nMySQL="
             + ConfiguracaoLocal::cifra(QStringLiteral("outro")).toLatin1() + "\n");
    ConfiguracaoLocal::LeConfiguracaoLocal();
    EXPECT_EQ(Session.LocalAdobeReader, QStringLiteral("/y/AcroRd32.exe"));
    EXPECT_EQ(Session.SIPARQUIVO, QStringLiteral("10.1.1.1"));
    EXPECT_TRUE(Session.SIPBD.isEmpty());
    EXPECT_EQ(DataArquivo->UniConnectionArquivo->settings().host, archiveDefaults.host);

    // A server without the other keys: those keep their values.
    Session.SIPBD = QStringLiteral("banco");
    writeRaw("[IP]\nMySQL=" + ConfiguracaoLocal::cifra(QStringLiteral("10.2.2.2")).toLatin1() + "\n");
    ConfiguracaoLocal::LeConfiguracaoLocal();
    EXPECT_EQ(Session.SIPARQUIVO, QStringLiteral("10.2.2.2"));
    EXPECT_EQ(Session.SIPBD, QStringLiteral("banco"));
}

// Files damaged by hand or by another program read without failing: what the file cannot give
// keeps its default (the reader's path and the version empty, the archive values empty and the
// archive connection as it was), a value it can give is taken as it stands.
TEST_F(ConfiguracaoLocalFixture, DamagedFilesReadWithoutFailingAndGiveTheirDefaults)
{
    const struct
    {
        const char *name;
        QByteArray content;
        QString version;     // the text read, or the default
        QStringList archive; // the stored IP, BD, US and PS the reader takes; empty: none taken
    } cases[] = {
        {"broken escapes, bytes, a list and an open quote",
         "[IP]\nMySQL=%zz%4%%\n[BD]\nMySQL=\xff\xfe\x01\x02\n[US]\nMySQL=a,b,c\n[PS]\nMySQL=\"unterminated\n",
         {},
         {QStringLiteral("%zz%4%%"), QString::fromUtf8("\xff\xfe\x01\x02"), QStringLiteral("a,b,c"),
          QStringLiteral("unterminated\n")}},
        {"Qt's own marks, broken", "[IP]\nMySQL=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10)\n[URL]\nVERSAO=@ByteArray(\\xff\n",
         QStringLiteral("@ByteArray(") + QChar(0xff), {}},
        {"no sections", "garbage without sections\n=\n[\n[IP\nMySQL\n[IP]\nMySQL=@Invalid()\n", {}, {}},
        {"a huge value", QByteArray("[IP]\nMySQL=") + QByteArray(100000, 'x') + "\n", {},
         {QString(100000, QLatin1Char('x')), {}, {}, {}}},
        {"NUL bytes", QByteArray::fromHex("000102") + "[IP]" + QByteArray(1, '\0') + "\nMySQL=" + QByteArray(2, '\0'), {},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Session.SIPARQUIVO = Session.SIPBD = Session.SIPUSEI = Session.SIPSEN = QString();
        Session.STDOWNLOADVERSION.clear();
        DataArquivo->UniConnectionArquivo->setSettings(archiveDefaults);
        writeRaw(c.content);
        ConfiguracaoLocal::LeConfiguracaoLocal();
        EXPECT_TRUE(Session.LocalAdobeReader.isEmpty());
        EXPECT_EQ(Session.STDOWNLOADVERSION, c.version);
        const QStringList read = {Session.SIPARQUIVO, Session.SIPBD, Session.SIPUSEI, Session.SIPSEN};
        const DbConnectionSettings &s = DataArquivo->UniConnectionArquivo->settings();
        if (c.archive.isEmpty()) {
            EXPECT_EQ(read, QStringList(4, QString()));
            EXPECT_EQ(s.host, archiveDefaults.host);
            EXPECT_EQ(s.database, archiveDefaults.database);
            EXPECT_EQ(s.user, archiveDefaults.user);
        } else {
            QStringList expected;
            for (const QString &stored : c.archive)
                expected << (stored.isEmpty() ? QString() : ConfiguracaoLocal::decifra(stored));
            EXPECT_EQ(read, expected);
            EXPECT_EQ(s.host, Session.SIPARQUIVO.trimmed()) << "the archive connection follows what was read";
            EXPECT_EQ(s.user, Session.SIPUSEI);
        }
        EXPECT_FALSE(DataArquivo->UniConnectionArquivo->isConnected());
    }
}

} // namespace
