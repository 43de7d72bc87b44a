#include "model/calculation.h"
#include "model/language.h"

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
        EXPECT_EQ(e.OutDistribution, DistKind::Student);
    }
}

TEST(Calculation, GivenOutputDistribution)
{
    struct Case {
        DistKind Dist;
        double Coverage;
        int EffDegFree;
    };
    const Case cases[] = {
        {DistKind::Normal, NormalCoverage(0.95, kNormalForOutput), 0},
        {DistKind::Uniform, std::sqrt(3.0) * 0.95, 0},
        {DistKind::UShaped, 9, 7}, // names no output distribution: nothing changes
    };
    for (const Case& c : cases) {
        Evaluation e = Eval("a", c.Dist);
        e.AddA(A("a", 1, 0.3, 5));
        e.CoverageFactor = 9;
        e.EffDegFree = 7;
        CalculateEvaluation(e);
        EXPECT_EQ(e.CoverageFactor, c.Coverage) << int(c.Dist);
        EXPECT_EQ(e.EffDegFree, c.EffDegFree);
        EXPECT_EQ(e.OutDistribution, c.Dist);
        EXPECT_NEAR(e.StdUncert, 0.3, 1e-15);
    }
}

// Two sources whose contributions and degrees of freedom give effective degrees of freedom
// of exactly 2.5, 3.5 and 0.357.
TEST(Calculation, EffectiveDegreesOfFreedomRoundHalfToEven)
{
    struct Case {
        double R;
        int Dof1, Dof2;
        int Expected;
    };
    const Case cases[] = {{-0.5, 3, 15, 2}, {-0.5, 4, 28, 4}, {-0.75, 2, 5, 1}};
    for (const Case& c : cases) {
        Evaluation e = Eval("a+b", DistKind::Student);
        e.AddA(A("a", 0, 0.25, 20, c.Dof1));
        e.AddA(A("b", 0, 0.25, 20, c.Dof2));
        e.Correlation = {{1, c.R}, {c.R, 1}};
        CalculateEvaluation(e);
        EXPECT_EQ(e.EffDegFree, c.Expected) << "dof " << c.Dof1 << ", " << c.Dof2;
        EXPECT_EQ(e.CoverageFactor, StudentCoverage(c.Expected, 0.95));
        EXPECT_EQ(e.OutDistribution, DistKind::Student);
    }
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

TEST(Calculation, CalibrationWithOneSampleResultDividesByZeroUnderStudent)
{
    Evaluation e = Eval("g", DistKind::Student);
    CalibrationSource g;
    g.Name = "g";
    g.Value = 1;
    g.StdUncert = 0.1;
    g.SampleCount = 1;
    e.AddG(g);
    try {
        CalculateEvaluation(e);
        FAIL() << "no error";
    } catch (const MathError& err) {
        EXPECT_EQ(err.kind(), MathError::Kind::DivideByZero);
    }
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
        EXPECT_EQ(e.OutDistribution, c.Expected) << c.What;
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
    EXPECT_EQ(nested.OutDistribution, DistKind::Normal); // chosen: one normal source
    EXPECT_EQ(nested.CoverageFactor, NormalCoverage(0.9, kNormalForOutput));
    EXPECT_EQ(parent.Value, 7);
    EXPECT_NEAR(nested.SensCoef, 1, 1e-12);
    EXPECT_NEAR(parent.StdUncert, std::sqrt(0.13), 1e-12);
}

TEST(Calculation, NestedEvaluationKeepsItsFirstChoice)
{
    Evaluation parent = ParentWithNested(B("a", 3, 0.1, DistKind::Uniform));
    CalculateEvaluation(parent);
    Evaluation& nested = *parent.NestedAt(0);
    EXPECT_EQ(nested.OutDistribution, DistKind::Uniform);

    // A normal source now, but the choice made stays until someone resets it.
    nested.DeleteSource("a");
    nested.AddB(B("a", 3, 0.1));
    CalculateEvaluation(parent);
    EXPECT_EQ(nested.OutDistribution, DistKind::Uniform);
    EXPECT_EQ(nested.CoverageFactor, std::sqrt(3.0) * 0.9);

    nested.OutDistribution = DistKind::None;
    CalculateEvaluation(parent);
    EXPECT_EQ(nested.OutDistribution, DistKind::Normal);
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
