#pragma once
// The texts of the uncertainty budget and of the results panel, built from what the last
// calculation left in an evaluation. All texts are UTF-8 in the interface language, ready
// for a grid, a label or a terminal; numbers go through FormatValue.

#include "model/evaluation.h"
#include "model/language.h"
#include "model/number_format.h"
#include "model/source_order.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvanta {

using BudgetRow = std::vector<std::string>; // 7 cells

// The budget table: the header row, one row per source in global order, the result row.
struct Budget {
    BudgetRow Header;
    std::vector<BudgetRow> Rows; // N source rows, then the result row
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

// Captions of the results panel in the interface language.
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
ResultTexts ResultCaptions();

// The name of a distribution code as the budget shows it; empty for code 0.
std::string DistributionName(DistKind kind);

// "Безмежність" / "Бесконечность", in the interface language unless another is named.
std::string InfinityText(bool ukrainian = UkrainianUi);

// |c_i u_i| of a source.
double Contribution(const SourceRef& source);

// The sum of |c_i u_i| over all sources of the evaluation, in global order.
double SumOfContributions(const Evaluation& eval);

BudgetRow BudgetHeader();
Budget BuildBudget(const Evaluation& eval, const NumberFormat& format);

// A relative uncertainty in percent rounded to two decimals, or to two significant digits
// below 0.1 %, "%" appended; the "cannot compute" text when it is no finite number (the
// estimate was 0, or the arithmetic failed). The separator is ASCII, as in NumberFormat; the
// text returned is UTF-8.
std::string RelativeText(double percent, char decimalSeparator);

BudgetResults BuildResults(const Evaluation& eval, const NumberFormat& format);

} // namespace tolvanta
