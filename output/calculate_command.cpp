#include "output/calculate_command.h"

#include "model/budget.h"
#include "model/calculation_run.h"
#include "model/errors.h"
#include "model/language.h"
#include "model/quantiles.h"
#include "output/background_calculation.h"
#include "output/budget_page.h"
#include "output/pareto_window.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"
#include "ui/settings.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

namespace tolvanta {

namespace {
constexpr int kPollMs = 50;
// The engine's share of the progress bar: from 50 to 75.
constexpr int kEngineStart = 50;
constexpr int kEngineSpan = 25;
// The progress dialog moves in steps of a thousandth: a long integration advances slowly.
constexpr int kDialogSteps = 1000;
} // namespace

CalculateCommand::CalculateCommand(const CalculateWindow& window, QObject* parent)
    : QObject(parent), m_window(window)
{
    setObjectName("calculateCommand");
    m_progressLabel = new QLabel;
    m_progressLabel->setObjectName("progressLabel");
    m_progressBar = new QProgressBar;
    m_progressBar->setObjectName("progressBar");
    m_progressBar->setRange(0, 100);
    m_progressBar->setMaximumWidth(200);
    m_window.Window->statusBar()->addPermanentWidget(m_progressLabel);
    m_window.Window->statusBar()->addPermanentWidget(m_progressBar);
    HideProgress();
    // Results in sight are built again in the language switched to: the figures stay, the
    // words follow.
    WhenLanguageChanges(*this, [this] { ShowDisplaysAgain(); });
}

// The same calls succeeded when the results were first shown. Results out of date are no
// longer the evaluation's to build again; they stay as they were shown.
void CalculateCommand::ShowDisplaysAgain()
{
    if (m_running || !m_window.Budget->ResultsShown() || m_window.Budget->ResultsOutOfDate())
        return;
    try {
        ShowDisplays(m_window.Current());
    } catch (const std::exception&) {
    }
}

bool CalculateCommand::Run()
{
    if (m_running)
        return false;
    m_displayed = false;
    Guarded([this] { Calculate(); });
    return m_displayed;
}

bool CalculateCommand::RunWithEngine(const CalculationEngine& engine)
{
    return Guarded([&] { StoreAndRun(engine); });
}

bool CalculateCommand::Guarded(const std::function<void()>& command)
{
    if (m_running)
        return false;
    m_running = true;
    bool completed = false;
    ShowProgress(kEngineStart);
    try {
        command();
        completed = true;
    } catch (...) {
        // Nothing is calculated any more while the user reads why, or mends the formula.
        HideProgress();
        ReportFailure();
    }
    HideProgress();
    m_running = false;
    return completed;
}

void CalculateCommand::ReportFailure()
{
    try {
        throw;
    } catch (const FormulaError& error) {
        ShowError(m_window.Window, error);
        m_window.EditFormulaAt(error.Start, error.Length);
        m_window.Pages->setCurrentWidget(m_window.ModelPage);
    } catch (const CancelledError&) {
        ShowMessage(m_window.Window,
                    FromUtf8(Msg("Обчислення перервано. Попередні результати залишилися "
                                 "без змін.",
                                 "Вычисление прервано. Предыдущие результаты остались без "
                                 "изменений.")));
    } catch (const std::exception& error) {
        ShowError(m_window.Window, error);
    }
}

CalculationSummary CalculateCommand::StoreAndRun(const CalculationEngine& engine)
{
    // The field is asked before the model page is stored, so that an unnamed result is
    // reported ahead of a correlation that is no number.
    if (m_window.OutName->text().isEmpty()) // this message has one wording in both languages
        throw TolvantaError("Помилка. У вихідної змінної в формулі моделі повинна бути назва.");
    Evaluation& eval = m_window.Current();
    m_window.StoreModelPage();
    return RunCalculation(eval, m_window.Budget->Settings(), engine);
}

void CalculateCommand::Calculate()
{
    const CalculationSummary summary =
        StoreAndRun([this](Evaluation& prepared) { RunEngine(prepared); });
    Evaluation& eval = m_window.Current();

    // The displays are built only from a complete calculation, so a stopped or failed one
    // leaves the previous results on the page.
    m_contributionSum = summary.ContributionSum;
    ShowDisplays(eval);
    ShowProgress(kEngineStart + kEngineSpan);
    m_window.Pages->setCurrentWidget(m_window.Budget);
    m_displayed = true;
    ShowProgress(100);
}

void CalculateCommand::ShowResultsOf(const Evaluation& eval)
{
    m_contributionSum = SummarizeCalculation(eval).ContributionSum;
    ShowDisplays(eval);
}

// The budget, the results panel and the Pareto chart of an evaluation as calculated, in the
// number format and the language in force.
void CalculateCommand::ShowDisplays(const Evaluation& eval)
{
    const NumberFormat format = CurrentOutFormat();
    m_window.Budget->ShowBudget(BuildBudget(eval, format, UkrainianUi));
    m_window.Budget->ShowResults(BuildResults(eval, format, UkrainianUi));
    m_window.Budget->ShowCoverageCheck(eval, format.DecimalSeparator);
    m_window.Budget->ShowUnusedSources(eval);
    m_window.Pareto->RefreshParetoChart(eval, m_contributionSum);
}

void CalculateCommand::RunEngine(Evaluation& eval)
{
    BackgroundCalculation run(eval);
    if (!run.WaitFor(kQuietTime))
        WaitWithProgressDialog(run);
    run.TakeResults(eval);
}

void CalculateCommand::RunInBackground(const Evaluation& eval, const BackgroundJob& job)
{
    BackgroundCalculation run(eval, job);
    if (!run.WaitFor(kQuietTime))
        WaitWithProgressDialog(run);
    run.Finish();
}

// The window stays responsive but takes no input besides the dialog's, so the document
// cannot change under the calculation.
void CalculateCommand::WaitWithProgressDialog(BackgroundCalculation& run)
{
    QProgressDialog dialog(FromUtf8(Msg("Обчислення...", "Вычисления...")),
                           FromUtf8(Msg("Зупинити", "Остановить")), 0, kDialogSteps,
                           m_window.Window);
    dialog.setObjectName("calculationProgress");
    dialog.setWindowTitle(QApplication::applicationName());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    connect(&dialog, &QProgressDialog::canceled, &dialog, [&run] { run.Cancel(); });

    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        const double done = run.Done();
        if (dialog.wasCanceled())
            run.Cancel();
        else
            dialog.setValue(int(kDialogSteps * done));
        m_progressBar->setValue(kEngineStart + int(kEngineSpan * done));
        if (run.WaitFor(std::chrono::milliseconds(0)))
            loop.quit();
    });
    poll.start(kPollMs);
    dialog.show();
    loop.exec();
}

void CalculateCommand::ShowProgress(int position)
{
    m_progressLabel->setText(FromUtf8(Msg("Обчислення...", "Вычисления...")));
    m_progressBar->setValue(position);
    m_progressLabel->show();
    m_progressBar->show();
    // Painted now: the calculation holds the window's thread until it ends or its
    // progress dialog appears.
    QStatusBar* bar = m_window.Window->statusBar();
    if (bar->layout())
        bar->layout()->activate();
    bar->repaint();
}

void CalculateCommand::HideProgress()
{
    m_progressLabel->hide();
    m_progressBar->hide();
}

} // namespace tolvanta
