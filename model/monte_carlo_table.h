#pragma once
// A Monte Carlo run beside the GUM result of the same evaluation, as the results window,
// the text it copies and the report show it: a table of captions and figures, the verdict
// of the validation in plain words and the notes, all UTF-8 in the language asked for;
// and the GUM's output distribution, which the window draws over the histogram.

#include "model/evaluation.h"
#include "model/monte_carlo.h"
#include "model/number_format.h"

#include <array>
#include <string>
#include <vector>

namespace tolvanta {

using MonteCarloRow = std::array<std::string, 3>; // caption, Monte Carlo, GUM

struct MonteCarloTable {
    MonteCarloRow Header;
    // A figure that one method has no counterpart of leaves its cell empty; without a GUM
    // result the whole GUM column is empty.
    std::vector<MonteCarloRow> Rows;
    // Whether the GUM result is validated; empty without a GUM result.
    std::string Verdict;
    std::vector<std::string> Notes;
};

// Figures in the display format, with the output's unit; the level of confidence and the
// numerical tolerances in full, since a tolerance is half a unit of a decimal place that
// the display format may not reach.
MonteCarloTable BuildMonteCarloTable(const Evaluation& eval, const MonteCarloResults& results,
                                     const NumberFormat& format, bool ukrainian);

// The verdict sentence of the validation; empty without a GUM result.
std::string ValidationVerdict(const MonteCarloResults& results, bool ukrainian);

// The table as lines of tab-separated cells, then the verdict and the notes, one a line,
// after an empty line; for the clipboard and a spreadsheet.
std::string MonteCarloTableText(const MonteCarloTable& table);

// The probability density at x of the output distribution the GUM result rests on: normal
// about the GUM estimate with its standard uncertainty, Student's t with the effective
// degrees of freedom scaled by that uncertainty (normal when they are infinite), or uniform
// of half-width sqrt(3) u. 0 everywhere without a GUM result, for u = 0, and for a stored
// code that names no output distribution.
double GumDensity(const GumComparison& gum, double x);

// The name of that distribution for a legend ("нормальний", "Ст'юдента, ν_eff = 5",
// "рівномірний"); empty where GumDensity draws nothing.
std::string GumDistributionName(const GumComparison& gum, bool ukrainian);

} // namespace tolvanta
