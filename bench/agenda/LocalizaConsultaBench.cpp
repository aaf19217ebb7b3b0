// The appointment search ("Localizar") over the agenda's 1,000,000 generated appointments and
// their 50,000 patients: a rare name and a common three-letter text, each through
// dsPesquisaConsulta (opened, rows held and every column walked) against a bare QSqlQuery of the
// same rows and columns. Prints the times, the ratio and the plan; nothing is asserted.
#include "Dataset.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSession.h"
#include "frmLocalizaConsulta.h"

#include <QElapsedTimer>
#include <QFile>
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
    double sum = 0;
    int rows = 0;
    const int columns = ds.fieldCount();
    for (ds.first(); !ds.eof(); ds.next(), ++rows)
        for (int i = 0; i < columns; ++i)
            sum += ds.field(i).value().toString().size();
    g_rows = rows;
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
    DbConnection::Lease lease(*connection());
    QSqlQuery q(lease.database());
    q.setForwardOnly(true);
    q.exec(bareSql(texto));
    double sum = 0;
    const int columns = q.record().count();
    while (q.next())
        for (int i = 0; i < columns; ++i)
            sum += q.value(i).toString().size();
    return sum;
}

template <typename Walk>
double bestOf(int runs, Walk walk)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        volatile double s = walk();
        (void)s;
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the data module holds the shared images
    try {
        TestDatabase::server();
        QFile gerador(QStringLiteral(VESTREL_BENCH_AGENDA_DIR "/gera-consultas.sql"));
        if (!gerador.open(QIODevice::ReadOnly))
            throw std::runtime_error("gera-consultas.sql not found");
        QElapsedTimer t;
        t.start();
        for (const QString &sql : QString::fromUtf8(gerador.readAll()).split(QStringLiteral(";\n")))
            if (!sql.trimmed().isEmpty())
                TestDatabase::execAsRoot(sql);
        std::printf("generated 1,000,000 appointments in %.1f s\n", double(t.elapsed()) / 1000);
        TestSession::dataModule();
        connection()->connectToServer();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_localiza: no database server available (%s); skipped\n", e.what());
        TestEnvironment::runShutdownHooks();
        return 0;
    }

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
        const double ds = bestOf(c.runs, [&] { return walkDataset(c.texto); });
        const double bare = bestOf(c.runs, [&] { return walkBare(c.texto); });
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

    connection()->disconnectFromServer();
    TestEnvironment::runShutdownHooks();
    return 0;
}
