#include "BenchSupport.h"

#include "Dataset.h"
#include "DbConnection.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <cstdio>
#include <stdexcept>

namespace BenchSupport {

namespace {

// The buffer pool of the users' server on this machine, in MB (0 when the script cannot say).
int clinicPoolMb()
{
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral(VESTREL_SOURCE_DIR "/scripts/db-server.sh"), QStringLiteral("pool-size")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return 0;
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toInt();
}

// "load average at <when>: 1 min, 5 min, 15 min" from /proc/loadavg (nothing where there is none):
// every figure is read against the load of the machine it was taken on.
void printLoad(const char *when)
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> parts = f.readAll().split(' ');
    if (parts.size() >= 3)
        std::printf("load average at %s: %s, %s, %s (1, 5, 15 min)\n", when, parts[0].constData(), parts[1].constData(),
                    parts[2].constData());
    std::fflush(stdout);
}

} // namespace

void generate(const QString &path, const char *what)
{
    TestDatabase::server();
    if (const int mb = clinicPoolMb(); mb > 0) {
        TestDatabase::execAsRoot(QStringLiteral("SET GLOBAL innodb_buffer_pool_size = %1 * 1048576").arg(mb));
        // the resize runs in the background: wait until it is done
        for (int i = 0; i < 600; ++i) {
            QSqlQuery q(TestDatabase::connection(QStringLiteral("bench-pool")));
            if (q.exec(QStringLiteral("SHOW STATUS LIKE 'Innodb_buffer_pool_resize_status'")) && q.next()
                && !q.value(1).toString().contains(QLatin1String("Resizing"), Qt::CaseInsensitive)
                && !q.value(1).toString().contains(QLatin1String("Withdraw"), Qt::CaseInsensitive))
                break;
            QThread::msleep(100);
        }
        std::printf("InnoDB buffer pool of the server: %d MB (as ./run.sh's server on this machine)\n", mb);
    }
    QFile gerador(path);
    if (!gerador.open(QIODevice::ReadOnly))
        throw std::runtime_error(QFileInfo(path).fileName().toStdString() + " not found");
    QElapsedTimer t;
    t.start();
    for (const QString &sql : QString::fromUtf8(gerador.readAll()).split(QStringLiteral(";\n")))
        if (!sql.trimmed().isEmpty())
            TestDatabase::execAsRoot(sql);
    std::printf("generated %s in %.1f s\n", what, double(t.elapsed()) / 1000);
}

void printPlan(DbConnection &conn, const QString &sql)
{
    QSqlQuery plan = conn.exec(QStringLiteral("EXPLAIN ") + sql);
    while (plan.next()) {
        QStringList cols;
        for (int i = 0; i < plan.record().count(); ++i)
            cols << plan.record().fieldName(i) + QLatin1Char('=') + plan.value(i).toString();
        std::printf("  plan: %s\n", qPrintable(cols.join(QStringLiteral(" "))));
    }
}

bool prepare(const char *bench, const std::function<void()> &steps)
{
    printLoad("start");
    try {
        steps();
        return true;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: no database server available (%s); skipped\n", bench, e.what());
        TestEnvironment::runShutdownHooks();
        return false;
    }
}

void finish(DbConnection *conn)
{
    if (conn)
        conn->disconnectFromServer();
    printLoad("end");
    TestEnvironment::runShutdownHooks();
    benchmark::Shutdown();
}

double sumColumns(Dataset &ds, int *rows)
{
    double sum = 0;
    int n = 0;
    const int columns = ds.fieldCount();
    for (ds.first(); !ds.eof(); ds.next(), ++n)
        for (int i = 0; i < columns; ++i)
            sum += ds.field(i).value().toString().size();
    if (rows)
        *rows = n;
    return sum;
}

double walkBare(DbConnection &conn, const QStringList &sqls)
{
    DbConnection::Lease lease(conn);
    double sum = 0;
    for (const QString &sql : sqls) {
        QSqlQuery q(lease.database());
        q.setForwardOnly(true);
        q.exec(sql);
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i)
                sum += q.value(i).toString().size();
    }
    return sum;
}

double recalculoBare(DbConnection &conn, const RecalculoBare &r)
{
    DbConnection::Lease lease(conn);
    QSqlDatabase db = lease.database();
    db.transaction();
    QSqlQuery lock(db);
    lock.exec(r.trava);
    QSqlQuery snap(db);
    snap.setForwardOnly(true);
    snap.exec(r.linhas);
    QList<qint64> ids;
    QList<double> valores;
    while (snap.next()) {
        ids << snap.value(r.chave).toLongLong();
        valores << r.valor(snap);
    }
    QSqlQuery up(db);
    up.prepare(r.atualizaLinha);
    for (int i = 0; i < ids.size(); ++i) {
        up.bindValue(0, valores[i]);
        up.bindValue(1, valores[i]);
        up.bindValue(2, 0.0);
        up.bindValue(3, 0.0);
        up.bindValue(4, r.sequenciaTexto ? QVariant(QString::number(i + 1)) : QVariant(i + 1));
        up.bindValue(5, ids[i]);
        up.exec();
    }
    QSqlQuery g(db);
    g.exec(r.atualizaGuia);
    db.commit();
    return double(ids.size());
}

void servicoContraBare(int &argc, char **argv, const char *oque, double (*servico)(), double (*bare)())
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    servico();
    bare();
    const double viaServico = bestOf(30, servico);
    const double viaSQL = bestOf(30, bare);
    std::printf("%s, best of 30: lines service %.2f ms, bare SQL %.2f ms, ratio %.2fx (goal 2x)\n", oque, viaServico,
                viaSQL, viaServico / viaSQL);
}

} // namespace BenchSupport
