// The cloud-drive client against the local Drive double (over TLS, in this process):
//   list      TGoogleDrive::FindFirst/FindNext over a folder of 10,000 items, pages of 1,000;
//   bare      the same pages by bare QNetworkAccessManager GETs parsed with QJsonDocument, on
//             one manager (connections reused when the server allows);
//   fresh     the same with a new manager for each page (a new connection per request, as
//             the client's frame does);
//   download  a 200 MiB item streamed by TGoogleDrive::Download into a file.
// Each side runs in a process of its own (this program started again with --side), so its
// peak memory (VmHWM, reset once the process is ready) is its own.
//
//   bench_drive [--runs 3] [--items 10000] [--mib 200]
#include "DriveCliente.h"
#include "DriveLocal.h"
#include "LocalSettings.h"
#include "LoopbackTls.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <cstdio>
#include <limits>
#include <memory>

namespace {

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

bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

std::unique_ptr<TGoogleDrive> client(const QString &token, const QSslCertificate &ca)
{
    auto c = std::make_unique<TGoogleDrive>();
    c->setExtraCaCertificates({ca});
    c->setTokenSource([token](TGoogleDrive &d) { d.setAccessToken(token); });
    return c;
}

// Items walked (with their sizes summed, so the reading is not dropped).
qint64 listSide(const QString &token, const QSslCertificate &ca)
{
    auto c = client(token, ca);
    TGDFileInfo *item = nullptr;
    qint64 n = 0, sum = 0;
    for (int r = c->FindFirst(item, QStringLiteral("P")); r == 0; r = c->FindNext(item)) {
        ++n;
        sum += item->Size() + item->Title().size();
    }
    return sum > 0 ? n : -1;
}

// `fresh`: a new manager (so a new connection and TLS set-up) for each page, as the client's
// frame opens a new connection for every request; otherwise one manager for every page.
qint64 bareSide(const QString &api, const QString &token, const QSslCertificate &ca, bool fresh)
{
    auto manager = std::make_unique<QNetworkAccessManager>();
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificate(ca);
    const QString base = api + QStringLiteral("/drive/v3/files?supportsAllDrives=true&includeItemsFromAllDrives=true"
                                              "&fields=nextPageToken,files(")
                         + TGoogleDrive::kFields + QStringLiteral(")&pageSize=1000");
    const QString q = QStringLiteral("&q=%27P%27+in+parents+and+trashed%3Dfalse");
    QString url = base + q;
    qint64 n = 0, sum = 0;
    while (!url.isEmpty()) {
        if (fresh) {
            manager = std::make_unique<QNetworkAccessManager>();
            ssl = QSslConfiguration::defaultConfiguration();
            ssl.addCaCertificate(ca);
        }
        QNetworkRequest req(QUrl::fromEncoded(url.toUtf8()));
        req.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        req.setSslConfiguration(ssl);
        QNetworkReply *reply = manager->get(req);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        const QJsonObject o = QJsonDocument::fromJson(reply->readAll()).object();
        delete reply;
        for (const QJsonValue &f : o.value(QLatin1String("files")).toArray()) {
            const QJsonObject item = f.toObject();
            ++n;
            sum += item.value(QLatin1String("size")).toString().toLongLong()
                   + item.value(QLatin1String("name")).toString().size();
        }
        url.clear();
        if (o.contains(QLatin1String("nextPageToken")))
            url = base + QStringLiteral("&pageToken=")
                  + QString::fromLatin1(QUrl::toPercentEncoding(o.value(QLatin1String("nextPageToken")).toString()))
                  + q;
    }
    return sum > 0 ? n : -1;
}

qint64 downloadSide(const QString &token, const QSslCertificate &ca, const QString &file)
{
    auto c = client(token, ca);
    TGDFileInfo *item = nullptr;
    if (c->FindByName(item, QStringLiteral("grande.bin")) != 0)
        return -1;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return -1;
    c->Download(item, &out);
    out.close();
    return QFileInfo(file).size();
}

int runSide(const QString &side, const QString &api, const QString &token, const QString &file, int runs)
{
    // The test authority is read (and the TLS library loaded) before the clock starts, once for
    // every side: it is the fixture's work, not the listing's.
    const QSslCertificate ca = LoopbackTls::authority();
    const bool reset = resetPeak();
    const long startKb = statusKb("VmRSS");
    double best = std::numeric_limits<double>::max();
    qint64 count = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        count = side == QLatin1String("list")   ? listSide(token, ca)
                : side == QLatin1String("bare")  ? bareSide(api, token, ca, false)
                : side == QLatin1String("fresh") ? bareSide(api, token, ca, true)
                                                 : downloadSide(token, ca, file);
        if (count < 0)
            return 1;
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    std::printf("%.4f %ld %ld %lld\n", best, startKb, reset ? statusKb("VmHWM") : -1, count);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // A home of its own: the local settings this bench writes ([Drive] HostAPI) stay out of
    // the user's, and the sides (started with the same environment) read them.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("VESTREL_BENCH_HOME")) {
        qputenv("VESTREL_BENCH_HOME", home.path().toUtf8());
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    }
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("side"), QStringLiteral("list, bare, fresh or download"), QStringLiteral("side")},
                       {QStringLiteral("api"), QStringLiteral("host"), QStringLiteral("url")},
                       {QStringLiteral("token"), QStringLiteral("token"), QStringLiteral("token")},
                       {QStringLiteral("file"), QStringLiteral("file"), QStringLiteral("file")},
                       {QStringLiteral("runs"), QStringLiteral("runs"), QStringLiteral("n"), QStringLiteral("3")},
                       {QStringLiteral("items"), QStringLiteral("items"), QStringLiteral("n"), QStringLiteral("10000")},
                       {QStringLiteral("mib"), QStringLiteral("download size"), QStringLiteral("n"),
                        QStringLiteral("200")}});
    parser.process(app);
    const int runs = parser.value(QStringLiteral("runs")).toInt();
    if (parser.isSet(QStringLiteral("side")))
        return runSide(parser.value(QStringLiteral("side")), parser.value(QStringLiteral("api")),
                       parser.value(QStringLiteral("token")), parser.value(QStringLiteral("file")), runs);

    DriveLocal drive;
    drive.setPageSize(1000);
    const int items = parser.value(QStringLiteral("items")).toInt();
    for (int i = 0; i < items; ++i) {
        DriveLocal::Item it;
        it.id = QStringLiteral("i%1").arg(i);
        it.name = QStringLiteral("Exame %1 de paciente.pdf").arg(items - i, 5, 10, QLatin1Char('0'));
        it.mimeType = QStringLiteral("application/pdf");
        it.parents = {QStringLiteral("P")};
        it.modifiedTime = QStringLiteral("2024-03-05T12:34:56.789Z");
        it.webViewLink = QStringLiteral("https://drive.example/file/d/i%1/view").arg(i);
        it.content = QByteArray::number(i);
        drive.addItem(it);
    }
    DriveLocal::Item big;
    big.id = QStringLiteral("grande");
    big.name = QStringLiteral("grande.bin");
    big.parents = {QStringLiteral("Q")};
    big.generatedSize = qint64(parser.value(QStringLiteral("mib")).toInt()) * 1024 * 1024;
    drive.addItem(big);
    LocalSettings::setValue(QStringLiteral("Drive"), QStringLiteral("HostAPI"), drive.base());
    const QString token = drive.issueToken();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grande.bin"));

    std::printf("%-9s %10s %16s %10s\n", "side", "best s", "peak growth MiB", "count");
    double seconds[4] = {0, 0, 0, 0};
    const QStringList sides = {QStringLiteral("list"), QStringLiteral("bare"), QStringLiteral("fresh"),
                               QStringLiteral("download")};
    for (int s = 0; s < sides.size(); ++s) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--side"), sides[s], QStringLiteral("--api"), drive.base(), QStringLiteral("--token"),
                 token, QStringLiteral("--file"), file, QStringLiteral("--runs"), QString::number(runs)});
        if (!p.waitForFinished(900000) || p.exitCode() != 0) {
            std::printf("%-9s failed\n", qPrintable(sides[s]));
            return 1;
        }
        const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
        seconds[s] = f.value(0).toDouble();
        const double growth = (f.value(2).toDouble() - f.value(1).toDouble()) / 1024.0;
        std::printf("%-9s %10.3f %16.1f %10s\n", qPrintable(sides[s]), seconds[s], growth, f.value(3).constData());
    }
    std::printf("ratio list/bare: %.2fx, list/fresh: %.2fx (goal <= 1.5x)\n", seconds[1] > 0 ? seconds[0] / seconds[1] : 0.0,
                seconds[2] > 0 ? seconds[0] / seconds[2] : 0.0);
    std::printf("download: %.1f MiB/s\n",
                seconds[3] > 0 ? parser.value(QStringLiteral("mib")).toDouble() / seconds[3] : 0.0);
    return 0;
}
