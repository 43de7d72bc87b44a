/*
 * Checks how numbers become text and text becomes numbers. FormatValue applies a NumberFormat
 * exactly as given. FormatNumber, FormatUncertainty, FormatEstimate and FormatProduct adapt that
 * format so a non-zero value never reads as zero and an uncertainty keeps two significant digits.
 * StrToValue parses typed input. Per the table's own group comments, format code 0 is general, 1
 * scientific, 2 fixed and 3 number with grouped thousands. One test changes the global UkrainianUi
 * and sets it back to true, because the other expected error texts are Ukrainian.
 */
#include "model/errors.h"
#include "model/language.h"
#include "model/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tolvanta;

namespace {
// Arguments go in NumberFormat's field order: format code, precision in significant digits,
// digits, decimal mark and thousands separator. The separator is a string, so a multi-byte UTF-8
// one such as U+00A0 fits.
NumberFormat Fmt(int format, int precision, int digits, char decimal = '.',
                 const char* thousand = ",")
{
    return {format, precision, digits, decimal, thousand};
}

struct FormatCase {
    double X;
    NumberFormat Format;
    const char* Expected;
};
} // namespace

TEST(FormatValue, Table)
{
    const NumberFormat defaults;
    // Under the defaults, 123.456789 has three integer digits, so five significant digits leave
    // two decimals and give 123.46. 123456.7 has six integer digits, more than five, so it moves
    // to exponent form. 99999.7 first rounds up to 100000 and so reads 1E+0005. FormatValue also
    // keeps the sign of a value that rounds to zero, giving -0.
    const FormatCase cases[] = {
        // fixed, the defaults: trailing zeros and a bare separator go
        {std::numbers::pi, defaults, "3.1416"},
        {2.5, defaults, "2.5"},
        {100, defaults, "100"},
        {0, defaults, "0"},
        {-1e-5, defaults, "-0"},
        {-2.25, defaults, "-2.25"},
        // the precision limits the significant digits before the decimals do
        {123.456789, defaults, "123.46"},
        {10000.025, defaults, "10000"},
        {123456.7, defaults, "1.2346E+0005"},
        {99999.7, defaults, "1E+0005"},
        {std::numbers::pi, Fmt(2, 6, 18), "3.14159"},
        {0.1, Fmt(2, 6, 18), "0.1"},
        // halves of the last decimal go to the even neighbour
        {2.5, Fmt(2, 5, 0), "2"},
        {3.5, Fmt(2, 5, 0), "4"},
        {0.125, Fmt(2, 5, 2), "0.12"},
        // general
        {100, Fmt(0, 5, 4), "100"},
        {1.5, Fmt(0, 5, 4), "1.5"},
        {0.00001, Fmt(0, 5, 2), "0.00001"},
        {0.000001, Fmt(0, 5, 2), "1E-06"},
        {123456, Fmt(0, 5, 2), "1.2346E+05"},
        {-1.5e20, Fmt(0, 5, 0), "-1.5E+20"},
        {0, Fmt(0, 5, 2), "0"},
        // scientific keeps its trailing zeros
        {1234.5, Fmt(1, 5, 2), "1.2345E+03"},
        {-0.00012, Fmt(1, 5, 2), "-1.2000E-04"},
        {0, Fmt(1, 3, 2), "0.00E+00"},
        {1e-300, Fmt(1, 2, 9), "1.0E-0300"},
        {5, Fmt(1, 1, 1), "5E+0"},
        // number: grouped thousands
        {1234567.891, Fmt(3, 10, 2), "1,234,567.89"},
        {-1234.5, Fmt(3, 10, 2), "-1,234.5"},
        {999.5, Fmt(3, 10, 2), "999.5"},
        // the locale's separators
        {std::numbers::pi, Fmt(2, 5, 4, ','), "3,1416"},
        {1234567.891, Fmt(3, 10, 2, ',', " "), "1 234 567,89"},
        {1234567.5, Fmt(3, 10, 2, ',', "."), "1.234.567,5"},
        {1234567.5, Fmt(3, 10, 2, ',', "\u00A0"), "1\u00A0234\u00A0567,5"},
        {1234.5, Fmt(1, 5, 2, ','), "1,2345E+03"},
        {0.5, Fmt(0, 5, 2, ','), "0,5"},
    };
    // Each row's value and format fields are streamed on failure, since the expected text alone
    // does not say which row broke.
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatValue(c.X, c.Format), c.Expected)
            << c.X << " format " << c.Format.Format << " precision " << c.Format.Precision
            << " digits " << c.Format.Digits;
}

