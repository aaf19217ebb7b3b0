// The home page's pie chart: the clinic's (or the doctor's) done appointments of the last
// month, by operator, the ten biggest.
#include "AppError.h"
#include "ShellWindow.h"
#include "TestDatabase.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QSqlError>
#include <QSqlQuery>
#include <QtMath>

#include <algorithm>
#include <iterator>
#include <gtest/gtest.h>

namespace {

// Builds the pie chart from rows the tests insert themselves and reads it back from the chart's
// own objects. The fixture resets the tables, empties clinic 2, logs in there and makes the
// window; a test then adds operators and appointments, calls CarregaDadosGraficos and compares the
// slices. Dates are SQL expressions that the server works out, so the cases hold on any day. This
// helper throws when a statement fails, which stops a test from going on with incomplete data.
void exec(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("chart-tests")));
    if (!q.exec(sql))
        throw std::runtime_error(QString(sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
}

// The chart's slices as "name=count", in order (the name is in the legend).
QStringList slices(const TVestrelClinicaMenu &window)
{
    QStringList out;
    // Markers and slices are paired by position, so the count is compared first; the loop bound
    // keeps a mismatch from reading past the shorter list.
    const QList<QLegendMarker *> markers = window.GraficoAtend->chart()->legend()->markers(window.Series2);
    const QList<QPieSlice *> all = window.Series2->slices();
    EXPECT_EQ(markers.size(), all.size());
    for (int i = 0; i < all.size() && i < markers.size(); ++i) {
        QString name = markers.at(i)->label();
        // "Operadora 12 16,0%" is cut at its last space and leaves "Operadora 12"; an appointment
        // group without an operator leaves an empty name.
        name.truncate(name.lastIndexOf(u' ')); // the legend's text ends with the percentage
        out << QStringLiteral("%1=%2").arg(name).arg(all.at(i)->value());
    }
    return out;
}

class Chart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rows of other clinics stay in the tables, so an exact count also proves that the
        // chart filters by clinic.
        TestDatabase::reset({QStringLiteral("consulta"), QStringLiteral("cad_operadoras")});
        // The branch starts without operators and appointments; the head office keeps its demo rows.
        exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Cli_ID = 2"));
        exec(QStringLiteral("DELETE FROM vestrel35_clientes.cad_operadoras WHERE Cli_ID = 2"));
        TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
        window = makeMainWindow();
    }

    // An operator of the branch.
    void operadora(qint64 id, const QString &nome)
    {
        exec(QStringLiteral("INSERT INTO vestrel35_clientes.cad_operadoras (Cli_ID, Op_ID, Op_Data, Op_Nome, "
                            "Op_Fantasia, Op_Status, Op_Particular) VALUES (2, %1, CURDATE(), '%2', '%2', 'A', 'N')")
                 .arg(id)
                 .arg(nome));
    }

    // `n` appointments of the clinic on the day `dia` (SQL), with status, operator and doctor.
    void consultas(int n, const QString &dia, qint64 opId, const char *status = "R", qint64 medId = 2, qint64 cliId = 2)
    {
        for (int i = 0; i < n; ++i)
            exec(QStringLiteral(
                     "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, "
                     "Med_ID, Con_Status, Op_ID, Con_Origem) VALUES (%1, %2, '08:00', TIMESTAMP(%2, '08:00'), "
                     "%3, '%4', %5, 'C')")
                     .arg(cliId)
                     .arg(dia)
                     .arg(medId)
                     .arg(QLatin1String(status))
                     .arg(opId > 0 ? QString::number(opId) : QStringLiteral("NULL")));
    }

    std::unique_ptr<TVestrelClinicaMenu> window;
};

const QString kHoje = QStringLiteral("CURDATE()");
// A calendar month, so 28 to 31 days back depending on today, not a fixed 30.
const QString kUmMes = QStringLiteral("DATE_SUB(CURDATE(), INTERVAL 1 MONTH)");

} // namespace

