// The lot file's cost: building the message of a lot of 100 consultation guides, its hash, its
// check against the official schema and its save (number, file, path on the number's row), one
// lot and then 10,000 guides in 100 lots, against the bare MD5 of the same bytes plus their
// write to a file. Prints the times, the ratio (goal 3x) and the validation's share apart;
// nothing is asserted.
#include "BenchSupport.h"
#include "ConsultaFixture.h"
#include "DataTestConnection.h"
#include "LoteGravacao.h"
#include "TestDatabase.h"
#include "TransactionGuard.h"
#include "TissArquivo.h"
#include "TissValidador.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kGuias = 100;
constexpr int kLotes = 100;

std::unique_ptr<DbConnection> g_conn;
QString g_esquemas;
int g_lote = 0;
QByteArray g_bytes; // the last file's bytes, for the bare side

std::unique_ptr<TissMensagem> monta()
{
    TissMensagem::Cabecalho c = cabecalhoExemplo();
    c.numeroLote = QString::number(++g_lote);
    auto m = std::make_unique<TissMensagem>(*TissVersaoLote::doCodigo(9), c);
    ConsultaGuia g;
    for (int i = 0; i < kGuias; ++i) {
        g.numGuiaPrestador = QStringLiteral("G%1").arg(i, 6, 10, QLatin1Char('0'));
        g.nomePaciente = QStringLiteral("PACIENTE NÚMERO %1").arg(i);
        g.valor = 100.0 + i;
        escreveConsulta(*m, g);
    }
    return m;
}

double salvaLote()
{
    const auto m = monta();
    LoteGravacao::Pedido p;
    p.pasta = LoteGravacao::pastaDaOperadora(QStringLiteral("BENCH"));
    p.pastaEsquemas = g_esquemas;
    SequencialGuiaReserva seq;
    const LoteGravacao::Resultado r = LoteGravacao::grava(*g_conn, *m, seq, p);
    if (!r.gravado())
        throw AppError(r.mensagem);
    QFile f(r.caminho);
    f.open(QIODevice::ReadOnly);
    g_bytes = f.readAll();
    return double(r.numero);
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

double bare(const QString &pasta)
{
    static int n = 0; // a new file each time, as the saves write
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
    if (!BenchSupport::prepare("bench_billing", [&] {
            TestDatabase::reset({QStringLiteral("vestrel35_guias.sequencial_guia")});
            g_conn = makeTestConnection();
            g_conn->connectToServer();
            g_esquemas = TissArquivo::pastaEsquemas();
        })) {
        g_conn.reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    const QString pastaBare = base.path();

    salvaLote(); // warm: the schema is compiled once per process
    const double umLote = BenchSupport::bestOf(10, salvaLote);
    const double umBare = BenchSupport::bestOf(10, [&] { return bare(pastaBare); });
    const double validacao = BenchSupport::bestOf(10, [] {
        return double(TissValidador::valida(g_bytes, *TissVersaoLote::doCodigo(9), g_esquemas).has_value());
    });
    const double montagem = BenchSupport::bestOf(10, [] {
        const auto m = monta();
        return double(m->finaliza(1, QDateTime::currentDateTime()).bytes.size());
    });
    const double numero = BenchSupport::bestOf(10, soNumero);
    const double arquivo = BenchSupport::bestOf(10, [&] { return soArquivo(pastaBare); });
    std::printf("one lot of %d consultation guides (%lld bytes), best of 10: built, hashed, validated and saved "
                "%.2f ms (building and hashing %.2f ms, validation %.2f ms, the number's transaction %.2f ms, the file "
                "through a temporary name %.2f ms); bare MD5 + write %.3f ms; ratio %.1fx, %.1fx without validation "
                "(goal 3x)\n",
                kGuias, static_cast<long long>(g_bytes.size()), umLote, montagem, validacao, numero, arquivo, umBare,
                umLote / umBare, (umLote - validacao) / umBare);

    const double lotes = BenchSupport::bestOf(1, [] {
        double s = 0;
        for (int i = 0; i < kLotes; ++i)
            s += salvaLote();
        return s;
    });
    const double lotesBare = BenchSupport::bestOf(1, [&] {
        double s = 0;
        for (int i = 0; i < kLotes; ++i)
            s += bare(pastaBare);
        return s;
    });
    std::printf("%d guides in %d lots: %.0f ms (validation about %.0f ms of it); bare MD5 + write %.1f ms; ratio %.1fx\n",
                kGuias * kLotes, kLotes, lotes, validacao * kLotes, lotesBare, lotes / lotesBare);
    BenchSupport::finish(g_conn.get());
    g_conn.reset(); // before the application object
    return 0;
}
