#pragma once
// Propagation of distributions by the Monte Carlo method of JCGM 101 (GUM Supplement 1),
// beside the GUM calculation of calculation.h and without changing it. Every source
// becomes a probability distribution (clause 6), the model is evaluated for many draws of
// all inputs at once, and the output values give the estimate, its standard uncertainty and
// coverage intervals (clause 7); the GUM result of the same evaluation is checked against
// them (clause 8).
//
// How each source is sampled:
//   type A from observations      Student's t with n - 1 degrees of freedom (DegFree when
//                                 given), scaled by s/sqrt(n) = StdUncert, about the mean;
//   type A with a given deviation normal, or t with DegFree degrees of freedom when given;
//   type B                        its own distribution with the record's estimate and
//                                 standard uncertainty: normal, uniform, triangular,
//                                 trapezoidal (the sum of two uniforms), U-shaped (arcsine),
//                                 Student-coded as t with DegFree degrees of freedom;
//   calibration                   t with DegFree degrees of freedom, scaled by StdUncert;
//   computed (nested evaluation)  its own model, evaluated in every trial from its own
//                                 sampled inputs.
// Correlated sources are joined by a Gaussian copula; a computed source with a non-zero
// correlation then enters as a normal distribution of its GUM estimate and uncertainty.

#include "model/evaluation.h"
#include "model/quantiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvanta {

struct MonteCarloSettings {
    // The number of trials of a fixed run.
    std::uint64_t Trials = 1'000'000;
    // Adaptive run (JCGM 101 7.9.4): blocks of AdaptiveBlockSize trials until the results
    // are stable to Digits significant digits of the standard uncertainty; Trials is then
    // not used.
    bool Adaptive = false;
    // What the adaptive rule watches besides the estimate and the standard uncertainty: the
    // ends of the probabilistically symmetric interval (the one the GUM result is checked
    // against), and with this set the ends of the shortest interval too. For a nearly
    // symmetric output the shortest interval's position is ill-determined and needs several
    // times the trials to settle.
    bool AdaptiveShortest = false;
    // Significant digits of the standard uncertainty regarded as meaningful (1 or 2): they
    // set the numerical tolerance of 7.9.2, the aim of an adaptive run and the limit of the
    // comparison with the GUM result.
    int Digits = 2;
    // The seed; the same seed gives the same results bit for bit whatever the number of
    // threads. Without one a seed is chosen and reported in the results.
    std::optional<std::uint64_t> Seed;
    // Threads to run on; 0 takes every core.
    unsigned Threads = 0;
    // The largest number of trials, fixed or adaptive; 0 takes DefaultTrialCap().
    std::uint64_t MaxTrials = 0;
    int HistogramBins = 100;
    // Keep the sorted output values in the results (8 bytes a trial).
    bool KeepValues = false;
};

struct CoverageInterval {
    double Low = 0;
    double High = 0;
};

// The GUM result of the same evaluation and its validation (JCGM 101 clause 8).
struct GumComparison {
    // False when the GUM calculation failed; Error then holds its message and the figures
    // below are 0. The Monte Carlo results stand on their own.
    bool Available = false;
    std::string Error;
    double Value = 0;
    double StdUncert = 0;
    double CoverageFactor = 0;
    double ExpandedUncert = 0; // U_p = k u
    // The output distribution the coverage factor rests on, as the calculation chose it,
    // and its effective degrees of freedom (0: infinite), so that the GUM's distribution
    // can be drawn beside the Monte Carlo one.
    DistKind OutDistribution = DistKind::None;
    std::int32_t EffDegFree = 0;
    // |y - U_p - y_low| and |y + U_p - y_high| against the probabilistically symmetric
    // interval.
    double DLow = 0;
    double DHigh = 0;
    // The numerical tolerance of StdUncert (JCGM 101 8.1: the tolerance of the standard
    // uncertainty under validation), for the digits of the run.
    double Tolerance = 0;
    // Both differences within that tolerance.
    bool Validated = false;
};

// Counts of output values in equal bins. The bins span all values, unless a few far
// outliers would squeeze the rest into a handful of bins: then they span the central
// 99.9 % and Below and Above count the values outside. When all values are equal there is
// one bin whose two edges are that value.
struct OutputHistogram {
    std::vector<double> Edges;         // Counts.size() + 1 ascending edges
    std::vector<std::uint64_t> Counts; // values in [Edges[i], Edges[i + 1]), the last bin closed
    std::uint64_t Below = 0;
    std::uint64_t Above = 0;
};

// The results of one block of an adaptive run, from its own trials.
struct BlockSummary {
    double Value = 0;
    double StdUncert = 0;
    CoverageInterval Symmetric, Shortest;
};

struct MonteCarloResults {
    std::uint64_t Trials = 0;       // M, failed trials included
    std::uint64_t FailedTrials = 0; // trials in which the model could not be evaluated
    std::uint64_t Seed = 0;
    unsigned Threads = 0;
    bool Adaptive = false;
    std::uint64_t BlockSize = 0;            // adaptive: trials per block
    std::uint64_t Blocks = 0;               // adaptive: blocks run
    std::vector<BlockSummary> BlockResults; // adaptive: each block's results, in order
    double Confidence = 0;                  // p, the evaluation's level of confidence

    // From the trials that succeeded (JCGM 101 7.6, 7.7).
    double Value = 0;
    double StdUncert = 0;
    CoverageInterval Symmetric; // probabilistically symmetric
    CoverageInterval Shortest;

    int Digits = 2;
    double Tolerance = 0; // delta of 7.9.2 for StdUncert and Digits

    GumComparison Gum;
    OutputHistogram Histogram;

    // Names of the computed sources that, being
    // correlated with others, entered as normal distributions instead of their models.
    std::vector<std::string> ComputedAsNormal;
    // Names of sources sampled from Student's t with at most 2 degrees of freedom, whose
    // variance is infinite: the standard uncertainty then means little, the intervals
    // still hold.
    std::vector<std::string> InfiniteVariance;
    // Sentences for the user (UTF-8, interface language) about what the figures rest on:
    // a GUM result that failed, failed trials, computed sources entered as normal, inputs
    // of infinite variance.
    std::vector<std::string> Notes;

    // The sorted values of the successful trials, when the settings asked to keep them.
    std::vector<double> Values;

    // No trial failed: the figures describe the whole distribution.
    bool Clean() const { return FailedTrials == 0; }
};

// Runs the Monte Carlo method on the evaluation (its level of confidence is p) and, on a
// copy, the GUM calculation for the comparison. Nothing in eval changes.
// Raises FormulaError when a formula cannot be parsed; MathError of the first failed trial
// when every trial fails; TolvantaError for a correlation matrix that is not positive
// semi-definite, for settings out of range, for too few successful trials to form an
// interval and when an adaptive run reaches the trial limit unstable; CancelledError when
// progress returns false. progress is called on the calling thread with the part done.
MonteCarloResults RunMonteCarlo(const Evaluation& eval, const MonteCarloSettings& settings = {},
                                const Progress& progress = {});

// delta of JCGM 101 7.9.2: u written with digits significant digits as c * 10^l, delta is
// 10^l / 2. 0 for u = 0.
double NumericalTolerance(double u, int digits);

// Trials per block of an adaptive run: max(10^4, ceil(100 / (1 - p))).
std::uint64_t AdaptiveBlockSize(double p);

// The default limit on trials: 10^8, less where the memory would not hold them.
std::uint64_t DefaultTrialCap();

} // namespace tolvanta
