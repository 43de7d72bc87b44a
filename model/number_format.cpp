#include "model/number_format.h"

#include "model/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

namespace tolvanta {

namespace {

constexpr int kMaxPrecision = 18;
constexpr int kMaxDigits = 18;
constexpr int kMaxExponentDigits = 4;
// Stands for the thousands separator while digits are laid out.
constexpr char kGroupMark = '\x01';

// x with `decimals` digits after the point, correctly rounded (exact ties go to even).
std::string FixedText(double x, int decimals)
{
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

// x rounded to `precision` significant digits: the mantissa digits with a point after the
// first, and the decimal exponent of the first digit.
struct Scientific {
    bool Negative = false;
    std::string Mantissa; // "d.ddd" or "d"
    int Exponent = 0;
};

Scientific ScientificParts(double x, int precision)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, precision - 1);
    std::string_view text(buf, r.ptr - buf);
    Scientific s;
    s.Negative = text.front() == '-';
    if (s.Negative)
        text.remove_prefix(1);
    size_t e = text.find('e');
    s.Mantissa = std::string(text.substr(0, e));
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    s.Exponent);
    return s;
}

std::string StripTrailingZeros(std::string text, char separator)
{
    if (text.find(separator) == std::string::npos)
        return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == separator)
        text.pop_back();
    return text;
}

std::string WithSeparator(std::string text, char separator)
{
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// Puts the thousands separator where Grouped marked the groups.
std::string WithGroupSeparator(const std::string& text, const std::string& separator)
{
    std::string out;
    for (char c : text)
        out += c == kGroupMark ? separator : std::string(1, c);
    return out;
}

std::string ScientificText(const Scientific& s, int digits, bool trimMantissa)
{
    std::string mantissa = trimMantissa ? StripTrailingZeros(s.Mantissa, '.') : s.Mantissa;
    std::string exponent = std::to_string(std::abs(s.Exponent));
    int width = std::clamp(digits, 1, kMaxExponentDigits);
    if (int(exponent.size()) < width)
        exponent.insert(0, width - exponent.size(), '0');
    return (s.Negative ? "-" : "") + mantissa + 'E' + (s.Exponent < 0 ? '-' : '+') + exponent;
}

// Marks the places between groups of three integer digits for the thousands separator.
std::string Grouped(std::string text)
{
    size_t begin = text.front() == '-' ? 1 : 0;
    size_t end = std::min(text.find('.'), text.size());
    for (size_t i = end; i > begin + 3; i -= 3)
        text.insert(i - 3, 1, kGroupMark);
    return text;
}

// Fixed and number formats: at most `precision` significant digits and `digits` decimals
// (the zeros that would pad the fraction to `digits` are stripped again at once);
// scientific when the integer part needs more digits than the precision allows.
std::string FixedFormat(double x, const NumberFormat& f, int precision, bool grouped)
{
    Scientific s = ScientificParts(x, precision);
    int digits = std::clamp(f.Digits, 0, kMaxDigits);
    if (s.Exponent + 1 > precision)
        return WithSeparator(ScientificText(s, f.Digits, true), f.DecimalSeparator);
    int decimals = std::min(digits, precision - 1 - s.Exponent);
    std::string text = FixedText(x, decimals);
    if (grouped)
        text = Grouped(text);
    text = WithGroupSeparator(WithSeparator(text, f.DecimalSeparator), f.ThousandSeparator);
    return StripTrailingZeros(text, f.DecimalSeparator);
}

std::string GeneralFormat(double x, const NumberFormat& f, int precision)
{
    Scientific s = ScientificParts(x, precision);
    if (x == 0 || (s.Exponent + 1 <= precision && s.Exponent >= -5)) {
        std::string text = FixedText(x, std::max(0, precision - 1 - s.Exponent));
        return StripTrailingZeros(WithSeparator(text, f.DecimalSeparator), f.DecimalSeparator);
    }
    return WithSeparator(ScientificText(s, f.Digits, true), f.DecimalSeparator);
}

[[noreturn]] void NotANumber(const std::string& shown)
{
    throw ConvertError({MessageCode::NotANumber, {shown}});
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Checks the whole text against [spaces][sign]digits[.digits][(E|e)[sign]digits] with at
// least one mantissa digit, and returns where the number (after the spaces) starts.
bool WellFormed(std::string_view t, size_t& start)
{
    size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return false;
    start = i;
    if (t[i] == '+' || t[i] == '-')
        ++i;
    size_t mantissaDigits = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i)
        ++mantissaDigits;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && IsDigit(t[i]); ++i)
            ++mantissaDigits;
    if (mantissaDigits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        for (; i < t.size() && IsDigit(t[i]); ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == t.size();
}

// The power of ten of a well-formed unsigned number's leading digit, plus one (0.5 gives 0,
// 5 gives 1, 5e3 gives 4); large enough exponents saturate. Zero gives a very low order.
long long DecimalOrder(const char* number)
{
    constexpr long long kLimit = 1'000'000'000;
    long long order = 0;
    bool seen = false; // a non-zero digit met
    const char* p = number;
    for (; IsDigit(*p); ++p)
        if (seen || *p != '0') {
            seen = true;
            ++order;
        }
    if (*p == '.')
        for (++p; IsDigit(*p); ++p) {
            if (seen)
                continue;
            if (*p != '0')
                seen = true;
            else
                --order;
        }
    if (!seen)
        return -kLimit;
    long long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        bool negative = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
        for (; IsDigit(*p); ++p)
            exponent = std::min(kLimit, exponent * 10 + (*p - '0'));
        if (negative)
            exponent = -exponent;
    }
    return order + exponent;
}

} // namespace

