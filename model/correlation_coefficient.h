#pragma once
// The correlation coefficient of a pair of sources as the editor takes it: typed by the user,
// or computed from the observations of two type A sources.

#include "model/evaluation.h"
#include "model/source_order.h"

#include <string>

namespace tolvanta {

// A typed coefficient: a number from -1 to 1. A text that is no number throws ConvertError,
// a number out of the range TolvantaError with the message that says so.
double CorrelationCoefficientOf(const std::string& text);

// Whether the coefficient of two sources can be computed from their observations: both are
// of type A with equally many.
bool CorrelatableByObservations(const SourceRef& first, const SourceRef& second);

// The correlation of the deviations of two series of observations from their means, over
// the observations both have. Observations that all equal their mean leave nothing to
// correlate: the division fails with MathError instead of giving NaN.
double ObservationCorrelation(const TypeASource& a, const TypeASource& b);

} // namespace tolvanta
