/*
 * Resizes the correlation matrix to N by N, filling each new cell with 0.
 */
#include "model/correlation_matrix.h"

namespace tolvanta {

void CompleteCorrelation(Evaluation& eval)
{
    const std::size_t n = std::size_t(eval.CountAll());
    eval.Correlation.resize(n);
    for (DoubleArray& row : eval.Correlation)
        row.resize(n, 0.0);
}

} // namespace tolvanta
