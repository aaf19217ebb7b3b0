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

namespace {

// Where a slice's text stands (inside it, level): halfway out along the middle of the slice.
// Angles as the pie counts them: from twelve o'clock, clockwise, in degrees.
QPointF pontoNaFatia(QPointF centro, qreal anguloGraus, qreal distancia)
{
    const qreal a = qDegreesToRadians(anguloGraus);
    return centro + QPointF(qSin(a) * distancia, -qCos(a) * distancia);
}

bool dentroDaFatia(QPointF ponto, QPointF centro, qreal raio, const QPieSlice *fatia)
{
    const QPointF d = ponto - centro;
    if (qSqrt(d.x() * d.x() + d.y() * d.y()) > raio)
        return false;
    qreal angulo = qRadiansToDegrees(qAtan2(d.x(), -d.y()));
    if (angulo < 0)
        angulo += 360;
    qreal inicio = fatia->startAngle();
    while (inicio >= 360)
        inicio -= 360;
    if (angulo < inicio)
        angulo += 360;
    return angulo <= inicio + fatia->angleSpan();
}

// A slice shows its text only where the text fits inside the slice; a smaller slice is named
// by the legend alone. Texts inside their own slices never cover one another.
void ajustaRotulos(QChart *chart, QPieSeries *serie)
{
    const QRectF area = chart->plotArea();
    const qreal raio = qMin(area.width(), area.height()) / 2 * serie->pieSize();
    const QPointF centro(area.left() + area.width() * serie->horizontalPosition(),
                         area.top() + area.height() * serie->verticalPosition());
    for (QPieSlice *fatia : serie->slices()) {
        const QFontMetricsF medida(fatia->labelFont());
        const QSizeF texto(medida.horizontalAdvance(fatia->label()) + 2, medida.height());
        const QPointF meio = pontoNaFatia(centro, fatia->startAngle() + fatia->angleSpan() / 2, raio / 2);
        const QRectF caixa(meio - QPointF(texto.width() / 2, texto.height() / 2), texto);
        const bool cabe = raio > 0 && dentroDaFatia(caixa.topLeft(), centro, raio, fatia)
                          && dentroDaFatia(caixa.topRight(), centro, raio, fatia)
                          && dentroDaFatia(caixa.bottomLeft(), centro, raio, fatia)
                          && dentroDaFatia(caixa.bottomRight(), centro, raio, fatia);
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
