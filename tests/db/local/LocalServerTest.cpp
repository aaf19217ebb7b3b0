// The program's own MariaDB server as ./run.sh makes it ready (scripts/db-local.sh): which
// data folders it creates, reuses or refuses (a refused folder stays byte for byte as it was),
// who can reach it, its durability, the load of db/ in a session without a UTF-8 locale, and
// the settings through which the program finds it. Every case runs in a temporary HOME of its
// own; the server created first is shared by the cases that only look at it.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DbEndpoint.h"
#include "DbConnection.h"
#include "TestDatabase.h"
#include "VestrelConstants.h"

namespace {

const QString kScripts = QStringLiteral(VESTREL_SOURCE_DIR "/scripts/");

bool isRoot() { return ::geteuid() == 0; }

// The scripts' folder for a run as `nobody`: the clone may lie in a folder that only its owner
// can enter (a `mktemp -d` folder, /root), so that run gets a copy of the scripts and of what
// they read (config/, db/) in a folder every user can enter and read, made once.
QString scriptsAsNobody()
{
    static QTemporaryDir copy;
    static const bool made = [] {
        if (!copy.isValid() || !QFile::setPermissions(copy.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                       QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                                       QFile::ExeOther))
            return false;
        for (const char *d : {"scripts", "config", "db"}) {
            if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-R"), QStringLiteral(VESTREL_SOURCE_DIR "/") + QLatin1String(d),
                                                         copy.path()}) != 0)
                return false;
        }
        return QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a+rX"), copy.path()}) == 0;
    }();
    EXPECT_TRUE(made) << "could not copy the scripts where `nobody` can read them";
    return copy.path() + QStringLiteral("/scripts/");
}

std::optional<std::pair<uid_t, gid_t>> nobodyIds()
{
    const passwd *pw = ::getpwnam("nobody");
    if (!pw)
        return std::nullopt;
    return std::pair{pw->pw_uid, pw->pw_gid};
}

QString myName()
{
    const passwd *pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

struct ScriptRun
{
    int code = -1;
    QString out; // stdout and stderr together
};

// Runs a program with the environment given on top of ours (an empty value removes the
// variable), as the unprivileged user `nobody` when asked.
ScriptRun runProgram(const QString &program, const QStringList &args, const QList<std::pair<QString, QString>> &env, bool asNobody)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto &[key, value] : env) {
        if (value.isEmpty())
            e.remove(key);
        else
            e.insert(key, value);
    }
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (asNobody) {
        const auto ids = nobodyIds();
        p.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=%1").arg(ids->first),
                                                       QStringLiteral("--regid=%1").arg(ids->second),
                                                       QStringLiteral("--clear-groups"), QStringLiteral("--"), program} + args);
    } else {
        p.start(program, args);
    }
    ScriptRun r;
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        r.out = QStringLiteral("timed out: ") + program + ' ' + args.join(' ');
        return r;
    }
    r.out = QString::fromUtf8(p.readAll());
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// A temporary HOME and the folders that the script uses under it.
class Home
{
public:
    explicit Home(bool forNobody = false) : m_nobody(forNobody)
    {
        if (m_nobody)
            chownToNobody(m_dir.path());
    }
    ~Home()
    {
        if (QFile::exists(runDir() + QStringLiteral("/server.pid")))
            local(QStringLiteral("stop"));
        restoreModes(m_dir.path());
    }
    Home(const Home &) = delete;
    Home &operator=(const Home &) = delete;

    QString path() const { return m_dir.path(); }
    QString vestrelDir() const { return path() + QStringLiteral("/.local/share/Vestrel"); }
    QString dbDir() const { return vestrelDir() + QStringLiteral("/mariadb"); }
    QString dataDir() const { return dbDir() + QStringLiteral("/data"); }
    QString runDir() const { return dbDir() + QStringLiteral("/run"); }
    QString socket() const { return runDir() + QStringLiteral("/mysql.sock"); }
    QString settingsFile() const { return vestrelDir() + QStringLiteral("/VestrelCONF.INI"); }

    // db-local.sh COMMAND with this HOME; extra environment on top (e.g. the locale).
    ScriptRun local(const QString &command, QList<std::pair<QString, QString>> env = {}) const
    {
        env.prepend({QStringLiteral("XDG_DATA_HOME"), QString()});
        env.prepend({QStringLiteral("HOME"), path()});
        const QString scripts = m_nobody ? scriptsAsNobody() : kScripts;
        const ScriptRun r = runProgram(QStringLiteral("bash"), {scripts + QStringLiteral("db-local.sh"), command}, env, m_nobody);
        if (command == QLatin1String("up") && QFile::exists(runDir() + QStringLiteral("/server.pid")))
            TestDatabase::stopWithThisProgram(runDir(), path());
        return r;
    }

