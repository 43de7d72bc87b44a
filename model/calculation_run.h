#pragma once
// One calculation as the Calculate command runs it, in the window and in the batch tool
// alike: the choices of the results panel into the evaluation, the engine, and the numbers
// the results are shown with.

#include "model/confidence.h"
#include "model/evaluation.h"

#include <functional>
#include <string>

namespace tolvanta {

// The choices of the results panel.
struct CalculationSettings {
    double Confidence = kDefaultConfidence;
    DistKind OutDistribution = DistKind::None; // the automatic choice
};

// What the results panel and the Pareto chart show besides the evaluation's own results.
struct CalculationSummary {
    double ExpandedUncert = 0; // k u_c
    // Percent of the estimate; not finite when the estimate is 0.
    double RelativeStdUncert = 0;
    double RelativeExpandedUncert = 0;
    double ContributionSum = 0; // the sum of |c_i u_i| over all sources
};

// A level of confidence typed on the results panel: a number strictly between 0 and 1. A
// text that is no number throws ConvertError, any other number TolvantaError with the
// message that says so; the engine would give a coverage factor of 0 for it.
double ConfidenceLevel(const std::string& text);

// Runs the engine on the evaluation; the window runs it in a worker thread that can be
// stopped. It writes the results only when it completes, or throws.
using CalculationEngine = std::function<void(Evaluation& eval)>;

// Refuses an evaluation whose output has no name with TolvantaError, then sets the level of
// confidence and the output distribution, completes the correlation matrix and runs the
// engine (CalculateEvaluation when none is given). The engine's errors pass out unchanged;
// the settings stay in the evaluation even then. Nested evaluations keep their own settings.
CalculationSummary RunCalculation(Evaluation& eval, const CalculationSettings& settings,
                                  const CalculationEngine& engine = {});

// The numbers derived from what the last calculation left in the evaluation.
CalculationSummary SummarizeCalculation(const Evaluation& eval);

} // namespace tolvanta
