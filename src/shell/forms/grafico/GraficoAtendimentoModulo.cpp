// The entries of the chart module (see GraficoAtendimentoFabrica.h).
#include "GraficoAtendimentoFabrica.h"

#include <QChart>
#include <QChartView>
#include <QLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>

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
    return view;
}

extern "C" Q_DECL_EXPORT void vestrel_grafico_mostrar(QChartView *view, QPieSeries *serie,
                                                      const QList<GraficoFatia> &fatias, const QFont &fonteRotulo)
{
    serie->clear();
    QPieSlice *biggest = nullptr;
    for (const GraficoFatia &f : fatias) {
        QPieSlice *slice = serie->append(f.rotulo, f.valor);
        slice->setLabelVisible(true);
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
}
