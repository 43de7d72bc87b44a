#pragma once
// The Pareto chart of the bars, with each bar's share marked above it. The window shows it;
// the report prints a picture of it drawn without any window.

#include "output/pareto_bars.h"

#include <QChart>
#include <QFont>
#include <QImage>

#include <vector>

class QAbstractBarSeries;
class QBarSeries;
class QCategoryAxis;

namespace tolvanta {

class BarMark;

class ParetoChart : public QChart {
  public:
    ParetoChart();
    // The bars go all at once: deleted with the chart, each set would make the chart lay out
    // the others again.
    ~ParetoChart() override;

    // Replaces the bars; the marks are written in markFont.
    void SetBars(std::vector<ParetoBar> bars, const QFont& markFont);

    const std::vector<ParetoBar>& Bars() const { return m_bars; }
    QAbstractBarSeries* BarSeries() const;
    QStringList MarkTexts() const;

  private:
    double BarLeft(std::size_t i) const;
    void PlaceMarks();

    QBarSeries* m_barSeries;
    QCategoryAxis* m_names; // the bars' labels
    std::vector<ParetoBar> m_bars;
    std::vector<BarMark*> m_marks;
};

// The chart of the bars as the window shows it, on a white background: drawn resolution
// times finer, with that device pixel ratio, so that it prints sharp at the same size. It is
// laid out and drawn on a scene of its own, so no window is created for it.
QImage ParetoPicture(const std::vector<ParetoBar>& bars, int resolution);

} // namespace tolvanta
