// Reading and writing a 20-page document (about 60 KB of RTF), against QTextDocument::setHtml
// of the same content. Reported, not asserted: the goal is reading in at most half the time of
// setHtml.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <cstdio>

#include "Rtf.h"
#include "RtfFormatProperties.h"

namespace {

// Twenty pages of prescriptions and reports: bold names, coloured and underlined notes,
// indented and tabbed dosage lines, bullets.
void buildDocument(QTextDocument &doc)
{
    QTextCursor cursor(&doc);
    QTextCharFormat base;
    base.setFontFamilies(QStringList{QStringLiteral("Tahoma")});
    base.setFontPointSize(10);
    QTextCharFormat bold = base;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat note = base;
    note.setForeground(QColor(0x20, 0x40, 0xA0));
    RtfFormat::setUnderline(note, RtfFormat::UnderlineWord);
    QTextBlockFormat dosage;
    RtfFormat::setIndents(dosage, {18, 18, 0});
    RtfFormat::setTabStops(dosage, {{300, RtfFormat::TabRight, RtfFormat::LeaderDots}});
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    RtfFormat::setSpacing(justified, {0, 6});

    bool first = true;
    for (int page = 0; page < 20; ++page) {
        // A new document already holds one empty block, so the first call only formats that block.
        // Inserting there would leave an empty paragraph at the top. Each later call inserts a new
        // one.
        auto block = [&](const QTextBlockFormat &f) {
            if (first)
                cursor.setBlockFormat(f);
            else
                cursor.insertBlock(f);
            first = false;
        };
        QTextBlockFormat title;
        title.setAlignment(Qt::AlignHCenter);
        block(title);
        cursor.insertText(QStringLiteral("RECEITUÁRIO — página %1").arg(page + 1), bold);
        block(justified);
        cursor.insertText(QStringLiteral("Paciente: "), base);
        cursor.insertText(QStringLiteral("João da Conceição Araújo"), bold);
        cursor.insertText(QStringLiteral(", 54 anos, atendido em consulta de rotina. Relata dor lombar há três "
                                         "semanas, sem irradiação, com piora ao esforço e melhora com repouso. "),
                          base);
        cursor.insertText(QStringLiteral("Atenção: alergia a dipirona."), note);
        for (int item = 0; item < 8; ++item) {
            block(dosage);
            // The tab before "uso oral" makes use of the stop at 300 set in the dosage format. For
            // item 0 the text reads "1. Medicamento número 7, 500 mg".
            cursor.insertText(QStringLiteral("%1. Medicamento número %2, 500 mg\tuso oral").arg(item + 1).arg(item + 7),
                              base);
        }
        // The default block format clears the dosage indents and tab stop before the list is made.
        block(QTextBlockFormat());
        cursor.createList(QTextListFormat::ListDisc);
        cursor.insertText(QStringLiteral("Retorno em trinta dias com exames de sangue e urina."), base);
        // Without a format argument the new block takes over the current one's, list membership
        // included, so this line becomes the second bullet. The next block(justified) carries no
        // list and so ends it.
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Evitar esforço físico e manter hidratação adequada."), base);
        for (int para = 0; para < 6; ++para) {
            block(justified);
            cursor.insertText(QStringLiteral("Orientações gerais ao paciente sobre a evolução do quadro clínico, "
                                             "sinais de alarme, uso correto da medicação prescrita e a importância "
                                             "da adesão ao tratamento, conforme combinado na consulta. "),
                              base);
        }
    }
}

struct Sample {
    QString rtf;
    QString html;
};

const Sample &sample()
{
    // Built on the first call and shared afterwards, so both formats come from the same document.
    // The first call has to come after QGuiApplication exists, because laying text into a
    // QTextDocument uses fonts.
    static const Sample s = [] {
        QTextDocument doc;
        buildDocument(doc);
        return Sample{Rtf::write(&doc), doc.toHtml()};
    }();
    return s;
}

void BM_ReadRtf(benchmark::State &state)
{
    const QString &rtf = sample().rtf;
    for (auto _ : state) {
        // Constructing and destroying the document is part of the measured time, here as in
        // BM_SetHtml, so the two figures carry the same overhead.
        QTextDocument doc;
        Rtf::read(rtf, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    // size() counts UTF-16 units, and each unit enters the rate as one byte.
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

void BM_SetHtml(benchmark::State &state)
{
    const QString &html = sample().html;
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(html);
        benchmark::DoNotOptimize(doc.characterCount());
    }
}
BENCHMARK(BM_SetHtml)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State &state)
{
    // The document is read once outside the loop, so only the writing is timed. It is the result
    // of Rtf::read, not the one buildDocument made.
    QTextDocument doc;
    Rtf::read(sample().rtf, &doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(Rtf::write(&doc));
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

void BM_PlainText(benchmark::State &state)
{
    const QString &rtf = sample().rtf;
    for (auto _ : state)
        benchmark::DoNotOptimize(Rtf::plainText(rtf));
}
BENCHMARK(BM_PlainText)->Unit(benchmark::kMillisecond);

// Median of a few runs of each, one after the other in the same process.
double medianMs(const std::function<void()> &run)
{
    std::vector<double> times;
    for (int k = 0; k < 15; ++k) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    // With 15 runs the index is 15 / 2 = 7, which has seven times on either side. A slow first run
    // therefore does not shift the result.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QGuiApplication is constructed, so the variable must be
    // set before that. A value the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Builds the sample now, which keeps that cost out of the first timed run.
    const Sample &s = sample();
    const double rtfMs = medianMs([&] {
        QTextDocument doc;
        Rtf::read(s.rtf, &doc);
    });
    const double htmlMs = medianMs([&] {
        QTextDocument doc;
        doc.setHtml(s.html);
    });
    // Below 1 means RTF is faster: 4 ms against 10 ms prints 0.40x, which meets the goal.
    std::printf("RTF %lld bytes, HTML %lld bytes; read RTF %.2f ms, setHtml %.2f ms: ratio %.2fx (goal <= 0.5x)\n",
                static_cast<long long>(s.rtf.size()), static_cast<long long>(s.html.size()), rtfMs, htmlMs,
                rtfMs / htmlMs);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
