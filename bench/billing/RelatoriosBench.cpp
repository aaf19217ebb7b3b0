// The billing reports over 1,000,000 generated appointments with 3.x lines, 200,000 4.00 guides and
// 20,000 lots: the month per operator with its totals line (one statement) on both bases, and one
// day's attendance of one doctor and of every doctor, read through datasets as the reports run
// them, against bare indexed QSqlQuery SELECTs of the same rows (the month's lots and guides with
// every value the report sums, the day's appointments with their lines). Prints the times and the
// ratios; nothing is asserted.
#include "BenchSupport.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "RelatoriosFaturamentoSql.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace R = RelatoriosFaturamento;

namespace {

// DmClinica is dereferenced at each call, so a call is valid only once it is set: main makes its
// calls after prepare() has returned. Reports and bare reads share this one connection, so the
// ratio does not mix two sessions.
DbConnection *connection() { return DmClinica->UniConnectionCliente; }

// The bare side repeats these two values as text: '2025-06-10' in DIA_FILTRO and 900007 in
// kDiaBareUm. Change both places together, or the two sides read different rows and the ratio
// means nothing.
const QDate kDia(2025, 6, 10);
constexpr qint64 kMedico = 900007;

// One timed report run: builds a dataset, sets the SQL, binds the parameters, opens it and walks
// the rows. All of this is inside the measured time, as a user opening the report would wait for
// it. The sum is returned so that the values read are put to use, and the row count goes out
// through rows.
double abre(const QString &sql, const QVariantMap &p, int *rows)
{
    Dataset ds(connection());
    DatasetSql::setSql(ds, sql);
    // Parameters are bound by name, so the map's key order does not matter; they need the SQL in
    // place first and must be set before open().
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    return BenchSupport::sumColumns(ds, rows);
}

// Row counts left by the latest run of each report. They are at file scope because the timed
// functions take no arguments, which is the shape linha() accepts for both sides.
int g_mes0 = 0, g_mes1 = 0, g_dia = 0, g_todos = 0;

// as the report opens it: the lines per operator, each with the totals line
double mes(R::Base base, int *rows)
{
    return abre(R::porOperadora(base), R::parametrosMes(1, 6, 2025), rows);
}
// Both month reports ask for clinic 1 and June 2025, the same clinic and range that kMes0Bare and
// kMes1Bare spell out; only the date that places a guide in the month differs.
double mes0() { return mes(R::Base::DataLote, &g_mes0); }
double mes1() { return mes(R::Base::DataProcedimento, &g_mes1); }
// The last flag goes to both the SQL and its parameters, and the two must agree: false reads the
// one doctor given, true reads every doctor and passes 0 as the doctor.
double dia() { return abre(R::atendimento(false), R::parametrosAtendimento(1, kDia, kMedico, false), &g_dia); }
double todos() { return abre(R::atendimento(true), R::parametrosAtendimento(1, kDia, 0, true), &g_todos); }

// The same rows read bare: the month's lots with their guides' values, ungrouped.
const QStringList kMes0Bare = {
    QStringLiteral(
        "SELECT C.Op_ID, C.Con_TotalGeral, C.Rec_ValorFinal, C.Con_TotalGeral_Glosa "
        "FROM vestrel35_clientes.lotes_cabecalho L JOIN vestrel35_clientes.consulta C ON C.ID_Lote = L.Lot_Cod "
        "WHERE L.Cli_ID=1 AND L.Lot_DataIni >= '2025-06-01' AND L.Lot_DataIni < '2025-07-01' AND C.Cli_ID=1"),
    QStringLiteral(
        "SELECT C.Op_ID, C.Hon_TotalGuia, C.Rec_ValorFinal, C.Rec_ValorGlosa FROM vestrel35_clientes.lotes_cabecalho L "
        "JOIN vestrel35_clientes.guia_honorario C ON C.Hon_Lote = L.Lot_Cod "
        "WHERE L.Cli_ID=1 AND L.Lot_DataIni >= '2025-06-01' AND L.Lot_DataIni < '2025-07-01' AND C.Cli_ID=1"),
    QStringLiteral(
        "SELECT L.OpCodigo, G.VrTotalGerarl, G.GuRecTotRecebido, G.GuTotalGlosa "
        "FROM vestrel35_guias.lotenovopadrao L LEFT JOIN vestrel35_guias.guia_tuss_novopadrao G "
        "ON G.CodigoLote = L.IdLote AND G.Cli_ID = L.Cli_ID WHERE L.Cli_ID=1 AND L.DataGerado >= '2025-06-01' "
        "AND L.DataGerado < '2025-07-01' AND L.LoteSituacao<>'R'"),
};
// The guide's own date picks the rows here, not the lot's. The range is half open: 2025-06-30 at
// any hour is in, 2025-07-01 is out. The > 0 test drops guides with no lot, a null one included.
// The third read uses an inner join for the same end, while its lot-date counterpart has a left
// join and so keeps a lot without guides as one row of nulls.
const QStringList kMes1Bare = {
    QStringLiteral("SELECT C.Op_ID, C.Con_TotalGeral, C.Rec_ValorFinal, C.Con_TotalGeral_Glosa "
                   "FROM vestrel35_clientes.consulta C WHERE C.Cli_ID=1 AND C.Con_Data >= '2025-06-01' "
                   "AND C.Con_Data < '2025-07-01' AND C.ID_Lote > 0"),
    QStringLiteral("SELECT C.Op_ID, C.Hon_TotalGuia, C.Rec_ValorFinal, C.Rec_ValorGlosa "
                   "FROM vestrel35_clientes.guia_honorario C WHERE C.Cli_ID=1 "
                   "AND C.Hon_DataEmissao >= '2025-06-01' AND C.Hon_DataEmissao < '2025-07-01' AND C.Hon_Lote > 0"),
    QStringLiteral("SELECT L.OpCodigo, G.VrTotalGerarl, G.GuRecTotRecebido, G.GuTotalGlosa "
                   "FROM vestrel35_guias.guia_tuss_novopadrao G JOIN vestrel35_guias.lotenovopadrao L "
                   "ON L.IdLote = G.CodigoLote AND L.Cli_ID = G.Cli_ID WHERE G.Cli_ID=1 AND G.GuData >= '2025-06-01' "
                   "AND G.GuData < '2025-07-01' "
                   "AND L.LoteSituacao<>'R'"),
};
// The day's bare reads, with every doctor and with one; the pieces are joined by the compiler.
#define DIA_BASE                                                                                                       \
    "FROM vestrel35_clientes.consulta C "                                                                              \
    "LEFT JOIN vestrel35_clientes.cad_paciente A ON A.Pac_Codigo = C.Pac_Codigo "
// MED is pasted between adjacent literals, so it must itself be a string literal, either empty or
// starting with a space and AND. NOT IN yields null for a null Con_Status, so those appointments
// are left out as well.
#define DIA_FILTRO(MED)                                                                                                \
    " WHERE C.Cli_ID=1 AND C.Con_Data='2025-06-10'" MED                                                                \
    " AND C.Con_Status NOT IN ('C','T','G') AND C.Pac_Codigo IS NOT NULL"
// The day's lines come from three places, one SELECT each: the procedure lines of appointments
// with Con_Origem 'E', the procedure held in the appointment row itself for 'C', and the lines of
// the guides that point back to the appointment through GuRegOrigem. An appointment with three
// lines in consulta_procedimentos gives three rows; one with no line gives none, as those joins
// are inner.
#define DIA_BARE(MED)                                                                                                  \
    QStringList                                                                                                        \
    {                                                                                                                  \
        QStringLiteral("SELECT C.Con_Codigo, C.Con_Hora, A.Pac_Nome, P.Pro_Codigo, P.Pro_Nome, P.Pro_ValorTotal "     \
                       DIA_BASE "JOIN vestrel35_clientes.consulta_procedimentos P ON P.Con_Codigo = C.Con_Codigo"     \
                       DIA_FILTRO(MED) " AND C.Con_Origem='E'"),                                                       \
        QStringLiteral("SELECT C.Con_Codigo, C.Con_Hora, A.Pac_Nome, C.Pro_Codigo, C.Pro_Nome, C.Pro_Valor "           \
                       DIA_BASE DIA_FILTRO(MED) " AND C.Con_Origem='C' AND C.Pro_Codigo IS NOT NULL"),                 \
        QStringLiteral("SELECT C.Con_Codigo, C.Con_Hora, A.Pac_Nome, P.CodigoProcedimento, P.Descricao, P.VrTotal "    \
                       DIA_BASE "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuRegOrigem = C.Con_Codigo "        \
                       "AND G.Cli_ID = 1 JOIN vestrel35_guias.guia_tuss_novopadraoprocedimentos P ON P.GuiID = G.GuID" \
                       DIA_FILTRO(MED) " AND G.GuRegTipo='O' AND G.GuiStatus<>'E'")                                    \
    }
// The doctor's filter is the only difference between the two lists.
const QStringList kDiaBareUm = DIA_BARE(" AND C.Med_ID=900007");
const QStringList kDiaBareTodos = DIA_BARE("");
#undef DIA_BARE
#undef DIA_FILTRO
#undef DIA_BASE

double mes0Bare() { return BenchSupport::walkBare(*connection(), kMes0Bare); }
double mes1Bare() { return BenchSupport::walkBare(*connection(), kMes1Bare); }
double diaBare1() { return BenchSupport::walkBare(*connection(), kDiaBareUm); }
double diaBareTodos() { return BenchSupport::walkBare(*connection(), kDiaBareTodos); }

VESTREL_BENCH_WALK(BM_MesDataLote, mes0, kMillisecond);
VESTREL_BENCH_WALK(BM_MesDataLoteQSqlQuery, mes0Bare, kMillisecond);
VESTREL_BENCH_WALK(BM_MesDataProcedimento, mes1, kMillisecond);
VESTREL_BENCH_WALK(BM_MesDataProcedimentoQSqlQuery, mes1Bare, kMillisecond);
VESTREL_BENCH_WALK(BM_AtendimentoMedico, dia, kMillisecond);
VESTREL_BENCH_WALK(BM_AtendimentoMedicoQSqlQuery, diaBare1, kMillisecond);
VESTREL_BENCH_WALK(BM_AtendimentoTodos, todos, kMillisecond);
VESTREL_BENCH_WALK(BM_AtendimentoTodosQSqlQuery, diaBareTodos, kMillisecond);

// Times one report against its bare read and prints the fastest run of each. rows is taken by
// value, so the report must have run once before the call for its count to be known.
void linha(const char *oque, int rows, double (*rel)(), double (*bare)())
{
    // the two sides take turns, so a burst of load on the shared machine falls on both
    const BenchSupport::InTurns t = BenchSupport::inTurns(20, rel, bare);
    // The minimum is used because other load can only lengthen a run. A report at 30 ms against a
    // bare read at 20 ms prints 1.50x, within the goal of 2x; a higher ratio is printed just the
    // same and does not change the exit code.
    const double a = t.minA, b = t.minB;
    std::printf(
        "%s (%d rows), best of 20 taking turns: report %.2f ms, bare QSqlQuery %.2f ms, ratio %.2fx (goal 2x)\n", oque,
        rows, a, b, a / b);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the data module holds the shared images
    // When prepare() returns false the program ends with 0, so a bench that could not be set up
    // does not count as a failure. Inside, the clinic is opened last, after both scripts have
    // filled the tables.
    if (!BenchSupport::prepare("bench_relatorios", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_AGENDA_DIR "/gera-consultas.sql"),
                                   "1,000,000 appointments");
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_BILLING_DIR "/gera-relatorios.sql"),
                                   "3.x lines, 20,000 lots and 200,000 4.00 guides");
            BenchSupport::openClinic();
        }))
        return 0;

    // Initialize takes the library's own flags out of argv, so it has to come before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // The plan is asked for as plain text with nothing bound, so each placeholder is replaced by a
    // literal. They are the values for clinic 1 and June 2025, so the plan is that of the query
    // just timed.
    BenchSupport::printPlan(*connection(), R::porOperadora(R::Base::DataProcedimento)
                                               .replace(QStringLiteral(":pCliID"), QStringLiteral("1"))
                                               .replace(QStringLiteral(":pDe"), QStringLiteral("'2025-06-01'"))
                                               .replace(QStringLiteral(":pAte"), QStringLiteral("'2025-07-01'")));
    for (const QString &bare : kMes1Bare) // the indexes the bare side reads
        BenchSupport::printPlan(*connection(), bare);
    // One run of each report fills its row counter before linha() copies it. The benchmarks cannot
    // be relied on for this: a filter on the command line may have skipped them, which would leave
    // the count at 0.
    mes0();
    mes1();
    dia();
    todos();
    linha("month by lot date", g_mes0, mes0, mes0Bare);
    linha("month by procedure date", g_mes1, mes1, mes1Bare);
    linha("one doctor's day", g_dia, dia, diaBare1);
    linha("every doctor's day", g_todos, todos, diaBareTodos);

    BenchSupport::finish(connection());
    return 0;
}
