#pragma once
// The result as a report states it, and how far its coverage factor can be trusted.
// The statement gives the expanded uncertainty to two significant digits and the estimate
// to the same decimal place, as readers of a certificate expect; the effective degrees of
// freedom are worked out whatever output distribution was used, so that a normal or uniform
// coverage factor resting on few observations does not pass unnoticed. Texts are UTF-8 in
// the language asked for; the decimal separator is ASCII, as in NumberFormat.

#include "model/degrees_of_freedom.h"
#include "model/evaluation.h"
#include "model/quantiles.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvanta {

// "y = (10000.025 ± 0.059) г, k = 2.00, p = 0.9545" from what the last calculation left;
// without a unit the parentheses go, and where fixed notation would drown the digits in
// zeros (the larger of |y| and U below 0.001, or U rounded to a place above the thousands)
// both share a power of ten: "(1.234 ± 0.056)·10^-5". Digits are rounded half away from
// zero on the shortest decimal form of each double. U = 0 leaves the estimate at up to 15
// significant digits with "± 0". Empty when the estimate or U is no finite number.
std::string ResultStatement(const Evaluation& eval, char decimalSeparator);

// nu_eff to one decimal (two significant digits from a million on), or the infinity text.
std::string EffDegFreeText(std::optional<double> nu, char decimalSeparator, bool ukrainian);

struct CoverageCheck {
    std::optional<double> EffDegFree; // WelchSatterthwaite
    // Student's coverage factor at nu_eff rounded as the engine rounds, and U with it; set
    // only when an automatic choice took the normal or uniform distribution.
    std::optional<double> StudentFactor;
    std::optional<double> StudentExpanded;
    // Student's factor differs from the one used by more than 5 %, and nu_eff is small
    // enough to move Student's factor more than 5 % away from its infinite-dof value.
    bool Warn = false;
};

// The check of the coverage factor the last calculation used. automaticChoice tells whether
// the output distribution was left to the program (the evaluation only records the one it
// took). Student's quantile is integrated as the engine does it, hence the progress.
CoverageCheck CheckCoverageFactor(const Evaluation& eval, bool automaticChoice,
                                  const Progress& progress = {});

// The one-line caution for a check that warns ("" otherwise), with nu_eff, the factor used,
// Student's factor and Student's U to two significant digits with the unit.
std::string CoverageWarning(const Evaluation& eval, const CoverageCheck& check,
                            char decimalSeparator, bool ukrainian);

// One note for each group of correlated sources that enters nu_eff: its members and the nu
// it was taken with, and, when their own nu differ, that taking the smallest errs towards a
// wider interval. None for groups of infinite nu.
std::vector<std::string> CorrelatedGroupNotes(const Evaluation& eval, char decimalSeparator,
                                              bool ukrainian);

// The cautions and notes beside the results, in the order they are shown: the caution about
// an automatic coverage factor, the notes on correlated groups, the sources the formula
// does not use.
std::vector<std::string> ResultNotes(const Evaluation& eval, const CoverageCheck& check,
                                     char decimalSeparator, bool ukrainian);

} // namespace tolvanta
