// The billing worklist's searches of the day over 1,000,000 generated guides (gera-faturamento.sql):
// a month's "Não Faturadas", a patient, a lot number and one operator's "Todas", each through the
// worklist's query, list and totals against a bare forward-only read of the same statement's rows.
// Prints the times and the ratios (goal 2x); nothing is asserted.
#include "BenchSupport.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "FaturaGuiasExibicao.h"
#include "FaturaGuiasPesquisa.h"
#include "TestSession.h"

#include <QGuiApplication>

#include <cstdio>

using namespace FaturaGuias;

namespace {

DbConnection *connection()
{
    return DmClinica->UniConnectionCliente;
}

struct Busca
{
    const char *nome;
    Campos campos;
    Etapa etapa;
};

const Busca kBuscas[] = {
    {"a month's not billed guides", {.dataIni = "01/03/2024", .dataFim = "31/03/2024"}, Etapa::NaoFaturadas},
    {"one patient", {.paciente = "Paciente 0042"}, Etapa::Todas},
    {"one lot", {.lote = "9000004"}, Etapa::Todas},
    {"one operator's guides", {.convenio = "Bem Estar"}, Etapa::Todas},
};

// The worklist's way: query, list, count and total.
double lista(const Consulta &q, int *linhas)
{
    const QList<QVariantMap> l = pesquisa(*connection(), q);
    *linhas = int(l.size());
    return double(totalCentavos(l)) + textoQuantidade(int(l.size())).size() + textoTotal(l).size();
}

// The same statement with its values in place, read bare.
QString expandido(const Consulta &q)
{
    Dataset ds(connection());
    q.aplica(ds);
    return DatasetSql::expandedSql(ds);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the data module's image list holds pixmaps
    if (!BenchSupport::prepare("bench_faturaguias", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_FATURAMENTO_DIR "/gera-faturamento.sql"),
                                   "1,000,000 guides with appointments, lots and receipts over three clinics");
            TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
            connection()->connectToServer();
        }))
        return 0;

    for (const Busca &b : kBuscas) {
        const Consulta q = monta(b.campos, Cobranca::Convenio, b.etapa, 1);
        const QString sql = expandido(q);
        int linhas = 0;
        lista(q, &linhas);
        BenchSupport::walkBare(*connection(), {sql});
        const double nossa = BenchSupport::bestOf(5, [&] { return lista(q, &linhas); });
        const double pura = BenchSupport::bestOf(5, [&] { return BenchSupport::walkBare(*connection(), {sql}); });
        std::printf("worklist search, %s (%d rows), best of 5: query, list and totals %.2f ms, bare read of the "
                    "same statement %.2f ms, ratio %.2fx (goal 2x)\n",
                    b.nome, linhas, nossa, pura, nossa / pura);
        BenchSupport::printPlan(*connection(), sql);
    }

    BenchSupport::finish(connection());
    return 0;
}
