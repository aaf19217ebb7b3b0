// The appointment search ("Localizar") over the agenda's 1,000,000 generated appointments and
// their 50,000 patients: a rare name and a common three-letter text, each through
// dsPesquisaConsulta (opened, rows held and every column walked) against a bare QSqlQuery of the
// same rows and columns. Prints the times, the ratio and the plan; nothing is asserted.
#include "BenchSupport.h"
#include "Dataset.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSession.h"
#include "frmLocalizaConsulta.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>

namespace {

DbConnection *connection()
{
    return DmClinica->UniConnectionCliente;
}

int g_rows = 0;

QString padrao(const QString &texto)
{
    return QLatin1Char('%') + Dataset::escapeLike(texto) + QLatin1Char('%');
}

double walkDataset(const QString &texto)
{
    CatalogDataset &ds = *DmClinica->dsPesquisaConsulta;
    ds.close();
    ds.setSql(frmLocalizaConsulta::sqlPesquisa());
    ds.setParam(QStringLiteral("pCliID"), 1);
    ds.setParam(QStringLiteral("pConStatus"), QStringLiteral("Z"));
    ds.setParam(QStringLiteral("pPacNome"), padrao(texto));
    ds.open();
    const double sum = BenchSupport::sumColumns(ds, &g_rows);
    ds.close();
    return sum;
}

QString bareSql(const QString &texto)
{
    QString sql = frmLocalizaConsulta::sqlPesquisa();
    sql.replace(QStringLiteral(":pCliID"), QStringLiteral("1"));
    sql.replace(QStringLiteral(":pConStatus"), QStringLiteral("'Z'"));
    sql.replace(QStringLiteral(":pPacNome"), connection()->formatValue(padrao(texto)));
    return sql;
}

double walkBare(const QString &texto)
{
    return BenchSupport::walkBare(*connection(), {bareSql(texto)});
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the data module holds the shared images
    if (!BenchSupport::prepare("bench_localiza", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_AGENDA_DIR "/gera-consultas.sql"),
                                   "1,000,000 appointments");
            BenchSupport::openClinic();
        }))
        return 0;

    struct Caso
    {
        const char *nome;
        QString texto;
        int runs;
    };
    for (const Caso &c : {Caso{"rare name", QStringLiteral("Paciente de Teste 12345"), 20},
                          Caso{"common three letters", QStringLiteral("Tes"), 3}}) {
        walkDataset(c.texto);
        walkBare(c.texto);
        const double ds = BenchSupport::bestOf(c.runs, [&] { return walkDataset(c.texto); });
        const double bare = BenchSupport::bestOf(c.runs, [&] { return walkBare(c.texto); });
        std::printf("search of a %s (\"%s\", %d rows), best of %d: dsPesquisaConsulta %.2f ms, bare QSqlQuery "
                    "%.2f ms, ratio %.2fx (goal 2x)\n",
                    c.nome, qPrintable(c.texto), g_rows, c.runs, ds, bare, ds / bare);
        QSqlQuery plan = connection()->exec(QStringLiteral("EXPLAIN ") + bareSql(c.texto));
        while (plan.next()) {
            QStringList cols;
            for (int i = 0; i < plan.record().count(); ++i)
                cols << plan.record().fieldName(i) + QLatin1Char('=') + plan.value(i).toString();
            std::printf("  plan: %s\n", qPrintable(cols.join(QStringLiteral(" "))));
        }
    }

    BenchSupport::finish(connection());
    return 0;
}
