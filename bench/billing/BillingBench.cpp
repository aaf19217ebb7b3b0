// The lot file's cost in the message core: a lot of 100 SP/SADT guides of 10 executed lines each
// written (LoteNovoGuias on TissMensagem), checked against its version's official schema (always
// on, as every save), hashed and saved (number, file synced and renamed into place, path on the
// number's row, the folder flushed), one lot and then 10,000 guides in 100 lots, against the
// durable floor: the schema check every save makes, at xmllint's speed (as the older lots' export
// is measured), then in one bare transaction the save's own number statements and the file saved
// the least way that keeps the save's promises: the bare MD5 of what the save hashes (the leaves'
// texts, checked against the file's hash), the same bytes written under a temporary name, synced,
// renamed into place and the folder flushed before the commit (goal 2.2x). The 100 lots are timed
// in turns lot by lot, each side's processor time apart from its waits; the shares apart (writing
// the guides, the schema check, hash and serialisation, the file, the folder, the number) are set
// against the floor's same parts. Prints min and median; nothing is asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "LoteGravacao.h"
#include "LoteNovoFixture.h"
#include "NumeroExportacao.h"
#include "PrivateFiles.h"
#include "TestDatabase.h"
#include "TissValidador.h"
#include "TransactionGuard.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kGuias = 100;
constexpr int kLinhas = 10;
constexpr int kLotes = 100;
constexpr int kVezes = 7;
constexpr int kVezesUmLote = 15; // one lot in turns: a burst of load on a shared machine spans few of them
constexpr int kRodadas = 5;

std::unique_ptr<DbConnection> g_conn;
int g_lote = 0;
QByteArray g_bytes;     // a saved file's bytes, for the bare side
QByteArray g_textoHash; // what its hash was taken over (the leaves' texts), for the bare side
QString g_caminho;      // the last file saved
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

// The bytes of the last file saved and the text its hash is taken over, for the bare side (read
// outside the timed calls).
void leArquivo()
{
    QFile f(g_caminho);
    f.open(QIODevice::ReadOnly);
    g_bytes = f.readAll();
    g_textoHash = BenchSupport::textoDoHash(g_caminho);
}

// The MD5 of what the save hashes and the write of the same bytes under a temporary name, synced
// and renamed into place as `sincronia` says (the durable floor: the folder flushed too).
double bare(const QString &pasta, BenchSupport::Sincronia sincronia = BenchSupport::Sincronia::ArquivoEPasta)
{
    return BenchSupport::md5EGravacao(pasta, g_textoHash, g_bytes, sincronia);
}

