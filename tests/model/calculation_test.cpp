#include "model/calculation.h"
#include "model/language.h"
#include "model/sources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace tolvanta;

namespace {
// Records are built field by field so that the estimates and uncertainties are exact.
TypeASource A(const std::string& name, double value, double u, int obs = 20, int degFree = 0)
{
    TypeASource a;
    a.Name = name;
    a.Value = value;
    a.StdUncert = u;
    a.ObsCount = obs;
    a.DegFree = degFree;
    return a;
}

TypeBSource B(const std::string& name, double value, double u, DistKind dist = DistKind::Normal)
{
    TypeBSource b;
    b.Name = name;
    b.Value = value;
    b.StdUncert = u;
    b.Distribution = dist;
    return b;
}

Evaluation Eval(const std::string& formula, DistKind dist = DistKind::Normal)
{
    Evaluation e("", "y", "");
    e.Formula = formula;
    e.OutDistribution = dist;
    return e;
}

// y = a + b with u_a = 0.3, u_b = 0.4: only the coefficient above the diagonal counts, and
// a matrix smaller than the source count adds what it holds.
TEST(Calculation, CombinedUncertaintyWithCorrelations)
{
    struct Case {
        DoubleMatrix Correlation;
        std::optional<double> StdUncert; // empty: the sum is negative
    };
    const Case cases[] = {
        {{}, 0.5},
        {{{1, 0}, {0, 1}}, 0.5},
        {{{1, 1}, {1, 1}}, 0.7},
        {{{1, -1}, {-1, 1}}, 0.1},
        {{{1, 0}, {1, 1}}, 0.5}, // lower triangle only
        {{{1}}, 0.5},
        {{{1, 1}}, 0.7}, // one row
        {{{1, -2}, {-2, 1}}, std::nullopt},
    };
    for (const Case& c : cases) {
        Evaluation e = Eval("a+b");
        e.AddA(A("a", 1, 0.3));
        e.AddB(B("b", 2, 0.4));
        e.Correlation = c.Correlation;
        if (!c.StdUncert) {
            EXPECT_THROW(CalculateEvaluation(e), MathError);
            continue;
        }
        CalculateEvaluation(e);
        EXPECT_EQ(e.Value, 3);
        EXPECT_NEAR(e.SourcesA[0]->SensCoef, 1, 1e-12);
        EXPECT_NEAR(e.SourcesB[0]->SensCoef, 1, 1e-12);
        EXPECT_NEAR(e.StdUncert, *c.StdUncert, 1e-12) << "rows " << c.Correlation.size();
    }
}

TEST(Calculation, SensitivityByCentralDifferences)
{
    struct Case {
        const char* Formula;
        double X, U, Expected;
    };
    const Case cases[] = {
        {"2*x", 1, 0.1, 2},
        {"x^2", 3, 0.1, 6}, // exact for a quadratic
        {"ln(x)", 2, 1e-4, 0.5},
    };
    for (const Case& c : cases) {
        Evaluation e = Eval(c.Formula);
        e.AddA(A("x", c.X, c.U));
        CalculateEvaluation(e);
        EXPECT_NEAR(e.SourcesA[0]->SensCoef, c.Expected, 1e-9) << c.Formula;
    }
}

TEST(Calculation, SourceWithoutUncertaintyEndsTheCalculation)
{
    Evaluation e = Eval("a+b");
    e.AddA(A("a", 1, 0.3));
    e.AddB(B("b", 2, 0));
    try {
        CalculateEvaluation(e);
        FAIL() << "no error";
    } catch (const MathError& err) {
        EXPECT_EQ(err.kind(), MathError::Kind::InvalidOperation);
    }
    // What was computed before the fault stays.
    EXPECT_EQ(e.Value, 3);
    EXPECT_NEAR(e.SourcesA[0]->SensCoef, 1, 1e-12);
}

TEST(Calculation, ConfidenceOutsideTheOpenIntervalGivesNoCoverage)
{
    for (double p : {0.0, 1.0, -0.5, 1.5}) {
        Evaluation e = Eval("a", DistKind::Student);
        e.AddA(A("a", 1, 0.3));
        e.Confidence = p;
        e.CoverageFactor = 9;
        e.EffDegFree = 7;
        CalculateEvaluation(e);
        EXPECT_EQ(e.Value, 1);
        EXPECT_EQ(e.StdUncert, 0) << "p " << p;
        EXPECT_EQ(e.CoverageFactor, 0);
        EXPECT_EQ(e.EffDegFree, 7);
        EXPECT_EQ(e.UsedDistribution, DistKind::None);
    }
}

TEST(Calculation, GivenOutputDistribution)
{
    struct Case {
        DistKind Dist;
        double Coverage;
        int EffDegFree;
        DistKind Used;
    };
    const Case cases[] = {
        {DistKind::Normal, NormalCoverage(0.95, kNormalForOutput), 0, DistKind::Normal},
        {DistKind::Uniform, std::sqrt(3.0) * 0.95, 0, DistKind::Uniform},
        // names no output distribution: chosen as if automatic (Student, 5 observations)
        {DistKind::UShaped, StudentCoverage(4, 0.95), 4, DistKind::Student},
    };
    for (const Case& c : cases) {
        Evaluation e = Eval("a", c.Dist);
        e.AddA(A("a", 1, 0.3, 5));
        e.CoverageFactor = 9;
        e.EffDegFree = 7;
        CalculateEvaluation(e);
        EXPECT_EQ(e.CoverageFactor, c.Coverage) << int(c.Dist);
        EXPECT_EQ(e.EffDegFree, c.EffDegFree);
        EXPECT_EQ(e.UsedDistribution, c.Used);
        EXPECT_EQ(e.OutDistribution, c.Dist);
        EXPECT_NEAR(e.StdUncert, 0.3, 1e-15);
    }
}

// Contributions 1/8, 1/4, 1/4 (u_c = 3/8) and degrees of freedom that are powers of two
// make every step exact: nu_eff is 4.5 and 13.5, and rounds to the even neighbour.
TEST(Calculation, EffectiveDegreesOfFreedomRoundHalfToEven)
{
    struct Case {
        int Dof[3];
        int Expected;
    };
    const Case cases[] = {{{1, 1, 16}, 4}, {{1, 4, 16}, 14}};
    for (const Case& c : cases) {
        Evaluation e = Eval("a+b+c", DistKind::Student);
        e.AddA(A("a", 0, 0.125, 20, c.Dof[0]));
        e.AddA(A("b", 0, 0.25, 20, c.Dof[1]));
        e.AddA(A("c", 0, 0.25, 20, c.Dof[2]));
        CalculateEvaluation(e);
        EXPECT_EQ(e.UnroundedEffDegFree, c.Expected + (c.Expected == 4 ? 0.5 : -0.5));
        EXPECT_EQ(e.EffDegFree, c.Expected);
        EXPECT_EQ(e.CoverageFactor, StudentCoverage(c.Expected, 0.95));
        EXPECT_EQ(e.UsedDistribution, DistKind::Student);
    }
}

// Sources of type A from observations, with the correlation coefficients above the diagonal.
Evaluation Observed(const std::string& formula,
                    const std::vector<std::pair<std::string, DoubleArray>>& observations,
                    const DoubleMatrix& correlation = {})
{
    Evaluation e = Eval(formula, DistKind::Student);
    for (const auto& [name, obs] : observations)
        e.AddA(MakeTypeA("", name, "", 0, 0, obs));
    e.Correlation = correlation;
    return e;
}

// Sources a, b, c, ... of estimate 0 with u and nu given (nu 0: a standard deviation known
// beforehand, infinite degrees of freedom).
Evaluation Given(const std::string& formula, const std::vector<std::pair<double, int>>& sources,
                 const DoubleMatrix& correlation)
{
    Evaluation e = Eval(formula, DistKind::Student);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        TypeASource a =
            A(std::string(1, char('a' + i)), 0, sources[i].first, 20, sources[i].second);
        a.SdGiven = sources[i].second == 0;
        e.AddA(a);
    }
    e.Correlation = correlation;
    return e;
}

