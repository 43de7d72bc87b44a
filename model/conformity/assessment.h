#pragma once
// A conformity assessment of one measurement result: everything computed from the user's
// choices and the result.

#include "model/conformity/global_risk.h"
#include "model/conformity/settings.h"
#include "model/evaluation.h"
#include "model/monte_carlo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvanta::conformity {

// A choice that cannot be assessed, and the field it concerns.
enum class Field {
    Tolerance,
    Required,
    Process,
    Itp,
    TargetPfa,
    ProcessMean,
    ProcessSd,
    MeasurementU,
    Acceptance,
    Guard,
    Trials,
    StdUncert
};
enum class Fault {
    NoLimits,       // no tolerance limit at all
    Crossed,        // lower limit not below the upper one
    NotProbability, // not strictly between 0 and 1
    NotPositive,    // must be greater than 0
    NotFinite,      // not a finite number
    Missing,        // needed by the other choices
    NeedsTwoLimits, // only a two-sided tolerance allows it
    Conflicts       // two choices that exclude each other
};
struct Problem {
    Fault What;
    Field Where;
    bool operator==(const Problem&) const = default;
};

// The first problem of the settings, if any, for a result of standard uncertainty u.
std::optional<Problem> Check(const Settings& settings, double stdUncert);

// The measurement result being assessed.
struct Measured {
    double Value = 0;
    double StdUncert = 0;
    double ExpandedUncert = 0;
    double DegreesOfFreedom = 0;  // infinite when not finite
    std::vector<double> McValues; // the Monte Carlo values, when the settings use them
};

struct RequiredLimits {
    double Probability = 0;
    std::optional<Interval> Acceptance; // nullopt: no measured value reaches it
};

struct GlobalResult {
    ProcessKind Kind = ProcessKind::None;
    NormalProcess Normal; // the normal process, centred ones with their mean and sd found
    GammaProcess Gamma;
    std::size_t Values = 0; // Monte Carlo process: how many
    double MeasurementU = 0;
    Interval Acceptance;
    std::optional<double> GuardBand; // nullopt when the acceptance limits were given
    bool TargetMetWithoutGuard = false;
    GlobalRisks Risks;
};

struct Assessment {
    double Probability = 0;           // p_c
    double ConsumerRisk = 0;          // specific, if accepted: 1 - p_c
    double ProducerRisk = 0;          // specific, if rejected: p_c
    Interval Acceptance;              // of the rule; for the non-binary rule the interval of "pass"
    std::optional<bool> Accepted;     // binary rules
    std::optional<Verdict> NonBinary; // non-binary rule
    std::optional<RequiredLimits> Required;
    std::optional<GlobalResult> Global;
};

// The result a calculation left in eval, without Monte Carlo values: y, u, U = k u and the
// effective degrees of freedom by Welch-Satterthwaite, unrounded.
Measured MeasuredOf(const Evaluation& eval);

// The Monte Carlo run that gives the values the settings need.
MonteCarloSettings MonteCarloFor(const Settings& settings);

// The measurand's distribution by the settings' method.
MeasurandDistribution DistributionOf(const Settings& settings, const Measured& measured);

// Points (x, density) of the measurand's distribution for a chart: from the lowest to the
// highest of y -+ 4.5 u and every limit in sight, with a margin; a curve for the normal
// and Student methods, the steps of a histogram for Monte Carlo values.
std::vector<std::pair<double, double>>
DensityCurve(const Settings& settings, const Assessment& assessment, const Measured& measured);

// Assesses the result by settings that Check found sound.
Assessment Assess(const Settings& settings, const Measured& measured);

} // namespace tolvanta::conformity
