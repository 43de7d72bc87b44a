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

  public slots:
    // The source looked up drawn with the axis now chosen.
    void RG1Click();

  private:
    void FitAxes();

    std::function<const CalibrationSource*()> Lookup_;
    QChart* Chart_;
    QChartView* Chart1;
    QScatterSeries* Series1;
    QLineSeries* Series2;
    QValueAxis* AxisX_;
    QValueAxis* AxisY_;
    QGroupBox* RG1;
    QRadioButton* Observed_;
    QRadioButton* Measured_;
    QPushButton* Button1;
};

} // namespace tolvanta
