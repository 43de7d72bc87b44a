#pragma once
// The sentence a calibration certificate puts under the result statement: how the expanded
// uncertainty was obtained and what coverage probability its factor stands for, with the
// distribution the factor was taken from. UTF-8, in the language asked for.

#include "model/evaluation.h"

#include <string>

namespace tolvanta {

// From what the last calculation left: k to two decimals with the decimal separator, the
// output distribution (normal, Student's with the effective degrees of freedom, uniform) and
// the level of confidence in percent, "approximately" unless the distribution is uniform,
// whose factor gives the probability exactly.
std::string CoverageSentence(const Evaluation& eval, char decimalSeparator, bool ukrainian);

// The level of confidence in percent as the sentence names it: the fewest decimals (up to
// two) that stay within half a percent of it without reaching 100.
std::string ApproximatePercent(double confidence, char decimalSeparator);

} // namespace tolvanta