// The number's statements as the save runs them, bare, in one transaction; `dentro` runs before
// the commit, as the save writes its file there (see BenchSupport::numeroNovoBare).
double numeroBare(const std::function<double()> &dentro)
{
    return BenchSupport::numeroNovoBare(*g_conn, g_caminho, dentro);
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
    std::printf("the floor hashes what the save hashes: the leaves' texts, %lld of the file's %lld bytes (the "
                "file's own hash checked)\n",
                static_cast<long long>(g_textoHash.size()), static_cast<long long>(g_bytes.size()));

    // The floor of the schema check the save cannot skip: xmllint's validation of the saved file
    // against the same schema, done in this process (the file parsed out of the time), as the
    // older lots' export is measured.
    const TissVersaoLote &versao = *TissVersaoLote::doCodigo(9);
    QString falha;
    BenchSupport::ValidacaoComoXmllint xmllint(
        TissValidador::esquemaCompilado(versao, TissValidador::arquivoEsquema(versao), &falha), g_caminho);
    if (!xmllint.falha().isEmpty() || xmllint.valida() != 0) {
        std::printf(
            "no floor for the schema check: %s %s\n", qPrintable(falha),
            qPrintable(xmllint.falha().isEmpty() ? QStringLiteral("the saved file is not valid") : xmllint.falha()));
        BenchSupport::finish(g_conn.get());
        g_conn.reset();
        return 0;
    }
    // The durable floor of one save, as the save orders it: the schema check at xmllint's speed,
    // then in the number's bare transaction the file saved (hashed, written under a temporary
    // name, synced, renamed into place, the folder flushed) before the commit.
    const auto piso = [&] { return double(xmllint.valida()) + numeroBare([&] { return bare(pastaBare); }); };

    const BenchSupport::InTurns um = BenchSupport::inTurns(kVezesUmLote, salvaLote, piso);
    std::printf("one lot of %d SP/SADT guides x %d lines (%lld bytes), min / median of %d in turns: written, "
                "validated, hashed and saved %.2f / %.2f ms; durable floor with the schema check (xmllint's "
                "validation of the file + in the number's bare transaction the MD5 of the leaves' texts + write under "
                "a temporary name, synced, renamed, the folder flushed) %.2f / %.2f ms; ratio %.2fx / %.2fx (goal "
                "2.2x)\n",
                kGuias, kLinhas, static_cast<long long>(g_bytes.size()), kVezesUmLote, um.minA, um.medianA, um.minB,
                um.medianB, um.minA / um.minB, um.medianA / um.medianB);
    BenchSupport::resultado("bench_billing", "4.00 lot saved: vs durable floor + xmllint", "100 guides x 10 lines",
                            um.minA, um.minB, "2.2x");

    // The save's shares apart, each against the part of the floor that does the same (min of
    // kVezes): the guides written, the schema check, the hash with the bytes written into a
    // file, the file as the save writes it (hash, bytes, synced, renamed into place, the folder
    // flushed), the number's transaction.
    using BenchSupport::Sincronia;
    const double escrita = BenchSupport::bestOf(kVezes, [] { return double(monta()->guias()); });
    const double validacao = parte([](TissMensagem &m) { return double(m.confereEsquema().problemas.size()); });
    const double validacaoPiso = BenchSupport::bestOf(kVezes, [&] { return double(xmllint.valida()); });
    const QString pastaParte = pastaBare + QStringLiteral("/partes");
    QDir().mkpath(pastaParte);
    int n = 0;
    const double hash = parte([&](TissMensagem &m) {
        const TissMensagem::Arquivo a = m.prepara(1, QDateTime::currentDateTime());
        QFile f(pastaParte + QStringLiteral("/parte-%1-").arg(++n) + a.nome);
        f.open(QIODevice::WriteOnly);
        return double(m.escreve(f));
    });
    const double hashPiso = BenchSupport::bestOf(kVezes, [&] { return bare(pastaParte, Sincronia::Nenhuma); });
    // the product's own way: through the handle of the folder it checked and keeps open
    const PrivateFiles::Folder pastaAberta = PrivateFiles::openFolder(pastaParte);
    const double arquivo = parte([&](TissMensagem &m) {
        const TissMensagem::Arquivo a = m.prepara(1, QDateTime::currentDateTime());
        const QString nome = QStringLiteral("salvo-%1-").arg(++n) + a.nome;
        return double(LoteGravacao::escreveArquivo(m, pastaAberta, nome).isEmpty()
                      && LoteGravacao::sincronizaPasta(pastaAberta, pastaAberta.filePath(nome)).isEmpty());
    });
    const double arquivoPiso = BenchSupport::bestOf(kVezes, [&] { return bare(pastaParte, Sincronia::ArquivoEPasta); });
    const double numero = BenchSupport::bestOf(kVezes, [] { return numeroDaExportacao(*g_conn); });
    const double numeroPiso = BenchSupport::bestOf(kVezes, [] { return numeroBare([] { return 0.0; }); });
    std::printf("  shares (min of %d) against the floor's same parts: writing the guides %.2f ms (no floor of its "
                "own); schema check of the tree %.2f ms, xmllint's validation %.2f ms; hash + bytes into a file "
                "%.2f ms, MD5 + write %.2f ms; the file as the save writes it (hash, bytes, synced, renamed, the "
                "folder flushed) %.2f ms, MD5 + write, synced, renamed, the folder flushed %.2f ms; the number's "
                "transaction %.2f ms, its bare statements %.2f ms\n",
                kVezes, escrita, validacao, validacaoPiso, hash, hashPiso, arquivo, arquivoPiso, numero, numeroPiso);

    // The lots one after another, the two sides taking turns lot by lot (a save, then the floor
    // of the file it saved; the next pair the other way round), so the disk's state, the cache's
    // and a burst of load on a shared machine fall on both; each pair's files leave the system's
    // memory after it, out of the times (see soltaDaMemoria); a side's time is the sum of its
    // lots, min / median over the rounds. The processor's time of each side is kept apart from
    // the time it waited (the disk's flushes, the database server), where the spread from run to
    // run lies.
    struct Lado
    {
        double parede = 0, cpu = 0;
        void mede(const std::function<double()> &fn)
        {
            const double c = BenchSupport::tempoDeProcessador();
            parede += BenchSupport::bestOf(1, fn);
            cpu += BenchSupport::tempoDeProcessador() - c;
        }
    };
    std::vector<double> lotes, lotesPiso;
    QStringList rodadas;
    for (int r = 0; r < kRodadas; ++r) {
        Lado a, b;
        for (int i = 0; i < kLotes; ++i) {
            if (i % 2 == 0)
                a.mede(salvaLote);
            b.mede(piso);
            if (i % 2 != 0)
                a.mede(salvaLote);
            BenchSupport::soltaDaMemoria(g_caminho);
            BenchSupport::soltaDaMemoria(BenchSupport::ultimoBare());
        }
        lotes.push_back(a.parede);
        lotesPiso.push_back(b.parede);
        rodadas << QStringLiteral("%1x (processor %2 / %3 ms, %4x; waiting %5 / %6 ms)")
                       .arg(a.parede / b.parede, 0, 'f', 2)
                       .arg(a.cpu, 0, 'f', 0)
                       .arg(b.cpu, 0, 'f', 0)
                       .arg(a.cpu / b.cpu, 0, 'f', 2)
                       .arg(a.parede - a.cpu, 0, 'f', 0)
                       .arg(b.parede - b.cpu, 0, 'f', 0);
    }
    const BenchSupport::MinMediana l = BenchSupport::minMediana(lotes);
    const BenchSupport::MinMediana lp = BenchSupport::minMediana(lotesPiso);
    std::printf("%d guides in %d lots in turns lot by lot, min / median of %d rounds: %.0f / %.0f ms (schema check "
                "about %.0f ms of it); durable floor with xmllint's validation of each file %.1f / %.1f ms; ratio "
                "%.2fx / %.2fx (goal 2.2x)\n  each round, save / floor: %s\n",
                kGuias * kLotes, kLotes, kRodadas, l.minimo, l.mediana, validacao * kLotes, lp.minimo, lp.mediana,
                l.minimo / lp.minimo, l.mediana / lp.mediana, qPrintable(rodadas.join(QStringLiteral("; "))));
    BenchSupport::resultado("bench_billing", "4.00 lots saved: vs durable floor + xmllint", "10000 guides in 100 lots",
                            l.minimo, lp.minimo, "2.2x");
    BenchSupport::finish(g_conn.get());
    g_conn.reset(); // before the application object
    return 0;
}