TEST(FormatValue, NonFiniteValuesAreNamed)
{
    // NaN and infinities skip the format and come out as fixed names, with the sign kept for -INF.
    EXPECT_EQ(FormatValue(std::nan(""), {}), "NAN");
    EXPECT_EQ(FormatValue(-INFINITY, {}), "-INF");
}

namespace {
enum class Role { Number, Uncertainty, Estimate };

struct ShownCase {
    Role As;
    double X, U; // U: the uncertainty beside an estimate
    NumberFormat Format;
    const char* Expected;
};

// Number falls out of the switch to FormatNumber. U is read only for an estimate.
std::string Shown(const ShownCase& c)
{
    switch (c.As) {
    case Role::Uncertainty:
        return FormatUncertainty(c.X, c.Format);
    case Role::Estimate:
        return FormatEstimate(c.X, c.U, c.Format);
    case Role::Number:
        break;
    }
    return FormatNumber(c.X, c.Format);
}
} // namespace

// The numbers of a budget: the user's format within the minimums, never a non-zero 0, never
// a raw exponent.
TEST(ShownNumbers, Table)
{
    const NumberFormat defaults;
    const Role N = Role::Number, U = Role::Uncertainty, E = Role::Estimate;
    // Unlike FormatValue, -1e-5 gives -1·10⁻⁵ here instead of -0. Likewise 0.00004 switches to a
    // superscript power of ten, because four decimals would show 0.0000. An estimate stops at its
    // uncertainty's second significant digit: beside 0.0585 that digit is the thousandths, so
    // 10000.025 keeps three decimals. Beside 1e-15 it stops at twelve decimals, seventeen
    // significant digits in all. A NaN uncertainty leaves the format alone, giving 10000.
    const ShownCase cases[] = {
        // the format decides where it already meets the minimums
        {N, std::numbers::pi, 0, defaults, "3.1416"},
        {N, 100, 0, defaults, "100"},
        {N, 0, 0, defaults, "0"},
        {N, -0.0, 0, defaults, "0"},
        {U, 0.0539, 0, defaults, "0.0539"},
        {U, -0.4998, 0, defaults, "-0.4998"},
        {E, 0.0151, 0.0014, defaults, "0.0151"},
        {N, 1.2345, 0, Fmt(2, 5, 2, ','), "1,23"},
        // a non-zero never reads 0 or -0
        {N, -1e-5, 0, defaults, "-1·10⁻⁵"},
        {N, 0.0004, 0, defaults, "0.0004"},
        {N, 0.00004, 0, defaults, "4·10⁻⁵"},
        // two significant digits of an uncertainty or a coefficient, their zeros kept
        {U, 0.05, 0, defaults, "0.050"},
        {U, 1, 0, defaults, "1.0"},
        {U, 0.0008, 0, defaults, "0.00080"},
        {U, 0.00012345, 0, defaults, "0.00012"},
        {U, 1.2e-6, 0, defaults, "1.2·10⁻⁶"},
        {U, -1.2345e-13, 0, defaults, "-1.2·10⁻¹³"},
        {U, 0.0999, 0, Fmt(2, 5, 2), "0.10"},
        {U, 20, 0, defaults, "20"},
        // an estimate down to its uncertainty's second significant digit, zeros kept
        {E, 100000, 0.05, defaults, "100000.000"},
        {E, 10000.005, 0.0225, defaults, "10000.005"},
        {E, 10000.025, 0.0585, defaults, "10000.025"},
        {E, 100000, 20, defaults, "100000"},
        {E, 0, 0.0087, defaults, "0.0000"},
        {E, 1.2345e-8, 1.2247e-11, defaults, "1.2345·10⁻⁸"},
        {E, 0.0012345, 1.2e-6, defaults, "0.0012345"},
        {E, 1e-5, 1, defaults, "1·10⁻⁵"},
        {E, 1.5e12, 1e9, Fmt(2, 2, 4), "1.5000·10¹²"},
        {E, 10000.025, 1e-15, defaults, "10000.025000000000"},
        {E, 10000.025, std::nan(""), defaults, "10000"},
        {E, std::nan(""), 0.1, defaults, "NAN"},
        // the other formats: grouping, general's own switch, scientific keeping its zeros
        {E, 1234567.891, 0.0012, Fmt(3, 10, 2), "1,234,567.8910"},
        {E, 100000, 0.05, Fmt(3, 5, 4, ',', " "), "100 000,000"},
        {N, 0.000001, 0, Fmt(0, 5, 2), "1·10⁻⁶"},
        {N, 123456, 0, Fmt(0, 5, 2), "1.2346·10⁵"},
        {N, 1234.5, 0, Fmt(1, 5, 2), "1.2345·10³"},
        {N, -0.00012, 0, Fmt(1, 5, 2), "-1.2000·10⁻⁴"},
        {E, 10000.025, 0.02926, Fmt(1, 5, 2), "1.0000025·10⁴"},
        {U, 0.05, 0, Fmt(1, 1, 2), "5.0·10⁻²"},
    };
    for (const ShownCase& c : cases)
        EXPECT_EQ(Shown(c), c.Expected)
            << c.X << " beside " << c.U << " format " << c.Format.Format << " precision "
            << c.Format.Precision << " digits " << c.Format.Digits;
}

