/*
 * Draws a ring of twelve sectors and turns it: a timer advances m_step and asks for a repaint, and
 * paintEvent derives each sector's opacity from its distance to that step. Stopping the timer
 * keeps m_step, so the ring stands still and later goes on from there.
 */
#include "AtividadeIndicador.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
constexpr int Sectors = 12;
}

TAtividadeIndicador::TAtividadeIndicador(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AtividadeIndicador1"));
    m_timer = new QTimer(this);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % Sectors;
        update();
    });
}

void TAtividadeIndicador::setAnimate(bool on)
{
    if (on)
        m_timer->start();
    else
        m_timer->stop();
}

bool TAtividadeIndicador::animate() const
{
    return m_timer->isActive();
}

void TAtividadeIndicador::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TAtividadeIndicador::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    const QRectF outer((width() - side) / 2 + 2, (height() - side) / 2 + 2, side - 4, side - 4);
    const QRectF inner = outer.adjusted(side * 0.22, side * 0.22, -side * 0.22, -side * 0.22);
    const qreal span = 360.0 / Sectors;
    for (int i = 0; i < Sectors; ++i) {
        // the newest sector is the darkest; the others fade behind it
        const int age = (m_step - i + Sectors) % Sectors;
        QColor c = m_color;
        // Age 0 is drawn at the full 1.0 and age 11 at 0.25, so no sector vanishes.
        c.setAlphaF(1.0 - 0.75 * age / (Sectors - 1));
        const qreal start = 90 - i * span;
        QPainterPath sector;
        // Positive angles run counterclockwise. The outer arc goes 24 degrees clockwise, from
        // start - 2 to start - 26, and the inner one returns over the same angles, leaving 6
        // degrees between sectors.
        sector.arcMoveTo(outer, start - 2);
        sector.arcTo(outer, start - 2, -(span - 6));
        sector.arcTo(inner, start - span + 4, span - 6);
        sector.closeSubpath();
        p.fillPath(sector, c);
    }
}
