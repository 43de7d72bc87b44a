#include "model/number_format.h"

#include "model/errors.h"
#include "model/language.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace tolvanta {

namespace {

constexpr int kMaxPrecision = 18;
constexpr int kMaxDigits = 18;
constexpr int kMaxExponentDigits = 4;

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

std::string ScientificText(const Scientific& s, int digits, bool trimMantissa)
{
    std::string mantissa = trimMantissa ? StripTrailingZeros(s.Mantissa, '.') : s.Mantissa;
    std::string exponent = std::to_string(std::abs(s.Exponent));
    int width = std::clamp(digits, 1, kMaxExponentDigits);
    if (int(exponent.size()) < width)
        exponent.insert(0, width - exponent.size(), '0');
    return (s.Negative ? "-" : "") + mantissa + 'E' + (s.Exponent < 0 ? '-' : '+') + exponent;
}

// Inserts the thousands separator between groups of three integer digits.
std::string Grouped(std::string text, char separator)
{
    size_t begin = text.front() == '-' ? 1 : 0;
    size_t end = std::min(text.find('.'), text.size());
    for (size_t i = end; i > begin + 3; i -= 3)
        text.insert(i - 3, 1, separator);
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
        text = Grouped(text, '\x01');
    text = WithSeparator(text, f.DecimalSeparator);
    std::replace(text.begin(), text.end(), '\x01', f.ThousandSeparator);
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
    throw ConvertError(shown + Msg(" - не число! Помилка.", " - не число! Ошибка."));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The power of ten of the last digit a FormatValue text shows: 0 for "12", -2 for "1.25",
// -3 for "1.2E-002"; nothing for the names of non-finite values.
std::optional<int> LastShownPlace(const std::string& text, char decimalSeparator)
{
    if (std::none_of(text.begin(), text.end(), IsDigit))
        return std::nullopt;
    const size_t e = std::min(text.find('E'), text.size());
    int exponent = 0;
    if (e < text.size()) {
        const char* first = text.data() + e + 1 + (text[e + 1] == '+');
        std::from_chars(first, text.data() + text.size(), exponent);
    }
    const size_t separator = text.find(decimalSeparator);
    const int decimals = separator < e ? int(e - separator - 1) : 0;
    return exponent - decimals;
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

std::string FormatEstimate(double x, double uncertainty, const NumberFormat& format)
{
    const std::string shown = FormatValue(x, format);
    const char separator = format.DecimalSeparator;
    const std::optional<int> have = LastShownPlace(shown, separator);
    const std::optional<int> beside = LastShownPlace(FormatValue(uncertainty, format), separator);
    if (!have || !beside || *have <= *beside)
        return shown;
    const int lead = x == 0 ? 0 : ScientificParts(x, kMaxPrecision).Exponent;
    const int wanted = std::max(*beside, lead - 16);
    if (wanted >= *have)
        return shown;
    if (shown.find('E') != std::string::npos)
        return WithSeparator(
            ScientificText(ScientificParts(x, lead - wanted + 1), format.Digits, false), separator);
    // The zeros that pad the fraction stay: they say how far the estimate is known.
    std::string text = FixedText(x, std::min(-wanted, kMaxDigits));
    if (format.Format == 3)
        text = Grouped(text, '\x01');
    text = WithSeparator(text, separator);
    std::replace(text.begin(), text.end(), '\x01', format.ThousandSeparator);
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
