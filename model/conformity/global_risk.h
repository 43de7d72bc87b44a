#pragma once
// Global risks of a decision rule for a population of items (JCGM 106 clause 9): items
// whose true values follow a process distribution are measured with a normal measurement
// error of standard deviation u_m and accepted inside the acceptance interval.

#include "model/conformity/probability.h"

#include <optional>
#include <variant>
#include <vector>

namespace tolvanta::conformity {

struct NormalProcess {
    double Mean = 0;
    double Sd = 1;
};

// For non-negative quantities: the gamma distribution with this mean and standard
// deviation.
struct GammaProcess {
    double Mean = 1;
    double Sd = 1;
};

// The process as a set of values, each item equally likely (the model's own Monte Carlo
// values).
struct SampleProcess {
    std::vector<double> Values;
};

using Process = std::variant<NormalProcess, GammaProcess, SampleProcess>;

// The normal process centred in a two-sided tolerance whose in-tolerance probability is itp,
// 0 < itp < 1.
NormalProcess CentredProcess(double lower, double upper, double itp);

struct GlobalRisks {
    double Pfa = 0;    // probability of false accept: outside the tolerance and accepted
    double Pfr = 0;    // probability of false reject: inside the tolerance and rejected
    double Accept = 0; // probability that an item is accepted
    // PFA / P(accept): the share of accepted items that do not conform; nullopt when no
    // item is accepted.
    std::optional<double> ConditionalPfa;
};

// The risks for the tolerance and acceptance intervals, by adaptive quadrature split at
// their limits (by averaging over the values of a sample process). u_m > 0.
GlobalRisks ComputeGlobalRisks(const Process& process, const Interval& tolerance,
                               const Interval& acceptance, double measurementU);

// The guard band w >= 0 whose acceptance interval (the tolerance narrowed by w) gives the
// target PFA, found by root-finding on the falling PFA(w). nullopt when the tolerance itself
// already gives a PFA at or below the target: no guard band is needed.
std::optional<double> GuardBandForPfa(const Process& process, const Interval& tolerance,
                                      double measurementU, double targetPfa);

} // namespace tolvanta::conformity
