// A 50-page report of 2,500 detail rows rendered to PDF by the report engine, next to the same
// lines written with a bare QPdfWriter; both report seconds per page (s_per_page).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "Report.h"
#include "ReportFonts.h"

namespace {

constexpr int kRows = 2500;

ReportListRows makeRows()
{
    ReportListRows rows;
    for (int i = 0; i < kRows; ++i)
        rows.append({{QStringLiteral("codigo"), i + 1},
                     {QStringLiteral("paciente"), QStringLiteral("Paciente de Araújo nº %1").arg(i + 1)},
                     {QStringLiteral("procedimento"), QStringLiteral("Consulta em consultório")},
                     {QStringLiteral("grupo"), i / 50},
                     {QStringLiteral("valor"), 100.0 + i % 37}});
    return rows;
}

void engineReport(benchmark::State &state)
{
    ReportListRows rows = makeRows();
    Report r;
    r.setRows(&rows);
    r.setPage(QPageLayout::Portrait, 10);
    const double w = r.contentWidth();
    r.band(ReportBand::PageHeader, 10).label({0, 0, w, 8}, QStringLiteral("Relatório de desempenho")).alignCenter();
    r.band(ReportBand::ColumnHeader, 6).label({0, 0, w, 5}, QStringLiteral("Código   Paciente   Procedimento   Valor"));
    auto &d = r.band(ReportBand::Detail, 5.1); // 50 rows a page
    d.field({0, 0, 20, 4.5}, QStringLiteral("codigo"));
    d.field({20, 0, 70, 4.5}, QStringLiteral("paciente"));
    d.field({90, 0, 70, 4.5}, QStringLiteral("procedimento"));
    d.field({160, 0, 30, 4.5}, QStringLiteral("valor")).alignRight();
    r.addSum(QStringLiteral("total"), QStringLiteral("valor"));
    r.band(ReportBand::PageFooter, 6).text({0, 0, w, 5}, QStringLiteral("Página [Page] de [TotalPages] - [total]")).alignRight();
    int pages = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        pages = r.render(&writer);
        benchmark::DoNotOptimize(buffer.size());
    }
    state.counters["pages"] = pages;
    state.counters["s_per_page"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void barePdfWriter(benchmark::State &state)
{
    const ReportListRows rows = makeRows();
    const QFont font = ReportFonts::font(QStringLiteral("Arial"), 8);
    constexpr int perPage = 50;
    int pages = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        QPainter p(&writer);
        p.setFont(font);
        const double mm = writer.logicalDpiY() / 25.4;
        pages = 0;
        for (int i = 0; i < kRows; ++i) {
            const int line = i % perPage;
            if (line == 0) {
                if (i > 0)
                    writer.newPage();
                ++pages;
                p.drawText(QRectF(0, 0, 190 * mm, 8 * mm), Qt::AlignCenter, QStringLiteral("Relatório de desempenho"));
                p.drawText(QRectF(0, 10 * mm, 190 * mm, 5 * mm), Qt::AlignLeft, QStringLiteral("Código   Paciente   Procedimento   Valor"));
                p.drawText(QRectF(0, 270 * mm, 190 * mm, 5 * mm), Qt::AlignRight, QStringLiteral("Página %1 de 50").arg(pages));
            }
            const QVariantMap &row = rows.rows().at(i);
            const double y = (16 + line * 4.8) * mm;
            p.drawText(QRectF(0, y, 20 * mm, 4.5 * mm), Qt::AlignLeft | Qt::AlignVCenter, row.value(QStringLiteral("codigo")).toString());
            p.drawText(QRectF(20 * mm, y, 70 * mm, 4.5 * mm), Qt::AlignLeft | Qt::AlignVCenter, row.value(QStringLiteral("paciente")).toString());
            p.drawText(QRectF(90 * mm, y, 70 * mm, 4.5 * mm), Qt::AlignLeft | Qt::AlignVCenter, row.value(QStringLiteral("procedimento")).toString());
            p.drawText(QRectF(160 * mm, y, 30 * mm, 4.5 * mm), Qt::AlignRight | Qt::AlignVCenter, row.value(QStringLiteral("valor")).toString());
        }
        p.end();
        benchmark::DoNotOptimize(buffer.size());
    }
    state.counters["pages"] = pages;
    state.counters["s_per_page"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(engineReport)->Unit(benchmark::kMillisecond);
BENCHMARK(barePdfWriter)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
