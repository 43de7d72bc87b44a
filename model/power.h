#pragma once
// The power function of model formulas, shared by the formula evaluation and the
// quantile integration so that both round alike.

namespace tolvanta {

// Integral exponents up to this size are applied by repeated multiplication, which gives
// the familiar bit-exact results; larger ones by binary powering, so that a formula such
// as 2^1e12 cannot keep the program busy for hours.
inline constexpr double kRepeatedMultiplicationLimit = 65536;

// |base|^count with the sign of the product for a whole count >= 0: the multiplication
// steps of Power, shared with the evaluation of blocks of trials so that both give the same
// double. Stops early at 0 or infinity, which no further step can change.
double IntegralPowerSteps(double base, double count);

// base^exponent: an exponent of 0 gives 1, a base of 0 with a positive exponent gives 0,
// an integral exponent is applied by multiplication (a negative one through the
// reciprocal), any other as exp(exponent * ln(base)). Raises MathError on division by
// zero, an invalid operation (negative base, non-integral exponent) and overflow.
double Power(double base, double exponent);

} // namespace tolvanta
