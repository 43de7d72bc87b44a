#include "output/calculate_command.h"

#include "ui/dialogs.h"
#include "ui/qt_text.h"
#include "ui/settings.h"
#include "model/budget.h"
#include "model/errors.h"
#include "model/language.h"
#include "model/quantiles.h"
#include "output/background_calculation.h"
#include "output/budget_page.h"
#include "output/pareto_window.h"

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

// The correlation matrix at N x N: coefficients the grid did not give count as 0.
void SquareCorrelation(Evaluation& eval)
{
    const std::size_t n = std::size_t(eval.CountAll());
    eval.Correlation.resize(n);
    for (DoubleArray& row : eval.Correlation)
        row.resize(n, 0.0);
}
} // namespace

CalculateCommand::CalculateCommand(const CalculateWindow& window, QObject* parent)
    : QObject(parent), W(window)
{
    Label16 = new QLabel;
    Label16->setObjectName("Label16");
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setMaximumWidth(200);
    W.Window->statusBar()->addPermanentWidget(Label16);
    W.Window->statusBar()->addPermanentWidget(ProgressBar1);
    HideProgress();
}

bool CalculateCommand::Run()
{
    if (Running_)
        return false;
    Running_ = true;
    Displayed_ = false;
    ShowProgress(kEngineStart);
    try {
        Calculate();
    } catch (const FormulaError& error) {
        ShowError(W.Window, error);
        W.EditFormulaAt(error.Pos);
        W.Pages->setCurrentWidget(W.ModelPage);
    } catch (const CancelledError&) {
        ShowMessage(W.Window,
                    FromUtf8(Msg("Обчислення перервано. Попередні результати залишилися "
                                 "без змін.",
                                 "Вычисление прервано. Предыдущие результаты остались без "
                                 "изменений.")));
    } catch (const std::exception& error) {
        ShowError(W.Window, error);
    }
    HideProgress();
    Running_ = false;
    return Displayed_;
}

void CalculateCommand::Calculate()
{
    if (W.OutName->text().isEmpty()) // this message has one wording in both languages
        throw TolvantaError("Помилка. У вихідної змінної в формулі моделі повинна бути назва.");
    Evaluation& eval = W.Current();
    W.StoreModelPage();
    W.Budget->StoreInto(eval);
    SquareCorrelation(eval);
    RunEngine(eval);

    // The displays are built only from a complete calculation, so a stopped or failed one
    // leaves the previous results on the page.
    const NumberFormat format = CurrentOutFormat();
    W.Budget->ShowBudget(BuildBudget(eval, format));
    ShowProgress(kEngineStart + kEngineSpan);
    ContributionSum_ = SumOfContributions(eval);
    W.Budget->ShowResults(BuildResults(eval, format));
    W.Pages->setCurrentWidget(W.Budget);
    Displayed_ = true;
    W.Pareto->RefreshParetoChart(eval, ContributionSum_);
    ShowProgress(100);
}

void CalculateCommand::RunEngine(Evaluation& eval)
{
    CalculationRun run(eval);
    if (!run.WaitFor(QuietTime))
        WaitWithProgressDialog(run);
    run.TakeResults(eval);
}

// The window stays responsive but takes no input besides the dialog's, so the document
// cannot change under the calculation.
void CalculateCommand::WaitWithProgressDialog(CalculationRun& run)
{
    QProgressDialog dialog(FromUtf8(Msg("Обчислення...", "Вычисления...")),
                           FromUtf8(Msg("Зупинити", "Остановить")), 0, kDialogSteps, W.Window);
    dialog.setObjectName("CalculationProgress");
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
        ProgressBar1->setValue(kEngineStart + int(kEngineSpan * done));
        if (run.WaitFor(std::chrono::milliseconds(0)))
            loop.quit();
    });
    poll.start(kPollMs);
    dialog.show();
    loop.exec();
}

void CalculateCommand::ShowProgress(int position)
{
    Label16->setText(FromUtf8(Msg("Обчислення...", "Вычисления...")));
    ProgressBar1->setValue(position);
    Label16->show();
    ProgressBar1->show();
    // Painted now: the calculation holds the window's thread until it ends or its
    // progress dialog appears.
    QStatusBar* bar = W.Window->statusBar();
    if (bar->layout())
        bar->layout()->activate();
    bar->repaint();
}

void CalculateCommand::HideProgress()
{
    Label16->hide();
    ProgressBar1->hide();
}

} // namespace tolvanta
