#pragma once
// The window of the Pareto chart. The Calculate command refreshes it; the window only shows
// it.

#include "output/pareto_bars.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <vector>

class QAbstractBarSeries;
class QChartView;
class QPushButton;

namespace tolvanta {

class ParetoChart;

class ParetoWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kChartWidth = kParetoChartWidth;
    static constexpr int kChartHeight = kParetoChartHeight;

    explicit ParetoWindow(QWidget* parent = nullptr);

    // Replaces the bars by those of the evaluation just calculated.
    void RefreshParetoChart(const Evaluation& eval, double contributionSum);

    const std::vector<ParetoBar>& Bars() const;
    // The bar series: one bar set per bar, holding its height as its only value.
    QAbstractBarSeries* BarSeries() const;
    // The marks above the bars, left to right.
    QStringList MarkTexts() const;

    // The chart as the window shows it, frame and all, on a white background: drawn
    // resolution times finer, with that device pixel ratio.
    QImage ChartImage(int resolution = 1);
    // The same image written as a BMP file; false when the file could not be written.
    bool SaveChartBitmap(const QString& path);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    ParetoChart* m_chart;
    QChartView* m_chartView;
    QPushButton* m_closeButton;
};

} // namespace tolvanta
