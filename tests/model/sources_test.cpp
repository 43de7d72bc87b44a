/*
 * Tests the source constructors in the model directly, without a panel. Type A cases check the
 * mean and u = s/√n, and when a given deviation replaces the one computed from the observations.
 * Type B cases check value, u and stored parameters for each distribution in both forms, and the
 * probability limit of a normal source. Calibration cases fit straight and quadratic lines to a
 * grid whose first row holds the reference values, and check fits that cannot be formed.
 */
#include "model/evaluation_file.h"
#include "model/quantiles.h"
#include "model/sources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace tolvanta;

namespace {
TEST(Sources, TypeAFromObservationsOrGivenDeviation)
{
    struct Case {
        double Sd;
        bool SdGiven;
        double StdUncert;
    };
    // With 10.1, 10.3 and 10.2 the mean is 10.2 and s = 0.1, so u = 0.1/√3. A given 0.3 gives
    // 0.3/√3, while 1e-6 is ignored and Sd stays 0.
    const Case cases[] = {
        {0, false, 0.1 / std::sqrt(3.0)},
        {0.3, true, 0.3 / std::sqrt(3.0)},
        {1e-6, false, 0.1 / std::sqrt(3.0)}, // too small to count as given
    };
    for (const Case& c : cases) {
        TypeASource a = MakeTypeA("d", "x", "V", 4, c.Sd, {10.1, 10.3, 10.2});
        EXPECT_DOUBLE_EQ(a.Value, 10.2) << "sd " << c.Sd;
        EXPECT_NEAR(a.StdUncert, c.StdUncert, 1e-15) << "sd " << c.Sd;
        EXPECT_EQ(a.SdGiven, c.SdGiven);
        EXPECT_EQ(a.Sd, c.SdGiven ? c.Sd : 0);
        EXPECT_EQ(a.ObsCount, 3);
        // The degrees passed in (4) are kept as given, not taken from the count of three
        // observations, and the sensitivity coefficient starts at 0.
        EXPECT_EQ(a.DegFree, 4);
        EXPECT_EQ(a.SensCoef, 0);
    }
}

TEST(Sources, TypeAWithoutSpreadIsAnInvalidOperation)
{
    // One observation and none both leave no spread to compute, and each must throw a MathError of
    // the InvalidOperation kind.
    for (const DoubleArray& obs : {DoubleArray{5.0}, DoubleArray{}}) {
        try {
            MakeTypeA("", "x", "", 0, 0, obs);
            ADD_FAILURE() << obs.size() << " observations accepted";
        } catch (const MathError& e) {
            EXPECT_EQ(e.kind(), MathError::Kind::InvalidOperation);
        }
    }
}

TEST(Sources, TypeBByDistribution)
{
    const double r3 = std::sqrt(3.0), r6 = std::sqrt(6.0);
    struct Case {
        DistKind Dist;
        bool Centre;
        double Q1, Q2, Q3;
        double Value, StdUncert;
        double Param1, Param2, Param3; // as stored
    };
    // Uniform bounds in either order give value 10 and u = 1/√3, and a negative half-width counts
    // by its size. Normal u is a half-width of 1 over k ≈ 2 for P 0.9545, hence the looser
    // tolerance. Trapezoid half-widths 1 and 1 give 2/√6, and 1 and 0 give 1/√3. U-shaped puts its
    // half-width in the third stored slot with value 0. Student gives all zeros.
    const Case cases[] = {
        {DistKind::Uniform, false, 9, 11, 7, 10, 1 / r3, 9, 11, 0},
        {DistKind::Uniform, false, 11, 9, 0, 10, 1 / r3, 11, 9, 0},
        {DistKind::Uniform, true, 10, 1, 0, 10, 1 / r3, 10, 1, 0},
        {DistKind::Uniform, true, 10, -1, 0, 10, 1 / r3, 10, -1, 0},
        {DistKind::Triangular, false, 9, 11, 0, 10, 1 / r6, 9, 11, 0},
        {DistKind::Triangular, true, 10, 1, 0, 10, 1 / r6, 10, 1, 0},
        {DistKind::Normal, false, 0.9545, 9, 11, 10, 0.5, 9, 11, 0.9545},
        {DistKind::Normal, true, 0.9545, 10, 1, 10, 0.5, 10, 1, 0.9545},
        {DistKind::Trapezoidal, false, 5, 1, 1, 5, 2 / r6, 1, 1, 5},
        {DistKind::Trapezoidal, true, 5, 1, 0, 5, 1 / r3, 1, 0, 5},
        {DistKind::UShaped, false, 1, 8, 9, 0, 1 / std::sqrt(2.0), 0, 0, 1},
        {DistKind::Student, false, 1, 2, 3, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TypeBSource b = MakeTypeB("d", "x", "V", 0, c.Centre, c.Q1, c.Q2, c.Q3, c.Dist);
        SCOPED_TRACE(testing::Message()
                     << "distribution " << int(c.Dist) << " centre " << c.Centre);
        EXPECT_EQ(b.Distribution, c.Dist);
        EXPECT_EQ(b.CentreForm(), c.Centre);
        EXPECT_DOUBLE_EQ(b.Value, c.Value);
        EXPECT_NEAR(b.StdUncert, c.StdUncert, c.Dist == DistKind::Normal ? 1e-5 : 1e-15);
        // StoredParameters gives the three numbers kept for the source; the probability of a
        // normal source goes in the third slot.
        const StoredTypeB stored = StoredParameters(b);
        EXPECT_EQ(stored.CentreForm, c.Centre);
        EXPECT_EQ(stored.Param1, c.Param1);
        EXPECT_EQ(stored.Param2, c.Param2);
        EXPECT_EQ(stored.Param3, c.Param3);
    }
}

TEST(Sources, NormalTypeBUsesTheSourceQuantile)
{
    TypeBSource b = MakeTypeB("", "x", "", 0, true, 0.95, 0, 3, DistKind::Normal);
    // The exact equality holds because u is U divided by NormalCoverage for the source's quantile
    // setting. A probability of 1.2 is refused.
    EXPECT_EQ(b.StdUncert, 3 / NormalCoverage(0.95, kNormalForSource));
    EXPECT_THROW(MakeTypeB("", "x", "", 0, true, 1.2, 0, 3, DistKind::Normal), TolvantaError);
}

// Reference values 0, 1, 2 measured twice; the sample measured twice.
const DoubleMatrix kCalib = {{0, 1, 2}, {0.1, 1.0, 2.1}, {-0.1, 1.0, 1.9}};

TEST(Sources, CalibrationStraightLine)
{
    // Each reference value is measured 0.1 above and 0.1 below, so the fit through the means is y
    // = x, and the sample mean 1.1 maps back to the value 1.1.
    CalibrationSource g = MakeTypeG("d", "g", "mV", 7, false, {1.0, 1.2}, kCalib);
    EXPECT_NEAR(g.Intercept, 0, 1e-15);
    EXPECT_NEAR(g.Slope, 1, 1e-15);
    EXPECT_EQ(g.QuadCoef, 0);
    EXPECT_DOUBLE_EQ(g.Value, 1.1);
    // s = 0.1, Sxx = 4, offset of the sample from the mean reference 0.1
    EXPECT_NEAR(g.StdUncert, 0.1 * std::sqrt(0.0025 + 0.5 + 1.0 / 6), 1e-15);
    EXPECT_NEAR(g.StdUncert, 0.0818, 1e-4);
    EXPECT_EQ(g.DegFree, 4); // six points less two coefficients, whatever was handed over
    EXPECT_EQ(g.SampleCount, 2);
    EXPECT_EQ(g.RepeatCount, 2);
    EXPECT_EQ(g.StandardCount, 3);
    EXPECT_EQ(g.CalibData, kCalib);
}

TEST(Sources, CalibrationQuadratic)
{
    struct Case {
        DoubleMatrix Data;
        double A, B, C;
    };
    const Case cases[] = {
        // exactly y = 1 + 2x + 0.5x^2: no residual scatter
        {{{0, 1, 2, 3}, {1, 3.5, 7, 11.5}}, 1, 2, 0.5},
        // two reference values leave the system singular: the 1e-6 floor of the last pivot
        // makes the quadratic term 0 and the fit the straight line
        {{{0, 1}, {1, 3}, {1, 3}}, 1, 2, 0},
    };
    for (const Case& c : cases) {
        // The sample value 2.0 is the same in both cases; zero scatter of the points gives u = 0
        // for the exact quadratic and for the line it falls back to.
        CalibrationSource g = MakeTypeG("", "g", "", 0, true, {2.0}, c.Data);
        EXPECT_NEAR(g.Intercept, c.A, 1e-12);
        EXPECT_NEAR(g.Slope, c.B, 1e-12);
        EXPECT_NEAR(g.QuadCoef, c.C, 1e-12);
        EXPECT_NEAR(g.StdUncert, 0, 1e-12);
        EXPECT_TRUE(g.Quadratic);
    }
}

TEST(Sources, CalibrationThatCannotBeFormed)
{
    struct Case {
        const char* What;
        bool Quadratic;
        DoubleMatrix Data;
    };
    // Equal reference values leave no spread in x. Two points for a line, or three for a
    // quadratic, leave no degrees of freedom. A slope of 0 cannot be inverted to map a sample back
    // to a value.
    const Case cases[] = {
        {"equal reference values", false, {{1, 1, 1}, {0.9, 1.0, 1.1}}},
        {"equal reference values, quadratic", true, {{1, 1, 1}, {0.9, 1.0, 1.1}}},
        {"two points", false, {{0, 1}, {0.1, 1.0}}},
        {"three points, quadratic", true, {{0, 1, 2}, {0.1, 1.0, 2.2}}},
        {"slope 0", false, {{0, 1, 2}, {1, 0, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_THROW(MakeTypeG("", "g", "", 0, c.Quadratic, {1.0}, c.Data), MathError) << c.What;
}
} // namespace
