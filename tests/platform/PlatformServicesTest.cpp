/*
 * Checks settings, folders, clock, printing and desktop opening by calling their static functions
 * and comparing the results. The settings tests work on a real file, removed before and after each
 * of them, and one also varies an environment variable that a scoped helper puts back. For clock,
 * printer and desktop, a local substitute object is created first; the static call reaches it
 * without being handed it, so the object must be alive during the call.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QTextDocument>

#include "CapturedPrinter.h"
#include "Clock.h"
#include "Desktop.h"
#include "FixedClock.h"
#include "Folders.h"
#include "LocalSettings.h"
#include "Printing.h"
#include "RecordedDesktop.h"
#include "VestrelConstants.h"

namespace {

// Sets an environment variable for one scope.
class ScopedEnv
{
public:
    // A null value unsets the variable, while an empty one sets it to an empty string. The old
    // state is read in the initializers, before the body changes it. Only the pointer to the name
    // is kept, so the name must outlive the object, as a literal does.
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

class LocalSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(LocalSettings::filePath()); }
    void TearDown() override { QFile::remove(LocalSettings::filePath()); }

    // Replaces the whole settings file. A failed open ends only this helper, not the calling test,
    // and the file is closed, with its content flushed, when f goes out of scope.
    static void writeFile(const QByteArray &content)
    {
        QDir().mkpath(LocalSettings::folder());
        QFile f(LocalSettings::filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
};

} // namespace

TEST_F(LocalSettingsTest, LivesInTheVestrelFolderOfTheApplicationDataFolder)
{
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(Folders::specialFolderPath(26), appData);
    EXPECT_EQ(LocalSettings::filePath(), appData + QStringLiteral("/Vestrel/VestrelCONF.INI"));
    EXPECT_TRUE(Folders::specialFolderPath(5).isEmpty());
}

// The test main gives every test program a home and a base folder of its own: nothing a test
// writes may reach the user's settings, data or lot folders.
TEST(TestIsolation, EveryPlaceTheProgramWritesBelongsToTheTestProgram)
{
    const QString base = qEnvironmentVariable("VESTREL_BASE_DIR");
    // With an empty base the prefix below would be just "/", which every absolute Unix path
    // satisfies.
    ASSERT_FALSE(base.isEmpty());
    const QString places[] = {Folders::appDataDir(), LocalSettings::filePath(), LocalSettings::programStorePath(),
                              Folders::baseDir(),    Folders::xmlDir(),         Folders::tempDir()};
    // Adding the slash keeps a sibling out: for base /tmp/a, /tmp/a/x passes but /tmp/ab/x does
    // not.
    for (const QString &place : places)
        EXPECT_TRUE(place == base || place.startsWith(base + u'/')) << qPrintable(place);
}

TEST_F(LocalSettingsTest, ValuesWrittenAreReadBackAndOtherSectionsKept)
{
    EXPECT_FALSE(LocalSettings::exists());
    EXPECT_EQ(LocalSettings::text(QStringLiteral("CaminhoAdobeReader"), QStringLiteral("Adobe"), QStringLiteral("nada")),
              QStringLiteral("nada"));

    // Backslashes and a comma are special in INI files as QSettings reads them, so this value
    // shows that both come back unchanged.
    const QString adobe = QStringLiteral("C:\\Arquivos de Programas\\Adobe, Inc\\AcroRd32.exe");
    ASSERT_TRUE(LocalSettings::setValue(QStringLiteral("CaminhoAdobeReader"), QStringLiteral("Adobe"), adobe));
    ASSERT_TRUE(LocalSettings::setValue(QStringLiteral("URL"), QStringLiteral("VERSAO"), QStringLiteral("3.5.0.2")));
    ASSERT_TRUE(LocalSettings::setValue(QStringLiteral("IP"), QStringLiteral("MySQL"), QStringLiteral("ãé\u00ff=;#")));
    ASSERT_TRUE(LocalSettings::setValue(QStringLiteral("URL"), QStringLiteral("VERSAO"), QStringLiteral("3.5.0.3")));

    EXPECT_TRUE(LocalSettings::exists());
    EXPECT_EQ(LocalSettings::text(QStringLiteral("CaminhoAdobeReader"), QStringLiteral("Adobe")), adobe);
    EXPECT_EQ(LocalSettings::text(QStringLiteral("URL"), QStringLiteral("VERSAO")), QStringLiteral("3.5.0.3"));
    EXPECT_EQ(LocalSettings::text(QStringLiteral("IP"), QStringLiteral("MySQL")), QStringLiteral("ãé\u00ff=;#"));
    EXPECT_TRUE(LocalSettings::contains(QStringLiteral("IP"), QStringLiteral("MySQL")));
    EXPECT_FALSE(LocalSettings::contains(QStringLiteral("BD"), QStringLiteral("MySQL")));

    // Enciphered values are bytes of any value, kept as text one character a byte.
    QString everyByte;
    // The range includes 0, 10 and 13, which would cut a C string or split an INI line if written
    // raw.
    for (int b = 0; b < 256; ++b)
        everyByte += QChar(b);
    ASSERT_TRUE(LocalSettings::setValue(QStringLiteral("PS"), QStringLiteral("MySQL"), everyByte));
    EXPECT_EQ(LocalSettings::text(QStringLiteral("PS"), QStringLiteral("MySQL")), everyByte);

    ASSERT_TRUE(LocalSettings::remove(QStringLiteral("IP"), QStringLiteral("MySQL")));
    EXPECT_FALSE(LocalSettings::contains(QStringLiteral("IP"), QStringLiteral("MySQL")));
    EXPECT_EQ(LocalSettings::text(QStringLiteral("URL"), QStringLiteral("VERSAO")), QStringLiteral("3.5.0.3"));
}

TEST_F(LocalSettingsTest, ReadsTheDatabaseServerAndEndpointsAsAScriptWritesThem)
{
    const QString defaultHost = QString::fromLatin1(VestrelConstants::VESTREL_DB_DEFAULT_HOST);
    const int defaultPort = QString::fromLatin1(VestrelConstants::VESTREL_DB_DEFAULT_PORT).toInt();
    // Each row is a complete settings file and what must be read from it; an empty file gives the
    // defaults and no socket. A blank host, a port that is not a number and 70000, beyond the TCP
    // limit of 65535, also fall back to the defaults. Quotes around values are stripped, and the
    // URL keeps its comma and equals signs.
    const struct {
        const char *file;
        QString host;
        int port;
        QString socket;
        QString url1;
    } cases[] = {
        {"", defaultHost, defaultPort, {}, {}},
        {"[Banco]\nHost=db.clinica.local\nPorta=3417\nSocket=/tmp/vestrel/mysqld.sock\n"
         "[Configuracao]\nURL1=https://config.exemplo.com.br/config_db.php?a=1,b=2\nURL2=\n",
         QStringLiteral("db.clinica.local"), 3417, QStringLiteral("/tmp/vestrel/mysqld.sock"),
         QStringLiteral("https://config.exemplo.com.br/config_db.php?a=1,b=2")},
        {"[Banco]\nHost=  \nPorta=porta\n", defaultHost, defaultPort, {}, {}},
        {"[Banco]\nPorta=70000\n", defaultHost, defaultPort, {}, {}},
        // An empty host beside a socket stays empty: the connection then uses the socket.
        {"[Banco]\nHost=\nSocket=\"/run/v/mysql.sock\"\n", {}, defaultPort, QStringLiteral("/run/v/mysql.sock"), {}},
        {"[Banco]\nHost=\"localhost\"\nSocket=\"/run/v/mysql.sock\"\n", QStringLiteral("localhost"), defaultPort,
         QStringLiteral("/run/v/mysql.sock"), {}},
    };
    for (const auto &c : cases) {
        writeFile(c.file);
        const LocalSettings::DatabaseServer server = LocalSettings::databaseServer();
        EXPECT_EQ(server.host, c.host) << c.file;
        EXPECT_EQ(server.port, c.port) << c.file;
        EXPECT_EQ(server.socket, c.socket) << c.file;
        EXPECT_EQ(LocalSettings::configUrl1(), c.url1) << c.file;
        EXPECT_EQ(LocalSettings::configUrl2(), QString()) << c.file;
    }
}

TEST_F(LocalSettingsTest, TheBaseFolderComesFromTheEnvironmentThenTheSettingsThenHome)
{
    const QString fromSettings = QDir::tempPath() + QStringLiteral("/vestrel-base-configurada");
    // The environment wins over the setting, and home is the last resort. An empty variable counts
    // as unset, which the third row shows by expecting the settings folder.
    const struct {
        QByteArray env;
        QString setting;
        QString expected;
    } cases[] = {
        {QByteArray("/srv/vestrel-env"), fromSettings, QStringLiteral("/srv/vestrel-env")},
        {QByteArray(), fromSettings, fromSettings},
        {QByteArray(""), fromSettings, fromSettings},
        {QByteArray(), QString(), QDir::homePath()},
    };
    for (const auto &c : cases) {
        // Without this the last row would still find the Base written by the row before it.
        QFile::remove(LocalSettings::filePath());
        if (!c.setting.isEmpty())
            LocalSettings::setValue(QStringLiteral("Pastas"), QStringLiteral("Base"), c.setting);
        // Restored at the end of each pass, so the checks after the loop see the original value.
        ScopedEnv env("VESTREL_BASE_DIR", c.env);
        EXPECT_EQ(Folders::baseDir(), c.expected) << c.env.constData();
        EXPECT_EQ(Folders::xmlDir(), c.expected + QStringLiteral("/VestrelXML"));
    }
    // The test main points the base folder at a scratch folder.
    EXPECT_EQ(Folders::tempDir(), QString::fromLocal8Bit(qgetenv("VESTREL_BASE_DIR")) + QStringLiteral("/VestrelTemp"));
    EXPECT_TRUE(QDir(Folders::tempDir()).exists());
}

TEST(ClockTest, AFixedClockStandsStillUntilItGoes)
{
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 30)));
        EXPECT_EQ(Clock::today(), QDate(2024, 3, 5));
        // Sixty seconds from 23:59:30 cross midnight to 00:00:30 on 6 March, so the date moves
        // with the time.
        clock.advance(60);
        EXPECT_EQ(Clock::now(), QDateTime(QDate(2024, 3, 6), QTime(0, 0, 30)));
    }
    // With the fixed clock out of scope the system time is back; 5 seconds allow for the delay
    // between the two readings.
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(PrintingTest, APrintedDocumentIsCapturedAsAPdfWithItsAccents)
{
    CapturedPrinter printer;
    QTextDocument doc;
    doc.setHtml(QStringLiteral("<h1>Recibo</h1><p>Recebemos de José da Conceição a importância de R$ 1.234,56.</p>"));
    ASSERT_TRUE(Printing::printDocument(QStringLiteral("Recibo"), doc));

    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_EQ(printer.jobs().at(0).name, QStringLiteral("Recibo"));
    // Without a third argument, one printer choice is counted; passing false, as the agenda test
    // below does, skips it.
    EXPECT_EQ(printer.printerChoices(), 1);
    const QString text = printer.simplifiedText(0);
    EXPECT_TRUE(text.contains(QStringLiteral("Recebemos de José da Conceição a importância de R$ 1.234,56.")))
        << text.toStdString();
    EXPECT_EQ(printer.pageCount(0), 1);
}

TEST(PrintingTest, PaintedPagesArriveInOrderAndACancelledChoicePrintsNothing)
{
    CapturedPrinter printer;
    // The painter stays active across newPage and ends when the lambda returns, so both pages are
    // complete before print goes on.
    const auto twoPages = [](QPrinter &p) {
        QPainter painter(&p);
        painter.drawText(QPointF(100, 100), QStringLiteral("Página um"));
        p.newPage();
        painter.drawText(QPointF(100, 100), QStringLiteral("Página dois"));
    };
    ASSERT_TRUE(Printing::print(QStringLiteral("Agenda"), twoPages, false));
    EXPECT_EQ(printer.printerChoices(), 0);
    EXPECT_EQ(printer.pageCount(0), 2);
    const QString text = printer.simplifiedText(0);
    EXPECT_LT(text.indexOf(QStringLiteral("Página um")), text.indexOf(QStringLiteral("Página dois")));
    // indexOf gives -1 for missing text, which could pass the less-than check above; this rules
    // that out.
    EXPECT_GE(text.indexOf(QStringLiteral("Página um")), 0);

    // A cancelled choice makes print return false without running the paint callback, and the job
    // count stays at the 1 from the first print.
    printer.cancelPrinterChoice = true;
    bool painted = false;
    EXPECT_FALSE(Printing::print(QStringLiteral("Agenda"), [&](QPrinter &) { painted = true; }));
    EXPECT_FALSE(painted);
    EXPECT_EQ(printer.jobs().size(), 1);
}

TEST(DesktopTest, OpeningsAreRecorded)
{
    RecordedDesktop desktop;
    EXPECT_TRUE(Desktop::openUrl(QUrl(QStringLiteral("https://exemplo.com.br/recuperarSenha/"))));
    EXPECT_TRUE(Desktop::openFile(QStringLiteral("/opt/vestrel/Agendamento.pdf")));
    // The failure reaches the caller, but the attempt is still recorded: two successes and this
    // one make 3.
    desktop.succeed = false;
    EXPECT_FALSE(Desktop::openFile(QStringLiteral("/tmp/x.pdf")));
    ASSERT_EQ(desktop.opened.size(), 3);
    EXPECT_EQ(desktop.opened.at(1), QUrl::fromLocalFile(QStringLiteral("/opt/vestrel/Agendamento.pdf")));
}
