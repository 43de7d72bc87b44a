#include "model/block_formula.h"
#include "model/distributions.h"
#include "model/errors.h"
#include "model/language.h"
#include "model/monte_carlo.h"
#include "model/sample_sort.h"
#include "model/translator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace tolvanta;

namespace {

// Records are built field by field so that the estimates and uncertainties are exact.
TypeBSource B(const std::string& name, double value, double u, DistKind dist = DistKind::Normal)
{
    TypeBSource b;
    b.Name = name;
    b.Value = value;
    b.StdUncert = u;
    b.Distribution = dist;
    return b;
}

Evaluation Eval(const std::string& formula, double confidence = 0.95)
{
    Evaluation e("", "y", "");
    e.Formula = formula;
    e.Confidence = confidence;
    return e;
}

MonteCarloSettings Fixed(std::uint64_t trials, std::uint64_t seed = 20240601, unsigned threads = 0)
{
    MonteCarloSettings s;
    s.Trials = trials;
    s.Seed = seed;
    s.Threads = threads;
    return s;
}

// A correlation matrix of n sources with the coefficients given above the diagonal.
DoubleMatrix Correlation(std::size_t n, std::vector<std::tuple<std::size_t, std::size_t, double>> r)
{
    DoubleMatrix m(n, DoubleArray(n, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        m[i][i] = 1;
    for (auto [i, j, c] : r)
        m[i][j] = m[j][i] = c;
    return m;
}

// The mass calibration of JCGM 101 9.3, in mg and kg/m^3.
Evaluation MassCalibration()
{
    Evaluation e = Eval("(mRc+dmRc)*(1+(ra-1.2)*(1/rW-1/rR))-100000");
    e.AddB(B("mRc", 100000, 0.050));
    e.AddB(B("dmRc", 1.234, 0.020));
    e.AddB(B("ra", 1.20, 0.10 / std::sqrt(3.0), DistKind::Uniform));
    e.AddB(B("rW", 8e3, 1e3 / std::sqrt(3.0), DistKind::Uniform));
    e.AddB(B("rR", 8.00e3, 0.05e3 / std::sqrt(3.0), DistKind::Uniform));
    return e;
}

// Bits of a double, so that equality also tells -0 from +0.
std::uint64_t Bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

} // namespace

TEST(MonteCarloDistributions, QuantilesMatchPublishedTables)
{
    struct Case {
        double Nu; // 0: normal
        double P;
        double Quantile;
    };
    const Case cases[] = {
        {0, 0.975, 1.959963984540054},
        {0, 0.995, 2.575829303548901},
        {0, 0.5, 0},
        {0, 1e-10, -6.361340902404056},
        {1, 0.975, 12.70620473617471},
        {2, 0.975, 4.302652729749464},
        {3, 0.995, 5.840909309733350},
        {5, 0.975, 2.570581835636314},
        {10, 0.025, -2.228138851986274},
        {30, 0.975, 2.042272456301238},
        {100, 0.995, 2.625890521438982},
        {4, 0.5, 0},
    };
    for (const Case& c : cases) {
        const double q = c.Nu == 0 ? NormalQuantile(c.P) : StudentT(c.Nu).Quantile(c.P);
        EXPECT_NEAR(q, c.Quantile, 1e-12 * std::max(1.0, std::fabs(c.Quantile)))
            << "nu " << c.Nu << " p " << c.P;
    }
}

// Far in the tails, where a copula of many trials reaches, the quantile still inverts the
// distribution function to full relative precision.
TEST(MonteCarloDistributions, StudentQuantileInvertsItsDistributionInBothTails)
{
    for (double nu : {1.0, 2.0, 3.0, 4.5, 7.0, 50.0, 400.0})
        for (double p : {1e-18, 1e-9, 1e-4, 0.01, 0.2, 0.45, 0.5, 0.7, 0.999}) {
            const StudentT t(nu);
            const double q = t.Quantile(p);
            const double back = t.Cdf(q);
            EXPECT_NEAR(back, p, 1e-12 * std::min(p, 1 - p)) << "nu " << nu << " p " << p;
        }
}

TEST(MonteCarloSort, OrdersLikeAComparisonSortBitForBit)
{
    std::mt19937_64 rng(7);
    std::vector<std::vector<double>> sets = {
        {},
        {3, -1, 2},
        // zeros of both signs, subnormals, infinities, the extremes
        {0.0, -0.0, 5e-324, -5e-324, 1e-310, -1e-310, std::numeric_limits<double>::infinity(),
         -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max(),
         std::numeric_limits<double>::lowest(), 1, -1, 0.0, -0.0},
    };
    // Long sets (radix path), with many repeats and across many binades.
    std::vector<double> repeats(5000), spread(30000), narrow(20000);
    for (double& x : repeats)
        x = double(int(rng() % 7) - 3) * 0.5;
    for (double& x : spread)
        x = std::ldexp(double(rng() >> 11) * 0x1p-53 - 0.5, int(rng() % 200) - 100);
    for (double& x : narrow)
        x = 1.234 + 1e-13 * double(int(rng() % 1000) - 500);
    sets.push_back(repeats);
    sets.push_back(spread);
    sets.push_back(narrow);
    for (std::vector<double> values : sets) {
        std::vector<double> expected = values;
        std::sort(expected.begin(), expected.end(), [](double a, double b) {
            return a < b || (a == b && std::signbit(a) && !std::signbit(b));
        });
        SortSamples(values.data(), values.size());
        ASSERT_EQ(values.size(), expected.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(Bits(values[i]), Bits(expected[i]))
                << "set of " << values.size() << " at " << i;
    }
}

// Each trial of the compiled formula gets the translator's value bit for bit, or fails
// where the translator raises, with the same fault.
TEST(BlockFormula, AgreesWithTheTranslatorTrialByTrial)
{
    const SymbolTable symbols = {"a", "b", "c"};
    const char* formulas[] = {
        "a+b*c-a/b",
        "a^2",
        "a^3",
        "a^-2",
        "a^b",
        "(a*b)^0.5",
        "b^a",
        "0^a",
        "a^0*b",
        "2^(1/(a-a))*0+c",
        "sqrt(a)",
        "ln(a)",
        "log(b)",
        "exp(a*1000)",
        "exp(-1/(a-a))",
        "cos(a)+sin(b)",
        "tg(c)",
        "ctg(a)",
        "acos(a)",
        "asin(b)",
        "atg(1/(a-a))",
        "actg(a)",
        "actg(a-a)",
        "-a",
        "+a",
        "--a",
        "a",
        "3",
        "a/(b-b)",
        "(a-a)/(b-b)",
        "a*1e+300*b*1e+10",
        "ln(a)*0",
        "a^70",
        "(-a)^(1/3)",
        "a^1e+6",
    };
    const double grid[] = {0.0, -0.0, 1, -1, 0.5, -2.5, 3, 1e-300, 1e200, -1e200, 7.25, 0.999999};
    std::vector<double> ca, cb, cc;
    for (double a : grid)
        for (double b : grid)
            for (double c : {0.25, -3.0}) {
                ca.push_back(a);
                cb.push_back(b);
                cc.push_back(c);
            }
    const double* inputs[] = {ca.data(), cb.data(), cc.data()};
    const std::size_t n = ca.size();
    std::vector<double> scratch;
    for (const char* formula : formulas) {
        const auto tree = ParseFormula(formula, symbols);
        const BlockFormula block(*tree, symbols);
        std::vector<double> out(n);
        std::vector<std::uint8_t> failed(n, 0);
        block.Evaluate(inputs, n, out.data(), failed.data(), scratch);
        for (std::size_t i = 0; i < n; ++i) {
            const SymbolValues values = {ca[i], cb[i], cc[i]};
            try {
                const double expected = EvalFormula(*tree, symbols, values);
                EXPECT_FALSE(failed[i]) << formula << " a=" << ca[i] << " b=" << cb[i];
                EXPECT_EQ(Bits(out[i]), Bits(expected))
                    << formula << " a=" << ca[i] << " b=" << cb[i];
                EXPECT_EQ(Bits(block.EvaluateTrial(inputs, i)), Bits(expected)) << formula;
            } catch (const MathError& e) {
                EXPECT_TRUE(failed[i]) << formula << " a=" << ca[i] << " b=" << cb[i];
                try {
                    block.EvaluateTrial(inputs, i);
                    ADD_FAILURE() << formula << ": no fault for trial " << i;
                } catch (const MathError& mine) {
                    EXPECT_EQ(mine.kind(), e.kind()) << formula << " a=" << ca[i] << " b=" << cb[i];
                }
            }
        }
    }
}

TEST(BlockFormula, RefusesAnInvalidNumberAsTheTranslatorDoes)
{
    const SymbolTable symbols = {"a"};
    const auto tree = ParseFormula("a+1e+999", symbols);
    EXPECT_THROW(EvalFormula(*tree, symbols, {1.0}), ConvertError);
    EXPECT_THROW(BlockFormula(*tree, symbols), ConvertError);
}

TEST(MonteCarlo, NumericalToleranceIsHalfAUnitOfTheLastDigit)
{
    struct Case {
        double U;
        int Digits;
        double Delta;
    };
    const Case cases[] = {
        {0.0754, 2, 0.0005}, {0.0754, 1, 0.005}, {2.0, 2, 0.05}, {1.0, 1, 0.5},
        {0.0996, 2, 0.005},  {123, 2, 5},        {9.96, 1, 5},   {0, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(NumericalTolerance(c.U, c.Digits), c.Delta, c.Delta * 1e-12)
            << c.U << " to " << c.Digits;
    EXPECT_EQ(AdaptiveBlockSize(0.95), 10000u);
    EXPECT_EQ(AdaptiveBlockSize(0.999), 100000u);
    EXPECT_EQ(AdaptiveBlockSize(0.9973), 37038u);
}

// JCGM 101 9.2: Y = X1 + X2 + X3 + X4 with standard normal inputs, and with rectangular
// inputs of standard uncertainty 1. The tolerances are some five standard deviations of
// the estimates at this number of trials, so they hold for any seed.
TEST(MonteCarlo, AdditiveModelOfTheGuide)
{
    struct Case {
        DistKind Dist;
        double HalfWidth; // of the probabilistically symmetric 95 % interval
        bool Validated;
    };
    const Case cases[] = {{DistKind::Normal, 3.92, true}, {DistKind::Uniform, 3.88, false}};
    for (const Case& c : cases) {
        Evaluation e = Eval("X1+X2+X3+X4");
        for (const char* name : {"X1", "X2", "X3", "X4"})
            e.AddB(B(name, 0, 1, c.Dist));
        const MonteCarloResults r = RunMonteCarlo(e, Fixed(200000));
        EXPECT_EQ(r.Trials, 200000u);
        EXPECT_TRUE(r.Clean());
        EXPECT_NEAR(r.Value, 0, 0.025);
        EXPECT_NEAR(r.StdUncert, 2, 0.02);
        EXPECT_NEAR(r.Symmetric.Low, -c.HalfWidth, 0.06);
        EXPECT_NEAR(r.Symmetric.High, c.HalfWidth, 0.06);
        EXPECT_NEAR(r.Shortest.High - r.Shortest.Low, 2 * c.HalfWidth, 0.08);
        EXPECT_EQ(r.Tolerance, NumericalTolerance(r.StdUncert, 2));
        EXPECT_TRUE(r.Gum.Available);
        EXPECT_NEAR(r.Gum.ExpandedUncert, 3.92, 0.001);
        if (c.Validated) {
            EXPECT_TRUE(r.Gum.Validated);
        }
        // The histogram holds every trial.
        ASSERT_EQ(r.Histogram.Edges.size(), 101u);
        std::uint64_t counted = r.Histogram.Below + r.Histogram.Above;
        for (std::uint64_t k : r.Histogram.Counts)
            counted += k;
        EXPECT_EQ(counted, r.Trials);
        EXPECT_TRUE(std::is_sorted(r.Histogram.Edges.begin(), r.Histogram.Edges.end()));
    }
}

// JCGM 101 9.3: the nonlinear model widens the distribution well beyond the GUM result,
// which the comparison therefore does not validate.
TEST(MonteCarlo, MassCalibrationOfTheGuide)
{
    const MonteCarloResults r = RunMonteCarlo(MassCalibration(), Fixed(200000));
    EXPECT_NEAR(r.Value, 1.2340, 0.001);
    EXPECT_NEAR(r.StdUncert, 0.0754, 0.0754 * 0.03);
    EXPECT_NEAR(r.Shortest.Low, 1.083, 0.01);
    EXPECT_NEAR(r.Shortest.High, 1.383, 0.01);
    EXPECT_EQ(r.Tolerance, NumericalTolerance(r.StdUncert, 2));
    ASSERT_TRUE(r.Gum.Available);
    // The central differences of the GUM calculation see no effect of the air density
    // terms at the estimates, as the first-order law of propagation does.
    EXPECT_NEAR(r.Gum.StdUncert, 0.0539, 0.00005);
    EXPECT_NEAR(r.Gum.DLow, std::fabs(r.Gum.Value - r.Gum.ExpandedUncert - r.Symmetric.Low), 1e-12);
    EXPECT_EQ(r.Gum.Tolerance, 0.0005);
    EXPECT_GT(r.Gum.DLow, r.Gum.Tolerance);
    EXPECT_GT(r.Gum.DHigh, r.Gum.Tolerance);
    EXPECT_FALSE(r.Gum.Validated);
    EXPECT_TRUE(r.Notes.empty());
}

// Every kind of source, alone and joined to a correlated partner through the copula, keeps
// its distribution: the 95 % interval of y = x is the distribution's own.
TEST(MonteCarlo, EachSourceKeepsItsDistribution)
{
    struct Case {
        const char* What;
        std::function<void(Evaluation&)> Add; // adds x with u = 1 (trapezoid: see below)
        double Quantile;                      // 0.975 quantile of x
        double Density;                       // the density there
    };
    const Case cases[] = {
        {"normal", [](Evaluation& e) { e.AddB(B("x", 0, 1)); }, 1.959964, 0.058441},
        {"uniform", [](Evaluation& e) { e.AddB(B("x", 0, 1, DistKind::Uniform)); }, 1.645448,
         0.288675},
        {"triangular", [](Evaluation& e) { e.AddB(B("x", 0, 1, DistKind::Triangular)); }, 1.901777,
         0.091286},
        {"U-shaped", [](Evaluation& e) { e.AddB(B("x", 0, 1, DistKind::UShaped)); }, 1.409854,
         2.868673},
        // the sum of uniforms of half-widths 2 and 1: u^2 = (4 + 1) / 3
        {"trapezoidal",
         [](Evaluation& e) {
             TypeBSource b = B("x", 0, std::sqrt(5.0 / 3), DistKind::Trapezoidal);
             b.HalfWidth1 = 2;
             b.HalfWidth2 = 1;
             e.AddB(b);
         },
         2.367544, 0.079057},
        {"Student B",
         [](Evaluation& e) {
             TypeBSource b = B("x", 0, 1, DistKind::Student);
             b.DegFree = 5;
             e.AddB(b);
         },
         2.570582, 0.030336},
        {"A of six observations",
         [](Evaluation& e) {
             TypeASource a;
             a.Name = "x";
             a.StdUncert = 1;
             a.ObsCount = 6;
             e.AddA(a);
         },
         2.570582, 0.030336},
        {"A with a known deviation",
         [](Evaluation& e) {
             TypeASource a;
             a.Name = "x";
             a.StdUncert = 1;
             a.ObsCount = 3;
             a.SdGiven = true;
             e.AddA(a);
         },
         1.959964, 0.058441},
        {"calibration",
         [](Evaluation& e) {
             CalibrationSource g;
             g.Name = "x";
             g.StdUncert = 1;
             g.DegFree = 5;
             g.SampleCount = 6;
             e.AddG(g);
         },
         2.570582, 0.030336},
    };
    constexpr std::uint64_t kTrials = 100000;
    for (const Case& c : cases)
        for (bool correlated : {false, true}) {
            Evaluation e = Eval(correlated ? "x+0*z" : "x");
            c.Add(e);
            if (correlated) {
                e.AddB(B("z", 0, 1));
                e.Correlation = Correlation(2, {{0, 1, 0.6}});
            }
            const MonteCarloResults r = RunMonteCarlo(e, Fixed(kTrials));
            // Five standard deviations of an order statistic, with room for the interval's
            // rounding of pM.
            const double tolerance = 5 * std::sqrt(0.025 * 0.975 / kTrials) / c.Density + 1e-3;
            EXPECT_NEAR(r.Symmetric.High, c.Quantile, tolerance) << c.What << " " << correlated;
            EXPECT_NEAR(r.Symmetric.Low, -c.Quantile, tolerance) << c.What << " " << correlated;
        }
}

// Correlated normal inputs of a linear model give the GUM uncertainty, and computed
// sources carry their model's nonlinearity unless a correlation makes them normal.
TEST(MonteCarlo, CorrelationsAndComputedSources)
{
    {
        Evaluation e = Eval("a+2*b-c");
        e.AddB(B("a", 1, 0.3));
        e.AddB(B("b", 2, 0.2));
        e.AddB(B("c", 3, 0.5));
        e.Correlation = Correlation(3, {{0, 1, 0.8}, {1, 2, -0.4}, {0, 2, 0.1}});
        const MonteCarloResults r = RunMonteCarlo(e, Fixed(200000));
        ASSERT_TRUE(r.Gum.Available);
        EXPECT_NEAR(r.StdUncert, r.Gum.StdUncert, 0.01 * r.Gum.StdUncert);
        EXPECT_NEAR(r.Value, 2, 0.01);
        EXPECT_TRUE(r.Gum.Validated);
    }
    // v = exp(x), x ~ N(0, 0.5^2): lognormal with mean exp(1/8), u^2 = (e^{1/4} - 1) e^{1/4}.
    auto withNested = [](const std::string& formula) {
        Evaluation v("", "v", "");
        v.Formula = "exp(x)";
        v.AddB(B("x", 0, 0.5));
        Evaluation e = Eval(formula);
        e.AddB(B("z", 0, 1));
        e.AddC(v);
        return e;
    };
    {
        const MonteCarloResults r = RunMonteCarlo(withNested("v+0*z"), Fixed(200000));
        EXPECT_NEAR(r.Value, std::exp(0.125), 0.01);
        EXPECT_NEAR(r.StdUncert, std::sqrt((std::exp(0.25) - 1) * std::exp(0.25)), 0.01);
        EXPECT_TRUE(r.ComputedAsNormal.empty());
        EXPECT_TRUE(r.Notes.empty());
    }
    {
        Evaluation e = withNested("v+z");
        e.Correlation = Correlation(2, {{0, 1, 0.5}});
        const MonteCarloResults r = RunMonteCarlo(e, Fixed(200000));
        // v enters as the normal of its GUM estimate 1 and uncertainty 0.5.
        EXPECT_NEAR(r.Value, 1, 0.01);
        EXPECT_NEAR(r.StdUncert, r.Gum.StdUncert, 0.01 * r.Gum.StdUncert);
        EXPECT_EQ(r.ComputedAsNormal, std::vector<std::string>{"v"});
        ASSERT_EQ(r.Notes.size(), 1u);
        EXPECT_NE(MessageText(r.Notes[0], true).find("«v»"), std::string::npos);
    }
}

TEST(MonteCarlo, MatrixThatIsNotPositiveSemidefiniteIsRefused)
{
    for (bool ukrainian : {true, false}) {
        Evaluation e = Eval("a+b+c");
        e.AddB(B("a", 0, 1));
        e.AddB(B("b", 0, 1));
        e.AddB(B("c", 0, 1));
        e.Correlation = Correlation(3, {{0, 1, 0.9}, {0, 2, 0.9}, {1, 2, -0.9}});
        try {
            RunMonteCarlo(e, Fixed(1000));
            ADD_FAILURE() << "no error";
        } catch (const TolvantaError& err) {
            const std::string text = ErrorText(err, ukrainian);
            EXPECT_NE(text.find("«y»"), std::string::npos) << text;
            EXPECT_NE(text.find(ukrainian ? "не є додатно напіввизначеною"
                                          : "не является положительно полуопределенной"),
                      std::string::npos)
                << text;
        }
    }
    // A perfect correlation is semi-definite and allowed.
    Evaluation e = Eval("a-b");
    e.AddB(B("a", 0, 1));
    e.AddB(B("b", 0, 1));
    e.Correlation = Correlation(2, {{0, 1, 1.0}});
    EXPECT_NEAR(RunMonteCarlo(e, Fixed(10000)).StdUncert, 0, 1e-12);
}

// Trials the model cannot evaluate are counted and left out, never hidden; when none
// succeeds the run ends with the first trial's fault.
TEST(MonteCarlo, FailedTrials)
{
    // ln(x), x uniform on [-1, 3]: a quarter of the trials fail; the rest are ln of a
    // uniform on (0, 3], with mean ln 3 - 1.
    Evaluation e = Eval("ln(x)");
    e.AddB(B("x", 1, 2 / std::sqrt(3.0), DistKind::Uniform));
    const MonteCarloResults r = RunMonteCarlo(e, Fixed(100000));
    EXPECT_NEAR(double(r.FailedTrials) / double(r.Trials), 0.25, 5 * std::sqrt(0.25 * 0.75 / 1e5));
    EXPECT_FALSE(r.Clean());
    EXPECT_NEAR(r.Value, std::log(3.0) - 1, 0.02);
    ASSERT_FALSE(r.Notes.empty());
    EXPECT_NE(MessageText(r.Notes.back(), true).find(std::to_string(r.FailedTrials)),
              std::string::npos);

    struct Case {
        const char* Formula;
        MathError::Kind Fault;
    };
    const Case cases[] = {
        {"ln(x-5)", MathError::Kind::InvalidOperation},
        {"1/(x-x)", MathError::Kind::DivideByZero},
        {"0/(x-x)", MathError::Kind::InvalidOperation},
        {"exp(x*1e+6+2e+6)", MathError::Kind::Overflow},
    };
    for (const Case& c : cases) {
        Evaluation all = Eval(c.Formula);
        all.AddB(B("x", 1, 2 / std::sqrt(3.0), DistKind::Uniform));
        try {
            RunMonteCarlo(all, Fixed(5000));
            ADD_FAILURE() << c.Formula << ": no error";
        } catch (const MathError& err) {
            EXPECT_EQ(err.kind(), c.Fault) << c.Formula;
        }
    }
}

// The intervals and the histogram come from the tails of the values ordered on their own;
// they agree bit for bit with those of a full sort, whether the tails are found from a
// sample, by selection when ties defeat the sample, or by sorting everything.
TEST(MonteCarlo, TailsGiveWhatAFullSortGives)
{
    struct Case {
        const char* Formula;
        double Confidence;
    };
    const Case cases[] = {
        {"x*x+0.1*x", 0.95},      // tails found from a sample
        {"exp(-x*x*1e+6)", 0.95}, // nearly all values 0: selection
        {"x*x+0.1*x", 0.99999},   // tails thinner than the histogram's cut
        {"x", 0.4},               // the tails overlap: everything sorted
    };
    for (const Case& c : cases) {
        Evaluation e = Eval(c.Formula, c.Confidence);
        e.AddB(B("x", 0, 1));
        MonteCarloSettings s = Fixed(100000, 3);
        const MonteCarloResults tails = RunMonteCarlo(e, s);
        s.KeepValues = true;
        const MonteCarloResults sorted = RunMonteCarlo(e, s);
        EXPECT_EQ(Bits(tails.Symmetric.Low), Bits(sorted.Symmetric.Low)) << c.Formula;
        EXPECT_EQ(Bits(tails.Symmetric.High), Bits(sorted.Symmetric.High)) << c.Formula;
        EXPECT_EQ(Bits(tails.Shortest.Low), Bits(sorted.Shortest.Low)) << c.Formula;
        EXPECT_EQ(Bits(tails.Shortest.High), Bits(sorted.Shortest.High)) << c.Formula;
        EXPECT_EQ(tails.Histogram.Edges, sorted.Histogram.Edges) << c.Formula;
        EXPECT_EQ(tails.Histogram.Counts, sorted.Histogram.Counts) << c.Formula;
        EXPECT_EQ(Bits(tails.StdUncert), Bits(sorted.StdUncert)) << c.Formula;
        EXPECT_EQ(Bits(tails.Value), Bits(sorted.Value)) << c.Formula;
    }
}

// A model the GUM calculation cannot handle at the estimates still has a distribution.
TEST(MonteCarlo, RunsWhenTheGumCalculationFails)
{
    Evaluation e = Eval("1/x");
    e.AddB(B("x", 0, 1));
    const MonteCarloResults r = RunMonteCarlo(e, Fixed(20000));
    EXPECT_FALSE(r.Gum.Available);
    EXPECT_FALSE(r.Gum.Error.Empty());
    EXPECT_FALSE(r.Gum.Validated);
    EXPECT_TRUE(std::isfinite(r.StdUncert));
    ASSERT_FALSE(r.Notes.empty());
    EXPECT_NE(MessageText(r.Notes[0], true).find(MessageText(r.Gum.Error, true)),
              std::string::npos);
}

// The same seed gives the same results bit for bit on one thread and on three, in fixed
// and adaptive runs alike, over every way of sampling: copula, t, nested model.
TEST(MonteCarlo, SameSeedSameResultsWhateverTheThreads)
{
    Evaluation e = MassCalibration();
    Evaluation v("", "v", "");
    v.Formula = "x^2+w";
    v.AddB(B("x", 1, 0.1, DistKind::Triangular));
    v.AddB(B("w", 0, 0.1, DistKind::UShaped));
    e.AddC(v);
    TypeASource a;
    a.Name = "t";
    a.StdUncert = 0.01;
    a.ObsCount = 4;
    e.AddA(a);
    e.Formula = "(mRc+dmRc)*(1+(ra-1.2)*(1/rW-1/rR))-100000+v*t";
    e.Correlation = Correlation(7, {{0, 1, 0.3}, {1, 2, -0.2}, {0, 3, 0.5}});

    for (bool adaptive : {false, true}) {
        MonteCarloSettings s = Fixed(30000, 99, 1);
        s.Adaptive = adaptive;
        s.Digits = 1;
        s.KeepValues = true;
        const MonteCarloResults one = RunMonteCarlo(e, s);
        s.Threads = 3;
        const MonteCarloResults three = RunMonteCarlo(e, s);
        EXPECT_EQ(one.Trials, three.Trials);
        EXPECT_EQ(Bits(one.Value), Bits(three.Value));
        EXPECT_EQ(Bits(one.StdUncert), Bits(three.StdUncert));
        EXPECT_EQ(Bits(one.Shortest.Low), Bits(three.Shortest.Low));
        EXPECT_EQ(Bits(one.Symmetric.High), Bits(three.Symmetric.High));
        EXPECT_EQ(one.Histogram.Counts, three.Histogram.Counts);
        EXPECT_TRUE(one.Values == three.Values) << "adaptive " << adaptive;
        EXPECT_TRUE(std::is_sorted(one.Values.begin(), one.Values.end()));
        s.Seed = 100;
        EXPECT_NE(Bits(RunMonteCarlo(e, s).Value), Bits(one.Value));
    }
}

// JCGM 101 7.9.4: blocks until twice the standard deviation of the block results is
// within the tolerance, for the estimate, u and the ends of the symmetric interval, and of
// the shortest interval too when asked.
TEST(MonteCarlo, AdaptiveRunStopsByTheRule)
{
    Evaluation e = Eval("a*b");
    e.AddB(B("a", 2, 0.1));
    e.AddB(B("b", 3, 0.2, DistKind::Uniform));
    const std::function<double(const BlockSummary&)> fields[] = {
        [](const BlockSummary& b) { return b.Value; },
        [](const BlockSummary& b) { return b.StdUncert; },
        [](const BlockSummary& b) { return b.Symmetric.Low; },
        [](const BlockSummary& b) { return b.Symmetric.High; },
        [](const BlockSummary& b) { return b.Shortest.Low; },
        [](const BlockSummary& b) { return b.Shortest.High; },
    };
    std::uint64_t trials[2] = {};
    for (bool shortest : {false, true}) {
        MonteCarloSettings s = Fixed(0, 5);
        s.Adaptive = true;
        s.AdaptiveShortest = shortest;
        s.Digits = 2;
        s.KeepValues = true;
        const MonteCarloResults r = RunMonteCarlo(e, s);
        trials[shortest] = r.Trials;
        EXPECT_EQ(r.BlockSize, 10000u);
        EXPECT_GE(r.Blocks, 2u);
        EXPECT_EQ(r.Trials, r.Blocks * r.BlockSize);
        EXPECT_EQ(r.Values.size(), r.Trials);
        ASSERT_EQ(r.BlockResults.size(), r.Blocks);
        auto twiceDeviation = [&](std::size_t h, const auto& field) {
            double mean = 0, squares = 0;
            for (std::size_t i = 0; i < h; ++i)
                mean += field(r.BlockResults[i]) / double(h);
            for (std::size_t i = 0; i < h; ++i)
                squares += std::pow(field(r.BlockResults[i]) - mean, 2);
            return 2 * std::sqrt(squares / double(h * (h - 1)));
        };
        double before = 0;
        for (std::size_t f = 0; f < (shortest ? 6u : 4u); ++f) {
            EXPECT_LE(twiceDeviation(r.Blocks, fields[f]), r.Tolerance) << shortest << " " << f;
            if (r.Blocks > 2)
                before = std::max(before, twiceDeviation(r.Blocks - 1, fields[f]));
        }
        // One block earlier the rule was not yet met (the tolerance then was all but the
        // same).
        if (r.Blocks > 2) {
            EXPECT_GT(before, 0.9 * r.Tolerance) << shortest;
        }
        // Fewer digits ask for fewer trials.
        s.Digits = 1;
        EXPECT_LT(RunMonteCarlo(e, s).Trials, r.Trials) << shortest;
    }
    EXPECT_GE(trials[1], trials[0]);
}

TEST(MonteCarlo, LimitsAndCancellation)
{
    // Student's t with one degree of freedom never settles: the limit ends the run.
    Evaluation cauchy = Eval("x");
    TypeASource a;
    a.Name = "x";
    a.StdUncert = 1;
    a.ObsCount = 2;
    cauchy.AddA(a);
    // Its variance is infinite, and the results say so.
    const MonteCarloResults fixed = RunMonteCarlo(cauchy, Fixed(20000));
    EXPECT_EQ(fixed.InfiniteVariance, std::vector<std::string>{"x"});
    ASSERT_EQ(fixed.Notes.size(), 1u);
    EXPECT_NE(MessageText(fixed.Notes[0], true).find("«x»"), std::string::npos);
    MonteCarloSettings s = Fixed(0);
    s.Adaptive = true;
    s.MaxTrials = 50000;
    try {
        RunMonteCarlo(cauchy, s);
        ADD_FAILURE() << "no error";
    } catch (const TolvantaError& err) {
        EXPECT_NE(std::string(err.what()).find("50000"), std::string::npos) << err.what();
    }
    s.Adaptive = false;
    s.Trials = 50001;
    EXPECT_THROW(RunMonteCarlo(cauchy, s), TolvantaError);
    s.Trials = 1000;
    s.Digits = 3;
    EXPECT_THROW(RunMonteCarlo(cauchy, s), TolvantaError);

    // Progress rises to 1; returning false stops the run.
    s = Fixed(100000, 1, 2);
    std::vector<double> seen;
    RunMonteCarlo(MassCalibration(), s, [&](double done) {
        seen.push_back(done);
        return true;
    });
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1.0);
    // On one thread every piece of trials reports, so the third report comes for sure.
    s.Threads = 1;
    int calls = 0;
    EXPECT_THROW(RunMonteCarlo(MassCalibration(), s, [&](double) { return ++calls < 3; }),
                 CancelledError);
    EXPECT_EQ(calls, 3);
}
