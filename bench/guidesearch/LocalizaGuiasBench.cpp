// The guide search over 1,000,000 generated appointments made 3.x guides and 100,000 fee guides:
// one operator's month ("Todos", the clinic as requester, newest first) through the form's
// statement in a dataset, every column walked, against a bare QSqlQuery of the same rows on the
// same indexes. Prints the times and the ratio; nothing is asserted.
#include "BenchSupport.h"
#include "Dataset.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "GuiasLocalizacao.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

DbConnection *connection() { return DmClinica->UniConnectionCliente; }

// The same rows with the benchmark's values written in.
const QString kBare = QStringLiteral(
    "SELECT C.Con_NumGuia, C.Con_Data, C.Con_Hora, C.Con_Codigo AS Codigo, P.Pac_Nome, M.Med_Nome, C.Con_Origem, "
    "C.Con_TotalGeral, C.Con_LiberaLote, C.ID_Lote, O.Op_Fantasia FROM vestrel35_clientes.consulta C "
    "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
    "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = C.Med_ID "
    "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = C.Op_ID "
    "WHERE C.Cli_ID = 1 AND C.Op_ID = 30001 AND C.Con_Data BETWEEN '2025-06-01' AND '2025-06-30' "
    "AND C.Con_Status = 'R' AND C.Con_Tipo = 'N' AND (C.Con_ContratSolOpCNPJ LIKE '11222333000181%' "
    "OR C.Con_ContratSolOpCNPJ LIKE '100234%') "
    "UNION ALL SELECT H.Hon_NumGuia, H.Hon_DataInicioFat, '', H.Hon_Codigo, P.Pac_Nome, M.Med_Nome, 'H', "
    "H.Hon_TotalGuia, H.Hon_LiberaLote, H.Hon_Lote, O.Op_Fantasia FROM vestrel35_clientes.guia_honorario H "
    "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = H.Pac_Codigo "
    "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = H.Med_ID "
    "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = H.Op_ID "
    "WHERE H.Cli_ID = 1 AND H.Op_ID = 30001 AND H.Hon_DataInicioFat BETWEEN '2025-06-01' AND '2025-06-30' "
    "AND H.Con_Tipo = 'N' ORDER BY Con_Data DESC, Pac_Nome, Codigo, Con_Origem");

int g_linhas = 0;

GuiasLocalizacao::Filtro filtro()
{
    GuiasLocalizacao::Filtro f;
    f.cliId = 1;
    f.cliCnpj = QStringLiteral("11222333000181");
    f.opId = 30001;
    f.opCodOP = QStringLiteral("100234");
    f.mesAno = QStringLiteral("06/2025");
    return f;
}

double walkForm()
{
    Dataset ds(connection());
    GuiasLocalizacao::abre(ds, GuiasLocalizacao::principal(filtro()));
    return BenchSupport::sumColumns(ds, &g_linhas);
}

double walkBare()
{
    return BenchSupport::walkBare(*connection(), {kBare});
}

VESTREL_BENCH_WALK(BM_LocalizaGuiasDataset, walkForm, kMillisecond);
VESTREL_BENCH_WALK(BM_LocalizaGuiasQSqlQuery, walkBare, kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the data module holds the shared images
    if (!BenchSupport::prepare("bench_guidesearch", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_AGENDA_DIR "/gera-consultas.sql"),
                                   "1,000,000 appointments");
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_GUIAS_DIR "/gera-guias.sql"),
                                   "3.x guides and 100,000 fee guides");
            BenchSupport::openClinic();
        }))
        return 0;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    walkForm();
    walkBare();
    const double form = BenchSupport::bestOf(20, walkForm);
    const double bare = BenchSupport::bestOf(20, walkBare);
    std::printf("one operator's month (%d rows), best of 20: form's statement %.2f ms, bare QSqlQuery %.2f ms, "
                "ratio %.2fx (goal 2x)\n",
                g_linhas, form, bare, form / bare);

    BenchSupport::finish(connection());
    return 0;
}
