#pragma once
// The ways into the chart module (libvestrel_grafico): the home page's pie of appointments by
// operator. The program loads the module the first time it has a chart to show, so the chart
// library (and the OpenGL ones it brings) stay out of its start. The module needs nothing from
// the program.
#include <QFont>
#include <QList>
#include <QString>

class QChartView;
class QPieSeries;
class QWidget;

// One slice: the text inside it, its value, its line in the legend.
struct GraficoFatia
{
    QString rotulo;
    double valor = 0;
    QString legenda;
};

extern "C" {
// The chart inside `parent`'s layout: a QChartView (objectName "GraficoAtend") titled `titulo`
// whose pie series (objectName "Series2") is given in *serie; the legend on the right in
// `fonteLegenda`.
QChartView *vestrel_grafico_criar(QWidget *parent, const QString &titulo, const QFont &fonteLegenda,
                                  QPieSeries **serie);
// Puts `fatias` in the series, their texts in `fonteRotulo` and their legend lines, the biggest
// slice pulled out. A slice shows its text only where the text has room (15 degrees or more,
// inside the pie, clear of the bigger slices' texts; found again whenever the pie changes size):
// a small slice is named by the legend alone, and no text covers another.
void vestrel_grafico_mostrar(QChartView *view, QPieSeries *serie, const QList<GraficoFatia> &fatias,
                             const QFont &fonteRotulo);
}
