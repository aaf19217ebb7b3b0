// Opening and walking 10,000 rows through a Dataset and through a bare forward-only QSqlQuery
// on the same connection; prints both times and their ratio. Reported, not asserted.
#include "BenchSupport.h"
#include "DbConnection.h"
#include "Dataset.h"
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

const QString kSql = QStringLiteral(
    "select id, Cli_ID, nome, valor, data, hora, obs from vestrel35_clientes.bench_itens where Cli_ID = :pCliID order by id");
const QString kBareSql = QStringLiteral(
    "select id, Cli_ID, nome, valor, data, hora, obs from vestrel35_clientes.bench_itens where Cli_ID = 1 order by id");

std::unique_ptr<DbConnection> g_connection;

double walkDataset()
{
    Dataset ds(g_connection.get());
    ds.setSql(kSql);
    ds.setParam("pCliID", 1);
    ds.open();
    const Field id = ds.field("id"), nome = ds.field("nome"), valor = ds.field("valor"), data = ds.field("data");
    double sum = 0;
    for (ds.first(); !ds.eof(); ds.next())
        sum += double(id.toLongLong()) + nome.toString().size() + valor.toDouble() + data.toDate().day();
    return sum;
}

double walkBare()
{
    DbConnection::Lease lease(*g_connection);
    QSqlQuery q(lease.database());
    q.setForwardOnly(true);
    q.exec(kBareSql);
    double sum = 0;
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

VESTREL_BENCH_WALK(BM_DatasetOpenAndWalk, walkDataset, kMillisecond);
VESTREL_BENCH_WALK(BM_BareQueryOpenAndWalk, walkBare, kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchSupport::prepare("bench_data", [] {
            const TestDatabase::Server &server = TestDatabase::server();
            TestDatabase::execAsRoot(QStringLiteral(
                "DROP TABLE IF EXISTS vestrel35_clientes.bench_itens;"
                "CREATE TABLE vestrel35_clientes.bench_itens (id BIGINT NOT NULL PRIMARY KEY, Cli_ID BIGINT NOT NULL,"
                " nome VARCHAR(100) NOT NULL, valor DOUBLE NULL, data DATE NULL, hora TIME NULL, obs VARCHAR(200) NULL,"
                " KEY ix_bench (Cli_ID, id)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;"
                "INSERT INTO vestrel35_clientes.bench_itens SELECT seq, 1, CONCAT('Paciente número ', seq), seq * 1.25,"
                " DATE_ADD('2024-01-01', INTERVAL seq % 365 DAY), SEC_TO_TIME(seq % 86400),"
                " IF(seq % 3 = 0, NULL, 'Observação de teste') FROM seq_1_to_10000;"));
            g_connection = std::make_unique<DbConnection>();
            DbConnectionSettings s;
            s.socket = server.socket;
            s.user = QString::fromUtf8(VestrelConstants::VESTREL_DB_USER);
            s.password = QString::fromUtf8(VestrelConstants::VESTREL_DB_PASSWORD);
            s.database = QStringLiteral("vestrel35_clientes");
            s.compress = false;
            g_connection->setSettings(s);
            g_connection->connectToServer();
        }))
        return 0;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    walkDataset();
    walkBare();
    const double dataset = BenchSupport::bestOf(10, walkDataset);
    const double bare = BenchSupport::bestOf(10, walkBare);
    std::printf("10,000 rows, best of 10: Dataset %.2f ms, bare QSqlQuery %.2f ms, ratio %.2fx (goal 1.5x)\n",
                dataset, bare, dataset / bare);

    g_connection.reset();
    BenchSupport::finish(nullptr);
    return 0;
}