std::string RoundTripText(double x)
{
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, x).ptr};
}

std::string FormatValue(double x, const NumberFormat& format)
{
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    int precision = std::clamp(format.Precision, 1, kMaxPrecision);
    switch (format.Format) {
    case 0:
        return GeneralFormat(x, format, precision);
    case 1:
        return WithSeparator(ScientificText(ScientificParts(x, precision), format.Digits, false),
                             format.DecimalSeparator);
    case 3:
        return FixedFormat(x, format, precision, true);
    default: // 2, and any code the settings dialog never writes
        return FixedFormat(x, format, precision, false);
    }
}

namespace {

// How a number is written: fixed or as a power of ten, rounded to a multiple of 10^Place.
struct Layout {
    bool Exponent = false;
    int Place = 0;
};

// The power of ten of x's leading digit once x is rounded to `digits` significant digits.
int Lead(double x, int digits)
{
    return x == 0 ? 0 : ScientificParts(x, digits).Exponent;
}

// The power of ten of the leading digit of the shortest decimal that reads back as x, so
// that the double nearest 1e-6 counts as 1e-6.
int Lead(double x)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    const char* e = std::find(buf, r.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), r.ptr, exponent);
    return x == 0 ? 0 : exponent;
}

// The layout FormatValue gives x in the user's format.
Layout UserLayout(double x, const NumberFormat& f)
{
    const int precision = std::clamp(f.Precision, 1, kMaxPrecision);
    const int lead = Lead(x, precision);
    const int place = lead - precision + 1;
    switch (f.Format) {
    case 0:
        return {x != 0 && !(lead + 1 <= precision && lead >= -5), place};
    case 1:
        return {true, place};
    default: {
        const bool exponent = lead + 1 > precision;
        return {exponent,
                exponent ? place : -std::min(std::clamp(f.Digits, 0, kMaxDigits), -place)};
    }
    }
}

// Trailing zeros of a digit run go, except those at or above the place 10^keep; `lastPlace`
// is the place of the run's last character.
void StripZerosBelow(std::string& digits, int lastPlace, int keep, size_t minimumLength)
{
    while (digits.size() > minimumLength && digits.back() == '0' && lastPlace < keep) {
        digits.pop_back();
        ++lastPlace;
    }
}

