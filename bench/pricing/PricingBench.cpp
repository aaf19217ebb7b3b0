// Pricing the lines of one 4.00 guide of 10,000 lines over an operator of 2,000 procedures
// (gera-precos.sql): the operator read through dsOperadoraGuia, the lines joined to their
// procedures' price values read through a Dataset (one statement), each code classified, its
// earlier lines counted (a tally kept while walking, by code for an exam, by code and
// professional for a procedure) and the line priced; against the same two statements through a
// bare forward-only QSqlQuery, rows walked. Prints the times, the ratio (goal 1.5x) and the pure
// pricing time per line; nothing is asserted.
#include "BenchSupport.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "LinhaPreco.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSession.h"

#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace meusProcedimentos;

constexpr qint64 kOperadora = 8500001;
constexpr qint64 kGuia = 8500001;

const QString kLinhasSql = QStringLiteral(
    "SELECT L.GuiProcedID, L.CodigoProcedimento, L.Qtde, L.FatRedAcresc, L.Via, L.GrauPart, L.CodigoOpCPF, "
    "P.Pro_VrMedico, P.pro_UcoValor, P.Pro_VrFilme "
    "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos L "
    "JOIN vestrel35_clientes.cad_procedimentos P ON P.Pro_ID = L.Pro_ID AND P.Op_ID = :pOpID "
    "WHERE L.GuiID = :pGuID ORDER BY L.GuiProcedID");

DbConnection *connection()
{
    return DmClinica->UniConnectionCliente;
}

// The operator's values the pricing needs.
struct Operadora
{
    double perc[7] = {}; // degrees "00" to "06"
    QString uco;
};

// The degree's participation percentage: the operator's for "00" to "06" when above 0 (else 0),
// 100 for "07" to "13".
double participacao(const Operadora &op, const QString &grau)
{
    bool ok = false;
    const int g = grau.toInt(&ok);
    if (!ok || g < 0 || g > 13)
        return 0;
    if (g >= 7)
        return 100;
    return op.perc[g] > 0 ? op.perc[g] : 0;
}

int percentualVia(const QString &via)
{
    return via == QLatin1String("2") ? 70 : via == QLatin1String("3") ? 50 : 100;
}

// One line's inputs as read, and its price.
struct Linha
{
    QString codigo, via, grau, profissional;
    double qtde = 0, fator = 1, porte = 0, uco = 0, filme = 0;
};

// Classifies, counts and prices one line, keeping the tally of the lines before it.
double precifica(const Operadora &op, const Linha &l, QHash<QString, int> &vistos)
{
    const QString tipo = VerificaExameouProcedimento(l.codigo);
    const QString chave = tipo == QLatin1String("E") ? l.codigo : l.codigo + QLatin1Char('\t') + l.profissional;
    int &anteriores = vistos[chave];
    EntradaLinha e;
    e.porte = l.porte;
    e.uco = l.uco;
    e.quantidade = l.qtde;
    e.fator = l.fator;
    e.percParticipacao = participacao(op, l.grau);
    e.filme = Dinheiro::deReais(l.filme);
    e.percVia = tipo == QLatin1String("E") ? 100 : percentualVia(l.via);
    e.grau = l.grau;
    e.repeticoes = anteriores++;
    e.tipo = tipo;
    e.flagUco = op.uco;
    return calculaLinha(e).vrTotal.emReais();
}

int g_linhas = 0;
double g_total = 0;

// The operator through the data module's dsOperadoraGuia.
Operadora leOperadora()
{
    CatalogDataset &dsOp = *DmClinica->dsOperadoraGuia;
    dsOp.close();
    dsOp.setParam(QStringLiteral("pCliID"), 1);
    dsOp.setParam(QStringLiteral("pOPID"), kOperadora);
    dsOp.open();
    Operadora op;
    static const char *const kPerc[7] = {"Op_Cirurgiao", "Op_1Auxlilio",      "Op_2Auxlilio",  "Op_3Auxlilio",
                                         "Op_4Auxlilio", "Op_Instrumentador", "Op_Anestesista"};
    for (int i = 0; i < 7; ++i)
        op.perc[i] = dsOp.field(QString::fromLatin1(kPerc[i])).toDouble();
    op.uco = dsOp.field(QStringLiteral("Op_UCO")).toString();
    return op;
}