    static void chownToNobody(const QString &path)
    {
        const auto ids = nobodyIds();
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%2").arg(ids->first).arg(ids->second), path});
    }

private:
    // Cases take read rights away; the temporary folder must still be removable.
    static void restoreModes(const QString &path)
    {
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwX"), path});
    }

    QTemporaryDir m_dir;
    bool m_nobody = false;
};

// Everything that tells whether a folder changed: every entry below it (and itself) with its
// type, mode, size, modification time and, for files, a digest of the contents.
QString folderState(const QString &root)
{
    QStringList lines;
    auto add = [&](const QString &path) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            lines << path + QStringLiteral(" <missing>");
            return;
        }
        QString line = QStringLiteral("%1 %2 %3 %4.%5").arg(QDir(root).relativeFilePath(path)).arg(st.st_mode, 0, 8).arg(st.st_size)
                           .arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
        if (S_ISREG(st.st_mode)) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) {
                QCryptographicHash h(QCryptographicHash::Sha256);
                h.addData(&f);
                line += ' ' + QString::fromLatin1(h.result().toHex());
            } else {
                line += QStringLiteral(" <unreadable>");
            }
        }
        lines << line;
    };
    add(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        add(it.next());
    lines.sort();
    return lines.join('\n');
}

QString modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("<missing>");
    return QString::number(st.st_mode & 07777, 8);
}

// A connection to a server through its socket: an administrator (the operating-system user's
// own login) or the program's account.
QSqlDatabase openDb(const QString &socket, bool asProgram, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.close();
    db.setHostName(QStringLiteral("localhost"));
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
    if (asProgram) {
        db.setUserName(QString::fromLatin1(VestrelConstants::VESTREL_DB_USER));
        db.setPassword(QString::fromLatin1(VestrelConstants::VESTREL_DB_PASSWORD));
        db.setDatabaseName(QString::fromLatin1(VestrelConstants::VESTREL_DB_SCHEMA));
    } else {
        db.setUserName(myName());
        db.setPassword(QString());
        db.setDatabaseName(QString());
    }
    if (!db.open())
        throw std::runtime_error(QString(name + ": " + db.lastError().text()).toStdString());
    return db;
}

// The rows of a query, one a line, columns separated by "|" (readable in a failure).
std::string rows(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(QString(sql + ": " + q.lastError().text()).toStdString());
    QStringList out;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
        out << row.join(u'|');
    }
    return out.join(u'\n').toStdString();
}

// The server made ready from a missing data folder, in a session without a UTF-8 locale
// (LANG empty, LC_ALL=C), shared by the cases below.
class LocalServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home = new Home();
        first = new ScriptRun(home->local(QStringLiteral("up"), {{QStringLiteral("LANG"), QString()},
                                                          {QStringLiteral("LANGUAGE"), QString()},
                                                          {QStringLiteral("LC_ALL"), QStringLiteral("C")}}));
    }
    static void TearDownTestSuite()
    {
        for (const QString &name : QSqlDatabase::connectionNames())
            if (name.startsWith(QLatin1String("local-")))
                QSqlDatabase::removeDatabase(name);
        delete home;
        delete first;
        home = nullptr;
        first = nullptr;
    }
    void SetUp() override { ASSERT_EQ(first->code, 0) << first->out.toStdString(); }

    static QSqlDatabase admin() { return openDb(home->socket(), false, QStringLiteral("local-admin")); }
    static QSqlDatabase program() { return openDb(home->socket(), true, QStringLiteral("local-program")); }

    static Home *home;
    static ScriptRun *first;
};
Home *LocalServer::home = nullptr;
ScriptRun *LocalServer::first = nullptr;

