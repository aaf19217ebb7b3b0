#pragma once
// The pieces every benchmark of the project shares: the best-of timer, the Google Benchmark
// timing of a walk, the start on the throwaway test database (server, generator file, the
// "skipped" line when no server can be started) and the loops that read every column of a
// Dataset or of a bare forward-only QSqlQuery.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <type_traits>

class Dataset;
class DbConnection;

// A Google Benchmark `name` timing calls of `walk` (a function returning double) in `unit`
// (kMillisecond, kMicrosecond...).
#define VESTREL_BENCH_WALK(name, walk, unit)                                                                           \
    void name(benchmark::State &state)                                                                                 \
    {                                                                                                                  \
        for (auto _ : state)                                                                                           \
            benchmark::DoNotOptimize(walk());                                                                          \
    }                                                                                                                  \
    BENCHMARK(name)->Unit(benchmark::unit)

namespace BenchSupport {

// Milliseconds of the fastest of `runs` calls of `fn`; a result it returns is kept, so the work
// that makes it cannot be dropped.
template <typename Fn>
double bestOf(int runs, Fn &&fn)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if constexpr (std::is_void_v<std::invoke_result_t<Fn &>>)
            fn();
        else
            benchmark::DoNotOptimize(fn());
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

// Starts the test server, gives it the InnoDB buffer pool that the server of ./run.sh would have
// on this machine (scripts/db-server.sh pool-size; the test servers start small), runs the
// statements of the generator file `path` one by one (split at ";" ending a line; the comment
// lines are the server's to skip), then prints "generated <what> in N s". Throws when the server
// or the file is missing.
void generate(const QString &path, const char *what);

// Prints the server's plan of `sql`, one line a table ("  plan: id=1 ... table=C ...").
void printPlan(DbConnection &conn, const QString &sql);

// Runs the bench's preparation; when it throws (no server, no file), prints
// "<bench>: no database server available (...); skipped", runs the shutdown hooks and returns
// false: the bench then ends with 0.
bool prepare(const char *bench, const std::function<void()> &steps);

// The data module of the test session and its clinic connection, connected.
void openClinic();

// The bench's end: `conn` (if any) disconnected, the shutdown hooks run (the test server
// stopped), Google Benchmark shut down.
void finish(DbConnection *conn);

// The sum of the text lengths of every column of every row, walked from the first row; `rows`
// receives the number of rows walked.
double sumColumns(Dataset &ds, int *rows = nullptr);

// Each statement through a bare forward-only QSqlQuery on one lease of `conn`, every column of
// every row read: the sum of their text lengths.
double walkBare(DbConnection &conn, const QStringList &sqls);

} // namespace BenchSupport
