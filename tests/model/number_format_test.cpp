#include "model/errors.h"
#include "model/language.h"
#include "model/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tolvanta;

namespace {
NumberFormat Fmt(int format, int precision, int digits, char decimal = '.', char thousand = ',')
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
        {1234567.891, Fmt(3, 10, 2, ',', ' '), "1 234 567,89"},
        {1234567.5, Fmt(3, 10, 2, ',', '.'), "1.234.567,5"},
        {1234.5, Fmt(1, 5, 2, ','), "1,2345E+03"},
        {0.5, Fmt(0, 5, 2, ','), "0,5"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatValue(c.X, c.Format), c.Expected)
            << c.X << " format " << c.Format.Format << " precision " << c.Format.Precision
            << " digits " << c.Format.Digits;
}

TEST(FormatValue, NonFiniteValuesAreNamed)
{
    EXPECT_EQ(FormatValue(std::nan(""), {}), "NAN");
    EXPECT_EQ(FormatValue(-INFINITY, {}), "-INF");
}

TEST(FormatEstimate, ReachesThePlaceOfTheUncertaintyShownBeside)
{
    struct Case {
        double X, U;
        NumberFormat Format;
        const char* Expected;
    };
    const NumberFormat defaults;
    const Case cases[] = {
        // the weighing example: "10000" beside "0.0293"
        {10000.025, 0.02926, defaults, "10000.0250"},
        {10000, 0.02926, defaults, "10000.0000"},
        {-3.2, 0.0123, defaults, "-3.2000"},
        {10000.025, 0.02926, Fmt(2, 5, 4, ','), "10000,0250"},
        {1234567.891, 0.0012, Fmt(3, 10, 4), "1,234,567.8910"},
        // already as fine as the uncertainty: the format decides alone
        {0.0151, 0.0014, defaults, "0.0151"},
        {2.5, 0.5, defaults, "2.5"},
        {12.3456, 0.00002, defaults, "12.346"}, // the uncertainty reads "0"
        // scientific, whether chosen or forced by a long integer part
        {10000.025, 0.02926, Fmt(1, 5, 2), "1.0000025000E+04"},
        {123456.7, 0.05, defaults, "1.2345670E+0005"},
        // no more than the 17 significant digits a double holds
        {10000.025, 1e-15, Fmt(0, 5, 2), "10000.025000000000"},
        // nothing to reach
        {10000.025, std::nan(""), defaults, "10000"},
        {std::nan(""), 0.1, defaults, "NAN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatEstimate(c.X, c.U, c.Format), c.Expected)
            << c.X << " beside " << c.U << " format " << c.Format.Format;
}

TEST(StrToValue, AcceptsCommaOrPoint)
{
    const std::pair<const char*, double> cases[] = {
        {"1,5", 1.5},    {"1.5", 1.5},    {"  2", 2},         {".5", 0.5},   {"5.", 5},
        {"-1e3", -1000}, {"+2E-2", 0.02}, {"0,9545", 0.9545}, {"1e-400", 0},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(StrToValue(text), value) << text;
}

TEST(StrToValue, RefusalsQuoteTheTextInTheInterfaceLanguage)
{
    const char* bad[] = {"1,2.5", "2 ", "abc", "e5", "1e", "--1", ".", "1e400", "0x10", "1.5f"};
    for (const char* text : bad) {
        try {
            StrToValue(text);
            ADD_FAILURE() << text;
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), std::string(text) + " - не число! Помилка.");
        }
    }
    UkrainianUi = false;
    try {
        StrToValue("");
        ADD_FAILURE();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "\" \" - не число! Ошибка.");
    }
    UkrainianUi = true;
    EXPECT_THROW(StrToValue("   "), ConvertError);
}
