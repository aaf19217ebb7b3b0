// Launch to the login panel: the program started as app/main.cpp starts it and linked as the
// program is (bench_startup_program: application, locale, the menu's forms, the main window
// shown; the data module connects to the throwaway test database right after that paint, as in
// the program) until the login panel's first paint, against an empty Qt window
// (bench_startup_empty) until its first paint.
// Each launch is a process of its own, timed from its start to the "painted" line; the two
// alternate over --runs=N runs (default 15: single launches on a busy machine vary by half). The
// program is also launched with a news page set (an address where nothing answers), to show that
// the login panel does not wait for the browser.
// Prints the min and median of each and the ratio of the medians; nothing is asserted.
#include "BenchSupport.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

struct Variant
{
    const char *name;
    QString program;
    QStringList args;
    QString home;
    QList<double> ms;
};

// Milliseconds from the start of the process to its "painted" line; -1 when it fails.
double launch(const Variant &v)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), v.home);
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("VESTREL_BASE_DIR"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!env.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")))
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(v.program, v.args);
    double ms = -1;
    QByteArray out;
    while (t.elapsed() < 120000 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(100);
        out += p.readAllStandardOutput();
        if (out.contains("painted\n")) {
            ms = double(t.nsecsElapsed()) / 1e6;
            break;
        }
    }
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
    if (ms < 0)
        std::fprintf(stderr, "%s did not paint: %s\n", v.name, p.readAllStandardError().right(2000).constData());
    return ms;
}

// The local settings file of a launch's HOME: the test server, and the news page when given.
void writeSettings(const QString &home, const QString &socket, const QString &novidades)
{
    const QString folder = home + QStringLiteral("/.local/share/Vestrel");
    QDir().mkpath(folder);
    QSettings ini(folder + QStringLiteral("/VestrelCONF.INI"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Banco/Host"), QStringLiteral("localhost"));
    ini.setValue(QStringLiteral("Banco/Socket"), socket);
    ini.setValue(QStringLiteral("Web/Novidades"), novidades);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 15;
    for (const QString &a : app.arguments())
        if (a.startsWith(QLatin1String("--runs=")))
            runs = std::max(1, a.mid(7).toInt());
    QString socket;
    if (!BenchSupport::prepare("bench_startup", [&] { socket = TestDatabase::server().socket; }))
        return 0;

    QTemporaryDir plain, withNews;
    writeSettings(plain.path(), socket, QString());
    writeSettings(withNews.path(), socket, QStringLiteral("http://127.0.0.1:1/novidades.html"));
    const QString program = QStringLiteral(VESTREL_BENCH_PROGRAM);
    Variant variants[] = {
        {"empty Qt window", QStringLiteral(VESTREL_BENCH_EMPTY_WINDOW), {}, plain.path(), {}},
        {"Vestrel to the login panel", program, {}, plain.path(), {}},
        {"Vestrel to the login panel, news page set", program, {}, withNews.path(), {}},
    };
    for (Variant &v : variants) // a first launch of each fills the file cache
        launch(v);
    for (int i = 0; i < runs; ++i)
        for (Variant &v : variants)
            if (const double ms = launch(v); ms >= 0)
                v.ms << ms;

    const double empty = median(variants[0].ms);
    for (const Variant &v : variants) {
        const double m = median(v.ms);
        std::printf("%s: %lld runs, min %.0f ms, median %.0f ms, ratio of medians to the empty window %.2fx "
                    "(goal <= 2x)\n",
                    v.name, static_cast<long long>(v.ms.size()),
                    v.ms.isEmpty() ? 0.0 : *std::min_element(v.ms.begin(), v.ms.end()), m, empty > 0 ? m / empty : 0.0);
    }
    BenchSupport::finish(nullptr);
    return 0;
}
