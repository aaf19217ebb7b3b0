// The new-standard lot export on real lots: 10,000 SP/SADT guides of 10 executed lines each in
// 100 lots of the throwaway test database. One lot of 100 guides and then the 100 lots in turn,
// from the rows read to the saved file (LoteNovoExportacao::exporta, schema check included),
// against the durable floor the other lot benches have: the bare set reads of the same rows,
// xmllint's validation of the saved file against the same schema (done in this process, the file
// parsed out of the time), and in one bare transaction the number's own statements with the file
// saved the least way that keeps the save's promises: the bare MD5 of what the export hashes (the
// leaves' texts) and the same bytes written under a temporary name, synced, renamed into place
// and the folder flushed before the commit (goal 2.2x). The sides take turns, so a burst of load
// falls on both. The export's steps are reported apart, each as the export runs it: the database
// reads (against the bare set reads), the building of the document, the schema's check of the
// document in memory (against xmllint's validation of the same file, in turns with it, goal 1x by
// fastest and median; xmllint's own figure beside it), the hash with the file's bytes written
// (against the bare MD5 and write, neither synced) and the number's transaction (against its bare
// statements). The file an export saved is read back out of its time. Nothing is asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "LoteNovoExportacao.h"
#include "LoteNovoFixture.h"
#include "NumeroExportacao.h"
#include "LoteSequencia.h"
#include "TestDatabase.h"
#include "TissArquivo.h"
#include "TissValidador.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kLotes = 100;
constexpr int kGuiasPorLote = 100;
constexpr int kLinhas = 10;
constexpr qint64 kCli = 1;

std::unique_ptr<DbConnection> g_conn;
QList<qint64> g_lotes;
QByteArray g_bytes;     // the file the last export saved, for the bare side
QByteArray g_textoHash; // what its hash was taken over (the leaves' texts), for the bare side

// Every column of a table but its key, as a select list.
QStringList colunas(const QString &tabela, const QString &chave)
{
    QStringList l = g_conn->tableColumns(tabela);
    l.removeAll(chave.toLower());
    return l;
}