// GUM H.2: V, I and phi from the same five observation sets, the correlations computed from
// them (I in amperes).
Evaluation Impedance(const std::string& formula)
{
    const double vi = -0.3553112198175119, vp = 0.85762421083996165, ip = -0.64511121768925694;
    return Observed(formula,
                    {{"V", {5.007, 4.994, 5.005, 4.990, 4.999}},
                     {"I", {19.663e-3, 19.639e-3, 19.640e-3, 19.685e-3, 19.678e-3}},
                     {"phi", {1.0456, 1.0438, 1.0468, 1.0428, 1.0433}}},
                    {{1, vi, vp}, {vi, 1, ip}, {vp, ip, 1}});
}

// A calibration curve as the single source: four reference values measured twice.
Evaluation Calibrated(bool quadratic, const DoubleArray& sample)
{
    Evaluation e = Eval("g", DistKind::Student);
    e.AddG(MakeTypeG("", "g", "", 0, quadratic, sample,
                     {{0, 1, 2, 3}, {0.1, 1.0, 2.1, 2.9}, {-0.1, 1.1, 1.9, 3.2}}));
    return e;
}

// Degrees of freedom and combined uncertainty against a separate recomputation: analytic
// derivatives, Welch-Satterthwaite with correlated sources taken as one group of the
// smallest nu, least squares in exact fractions.
TEST(Calculation, DegreesOfFreedomOfCorrelatedGroupsAndCalibrations)
{
    struct Case {
        const char* What;
        Evaluation Eval;
        double StdUncert;
        double EffDegFree; // unrounded
    };
    Case cases[] = {
        {"GUM H.2, R", Impedance("V/I*cos(phi)"), 0.0710714074, 4},
        {"GUM H.2, X", Impedance("V/I*sin(phi)"), 0.2955816774, 4},
        {"GUM H.2, Z", Impedance("V/I"), 0.2363361301, 4},
        // a-b and b-c correlated join all three through b: the group takes nu = 2 of c
        {"chain of three and one alone",
         Given("a+b+c+d", {{0.1, 4}, {0.2, 9}, {0.15, 2}, {0.3, 5}},
               {{1, 0.5, 0, 0}, {0.5, 1, -0.3, 0}, {0, -0.3, 1, 0}, {0, 0, 0, 1}}),
         0.40558599581346494, 6.156878359546087},
        {"correlated pair of infinite nu",
         Given("a+b+c", {{0.1, 0}, {0.2, 0}, {0.15, 5}}, {{1, 0.7, 0}, {0.7, 1, 0}, {0, 0, 1}}),
         0.31701734968294715, 99.755555555555574},
        {"calibration line, one sample reading", Calibrated(false, {1.5}), 0.13144473314209665, 6},
        {"calibration quadratic", Calibrated(true, {1.5, 1.6}), 0.10734563788046327, 5},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.What);
        CalculateEvaluation(c.Eval);
        EXPECT_NEAR(c.Eval.StdUncert, c.StdUncert, 1e-8 * c.StdUncert);
        EXPECT_NEAR(c.Eval.UnroundedEffDegFree, c.EffDegFree, 1e-9 * c.EffDegFree);
        EXPECT_EQ(c.Eval.EffDegFree, std::nearbyint(c.EffDegFree));
        EXPECT_EQ(c.Eval.CoverageFactor, StudentCoverage(c.Eval.EffDegFree, 0.95));
    }
    EXPECT_NEAR(cases[0].Eval.CoverageFactor, 2.776, 5e-4);
}

