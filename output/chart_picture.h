#pragma once
// Pictures of Qt charts for the report, the clipboard and saved files.

#include <QImage>

class QChart;
class QChartView;

namespace tolvanta {

// The view's scene drawn across a picture of the given size in pixels, which then counts
// ratio of them to a pixel of the screen.
QImage ViewPicture(QChartView& view, const QSize& pixels, int ratio);

// A chart that no window shows, laid out at size and drawn ratio times finer. Takes the chart.
QImage OffscreenChartPicture(QChart* chart, const QSize& size, int ratio);

} // namespace tolvanta