// The measured path: both statements through the dataset layer, every line priced.
double viaDataset()
{
    const Operadora op = leOperadora();
    Dataset ds(connection());
    DatasetSql::setSql(ds, kLinhasSql);
    ds.setParam(QStringLiteral("pOpID"), kOperadora);
    ds.setParam(QStringLiteral("pGuID"), kGuia);
    ds.open();
    const Field codigo = ds.field(QStringLiteral("CodigoProcedimento")), qtde = ds.field(QStringLiteral("Qtde")),
                fator = ds.field(QStringLiteral("FatRedAcresc")), via = ds.field(QStringLiteral("Via")),
                grau = ds.field(QStringLiteral("GrauPart")), prof = ds.field(QStringLiteral("CodigoOpCPF")),
                porte = ds.field(QStringLiteral("Pro_VrMedico")), uco = ds.field(QStringLiteral("pro_UcoValor")),
                filme = ds.field(QStringLiteral("Pro_VrFilme"));
    QHash<QString, int> vistos;
    double total = 0;
    int linhas = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++linhas) {
        Linha l;
        l.codigo = codigo.toString().trimmed();
        l.qtde = qtde.toDouble();
        l.fator = fator.toDouble();
        l.via = via.toString();
        l.grau = grau.toString();
        l.profissional = prof.toString().trimmed();
        l.porte = porte.toDouble();
        l.uco = uco.toDouble();
        l.filme = filme.toDouble();
        total += precifica(op, l, vistos);
    }
    g_linhas = linhas;
    g_total = total;
    return total;
}

QString expandido(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    Dataset ds(connection());
    DatasetSql::setSql(ds, sql);
    for (const auto &p : params)
        ds.setParam(p.first, p.second);
    return DatasetSql::expandedSql(ds);
}

// The baseline: the same two statements through a bare QSqlQuery, every column of every row read.
double bare()
{
    static const QString opSql = expandido(DatasetSql::sql(*DmClinica->dsOperadoraGuia),
                                           {{QStringLiteral("pCliID"), 1}, {QStringLiteral("pOPID"), kOperadora}});
    static const QString linhasSql =
        expandido(kLinhasSql, {{QStringLiteral("pOpID"), kOperadora}, {QStringLiteral("pGuID"), kGuia}});
    return BenchSupport::walkBare(*connection(), {opSql, linhasSql});
}

// The lines once read, for the pricing alone.
Operadora g_op;
std::vector<Linha> g_lidas;

void carregaLinhas()
{
    g_op = leOperadora();
    Dataset ds(connection());
    DatasetSql::setSql(ds, kLinhasSql);
    ds.setParam(QStringLiteral("pOpID"), kOperadora);
    ds.setParam(QStringLiteral("pGuID"), kGuia);
    ds.open();
    g_lidas.clear();
    for (ds.first(); !ds.eof(); ds.next()) {
        Linha l;
        l.codigo = ds.field(QStringLiteral("CodigoProcedimento")).toString().trimmed();
        l.qtde = ds.field(QStringLiteral("Qtde")).toDouble();
        l.fator = ds.field(QStringLiteral("FatRedAcresc")).toDouble();
        l.via = ds.field(QStringLiteral("Via")).toString();
        l.grau = ds.field(QStringLiteral("GrauPart")).toString();
        l.profissional = ds.field(QStringLiteral("CodigoOpCPF")).toString().trimmed();
        l.porte = ds.field(QStringLiteral("Pro_VrMedico")).toDouble();
        l.uco = ds.field(QStringLiteral("pro_UcoValor")).toDouble();
        l.filme = ds.field(QStringLiteral("Pro_VrFilme")).toDouble();
        g_lidas.push_back(l);
    }
}

double soPrecos()
{
    QHash<QString, int> vistos;
    double total = 0;
    for (const Linha &l : g_lidas)
        total += precifica(g_op, l, vistos);
    return total;
}

VESTREL_BENCH_WALK(BM_PrecosDataset, viaDataset, kMillisecond);
VESTREL_BENCH_WALK(BM_PrecosQSqlQuery, bare, kMillisecond);
VESTREL_BENCH_WALK(BM_SoPrecos, soPrecos, kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the data module holds the shared images
    if (!BenchSupport::prepare("bench_pricing", [] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_PRICING_DIR "/gera-precos.sql"),
                                   "2,000 procedures and a guide of 10,000 lines");
            BenchSupport::openClinic();
        }))
        return 0;

    benchmark::Initialize(&argc, argv);
    carregaLinhas();
    benchmark::RunSpecifiedBenchmarks();

    viaDataset();
    bare();
    const double medido = BenchSupport::bestOf(20, viaDataset);
    const double base = BenchSupport::bestOf(20, bare);
    const double precos = BenchSupport::bestOf(50, soPrecos);
    std::printf("one guide of %d lines priced (total R$ %.2f), best of 20: dataset layer with pricing %.2f ms, bare "
                "QSqlQuery %.2f ms, ratio %.2fx (goal 1.5x); pricing alone %.3f ms, %.3f us per line\n",
                g_linhas, g_total, medido, base, medido / base, precos,
                precos * 1000 / std::max(1, int(g_lidas.size())));

    BenchSupport::finish(connection());
    return 0;
}