TEST_F(LocalServer, CreatesAMissingFolderThenReusesItKeepingTheRows)
{
    EXPECT_TRUE(first->out.contains("Criando o banco de dados em " + home->dataDir())) << first->out.toStdString();
    EXPECT_EQ(modeOf(home->dbDir()), "700");
    EXPECT_EQ(modeOf(home->dataDir()), "700");
    EXPECT_EQ(modeOf(home->runDir()), "700");

    QSqlQuery q(program());
    ASSERT_TRUE(q.exec("UPDATE vestrel35_administradores.cad_clientes SET Cli_Fantasia = 'Mudada pelo usuário' WHERE Cli_ID = 2"))
        << q.lastError().text().toStdString();

    // Running: reused as it is.
    ScriptRun again = home->local(QStringLiteral("up"));
    ASSERT_EQ(again.code, 0) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains("já está rodando")) << again.out.toStdString();
    EXPECT_FALSE(again.out.contains("Criando")) << again.out.toStdString();

    // Stopped: the folder is valid, so it is started again, never created anew.
    ASSERT_EQ(home->local(QStringLiteral("stop")).code, 0);
    ASSERT_FALSE(QFile::exists(home->runDir() + "/server.pid"));
    again = home->local(QStringLiteral("up"));
    ASSERT_EQ(again.code, 0) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains("Iniciando")) << again.out.toStdString();
    EXPECT_FALSE(again.out.contains("Criando")) << again.out.toStdString();
    EXPECT_EQ(rows(program(), "SELECT Cli_Fantasia FROM vestrel35_administradores.cad_clientes WHERE Cli_ID = 2"),
              "Mudada pelo usuário");
}

// A folder made by an earlier ./run.sh had root without password, also for 127.0.0.1 and ::1,
// and the program's account on 127.0.0.1: the next run leaves only socket logins.
TEST_F(LocalServer, AccountsAreLeftWithSocketLoginsOnly)
{
    QSqlQuery q(admin());
    for (const char *sql : {"CREATE USER IF NOT EXISTS 'root'@'127.0.0.1'", "CREATE USER IF NOT EXISTS 'root'@'::1'",
                            "CREATE USER IF NOT EXISTS ''@'localhost'",
                            "CREATE USER IF NOT EXISTS 'vestrel_app'@'127.0.0.1' IDENTIFIED BY 'x'"})
        ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql << ' ' << q.lastError().text().toStdString();
    if (isRoot()) {
        ASSERT_TRUE(q.exec("ALTER USER 'root'@'localhost' IDENTIFIED VIA mysql_native_password USING PASSWORD('') "
                           "OR unix_socket"));
    }
    const ScriptRun r = home->local(QStringLiteral("up"));
    ASSERT_EQ(r.code, 0) << r.out.toStdString();

    QStringList expected{"mariadb.sys|localhost|mysql_native_password", "root|localhost|unix_socket",
                         QString::fromLatin1(VestrelConstants::VESTREL_DB_USER) + "|localhost|mysql_native_password"};
    if (!isRoot())
        expected << myName() + "|localhost|unix_socket";
    expected.sort();
    EXPECT_EQ(rows(admin(), "SELECT User, Host, JSON_VALUE(Priv, '$.plugin') FROM mysql.global_priv ORDER BY 1, 2"),
              expected.join(u'\n').toStdString());
}

TEST_F(LocalServer, CommitsAreDurableAndNoPortIsOpen)
{
    EXPECT_EQ(rows(admin(), "SELECT @@innodb_flush_log_at_trx_commit, @@innodb_doublewrite, @@skip_networking"),
              "1|1|1");
}

TEST_F(LocalServer, AccentsAreStoredRightFromASessionWithoutUtf8Locale)
{
    // "Clínica São Lucas": 17 characters, í and ã two bytes each in UTF-8.
    EXPECT_EQ(rows(admin(), "SELECT CHAR_LENGTH(Cli_Fantasia), HEX(Cli_Fantasia) FROM vestrel35_administradores.cad_clientes "
                            "WHERE Cli_ID = 1"),
              "17|" + QByteArray("Clínica São Lucas").toHex().toUpper().toStdString());
}

// The settings that ./run.sh leaves for the program lead the connection to this server.
TEST_F(LocalServer, TheProgramFindsItThroughTheSettingsWritten)
{
    QSettings ini(home->settingsFile(), QSettings::IniFormat);
    DbConnectionSettings s;
    s.host = ini.value("Banco/Host").toString();
    s.port = ini.value("Banco/Porta", 3306).toInt();
    s.socket = ini.value("Banco/Socket").toString();
    s.user = QString::fromLatin1(VestrelConstants::VESTREL_DB_USER);
    s.password = QString::fromLatin1(VestrelConstants::VESTREL_DB_PASSWORD);
    s.database = QString::fromLatin1(VestrelConstants::VESTREL_DB_SCHEMA);
    s.compress = false;
    const DbProbe probe = probeDatabase(s);
    EXPECT_TRUE(probe.connected) << probe.message().toStdString();
    EXPECT_EQ(probe.message(), "Conectado ao banco de dados pelo socket " + home->socket() + ".");
}

