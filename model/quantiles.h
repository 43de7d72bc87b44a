#pragma once
// Two-sided quantiles (coverage factors) of the standard normal and of Student's t
// distribution, found by integrating the density from 0 outwards with the trapezoid rule in
// fixed steps until the two-sided probability reaches p. The step sizes and stop tests
// decide the last digits of the coverage factors shown, so they are fixed per use below;
// no tables and no inverse functions are involved.

#include "model/errors.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tolvanta {

// How a normal integration steps and when it stops.
struct NormalSettings {
    double Step;
    bool StopAtEqual; // stop as soon as the sum reaches p (>=); otherwise once it exceeds p
    bool Capped;      // stop also when t exceeds 1e6
};

// Standard uncertainty of a normal type B source.
inline constexpr NormalSettings kNormalForSource{1e-5, true, true};
// Coverage factor of an evaluation with a normal output distribution.
inline constexpr NormalSettings kNormalForOutput{1e-4, false, false};
// Student's quantile for 342 or more degrees of freedom.
inline constexpr NormalSettings kNormalForStudent{1e-6, false, false};

// From this many degrees of freedom on, Student's quantile is the normal one.
inline constexpr std::int64_t kStudentLimit = 342;

// Raised when the progress callback asks to stop a long integration.
class CancelledError : public TolvantaError {
  public:
    CancelledError();
};

// Called now and then during a long integration (every 2^20 steps) with an estimate of the
// part of the work done, 0..1; returning false cancels the integration with CancelledError.
using Progress = std::function<bool(double done)>;

// The k with P(|Z| <= k) = p for a standard normal Z, a multiple of settings.Step.
// Raises TolvantaError when p is not strictly between 0 and 1, or when p lies so close
// to 1 that the rounded sum can never reach it.
double NormalCoverage(double p, const NormalSettings& settings);

// The same, always integrated.
double IntegratedNormalCoverage(double p, const NormalSettings& settings);

// Results of the integration that NormalCoverage knows without integrating.
struct KnownNormalCoverage {
    NormalSettings Settings;
    double P;
    double K;
};
const std::vector<KnownNormalCoverage>& KnownNormalCoverages();

// The k with P(|T| <= k) = p for Student's T with nu >= 1 degrees of freedom, a multiple of
// the step 1e-6; from kStudentLimit degrees of freedom on, the normal quantile with
// kNormalForStudent. Raises as NormalCoverage does, and CancelledError when progress says so.
// About k * 1e6 steps: 12.7 million for nu = 1 and p = 0.95.
double StudentCoverage(std::int64_t nu, double p, const Progress& progress = {});

// The gamma function for positive integers and half-integers; -1 for any other x.
double HalfGamma(double x);

} // namespace tolvanta
