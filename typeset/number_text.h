#pragma once
// Texts of numbers for typesetting: general, exponent and fixed formats with the
// user's decimal separator (the C library's numeric locale, which the windowing
// toolkit sets from the user's settings).

#include <string>

namespace tolvanta {

// Up to `precision` significant digits without trailing zeros; exponent form
// ("1.5E-7", "1E20") below 0.00001 and from 10^precision on.
std::string FormatGeneral(double v, int precision = 15);
// `precision` significant digits, "E", the exponent's sign and at least
// `expDigits` exponent digits: "1.5000E+3".
std::string FormatExponent(double v, int precision, int expDigits);
// `digits` decimals after rounding to `precision` significant digits; exponent form
// when the integer part needs more than `precision` digits.
std::string FormatFixed(double v, int precision, int digits);
// Reads a text made by the functions above.
double ParseNumberText(const std::string& text);

} // namespace tolvanta
