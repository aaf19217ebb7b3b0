/*
 * Builds a small frameless wait window in code and centres it over the main window each time it is
 * shown. The constructor lays out the ring above the label and starts the timer; the ring is set
 * spinning only by the show event.
 */
#include "frmAguardePanel.h"

#include "AtividadeIndicador.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TAguardePanel::TAguardePanel(QWidget *mainForm)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("AguardePanel"));
    setFixedSize(386, 240);
    setWindowOpacity(0.9); // alpha-blended
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 215, 196));
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    AtividadeIndicador1 = new TAtividadeIndicador(this);
    AtividadeIndicador1->setMinimumSize(128, 128);
    layout->addWidget(AtividadeIndicador1, 1, Qt::AlignHCenter);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *bottom = new QVBoxLayout(Panel1);
    Label1 = new QLabel(QStringLiteral("AGUARDE"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font = Label1->font();
    font.setPointSize(18);
    font.setBold(true);
    Label1->setFont(font);
    Label1->setAlignment(Qt::AlignCenter);
    bottom->addWidget(Label1);
    layout->addWidget(Panel1);

    // Closes the panel each time it fires.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer repeats and counts from construction, not from the show: a panel shown 7 seconds
    // after a tick closes 3 seconds later.
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
    Timer1->start();
}

void TAguardePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const QRect area = m_mainForm ? m_mainForm->frameGeometry() : screen()->availableGeometry();
    // rect().center() is the panel's own middle, (192, 119) for 386 by 240, so subtracting it puts
    // centre on centre.
    move(area.center() - rect().center());
    AtividadeIndicador1->setAnimate(true);
}
