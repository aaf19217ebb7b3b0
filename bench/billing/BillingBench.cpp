// The lot file's cost in the message core: a lot of 100 SP/SADT guides of 10 executed lines each
// written (LoteNovoGuias on TissMensagem), checked against its version's official schema (always
// on, as every save), hashed and saved (number, file synced, path on the number's row, the
// folder flushed), one lot and then 10,000 guides in 100 lots, against the durable floor: the
// bare MD5 of the same bytes and their write to a new file, the file synced and its folder
// flushed, as a lot file must be saved before its number's row records it, plus the schema check
// every save makes, at xmllint's speed, as the older lots' export is measured (goal 2.2x). Prints
// min and median of the sides taken in turns and the shares apart (writing the guides, the schema
// check of the tree, hash and serialisation, the number's transaction, the file); nothing is
// asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "LoteGravacao.h"
#include "LoteNovoFixture.h"
#include "TestDatabase.h"
#include "TissValidador.h"
#include "TransactionGuard.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kGuias = 100;
constexpr int kLinhas = 10;
constexpr int kLotes = 100;
constexpr int kVezes = 7;

std::unique_ptr<DbConnection> g_conn;
int g_lote = 0;
QByteArray g_bytes; // a saved file's bytes, for the bare side
QString g_caminho;  // the last file saved
QList<LoteNovoFixture::Guia> g_guias;

void preparaGuias()
{
    for (int i = 0; i < kGuias; ++i) {
        LoteNovoFixture::Guia g = LoteNovoFixture::exame(true);
        (*g.linha)[QStringLiteral("NumGuiaPrestador")] = QStringLiteral("G%1").arg(i, 6, 10, QLatin1Char('0'));
        (*g.linha)[QStringLiteral("NomePaciente")] = QStringLiteral("PACIENTE NÚMERO %1").arg(i);
        g.itens.clear();
        double total = 0;
        for (int k = 0; k < kLinhas; ++k) {
            g.itens << LoteNovoFixture::item(QString::number(k + 1), 10.0 + k);
            total += 10.0 + k;
        }
        (*g.linha)[QStringLiteral("VrTotalProced")] = total;
        (*g.linha)[QStringLiteral("VrTotalGerarl")] = total + 50.0;
        g_guias << g;
    }
    // As the export reads them: the guides' rows share one set of column names, and the lines
    // theirs, as the rows of one statement do (the writers find a column's place once for all).
    const QStringList nomesGuia = g_guias.first().linha->keys();
    const QStringList nomesItem = g_guias.first().itens.first().keys();
    const LoteNovoGuias::Linha::Molde moldeGuia(nomesGuia), moldeItem(nomesItem);
    const auto refaz = [](const LoteNovoGuias::Linha::Molde &molde, const QStringList &nomes,
                          const LoteNovoGuias::Linha &linha) {
        QVariantList valores;
        for (const QString &nome : nomes)
            valores << linha.value(nome);
        return molde.linha(std::move(valores));
    };
    for (LoteNovoFixture::Guia &g : g_guias) {
        g.linha = refaz(moldeGuia, nomesGuia, *g.linha);
        for (LoteNovoGuias::Linha &item : g.itens)
            item = refaz(moldeItem, nomesItem, item);
    }
}

std::unique_ptr<TissMensagem> monta()
{
    TissMensagem::Cabecalho c = LoteNovoFixture::cabecalho();
    c.numeroLote = QString::number(++g_lote);
    auto m = std::make_unique<TissMensagem>(*TissVersaoLote::doCodigo(9), c);
    for (const LoteNovoFixture::Guia &g : g_guias)
        LoteNovoGuias::escreve(*m, QStringLiteral("E"), g);
    return m;
}

double salvaLote()
{
    const auto m = monta();
    LoteGravacao::Pedido p;
    p.pasta = LoteGravacao::pastaDaOperadora(QStringLiteral("BENCH"));
    SequencialGuiaReserva seq;
    const LoteGravacao::Resultado r = LoteGravacao::grava(*g_conn, *m, seq, p);
    if (!r.gravado())
        throw AppError(r.mensagem);
    g_caminho = r.caminho;
    return double(r.numero);
}

// The bytes of the last file saved, for the bare side (read outside the timed calls).
void leArquivo()
{
    QFile f(g_caminho);
    f.open(QIODevice::ReadOnly);
    g_bytes = f.readAll();
}

// The number alone: taken, its path recorded, committed.
double soNumero()
{
    TransactionGuard tx(*g_conn);
    SequencialGuiaReserva seq;
    const qint64 n = seq.reserva(*g_conn, QStringLiteral("0"));
    seq.registraArquivo(*g_conn, n, QStringLiteral("-"));
    tx.commit();
    return double(n);
}

// The file alone, as the save writes it: a temporary name renamed when complete.
double soArquivo(const QString &pasta)
{
    static int n = 0;
    QSaveFile f(pasta + QStringLiteral("/salvo-%1.xml").arg(++n));
    f.open(QIODevice::WriteOnly);
    f.write(g_bytes);
    return double(f.commit());
}

// The durable floor: MD5 and the write of the same bytes, the file synced and its folder flushed.
double bare(const QString &pasta)
{
    return BenchSupport::md5EGravacao(pasta, g_bytes, BenchSupport::Sincronia::ArquivoEPasta);
}

