#pragma once
// The correlation matrix of an evaluation as the calculation takes it from the correlation
// grid.

#include "model/evaluation.h"

namespace tolvanta {

// Makes the matrix N x N for the N sources of the evaluation: the coefficients it holds stay
// where they are, a coefficient it lacks is 0 as an empty cell of the grid, and rows and
// columns past N, left by sources since deleted, are dropped.
void CompleteCorrelation(Evaluation& eval);

} // namespace tolvanta
