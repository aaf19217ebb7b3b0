// The entries of the chart module (see GraficoAtendimentoFabrica.h).
#include "GraficoAtendimentoFabrica.h"

#include <QChart>
#include <QChartView>
#include <QLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QtMath>

#include <algorithm>

namespace {

// Where a slice's text stands (inside it, level): halfway out along the middle of the slice.
// Angles as the pie counts them: from twelve o'clock, clockwise, in degrees.
QPointF pontoNaFatia(QPointF centro, qreal anguloGraus, qreal distancia)
{
    const qreal a = qDegreesToRadians(anguloGraus);
    return centro + QPointF(qSin(a) * distancia, -qCos(a) * distancia);
}

bool dentroDoCirculo(const QRectF &caixa, QPointF centro, qreal raio)
{
    for (const QPointF &canto : {caixa.topLeft(), caixa.topRight(), caixa.bottomLeft(), caixa.bottomRight()}) {
        const QPointF d = canto - centro;
        if (qSqrt(d.x() * d.x() + d.y() * d.y()) > raio)
            return false;
    }
    return true;
}

// A slice shows its text only where the text has room: a slice of at least 15 degrees, the text
// inside the pie, and clear of the texts of the bigger slices. A smaller slice is named by the
// legend alone, and no text covers another.
void ajustaRotulos(QChart *chart, QPieSeries *serie)
{
    const QRectF area = chart->plotArea();
    const qreal raio = qMin(area.width(), area.height()) / 2 * serie->pieSize();
    const QPointF centro(area.left() + area.width() * serie->horizontalPosition(),
                         area.top() + area.height() * serie->verticalPosition());
    QList<QPieSlice *> fatias = serie->slices();
    std::stable_sort(fatias.begin(), fatias.end(), [](const QPieSlice *a, const QPieSlice *b) {
        return a->value() > b->value();
    });
    QList<QRectF> mostrados;
    for (QPieSlice *fatia : fatias) {
        const QFontMetricsF medida(fatia->labelFont());
        const QSizeF texto(medida.horizontalAdvance(fatia->label()) + 2, medida.height());
        const QPointF meio = pontoNaFatia(centro, fatia->startAngle() + fatia->angleSpan() / 2, raio / 2);
        const QRectF caixa(meio - QPointF(texto.width() / 2, texto.height() / 2), texto);
        // Before the chart is first laid out the pie has no size yet: the angle alone decides.
        bool cabe = fatia->angleSpan() >= 15;
        if (cabe && raio > 0) {
            cabe = dentroDoCirculo(caixa, centro, raio);
            for (const QRectF &outro : mostrados)
                cabe = cabe && !caixa.intersects(outro);
        }
        if (cabe)
            mostrados << caixa;
        fatia->setLabelVisible(cabe);
    }
}

} // namespace

extern "C" Q_DECL_EXPORT QChartView *vestrel_grafico_criar(QWidget *parent, const QString &titulo,
                                                           const QFont &fonteLegenda, QPieSeries **serie)
{
    auto *chart = new QChart;
    chart->setTitle(titulo);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(fonteLegenda);
    chart->setBackgroundVisible(false);
    auto *series = new QPieSeries(chart);
    series->setObjectName(QStringLiteral("Series2"));
    chart->addSeries(series);
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QStringLiteral("GraficoAtend"));
    view->setRenderHint(QPainter::Antialiasing);
    if (parent && parent->layout())
        parent->layout()->addWidget(view);
    if (serie)
        *serie = series;
    // The pie's size follows the view's: the texts that fit are found again.
    QObject::connect(chart, &QChart::plotAreaChanged, series, [chart, series] { ajustaRotulos(chart, series); });
    return view;
}

extern "C" Q_DECL_EXPORT void vestrel_grafico_mostrar(QChartView *view, QPieSeries *serie,
                                                      const QList<GraficoFatia> &fatias, const QFont &fonteRotulo)
{
    serie->clear();
    QPieSlice *biggest = nullptr;
    for (const GraficoFatia &f : fatias) {
        QPieSlice *slice = serie->append(f.rotulo, f.valor);
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        slice->setLabelFont(fonteRotulo);
        if (!biggest || f.valor > biggest->value())
            biggest = slice;
    }
    const QList<QLegendMarker *> markers = view->chart()->legend()->markers(serie);
    for (int i = 0; i < markers.size() && i < fatias.size(); ++i)
        markers.at(i)->setLabel(fatias.at(i).legenda);
    if (biggest) {
        biggest->setExploded(true);
        biggest->setExplodeDistanceFactor(0.10);
    }
    ajustaRotulos(view->chart(), serie);
}
