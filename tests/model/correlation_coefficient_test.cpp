// The coefficient of a pair of sources as typed and as computed from observations.

#include "model/correlation_coefficient.h"
#include "model/errors.h"
#include "model/language.h"
#include "model/source_search.h"
#include "model/sources.h"

#include <gtest/gtest.h>

using namespace tolvanta;

namespace {

// Each text is parsed in turn, and a TolvantaError becomes its message in the case's language, so
// an accepted text leaves the message empty and matches the "" entries. The bounds -1 and 1
// themselves pass, 1.5 and -1.01 fail, and "0,7" and "-0,25" show that a comma works as the
// decimal point.
TEST(CorrelationCoefficient, TypedWithinMinusOneAndOne)
{
    struct Case {
        bool Ukrainian;
        const char* Text;
        const char* Message; // empty: accepted
    };
    const Case cases[] = {
        {true, "-1", ""},
        {true, "1", ""},
        {true, "0,7", ""},
        {true, "1.5", "Значення коефіцієнту кореляції повинне бути значення від -1 до 1!"},
        {false, "-1.01", "Значение коэффициента корреляции должно быть от -1 до 1!"},
        {true, "abc", "abc - не число! Помилка."},
    };
    for (const Case& c : cases) {
        std::string message;
        try {
            CorrelationCoefficientOf(c.Text);
        } catch (const TolvantaError& error) {
            message = ErrorText(error, c.Ukrainian);
        }
        EXPECT_EQ(message, c.Message) << c.Text;
    }
    EXPECT_EQ(CorrelationCoefficientOf("-0,25"), -0.25);
}

// Every pair is checked in both orders, so the coefficient must not depend on which source comes
// first. For the 0.8 case both means are 2.5, and the deviations -1.5, -0.5, 0.5, 1.5 and -1.5,
// 0.5, -0.5, 1.5 give a product sum of 4 and squared sums of 5 each, so the result is 4/√(5·5) =
// 0.8.
TEST(CorrelationCoefficient, FromObservations)
{
    struct Case {
        DoubleArray First, Second;
        double Coefficient;
    };
    const Case cases[] = {
        {{1, 2, 3}, {2, 4, 6}, 1},
        {{1, 2, 3}, {3, 2, 1}, -1},
        {{1, 2, 3, 4}, {1, -1, -1, 1}, 0},
        {{1, 2, 3, 4}, {1, 3, 2, 4}, 0.8},
    };
    for (const Case& c : cases) {
        const TypeASource a = MakeTypeA("", "a", "", 0, 0, c.First);
        const TypeASource b = MakeTypeA("", "b", "", 0, 0, c.Second);
        EXPECT_NEAR(ObservationCorrelation(a, b), c.Coefficient, 1e-15);
        EXPECT_NEAR(ObservationCorrelation(b, a), c.Coefficient, 1e-15);
    }
    // Observations that all equal their mean leave nothing to correlate.
    const TypeASource constant = MakeTypeA("", "c", "", 0, 0, {2, 2, 2});
    const TypeASource rising = MakeTypeA("", "r", "", 0, 0, {1, 2, 3});
    EXPECT_THROW(ObservationCorrelation(constant, rising), MathError);
}

// Only two type A sources with equally many observations have a coefficient to compute.
TEST(CorrelationCoefficient, WhichPairsCanBeComputed)
{
    Evaluation eval("", "y", "");
    eval.AddA(MakeTypeA("", "A5", "", 0, 0, {1, 2, 3, 4, 5}));
    eval.AddA(MakeTypeA("", "A6", "", 0, 0, {1, 2, 3, 4, 5, 6}));
    eval.AddA(MakeTypeA("", "C5", "", 0, 0, {5, 3, 4, 1, 1}));
    eval.AddB(MakeTypeB("", "B1", "", 0, false, 2, 1, 0, DistKind::Uniform));
    eval.AddC(Evaluation("", "N", ""));
    const struct {
        const char* First;
        const char* Second;
        bool Computable;
    } pairs[] = {{"A5", "C5", true},  {"A5", "A5", true},  {"A5", "A6", false},
                 {"A5", "B1", false}, {"B1", "A5", false}, {"N", "A5", false}};
    // FindSource looks each name up in eval. The cases show that a source paired with itself
    // counts, while unequal observation counts (A5 with A6), a type B source or a nested
    // evaluation on either side do not.
    for (const auto& pair : pairs)
        EXPECT_EQ(CorrelatableByObservations(FindSource(eval, pair.First)->Source,
                                             FindSource(eval, pair.Second)->Source),
                  pair.Computable)
            << pair.First << " " << pair.Second;
}

} // namespace
