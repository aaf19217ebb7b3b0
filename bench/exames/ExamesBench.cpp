// A patient's exams list over 1,000,000 generated appointments: the form's statement read
// through its Dataset (rows held, every column walked) against a bare forward-only QSqlQuery of
// the same statement. Prints the times and the ratio (goal 2x); nothing is asserted.
#include "BenchSupport.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSession.h"
#include "frmListagemExames.h"

#include <QApplication>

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
    TListagemExames::preparaProcedimentos(ds);
    ds.setParam(QStringLiteral("pCliID"), 1);
    ds.setParam(QStringLiteral("pPacCodigo"), kPaciente);
    ds.open();
    return BenchSupport::sumColumns(ds, &g_rows);
}

QString bareSql()
{
    Dataset ds(connection());
    TListagemExames::preparaProcedimentos(ds);
    ds.setParam(QStringLiteral("pCliID"), 1);
    ds.setParam(QStringLiteral("pPacCodigo"), kPaciente);
    return DatasetSql::expandedSql(ds);
}

double walkBare()
{
    static const QString sql = bareSql();
    return BenchSupport::walkBare(*connection(), {sql});
}

VESTREL_BENCH_WALK(BM_ExamesDataset, walkDataset, kMillisecond);
VESTREL_BENCH_WALK(BM_ExamesQSqlQuery, walkBare, kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the data module holds the shared images
    if (!BenchSupport::prepare("bench_exames", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_EXAMES_DIR "/gera-exames.sql"),
                                   "1,000,000 appointments");
            BenchSupport::openClinic();
        }))
        return 0;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    walkDataset();
    walkBare();
    const double viaDataset = BenchSupport::bestOf(20, walkDataset);
    const double bare = BenchSupport::bestOf(20, walkBare);
    std::printf("exams list of one patient (%d rows shown, about 2,850 lines of 1,000,000 appointments), best of 20: "
                "form's dataset %.2f ms, bare QSqlQuery %.2f ms, ratio %.2fx (goal 2x)\n",
                g_rows, viaDataset, bare, viaDataset / bare);

    BenchSupport::finish(connection());
    return 0;
}
