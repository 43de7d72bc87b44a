#pragma once
// The constructors of type A, type B and calibration sources. Each computes the record's
// estimate and standard uncertainty from the inputs once, when the record is created; the
// file reader re-creates records through them, so the results always follow the inputs.

#include "model/evaluation.h"

#include <cstdint>
#include <string>

namespace tolvanta {

// A type A source: Value is the mean of the observations (n >= 1). A standard deviation sd
// above 1e-6 counts as evaluated beforehand (StdUncert = sd / sqrt(n)); otherwise the
// experimental standard deviation of the mean is used. Raises MathError when n = 1 and no
// standard deviation is given, or when there are no observations.
TypeASource MakeTypeA(const std::string& description, const std::string& name,
                      const std::string& unit, std::int32_t degFree, double sd,
                      const DoubleArray& obs);

// A type B source from the texts, DegFree, Distribution and parameters of given: the
// parameters its distribution does not use become 0, Range keeping its form, and Value and
// StdUncert are computed. A code outside 1..5 leaves them all 0. Raises TolvantaError for a
// normal source whose probability is not strictly between 0 and 1.
TypeBSource MakeTypeB(const TypeBSource& given);

// The same from three values in the order the panel's rows show them: normal, the
// probability, then the interval; uniform and triangular, the interval; trapezoidal, the
// centre, then the two half-widths; U-shaped, the half-width only.
TypeBSource MakeTypeB(const std::string& description, const std::string& name,
                      const std::string& unit, std::int32_t degFree, bool centreForm, double q1,
                      double q2, double q3, DistKind distribution);

// A calibration source: a least-squares line (or quadratic) through the calibration data
// (row 0 the reference values, rows 1..M the responses), Value the mean of the sample.
// degFree is not kept: DegFree becomes the fit's residual degrees of freedom, M*K - 2 for
// the line and M*K - 3 for the quadratic, which also divide its residual sum of squares.
// Raises MathError when the fit or the uncertainty cannot be formed (all reference values
// equal, no residual degree of freedom, slope 0).
CalibrationSource MakeTypeG(const std::string& description, const std::string& name,
                            const std::string& unit, std::int32_t degFree, bool quadratic,
                            const DoubleArray& sample, const DoubleMatrix& calibData);

// The fit's residual degrees of freedom: M*K less its coefficients, 2 for the line and 3 for
// the quadratic.
int ResidualDegrees(const CalibrationSource& source);

// The residual standard deviation of the responses about the fitted line or quadratic,
// with the divisor ResidualDegrees that the uncertainty of the source is formed with.
double ResidualScatter(const CalibrationSource& source);

} // namespace tolvanta
