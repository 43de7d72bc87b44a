#pragma once
// The Calculate command: the model page, the level of confidence, the output distribution
// and the correlation grid into the evaluation shown, the calculation, then the budget, the
// results panel and the Pareto chart from what the calculation left in the evaluation.
// A long Student integration runs with a progress dialog that can stop it; a stopped or
// failed calculation leaves the results shown before, and the evaluation's results, as
// they were.

#include "model/calculation_run.h"
#include "model/evaluation.h"
#include "output/background_calculation.h"

#include <QObject>

#include <chrono>
#include <functional>

class QLabel;
class QLineEdit;
class QMainWindow;
class QProgressBar;
class QTabWidget;

namespace tolvanta {

class BackgroundCalculation;
class BudgetPage;
class ParetoWindow;

// What the command needs of the main window, which owns the document and the pages.
struct CalculateWindow {
    QMainWindow* Window = nullptr; // parent of the messages; its status bar shows the progress
    QTabWidget* Pages = nullptr;   // the page control
    QWidget* ModelPage = nullptr;  // the page "Модель оцінювання"
    BudgetPage* Budget = nullptr;  // the page "Бюджет невизначеності"
    ParetoWindow* Pareto = nullptr;
    QLineEdit* OutName = nullptr;         // the result name of the model equation
    std::function<Evaluation&()> Current; // the evaluation the pages show
    // The texts of the model page and the correlation grid into Current(); throws
    // ConvertError for a correlation that is no number.
    std::function<void()> StoreModelPage;
    // Opens the formula editor on the model page's texts with length characters from a
    // 1-based position selected.
    std::function<void(int start, int length)> EditFormulaAt;
};

class CalculateCommand : public QObject {
    Q_OBJECT
  public:
    // How long a calculation runs before the progress dialog with its stop button appears.
    static constexpr std::chrono::milliseconds kQuietTime{200};

    explicit CalculateCommand(const CalculateWindow& window, QObject* parent = nullptr);

    // Calculates the evaluation shown and displays its results; every error is reported
    // here. True when the results were displayed.
    bool Run();

    // The budget, the results panel and the Pareto chart of the results in sight built
    // again from the same calculation, in the number format and the language now in force.
    void ShowDisplaysAgain();
    // The displays of an evaluation calculated before, from the results it holds.
    void ShowResultsOf(const Evaluation& eval);

    // The sum of |c_i u_i| over all sources of the evaluation last calculated.
    double ContributionSum() const { return m_contributionSum; }

    // What Calculate does around its engine, for another command on the evaluation shown:
    // the result name checked, the pages stored, the choices of the results panel applied
    // through the calculation run, then the engine, with the progress in the status bar;
    // every error is reported as Calculate reports it. True when the engine completed.
    bool RunWithEngine(const CalculationEngine& engine);
    // The job on a copy of eval in a worker thread, as the calculation engine runs: after
    // kQuietTime the progress dialog appears with its stop button. Rethrows the job's error,
    // CancelledError when it was stopped.
    void RunInBackground(const Evaluation& eval, const BackgroundJob& job);

  private:
    bool Guarded(const std::function<void()>& command);
    // The error being handled, told the user as Calculate tells it; other exceptions pass.
    void ReportFailure();
    CalculationSummary StoreAndRun(const CalculationEngine& engine);
    void Calculate();
    void ShowDisplays(const Evaluation& eval);
    void RunEngine(Evaluation& eval);
    void WaitWithProgressDialog(BackgroundCalculation& run);
    void ShowProgress(int position);
    void HideProgress();

    CalculateWindow m_window;
    QProgressBar* m_progressBar;
    QLabel* m_progressLabel;
    double m_contributionSum = 0;
    bool m_running = false;
    bool m_displayed = false;
};

} // namespace tolvanta
