// The 4.00 payout lots over 1,000,000 generated lines: a doctor's offered lines with their sums
// through the routines (as the lot editor reads them), against a bare indexed SELECT of the same
// rows and sums; "Incluir Todos" of his 2,000 lines through the lot service (locks, checks, frozen
// values, log line, one transaction) against one bare UPDATE of the same rows in one transaction.
// Prints the times, the ratios and the server's plans; nothing is asserted.
#include "BenchSupport.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "RepasseNovoLotes.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

// Drives one connection through a read comparison and then a write comparison over the same
// doctor's lines. The ids collected through the routines after the reads are what both write sides
// put into the lot. Since both sides write the same rows, devolve empties the lot before each
// timed write and once more after the last, so the order of collecting, writing and giving back
// must be kept.
constexpr qint64 kMedico = 9000001;
constexpr qint64 kLote = 9000001;

DbConnection *connection()
{
    return DmClinica->UniConnectionCliente;
}

// Doctor and clinic are written into the text, not bound, so a change of kMedico has to be
// repeated here and in kBareSoma or the two sides would read different rows. The LEFT JOIN keeps
// lines whose operator has no record.
const QString kBareLinhas = QStringLiteral(
    "SELECT P.GuiProcedID, P.Med_ID, P.NomeProfissional, P.DataRealizacao, G.NomePaciente, P.CodigoProcedimento, "
    "P.Descricao, P.Qtde, P.FatRedAcresc, P.VrUnit, P.VrTotal, G.GuID, J.Op_Fantasia, G.GuRecSitua, P.PTipoRec, "
    "P.PValorRec, P.VrUCO, P.VrFilme, P.GrauPart, P.PMotivoNaoRecebeGlosa, P.PRepasseF, P.PRepasseLote "
    "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P "
    "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID AND G.Cli_ID = 1 "
    "LEFT JOIN vestrel35_clientes.cad_operadoras J ON J.Op_ID = G.OpNumero AND J.Cli_ID = 1 "
    "WHERE P.Med_ID = 9000001 AND P.PRepasseLote IS NULL AND G.GuTipoCobranca = 'C' AND G.GuiStatus <> 'E' "
    "AND P.Qtde > 0 AND G.GuRecSitua IN ('R', 'P', 'G') ORDER BY P.DataRealizacao, P.GuiProcedID");
// The operator join is dropped because no sum uses it; the conditions must stay equal to those of
// kBareLinhas.
const QString kBareSoma = QStringLiteral(
    "SELECT SUM(P.VrTotal), SUM(P.PValorRec), SUM(P.VrUCO) "
    "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P "
    "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID AND G.Cli_ID = 1 "
    "WHERE P.Med_ID = 9000001 AND P.PRepasseLote IS NULL AND G.GuTipoCobranca = 'C' AND G.GuiStatus <> 'E' "
    "AND P.Qtde > 0 AND G.GuRecSitua IN ('R', 'P', 'G')");

double ofertadas()
{
    // A row count plus an amount in reais has no meaning as a figure, but it depends on both
    // halves of the result.
    const auto r = RepasseNovoLotes(*connection(), 1).linhas(kMedico, QStringLiteral("L"));
    return r.linhas.size() + r.somas.total.emReais();
}
double ofertadasBare()
{
    return BenchSupport::walkBare(*connection(), {kBareLinhas, kBareSoma});
}

// Has to run while the lines are outside any lot, so main calls it before the first inclusion.
QList<qint64> linhasOfertadas()
{
    QList<qint64> ids;
    for (const RepasseNovo::Linha &l : RepasseNovoLotes(*connection(), 1).linhas(kMedico, QStringLiteral("L")).linhas)
        ids << l.guiProcedID;
    return ids;
}