// The buffer pool a clinic's server gets from this machine: a quarter of its memory, 256 MB to
// 4096 MB.
qint64 machinePoolMb()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 256;
    const QString info = QString::fromLatin1(f.readAll());
    const qint64 kb = info.section(QStringLiteral("MemTotal:"), 1).trimmed().section(u' ', 0, 0).toLongLong();
    return std::clamp<qint64>(kb / 1024 / 4, 256, 4096);
}

// The redo log a clinic's server gets with a buffer pool of `poolMb`: a quarter of it, 64 MB to
// 2048 MB.
qint64 redoMb(qint64 poolMb)
{
    return std::clamp<qint64>(poolMb / 4, 64, 2048);
}

// The server is sized from the machine unless [Banco] BufferPoolMB says otherwise, and its redo
// log from its buffer pool (an existing data folder's log is resized at the start); the start
// line says both sizes and where the pool's came from; every commit stays flushed; a value that
// is not a size stops the start with a message; the test servers stay small.
TEST_F(LocalServer, TheBufferPoolIsSizedFromTheMachineOrTheSettings)
{
    const QString automatic = QStringLiteral("buffer pool do InnoDB: %1 MB, automático; log de redo do InnoDB: %2 MB")
                                  .arg(machinePoolMb())
                                  .arg(redoMb(machinePoolMb()));
    EXPECT_TRUE(first->out.contains(automatic)) << first->out.toStdString();
    EXPECT_EQ(rows(admin(), "SELECT @@innodb_buffer_pool_size DIV 1048576"), std::to_string(machinePoolMb()));
    EXPECT_EQ(rows(admin(), "SELECT @@innodb_log_file_size DIV 1048576"), std::to_string(redoMb(machinePoolMb())));
    EXPECT_EQ(rows(admin(), "SELECT @@innodb_flush_log_at_trx_commit = 1 AND @@innodb_doublewrite IN ('1', 'ON')"), "1")
        << "every commit flushed, doublewrite on";
    {
        QSettings ini(home->settingsFile(), QSettings::IniFormat);
        EXPECT_TRUE(ini.contains("Banco/BufferPoolMB")) << "the key is offered, empty";
        EXPECT_EQ(ini.value("Banco/BufferPoolMB").toString(), QString());
    }
    auto restart = [&](const QString &value) {
        {
            QSettings ini(home->settingsFile(), QSettings::IniFormat);
            ini.setValue("Banco/BufferPoolMB", value);
        }
        EXPECT_EQ(home->local(QStringLiteral("stop")).code, 0);
        return home->local(QStringLiteral("up"));
    };

    ScriptRun r = restart(QStringLiteral("320"));
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("buffer pool do InnoDB: 320 MB, BufferPoolMB de " + home->settingsFile() +
                               "; log de redo do InnoDB: 80 MB"))
        << r.out.toStdString();
    EXPECT_EQ(rows(admin(), "SELECT @@innodb_buffer_pool_size DIV 1048576"), "320");
    EXPECT_EQ(rows(admin(), "SELECT @@innodb_log_file_size DIV 1048576"), "80") << "the existing log resized";
    EXPECT_EQ(QSettings(home->settingsFile(), QSettings::IniFormat).value("Banco/BufferPoolMB").toString(), "320")
        << "the user's value stays";

    for (const char *bad : {"muito", "32", "-512", "99999999999"}) {
        r = restart(QString::fromLatin1(bad));
        EXPECT_NE(r.code, 0) << bad;
        EXPECT_TRUE(r.out.contains(QStringLiteral("O valor \"%1\" de BufferPoolMB na seção [Banco]").arg(QString::fromLatin1(bad))))
            << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(home->runDir() + "/server.pid")) << bad;
    }

    r = restart(QString());
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(automatic)) << r.out.toStdString();

    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec("SELECT @@innodb_buffer_pool_size DIV 1048576, @@innodb_log_file_size DIV 1048576") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 32) << "a test server stays small";
    EXPECT_EQ(q.value(1).toInt(), 16) << "a test server's redo log stays small";
}

