/*
 * Builds on the Fusion style and answers two standard icons itself, the extension buttons of
 * horizontal and vertical bars; other icons are left to the base style.
 */
#include "EstiloPrograma.h"

#include "ImageList.h"

#include <QPainter>
#include <QPainterPath>

EstiloPrograma::EstiloPrograma() : QProxyStyle(QStringLiteral("Fusion")) {}

QIcon EstiloPrograma::standardIcon(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const
{
    if (pixmap != SP_ToolBarHorizontalExtensionButton && pixmap != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(pixmap, option, widget);
    const bool horizontal = pixmap == SP_ToolBarHorizontalExtensionButton;
    // two chevrons pointing along the bar: right on a horizontal bar, down on a vertical one
    return ImageList::drawnWhenShown(QSize(16, 16), [horizontal](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(64, 64, 64), 1.5);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        // Turns the same drawing a quarter turn clockwise inside the 16 by 16 square: a point (x,
        // y) lands on (16 - y, x), so the second tip (12, 8) moves to (8, 12).
        if (!horizontal) {
            p.translate(16, 0);
            p.rotate(90);
        }
        for (const qreal x : {4.5, 8.5}) {
            QPainterPath chevron;
            chevron.moveTo(x, 4.5);
            chevron.lineTo(x + 3.5, 8);
            chevron.lineTo(x, 11.5);
            p.drawPath(chevron);
        }
    });
}
