// A patient's exams list over 1,000,000 generated appointments: the form's statement read
// through its Dataset (rows held, every column walked) against a bare forward-only QSqlQuery of
// the same statement. Prints the times and the ratio (goal 2x); nothing is asserted.
#include "Dataset.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSession.h"
#include "frmListagemExames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qint64 kPaciente = 960001;

DbConnection *connection()
{
    return DmClinica->UniConnectionCliente;
}

int g_rows = 0;

double walkDataset()
{
    Dataset ds(connection());
    ds.setSql(TListagemExames::sqlProcedimentos());
    ds.setParam(QStringLiteral("pCliID"), 1);
    ds.setParam(QStringLiteral("pPacCodigo"), kPaciente);
    ds.open();
    double sum = 0;
    int rows = 0;
    const int columns = ds.fieldCount();
    for (ds.first(); !ds.eof(); ds.next(), ++rows)
        for (int i = 0; i < columns; ++i)
            sum += ds.field(i).value().toString().size();
    g_rows = rows;
    return sum;
}

QString bareSql()
{
    Dataset ds(connection());
    ds.setSql(TListagemExames::sqlProcedimentos());
    ds.setParam(QStringLiteral("pCliID"), 1);
    ds.setParam(QStringLiteral("pPacCodigo"), kPaciente);
    return ds.expandedSql();
}

double walkBare()
{
    static const QString sql = bareSql();
    DbConnection::Lease lease(*connection());
    QSqlQuery q(lease.database());
    q.setForwardOnly(true);
    q.exec(sql);
    double sum = 0;
    const int columns = q.record().count();
    while (q.next())
        for (int i = 0; i < columns; ++i)
            sum += q.value(i).toString().size();
    return sum;
}

void BM_ExamesDataset(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(walkDataset());
}
BENCHMARK(BM_ExamesDataset)->Unit(benchmark::kMillisecond);

void BM_ExamesQSqlQuery(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(walkBare());
}
BENCHMARK(BM_ExamesQSqlQuery)->Unit(benchmark::kMillisecond);

double bestOf(int runs, double (*walk)())
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(walk());
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the data module holds the shared images
    try {
        TestDatabase::server();
        QFile gerador(QStringLiteral(VESTREL_BENCH_EXAMES_DIR "/gera-exames.sql"));
        if (!gerador.open(QIODevice::ReadOnly))
            throw std::runtime_error("gera-exames.sql not found");
        QElapsedTimer t;
        t.start();
        for (const QString &sql : QString::fromUtf8(gerador.readAll()).split(QStringLiteral(";\n")))
            if (!sql.trimmed().isEmpty())
                TestDatabase::execAsRoot(sql);
        std::printf("generated 1,000,000 appointments in %.1f s\n", double(t.elapsed()) / 1000);
        TestSession::dataModule();
        connection()->connectToServer();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_exames: no database server available (%s); skipped\n", e.what());
        TestEnvironment::runShutdownHooks();
        return 0;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    walkDataset();
    walkBare();
    const double viaDataset = bestOf(20, walkDataset);
    const double bare = bestOf(20, walkBare);
    std::printf("exams list of one patient (%d rows shown, about 2,850 lines of 1,000,000 appointments), best of 20: "
                "form's dataset %.2f ms, bare QSqlQuery %.2f ms, ratio %.2fx (goal 2x)\n",
                g_rows, viaDataset, bare, viaDataset / bare);

    connection()->disconnectFromServer();
    TestEnvironment::runShutdownHooks();
    benchmark::Shutdown();
    return 0;
}
