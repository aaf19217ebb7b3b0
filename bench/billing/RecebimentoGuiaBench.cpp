// The receipt of 4.00 guides: "Receber toda a conta" on a guide of 100 lines and 10 expenses, and
// the lot-wide automatic receipt of 100 guides (10 lines and 2 expenses each), each step one
// transaction on the locked guide, against the bare UPDATEs and sums of the same rows. Prints the
// times and the ratios (goal 2x); nothing is asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "FaturaGuiasAcoes.h"
#include "RecebimentoGuiaGravacao.h"
#include "SqlComando.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>
#include <memory>

namespace {

// The guide ids used here, 9800001 and 9800200 to 9800299, must stay within 9800001 to 9800999,
// the range limpa resets. A guide outside it would keep its receipt from one pass to the next.
constexpr qint64 kGuiaGrande = 9800001;
constexpr qint64 kLote = 9800100;
std::unique_ptr<DbConnection> g_conn;

// One guide (in the lot `lote`, SQL text: a number or NULL) of `linhas` lines of 10,00 and `despesas` expenses of 5,00 (kinds 01, 05, 07 in turn).
void geraGuia(qint64 guId, const QString &lote, int linhas, int despesas)
{
    // The guide's total must agree with its rows: 100 lines and 10 expenses give 100 * 10 + 10 * 5
    // = 1050, and 10 lines with 2 expenses give 110. Each recursive query starts from a row with i
    // = 1, so a count of 0 would still insert one row and break that agreement. ELT counts from 1,
    // so i = 1, 2, 3 pick '05', '07', '01'. Passing NULL as the lot leaves the guide out of any
    // lot.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_guias.guia_tuss_novopadrao (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, "
        "GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, "
        "OpNumero, Med_ID, NumGuiaPrestador, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, "
        "VrTotalGerarl) VALUES (%1, 1, '2026-03-10', '2026-03-10', -1, 'O', 'S', '', 'F', 'F', 'C', 9, %2, 35001, "
        "30001, 1, 'B-%1', 'Bench', 'N', '1', 'C', %3);"
        "INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, Tabela, CodigoProcedimento, "
        "Descricao, Qtde, VrUnit, VrTotal) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %4) "
        "SELECT %1, 'P', '22', CONCAT('403', LPAD(i, 5, '0')), 'Linha', 1, 10, 10 FROM n;"
        "INSERT INTO vestrel35_guias.consulta_outrasdespesas (Cli_ID, GuID, Con_Codigo, Out_sequencialItem, "
        "Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, "
        "Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal, Out_descricaoProcedimento) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %5) "
        "SELECT 1, %1, -1, i, ELT(1 + i MOD 3, '01', '05', '07'), '2026-03-10', '18', '60000001', 1, '036', 1, 5, 5, "
        "'Despesa' FROM n")
                                 .arg(guId)
                                 .arg(lote)
                                 .arg(linhas * 10 + despesas * 5)
                                 .arg(linhas)
                                 .arg(despesas));
}

// The receipt undone (not timed).
void limpa()
{
    // Emptying GuiLog keeps the text from growing with each pass, which would make later passes
    // dearer than earlier ones. It is set to '' and not NULL because nua prepends with CONCAT,
    // which yields NULL if any argument is NULL.
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuRecSitua = NULL, GuiLog = '', GuTotalGlosa = NULL, "
        "GuRecTotRecebido = NULL, GuDtRecebido = NULL WHERE GuID >= 9800001 AND GuID < 9801000;"
        "UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET PValorRec = NULL, PTipoRec = NULL "
        "WHERE GuiID >= 9800001 AND GuiID < 9801000;"
        "UPDATE vestrel35_guias.consulta_outrasdespesas SET Rec_ValorFinal = NULL "
        "WHERE GuID >= 9800001 AND GuID < 9801000"));
}