void gera()
{
    using namespace LoteNovoFixture;
    const qint64 op = SqlComando::insere(*g_conn, QStringLiteral("vestrel35_clientes.cad_operadoras"))
                          .valor(QStringLiteral("Cli_ID"), kCli)
                          .valor(QStringLiteral("Op_Data"), QDate(2024, 1, 1))
                          .valor(QStringLiteral("Op_Nome"), QStringLiteral("BENCH"))
                          .valor(QStringLiteral("Op_Fantasia"), QStringLiteral("BENCH"))
                          .valor(QStringLiteral("Op_Status"), QStringLiteral("A"))
                          .valor(QStringLiteral("Op_Particular"), QStringLiteral("N"))
                          .valor(QStringLiteral("Op_RegANS"), QStringLiteral("123456"))
                          .valor(QStringLiteral("Op_CodOP"), QStringLiteral("12345"))
                          .valor(QStringLiteral("Op_versaoTiss"), QStringLiteral("4.01.00"))
                          .executaNovaChave();
    for (int i = 0; i < kLotes; ++i)
        g_lotes << SqlComando::insere(*g_conn, QStringLiteral("vestrel35_guias.lotenovopadrao"))
                       .valor(QStringLiteral("Cli_ID"), kCli)
                       .valor(QStringLiteral("OpCodigo"), op)
                       .valor(QStringLiteral("TipoGuia"), QStringLiteral("E"))
                       .valor(QStringLiteral("DataGerado"), QDateTime(QDate(2024, 5, 10), QTime(9, 0)))
                       .valor(QStringLiteral("LoteSituacao"), QStringLiteral("A"))
                       .valor(QStringLiteral("VersaoTISS"), 9)
                       .valor(QStringLiteral("LotLog"), QString())
                       .executaNovaChave();

    // the first guide of the first lot, then its copies into every lot through the server
    Guia g = exame();
    g.itens.clear();
    double total = 0;
    for (int i = 1; i <= kLinhas; ++i) {
        g.itens << item(QString::number(i), 10.0 + i);
        total += 10.0 + i;
    }
    Linha r = *g.linha;
    r.remove(QStringLiteral("GuID"));
    r.insert({{"Cli_ID", kCli},      {"GuData", QDateTime(QDate(2024, 5, 2), QTime(9, 0))},
              {"GuRegOrigem", -1},   {"GuRegTipo", "O"},
              {"GuTipoGuia", "S"},   {"GuiLog", ""},
              {"GuiStatus", "F"},    {"GuValida", "F"},
              {"GuiFaturada", "S"},  {"VersaoTISS", 9},
              {"CodigoLote", g_lotes.first()}, {"PacCodigo", 1},
              {"OpNumero", op},      {"NumGuiaPrestador", "B0"},
              {"VrTotalProced", total}, {"VrTotalGerarl", total}});
    const qint64 modelo =
        SqlComando::insere(*g_conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadrao")).valores(r).executaNovaChave();
    for (Linha l : g.itens) {
        l.insert({{"GuiID", modelo}, {"TipoItem", "E"}});
        SqlComando::insere(*g_conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos")).valores(l).executa();
    }
    QStringList guia = colunas(QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"), QStringLiteral("GuID"));
    QStringList origem = guia;
    origem.replaceInStrings(QRegularExpression(QStringLiteral("^(.*)$")), QStringLiteral("G.\\1"));
    origem[guia.indexOf(QStringLiteral("numguiaprestador"))] = QStringLiteral("CONCAT('B', S.seq)");
    origem[guia.indexOf(QStringLiteral("codigolote"))] = QStringLiteral(":primeiro + S.seq DIV :porLote");
    SqlComando::comando(*g_conn, QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadrao (") + guia.join(',')
                                     + QStringLiteral(") SELECT ") + origem.join(',')
                                     + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadrao G "
                                                      "JOIN seq_1_to_9999 S WHERE G.GuID = :modelo"))
        .param(QStringLiteral("primeiro"), g_lotes.first())
        .param(QStringLiteral("porLote"), kGuiasPorLote)
        .param(QStringLiteral("modelo"), modelo)
        .executa();
    QStringList linha = colunas(QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos"), QStringLiteral("GuiProcedID"));
    QStringList deLinha = linha;
    deLinha.replaceInStrings(QRegularExpression(QStringLiteral("^(.*)$")), QStringLiteral("L.\\1"));
    deLinha[linha.indexOf(QStringLiteral("guiid"))] = QStringLiteral("G.GuID");
    SqlComando::comando(*g_conn, QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (")
                                     + linha.join(',') + QStringLiteral(") SELECT ") + deLinha.join(',')
                                     + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadrao G "
                                                      "JOIN vestrel35_guias.guia_tuss_novopadraoprocedimentos L "
                                                      "ON L.GuiID = :modelo WHERE G.Cli_ID = :cli AND G.GuID <> :modelo "
                                                      "AND G.NumGuiaPrestador LIKE 'B%'"))
        .param(QStringLiteral("modelo"), modelo)
        .param(QStringLiteral("cli"), kCli)
        .executa();
}

LoteNovoExportacao::Pedido pedido(qint64 lote)
{
    LoteNovoExportacao::Pedido p;
    p.idLote = lote;
    p.cliId = kCli;
    p.usuario = QStringLiteral("Bench");
    return p;
}

QString g_caminho;

// The export alone; the file it saved is read afterwards, out of its time (leArquivo).
double exporta(qint64 lote)
{
    const LoteNovoExportacao::Resultado r = LoteNovoExportacao::exporta(*g_conn, pedido(lote));
    if (!r.gravado())
        throw AppError(r.mensagem);
    g_caminho = r.caminho;
    return double(r.numero);
}

// The bytes of the file the last export saved and the text its hash is taken over, for the bare
// side and the validation.
void leArquivo()
{
    QFile f(g_caminho);
    f.open(QIODevice::ReadOnly);
    g_bytes = f.readAll();
    g_textoHash = BenchSupport::textoDoHash(g_caminho);
}

QList<LoteNovoGuias::Guia> g_guias;

double le(qint64 lote)
{
    g_guias = LoteNovoExportacao::leGuias(*g_conn, kCli, lote, QStringLiteral("E"));
    return double(g_guias.size());
}

// The lot's document built from the rows read (le), as the export builds it.
std::unique_ptr<TissMensagem> monta()
{
    auto msg = std::make_unique<TissMensagem>(*TissVersaoLote::doCodigo(9), LoteNovoFixture::cabecalho());
    for (const auto &g : g_guias)
        LoteNovoGuias::escreveExame(*msg, g);
    return msg;
}

double escreve()
{
    return double(monta()->guias());
}

// The schema's check of the document in memory, as the export runs it before taking a number.
double confere(TissMensagem &msg)
{
    return double(msg.confereEsquema().valida());
}

// The hash and the file's bytes written into a file, as the export saves them.
double grava(TissMensagem &msg, const QString &pasta)
{
    static int n = 0;
    const TissMensagem::Arquivo a = msg.prepara(1, QDateTime::currentDateTime());
    QFile f(pasta + QStringLiteral("/grava-%1-").arg(++n) + a.nome);
    f.open(QIODevice::WriteOnly);
    return double(msg.escreve(f));
}

// xmllint's own figure for the file against the lot version's schema (see BenchSupport).
double validacaoXmllint(const QString &arquivo)
{
    return BenchSupport::validacaoXmllint(TissValidador::arquivoEsquema(*TissVersaoLote::doCodigo(9)), arquivo);
}

// The schema the export checks the lot version with, as it compiled it.
_xmlSchema *esquemaDoLote()
{
    const TissVersaoLote &versao = *TissVersaoLote::doCodigo(9);
    QString falha;
    _xmlSchema *s = TissValidador::esquemaCompilado(versao, TissValidador::arquivoEsquema(versao), &falha);
    if (!s)
        std::printf("no compiled schema: %s\n", qPrintable(falha));
    return s;
}

// The bare set reads of a lot: the export's own statements through bare forward-only queries,
// every column of every row read.
double leiturasBare(qint64 lote)
{
    QStringList sqls;
    for (QString sql : LoteNovoExportacao::leiturasDoLote(QStringLiteral("E")))
        sqls << sql.replace(QStringLiteral(":cli"), QString::number(kCli))
                    .replace(QStringLiteral(":lote"), QString::number(lote))
                    .replace(QStringLiteral(":tipo"), QStringLiteral("'S'"));
    return BenchSupport::walkBare(*g_conn, sqls);
}

// The bare MD5 of what the export hashes and the write of the file's bytes, synced as
// `sincronia` says.
double bare(const QString &pasta, BenchSupport::Sincronia sincronia)
{
    return BenchSupport::md5EGravacao(pasta, g_textoHash, g_bytes, sincronia);
}

// The schema check's floor for the last file saved: xmllint's validation of it against the lot
// version's compiled schema, the file parsed here, out of any time.
std::unique_ptr<BenchSupport::ValidacaoComoXmllint> pisoValidacao(_xmlSchema *esquema)
{
    auto piso = std::make_unique<BenchSupport::ValidacaoComoXmllint>(esquema, g_caminho);
    if (!piso->falha().isEmpty())
        throw AppError(QStringLiteral("no floor for the schema check: ") + piso->falha());
    if (piso->valida() != 0)
        throw AppError(QStringLiteral("the saved file is not valid: its figure is not a floor"));
    return piso;
}

// The durable floor of one lot's export: its bare set reads, xmllint's validation of its file,
// then in the number's bare transaction the file saved (MD5, write under a temporary name,
// synced, renamed, the folder flushed) before the commit.
double pisoDuravel(qint64 lote, const QString &pasta, BenchSupport::ValidacaoComoXmllint &validacao)
{
    return leiturasBare(lote) + double(validacao.valida())
        + BenchSupport::numeroNovoBare(*g_conn, g_caminho,
                                       [&] { return bare(pasta, BenchSupport::Sincronia::ArquivoEPasta); });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir base;
    qputenv("VESTREL_BASE_DIR", base.path().toUtf8());
    if (!BenchSupport::prepare("bench_lote_novo", [&] {
            TestDatabase::reset({QStringLiteral("vestrel35_guias.sequencial_guia"), QStringLiteral("vestrel35_guias.lotenovopadrao"),
                                 QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"),
                                 QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos"),
                                 QStringLiteral("cad_operadoras")});
            g_conn = makeTestConnection();
            g_conn->connectToServer();
            QElapsedTimer t;
            t.start();
            gera();
            std::printf("generated %d SP/SADT guides of %d lines in %d lots in %.1f s\n", kLotes * kGuiasPorLote, kLinhas,
                        kLotes, double(t.elapsed()) / 1000.0);
        })) {
        g_conn.reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    using BenchSupport::Sincronia;
    const QString pastaBare = base.path();
    const qint64 primeiro = g_lotes.first();
    _xmlSchema *const esquema = esquemaDoLote();
    if (!esquema) {
        BenchSupport::finish(g_conn.get());
        g_conn.reset();
        return 0;
    }

    exporta(primeiro); // warm: the schema is compiled once per process
    leArquivo();
    // one lot: the export and its durable floor in turns (each export's file is that of the
    // same lot, so the floor's validation parses it once)
    const std::unique_ptr<BenchSupport::ValidacaoComoXmllint> piso = pisoValidacao(esquema);
    const BenchSupport::InTurns um = BenchSupport::inTurns(
        15, [&] { return exporta(primeiro); }, [&] { return pisoDuravel(primeiro, pastaBare, *piso); });
    leArquivo();
    const double leitura = BenchSupport::bestOf(10, [&] { return le(primeiro); });
    const double escrita = BenchSupport::bestOf(10, escreve);
    const std::unique_ptr<TissMensagem> msg = monta();
    // the check and its floor in turns, on the lot's document and on the lot's file parsed
    const BenchSupport::InTurns v =
        BenchSupport::inTurns(21, [&] { return confere(*msg); }, [&] { return double(piso->valida()); });
    const double gravacao = BenchSupport::bestOf(10, [&] { return grava(*msg, pastaBare); });
    const double gravacaoBare = BenchSupport::bestOf(10, [&] { return bare(pastaBare, Sincronia::Nenhuma); });
    const double numero = BenchSupport::bestOf(10, [] { return numeroDaExportacao(*g_conn); });
    const double numeroBare =
        BenchSupport::bestOf(10, [] { return BenchSupport::numeroNovoBare(*g_conn, g_caminho, [] { return 0.0; }); });
    const double xmllint = validacaoXmllint(g_caminho);
    const double leituraBare = BenchSupport::bestOf(10, [&] { return leiturasBare(primeiro); });
    std::printf("one lot of %d SP/SADT guides x %d lines (%lld bytes), min / median of 15 in turns: read, written, "
                "validated and saved %.2f / %.2f ms; durable floor (bare set reads + xmllint's validation of the file + "
                "in the number's bare transaction the MD5 of the leaves' texts + write under a temporary name, synced, "
                "renamed, the folder flushed) %.2f / %.2f ms; ratio %.2fx / %.2fx (goal 2.2x)\n"
                "  database reads %.2f ms; bare set reads %.2f ms; ratio %.2fx\n"
                "  building the document %.2f ms (no floor of its own)\n"
                "  schema check, in turns with its floor, fastest / median of 21: %.3f / %.3f ms; xmllint --schema's "
                "validation of the same file in this process %.3f / %.3f ms; ratio %.2fx / %.2fx (goal 1x); xmllint's "
                "own figure %.0f ms\n"
                "  hash + bytes + write (not synced) %.2f ms; bare MD5 + write (not synced) %.2f ms; ratio %.2fx\n"
                "  the number's transaction %.2f ms; its bare statements %.2f ms; ratio %.2fx\n",
                kGuiasPorLote, kLinhas, static_cast<long long>(g_bytes.size()), um.minA, um.medianA, um.minB,
                um.medianB, um.minA / um.minB, um.medianA / um.medianB, leitura, leituraBare, leitura / leituraBare,
                escrita, v.minA, v.medianA, v.minB, v.medianB, v.minB > 0 ? v.minA / v.minB : 0.0,
                v.medianB > 0 ? v.medianA / v.medianB : 0.0, xmllint, gravacao, gravacaoBare, gravacao / gravacaoBare,
                numero, numeroBare, numero / numeroBare);
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: vs durable floor + xmllint", "100 guides x 10 lines",
                            um.minA, um.minB, "2.2x");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: reads", "100 guides x 10 lines", leitura, leituraBare, "");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: build", "100 guides x 10 lines", escrita, 0, "");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: validation vs xmllint", "100 guides x 10 lines",
                            v.minA, v.minB, "1x");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: hash + write", "100 guides x 10 lines", gravacao,
                            gravacaoBare, "");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: number", "100 guides x 10 lines", numero, numeroBare,
                            "");

    // The lots one after another, the two sides taking turns lot by lot (the export of a lot,
    // then the durable floor of the same lot on the file it saved, parsed out of the time), so a
    // burst of load falls on both; each pair's files leave the system's memory after it, out of
    // the times (see soltaDaMemoria); each side's time is the sum of its 100 lots. Every lot's
    // rows are read once before, so neither side pays for bringing them into the server's memory.
    for (qint64 l : g_lotes)
        leiturasBare(l);
    double lotes = 0, lotesPiso = 0, leituras = 0;
    for (qint64 l : g_lotes) {
        lotes += BenchSupport::bestOf(1, [&] { return exporta(l); });
        leArquivo();
        const std::unique_ptr<BenchSupport::ValidacaoComoXmllint> pisoLote = pisoValidacao(esquema);
        lotesPiso += BenchSupport::bestOf(1, [&] { return pisoDuravel(l, pastaBare, *pisoLote); });
        BenchSupport::soltaDaMemoria(g_caminho);
        BenchSupport::soltaDaMemoria(BenchSupport::ultimoBare());
        leituras += BenchSupport::bestOf(1, [&] { return le(l); });
    }
    std::printf("%d guides in %d lots in turns lot by lot: %.0f ms (database reads about %.0f ms, validation about "
                "%.0f ms); durable floor with xmllint's validation of each file %.1f ms; ratio %.2fx (goal 2.2x)\n",
                kLotes * kGuiasPorLote, kLotes, lotes, leituras, v.minA * kLotes, lotesPiso, lotes / lotesPiso);
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lots in turn: vs durable floor + xmllint",
                            "10000 guides in 100 lots", lotes, lotesPiso, "2.2x");
    BenchSupport::finish(g_conn.get());
    g_conn.reset();
    return 0;
}