TEST_F(LocalServer, AnotherOperatingSystemUserIsRefused)
{
    if (!isRoot() || !nobodyIds())
        GTEST_SKIP() << "needs root, to act as the existing unprivileged user 'nobody' (no account is created)";
    // Only the server's own folders may stand in the way: the ones above are opened to all.
    for (QString d = home->vestrelDir(); d.startsWith(home->path()); d = QFileInfo(d).path())
        ASSERT_TRUE(QFile::setPermissions(d, QFile::permissions(d) | QFile::ExeOther | QFile::ExeGroup));

    auto asNobody = [&](const QStringList &args) {
        return runProgram(QStringLiteral("mariadb"),
                          QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + home->socket()} + args +
                              QStringList{QStringLiteral("-e"), QStringLiteral("SELECT 1")},
                          {}, true);
    };
    const QStringList root{QStringLiteral("-uroot")};
    const QStringList program{QStringLiteral("-u") + QString::fromLatin1(VestrelConstants::VESTREL_DB_USER),
                              QStringLiteral("-p") + QString::fromLatin1(VestrelConstants::VESTREL_DB_PASSWORD)};
    for (const QStringList &account : {root, program}) {
        const ScriptRun r = asNobody(account);
        EXPECT_NE(r.code, 0) << account.first().toStdString() << ": " << r.out.toStdString();
    }
    EXPECT_NE(runProgram(QStringLiteral("ls"), {home->dataDir()}, {}, true).code, 0);

    // Even with the folders opened up, root does not let another user in.
    for (const QString &d : {home->dbDir(), home->runDir()})
        ASSERT_TRUE(QFile::setPermissions(d, QFile::permissions(d) | QFile::ExeOther));
    const ScriptRun r = asNobody(root);
    for (const QString &d : {home->dbDir(), home->runDir()})
        QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.out.contains("Access denied")) << r.out.toStdString();
}

// --- Data folders that are not reused as they are ---

