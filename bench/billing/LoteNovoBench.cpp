// The new-standard lot export on real lots: 10,000 SP/SADT guides of 10 executed lines each in
// 100 lots of the throwaway test database. One lot of 100 guides and then the 100 lots in turn,
// from the rows read to the saved file (LoteNovoExportacao::exporta, schema check included),
// against the bare set reads of the same rows plus the bare MD5 and the write of the same bytes
// (goal 3x); the database reads (against the bare set reads), the writing and hashing, and the
// validation are reported apart. Nothing is asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "LoteNovoExportacao.h"
#include "LoteNovoFixture.h"
#include "TestDatabase.h"
#include "TissArquivo.h"
#include "TissValidador.h"
#include "data/SqlComando.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kLotes = 100;
constexpr int kGuiasPorLote = 100;
constexpr int kLinhas = 10;
constexpr qint64 kCli = 1;

std::unique_ptr<DbConnection> g_conn;
QList<qint64> g_lotes;
QByteArray g_bytes;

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

double exporta(qint64 lote)
{
    const LoteNovoExportacao::Resultado r = LoteNovoExportacao::exporta(*g_conn, pedido(lote));
    if (!r.gravado())
        throw AppError(r.mensagem);
    QFile f(r.caminho);
    f.open(QIODevice::ReadOnly);
    g_bytes = f.readAll();
    return double(r.numero);
}

QList<LoteNovoGuias::Guia> g_guias;

double le(qint64 lote)
{
    g_guias = LoteNovoExportacao::leGuias(*g_conn, kCli, lote, QStringLiteral("E"));
    return double(g_guias.size());
}

double escreve()
{
    TissMensagem::Cabecalho c = LoteNovoFixture::cabecalho();
    TissMensagem msg(*TissVersaoLote::doCodigo(9), c);
    for (const auto &g : g_guias)
        LoteNovoGuias::escreveExame(msg, g);
    return double(msg.finaliza(1, QDateTime::currentDateTime()).bytes.size());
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

double bare(const QString &pasta)
{
    static int n = 0;
    const QByteArray md5 = QCryptographicHash::hash(g_bytes, QCryptographicHash::Md5).toHex();
    QFile f(pasta + QStringLiteral("/bare-%1-").arg(++n) + QString::fromLatin1(md5) + QStringLiteral(".xml"));
    f.open(QIODevice::WriteOnly);
    f.write(g_bytes);
    f.close();
    return double(md5.size());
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
    const double umBare = BenchSupport::bestOf(10, [&] { return bare(pastaBare); });
    const double leitura = BenchSupport::bestOf(10, [&] { return le(primeiro); });
    const double escrita = BenchSupport::bestOf(10, escreve);
    const double validacao = BenchSupport::bestOf(10, [] {
        return double(TissValidador::valida(g_bytes, *TissVersaoLote::doCodigo(9)).has_value());
    });
    const double leituraBare = BenchSupport::bestOf(10, [&] { return leiturasBare(primeiro); });
    std::printf("one lot of %d SP/SADT guides x %d lines (%lld bytes), best of 10: read, written, validated and saved "
                "%.2f ms; bare set reads + MD5 + write %.2f ms; ratio %.2fx (goal 3x)\n"
                "  database reads %.2f ms; bare set reads %.2f ms; ratio %.2fx\n"
                "  writing and hashing %.2f ms; validation %.2f ms; bare MD5 + write %.3f ms\n",
                kGuiasPorLote, kLinhas, static_cast<long long>(g_bytes.size()), umLote, leituraBare + umBare,
                umLote / (leituraBare + umBare), leitura, leituraBare, leitura / leituraBare, escrita, validacao, umBare);
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot", "100 guides x 10 lines", umLote, leituraBare + umBare, "3x");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: reads", "100 guides x 10 lines", leitura, leituraBare, "");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: writing + hash", "100 guides x 10 lines", escrita, 0, "");
    BenchSupport::resultado("bench_lote_novo", "4.00 SP/SADT lot: validation", "100 guides x 10 lines", validacao, 0, "");

    double leituras = 0;
    const double lotes = BenchSupport::bestOf(1, [&] {
        double s = 0;
        for (qint64 l : g_lotes)
            s += exporta(l);
        return s;
    });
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
