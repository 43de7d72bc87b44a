#pragma once
// The fit window: the calibration data of a confirmed calibration source as points and the
// least-squares line or quadratic through them as a curve, with the measured quantity or
// the observed one on the horizontal axis.

#include "model/evaluation.h"

#include <QDialog>
#include <QList>
#include <QPointF>

#include <functional>

class QChart;
class QChartView;
class QGroupBox;
class QLineSeries;
class QPushButton;
class QRadioButton;
class QScatterSeries;
class QValueAxis;

namespace tolvanta {

class FitWindow : public QDialog {
    Q_OBJECT
  public:
    explicit FitWindow(QWidget* parent = nullptr);

    // Where the window finds the source it draws: null when there is none, and the chart
    // then keeps what it showed.
    void SetSourceLookup(std::function<const CalibrationSource*()> lookup);

    // Draws the source: the points of the data and the fitted curve over the range of the
    // points plus one step of a hundredth of it; the caption names the kind of fit.
    void Draw(const CalibrationSource& source);

    // Whether "вимірюється" is chosen: the reference values on the horizontal axis.
    bool MeasuredOnHorizontal() const;
    void SetMeasuredOnHorizontal(bool measured);

    // What the chart shows, as (horizontal, vertical) pairs.
    QList<QPointF> DataPoints() const;
    QList<QPointF> CurvePoints() const;

    // The source looked up drawn with the axis now chosen.
    void Redraw();

  private:
    void FitAxes();

    std::function<const CalibrationSource*()> m_lookup;
    QChart* m_chart;
    QChartView* m_chartView;
    QScatterSeries* m_points;
    QLineSeries* m_curve;
    QValueAxis* m_horizontalAxis;
    QValueAxis* m_verticalAxis;
    QGroupBox* m_axisBox;
    QRadioButton* m_observed;
    QRadioButton* m_measured;
    QPushButton* m_closeButton;
};

} // namespace tolvanta
