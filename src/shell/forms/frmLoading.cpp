/*
 * Builds a fixed-size frameless white window with a spinner over a caption, and starts a timer
 * that hides it. Each showing centres it again and starts the animation.
 */
#include "frmLoading.h"

#include "AtividadeIndicador.h"
#include "DeferredTimer.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TLoading::TLoading(QWidget *owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Loading"));
    setFixedSize(165, 137);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    AtividadeIndicador1 = new TAtividadeIndicador(this);
    layout->addWidget(AtividadeIndicador1, 1, Qt::AlignHCenter);
    Label1 = new QLabel(QStringLiteral("AGUARDE"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("Arial Black"));
    font.setPointSize(27);
    font.setBold(true);
    Label1->setFont(font);
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);

    // Hides the panel one second after creation, once.
    Timer1 = new ProgramTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &ProgramTimer::timeout, this, [this] {
        hide();
        Timer1->stop();
    });
    Timer1->start();
}

void TLoading::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const QWidget *owner = parentWidget();
    // Without an owner the screen's free area is used. An owner frame of 800 x 600 at (100, 100)
    // has its centre at (499, 399); less the panel's own (82, 68), the corner goes to (417, 331).
    const QRect area = owner ? owner->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
    AtividadeIndicador1->setAnimate(true);
    // Paints at once instead of waiting for the event loop, which a busy caller may not reach
    // soon.
    repaint();
}
