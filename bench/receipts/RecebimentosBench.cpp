// The receipts of a billed 3.x lot: "Marcar lote como recebido" and "Reabrir Lote Recebido" of an
// SP/SADT lot of 100 guides (2,000 lines, 300 other expenses) through the receipt service (lock,
// re-checks, guides, lines, expenses, lot state and the "LOT" receivable in one transaction),
// against the bare UPDATEs of the same rows (and the receivable's insert or delete) in one
// transaction. Prints the times and the ratios; nothing is asserted.
#include "BenchSupport.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "RecebimentoAntigoGravacao.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

// Alternates marking and reopening on a single lot, so each step leaves the state the next one
// starts from: the service marks and reopens, then the bare statements mark and reopen. Each of
// the four steps is timed by itself through tempo and keeps its own best. Moving or dropping one
// step would make the following one work on a lot in the wrong state.
constexpr qint64 kLote = 9000001;

DbConnection *connection()
{
    return DmClinica->UniConnectionCliente;
}

// Binds the lot number, so each statement passed in must contain :lote. It opens no transaction;
// marcaBare and reabreBare do that around their whole series of calls.
void executa(const QString &sql)
{
    SqlComando::comando(*connection(), sql).param(QStringLiteral("lote"), kLote).executa();
}

// The same rows written bare: guides, lines, expenses, lot and receivable.
void marcaBare()
{
    // Taken before the guard and therefore released after it, so the transaction is over before
    // the connection is given up.
    DbConnection::Lease lease(*connection());
    TransactionGuard tx(*connection());
    // Both received columns copy the guide's own total, so each guide is marked as received in
    // full.
    executa(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Rec_ValorFinal = Con_TotalGeral, "
                           "Con_TotalGeral_Recebido = Con_TotalGeral, Con_FatFinaliz = 'F', Con_FinalizOrigem = 'L' "
                           "WHERE Cli_ID = 1 AND ID_Lote = :lote"));
    // Clinic and lot are tested on the guide, so the lines are reached through the join on
    // Con_Codigo.
    executa(QStringLiteral("UPDATE vestrel35_clientes.consulta_procedimentos L JOIN vestrel35_clientes.consulta G ON "
                           "G.Con_Codigo = L.Con_Codigo SET L.Rec_ValorFinal = L.Pro_ValorTotal WHERE G.Cli_ID = 1 AND "
                           "G.ID_Lote = :lote"));
    executa(QStringLiteral("UPDATE vestrel35_clientes.consulta_outrasdespesas L JOIN vestrel35_clientes.consulta G ON "
                           "G.Con_Codigo = L.Con_Codigo SET L.Rec_ValorFinal = L.Out_valorTotal WHERE G.Cli_ID = 1 AND "
                           "G.ID_Lote = :lote"));
    executa(QStringLiteral("UPDATE vestrel35_clientes.lotes_cabecalho SET Con_FatFinaliz = 'F' WHERE Lot_Cod = :lote "
                           "AND Cli_ID = 1"));
    // The amounts are a fixed 1, not the lot's total: what is measured is the insert of one row.
    // The lot number in rec_OrigemID together with 'LOT' is the pair by which reabreBare finds the
    // row again.
    executa(QStringLiteral("INSERT INTO vestrel35_clientes.recebimentos (Cli_ID, rec_OrigemID, rec_OrigemInfo, "
                           "rec_DescreveOrigem, rec_Descricao, rec_parcela, rec_parcelaTotal, rec_ParcelaID, "
                           "rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status, rec_DataAReceber, "
                           "rec_DataRecebido, rec_ValorRecebido, rec_TipoRecebimento, rec_ObservacaoOutroMeio) VALUES "
                           "(1, :lote, 'LOT', 'Lote', 'Lote', 1, 1, 0, 1, 1, NOW(), 'R', NOW(), NOW(), 1, 'O', "
                           "'Por confirmação')"));
    tx.commit();
}

