/*
 * Tests the coverage factors. NormalCoverage and StudentCoverage find the quantile for a coverage
 * probability p by numerical integration whose step comes from the settings, and NormalCoverage
 * answers a fixed list of levels without integrating. The tests check that list against the
 * integration bit for bit, and accuracy within one step. They also check the switch from Student
 * to normal at 342 degrees of freedom, HalfGamma and the refusal of unreachable probabilities. A
 * progress callback reports a rising fraction done and cancels the work when it returns false.
 */
#include "model/quantiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

using namespace tolvanta;

namespace {
// Quantiles within one integration step of the true value.
struct NormalCase {
    NormalSettings Settings;
    double P;
    double Expected;
};

// The levels NormalCoverage knows without integrating are those the integration gives, bit
// for bit.
TEST(Quantiles, KnownNormalCoveragesAreTheIntegratedOnes)
{
    // EXPECT_EQ rather than NEAR: each stored factor must equal what IntegratedNormalCoverage
    // computes with the same settings, so a stored level cannot drift from the integrated answer.
    for (const KnownNormalCoverage& known : KnownNormalCoverages()) {
        EXPECT_EQ(IntegratedNormalCoverage(known.P, known.Settings), known.K)
            << known.P << " " << known.Settings.Step;
        EXPECT_EQ(NormalCoverage(known.P, known.Settings), known.K);
    }
}

TEST(Quantiles, NormalCoverageWithinOneStep)
{
    // The tolerance is the settings' own step, so these bounds follow it. Note that 0.9545 gives
    // 2.0000024, not exactly 2.
    const NormalCase cases[] = {
        {kNormalForSource, 0.9545, 2.0000024}, {kNormalForSource, 0.95, 1.9599640},
        {kNormalForOutput, 0.95, 1.9599640},   {kNormalForOutput, 0.6827, 1.0000226},
        {kNormalForStudent, 0.95, 1.9599640},  {kNormalForStudent, 0.99, 2.5758293},
    };
    for (const NormalCase& c : cases)
        EXPECT_NEAR(NormalCoverage(c.P, c.Settings), c.Expected, c.Settings.Step)
            << "p " << c.P << ", step " << c.Settings.Step;
}

TEST(Quantiles, StudentCoverageOnEachPathOfTheDensity)
{
    struct Case {
        std::int64_t Nu; // 1, odd, even, the largest Student one, normal from 342 on
        double P;
        double Expected;
    };
    const Case cases[] = {
        {1, 0.95, 12.7062047}, {3, 0.95, 3.1824463}, {10, 0.95, 2.2281389},
        {2, 0.99, 9.9248432},  {341, 0.95, 1.9669},  {1000, 0.95, 1.9599640},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StudentCoverage(c.Nu, c.P), c.Expected, c.Nu == 341 ? 1e-4 : 2e-6)
            << "nu " << c.Nu;
    // From 342 on, StudentCoverage must return exactly the normal quantile under
    // kNormalForStudent.
    EXPECT_EQ(StudentCoverage(342, 0.95), NormalCoverage(0.95, kNormalForStudent));
}

TEST(Quantiles, HalfGamma)
{
    const double root = std::sqrt(std::numbers::pi);
    // Gamma at positive integers and halves: Γ(4) = 3! = 6, Γ(0.5) = √π and Γ(2.5) = 1.5·0.5·√π.
    // The inputs 1.2, 0 and -0.5 give -1.
    const std::pair<double, double> cases[] = {
        {4, 6}, {1, 1}, {2.5, 0.75 * root}, {0.5, root}, {1.2, -1}, {0, -1}, {-0.5, -1},
    };
    for (auto [x, expected] : cases)
        EXPECT_DOUBLE_EQ(HalfGamma(x), expected) << "x " << x;
}

// A probability that can never be reached ends with a clear error instead of an endless
// (or hours-long) integration; it is no floating-point fault.
TEST(Quantiles, UnreachableProbabilityIsRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The largest double below 1, which the integration can never reach.
    const double almostOne = std::nextafter(1.0, 0.0);
    for (double p : {0.0, 1.0, 1.2, -0.1, nan, almostOne}) {
        // Unary plus turns each captureless lambda into a plain function pointer, so the three
        // share one type in the initializer list.
        for (auto run : {+[](double q) { return NormalCoverage(q, kNormalForSource); },
                         +[](double q) { return NormalCoverage(q, kNormalForOutput); },
                         +[](double q) { return StudentCoverage(30, q); }}) {
            try {
                run(p);
                ADD_FAILURE() << "p " << p << " was accepted";
            } catch (const MathError&) {
                ADD_FAILURE() << "p " << p << " raised a floating-point error";
            } catch (const TolvantaError& e) {
                EXPECT_STRNE(e.what(), "");
            }
        }
    }
}

TEST(Quantiles, ProgressRisesAndCanCancel)
{
    std::vector<double> seen;
    // The callback gets the fraction done and returns whether to go on.
    const double k = StudentCoverage(1, 0.98, [&](double done) {
        seen.push_back(done);
        return true;
    });
    EXPECT_NEAR(k, 31.820516, 2e-6);
    ASSERT_GT(seen.size(), 10u);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1], seen[i]);
    EXPECT_GT(seen.back(), 0.9);
    EXPECT_LE(seen.back(), 1.0);

    int calls = 0;
    // Returning false on the very first call stops the integration there with CancelledError.
    EXPECT_THROW(StudentCoverage(1, 0.999,
                                 [&](double) {
                                     ++calls;
                                     return false;
                                 }),
                 CancelledError);
    EXPECT_EQ(calls, 1);
}
} // namespace
