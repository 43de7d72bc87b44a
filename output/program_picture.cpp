/*
 * Paints the emblem and the hint background with QPainter. ProgramPicture scales a 64-unit design
 * square to the requested size, then paints a rounded gradient tile, a white baseline and bell
 * curve, and an accent line at the peak with a bracketed span below it. HintBackground fills a 400
 * × 150 pixmap with a vertical gradient.
 */
#include "output/program_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tolvanta {

namespace {

// A normal density over [left, right] in the 64-unit design square, peaking at top and
// resting on base: the emblem's curve.
QPainterPath BellCurve(double left, double right, double top, double base)
{
    // For the emblem sigma = (54 − 10) / 5.5 = 8, so the ends lie 2.75 sigma out and rise about 2
    // % of the curve's height above base.
    const double centre = (left + right) / 2, sigma = (right - left) / 5.5;
    auto at = [&](double x) {
        const double z = (x - centre) / sigma;
        return QPointF(x, base - (base - top) * std::exp(-z * z / 2));
    };
    QPainterPath path(at(left));
    // The small tolerance keeps the right end despite rounding in the summed steps: 10 to 54 by
    // 0.5 gives 89 points.
    for (double x = left + 0.5; x <= right + 1e-9; x += 0.5)
        path.lineTo(at(x));
    return path;
}

} // namespace

QPixmap ProgramPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    QLinearGradient ground(0, 4, 0, 60);
    ground.setColorAt(0, QColor(0x2e, 0x86, 0xab));
    ground.setColorAt(1, QColor(0x1f, 0x4e, 0x79));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(10, 48), QPointF(54, 48));
    p.drawPath(BellCurve(10, 54, 14, 47));

    const QColor accent(0xf6, 0xae, 0x2d);
    p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 48), QPointF(32, 14));
    // The bracket spans 20 to 44, 12 units or 1.5 sigma either side of the centre at 32.
    p.drawLine(QPointF(20, 38), QPointF(44, 38));
    p.drawLine(QPointF(20, 34), QPointF(20, 42));
    p.drawLine(QPointF(44, 34), QPointF(44, 42));
    return picture;
}

QPixmap HintBackground()
{
    QPixmap picture(400, 150);
    QPainter p(&picture);
    QLinearGradient ground(0, 0, 0, 150);
    ground.setColorAt(0, QColor(0xf7, 0xf9, 0xfc));
    ground.setColorAt(1, QColor(0xdc, 0xe6, 0xf1));
    p.fillRect(picture.rect(), ground);
    return picture;
}

} // namespace tolvanta
