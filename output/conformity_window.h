#pragma once
// The conformity assessment of the evaluation last calculated: the tolerance limits, the
// method of p_c, the decision rule, a required p_c and an optional process distribution;
// the results (p_c, specific risks, decision or verdict, acceptance limits, global risks)
// and a chart of the measurand's distribution with the tolerance and acceptance limits
// marked. The settings last assessed are what the command stores with the document.

#include "model/conformity/assessment.h"
#include "model/evaluation.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tolvanta {

class ConformityWindow : public QDialog {
    Q_OBJECT
  public:
    // Runs the Monte Carlo method on the evaluation for the settings and returns its values,
    // or nullopt when the run failed or was stopped (the runner has told the user why).
    using MonteCarloRunner = std::function<std::optional<std::vector<double>>(
        const Evaluation& eval, const conformity::Settings& settings)>;

    ConformityWindow(MonteCarloRunner runner, QWidget* parent = nullptr);

    // Shows the calculated evaluation with the settings stored with it (the defaults when
    // none are) and, when it has settings, their results.
    void Start(const Evaluation& calculated, const std::optional<conformity::Settings>& stored);

    // The settings of the last assessment shown since Start, if any.
    const std::optional<conformity::Settings>& Assessed() const { return m_assessed; }

    QChart* Chart() const { return m_chart; }
    QString ResultsText() const;

    // Fills an empty chart: the measurand's distribution, the tolerance limits, the
    // acceptance limits and the measured value, its names in Ukrainian or in Russian.
    static void FillChart(QChart& chart, const conformity::Settings& settings,
                          const conformity::Assessment& assessment,
                          const conformity::Measured& measured, const QString& unit,
                          bool ukrainian);
    // The chart at the given size, as the report prints it, drawn ratio times as fine.
    static QImage ChartPicture(const conformity::Settings& settings,
                               const conformity::Assessment& assessment,
                               const conformity::Measured& measured, const QString& unit,
                               bool ukrainian, const QSize& size, int ratio);

  public slots:
    // Reads the fields, reports the first one refused, and otherwise shows the results.
    void onAssess();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void CreateFields();
    void ShowSettings(const conformity::Settings& settings);
    std::optional<conformity::Settings> ReadSettings();
    void ShowResults(const conformity::Settings& settings, const conformity::Assessment& assessment,
                     const conformity::Measured& measured);
    void EnableFields();
    QLineEdit* FieldOf(conformity::Field field) const;
    static QString CaptionOf(conformity::Field field);

    MonteCarloRunner m_runner;
    Evaluation m_evaluation;
    std::optional<conformity::Settings> m_assessed;
    conformity::Settings m_base; // the stored settings whose fields the window does not show

    QLabel* m_result;
    QLineEdit* m_lower;
    QLineEdit* m_upper;
    QComboBox* m_method;
    QComboBox* m_rule;
    QComboBox* m_guardKind;
    QLineEdit* m_guard;
    QLineEdit* m_required;
    QComboBox* m_process;
    QLineEdit* m_processMean;
    QLineEdit* m_processSd;
    QLineEdit* m_itp;
    QLineEdit* m_measurementU;
    QLineEdit* m_targetPfa;
    QPlainTextEdit* m_results;
    QChart* m_chart;
    QChartView* m_chartView;
    QPushButton* m_assessButton;
    QPushButton* m_closeButton;
    // What the results shown were made from, to make them again in another language.
    std::optional<conformity::Assessment> m_assessment;
    conformity::Measured m_measured;
};

} // namespace tolvanta
