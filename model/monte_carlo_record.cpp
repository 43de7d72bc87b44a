#include "model/monte_carlo_record.h"

#include "model/evaluation_json.h"

#include <sstream>

namespace tolvanta {

namespace {

void ForgetOutDistribution(Evaluation& eval)
{
    eval.OutDistribution = DistKind::None;
    for (auto& nested : eval.SourcesC)
        ForgetOutDistribution(*nested);
}

// The stored fields that a trial depends on, as one text.
std::string TrialInputs(const Evaluation& eval)
{
    Evaluation inputs = eval;
    inputs.Description.clear();
    inputs.ModelDescription.clear();
    ForgetOutDistribution(inputs);
    std::ostringstream text;
    ExportJson(text, inputs);
    return text.str();
}

} // namespace

void MonteCarloRecord::Keep(const Evaluation& eval, const MonteCarloResults& results)
{
    m_runs[&eval] = {TrialInputs(eval), results};
}

const MonteCarloResults* MonteCarloRecord::Find(const Evaluation& eval,
                                                const Evaluation& inputs) const
{
    const auto run = m_runs.find(&eval);
    if (run == m_runs.end() || run->second.Inputs != TrialInputs(inputs))
        return nullptr;
    return &run->second.Results;
}

} // namespace tolvanta