// An empty folder (here the mount point of a disk) is filled in place. A full disk is named
// as the cause: when the database is created (what the creation made goes, and the folder is
// empty again) and when the server starts on a valid folder.
TEST(LocalServerFolders, AnEmptyFolderIsFilledInPlaceAndAFullDiskIsNamed)
{
    Home home;
    ASSERT_TRUE(QDir().mkpath(home.dataDir()));
    const bool canMount = isRoot() && QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=20m", "tmpfs", home.dataDir()}) == 0;
    if (canMount) {
        auto unmount = std::shared_ptr<void>(nullptr, [&](void *) { QProcess::execute("umount", {home.dataDir()}); });
        const ScriptRun full = home.local(QStringLiteral("up"));
        EXPECT_NE(full.code, 0);
        EXPECT_TRUE(full.out.contains("Não há espaço em disco para criar o banco de dados em " + home.dataDir())) << full.out.toStdString();
        EXPECT_TRUE(QDir(home.dataDir()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        EXPECT_FALSE(QFile::exists(home.runDir() + "/server.pid"));
    } else {
        std::cout << "[ SKIPPED  ] the full-disk cases: a size-limited folder cannot be mounted here\n";
    }

    ASSERT_TRUE(QFile::setPermissions(home.dataDir(), QFile::permissions(home.dataDir()) | QFile::ReadOther | QFile::ExeOther));
    const ScriptRun r = home.local(QStringLiteral("up"));
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Criando o banco de dados em " + home.dataDir())) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(home.dataDir() + "/mysql/global_priv.frm"));
    EXPECT_EQ(modeOf(home.dataDir()), "700");
    ASSERT_EQ(home.local(QStringLiteral("stop")).code, 0);
    if (!canMount)
        return;

    // The valid folder copied to a disk with no room left: the server does not start.
    Home other;
    ASSERT_TRUE(QDir().mkpath(other.dataDir()));
    // Sized from the copy: the data files grow in large steps, so a fixed size may be too small.
    QProcess du;
    du.start("du", {"-sm", home.dataDir()});
    ASSERT_TRUE(du.waitForFinished());
    const int usedMb = QString::fromLocal8Bit(du.readAllStandardOutput()).section('\t', 0, 0).toInt();
    ASSERT_GT(usedMb, 0);
    const QString size = QStringLiteral("size=%1m").arg(usedMb + 16);
    ASSERT_EQ(QProcess::execute("mount", {"-t", "tmpfs", "-o", size, "tmpfs", other.dataDir()}), 0);
    auto unmount = std::shared_ptr<void>(nullptr, [&](void *) { QProcess::execute("umount", {other.dataDir()}); });
    QFile::remove(home.dataDir() + "/ibtmp1"); // the stopped server's temporary tablespace, made anew at start
    ASSERT_EQ(QProcess::execute("cp", {"-a", home.dataDir() + "/.", other.dataDir()}), 0);
    QProcess::execute("bash", {"-c", "dd if=/dev/zero of=\"$1/zz-enchimento\" bs=1M 2>/dev/null; true", "fill", other.dataDir()});
    const ScriptRun start = other.local(QStringLiteral("up"));
    EXPECT_NE(start.code, 0);
    EXPECT_TRUE(start.out.contains("falta espaço em disco para a pasta de dados " + other.dataDir())) << start.out.toStdString();
    EXPECT_FALSE(start.out.contains("porta")) << start.out.toStdString();
    EXPECT_FALSE(QFile::exists(other.runDir() + "/server.pid"));
    EXPECT_TRUE(QFile::exists(other.dataDir() + "/ibdata1"));
}

// A folder that holds anything but a database of this server, or one the server could not
// use, is refused with its own message and left exactly as it was; nothing starts.
TEST(LocalServerFolders, FoldersThatAreNotADatabaseOfThisServerAreRefusedUntouched)
{
    auto write = [](const QString &path, const QByteArray &data) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(data);
    };
    // A folder that passes for a database of this server (the checks come before any start).
    auto lookalike = [&](const QString &d) {
        QDir().mkpath(d + "/mysql");
        write(d + "/mysql/global_priv.frm", "frm");
        write(d + "/ibdata1", QByteArray(4096, '\0'));
        write(d + "/mysql_upgrade_info", "10.11.6-MariaDB");
    };
    const struct {
        const char *name;
        std::function<void(const QString &)> make;
        QString phrase;
        int mode = -1;              // mode of the data folder during the run (-1: as made)
        bool unprivileged = false;  // needs a user that permissions hold back
    } cases[] = {
        {"stray file", [&](const QString &d) { write(d + "/leia-me.txt", "anotações"); }, "não contém um banco MariaDB"},
        {"without mysql/", [&](const QString &d) { write(d + "/ibdata1", "x"); write(d + "/ib_logfile0", "x"); },
         "não contém um banco MariaDB"},
        {"half written", [&](const QString &d) { QDir().mkpath(d + "/mysql"); write(d + "/ibdata1", "x"); }, "está incompleta"},
        {"another MariaDB version", [&](const QString &d) { lookalike(d); write(d + "/mysql_upgrade_info", "10.6.18-MariaDB"); },
         "foi criada pelo MariaDB 10.6.18"},
        {"a MySQL folder", [&](const QString &d) { QDir().mkpath(d + "/mysql"); QDir().mkpath(d + "/#innodb_redo"); write(d + "/mysql.ibd", "x"); },
         "foi criada pelo MySQL 8"},
        {"not a folder", [&](const QString &d) { write(d, "texto"); }, "existe mas não é uma pasta"},
        {"unreadable", lookalike, "Sem permissão para ler a pasta de dados", 0000, true},
        {"read-only", lookalike, "Sem permissão de gravação na pasta de dados", 0555, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bool asNobody = c.unprivileged && isRoot();
        if (asNobody && !nobodyIds()) {
            std::cout << "[ SKIPPED  ] " << c.name << ": no unprivileged user 'nobody' to act as\n";
            continue;
        }
        Home home(asNobody);
        c.make(home.dataDir());
        if (asNobody)
            Home::chownToNobody(home.path());
        const QByteArray data = QFile::encodeName(home.dataDir());
        struct stat made {};
        ASSERT_EQ(::stat(data.constData(), &made), 0);
        const QString before = folderState(home.dataDir());
        if (c.mode >= 0) {
            ASSERT_EQ(::chmod(data.constData(), c.mode), 0);
        }

        const ScriptRun r = home.local(QStringLiteral("up"));

        EXPECT_NE(r.code, 0) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(home.dataDir())) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.phrase)) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("Criando")) << r.out.toStdString();
        EXPECT_FALSE(QFile::exists(home.runDir() + "/server.pid"));
        EXPECT_FALSE(QFile::exists(home.socket()));
        if (c.mode >= 0) {
            EXPECT_EQ(modeOf(home.dataDir()), QString::number(c.mode, 8)) << "the folder's mode was changed";
            ASSERT_EQ(::chmod(data.constData(), made.st_mode & 07777), 0);
        }
        EXPECT_EQ(folderState(home.dataDir()), before) << "a refused folder was changed";
    }
}

} // namespace
