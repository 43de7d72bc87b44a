#pragma once
// The uncertainty calculation of an evaluation: estimate, sensitivity coefficients,
// combined standard uncertainty with correlations, effective degrees of freedom and
// coverage factor, written into the evaluation and its source records.

#include "model/evaluation.h"
#include "model/quantiles.h"
#include "model/source_order.h"
#include "model/translator.h"

#include <vector>

namespace tolvanta {

// Calculates every nested evaluation of the subtree first (each with its own Confidence
// and OutDistribution), then the evaluation itself. Writes Value, StdUncert,
// CoverageFactor, EffDegFree, UnroundedEffDegFree and UsedDistribution of the evaluation and
// SensCoef of every source; the inputs, OutDistribution among them, stay as they were. Raises
// FormulaError for a formula that cannot be parsed (a nested formula's error passes out unchanged),
// MathError for a floating-point fault, CancelledError when progress cancels a long Student
// integration. Results stored before an error remain. Parses an evaluation's formula; a parse error
// becomes the calculation's message, which names the position and says that nothing can be
// calculated.
std::unique_ptr<FormulaNode> ParseModelFormula(const std::string& formula,
                                               const SymbolTable& symbols);

void CalculateEvaluation(Evaluation& eval, const Progress& progress = {});

// The terms whose sum is u_c²: (c_i u_i)² of every source, in the order given, and
// 2 c_i c_j u_i u_j r_ij over the coefficients above the diagonal; a matrix smaller than the
// source count contributes only the coefficients it holds. Total adds them in the order the
// calculation does, so that its root is u_c to the last bit.
struct VarianceTerms {
    std::vector<double> Sources;
    double Correlations = 0;
    double Total = 0;
    bool Correlated = false; // some coefficient above the diagonal is not 0
};
VarianceTerms CombinedVariance(const std::vector<SourceRef>& sources, const DoubleMatrix& r);

} // namespace tolvanta