// A share measured on its own: a message written each time (not timed), then `fn` on it.
template <typename Fn>
double parte(Fn &&fn)
{
    std::vector<double> t;
    for (int i = 0; i < kVezes; ++i) {
        const auto m = monta();
        t.push_back(BenchSupport::bestOf(1, [&] { return fn(*m); }));
    }
    return *std::min_element(t.begin(), t.end());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir base;
    qputenv("VESTREL_BASE_DIR", base.path().toUtf8());
    if (!BenchSupport::prepare("bench_billing", [&] {
            TestDatabase::reset({QStringLiteral("vestrel35_guias.sequencial_guia")});
            g_conn = makeTestConnection();
            g_conn->connectToServer();
        })) {
        g_conn.reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    const QString pastaBare = base.path();
    preparaGuias();

    salvaLote(); // warm: the schema is compiled once per process
    leArquivo();
    const BenchSupport::InTurns um = BenchSupport::inTurns(kVezes, salvaLote, [&] { return bare(pastaBare); });
    const double escrita = BenchSupport::bestOf(kVezes, [] { return double(monta()->guias()); });
    const double validacao = parte([](TissMensagem &m) { return double(m.confereEsquema().problemas.size()); });
    // the hash, then the bytes written into a file a piece at a time, as the save does
    const double hash = parte([&](TissMensagem &m) {
        static int n = 0;
        const TissMensagem::Arquivo a = m.prepara(1, QDateTime::currentDateTime());
        QFile f(pastaBare + QStringLiteral("/parte-%1-").arg(++n) + a.nome);
        f.open(QIODevice::WriteOnly);
        return double(m.escreve(f));
    });
    const double numero = BenchSupport::bestOf(kVezes, soNumero);
    const double arquivo = BenchSupport::bestOf(kVezes, [&] { return soArquivo(pastaBare); });
    std::printf(
        "one lot of %d SP/SADT guides x %d lines (%lld bytes), min / median of %d: written, validated, hashed and "
        "saved %.2f / %.2f ms; durable floor (bare MD5 + write, the file synced and its folder flushed) %.3f / %.3f "
        "ms; ratio %.2fx / %.2fx, %.2fx without the schema check\n"
        "  shares (min): writing the guides %.2f ms, schema check of the tree %.2f ms, hash + bytes into a file "
        "%.2f ms, the number's transaction %.2f ms, the file through a temporary name %.2f ms\n",
        kGuias, kLinhas, static_cast<long long>(g_bytes.size()), kVezes, um.minA, um.medianA, um.minB, um.medianB,
        um.minA / um.minB, um.medianA / um.medianB, (um.minA - validacao) / um.minB, escrita, validacao, hash, numero,
        arquivo);
    BenchSupport::resultado("bench_billing", "4.00 lot saved: vs durable floor without the schema check",
                            "100 guides x 10 lines", um.minA, um.minB, "");

    // The same save against the durable floor with the schema check the save cannot skip, at
    // xmllint's speed (its validation of the saved file against the same schema, done in this
    // process, the file parsed out of the time), as the older lots' export is measured.
    const TissVersaoLote &versao = *TissVersaoLote::doCodigo(9);
    QString falha;
    BenchSupport::ValidacaoComoXmllint xmllint(
        TissValidador::esquemaCompilado(versao, TissValidador::arquivoEsquema(versao), &falha), g_caminho);
    if (xmllint.falha().isEmpty() && xmllint.valida() == 0) {
        const BenchSupport::InTurns comEsquema =
            BenchSupport::inTurns(kVezes, salvaLote, [&] { return bare(pastaBare) + double(xmllint.valida()); });
        std::printf("one lot, min / median of %d: saved %.2f / %.2f ms; durable floor with xmllint's validation of the "
                    "file %.3f / %.3f ms; ratio %.2fx / %.2fx\n",
                    kVezes, comEsquema.minA, comEsquema.medianA, comEsquema.minB, comEsquema.medianB,
                    comEsquema.minA / comEsquema.minB, comEsquema.medianA / comEsquema.medianB);
        BenchSupport::resultado("bench_billing", "4.00 lot saved: vs durable floor + xmllint", "100 guides x 10 lines",
                                comEsquema.minA, comEsquema.minB, "2.2x");
    } else {
        std::printf("no floor for the schema check: %s %s\n", qPrintable(falha), qPrintable(xmllint.falha()));
    }
    const bool comXmllint = xmllint.falha().isEmpty();

    const BenchSupport::InTurns lotes = BenchSupport::inTurns(
        3,
        [] {
            double s = 0;
            for (int i = 0; i < kLotes; ++i)
                s += salvaLote();
            return s;
        },
        [&] {
            double s = 0;
            for (int i = 0; i < kLotes; ++i)
                s += bare(pastaBare) + (comXmllint ? double(xmllint.valida()) : 0.0);
            return s;
        });
    std::printf("%d guides in %d lots, min / median of 3: %.0f / %.0f ms (schema check about %.0f ms of it); durable "
                "floor%s %.1f / %.1f ms; ratio %.2fx / %.2fx (goal 2.2x)\n",
                kGuias * kLotes, kLotes, lotes.minA, lotes.medianA, validacao * kLotes,
                comXmllint ? " with xmllint's validation of each file" : " (no schema check: see above)", lotes.minB,
                lotes.medianB, lotes.minA / lotes.minB, lotes.medianA / lotes.medianB);
    BenchSupport::resultado("bench_billing", "4.00 lots saved: vs durable floor + xmllint", "10000 guides in 100 lots",
                            lotes.minA, lotes.minB, "2.2x");
    BenchSupport::finish(g_conn.get());
    g_conn.reset(); // before the application object
    return 0;
}
