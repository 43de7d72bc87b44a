#pragma once
// A conformity assessment of one measurement result: what the user chose (stored with the
// document) and everything computed from it and from the result.

#include "model/conformity/decision.h"
#include "model/conformity/global_risk.h"
#include "model/conformity/probability.h"
#include "model/evaluation.h"
#include "model/monte_carlo.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvanta::conformity {

// How p_c is found: N(y, u) (the default), Student's t with the effective degrees of freedom
// and scale u, or the share of the Monte Carlo values inside the tolerance.
enum class Method { Normal, Student, MonteCarlo };

enum class ProcessKind {
    None,      // no global risks
    Normal,    // mean and standard deviation, or centred from an in-tolerance probability
    Gamma,     // mean and standard deviation of a non-negative quantity
    MonteCarlo // the model's own Monte Carlo values
};

// What the user chose; stored with the document.
struct Settings {
    Interval Tolerance;
    Method ProbabilityMethod = Method::Normal;
    Rule DecisionRule = Rule::Simple;
    GuardBand Guard;                // of the guarded rule
    std::optional<double> Required; // required p_c, for acceptance limits
    ProcessKind Process = ProcessKind::None;
    std::optional<double> ProcessMean; // normal and gamma
    std::optional<double> ProcessSd;
    std::optional<double> Itp;           // normal centred in the tolerance instead of mean and sd
    std::optional<double> MeasurementU;  // u_m; the evaluation's u when absent
    std::optional<Interval> Acceptance;  // of the global risks instead of the rule's
    std::optional<double> TargetPfa;     // find the guard band for it instead
    std::optional<std::uint64_t> Trials; // of the Monte Carlo runs; the default when absent
    std::optional<std::uint64_t> Seed;

    bool UsesMonteCarlo() const
    {
        return ProbabilityMethod == Method::MonteCarlo || Process == ProcessKind::MonteCarlo;
    }
    bool operator==(const Settings&) const = default;
};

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
// effective degrees of freedom.
Measured MeasuredOf(const Evaluation& eval);

// The Monte Carlo run that gives the values the settings need.
MonteCarloSettings MonteCarloFor(const Settings& settings);

// Assesses the result by settings that Check found sound.
Assessment Assess(const Settings& settings, const Measured& measured);

} // namespace tolvanta::conformity
