#include "model/calculation_run.h"

#include "model/budget.h"
#include "model/calculation.h"
#include "model/correlation_matrix.h"
#include "model/errors.h"
#include "model/number_format.h"

namespace tolvanta {

double ConfidenceLevel(const std::string& text)
{
    const double p = StrToValue(text);
    if (!IsConfidenceLevel(p))
        throw TolvantaError(ConfidenceRangeMessage());
    return p;
}

CalculationSummary RunCalculation(Evaluation& eval, const CalculationSettings& settings,
                                  const CalculationEngine& engine)
{
    if (eval.OutName.empty()) // this message has one wording in both languages
        throw TolvantaError("Помилка. У вихідної змінної в формулі моделі повинна бути назва.");
    eval.Confidence = settings.Confidence;
    eval.OutDistribution = settings.OutDistribution;
    CompleteCorrelation(eval);
    if (engine)
        engine(eval);
    else
        CalculateEvaluation(eval);
    return SummarizeCalculation(eval);
}

CalculationSummary SummarizeCalculation(const Evaluation& eval)
{
    // The same products and quotients, in the same order, as the texts of the results panel
    // are formed from, so that the numbers agree to the last bit.
    CalculationSummary summary;
    summary.ExpandedUncert = eval.StdUncert * eval.CoverageFactor;
    summary.RelativeStdUncert = 100 * eval.StdUncert / eval.Value;
    summary.RelativeExpandedUncert = 100 * eval.CoverageFactor * eval.StdUncert / eval.Value;
    summary.ContributionSum = SumOfContributions(eval);
    return summary;
}

} // namespace tolvanta