// Finds the lines by lot number, so it undoes the service's write and the bare one alike. With an
// empty lot it matches no row and changes nothing.
void devolve()
{
    SqlComando::comando(*connection(), QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET "
                                                      "PRepasseLote = NULL, PRepasseF = NULL, VrPgMedico = 0 WHERE "
                                                      "PRepasseLote = :lote"))
        .param(QStringLiteral("lote"), kLote)
        .executa();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // A false answer ends the program with 0, so a run that cannot take place is not reported as a
    // failure.
    if (!BenchSupport::prepare("bench_payouts", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_PAYOUTS_DIR "/gera-repasses.sql"),
                                   "1,000,000 lines of 4.00 guides");
            BenchSupport::openClinic();
        }))
        return 0;

    // One untimed call of each side keeps first-use costs out of the measured runs.
    ofertadas();
    ofertadasBare();
    const double d = BenchSupport::bestOf(20, ofertadas);
    const double b = BenchSupport::bestOf(20, ofertadasBare);
    const QList<qint64> ids = linhasOfertadas();
    std::printf("offered lines with sums of doctor %lld (%lld lines), best of 20: routines %.2f ms, bare SELECT %.2f "
                "ms, ratio %.2fx (goal 2x)\n",
                kMedico, qint64(ids.size()), d, b, d / b);

    // "Incluir Todos": each run starts from the lines offered again (not timed)
    QVariantList idsBare;
    for (qint64 id : ids)
        idsBare << id;
    // Starts above any real time, so the first run always replaces it: min(1e300, 42.0) gives
    // 42.0.
    double servico = 1e300, bare = 1e300;
    for (int i = 0; i < 5; ++i) {
        devolve();
        QElapsedTimer t;
        t.start();
        // The result holds a value only on refusal, and that value is the reason printed below.
        const auto r = RepasseNovoLotes(*connection(), 1).inclui(kMedico, kLote, ids, RepasseNovo::kLogIncluiuTodos);
        servico = std::min(servico, t.nsecsElapsed() / 1e6);
        if (r)
            std::printf("refused: %s\n", qPrintable(*r));
        // Without this the bare UPDATE would find every line already in the lot, and its
        // PRepasseLote IS NULL condition would leave it nothing to write.
        devolve();
        t.restart();
        {
            // Declared before the guard so that it is destroyed after it: the transaction ends
            // while the connection is still held.
            DbConnection::Lease lease(*connection());
            TransactionGuard tx(*connection());
            SqlComando::comando(*connection(), QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                                                              "SET PRepasseLote = :lote, PRepasseF = 'F', VrPgMedico = 1 "
                                                              "WHERE GuiProcedID IN (:ids) AND PRepasseLote IS NULL"))
                .param(QStringLiteral("lote"), kLote)
                .param(QStringLiteral("ids"), idsBare)
                .executa();
            // Committing inside the timed span charges the bare side for the commit, as the
            // service is charged for its own.
            tx.commit();
        }
        bare = std::min(bare, t.nsecsElapsed() / 1e6);
    }
    // The last bare UPDATE left the lines in the lot; they go back before the plans of the
    // offered-lines statements are printed.
    devolve();
    std::printf("\"Incluir Todos\" of %lld lines, best of 5: service %.2f ms, bare set UPDATE %.2f ms, ratio %.2fx (goal "
                "2x)\n",
                qint64(ids.size()), servico, bare, servico / bare);
    // Kept in a named variable because constData points into it during both calls below.
    const QByteArray tamanho = QByteArray::number(ids.size()) + " lines";
    BenchSupport::resultado("bench_payouts", "4.00 payouts: offered lines with sums", tamanho.constData(), d, b, "2x");
    BenchSupport::resultado("bench_payouts", "4.00 payouts: Incluir Todos", tamanho.constData(), servico, bare, "2x");
    BenchSupport::printPlan(*connection(), kBareLinhas);
    BenchSupport::printPlan(*connection(), kBareSoma);
    BenchSupport::finish(connection());
    return 0;
}