// The same rows written bare: both line updates, the two sums and the guide's update.
double nua(qint64 guId)
{
    // The five statements run in the order their data needs: the sums read what the two updates
    // have just written, and the guide's row takes the sums. No transaction is opened around them
    // here.
    DbConnection &c = *g_conn;
    // The NULL test on PRepasseF is needed because NULL <> 'F' is not true in SQL, so without it
    // lines that have no value there would be skipped.
    SqlComando::altera(c, QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos"))
        .expressao(QStringLiteral("PValorRec"), QStringLiteral("VrTotal"))
        .valor(QStringLiteral("PTipoRec"), QStringLiteral("T"))
        .valor(QStringLiteral("PMotivoNaoRecebeGlosa"), QVariant())
        .onde(QStringLiteral("GuiID = :g AND Qtde > 0 AND (PRepasseF IS NULL OR PRepasseF <> 'F')"))
        .param(QStringLiteral("g"), guId)
        .executa();
    // The three kinds listed are the ones geraGuia creates, so each generated expense of the guide
    // is written.
    SqlComando::altera(c, QStringLiteral("vestrel35_guias.consulta_outrasdespesas"))
        .expressao(QStringLiteral("Rec_ValorFinal"), QStringLiteral("Out_valorTotal"))
        .onde(QStringLiteral("GuID = :g AND Cli_ID = 1 AND Out_dm_outrasDespesas IN ('01', '05', '07')"))
        .param(QStringLiteral("g"), guId)
        .executa();
    const double a = SqlComando::seleciona(c, QStringLiteral("SELECT SUM(PValorRec) FROM "
                                                             "vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                                                             "WHERE GuiID = :g AND Qtde > 0"))
                         .param(QStringLiteral("g"), guId)
                         .primeiroValor()
                         .toDouble();
    const double b = SqlComando::seleciona(c, QStringLiteral("SELECT SUM(Rec_ValorFinal) FROM "
                                                             "vestrel35_guias.consulta_outrasdespesas "
                                                             "WHERE GuID = :g AND Cli_ID = 1"))
                         .param(QStringLiteral("g"), guId)
                         .primeiroValor()
                         .toDouble();
    // For the large guide a is 1000 and b is 50, so 1050 is recorded as received, with a glosa of
    // 0 because every row was received at its full value. The new log line goes in front of the
    // old text.
    SqlComando::altera(c, QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"))
        .valor(QStringLiteral("GuRecTotRecebido"), a + b)
        .valor(QStringLiteral("GuTotalGlosa"), 0.0)
        .valor(QStringLiteral("GuRecSitua"), QStringLiteral("R"))
        .valor(QStringLiteral("GuDtRecebido"), QDate(2026, 4, 5))
        .expressao(QStringLiteral("GuiLog"), QStringLiteral("CONCAT(:l, GuiLog)"))
        .param(QStringLiteral("l"), QStringLiteral("Finalizou a guia \r\n"))
        .onde(QStringLiteral("GuID = :g AND Cli_ID = 1"))
        .param(QStringLiteral("g"), guId)
        .executa();
    return a + b;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchSupport::prepare("bench_recebimento", [&] {
            TestDatabase::server();
            // The lot's IdLote repeats the value of kLote, and the two must change together: the
            // guides below are tied to the lot through kLote.
            TestDatabase::execAsRoot(QStringLiteral(
                "INSERT INTO vestrel35_guias.lotenovopadrao (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, "
                "LoteSituacao, VersaoTISS, LotLog) VALUES (9800100, 1, 30001, 'E', '2026-03-20', 'F', 9, '')"));
            // The large guide belongs to no lot, so the lot-wide pass does not pick it up and
            // stays at 100 equal guides.
            geraGuia(kGuiaGrande, QStringLiteral("NULL"), 100, 10);
            for (int i = 0; i < 100; ++i)
                geraGuia(9800200 + i, QString::number(kLote), 10, 2);
            g_conn = makeTestConnection();
            g_conn->connectToServer();
        })) {
        g_conn.reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    RecebimentoGuiaGravacao rec(*g_conn, 1, QStringLiteral("Bench"));
    // The starting value is larger than any real time in milliseconds, so the first pass replaces
    // it.
    double passo = 1e18, nu = 1e18;
    for (int i = 0; i < 10; ++i) {
        // The receipt has to be undone before each timed call and outside its time, so the loop
        // repeats bestOf(1). A single bestOf(10) would time nine of its ten calls on a guide
        // already received. Both sides run in every pass from the same reset state.
        limpa();
        passo = std::min(passo, BenchSupport::bestOf(1, [&] { return rec.recebeTudo(kGuiaGrande).estado.size(); }));
        limpa();
        nu = std::min(nu, BenchSupport::bestOf(1, [&] { return nua(kGuiaGrande); }));
    }
    std::printf("\"Receber toda a conta\" on a guide of 100 lines and 10 expenses, best of 10: %.2f ms; bare UPDATEs "
                "and sums of the same rows %.2f ms; ratio %.1fx (goal 2x)\n",
                passo, nu, passo / nu);

    // The bare side walks this list, read once outside the times, whereas the receipt reads the
    // lot's guides again inside its own time. The listing therefore counts only towards the
    // receipt.
    const QList<QVariantMap> guias = FaturaGuias::guiasDoLote(*g_conn, 1, kLote);
    double lote = 1e18, loteNu = 1e18;
    for (int i = 0; i < 5; ++i) {
        limpa();
        lote = std::min(lote, BenchSupport::bestOf(1, [&] {
                            int n = 0;
                            // Each guide is received by its own recebeTudo call, and n adds up
                            // their feito values as the result of the timed call.
                            for (const QVariantMap &g : FaturaGuias::guiasDoLote(*g_conn, 1, kLote))
                                n += rec.recebeTudo(g.value(QStringLiteral("GuID")).toLongLong(), true).feito;
                            return n;
                        }));
        limpa();
        loteNu = std::min(loteNu, BenchSupport::bestOf(1, [&] {
                              double s = 0;
                              for (const QVariantMap &g : guias)
                                  s += nua(g.value(QStringLiteral("GuID")).toLongLong());
                              return s;
                          }));
    }
    // The guide count printed is the number really listed, so a lot that came out short would show
    // here. As an example of the ratio, 300 ms against 200 ms prints 1.5x.
    std::printf("the lot-wide automatic receipt of %lld guides of 10 lines and 2 expenses, "
                "best of 5: %.2f ms; bare UPDATEs and sums of the same rows %.2f ms; ratio %.1fx (goal 2x)\n",
                static_cast<long long>(guias.size()), lote, loteNu, lote / loteNu);
    BenchSupport::finish(g_conn.get());
    // g_conn is a global and would otherwise outlive app, so it is released here, after finish has
    // used it and while the QCoreApplication still exists.
    g_conn.reset();
    return 0;
}