TEST(Calculation, StudentWithInfiniteDegreesOfFreedomIsNormal)
{
    Evaluation e = Eval("a+b", DistKind::Student);
    TypeASource given = A("a", 1, 0.3, 3);
    given.SdGiven = true;
    e.AddA(given);
    e.AddB(B("b", 1, 0.4));
    CalculateEvaluation(e);
    EXPECT_EQ(e.EffDegFree, 0);
    EXPECT_EQ(e.CoverageFactor, NormalCoverage(0.95, kNormalForStudent));
}

TEST(Calculation, AutomaticChoiceOfTheOutputDistribution)
{
    struct Case {
        const char* What;
        std::vector<TypeASource> As;
        std::vector<TypeBSource> Bs;
        DistKind Expected;
    };
    const Case cases[] = {
        {"uniform dominates: 3 * 0.3 < 1",
         {A("a", 0, 0.3)},
         {B("b", 0, 1, DistKind::Uniform)},
         DistKind::Uniform},
        {"uniform does not dominate: 3 * 0.4 > 1",
         {A("a", 0, 0.4)},
         {B("b", 0, 1, DistKind::Uniform)},
         DistKind::Normal},
        {"type A only, 10 or more observations",
         {A("a", 0, 0.3, 10), A("c", 0, 0.3)},
         {},
         DistKind::Student},
        {"normal B and type A of 20 observations",
         {A("a", 0, 0.3)},
         {B("b", 0, 1)},
         DistKind::Normal},
        {"normal B and type A of 5 observations",
         {A("a", 0, 0.3, 5)},
         {B("b", 0, 1)},
         DistKind::Student},
    };
    const double p = 0.95;
    for (const Case& c : cases) {
        Evaluation e = Eval("", DistKind::None);
        for (const auto& a : c.As) {
            e.AddA(a);
            e.Formula += (e.Formula.empty() ? "" : "+") + a.Name;
        }
        for (const auto& b : c.Bs) {
            e.AddB(b);
            e.Formula += "+" + b.Name;
        }
        CalculateEvaluation(e);
        EXPECT_EQ(e.UsedDistribution, c.Expected) << c.What;
        double k = c.Expected == DistKind::Uniform  ? std::sqrt(3.0) * p
                   : c.Expected == DistKind::Normal ? NormalCoverage(p, kNormalForOutput)
                   : e.EffDegFree == 0              ? NormalCoverage(p, kNormalForStudent)
                                                    : StudentCoverage(e.EffDegFree, p);
        EXPECT_EQ(e.CoverageFactor, k) << c.What;
    }
}

