/*
 * Paints small icons as vector drawings on a 24 by 24 canvas and stores them in an ImageList under
 * fixed numbers. drawAgendaPictures pairs each number with a painting function, and draw passes
 * that function to ImageList::drawnWhenShown, which returns the QIcon to store. The painting
 * functions take the painter and, where pictures vary, colours or shape choices. They set their
 * own pen and brush before drawing, so none relies on what another left behind.
 */
#include "ImageListPictures.h"

#include "ImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace ImageListPictures {

namespace {

// The painting functions use literal coordinates for a 24 by 24 square and none derives them from
// kSize, so a change here does not rescale the shapes.
constexpr int kSize = 24;

// The callable is handed over to ImageList, so it must not hold references to locals of the
// caller. The lambdas passed below capture nothing.
QIcon draw(std::function<void(QPainter &)> paint)
{
    return ImageList::drawnWhenShown(QSize(kSize, kSize), std::move(paint));
}

enum class Mouth { Smile, Grin, Flat, Frown, Open };
enum class Eyes { Dots, Crossed, Closed };

// A round face: the status pictures ("carinhas").
void face(QPainter &p, const QColor &skin, Mouth mouth, Eyes eyes = Eyes::Dots)
{
    // darker(170) divides the brightness by 1.7, so the rim follows the skin colour and needs no
    // colour of its own.
    p.setPen(QPen(skin.darker(170), 1.2));
    p.setBrush(skin);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(QPen(QColor(40, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    switch (eyes) {
    case Eyes::Dots:
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QPointF(8.5, 9.5), 1.3, 1.6);
        p.drawEllipse(QPointF(15.5, 9.5), 1.3, 1.6);
        // The dark brush is dropped again because Mouth::Open draws an ellipse, which would
        // otherwise come out filled instead of as an outline.
        p.setBrush(Qt::NoBrush);
        break;
    case Eyes::Crossed:
        p.drawLine(QPointF(7, 8), QPointF(10, 11));
        p.drawLine(QPointF(10, 8), QPointF(7, 11));
        p.drawLine(QPointF(14, 8), QPointF(17, 11));
        p.drawLine(QPointF(17, 8), QPointF(14, 11));
        break;
    case Eyes::Closed:
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // From 0 over 180 degrees is the upper half of the ellipse, so each closed eye is a raised
        // curve.
        p.drawArc(QRectF(6.5, 8, 4, 3), 0, 180 * 16);
        p.drawArc(QRectF(13.5, 8, 4, 3), 0, 180 * 16);
        break;
    }
    switch (mouth) {
    case Mouth::Smile:
        // Starts at 200 degrees and runs 140 to 340, the bottom of the ellipse, so the corners
        // turn up.
        p.drawArc(QRectF(7, 10, 10, 7), 200 * 16, 140 * 16);
        break;
    case Mouth::Grin: {
        QPainterPath path;
        path.moveTo(6.5, 13.5);
        // With ends at y 13.5 and control points at 19.5, the curve dips to y 18 in the middle.
        // Closing the path adds the straight upper lip.
        path.cubicTo(8, 19.5, 16, 19.5, 17.5, 13.5);
        path.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(path);
        p.setBrush(Qt::NoBrush);
        break;
    }
    case Mouth::Flat:
        p.drawLine(QPointF(8, 15.5), QPointF(16, 15.5));
        break;
    case Mouth::Frown:
        // From 20 to 160 degrees is the top of the ellipse, so the corners turn down.
        p.drawArc(QRectF(7, 14, 10, 6), 20 * 16, 140 * 16);
        break;
    case Mouth::Open:
        p.drawEllipse(QRectF(10, 13.5, 4, 4));
        break;
    }
}

// A small clock in the lower right corner, drawn over a face.
void clock(QPainter &p, const QColor &rim, bool late)
{
    const QRectF dial(11, 11, 12.5, 12.5);
    p.setPen(QPen(rim.darker(140), 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(dial);
    p.setPen(QPen(rim, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(dial.adjusted(1, 1, -1, -1));
    const QPointF c = dial.center();
    p.setPen(QPen(QColor(30, 30, 30), 1.3, Qt::SolidLine, Qt::RoundCap));
    // y grows downwards, so the negative offset points this hand at twelve.
    p.drawLine(c, c + QPointF(0, -3.8));
    // The short hand points right, at three o'clock, or left and slightly down, near eight, when
    // late. The two clocks therefore differ in their hands as well as in the rim colour.
    p.drawLine(c, late ? c + QPointF(-3, 1.5) : c + QPointF(3, 0));
}

void cross(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(9, 2, 6, 20), 1.5, 1.5);
    // This bar goes second, so its fill hides the side edges of the upright bar where the two
    // cross around (12, 12).
    p.drawRoundedRect(QRectF(2, 9, 20, 6), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(9.5, 9.5, 5, 5));
}

void scalpel(QPainter &p)
{
    QPainterPath blade;
    blade.moveTo(3, 21);
    blade.cubicTo(5, 14, 9, 11, 13, 10);
    blade.lineTo(14.5, 12);
    blade.cubicTo(10, 15, 7, 18, 3, 21);
    p.setPen(QPen(QColor(90, 100, 110), 1));
    p.setBrush(QColor(205, 215, 225));
    p.drawPath(blade);
    p.setPen(QPen(QColor(120, 70, 30), 1));
    p.setBrush(QColor(190, 130, 60));
    // The handle is a 12 by 4 bar centred on the origin, turned 40 degrees counter-clockwise and
    // moved to (17, 8). Its lower end lands near (12.4, 11.9), over the end of the blade, which is
    // why it is drawn after the blade. The restore undoes the transform.
    p.save();
    p.translate(17, 8);
    p.rotate(-40);
    p.drawRoundedRect(QRectF(-6, -2, 12, 4), 1.5, 1.5);
    p.restore();
}

void stethoscope(QPainter &p)
{
    p.setPen(QPen(QColor(30, 90, 170), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath tube;
    tube.moveTo(5, 3);
    tube.lineTo(5, 9);
    tube.cubicTo(5, 15, 13, 15, 13, 9);
    tube.lineTo(13, 3);
    p.drawPath(tube);
    QPainterPath lead;
    // The tube's curve is lowest at (9, 13.5), so with pens 2 wide a lead starting at (9, 14)
    // joins it without a gap.
    lead.moveTo(9, 14);
    lead.cubicTo(9, 21, 17, 21, 17, 16);
    p.drawPath(lead);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(170, 180, 190));
    // Drawn last to cover the end of the lead at (17, 16), which lies inside this circle.
    p.drawEllipse(QPointF(17.5, 13.5), 3.5, 3.5);
}

void flask(QPainter &p)
{
    QPainterPath glass;
    glass.moveTo(9, 3);
    glass.lineTo(15, 3);
    glass.lineTo(15, 4.5);
    glass.lineTo(14, 4.5);
    glass.lineTo(14, 10);
    glass.lineTo(20, 20);
    glass.cubicTo(20.5, 21.5, 19.5, 22, 18.5, 22);
    glass.lineTo(5.5, 22);
    glass.cubicTo(4.5, 22, 3.5, 21.5, 4, 20);
    glass.lineTo(10, 10);
    glass.lineTo(10, 4.5);
    glass.lineTo(9, 4.5);
    glass.closeSubpath();
    p.setPen(QPen(QColor(70, 70, 90), 1.2));
    p.setBrush(QColor(235, 240, 250));
    p.drawPath(glass);
    // The base repeats the glass's own corner curves, so a change to one must be made to the
    // other. At y 15 the glass walls are at x 7 and 17, and the liquid stops just inside them, at
    // 7.2 and 16.8.
    QPainterPath liquid;
    liquid.moveTo(7.2, 15);
    liquid.lineTo(16.8, 15);
    liquid.lineTo(20, 20);
    liquid.cubicTo(20.5, 21.5, 19.5, 22, 18.5, 22);
    liquid.lineTo(5.5, 22);
    liquid.cubicTo(4.5, 22, 3.5, 21.5, 4, 20);
    liquid.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 80, 200));
    p.drawPath(liquid);
}

void badge(QPainter &p, const QColor &color, const QString &text)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, alternate between radius 11 and 6 and give a star of five
        // tips. The first angle is -90 degrees, so point 0 is the top tip at (12, 1.5) and point 1
        // is a notch near (15.5, 7.6).
        const double r = (i % 2 == 0) ? 11 : 6;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(12 + r * std::cos(a), 12.5 + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(color.darker(160), 1));
    p.setBrush(color);
    p.drawPath(star);
    QFont f = p.font();
    // A pixel size keeps the text in proportion to the star, where a point size would vary with
    // the resolution of the device.
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 2, 24, 22), Qt::AlignCenter, text);
}

void returnArrow(QPainter &p)
{
    p.setPen(QPen(QColor(20, 130, 60), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc runs from 60 to 340 degrees and leaves a gap of 80 on the right. Its start, near
    // (16, 5), lies under the arrowhead drawn below.
    p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(15, 1.5);
    head.lineTo(20.5, 5.5);
    head.lineTo(14, 8.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 130, 60));
    p.drawPath(head);
}

void help(QPainter &p)
{
    p.setPen(QPen(QColor(20, 70, 150), 1));
    p.setBrush(QColor(50, 120, 210));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    QFont f = p.font();
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
}

// The point given is neither the head nor the feet: the figure reaches from 8.3 above it to 8
// below it and 6 to each side, before the outline.
void person(QPainter &p, const QPointF &at, const QColor &color)
{
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(color);
    p.drawEllipse(at + QPointF(0, -5), 3.3, 3.3);
    QPainterPath body;
    body.moveTo(at + QPointF(-6, 8));
    body.cubicTo(at + QPointF(-6, 0), at + QPointF(6, 0), at + QPointF(6, 8));
    body.closeSubpath();
    p.drawPath(body);
}

void group(QPainter &p)
{
    // The lighter figure is painted first so that the darker one overlaps it and stands in front.
    person(p, QPointF(15.5, 10), QColor(120, 160, 220));
    person(p, QPointF(8.5, 13), QColor(60, 110, 190));
}

void whatsapp(QPainter &p)
{
    const QColor green(37, 180, 80);
    QPainterPath bubble;
    bubble.addEllipse(QRectF(3, 2, 19, 19));
    QPainterPath tail;
    tail.moveTo(5, 15);
    tail.lineTo(2, 22);
    tail.lineTo(10, 19.5);
    tail.closeSubpath();
    p.setPen(QPen(green.darker(140), 1));
    p.setBrush(green);
    // Uniting the shapes gives one outline. Drawn apart, the pen would leave a line between bubble
    // and tail.
    p.drawPath(bubble.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6, 5, 13, 13));
    // the handset
    p.setBrush(green);
    p.save();
    // The handset is laid out flat around the origin, a bar with a block at each end, then tilted
    // as a whole.
    p.translate(12.5, 11.5);
    p.rotate(-45);
    p.drawRoundedRect(QRectF(-4.5, -1.2, 9, 2.4), 1, 1);
    p.drawRoundedRect(QRectF(-5, -1.2, 2.5, 4), 1, 1);
    p.drawRoundedRect(QRectF(2.5, -1.2, 2.5, 4), 1, 1);
    p.restore();
}

} // namespace

// A sheet with "NF": a green tick with an invoice (26), a red stroke without one (27).
void invoice(QPainter &p, bool with)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 2.5, 15, 19));
    QFont f = p.font();
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(40, 40, 120));
    p.drawText(QRectF(4.5, 3, 15, 9), Qt::AlignCenter, QStringLiteral("NF"));
    if (with) {
        p.setPen(QPen(QColor(30, 150, 60), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The brush is still white here, but a polyline is not filled, so the tick covers no part
        // of the sheet beyond its own stroke.
        p.drawPolyline(QPolygonF({QPointF(8, 16), QPointF(11, 19), QPointF(17, 12)}));
    } else {
        p.setPen(QPen(QColor(210, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 13), QPointF(16, 20));
        p.drawLine(QPointF(16, 13), QPointF(8, 20));
    }
}

// The number is the identity of a picture, so the calls may come in any order, as with 7 before 1.
// Numbers not listed, such as 9, are left as they were in the list.
void drawAgendaPictures(ImageList &list)
{
    list.set(0, draw([](QPainter &p) { face(p, QColor(170, 210, 245), Mouth::Flat); }));
    list.set(2, draw([](QPainter &p) { face(p, QColor(240, 170, 230), Mouth::Frown, Eyes::Crossed); }));
    list.set(3, draw([](QPainter &p) { face(p, QColor(140, 215, 120), Mouth::Smile); }));
    list.set(4, draw([](QPainter &p) { face(p, QColor(250, 215, 90), Mouth::Open); }));
    list.set(5, draw([](QPainter &p) { face(p, QColor(255, 235, 80), Mouth::Grin, Eyes::Closed); }));
    list.set(6, draw([](QPainter &p) { face(p, QColor(245, 120, 110), Mouth::Frown); }));
    // 7 and 1 are drawn over face 4 of a present patient: a clock in the lower right corner,
    // green around the booked time, red once the patient waits too long.
    list.set(7, draw([](QPainter &p) { clock(p, QColor(30, 160, 60), false); }));
    list.set(1, draw([](QPainter &p) { clock(p, QColor(210, 30, 30), true); }));
    list.set(8, draw([](QPainter &p) { cross(p, QColor(220, 40, 40)); }));
    // Functions that take only the painter are passed directly; those with further arguments need
    // a lambda to fix them.
    list.set(10, draw(stethoscope));
    list.set(11, draw(flask));
    list.set(12, draw(scalpel));
    list.set(13, draw([](QPainter &p) { badge(p, QColor(255, 200, 40), QStringLiteral("1")); }));
    list.set(14, draw(returnArrow));
    list.set(15, draw(help));
    list.set(30, draw(group));
    list.set(40, draw(whatsapp));
    // the invoice marks of the receivables' list
    list.set(26, draw([](QPainter &p) { invoice(p, true); }));
    list.set(27, draw([](QPainter &p) { invoice(p, false); }));
}

} // namespace ImageListPictures
