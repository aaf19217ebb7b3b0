// The patient search (dsVestrelPaciente: by name prefix or by record number, 20 at most) over
// 1,000,000 generated patients of five clinics: a common prefix, a rare prefix and a record
// number, each opened through the catalogue dataset (rows held, every column walked) against the
// bare indexed SELECT of the same prefix or code through a forward-only QSqlQuery. Prints the
// times, the ratio and the plan; nothing is asserted.
#include "BenchSupport.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

DbConnection *connection()
{
    return DmClinica->UniConnectionCliente;
}

struct Caso
{
    const char *nome;
    QVariant padrao; // the name pattern (null: a search by code)
    qint64 codigo;   // -1: a search by name
};

int g_rows = 0;

double walkDataset(const Caso &c)
{
    CatalogDataset &ds = *DmClinica->dsVestrelPaciente;
    ds.close();
    DatasetSql::restoreDefinition(ds);
    ds.setParam(QStringLiteral("pCLIID"), 1);
    ds.setParam(QStringLiteral("pPacNome"), c.padrao);
    ds.setParam(QStringLiteral("pPacCodigo"), c.codigo);
    ds.setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    ds.open();
    const double sum = BenchSupport::sumColumns(ds, &g_rows);
    ds.close();
    return sum;
}

// The bare indexed SELECT: the name prefix alone, or the code alone.
QString bareSql(const Caso &c)
{
    const QString base = QStringLiteral("SELECT * FROM vestrel35_clientes.cad_paciente WHERE Cli_ID=1 AND Pac_Status='A' ");
    if (c.codigo >= 0)
        return base + QStringLiteral("AND Pac_Codigo=%1").arg(c.codigo);
    return base + QStringLiteral("AND Pac_Nome LIKE ") + connection()->formatValue(c.padrao)
        + QStringLiteral(" ORDER BY Pac_Nome LIMIT 20");
}

double walkBare(const Caso &c)
{
    return BenchSupport::walkBare(*connection(), {bareSql(c)});
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the data module holds the shared images
    if (!BenchSupport::prepare("bench_pacientes", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_PACIENTES_DIR "/gera-pacientes.sql"),
                                   "1,000,000 patients of 5 clinics");
            BenchSupport::openClinic();
        }))
        return 0;

    const int runs = 20;
    for (const Caso &c : {Caso{"common prefix \"Maria\"", QStringLiteral("Maria%"), -1},
                          Caso{"rare prefix \"Zuleica\"", QStringLiteral("Zuleica%"), -1},
                          Caso{"record number 2500005", QVariant(), 2500005}}) {
        CatalogDataset &p = *DmClinica->dsVestrelPaciente;
        DatasetSql::restoreDefinition(p);
        p.setParam(QStringLiteral("pCLIID"), 1);
        p.setParam(QStringLiteral("pPacNome"), c.padrao);
        p.setParam(QStringLiteral("pPacCodigo"), c.codigo);
        p.setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
        const QString search = DatasetSql::expandedSql(p);
        walkDataset(c);
        walkBare(c);
        const double ds = BenchSupport::bestOf(runs, [&] { return walkDataset(c); });
        const double bare = BenchSupport::bestOf(runs, [&] { return walkBare(c); });
        const double same = BenchSupport::bestOf(runs, [&] { return BenchSupport::walkBare(*connection(), {search}); });
        std::printf("patient search, %s (%d rows), best of %d: dsVestrelPaciente %.3f ms, bare indexed SELECT %.3f ms, "
                    "ratio %.2fx (goal <= 2x); the search's own statement through a bare QSqlQuery %.3f ms\n",
                    c.nome, g_rows, runs, ds, bare, ds / bare, same);
        BenchSupport::printPlan(*connection(), search);
    }

    BenchSupport::finish(connection());
    return 0;
}
