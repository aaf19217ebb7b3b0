// Opening the consultation guide editor on one of 1,000,000 generated guides: the editor's own
// reads (the appointment's routine, the guide's routine, the edit row, the lines twice) against
// bare indexed SELECTs of the same rows through QSqlQuery. Prints the times and the ratio
// (goal 2x); nothing is asserted.
#include "BenchSupport.h"
#include "Dataset.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSession.h"
#include "frmTISSGuiaConsultaV400.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Both ids must name rows present in the database, or the two sides would time empty reads.
constexpr int kGuia = 8500000;
constexpr qint64 kConsulta = 56001;

// Points to the form owned by main(), because the measured functions take no arguments. It is set
// at the end of the preparation and is invalid once main() resets the owner.
TTISSGuiaConsultaV400 *g_editor = nullptr;

DbConnection *connection()
{
    return DmClinica->UniConnectionCliente;
}

double walk(Dataset *ds)
{
    return BenchSupport::sumColumns(*ds);
}

// Runs repeatedly on the same form, so the appointment's dataset is closed and given its
// parameters again before each opening. Only that dataset is opened here; the guide and line
// datasets are left to the form's own loading method, which is called once the appointment is
// open. Walking all five then makes their columns part of the measured time.
double openEditor()
{
    g_editor->dsConsulta->close();
    g_editor->dsConsulta->setParam(QStringLiteral("pCliID"), 1);
    g_editor->dsConsulta->setParam(QStringLiteral("pConCodigo"), kConsulta);
    g_editor->dsConsulta->open();
    g_editor->CarregaDadosVizuaisdaGuia();
    return walk(g_editor->dsConsulta) + walk(g_editor->dsGuia) + walk(g_editor->dsGuiaEdit)
           + walk(g_editor->dsProcedimento) + walk(g_editor->dsProcedimentoEdit);
}

double bare()
{
    // Five statements stand against the five datasets walked in openEditor(). The guide row and
    // its lines are each selected twice because the form has a reading and an editing dataset for
    // both. The LEFT JOINs keep the appointment even when its patient, operator or doctor is not
    // found.
    static const QStringList sqls{
        QStringLiteral("SELECT C.*, P.Pac_Nome, O.Op_versaoTiss, M.Med_Nome FROM vestrel35_clientes.consulta C "
                       "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID=C.Cli_ID AND P.Pac_Codigo=C.Pac_Codigo "
                       "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID=C.Cli_ID AND O.Op_ID=C.Op_ID "
                       "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID=C.Cli_ID AND M.Med_ID=C.Med_ID "
                       "WHERE C.Cli_ID=1 AND C.Con_Codigo=%1")
            .arg(kConsulta),
        QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE Cli_ID=1 AND GuID=%1").arg(kGuia),
        QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE Cli_ID=1 AND GuID=%1").arg(kGuia),
        QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1").arg(kGuia),
        QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1").arg(kGuia)};
    return BenchSupport::walkBare(*connection(), sqls);
}

VESTREL_BENCH_WALK(BM_AbreEditor, openEditor, kMillisecond);
VESTREL_BENCH_WALK(BM_SelectsIndexados, bare, kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<TTISSGuiaConsultaV400> editor;
    if (!BenchSupport::prepare("bench_guides", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_GUIAS_DIR "/gera-guias.sql"),
                                   "1,000,000 guides with their lines");
            // The login and the connection come before the form is constructed. NovaGuiaConsulta
            // is false, so the form is given an existing guide, not a new one.
            TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
            connection()->connectToServer();
            editor = std::make_unique<TTISSGuiaConsultaV400>(Aberturas::GuiaConsultaV400{
                .CstNumeroAGUIAConsultaA = kConsulta, .IDDaGuiaC = kGuia, .NovaGuiaConsulta = false});
            g_editor = editor.get();
        }))
        return 0;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // An untimed run of each side first, which also builds the static statement list in bare()
    // before timing starts.
    openEditor();
    bare();
    const double viaEditor = BenchSupport::bestOf(50, openEditor);
    const double viaSelects = BenchSupport::bestOf(50, bare);
    std::printf("opening the consultation guide editor on one of 1,000,000 guides, best of 50: editor's reads "
                "%.2f ms, bare indexed SELECTs %.2f ms, ratio %.2fx (goal 2x)\n",
                viaEditor, viaSelects, viaEditor / viaSelects);

    // The form goes before the final step receives the connection that its datasets were read
    // through.
    editor.reset();
    BenchSupport::finish(connection());
    return 0;
}
