// The new-standard lot export on real lots: 10,000 SP/SADT guides of 10 executed lines each in
// 100 lots of the throwaway test database. One lot of 100 guides and then the 100 lots in turn,
// from the rows read to the saved file (LoteNovoExportacao::exporta, schema check included),
// against the bare set reads of the same rows plus the bare MD5 of what the export hashes (the
// leaves' texts) and the write of the file's bytes (goal 3x). The export's steps are reported
// apart, each as the export runs it: the database reads (against the bare set reads), the
// building of the document, the schema's check of the document in memory (against xmllint's
// validation of the same file done in this process with the same compiled schema, in turns with
// it, goal 1x by fastest and median; xmllint's own figure beside it), and the hash with the file's
// bytes written (against the bare MD5 and write). The file an export saved is read back out of
// its time. Nothing is asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "LoteNovoExportacao.h"
#include "LoteNovoFixture.h"
#include "TestDatabase.h"
#include "TissArquivo.h"
#include "TissValidador.h"
#include "SqlComando.h"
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

// The bare MD5 of what the export hashes and the write of the file's bytes (not synced).
double bare(const QString &pasta)
{
    return BenchSupport::md5EGravacao(pasta, g_textoHash, g_bytes, BenchSupport::Sincronia::Nenhuma);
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
    const QString pastaBare = base.path();
    const qint64 primeiro = g_lotes.first();

    exporta(primeiro); // warm: the schema is compiled once per process
    const double umLote = BenchSupport::bestOf(10, [&] { return exporta(primeiro); });
    leArquivo();
    const double umBare = BenchSupport::bestOf(10, [&] { return bare(pastaBare); });
    const double leitura = BenchSupport::bestOf(10, [&] { return le(primeiro); });
    const double escrita = BenchSupport::bestOf(10, escreve);
    const std::unique_ptr<TissMensagem> msg = monta();
    // the check and its floor in turns, on the lot's document and on the lot's file parsed
    BenchSupport::ValidacaoComoXmllint piso(esquemaDoLote(), g_caminho);
    if (!piso.falha().isEmpty())
        std::printf("no floor for the schema check: %s\n", qPrintable(piso.falha()));
    else if (piso.valida() != 0)
        std::printf("the floor's file is not valid: its figure is not a floor\n");
    const BenchSupport::InTurns v = piso.falha().isEmpty()
        ? BenchSupport::inTurns(21, [&] { return confere(*msg); }, [&] { return double(piso.valida()); })
        : BenchSupport::InTurns{};
    const double validacao = v.minA;
    const double gravacao = BenchSupport::bestOf(10, [&] { return grava(*msg, pastaBare); });
    const double xmllint = validacaoXmllint(g_caminho);
    const double leituraBare = BenchSupport::bestOf(10, [&] { return leiturasBare(primeiro); });
    std::printf("one lot of %d SP/SADT guides x %d lines (%lld bytes), best of 10: read, written, validated and saved "
                "%.2f ms; bare set reads + MD5 + write %.2f ms; ratio %.2fx (goal 3x)\n"
                "  database reads %.2f ms; bare set reads %.2f ms; ratio %.2fx\n"
                "  building the document %.2f ms (no floor of its own)\n"
                "  schema check, in turns with its floor, fastest / median of 21: %.3f / %.3f ms; xmllint --schema's "
                "validation of the same file in this process %.3f / %.3f ms; ratio %.2fx / %.2fx (goal 1x); xmllint's "
                "own figure %.0f ms\n"
                "  hash + bytes + write %.2f ms; bare MD5 + write %.2f ms; ratio %.2fx\n",
                kGuiasPorLote, kLinhas, static_cast<long long>(g_bytes.size()), umLote, leituraBare + umBare,
                umLote / (leituraBare + umBare), leitura, leituraBare, leitura / leituraBare, escrita, v.minA,
                v.medianA, v.minB, v.medianB, v.minB > 0 ? v.minA / v.minB : 0.0,
                v.medianB > 0 ? v.medianA / v.medianB : 0.0, xmllint, gravacao, umBare, gravacao / umBare);
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot", "100 guides x 10 lines", umLote, leituraBare + umBare, "3x");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: reads", "100 guides x 10 lines", leitura, leituraBare, "");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: build", "100 guides x 10 lines", escrita, 0, "");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: validation vs xmllint", "100 guides x 10 lines",
                            validacao, v.minB > 0 ? v.minB : 0, "1x");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: hash + write", "100 guides x 10 lines", gravacao,
                            umBare, "");

    double leituras = 0;
    const double lotes = BenchSupport::bestOf(1, [&] {
        double s = 0;
        for (qint64 l : g_lotes)
            s += exporta(l);
        return s;
    });
    leArquivo();
    for (qint64 l : g_lotes)
        leituras += BenchSupport::bestOf(1, [&] { return le(l); });
    const double lotesBare = BenchSupport::bestOf(1, [&] {
        double s = 0;
        for (qint64 l : g_lotes)
            s += leiturasBare(l) + bare(pastaBare);
        return s;
    });
    std::printf("%d guides in %d lots in turn: %.0f ms (database reads about %.0f ms, validation about %.0f ms); bare "
                "set reads + MD5 + write %.1f ms; ratio %.2fx (goal 3x)\n",
                kLotes * kGuiasPorLote, kLotes, lotes, leituras, validacao * kLotes, lotesBare, lotes / lotesBare);
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lots in turn", "10000 guides in 100 lots", lotes, lotesBare, "3x");
    BenchSupport::finish(g_conn.get());
    g_conn.reset();
    return 0;
}
