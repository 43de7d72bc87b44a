#pragma once
// The Monte Carlo command of the work menu: its options asked for, then the evaluation shown
// prepared as Calculate prepares it (the model page, the level of confidence, the output
// distribution and the correlation grid stored, the correlation matrix completed), the
// trials run in a worker thread with the progress dialog and its stop button, and the
// results window. The last run of each evaluation is kept for the report. A stopped or
// failed run shows nothing and keeps the run kept before.

#include "model/monte_carlo.h"
#include "model/monte_carlo_record.h"

#include <QObject>

class QWidget;

namespace tolvanta {

class CalculateCommand;
class MonteCarloDialog;
class MonteCarloWindow;

class MonteCarloCommand : public QObject {
    Q_OBJECT
  public:
    // The dialogs open over window; the preparation, the worker thread and the reports of
    // errors are the Calculate command's.
    MonteCarloCommand(CalculateCommand& calculate, QWidget* window, QObject* parent = nullptr);

    // Asks for the options and, when confirmed, runs with them. True when the results were
    // shown.
    bool Run();
    // Runs with these settings and shows the results.
    bool RunWith(const MonteCarloSettings& settings);

    // The runs kept, by evaluation.
    const MonteCarloRecord& Record() const { return m_record; }
    // A new or opened document has had no run.
    void ForgetRuns() { m_record.Clear(); }

  private:
    CalculateCommand& m_calculate;
    MonteCarloDialog* m_monteCarloDialog;
    MonteCarloWindow* m_monteCarloWindow;
    MonteCarloRecord m_record;
};

} // namespace tolvanta
