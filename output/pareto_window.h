#pragma once
// The Pareto diagram: one bar per source of the evaluation last calculated, tallest first,
// each bar the source's share of the sum of all contributions in percent. The Calculate
// command refreshes it; the window only shows it, and the report prints an image of it.

#include "model/evaluation.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QString>

#include <vector>

class QAbstractBarSeries;
class QBarSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QPushButton;

namespace tolvanta {

class BarMark;

struct ParetoBar {
    QString Label; // the source's name, at most 50 characters
    double Height; // percent of the sum of contributions
    QColor Color;
};

// The colour of the i-th bar from the left; the components wrap modulo 256.
QColor ParetoColor(int i);

// The bars of an evaluation in descending order of contribution; equal contributions keep
// the global source order. Empty when there are no sources, and also when the contributions
// sum to 0, since no share can then be formed.
std::vector<ParetoBar> ParetoBars(const Evaluation& eval, double contributionSum);

// A share as the bar's mark shows it: at most two decimals with the locale's separator,
// then " %".
QString ParetoMarkText(double percent);

class ParetoWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kChartWidth = 800;
    static constexpr int kChartHeight = 500;

    explicit ParetoWindow(QWidget* parent = nullptr);
    ~ParetoWindow() override;

    // Replaces the bars by those of the evaluation just calculated.
    void RefreshParetoChart(const Evaluation& eval, double contributionSum);

    const std::vector<ParetoBar>& Bars() const { return m_bars; }
    // The bar series: one bar set per bar, holding its height as its only value.
    QAbstractBarSeries* BarSeries() const;
    // The marks above the bars, left to right.
    QStringList MarkTexts() const;

    // The chart at its own size on a white background, for the report: drawn resolution
    // times finer, with that device pixel ratio, so that it prints sharp at the same size.
    QImage ChartImage(int resolution = 1);
    // The same image written as a BMP file; false when the file could not be written.
    bool SaveChartBitmap(const QString& path);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    double BarLeft(std::size_t i) const;
    void PlaceMarks();

    QChart* m_chart;
    QChartView* m_chartView;
    QBarSeries* m_barSeries;
    QCategoryAxis* m_names; // the bars' labels
    QPushButton* m_closeButton;
    std::vector<ParetoBar> m_bars;
    std::vector<BarMark*> m_marks;
};

} // namespace tolvanta
