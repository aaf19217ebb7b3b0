// The older lots over 1,000,000 generated appointments with 5,000 released guides of one
// operator: the free-guide list (dsTISSSADT) and the guide list of a 100-guide lot (dsTISSSADTPesq)
// read through the data module's datasets, every column walked, against bare indexed QSqlQuery
// SELECTs of the same rows and columns. Prints the times and the ratios; nothing is asserted.
#include "BenchSupport.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// Compares, for two guide lists, the cost of a dataset's open and full column walk with the same
// SELECT run bare. The walk functions reach the database through the shared DmClinica, so main
// runs the preparation before it calls them. Each list is then measured twice: by the registered
// benchmarks, and by best-of-20 timings that give the printed ratios. The dataset walks also leave
// their row counts in two globals for that printout.
DbConnection *connection() { return DmClinica->UniConnectionCliente; }

// The lists' statements with the benchmark's values written in.
const QString kLivresBare = QStringLiteral(
    "SELECT C.Cli_ID, C.Con_Codigo, C.Con_NumGuia, C.Con_Data, C.Con_TotalGeral, P.Pac_Nome, M.Med_Nome, "
    "C.Pac_Matricula FROM vestrel35_clientes.consulta C "
    "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
    "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = C.Med_ID WHERE C.Cli_ID=1 AND C.Op_ID=30001 "
    "AND C.Con_Tipo='N' AND C.Con_Status IN ('R','G') AND C.Con_Origem='C' AND C.Con_NumGuia IS NOT NULL "
    "AND TRIM(C.Con_NumGuia)<>'' AND (C.ID_Lote IS NULL OR C.ID_Lote=0) AND C.Con_LiberaLote='L' "
    "ORDER BY P.Pac_Nome");
// The 1 and 9000001 must stay equal to pCLIID and pIDLote in walkDoLote, or the two sides would
// time different rows. cad_medicos is joined twice, by Med_ID and by Med_IDSolicitante, hence the
// alias on the second name. The LEFT JOINs keep a guide whose patient, doctor or operator has no
// match.
const QString kDoLoteBare = QStringLiteral(
    "SELECT C.*, P.Pac_Nome, M.Med_Nome, MS.Med_Nome AS Med_NomeSolicitante, O.Op_Nome, O.Op_Fantasia, "
    "O.Op_RegANS, O.Op_CNPJ, O.Op_CodOP FROM vestrel35_clientes.consulta C "
    "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
    "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = C.Med_ID "
    "LEFT JOIN vestrel35_clientes.cad_medicos MS ON MS.Med_ID = C.Med_IDSolicitante "
    "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = C.Op_ID "
    "WHERE C.Cli_ID=1 AND C.ID_Lote=9000001 ORDER BY P.Pac_Nome");

// Filled through the pointer given to sumColumns, so the printed row counts come from the dataset
// side; the bare walks do not touch them.
int g_livres = 0, g_doLote = 0;

// Closing first makes every run pay for a new open with these parameters, whose values mirror the
// Cli_ID, Op_ID and Con_Origem written in kLivresBare.
double walkLivres()
{
    CatalogDataset &ds = *DmClinica->dsTISSSADT;
    ds.close();
    ds.setParam(QStringLiteral("pCLIID"), 1);
    ds.setParam(QStringLiteral("pOPID"), 30001);
    ds.setParam(QStringLiteral("pConOrigem"), QStringLiteral("C"));
    ds.open();
    return BenchSupport::sumColumns(ds, &g_livres);
}

double walkDoLote()
{
    CatalogDataset &ds = *DmClinica->dsTISSSADTPesq;
    ds.close();
    ds.setParam(QStringLiteral("pCLIID"), 1);
    ds.setParam(QStringLiteral("pIDLote"), 9000001);
    ds.open();
    return BenchSupport::sumColumns(ds, &g_doLote);
}

double walkLivresBare()
{
    return BenchSupport::walkBare(*connection(), {kLivresBare});
}

double walkDoLoteBare()
{
    return BenchSupport::walkBare(*connection(), {kDoLoteBare});
}

VESTREL_BENCH_WALK(BM_LivresDataset, walkLivres, kMillisecond);
VESTREL_BENCH_WALK(BM_LivresQSqlQuery, walkLivresBare, kMillisecond);
VESTREL_BENCH_WALK(BM_DoLoteDataset, walkDoLote, kMillisecond);
VESTREL_BENCH_WALK(BM_DoLoteQSqlQuery, walkDoLoteBare, kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the data module holds the shared images
    // When prepare returns false the program ends with exit code 0 before any walk uses the data
    // module.
    if (!BenchSupport::prepare("bench_olderlots", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_AGENDA_DIR "/gera-consultas.sql"),
                                   "1,000,000 appointments");
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_LOTES_DIR "/gera-lotes.sql"),
                                   "5,000 released guides and a lot of 100");
            BenchSupport::openClinic();
        }))
        return 0;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // One untimed pass of each walk keeps first-run costs out of the timings below.
    walkLivres();
    walkLivresBare();
    walkDoLote();
    walkDoLoteBare();
    const double livres = BenchSupport::bestOf(20, walkLivres);
    const double livresBare = BenchSupport::bestOf(20, walkLivresBare);
    const double doLote = BenchSupport::bestOf(20, walkDoLote);
    const double doLoteBare = BenchSupport::bestOf(20, walkDoLoteBare);
    // The ratio is dataset time over bare time: 30 ms against 20 ms prints 1.50x, within the goal.
    std::printf("free guides (%d rows), best of 20: dataset %.2f ms, bare QSqlQuery %.2f ms, ratio %.2fx (goal 2x)\n",
                g_livres, livres, livresBare, livres / livresBare);
    std::printf("a lot's guides (%d rows), best of 20: dataset %.2f ms, bare QSqlQuery %.2f ms, ratio %.2fx (goal 2x)\n",
                g_doLote, doLote, doLoteBare, doLote / doLoteBare);

    BenchSupport::finish(connection());
    return 0;
}
