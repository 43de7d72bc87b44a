#pragma once
// The texts of the uncertainty budget and of the results panel, built from what the last
// calculation left in an evaluation. All texts are UTF-8 in the language asked for, ready
// for a grid, a label or a terminal; numbers go through FormatValue.

#include "model/evaluation.h"
#include "model/number_format.h"
#include "model/source_order.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvanta {

using BudgetRow = std::vector<std::string>; // 8 cells

// The budget table: the header row, one row per source in global order, the row of the
// correlations' share of the variance when sources are correlated, the result row.
struct Budget {
    BudgetRow Header;
    std::vector<BudgetRow> Rows; // N source rows, [the correlations row,] the result row
};

// The results panel, field by field.
struct BudgetResults {
    std::string CoverageFactor;         // k
    std::string StdUncert;              // u_c with the unit
    std::string ExpandedUncert;         // U = k u_c with the unit
    std::string RelativeStdUncert;      // "2.5%", or the "cannot compute" text
    std::string RelativeExpandedUncert; // likewise for U
    // The effective degrees of freedom, or nothing when the field is hidden.
    std::optional<std::string> EffDegFree;
    // The sentence naming the output distribution the coverage factor rests on; empty for
    // a code without one (the window then keeps the sentence it shows).
    std::string DistributionSentence;
    // Welch-Satterthwaite's effective degrees of freedom, whatever the output distribution:
    // one decimal, or the infinity text.
    std::string WelchSatterthwaite;
    // y = (estimate ± U) unit, k = ..., p = ...; empty when the results are no finite numbers.
    std::string Statement;
};

// Captions of the results panel.
struct ResultTexts {
    const char* Confidence;
    const char* CoverageFactor;
    const char* StdUncert;
    const char* ExpandedUncert;
    const char* EffDegFree;
    const char* RelativeGroup;
    const char* RelativeStdUncert;
    const char* RelativeExpandedUncert;
    const char* WelchSatterthwaite;
    const char* Statement;
};
ResultTexts ResultCaptions(bool ukrainian);

// The name of a distribution code as the budget shows it; empty for code 0.
std::string DistributionName(DistKind kind, bool ukrainian);
// The distribution a source's row names: a type B source's own, the one a computed source's
// calculation used, normal for the others.
DistKind BudgetDistribution(const SourceRef& source);

// "Безмежність" / "Бесконечность".
std::string InfinityText(bool ukrainian);

// |c_i u_i| of a source.
double Contribution(const SourceRef& source);

// The sum of |c_i u_i| over all sources of the evaluation, in global order.
double SumOfContributions(const Evaluation& eval);

// The shares of u_c² in percent: (c_i u_i)² / u_c² of every source in global order and, when
// some coefficient correlates two sources, the correlation terms' share, the remainder to
// 100 % (negative where the correlations lessen u_c). Not a number when u_c² is 0.
struct VarianceShares {
    std::vector<double> Sources;
    std::optional<double> Correlations;
};
VarianceShares ShareOfVariance(const Evaluation& eval);

// "кореляції" / "корреляции": the caption of the correlations' row.
std::string CorrelationsRowName(bool ukrainian);

// A percentage of the budget's columns: one decimal, its zero kept ("50.0"); a share that is
// not 0 but rounds to 0.0 keeps its first significant digit ("0.04"), and one that is not
// a number reads empty. UTF-8; the separator is ASCII, as in NumberFormat.
std::string PercentText(double percent, char decimalSeparator);

BudgetRow BudgetHeader(bool ukrainian);
Budget BuildBudget(const Evaluation& eval, const NumberFormat& format, bool ukrainian);

// A relative uncertainty in percent rounded to two decimals, or to two significant digits
// below 0.1 %, "%" appended; the "cannot compute" text when it is no finite number (the
// estimate was 0, or the arithmetic failed). The separator is ASCII, as in NumberFormat; the
// text returned is UTF-8.
std::string RelativeText(double percent, char decimalSeparator, bool ukrainian);

BudgetResults BuildResults(const Evaluation& eval, const NumberFormat& format,
                           bool ukrainian);

} // namespace tolvanta
