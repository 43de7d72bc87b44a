#include "output/chart_picture.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QPainter>

namespace tolvanta {

QImage ViewPicture(QChartView& view, const QSize& pixels, int ratio)
{
    // The view fills whatever the painter takes for the whole picture, so the ratio is set
    // only after drawing.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        view.render(&painter);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage OffscreenChartPicture(QChart* chart, const QSize& size, int ratio)
{
    QChartView view(chart); // owns the chart
    view.setRenderHint(QPainter::Antialiasing);
    view.setFrameStyle(QFrame::NoFrame);
    // A chart lays itself out only when its view is shown, so the view is shown off the
    // screen for a moment.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(size);
    view.show();
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    return ViewPicture(view, size * ratio, ratio);
}

} // namespace tolvanta
