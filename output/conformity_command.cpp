/*
 * Runs the conformity command. Run has the calculate command prepare the shown evaluation and
 * calculate a copy of it in the background. It then opens the conformity window on that copy with
 * the stored settings and returns what the window assessed. The window is built once in the
 * constructor, with a runner that draws Monte Carlo values through the same background machinery.
 */
#include "output/conformity_command.h"

#include "model/calculation.h"
#include "model/conformity/assessment.h"
#include "model/errors.h"
#include "model/monte_carlo.h"
#include "output/calculate_command.h"
#include "output/conformity_window.h"
#include "ui/dialogs.h"

namespace tolvanta {

ConformityCommand::ConformityCommand(CalculateCommand& calculate, QWidget* window, QObject* parent)
    : QObject(parent), m_calculate(calculate)
{
    setObjectName("conformityCommand");
    // A stop by the user returns nullopt without a message. Any other program error is shown over
    // the window first, so the window only learns that no values came.
    auto runner =
        [this](const Evaluation& eval,
               const conformity::Settings& settings) -> std::optional<std::vector<double>> {
        std::vector<double> values;
        try {
            m_calculate.RunInBackground(eval, [&](Evaluation& copy, const Progress& progress) {
                values = RunMonteCarlo(copy, conformity::MonteCarloFor(settings), progress).Values;
            });
        } catch (const CancelledError&) {
            return std::nullopt;
        } catch (const TolvantaError& e) {
            ShowError(m_window, e);
            return std::nullopt;
        }
        return values;
    };
    m_window = new ConformityWindow(runner, window);
}

std::optional<conformity::Settings> ConformityCommand::Run()
{
    std::optional<Evaluation> calculated;
    std::optional<conformity::Settings> stored;
    // calculated stays empty unless the background calculation finishes, so a stopped or failed
    // run opens no window and returns nullopt.
    const bool completed = m_calculate.RunWithEngine([&](Evaluation& prepared) {
        stored = prepared.Conformity;
        m_calculate.RunInBackground(prepared, [&](Evaluation& copy, const Progress& progress) {
            CalculateEvaluation(copy, progress);
            calculated = copy;
        });
    });
    if (!completed || !calculated)
        return std::nullopt;
    m_window->Start(*calculated, stored);
    ExecModal(*m_window);
    return m_window->Assessed();
}

} // namespace tolvanta
