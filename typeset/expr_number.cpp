/*
 * Shows a number either as plain text or as a mantissa with ·10 and a raised exponent in the
 * reduced font. SetNumber formats the value once, splits the text at 'E' and caches both strings;
 * the metrics and Paint read only those strings.
 */
#include "typeset/expr_number.h"

#include "typeset/number_text.h"
#include "typeset/pixel_math.h"

#include <cmath>
#include <limits>

namespace tolvanta {

// NaN differs from every value, so the first SetNumber always runs.
ExprNumber::ExprNumber(bool expForm)
    : Value(std::numeric_limits<long double>::quiet_NaN()), ExpForm(expForm)
{
}

ExprNumber::ExprNumber(long double V, bool expForm) : ExprNumber(expForm)
{
    SetNumber(V);
}

std::string ExprNumber::NumberToText()
{
    return ExpForm ? FormatExponent(double(Value), 14, 0) : FormatGeneral(double(Value), 15);
}

void ExprNumber::SetNumber(long double V)
{
    if (V == Value)
        return;
    Value = V;
    const std::string t = NumberToText();
    const auto e = t.find('E');
    // The mantissa text is parsed back and formatted again in the general form before it is shown.
    Mantissa = FormatGeneral(ParseNumberText(t.substr(0, e)));
    Exponent.clear();
    if (e != std::string::npos) {
        Exponent = t.substr(e + 1);
        if (!Exponent.empty() && Exponent.front() == '+')
            Exponent.erase(0, 1);
        // The exponent loses a leading '+' and its leading zeros but keeps one digit: '+005'
        // becomes '5' and '+000' becomes '0'.
        while (Exponent.size() > 1 && Exponent.front() == '0')
            Exponent.erase(0, 1);
    }
    ToCalc |= Recalc::Width | Recalc::Height | Recalc::CapDY;
}

std::string ExprNumber::MainText() const
{
    // A mantissa of exactly "1" shows only the power of ten.
    return Mantissa == "1" ? std::string("10") : Mantissa + "·10";
}

int ExprNumber::ExponentWidth()
{
    SetCanvasFont();
    // The canvas is first given this element's font and then the reduced height, so the exponent
    // is measured the way Paint draws it.
    Canvas->Font.Height = ReducedHeight(Canvas->Font.Height);
    return Canvas->TextWidth(Exponent);
}

int ExprNumber::CalcWidth()
{
    if (Exponent.empty())
        return TextWidth(Mantissa);
    return TextWidth(MainText()) + ExponentWidth();
}

int ExprNumber::CalcHeight()
{
    const int h = TextHeight(Mantissa);
    return Exponent.empty() ? h : Round(1.2 * h);
}

int ExprNumber::CalcMidLine(bool Down)
{
    if (Exponent.empty())
        return Expr::CalcMidLine(Down);
    const int h = TextHeight(Mantissa);
    // Example: h = 15 gives 3 + 7 rows up and −7 down, 18 rows in all, matching CalcHeight's
    // Round(18).
    return Down ? -((h - 1) / 2) : Round(0.2 * h) + h / 2;
}

void ExprNumber::Paint(int X, int Y)
{
    if (Exponent.empty()) {
        Canvas->DrawText(X, Y, Mantissa);
        return;
    }
    const std::string main = MainText();
    const int h = TextHeight(Mantissa);
    const int mainWidth = TextWidth(main);
    Canvas->DrawText(X, Y + Round(0.2 * h), main);
    // TextWidth just selected this element's font, so this reduces it for the exponent, which is
    // drawn at Y, 0.2 h above the main text.
    Canvas->Font.Height = ReducedHeight(Canvas->Font.Height);
    Canvas->DrawText(X + mainWidth, Y, Exponent);
}

int ExprNumber::CalcCapDY()
{
    return Round(UnitH * (Exponent.empty() ? 8 : 3));
}

// A number may be followed by a factor directly (2x) but not follow one.
int ExprNumber::JoinFlags()
{
    return Value >= 0 ? Join::FactorMayFollow : Join::FactorMayFollow | Join::BeginsWithSign;
}

ExprExpNumber::ExprExpNumber(long double V, int precision, int digits, int threshold)
    : ExprNumber(false), Precision(precision), Digits(digits), Threshold(threshold)
{
    SetNumber(V);
}

std::string ExprExpNumber::NumberToText()
{
    const double v = double(Value);
    // Example: with Threshold 4, 0.0001 has log10 −4 and takes the exponent form, while 0.001
    // stays fixed; zero always stays fixed.
    if (v != 0 && std::log10(std::fabs(v)) <= -Threshold)
        return FormatExponent(v, Precision, 1);
    return FormatFixed(v, Precision, Digits);
}

} // namespace tolvanta