TEST_F(Chart, OverTenOperatorsShowsTheTenWithMostAppointmentsLargestFirst)
{
    // Operator i gets i appointments, i days ago, so all fall within the month. The ten biggest
    // are 12 down to 3, which add up to 75; operators 2 and 1 drop out. Were they still in the
    // total, the first share would be 12 of 78, or 15,4%, and not 16,0%.
    for (int i = 1; i <= 12; ++i) {
        operadora(900000 + i, QStringLiteral("Operadora %1").arg(i, 2, 10, QLatin1Char('0')));
        consultas(i, QStringLiteral("DATE_SUB(CURDATE(), INTERVAL %1 DAY)").arg(i), 900000 + i);
    }
    window->CarregaDadosGraficos(QStringLiteral("F"), Session.IDFuncionario);
    EXPECT_TRUE(window->PanGrafico->isVisible());
    QStringList expected;
    for (int i = 12; i >= 3; --i)
        expected << QStringLiteral("Operadora %1=%2").arg(i, 2, 10, QLatin1Char('0')).arg(i);
    EXPECT_EQ(slices(*window), expected);
    const QList<QPieSlice *> all = window->Series2->slices();
    ASSERT_EQ(all.size(), 10);
    EXPECT_TRUE(all[0]->isExploded()) << "the biggest slice stands out";
    for (int i = 1; i < all.size(); ++i)
        EXPECT_FALSE(all[i]->isExploded());
    // the share of the slice among those shown (12 of 75): only it inside the slice, where it
    // fits; the name with it in the legend
    EXPECT_EQ(all[0]->label(), QStringLiteral("16,0%"));
    EXPECT_TRUE(all[0]->isLabelVisible());
    EXPECT_EQ(window->GraficoAtend->chart()->legend()->markers(window->Series2).at(0)->label(),
              QStringLiteral("Operadora 12 16,0%"));
    EXPECT_TRUE(window->GraficoAtend->chart()->legend()->isVisible());
    EXPECT_EQ(window->GraficoAtend->chart()->title(), QStringLiteral("ATENDIMENTO 30 DIAS TOP 10 (EM TESTE)"));
}

TEST_F(Chart, NothingDoneInTheLastMonthLeavesTheChartHidden)
{
    operadora(900001, QStringLiteral("Vida"));
    consultas(3, kHoje, 900001, "A"); // booked, not done
    // 40 days is longer than any month, so these are out of range whatever today is.
    consultas(2, QStringLiteral("DATE_SUB(CURDATE(), INTERVAL 40 DAY)"), 900001);
    consultas(4, kHoje, 900001, "R", 1, 1); // another clinic's
    // Shown beforehand, so the check below proves that the load hides the panel rather than
    // finding it hidden.
    window->PanGrafico->show();
    window->CarregaDadosGraficos(QStringLiteral("F"), Session.IDFuncionario);
    EXPECT_FALSE(window->PanGrafico->isVisible());
    EXPECT_EQ(window->Series2 ? window->Series2->count() : 0, 0) << "no chart made yet, or an empty one";
}

TEST_F(Chart, CountsFromExactlyOneMonthAgoToTodayAndAppointmentsWithoutAnOperator)
{
    // Both ends of the period count: one month ago and today are in, the day before the first and
    // the day after the last are out.
    const struct
    {
        const char *operadora;
        QString dia;
        bool counted;
    } cases[] = {
        {"Um mes", kUmMes, true},
        {"Hoje", kHoje, true},
        {"Um mes e um dia", QStringLiteral("DATE_SUB(DATE_SUB(CURDATE(), INTERVAL 1 MONTH), INTERVAL 1 DAY)"), false},
        {"Amanha", QStringLiteral("DATE_ADD(CURDATE(), INTERVAL 1 DAY)"), false},
    };
    QStringList expected;
    int i = 0;
    for (const auto &c : cases) {
        operadora(900100 + i, QString::fromUtf8(c.operadora));
        consultas(1, c.dia, 900100 + i);
        if (c.counted)
            expected << QStringLiteral("%1=1").arg(QString::fromUtf8(c.operadora));
        ++i;
    }
    // Two appointments against one for each operator make this the biggest group, so it must come
    // first.
    consultas(2, kHoje, 0); // no operator: one group with an empty name
    window->CarregaDadosGraficos(QStringLiteral("F"), Session.IDFuncionario);
    QStringList got = slices(*window);
    ASSERT_FALSE(got.isEmpty());
    EXPECT_EQ(got.takeFirst(), QStringLiteral("=2"));
    // The remaining slices tie at one appointment each, so their order is not part of the check.
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected);
}

TEST_F(Chart, ADoctorSeesOnlyHisOwnAppointments)
{
    operadora(900201, QStringLiteral("Vida"));
    operadora(900202, QStringLiteral("Bem"));
    consultas(3, kHoje, 900201, "R", 2);
    consultas(5, kHoje, 900202, "R", 77); // another doctor of the clinic
    // The same id 2 goes in both times: with M it selects the doctor's appointments, with F it
    // does not narrow the clinic's, and both operators appear, biggest first.
    window->CarregaDadosGraficos(QStringLiteral("M"), 2);
    EXPECT_EQ(slices(*window), QStringList{QStringLiteral("Vida=3")});
    window->CarregaDadosGraficos(QStringLiteral("F"), 2);
    EXPECT_EQ(slices(*window), (QStringList{QStringLiteral("Bem=5"), QStringLiteral("Vida=3")}));
}

