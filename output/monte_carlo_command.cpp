#include "output/monte_carlo_command.h"

#include "output/calculate_command.h"
#include "output/monte_carlo_dialog.h"
#include "output/monte_carlo_window.h"
#include "ui/dialogs.h"

namespace tolvanta {

MonteCarloCommand::MonteCarloCommand(CalculateCommand& calculate, QWidget* window, QObject* parent)
    : QObject(parent), m_calculate(calculate)
{
    setObjectName("monteCarloCommand");
    m_monteCarloDialog = new MonteCarloDialog(window);
    m_monteCarloWindow = new MonteCarloWindow(window);
}

bool MonteCarloCommand::Run()
{
    if (ExecModal(*m_monteCarloDialog) != QDialog::Accepted)
        return false;
    return RunWith(m_monteCarloDialog->Settings());
}

bool MonteCarloCommand::RunWith(const MonteCarloSettings& settings)
{
    MonteCarloResults results;
    const Evaluation* ran = nullptr;
    const bool completed = m_calculate.RunWithEngine([&](Evaluation& prepared) {
        m_calculate.RunInBackground(prepared, [&](Evaluation& copy, const Progress& progress) {
            results = RunMonteCarlo(copy, settings, progress);
        });
        // Preparing put the choice of the results panel in place of the distribution the
        // last calculation took; the run's own GUM calculation took it again from the same
        // inputs, and the report explains the coverage factor by it.
        if (results.Gum.Available)
            prepared.OutDistribution = results.Gum.OutDistribution;
        ran = &prepared;
    });
    if (!completed || !ran)
        return false;
    m_record.Keep(*ran, results);
    m_monteCarloWindow->ShowResults(*ran, results);
    ExecModal(*m_monteCarloWindow);
    return true;
}

} // namespace tolvanta
