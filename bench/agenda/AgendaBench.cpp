// The agenda over 1,000,000 generated appointments: one doctor's day read through the
// listing dataset (CALL sp_agendaconsultalistav4, rows held and every column walked) against a
// bare indexed QSqlQuery of the same rows and columns, and the agenda's whole search (listing,
// free days, blocks, holidays, occupied days, counters, waiting list). Prints the times and the
// ratio; nothing is asserted.
#include "AgendaCalculos.h"
#include "AgendaSql.h"
#include "BenchSupport.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSession.h"

#include <QGuiApplication>
#include <QDate>

#include <algorithm>
#include <cstdio>

namespace {

// The doctor and day are shared by the listing, the bare query and the whole search, so a change
// here moves all three measurements together.
constexpr qint64 kMedico = 900050;
const QDate kDia(2025, 6, 2);

// The listing's own SELECT, with the values written in: the same rows and columns.
QString bareSql()
{
    // The C and T in the status filter are the values walkListing passes as pConStatus and
    // pConStatus2. Change them in both places, or the ratio compares different rows. The first arg
    // fills the doctor and the second the day, as 2025-06-02.
    return QStringLiteral(
               "SELECT C.Cli_ID, C.Con_Codigo, C.Con_Data AS COn_Data, C.Med_ID, C.Con_Hora, C.Con_Status, "
               "C.Pac_Codigo, C.Con_Tipo, C.Op_ID, C.Con_PriVez, C.Con_repasse, C.Con_RepasseParticular, "
               "C.ID_Lote AS ID_lote, C.Con_FatFinaliz, C.Con_Observ, C.Con_Encaixe, C.Con_Origem, "
               "C.Con_Data_Horario, P.Pac_Nome, O.Op_Fantasia, P.Pac_Fone1, P.Pac_Fone2, B.Cbo_Descricao, "
               "O.Op_Particular, C.Cbo_Codigo, C.ConHoraPresente, C.ConHoraInicioAtendimento, "
               "C.ConHoraFimAtendimento, C.Con_Cirurgia, C.con_ref, C.con_codigoref, "
               "CASE C.Con_Origem WHEN 'C' THEN 'Consulta' WHEN 'E' THEN 'Exame' WHEN 'I' THEN 'Cirurgia' "
               "ELSE 'Nenhuma' END AS `Tipo`, "
               "CASE C.Con_PriVez WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Não' ELSE ' ' END AS `Primeira Vez`, "
               "CASE C.Con_Tipo WHEN 'N' THEN 'Normal' WHEN 'R' THEN 'Retorno' ELSE ' ' END AS `Tipo de Atendimento`, "
               "TIMESTAMPDIFF(YEAR, P.Pac_Nascimento, CURDATE()) AS `Idade`, O.Op_versaoTiss, O.Op_SomenteGuiaSADT, "
               "C.PelaInternet, CASE A.ada_Espera WHEN 'S' THEN 'SIM' WHEN 'N' THEN 'NÃO' ELSE ' ' END "
               "AS `Aguarda desistência?`, S.Seq_Numero AS `Ordem Chegada` "
               "FROM vestrel35_clientes.consulta C "
               "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = C.Cli_ID AND P.Pac_Codigo = C.Pac_Codigo "
               "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID "
               "LEFT JOIN vestrel35_clientes.tiss_cbo B ON B.Cbo_Codigo = C.Cbo_Codigo "
               "LEFT JOIN vestrel35_clientes.aguarda_desistencia_agenda A ON A.Cli_ID = C.Cli_ID "
               "AND A.Con_Codigo = C.Con_Codigo "
               "LEFT JOIN vestrel35_clientes.lista_sequenciachegada S ON S.Cli_ID = C.Cli_ID "
               "AND S.Con_Codigo = C.Con_Codigo "
               "WHERE C.Cli_ID = 1 AND C.Med_ID = %1 AND C.Con_Data = '%2' AND C.Con_Status NOT IN ('G', 'C', 'T') "
               "ORDER BY C.Con_Hora, C.Con_Codigo")
        .arg(kMedico)
        .arg(kDia.toString(Qt::ISODate));
}

// Looks the pointer up at each call, so no copy is taken during static initialisation, before main
// has run.
DbConnection *connection() { return DmClinica->UniConnectionCliente; }

// Row count left by the latest walkListing, including the one inside wholeSearch; main prints it
// and walkBare does not touch it.
int g_rows = 0;

double walkListing()
{
    CatalogDataset &ds = *DmClinica->dsAgendaConsulta;
    // The dataset is shared and stays open after a walk, so each round closes it first and the
    // listing is read again with the parameters set below.
    ds.close();
    ds.setParam(QStringLiteral("pCliID"), 1);
    ds.setParam(QStringLiteral("pMedID"), kMedico);
    ds.setParam(QStringLiteral("pConData"), kDia);
    ds.setParam(QStringLiteral("pConStatus"), QStringLiteral("C"));
    ds.setParam(QStringLiteral("pConStatus2"), QStringLiteral("T"));
    ds.open();
    return BenchSupport::sumColumns(ds, &g_rows);
}

double walkBare()
{
    // The SQL text is built inside the timed walk, so its formatting counts towards the bare time.
    return BenchSupport::walkBare(*connection(), {bareSql()});
}

// Steps 5 to 9 of the agenda's search, on the data module's and the form's datasets.
double wholeSearch()
{
    // The sum mixes column values, row counts and the counters' total. It means nothing as a
    // figure and only gathers a result from each step.
    double sum = walkListing();
    CatalogDataset &livre = *DmClinica->dsAgendaDiaLivre;
    livre.close();
    livre.setParam(QStringLiteral("pCliID"), 1);
    livre.setParam(QStringLiteral("pMedID"), kMedico);
    livre.setParam(QStringLiteral("pConData"), kDia);
    livre.open();
    sum += livre.recordCount();

    // Each call builds its own dataset and destroys it on return, so construction and SQL setup
    // are part of the search time. Only the row count outlives it.
    const auto own = [&](const QString &sql, const QList<QPair<QString, QVariant>> &params) {
        Dataset ds(connection());
        DatasetSql::setSql(ds, sql);
        for (const auto &p : params)
            ds.setParam(p.first, p.second);
        ds.open();
        return ds.recordCount();
    };
    sum += own(AgendaSql::agendaBloqueioMeses, {{"pCliID", 1}, {"pMedID", kMedico}, {"pData", kDia}});
    sum += own(AgendaSql::feriados, {{"pCliID", 1}, {"pCliID2", 0}, {"pAno", kDia.year()}});
    // The parameters of this statement carry an underscore, pCli_ID and pMed_ID, unlike those of
    // its neighbours; the names must match the SQL text.
    sum += own(AgendaSql::agendaOcupadaAno, {{"pCli_ID", 1}, {"pMed_ID", kMedico}, {"pData", kDia}});

    CatalogDataset &soma = *DmClinica->dsSomaAgenda;
    soma.close();
    soma.setParam(QStringLiteral("pCliID"), 1);
    soma.setParam(QStringLiteral("pMedID"), kMedico);
    soma.setParam(QStringLiteral("pConData"), kDia);
    soma.open();
    // The counters are computed from the rows just read, so the dataset has to be open by now.
    sum += double(Agenda::AgendaCounters::fromRows(soma).total());

    // The day goes in as ISO text here, while the other steps pass the QDate or just its year.
    sum += own(AgendaSql::consultaEspera,
               {{"pCliID", 1}, {"pMedID", kMedico}, {"pDataID", kDia.toString(Qt::ISODate)}});
    return sum;
}

// These three run through the benchmark library; main times the same functions again itself,
// because the ratio needs two results side by side.
VESTREL_BENCH_WALK(BM_ListagemDataset, walkListing, kMillisecond);
VESTREL_BENCH_WALK(BM_ListagemQSqlQuery, walkBare, kMillisecond);
VESTREL_BENCH_WALK(BM_PesquisaCompleta, wholeSearch, kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the data module holds the shared images
    // When prepare returns false the program ends with 0, so a run without its preparation does
    // not count as failed.
    if (!BenchSupport::prepare("bench_agenda", [&] {
            // The appointments are generated before the clinic is opened.
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_AGENDA_DIR "/gera-consultas.sql"),
                                   "1,000,000 appointments");
            BenchSupport::openClinic();
        }))
        return 0;

    // Initialize takes the library's own flags out of argv and must come before the benchmarks
    // run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // One untimed walk of each keeps first-use costs out of the rounds below.
    walkListing();
    walkBare();
    const double listing = BenchSupport::bestOf(20, walkListing);
    const double bare = BenchSupport::bestOf(20, walkBare);
    const double search = BenchSupport::bestOf(20, wholeSearch);
    // The ratio divides the two best times: 6.00 ms against 4.00 ms would print 1.50x, within the
    // goal.
    std::printf("one doctor's day (%d rows of 1,000,000), best of 20: listing dataset %.2f ms, bare QSqlQuery "
                "%.2f ms, ratio %.2fx (goal 2x); whole search %.2f ms\n",
                g_rows, listing, bare, listing / bare, search);

    BenchSupport::finish(connection());
    return 0;
}
