#include "model/monte_carlo_record.h"

#include "model/correlation_matrix.h"
#include "model/evaluation_json.h"

#include <sstream>

namespace tolvanta {

namespace {

// A nested evaluation's level of confidence gives its own coverage factor only, which its
// parent does not read; looking at the nested evaluation stores the page's level into it,
// and its correlation grid as a full matrix, which means what a shorter one means.
void ForgetChoices(Evaluation& eval, bool nested)
{
    eval.OutDistribution = DistKind::None;
    if (nested)
        eval.Confidence = 0;
    CompleteCorrelation(eval);
    for (std::size_t i = 0; i < eval.Correlation.size(); ++i)
        eval.Correlation[i][i] = 1;
    for (auto& child : eval.SourcesC)
        ForgetChoices(*child, true);
}

} // namespace

std::string CalculationInputs(const Evaluation& eval)
{
    Evaluation inputs = eval;
    inputs.Description.clear();
    inputs.ModelDescription.clear();
    ForgetChoices(inputs, false);
    std::ostringstream text;
    ExportJson(text, inputs);
    return text.str();
}

void MonteCarloRecord::Keep(const Evaluation& eval, const MonteCarloResults& results)
{
    m_runs[&eval] = {CalculationInputs(eval), results};
}

const MonteCarloResults* MonteCarloRecord::Find(const Evaluation& eval,
                                                const Evaluation& inputs) const
{
    const auto run = m_runs.find(&eval);
    if (run == m_runs.end() || run->second.Inputs != CalculationInputs(inputs))
        return nullptr;
    return &run->second.Results;
}

} // namespace tolvanta
