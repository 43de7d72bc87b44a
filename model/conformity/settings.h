#pragma once
// What the user chose for the conformity assessment of an evaluation; stored with the
// document.

#include "model/conformity/decision.h"
#include "model/conformity/probability.h"

#include <cstdint>
#include <optional>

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

} // namespace tolvanta::conformity