// U = k·u with digits enough that the product of the texts reads as U's text.
TEST(ShownNumbers, ProductsCheck)
{
    const NumberFormat defaults;
    const struct {
        double K, U;
        NumberFormat Format;
        ProductTexts Expected;
    } cases[] = {
        {2.0001, 0.02926, defaults, {"2.0001", "0.02926", "0.0585"}}, // 0.0293 would give 0.0586
        {2, 1.2251e-11, defaults, {"2.0", "1.23·10⁻¹¹", "2.5·10⁻¹¹"}},
        {2, 1.5, defaults, {"2", "1.5", "3.0"}},
        {2.0001, 0.02926, Fmt(2, 5, 0), {"2.0", "0.0293", "0.059"}}, // k too coarse alone
        {0, 1.5, defaults, {"0", "1.5", "0"}},
    };
    for (const auto& c : cases) {
        // The three texts come back together because the operand gets extra digits whenever its
        // shown text times the factor's would not reproduce the product's text. Each field is
        // checked separately so a failure names the text that differs.
        const ProductTexts t = FormatProduct(c.K, c.U, c.Format);
        EXPECT_EQ(t.Factor, c.Expected.Factor) << c.K << " * " << c.U;
        EXPECT_EQ(t.Operand, c.Expected.Operand) << c.K << " * " << c.U;
        EXPECT_EQ(t.Product, c.Expected.Product) << c.K << " * " << c.U;
    }
}

TEST(ShownNumbers, PowerOfTenInSuperscript)
{
    // Exponents use superscript digits and a superscript minus. Zero is still written as ·10⁰
    // rather than dropped.
    EXPECT_EQ(PowerOfTenText(-8), "·10⁻⁸");
    EXPECT_EQ(PowerOfTenText(12), "·10¹²");
    EXPECT_EQ(PowerOfTenText(0), "·10⁰");
}

TEST(StrToValue, AcceptsCommaOrPoint)
{
    // Comma and point both mark decimals. Leading spaces, a bare leading or trailing point, a sign
    // and an exponent are accepted, and 1e-400 underflows to 0 rather than being refused.
    const std::pair<const char*, double> cases[] = {
        {"1,5", 1.5},    {"1.5", 1.5},    {"  2", 2},         {".5", 0.5},   {"5.", 5},
        {"-1e3", -1000}, {"+2E-2", 0.02}, {"0,9545", 0.9545}, {"1e-400", 0},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(StrToValue(text), value) << text;
}

TEST(StrToValue, RefusalsQuoteTheTextInTheInterfaceLanguage)
{
    // Each of these is refused: both marks at once, trailing whitespace, letters, an exponent
    // without mantissa or digits, a doubled sign, a lone point, 1e400 overflowing, hex and a type
    // suffix.
    const char* bad[] = {"1,2.5", "2 ", "abc", "e5", "1e", "--1", ".", "1e400", "0x10", "1.5f"};
    for (const char* text : bad) {
        try {
            StrToValue(text);
            ADD_FAILURE() << text;
        } catch (const ConvertError& e) {
            // The message quotes the rejected text before a fixed phrase in the interface
            // language.
            EXPECT_EQ(e.what(), std::string(text) + " - не число! Помилка.");
        }
    }
    // UkrainianUi is global state. It is set false to get the other language and back to true
    // before the test ends, since the expected messages elsewhere assume Ukrainian.
    UkrainianUi = false;
    try {
        // Empty input is refused too, and its message quotes a single space in place of the empty
        // text.
        StrToValue("");
        ADD_FAILURE();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "\" \" - не число! Ошибка.");
    }
    UkrainianUi = true;
    EXPECT_THROW(StrToValue("   "), ConvertError);
}
