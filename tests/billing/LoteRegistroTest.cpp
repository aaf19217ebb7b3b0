// The database an export's record names: the same database whatever way the server is started
// and reached, another one for a copy of its data or a restored dump, on real servers of their own.
#include "LoteRegistro.h"
#include "DbConnection.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace LoteRegistroCasos {

namespace {

const QString kScripts = TestDatabase::dbSourceDir() + QStringLiteral("/../scripts/");

bool roda(const QString &programa, const QStringList &argumentos, const QString &entrada = {},
          QByteArray *saida = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted())
        return false;
    p.write(entrada.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (saida)
        *saida = p.readAllStandardOutput();
    else if (p.exitCode() != 0)
        ADD_FAILURE() << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A throwaway server of its own: its data folder, run folder and the identity table made as the
// loader makes it.
class Servidor
{
public:
    explicit Servidor(const QString &base) : m_dados(base + QStringLiteral("/data")), m_run(base + QStringLiteral("/run"))
    {
        QDir().mkpath(m_run);
    }
    ~Servidor() { para(); }
    Servidor(const Servidor &) = delete;
    Servidor &operator=(const Servidor &) = delete;

    bool cria() { return roda(QStringLiteral("bash"), {kScripts + QStringLiteral("db-server.sh"), QStringLiteral("init"), QStringLiteral("--throwaway"), m_dados}); }
    bool inicia(const QStringList &opcoes = {})
    {
        const bool ok = roda(QStringLiteral("bash"), QStringList{kScripts + QStringLiteral("db-server.sh"), QStringLiteral("start"),
                                                                 QStringLiteral("--throwaway")}
                                                         + opcoes + QStringList{m_dados, m_run});
        if (ok)
            TestDatabase::stopWithThisProgram(m_run, QFileInfo(m_run).absolutePath());
        return ok;
    }
    void para()
    {
        if (QFile::exists(m_run + QStringLiteral("/mysql.sock")))
            roda(QStringLiteral("bash"), {kScripts + QStringLiteral("db-server.sh"), QStringLiteral("stop"), m_run});
    }
    bool sql(const QString &texto, QByteArray *saida = nullptr)
    {
        return roda(QStringLiteral("mariadb"),
                    {QStringLiteral("--no-defaults"), QStringLiteral("-S"), socket(), QStringLiteral("-uroot"),
                     QStringLiteral("-N")},
                    texto, saida);
    }
    // The identity table and its row, from the loader's own file.
    bool carregaIdentidade()
    {
        QFile f(TestDatabase::dbSourceDir() + QStringLiteral("/schema/vestrel35_administradores/banco_identidade.sql"));
        return f.open(QIODevice::ReadOnly)
               && sql(QStringLiteral("CREATE DATABASE IF NOT EXISTS vestrel35_administradores; USE vestrel35_administradores;\n")
                      + QString::fromUtf8(f.readAll()));
    }
    QString identidade()
    {
        DbConnectionSettings s;
        s.socket = socket();
        s.host = QStringLiteral("localhost");
        s.user = QStringLiteral("root");
        DbConnection c;
        c.setSettings(s);
        c.connectToServer();
        const QString id = LoteRegistro::identidadeDoBanco(c);
        c.disconnectFromServer();
        return id;
    }
    QString socket() const { return m_run + QStringLiteral("/mysql.sock"); }
    QString dados() const { return m_dados; }

private:
    QString m_dados;
    QString m_run;
};

// The next second of the computer's clock: the identity holds, to the second, the moment the
// server's disk gave a file, which no test clock reaches, so a copy made in the same second as its
// original would carry the same moment.
void proximoSegundo()
{
    const qint64 agora = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() == agora)
        QThread::msleep(50);
}

} // namespace

TEST(LoteRegistroIdentidade, TheSameDatabaseHoweverItIsStartedAndAnotherForACopyOrADump)
{
    QTemporaryDir base(QStringLiteral("/tmp/vti-XXXXXX")); // short: a socket's path fits in 107 bytes
    ASSERT_TRUE(base.isValid());
    Servidor a(base.filePath(QStringLiteral("a")));
    ASSERT_TRUE(a.cria());
    ASSERT_TRUE(a.inicia());
    ASSERT_TRUE(a.carregaIdentidade());
    const QString original = a.identidade();
    ASSERT_FALSE(original.isEmpty());
    proximoSegundo();

    struct Partida
    {
        const char *nome;
        QStringList opcoes;
    };
    const Partida mesmas[] = {
        {"started again", {}},
        {"on a port of its own", {QStringLiteral("--port"), QStringLiteral("3399")}},
        {"with other server options", {QStringLiteral("--buffer-pool-mb"), QStringLiteral("64")}},
    };
    for (const Partida &p : mesmas) {
        SCOPED_TRACE(p.nome);
        a.para();
        ASSERT_TRUE(a.inicia(p.opcoes));
        EXPECT_EQ(a.identidade(), original);
    }

    // a copy of its data folder, started beside it: another database; the first one is the same
    a.para();
    Servidor copia(base.filePath(QStringLiteral("b")));
    ASSERT_TRUE(roda(QStringLiteral("cp"), {QStringLiteral("-a"), a.dados(), copia.dados()}));
    ASSERT_TRUE(copia.inicia());
    ASSERT_TRUE(a.inicia());
    const QString daCopia = copia.identidade();
    EXPECT_FALSE(daCopia.isEmpty());
    EXPECT_NE(daCopia, original);
    EXPECT_EQ(a.identidade(), original);

    // a dump of it restored (here, over the database itself): another database
    QByteArray dump;
    ASSERT_TRUE(roda(QStringLiteral("mariadb-dump"),
                     {QStringLiteral("--no-defaults"), QStringLiteral("-S"), a.socket(), QStringLiteral("-uroot"),
                      QStringLiteral("--databases"), QStringLiteral("vestrel35_administradores")},
                     {}, &dump));
    ASSERT_TRUE(dump.contains("banco_identidade"));
    proximoSegundo();
    ASSERT_TRUE(a.sql(QStringLiteral("DROP DATABASE vestrel35_administradores;\n") + QString::fromUtf8(dump)));
    const QString restaurado = a.identidade();
    EXPECT_FALSE(restaurado.isEmpty());
    EXPECT_NE(restaurado, original);
    // the same identity row all along: what tells them apart is where the data lives
    EXPECT_EQ(restaurado.section(QLatin1Char(' '), 0, 0), original.section(QLatin1Char(' '), 0, 0));
    EXPECT_EQ(daCopia.section(QLatin1Char(' '), 0, 0), original.section(QLatin1Char(' '), 0, 0));
}

} // namespace LoteRegistroCasos
