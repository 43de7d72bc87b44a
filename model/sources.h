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

// A type B source from an assumed distribution. Which of param1..param3 is stored where
// depends on the distribution (normal: probability, then the interval; trapezoidal: centre,
// then the two half-widths; U-shaped: the half-width only). A code outside 1..5 stores no
// parameters and leaves Value and StdUncert 0. Raises TolvantaError for a normal source
// whose probability is not strictly between 0 and 1.
TypeBSource MakeTypeB(const std::string& description, const std::string& name,
                      const std::string& unit, std::int32_t degFree, bool centreForm, double param1,
                      double param2, double param3, DistKind distribution);

// A calibration source: a least-squares line (or quadratic) through the calibration data
// (row 0 the reference values, rows 1..M the responses), Value the mean of the sample.
// degFree is not kept: DegFree becomes the sample size - 1. Raises MathError when the fit
// or the uncertainty cannot be formed (all reference values equal, M*K <= 2, slope 0).
CalibrationSource MakeTypeG(const std::string& description, const std::string& name,
                            const std::string& unit, std::int32_t degFree, bool quadratic,
                            const DoubleArray& sample, const DoubleMatrix& calibData);

// The residual standard deviation of the responses about the fitted line or quadratic,
// with the divisor M*K - 2 that the uncertainty of the source is formed with.
double ResidualScatter(const CalibrationSource& source);

} // namespace tolvanta