// y = n + b, where n = 2a is a nested evaluation with its own level of confidence.
Evaluation ParentWithNested(TypeBSource nestedSource)
{
    Evaluation nested("", "n", "");
    nested.Formula = "2*a";
    nested.Confidence = 0.9;
    nested.AddB(nestedSource);
    Evaluation parent = Eval("n+b");
    parent.AddB(B("b", 1, 0.3));
    parent.AddC(nested);
    return parent;
}

TEST(Calculation, NestedEvaluationFeedsItsParent)
{
    Evaluation parent = ParentWithNested(B("a", 3, 0.1));
    CalculateEvaluation(parent);
    const Evaluation& nested = *parent.NestedAt(0);
    EXPECT_EQ(nested.Value, 6);
    EXPECT_NEAR(nested.StdUncert, 0.2, 1e-15);
    EXPECT_NEAR(nested.SourcesB[0]->SensCoef, 2, 1e-12);
    EXPECT_EQ(nested.UsedDistribution, DistKind::Normal); // chosen: one normal source
    EXPECT_EQ(nested.CoverageFactor, NormalCoverage(0.9, kNormalForOutput));
    EXPECT_EQ(parent.Value, 7);
    EXPECT_NEAR(nested.SensCoef, 1, 1e-12);
    EXPECT_NEAR(parent.StdUncert, std::sqrt(0.13), 1e-12);
}

