// A 50 MiB file sent to the local archive server through the upload thread (ArquivoEnvio, its
// own client, BlockingHttp) against a bare QNetworkAccessManager POST of the same JSON body
// (the same reading of the file and the same body writer), over the same TLS.
//
// The server runs in this process; each side runs in a process of its own (this program
// started again with --side), so its peak memory (VmHWM, reset once the process is ready) is
// the upload's alone: the file read, its Base64 body and what the network stack holds.
// Time is the best of --runs uploads, from opening the file to the answer.
//
//   bench_archive [--runs 3] [--mib 50]
#include "ArquivoServidorLocal.h"
#include "LoopbackTls.h"

#include "archive/ArquivoEnvio.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <limits>

namespace {

// Finds the line of /proc/self/status that begins with the key and its colon, and returns its
// number in kB: "VmRSS:   20480 kB" gives 20480. The colon keeps a key from matching a longer name
// that begins the same way. A file that won't open or an absent key gives -1.
long statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Writing "5" to clear_refs lowers VmHWM to the current resident size. The byte is flushed at the
// latest when refs is destroyed on return, so the reset precedes the caller's VmRSS reading.
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Shared by the parent's login and the thread side's upload, so both accept the same test
// authority and certificate names and wait up to 60 seconds.
ArquivoRestCliente::Opcoes opcoes(const QUrl &url)
{
    ArquivoRestCliente::Opcoes o;
    o.servidor = url;
    o.autoridades = {LoopbackTls::authority()};
    o.esperados = {QStringLiteral("CN=localhost"), QStringLiteral("CN=Vestrel Test CA")};
    o.conectarMs = 60000;
    o.lerMs = 60000;
    return o;
}

// Runs one upload and blocks until its Fim notice. The result is whether a Progresso notice came
// before that; Fim alone only ends the wait, and runSide counts the run as failed.
bool threadSide(const QUrl &url, const QString &token, const QString &file)
{
    // The callback captures the flags and the loop by reference, so they are declared before envio
    // and outlive it.
    QObject dono;
    bool fim = false;
    bool enviado = false;
    QEventLoop loop;
    ArquivoEnvio envio(
        &dono,
        [&](const ArquivoEnvio::Aviso &a) {
            if (a.tipo == ArquivoEnvio::Aviso::Tipo::Progresso)
                enviado = true;
            if (a.tipo == ArquivoEnvio::Aviso::Tipo::Fim) {
                fim = true;
                loop.quit();
            }
        },
        {{file}, 1, 42, 7, QStringLiteral("F"), token}, opcoes(url));
    envio.start();
    // A quit() called before exec() is lost, so the loop is entered only while Fim is still to
    // come; otherwise it would wait forever.
    if (!fim)
        loop.exec();
    return enviado;
}

bool bareSide(const QUrl &url, const QString &token, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The whole file is read and encoded inside the timed call. Base64 turns 3 bytes into 4, so 50
    // MiB becomes about 66.7 MiB of text, held in memory until the answer.
    const QByteArray corpo = ArquivoCorpoJson()
                                 .numero("id_clinica", 1)
                                 .numero("id_paciente", 42)
                                 .texto("filename", QFileInfo(file).fileName())
                                 .base64("content_base64", f.readAll())
                                 .fecha();
    f.close();
    QNetworkAccessManager manager;
    QUrl u = url;
    // Replaces only the path, keeping the scheme, host and port the local server was given.
    u.setPath(QStringLiteral("/datasnap/rest/TServerMethods1/UploadFile"));
    QNetworkRequest req(u);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    req.setRawHeader("X-Auth-Token", token.toUtf8());
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificate(LoopbackTls::authority());
    req.setSslConfiguration(ssl);
    QNetworkReply *reply = manager.post(req, corpo);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    // With no HTTP answer the attribute is invalid and toInt() gives 0, so a failed connection
    // also counts as a failed run.
    const bool ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    delete reply;
    return ok;
}

// The child's whole job: it prints one line with the best seconds, the starting kB and the peak
// kB, which main splits by position. The first failed run ends it with exit code 1 and nothing
// printed.
int runSide(const QString &side, const QUrl &url, const QString &token, const QString &file, int runs)
{
    // Done once, ahead of all runs, so the peak is the highest over every run and not that of the
    // fastest one.
    const bool reset = resetPeak();
    const long startKb = statusKb("VmRSS");
    double best = std::numeric_limits<double>::max();
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        const bool ok = side == QLatin1String("thread") ? threadSide(url, token, file) : bareSide(url, token, file);
        if (!ok)
            return 1;
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    // Without a reset the peak would include start-up, so -1 is sent instead and the parent's
    // growth comes out negative.
    std::printf("%.4f %ld %ld\n", best, startKb, reset ? statusKb("VmHWM") : -1);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("side"), QStringLiteral("thread or bare"), QStringLiteral("side")},
                       {QStringLiteral("url"), QStringLiteral("server"), QStringLiteral("url")},
                       {QStringLiteral("token"), QStringLiteral("token"), QStringLiteral("token")},
                       {QStringLiteral("file"), QStringLiteral("file"), QStringLiteral("file")},
                       {QStringLiteral("runs"), QStringLiteral("runs"), QStringLiteral("n"), QStringLiteral("3")},
                       {QStringLiteral("mib"), QStringLiteral("file size"), QStringLiteral("n"), QStringLiteral("50")}});
    parser.process(app);
    const int runs = parser.value(QStringLiteral("runs")).toInt();
    // The child leaves here, before the temporary file and the servers are made; those belong to
    // the parent.
    if (parser.isSet(QStringLiteral("side")))
        return runSide(parser.value(QStringLiteral("side")), QUrl(parser.value(QStringLiteral("url"))),
                       parser.value(QStringLiteral("token")), parser.value(QStringLiteral("file")), runs);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("exame.bin"));
    {
        // The inner scope closes the file, flushing its last bytes before a child opens it.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QByteArray bloco(1024 * 1024, '\0');
        // i * 131 alone would repeat its low byte every 256 positions; the shifted term varies it:
        // i = 0 gives 0, i = 256 gives 2.
        for (int i = 0; i < bloco.size(); ++i)
            bloco[i] = char((i * 131) ^ (i >> 7));
        for (int m = 0; m < parser.value(QStringLiteral("mib")).toInt(); ++m)
            f.write(bloco);
    }
    const QString senha =
        QString::fromLatin1(QCryptographicHash::hash("segredo", QCryptographicHash::Sha1).toHex());

    std::printf("%-8s %10s %14s\n", "side", "best s", "peak growth MiB");
    double seconds[2] = {0, 0};
    const QStringList sides = {QStringLiteral("thread"), QStringLiteral("bare")};
    for (int s = 0; s < 2; ++s) {
        ArquivoServidorLocal servidor; // a fresh server per side: it keeps what it receives
        servidor.setUsuarios({{7, senha, QStringLiteral("F"), 1}});
        ArquivoRestCliente cliente(opcoes(servidor.url()));
        // The login happens in the parent, outside the child's time and memory. The token is read
        // from the first object of the answer's "result" array.
        const QJsonArray r =
            QJsonDocument::fromJson(cliente.login(7, senha, QStringLiteral("F")).corpo).object().value(QStringLiteral("result")).toArray();
        const QString token = r.first().toObject().value(QStringLiteral("token")).toString();
        QProcess p;
        // The child's errors go straight to the terminal, while its standard output stays captured
        // for the parsing below.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--side"), sides[s], QStringLiteral("--url"), servidor.url().toString(),
                 QStringLiteral("--token"), token, QStringLiteral("--file"), file, QStringLiteral("--runs"),
                 QString::number(runs)});
        // The server answers on its own thread while this one waits.
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            // Reached on a nonzero exit or when all of a side's runs together exceed 10 minutes;
            // returning destroys p, which kills a child still running.
            std::printf("%-8s failed\n", qPrintable(sides[s]));
            return 1;
        }
        const QList<QByteArray> campos = p.readAllStandardOutput().trimmed().split(' ');
        seconds[s] = campos.value(0).toDouble();
        // Peak less starting size, kB to MiB: "0.5000 20480 225280" gives (225280 - 20480) / 1024
        // = 200.0.
        const double growth = (campos.value(2).toDouble() - campos.value(1).toDouble()) / 1024.0;
        std::printf("%-8s %10.3f %14.1f\n", qPrintable(sides[s]), seconds[s], growth);
    }
    // Index 0 is thread and 1 is bare, as ordered in sides: 0.6 s against 0.5 s prints 1.20x.
    std::printf("ratio thread/bare: %.2fx (goal <= 1.5x)\n", seconds[1] > 0 ? seconds[0] / seconds[1] : 0.0);
    return 0;
}
