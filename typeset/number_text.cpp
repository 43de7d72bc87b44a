/*
 * Turns doubles into display texts by first rounding to a count of significant digits with
 * std::to_chars in scientific form, then placing the point by the exponent. Texts are read back by
 * mapping the locale separator and 'E' to what std::from_chars expects. The separator is looked up
 * in the C locale on each call.
 */
#include "typeset/number_text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace tolvanta {

namespace {

char DecimalSeparator()
{
    const std::lconv* lc = std::localeconv();
    // Falls back to '.' when the locale gives no separator string or an empty one.
    return lc && lc->decimal_point && lc->decimal_point[0] ? lc->decimal_point[0] : '.';
}

// The significant digits (no point) and the decimal exponent of v, rounded to
// `precision` digits: 1500 -> ("15000", 3) for precision 5.
struct Digits {
    bool Negative = false;
    std::string Digits;
    int Exp = 0;
};

Digits Decompose(double v, int precision)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v),
                                   std::chars_format::scientific, std::max(0, precision - 1));
    const std::string s(buf, res.ptr);
    const auto e = s.find('e');
    Digits d;
    d.Negative = std::signbit(v) && v != 0;
    for (char c : s.substr(0, e))
        if (c != '.')
            d.Digits += c;
    d.Exp = std::atoi(s.c_str() + e + 1);
    return d;
}

std::string WithPoint(const std::string& intPart, const std::string& frac)
{
    return frac.empty() ? intPart : intPart + DecimalSeparator() + frac;
}

std::string ExponentPart(int exp, bool plusSign, int expDigits)
{
    std::string digits = std::to_string(std::abs(exp));
    if (int(digits.size()) < expDigits)
        digits.insert(0, expDigits - digits.size(), '0');
    return std::string("E") + (exp < 0 ? "-" : plusSign ? "+" : "") + digits;
}

} // namespace

std::string FormatGeneral(double v, int precision)
{
    if (!std::isfinite(v))
        return std::isnan(v) ? "NAN" : v > 0 ? "INF" : "-INF";
    if (v == 0)
        return "0";
    Digits d = Decompose(v, precision);
    while (d.Digits.size() > 1 && d.Digits.back() == '0')
        d.Digits.pop_back();
    const std::string sign = d.Negative ? "-" : "";
    // 1e20 at precision 15 has Exp 20 and becomes "1E20"; 2.5e-7 has Exp -7 and becomes "2.5E-7".
    if (d.Exp < -5 || d.Exp >= precision)
        return sign + WithPoint(d.Digits.substr(0, 1), d.Digits.substr(1)) +
               ExponentPart(d.Exp, false, 0);
    if (d.Exp < 0)
        return sign + WithPoint("0", std::string(-d.Exp - 1, '0') + d.Digits);
    std::string digits = d.Digits;
    // Trimming can remove integer digits: 1500 trims to "15" with Exp 3 and is padded back to
    // "1500" with an empty fraction, so no point is written.
    if (int(digits.size()) < d.Exp + 1)
        digits.append(d.Exp + 1 - digits.size(), '0');
    return sign + WithPoint(digits.substr(0, d.Exp + 1), digits.substr(d.Exp + 1));
}

std::string FormatExponent(double v, int precision, int expDigits)
{
    if (!std::isfinite(v))
        return FormatGeneral(v);
    const Digits d = Decompose(v, precision);
    std::string s = d.Negative ? "-" : "";
    s += WithPoint(d.Digits.substr(0, 1), d.Digits.substr(1));
    s += ExponentPart(v == 0 ? 0 : d.Exp, true, expDigits);
    return s;
}

std::string FormatFixed(double v, int precision, int digits)
{
    if (!std::isfinite(v))
        return FormatGeneral(v);
    // An integer part longer than precision digits switches to exponent form with two exponent
    // digits.
    if (v != 0 && Decompose(v, precision).Exp >= precision)
        return FormatExponent(v, precision, 2);
    // Rounds to precision significant digits through the exponent text, so the fixed decimals
    // below show that rounded value rather than the full double.
    const double rounded = ParseNumberText(FormatExponent(v, precision, 1));
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed,
                                   std::max(0, digits));
    std::string s(buf, res.ptr);
    const auto point = s.find('.');
    if (point != std::string::npos)
        s[point] = DecimalSeparator();
    return s;
}

double ParseNumberText(const std::string& text)
{
    std::string s = text;
    std::replace(s.begin(), s.end(), DecimalSeparator(), '.');
    std::replace(s.begin(), s.end(), 'E', 'e');
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

} // namespace tolvanta
