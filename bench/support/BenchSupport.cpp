#include "BenchSupport.h"

#include "Dataset.h"
#include "DbConnection.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <stdexcept>

namespace BenchSupport {

void generate(const QString &path, const char *what)
{
    TestDatabase::server();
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

bool prepare(const char *bench, const std::function<void()> &steps)
{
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

} // namespace BenchSupport
