// Opening and walking N rows through a Dataset and through a bare forward-only QSqlQuery on the
// same connection, the two taking turns; prints the fastest and the median times of each and their
// ratios for each size. Sizes: --rows=N[,N...] (default 10000,100000, at most 100,000). Reported,
// not asserted.
#include "BenchSupport.h"
#include "DbConnection.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "VestrelConstants.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Same columns, filter and order as kBareSql, with the clinic and the size bound as parameters
// instead of written into the text.
const QString kSql = QStringLiteral("select id, Cli_ID, nome, valor, data, hora, obs from vestrel35_clientes.bench_itens "
                                    "where Cli_ID = :pCliID and id <= :pRows order by id");
// walkBare() reads by position, so the column order matters: 0 is id, 2 nome, 3 valor and 4 data.
const QString kBareSql = QStringLiteral("select id, Cli_ID, nome, valor, data, hora, obs from vestrel35_clientes.bench_itens "
                                        "where Cli_ID = 1 and id <= %1 order by id");
// The table is filled with exactly this many rows, so a larger size would return no more and its
// label would be wrong.
constexpr int kMaxRows = 100000;

// Made in main's prepare step and released by hand before main ends; both walks need it connected.
std::unique_ptr<DbConnection> g_connection;

double walkDataset(int rows)
{
    Dataset ds(g_connection.get());
    DatasetSql::setSql(ds, kSql);
    ds.setParam("pCliID", 1);
    ds.setParam("pRows", rows);
    ds.open();
    // The fields are looked up by name once, after open(), so the loop pays only for reading
    // values and not for a name search on each row.
    const Field id = ds.field("id"), nome = ds.field("nome"), valor = ds.field("valor"), data = ds.field("data");
    double sum = 0;
    for (ds.first(); !ds.eof(); ds.next())
        sum += double(id.toLongLong()) + nome.toString().size() + valor.toDouble() + data.toDate().day();
    return sum;
}

// Gives the same sum as walkDataset() for the same rows. Row 3 adds 3 for the id, 17 for the
// length of its name, 3.75 for valor and 4 for the day of 2024-01-04: 27.75.
double walkBare(int rows)
{
    // Declared before the query so that it is destroyed after it: the query must not outlive the
    // lease on its database.
    DbConnection::Lease lease(*g_connection);
    QSqlQuery q(lease.database());
    // Has to be set before exec() to take effect; it spares Qt from keeping rows already passed.
    q.setForwardOnly(true);
    q.exec(kBareSql.arg(rows));
    double sum = 0;
    // Seven columns are selected and values has eight slots; a select of more than eight needs a
    // larger array.
    const int columns = q.record().count();
    QVariant values[8];
    while (q.next()) {
        for (int i = 0; i < columns; ++i) // every column is fetched, as a held row needs
            values[i] = q.value(i);
        sum += double(values[0].toLongLong()) + values[2].toString().size() + values[3].toDouble()
            + values[4].toDate().day();
    }
    return sum;
}

void BM_DatasetOpenAndWalk(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(walkDataset(int(state.range(0))));
}

void BM_BareQueryOpenAndWalk(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(walkBare(int(state.range(0))));
}

// The sizes of --rows=N[,N...] (taken out of the arguments), or 10,000 and 100,000.
QList<int> sizes(int &argc, char **argv)
{
    // With --rows=500,0,abc,250000 the result is 500 and 100000: text that is not a number
    // converts to 0 and is dropped like any size below 1, and larger ones are cut to kMaxRows.
    QList<int> out;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (!a.startsWith(QLatin1String("--rows=")))
            continue;
        for (const QString &n : a.mid(7).split(QLatin1Char(',')))
            if (const int v = n.toInt(); v > 0)
                out << std::min(v, kMaxRows);
        // Closes the gap left by the option; stepping i back makes the loop look at the argument
        // that has just moved into this slot.
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        --i;
    }
    return out.isEmpty() ? QList<int>{10000, kMaxRows} : out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Read before benchmark::Initialize, which then sees the arguments without --rows.
    const QList<int> rowCounts = sizes(argc, argv);
    if (!BenchSupport::prepare("bench_data", [] {
            const TestDatabase::Server &server = TestDatabase::server();
            // The table is rebuilt on every run. Every third obs is null, so both sides also meet
            // nulls, and the key on (Cli_ID, id) matches the filter and the order of the query.
            TestDatabase::execAsRoot(QStringLiteral(
                "DROP TABLE IF EXISTS vestrel35_clientes.bench_itens;"
                "CREATE TABLE vestrel35_clientes.bench_itens (id BIGINT NOT NULL PRIMARY KEY, Cli_ID BIGINT NOT NULL,"
                " nome VARCHAR(100) NOT NULL, valor DOUBLE NULL, data DATE NULL, hora TIME NULL, obs VARCHAR(200) NULL,"
                " KEY ix_bench (Cli_ID, id)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"
                "INSERT INTO vestrel35_clientes.bench_itens SELECT seq, 1, CONCAT('Paciente número ', seq), seq * 1.25,"
                " DATE_ADD('2024-01-01', INTERVAL seq % 365 DAY), SEC_TO_TIME(seq % 86400),"
                " IF(seq % 3 = 0, NULL, 'Observação de teste') FROM seq_1_to_100000;"));
            g_connection = std::make_unique<DbConnection>();
            DbConnectionSettings s;
            s.socket = server.socket;
            s.user = QString::fromUtf8(VestrelConstants::VESTREL_DB_USER);
            s.password = QString::fromUtf8(VestrelConstants::VESTREL_DB_PASSWORD);
            s.database = QStringLiteral("vestrel35_clientes");
            // Over a local socket compression would only add processor time to both sides and blur
            // the difference between them.
            s.compress = false;
            g_connection->setSettings(s);
            g_connection->connectToServer();
        }))
        return 0;

    // Registered here and not by a static macro because the sizes are known only at run time.
    for (const int rows : rowCounts) {
        benchmark::RegisterBenchmark("BM_DatasetOpenAndWalk", BM_DatasetOpenAndWalk)->Arg(rows)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_BareQueryOpenAndWalk", BM_BareQueryOpenAndWalk)->Arg(rows)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    for (const int rows : rowCounts) {
        // Small sizes finish quickly and vary more, so they get more runs: 31 for 10,000 rows, 15
        // for 100,000. Both are odd, which leaves a single middle run for the median.
        const int runs = rows > 20000 ? 15 : 31;
        const BenchSupport::InTurns t =
            BenchSupport::inTurns(runs, [&] { return walkDataset(rows); }, [&] { return walkBare(rows); });
        std::printf("%d rows, %d runs taking turns: Dataset %.2f ms (median %.2f), bare QSqlQuery %.2f ms (median "
                    "%.2f), ratio %.2fx, of the medians %.2fx (goal 1.1x)\n",
                    rows, runs, t.minA, t.medianA, t.minB, t.medianB, t.minA / t.minB, t.medianA / t.medianB);
    }

    // Closed while the application object still exists and before finish(); left to itself, this
    // global would be destroyed only after main had returned.
    g_connection.reset();
    BenchSupport::finish(nullptr);
    return 0;
}
