// The appointment search ("Localizar") over the agenda's 1,000,000 generated appointments and
// their 50,000 patients: a rare name, a common three-letter text and a two-letter prefix, each
// through the form's search on dsPesquisaConsulta (the way of reading chosen, at most 500 rows
// held and every column walked) against a bare QSqlQuery of the statement it chose. Prints the
// times, the ratio and the plan; then the plan of each way of reading, with the index each table
// is read through beside the one it is meant to use. Nothing is asserted.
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
#include <QHash>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>

namespace {

DbConnection *connection()
{
    return DmClinica->UniConnectionCliente;
}

int g_rows = 0;

double walkDataset(const QString &texto)
{
    CatalogDataset &ds = *DmClinica->dsPesquisaConsulta;
    frmLocalizaConsulta::pesquisa(ds, 1, texto);
    const double sum = BenchSupport::sumColumns(ds, &g_rows);
    ds.close();
    return sum;
}

// The statement of the way of reading, with its values written in.
QString bareSql(const QString &texto, frmLocalizaConsulta::Percurso percurso)
{
    const QString padrao = frmLocalizaConsulta::padraoPesquisa(texto);
    QString sql = frmLocalizaConsulta::sqlPesquisa(percurso);
    sql.replace(QStringLiteral(":pCliID"), QStringLiteral("1"));
    sql.replace(QStringLiteral(":pConStatus"), QStringLiteral("'Z'"));
    sql.replace(QStringLiteral(":pPacNome"), connection()->formatValue(padrao));
    sql.replace(QStringLiteral(":pLimite"), QString::number(frmLocalizaConsulta::LimiteConsultas + 1));
    return sql;
}

// The statement the search chose, with its values written in.
QString bareSql(const QString &texto)
{
    return bareSql(texto,
                   frmLocalizaConsulta::percursoPara(*connection(), 1, frmLocalizaConsulta::padraoPesquisa(texto)));
}

// The plan of one way of reading: per table, the index the server reads it through and the one
// meant for it.
void printIndexes(const char *nome, const QString &sql, const QList<std::pair<QString, QString>> &esperados)
{
    std::printf("EXPLAIN of the search read %s:\n", nome);
    BenchSupport::printPlan(*connection(), sql);
    QSqlQuery plan = connection()->exec(QStringLiteral("EXPLAIN ") + sql);
    QHash<QString, QString> chave;
    while (plan.next())
        chave.insert(plan.value(QStringLiteral("table")).toString(), plan.value(QStringLiteral("key")).toString());
    for (const auto &[tabela, indice] : esperados)
        std::printf("  index of %s: %s (meant: %s) %s\n", qPrintable(tabela), qPrintable(chave.value(tabela)),
                    qPrintable(indice), chave.value(tabela) == indice ? "as meant" : "NOT AS MEANT");
}

double walkBare(const QString &sql)
{
    return BenchSupport::walkBare(*connection(), {sql});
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
    for (const Caso &c : {Caso{"rare name", QStringLiteral("Paciente de Teste 12345"), 10},
                          Caso{"common three letters", QStringLiteral("Tes"), 10},
                          Caso{"two letters (prefix)", QStringLiteral("Pa"), 10}}) {
        const QString padrao = frmLocalizaConsulta::padraoPesquisa(c.texto);
        const bool porData =
            frmLocalizaConsulta::percursoPara(*connection(), 1, padrao) == frmLocalizaConsulta::Percurso::PorData;
        const QString sql = bareSql(c.texto);
        walkDataset(c.texto);
        walkBare(sql);
        const double ds = BenchSupport::bestOf(c.runs, [&] { return walkDataset(c.texto); });
        const double bare = BenchSupport::bestOf(c.runs, [&] { return walkBare(sql); });
        std::printf("search of a %s (\"%s\", read %s, %d rows listed), best of %d: dsPesquisaConsulta (choice of the "
                    "way included) %.2f ms, bare QSqlQuery of the same statement %.2f ms, ratio %.2fx (goal <= 2x; "
                    "<= 1000 ms common, <= 3000 ms rare)\n",
                    c.nome, qPrintable(c.texto), porData ? "by date" : "by patient", g_rows, c.runs, ds, bare,
                    ds / bare);
        BenchSupport::printPlan(*connection(), sql);
    }

    using frmLocalizaConsulta::Percurso;
    const QString rara = QStringLiteral("Paciente de Teste 12345");
    printIndexes("by patient", bareSql(rara, Percurso::PorPaciente),
                 {{QStringLiteral("P"), QLatin1String(frmLocalizaConsulta::IndiceNomesPacientes)},
                  {QStringLiteral("C"), QLatin1String(frmLocalizaConsulta::IndiceConsultasPaciente)}});
    printIndexes("by date", bareSql(rara, Percurso::PorData),
                 {{QStringLiteral("C"), QLatin1String(frmLocalizaConsulta::IndiceConsultasData)},
                  {QStringLiteral("P"), QStringLiteral("PRIMARY")}});

    BenchSupport::finish(connection());
    return 0;
}