// The author's choice stays in the nested evaluation; an automatic one is made anew from
// its sources at every calculation.
TEST(Calculation, NestedEvaluationKeepsItsAuthorsChoice)
{
    Evaluation parent = ParentWithNested(B("a", 3, 0.1, DistKind::Uniform));
    CalculateEvaluation(parent);
    Evaluation& nested = *parent.NestedAt(0);
    EXPECT_EQ(nested.OutDistribution, DistKind::None);
    EXPECT_EQ(nested.UsedDistribution, DistKind::Uniform);

    nested.DeleteSource("a");
    nested.AddB(B("a", 3, 0.1));
    CalculateEvaluation(parent);
    EXPECT_EQ(nested.OutDistribution, DistKind::None);
    EXPECT_EQ(nested.UsedDistribution, DistKind::Normal);
    EXPECT_EQ(nested.CoverageFactor, NormalCoverage(0.9, kNormalForOutput));

    nested.OutDistribution = DistKind::Uniform;
    CalculateEvaluation(parent);
    EXPECT_EQ(nested.OutDistribution, DistKind::Uniform);
    EXPECT_EQ(nested.CoverageFactor, std::sqrt(3.0) * 0.9);
}

// A nested evaluation carries its unrounded nu_eff into its parent whatever distribution it
// chose, so that a linear model gives the same result nested as written out flat.
TEST(Calculation, NestedLinearModelEqualsTheFlatOne)
{
    const std::vector<std::pair<std::string, DoubleArray>> obs = {
        {"a", {10.1, 10.3, 10.2}}, {"b", {5.0, 5.4, 5.3}}, {"c", {2.0, 2.1, 2.6}}};
    Evaluation flat = Observed("a+b+c", obs);
    Evaluation nested = Observed("a+b+c", obs);
    nested.OutName = "N";
    nested.OutDistribution = DistKind::Normal;
    Evaluation parent = Eval("N", DistKind::Student);
    parent.AddC(nested);
    CalculateEvaluation(flat);
    CalculateEvaluation(parent);
    constexpr double kRecomputed = 3.8788410886742808;
    for (const Evaluation* e : {&flat, &parent, parent.NestedAt(0)})
        EXPECT_NEAR(e->UnroundedEffDegFree, kRecomputed, 1e-9);
    EXPECT_NEAR(parent.StdUncert, flat.StdUncert, 1e-12);
    EXPECT_NEAR(flat.StdUncert, 0.22852182001336827, 1e-12);
    EXPECT_EQ(parent.EffDegFree, 4);
    EXPECT_EQ(flat.EffDegFree, 4);
    EXPECT_EQ(parent.CoverageFactor, flat.CoverageFactor);
}

TEST(Calculation, FormulaErrorNamesThePosition)
{
    struct Case {
        bool Ukrainian;
        const char* Parent;
        const char* Nested;
        int Pos;
        const char* Message;
    };
    const Case cases[] = {
        {true, "q", "a", 1,
         "Помилка в формулі(або змінних) моделі на позиції 1. Знайдено не визначений "
         "ідентифікатор(змінну): q. Обчислення не можливе."},
        {false, "n+b)", "a", 4,
         "Ошибка в формуле(или переменных) на позиции 4. Недостаточно открывающих скобок. "
         "Вычисление невозможно."},
        // the nested formula's error passes out of the parent unchanged
        {true, "n+b", "2*a+q", 5,
         "Помилка в формулі(або змінних) моделі на позиції 5. Знайдено не визначений "
         "ідентифікатор(змінну): q. Обчислення не можливе."},
    };
    const bool saved = UkrainianUi;
    for (const Case& c : cases) {
        UkrainianUi = c.Ukrainian;
        Evaluation parent = ParentWithNested(B("a", 3, 0.1));
        parent.Formula = c.Parent;
        parent.NestedAt(0)->Formula = c.Nested;
        try {
            CalculateEvaluation(parent);
            ADD_FAILURE() << c.Parent << " accepted";
        } catch (const FormulaError& e) {
            EXPECT_EQ(e.Pos, c.Pos);
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    UkrainianUi = saved;
}
} // namespace