// Takes back what marcaBare wrote, table by table in the same order, with NULL in place of the
// received values and the closing marks.
void reabreBare()
{
    DbConnection::Lease lease(*connection());
    TransactionGuard tx(*connection());
    executa(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Rec_ValorFinal = NULL, Con_TotalGeral_Recebido = "
                           "NULL, Con_FatFinaliz = NULL, Con_FinalizOrigem = NULL WHERE Cli_ID = 1 AND ID_Lote = :lote"));
    // Only lines with Con_repasse 'N' or NULL are cleared, as COALESCE turns NULL into 'N'; a line
    // with another value keeps its received amount.
    executa(QStringLiteral("UPDATE vestrel35_clientes.consulta_procedimentos L JOIN vestrel35_clientes.consulta G ON "
                           "G.Con_Codigo = L.Con_Codigo SET L.Rec_ValorFinal = NULL WHERE G.Cli_ID = 1 AND "
                           "G.ID_Lote = :lote AND COALESCE(L.Con_repasse, 'N') = 'N'"));
    executa(QStringLiteral("UPDATE vestrel35_clientes.consulta_outrasdespesas L JOIN vestrel35_clientes.consulta G ON "
                           "G.Con_Codigo = L.Con_Codigo SET L.Rec_ValorFinal = NULL WHERE G.Cli_ID = 1 AND "
                           "G.ID_Lote = :lote"));
    executa(QStringLiteral("UPDATE vestrel35_clientes.lotes_cabecalho SET Con_FatFinaliz = NULL WHERE Lot_Cod = :lote "
                           "AND Cli_ID = 1"));
    // Without the delete, each further pass would add one more receivable for the same lot.
    executa(QStringLiteral("DELETE FROM vestrel35_clientes.recebimentos WHERE Cli_ID = 1 AND rec_OrigemID = :lote AND "
                           "rec_OrigemInfo = 'LOT'"));
    tx.commit();
}

// Calls f once and ignores what it returns. Nanoseconds become milliseconds with the fraction
// kept: 3,250,000 ns gives 3.25.
template <class F>
double tempo(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before the clinic is opened below, because the data module holds images that need
    // a GUI application.
    QGuiApplication app(argc, argv);
    if (!BenchSupport::prepare("bench_receipts", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_RECEIPTS_DIR "/gera-recebimentos.sql"),
                                   "51 SP/SADT lots of 100 guides, 2,000 lines and 300 expenses each");
            BenchSupport::openClinic();
        }))
        return 0;

    // Built once outside the timing and used for all passes. Its clinic number 1 matches the
    // Cli_ID = 1 written into the bare statements.
    RecebimentoAntigoGravacao rec(*connection(), 1);
    double marca = 1e300, reabre = 1e300, marcaB = 1e300, reabreB = 1e300;
    for (int i = 0; i < 5; ++i) {
        // A refusal is printed from inside the timed call and the loop goes on, so the output has
        // to be read for such lines before the times are used.
        marca = std::min(marca, tempo([&] {
                             const auto r = rec.marcaLote(RecebimentoAntigo::TipoLote::SADT, kLote);
                             if (!r.feito)
                                 std::printf("refused: %s\n", qPrintable(r.recusa));
                         }));
        reabre = std::min(reabre, tempo([&] {
                              const auto r = rec.reabreLote(RecebimentoAntigo::TipoLote::SADT, kLote);
                              if (!r.feito)
                                  std::printf("refused: %s\n", qPrintable(r.recusa));
                          }));
        // Starts from the lot as the service's reopening left it, and reabreBare then prepares it
        // for the service's next pass.
        marcaB = std::min(marcaB, tempo(marcaBare));
        reabreB = std::min(reabreB, tempo(reabreBare));
    }
    // The two bests may come from different passes. With 30 ms for the service and 20 ms bare the
    // ratio is 1.50x, within the goal of 2x.
    std::printf("mark lot of 100 guides (2,000 lines, 300 expenses), best of 5: service %.2f ms, bare %.2f ms, ratio "
                "%.2fx (goal 2x)\n",
                marca, marcaB, marca / marcaB);
    std::printf("reopen the same lot, best of 5: service %.2f ms, bare %.2f ms, ratio %.2fx (goal 2x)\n", reabre, reabreB,
                reabre / reabreB);
    BenchSupport::finish(connection());
    return 0;
}
