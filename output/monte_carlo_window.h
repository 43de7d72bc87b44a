#pragma once
// The results of a Monte Carlo run: the histogram of the output values with the GUM's
// output distribution drawn over it and the coverage intervals of both methods marked, and
// beside it the table of both results with the verdict of the validation and the notes.
// The table copies as text; the chart saves as a PNG picture or a PDF drawing.

#include "model/evaluation.h"
#include "model/monte_carlo.h"
#include "model/monte_carlo_table.h"

#include <QDialog>
#include <QImage>

class QAreaSeries;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QTableWidget;

namespace tolvanta {

class MonteCarloWindow : public QDialog {
    Q_OBJECT
  public:
    explicit MonteCarloWindow(QWidget* parent = nullptr);

    // Replaces what the window shows by the run of eval, figures in the display format of
    // the settings.
    void ShowResults(const Evaluation& eval, const MonteCarloResults& results);

    // The table, the verdict and the notes as the clipboard receives them.
    QString CopyText() const;
    // The chart as shown, twice as fine as the screen.
    QImage ChartImage() const;
    // By the file's extension: ".pdf" a drawing, any other a picture. False when the file
    // could not be written.
    bool SaveChart(const QString& path) const;

    QChart* Chart() const { return m_chart; }

    // Fills an empty chart with the run of eval: the histogram, the GUM's distribution
    // scaled to the histogram's counts, the three coverage intervals, the axes and the
    // legend.
    static void FillChart(QChart& chart, const Evaluation& eval, const MonteCarloResults& results,
                          bool ukrainian);
    // The chart of a run at the given size, as the report prints it, drawn ratio times as
    // fine; its texts in Ukrainian or Russian.
    static QImage ChartPicture(const Evaluation& eval, const MonteCarloResults& results,
                               bool ukrainian, const QSize& size, int ratio);

  private slots:
    void onCopy();
    void onSaveChart();

  private:
    QChart* m_chart;
    QChartView* m_chartView;
    QTableWidget* m_resultsTable;
    QLabel* m_verdict;
    QLabel* m_notes;
    QPushButton* m_copyButton;
    QPushButton* m_saveChartButton;
    QPushButton* m_closeButton;
    MonteCarloTable m_table;
};

} // namespace tolvanta