TEST_F(Chart, AFailureReachesTheCallerWithTheChartsMessage)
{
    // With this dataset closed the load has no clinic to count for and must throw; returning
    // normally reaches FAIL.
    DmClinica->dsEmpresa->close(); // no session clinic
    try {
        window->CarregaDadosGraficos(QStringLiteral("F"), 1);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro ao carregar dados gráficos: ")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(window->PanGrafico->isVisible());
}

// A slice too small for its text is named in the legend only: the texts shown inside the pie never
// cover one another, the big slices keep theirs, and every slice keeps its line in the legend.
TEST_F(Chart, SmallSlicesAreNamedInTheLegendOnly)
{
    // The counts add up to 100, so each is also its percentage, and nine operators stay under the
    // limit of ten, so none is left out.
    const int counts[] = {60, 25, 6, 3, 2, 1, 1, 1, 1};
    for (int i = 0; i < int(std::size(counts)); ++i) {
        operadora(900300 + i, QStringLiteral("Operadora %1").arg(i + 1));
        consultas(counts[i], kHoje, 900300 + i);
    }
    for (const QSize size : {QSize(420, 260), QSize(900, 600)}) {
        SCOPED_TRACE(QStringLiteral("chart of %1x%2").arg(size.width()).arg(size.height()).toStdString());
        window->CarregaDadosGraficos(QStringLiteral("F"), Session.IDFuncionario);
        // Equal minimum and maximum fix the size whatever the layout wants. It is set after the
        // load, and the events processed below deliver the resize before any geometry is read.
        window->GraficoAtend->setMinimumSize(size);
        window->GraficoAtend->setMaximumSize(size);
        window->PanGrafico->adjustSize();
        QCoreApplication::processEvents();
        ASSERT_EQ(window->GraficoAtend->size(), size);

        QChart *chart = window->GraficoAtend->chart();
        const QList<QPieSlice *> all = window->Series2->slices();
        ASSERT_EQ(all.size(), int(std::size(counts)));
        EXPECT_TRUE(all[0]->isLabelVisible()) << "the biggest slice shows its share";
        EXPECT_TRUE(all[1]->isLabelVisible());
        // The slices of 6% and 3%, at positions 2 and 3, are left unchecked here; from 2% down the
        // text must be hidden at both sizes.
        for (int i = 4; i < all.size(); ++i)
            EXPECT_FALSE(all[i]->isLabelVisible()) << "a slice of " << counts[i] << "% shows its text";
        const QList<QLegendMarker *> markers = chart->legend()->markers(window->Series2);
        ASSERT_EQ(markers.size(), all.size());
        EXPECT_TRUE(std::any_of(markers.begin(), markers.end(),
                                [](const QLegendMarker *m) { return m->label() == QStringLiteral("Operadora 9 1,0%"); }))
            << "the smallest slice keeps its line in the legend";

        // Where the pie puts a text inside its slice: level, halfway out along the slice's middle.
        const QRectF area = chart->plotArea();
        // pieSize is a fraction of the plot area's shorter side, hence half that side times the
        // fraction.
        const qreal radius = qMin(area.width(), area.height()) / 2 * window->Series2->pieSize();
        QList<QRectF> shown;
        for (const QPieSlice *slice : all) {
            if (!slice->isLabelVisible())
                continue;
            // Pie angles are in degrees, from 0 at the top and clockwise, and y grows downwards,
            // hence sine for x and minus cosine for y. A 60% slice starting at 0 spans 216
            // degrees; its middle, 108, lies to the right and a little below the centre.
            const qreal middle = qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
            const QPointF at = area.center() + QPointF(qSin(middle), -qCos(middle)) * radius / 2;
            const QFontMetricsF metrics(slice->labelFont());
            const QSizeF text(metrics.horizontalAdvance(slice->label()), metrics.height());
            const QRectF box(at - QPointF(text.width() / 2, text.height() / 2), text);
            // Comparing each box with those already kept covers every pair once.
            for (const QRectF &other : shown)
                EXPECT_FALSE(box.intersects(other)) << slice->label().toStdString() << " covers another text";
            shown << box;
        }
    }
}