std::string FixedShown(double x, const Layout& layout, int keep, const NumberFormat& f)
{
    std::string text = FixedText(x, std::max(0, -layout.Place));
    if (layout.Place < 0) {
        const size_t point = text.find('.');
        StripZerosBelow(text, layout.Place, keep, point + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    if (f.Format == 3)
        text = Grouped(text);
    return WithGroupSeparator(WithSeparator(text, f.DecimalSeparator), f.ThousandSeparator);
}

std::string ExponentShown(double x, const Layout& layout, int keep, const NumberFormat& f)
{
    const int lead = Lead(x, std::max(1, Lead(x) - layout.Place + 1));
    Scientific s = ScientificParts(x, std::max(1, lead - layout.Place + 1));
    std::string& mantissa = s.Mantissa;
    if (f.Format != 1) {
        StripZerosBelow(mantissa, s.Exponent - int(mantissa.size()) + 2, keep, 1);
        if (mantissa.back() == '.')
            mantissa.pop_back();
    }
    return (s.Negative ? "-" : "") + WithSeparator(mantissa, f.DecimalSeparator) +
           PowerOfTenText(s.Exponent);
}

// x rounded to a multiple of 10^place, as the text written with that place reads.
double RoundedValue(double x, int place)
{
    if (place <= 0)
        return std::strtod(FixedText(x, -place).c_str(), nullptr);
    const int lead = Lead(x, std::max(1, Lead(x) - place + 1));
    const Scientific s = ScientificParts(x, std::max(1, lead - place + 1));
    const std::string text =
        (s.Negative ? "-" : "") + s.Mantissa + "e" + std::to_string(s.Exponent);
    return std::strtod(text.c_str(), nullptr);
}

struct ShownNumber {
    std::string Text;
    double Value = 0; // what the text reads as
};

// x in the user's format, but down to the place 10^finest at least (zeros kept to there),
// and down to its leading digit whatever finest says.
ShownNumber ShownWithValue(double x, std::optional<int> finest, const NumberFormat& f)
{
    if (!std::isfinite(x))
        return {FormatValue(x, f), x};
    if (x == 0)
        return {finest && *finest < 0 ? WithSeparator(FixedText(0.0, -*finest), f.DecimalSeparator)
                                      : "0",
                0};
    const int lead = Lead(x);
    const int need = std::max(std::min(finest.value_or(lead), lead), lead - 16);
    Layout layout = UserLayout(x, f);
    if (need < layout.Place) {
        // The format rounds too coarsely: more digits, and fixed notation only where it stays
        // readable and every integer digit it writes is one the number needs.
        layout.Place = need;
        if (f.Format != 1) {
            const int rounded = Lead(x, lead - need + 1);
            layout.Exponent = rounded < -4 || (need > 0 && rounded + 1 > f.Precision);
        }
    }
    return {layout.Exponent ? ExponentShown(x, layout, need, f) : FixedShown(x, layout, need, f),
            RoundedValue(x, layout.Place)};
}

std::string Shown(double x, std::optional<int> finest, const NumberFormat& f)
{
    return ShownWithValue(x, finest, f).Text;
}

// The place of the second significant digit of an uncertainty rounded to two of them.
int SecondDigitPlace(double u)
{
    return Lead(u, 2) - 1;
}

} // namespace

std::string FormatNumber(double x, const NumberFormat& format)
{
    return Shown(x, std::nullopt, format);
}

std::string FormatUncertainty(double x, const NumberFormat& format)
{
    return Shown(x, x == 0 ? std::nullopt : std::optional(SecondDigitPlace(x)), format);
}

std::string FormatEstimate(double x, double uncertainty, const NumberFormat& format)
{
    const bool known = std::isfinite(uncertainty) && uncertainty != 0;
    return Shown(x, known ? std::optional(SecondDigitPlace(uncertainty)) : std::nullopt, format);
}

ProductTexts FormatProduct(double factor, double operand, const NumberFormat& format)
{
    const double product = factor * operand;
    ProductTexts texts{FormatNumber(factor, format), FormatUncertainty(operand, format),
                       FormatUncertainty(product, format)};
    if (!std::isfinite(product) || factor == 0 || operand == 0)
        return texts;
    const int productPlace = SecondDigitPlace(product);
    for (int extra = 0; extra <= 16; ++extra) {
        const ShownNumber k = ShownWithValue(factor, Lead(factor) - extra, format);
        const ShownNumber u = ShownWithValue(operand, SecondDigitPlace(operand) - extra, format);
        if (Shown(k.Value * u.Value, productPlace, format) == texts.Product) {
            texts.Factor = k.Text;
            texts.Operand = u.Text;
            break;
        }
    }
    return texts;
}

std::string PowerOfTenText(int exponent)
{
    static const char* const kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = "·10";
    if (exponent < 0)
        text += "⁻";
    for (char digit : std::to_string(std::abs(exponent)))
        text += kSuperscripts[digit - '0'];
    return text;
}

double StrToValue(const std::string& text)
{
    if (text.empty())
        NotANumber("\" \"");
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', '.');
    size_t start = 0;
    if (!WellFormed(t, start))
        NotANumber(text);
    const char* first = t.data() + start;
    bool negative = *first == '-';
    if (*first == '+' || *first == '-')
        ++first;
    double value = 0;
    auto r = std::from_chars(first, t.data() + t.size(), value);
    // from_chars refuses both overflow and underflow; only an overflow is no number, an
    // underflow is zero.
    if (r.ec == std::errc::result_out_of_range && DecimalOrder(first) > 0)
        NotANumber(text);
    return negative ? -value : value;
}

} // namespace tolvanta
