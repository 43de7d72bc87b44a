#include "model/calculation_run.h"

#include "model/calculation.h"
#include "model/errors.h"
#include "model/quantiles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tolvanta;

namespace {
// A source whose estimate and standard uncertainty are exactly value and u.
TypeBSource Known(const std::string& name, double value, double u)
{
    TypeBSource b;
    b.Name = name;
    b.Value = value;
    b.StdUncert = u;
    return b;
}

Evaluation Model(const std::string& formula)
{
    Evaluation eval("", "y", "");
    eval.Formula = formula;
    eval.AddB(Known("a", 2, 0.3));
    eval.AddB(Known("b", 1, 0.4));
    return eval;
}
} // namespace

// The settings and the completed matrix reach the engine, and the results are the engine's
// own to the last bit, whatever distribution is asked for.
TEST(CalculationRun, GivesTheEngineResults)
{
    const CalculationSettings cases[] = {
        {0.9545, DistKind::None},
        {0.99, DistKind::Normal},
        {0.9, DistKind::Uniform},
        {0.95, DistKind::Student},
    };
    for (const CalculationSettings& settings : cases) {
        Evaluation run = Model("a*b");
        run.Correlation = {{1, 0.5}};
        RunCalculation(run, settings);

        Evaluation direct = Model("a*b");
        direct.Confidence = settings.Confidence;
        direct.OutDistribution = settings.OutDistribution;
        direct.Correlation = {{1, 0.5}, {0, 0}};
        CalculateEvaluation(direct);

        EXPECT_EQ(run.Confidence, settings.Confidence);
        EXPECT_EQ(run.Correlation, direct.Correlation);
        EXPECT_EQ(run.Value, direct.Value);
        EXPECT_EQ(run.StdUncert, direct.StdUncert);
        EXPECT_EQ(run.CoverageFactor, direct.CoverageFactor);
        EXPECT_EQ(run.EffDegFree, direct.EffDegFree);
        EXPECT_EQ(run.UsedDistribution, direct.UsedDistribution);
    }
}

// The window's engine runs in a worker thread: it is handed the evaluation ready to
// calculate, and its failure passes out with the settings left in place.
TEST(CalculationRun, HandsThePreparedEvaluationToTheEngine)
{
    Evaluation eval = Model("a+b");
    eval.AddC(Evaluation("", "n", ""));
    eval.NestedAt(0)->Confidence = 0.5;
    int calls = 0;
    const CalculationEngine failing = [&](Evaluation& given) {
        ++calls;
        EXPECT_EQ(&given, &eval);
        EXPECT_EQ(given.Confidence, 0.99);
        EXPECT_EQ(given.OutDistribution, DistKind::Student);
        EXPECT_EQ(given.Correlation.size(), 3u);
        EXPECT_EQ(given.NestedAt(0)->Confidence, 0.5);
        throw CancelledError();
    };
    EXPECT_THROW(RunCalculation(eval, {0.99, DistKind::Student}, failing), CancelledError);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(eval.Confidence, 0.99);
    EXPECT_EQ(eval.Value, 0);
}

// An output without a name is refused before anything changes.
TEST(CalculationRun, RefusesAnUnnamedOutput)
{
    Evaluation eval = Model("a+b");
    eval.OutName.clear();
    bool engineRan = false;
    try {
        RunCalculation(eval, {0.99, DistKind::Normal}, [&](Evaluation&) { engineRan = true; });
        FAIL() << "no error";
    } catch (const TolvantaError& error) {
        EXPECT_STREQ(error.what(),
                     "Помилка. У вихідної змінної в формулі моделі повинна бути назва.");
    }
    EXPECT_FALSE(engineRan);
    EXPECT_EQ(eval.Confidence, 0.95);
    EXPECT_TRUE(eval.Correlation.empty());
}

// U = k u_c, the relative uncertainties in percent of the estimate (none for an estimate of
// 0) and the sum of |c_i u_i| the Pareto shares are formed from.
TEST(CalculationRun, SummarizesTheResults)
{
    struct Case {
        double Value, StdUncert, CoverageFactor;
        double Expanded, RelativeStd, RelativeExpanded;
    };
    const Case cases[] = {
        {2, 0.05, 2, 0.1, 2.5, 5},
        {-2, 0.05, 2, 0.1, -2.5, -5},
        {40, 1.5, 1.65, 2.475, 3.75, 6.1875},
        {0, 0.05, 2, 0.1, NAN, NAN},
    };
    for (const Case& c : cases) {
        Evaluation eval = Model("a-b");
        eval.SourcesB[0]->SensCoef = 1;
        eval.SourcesB[1]->SensCoef = -2;
        eval.Value = c.Value;
        eval.StdUncert = c.StdUncert;
        eval.CoverageFactor = c.CoverageFactor;
        const CalculationSummary summary = SummarizeCalculation(eval);
        EXPECT_DOUBLE_EQ(summary.ExpandedUncert, c.Expanded);
        if (std::isnan(c.RelativeStd)) {
            EXPECT_FALSE(std::isfinite(summary.RelativeStdUncert));
            EXPECT_FALSE(std::isfinite(summary.RelativeExpandedUncert));
        } else {
            EXPECT_DOUBLE_EQ(summary.RelativeStdUncert, c.RelativeStd);
            EXPECT_DOUBLE_EQ(summary.RelativeExpandedUncert, c.RelativeExpanded);
        }
        EXPECT_DOUBLE_EQ(summary.ContributionSum, 0.3 + 0.8);
    }
}

// The level of confidence as typed: strictly between 0 and 1, with either decimal separator;
// the bounds and beyond are refused with the results panel's message, a text that is no
// number with the conversion message.
TEST(CalculationRun, ConfidenceLevelAsTyped)
{
    struct Case {
        const char* Text;
        double Level;        // when accepted
        const char* Refusal; // empty when accepted
    };
    const char* range = "Значення рівня довіри повинне бути від 0 до 1!";
    const Case cases[] = {
        {"0.9545", 0.9545, ""}, {"0,99", 0.99, ""},
        {"1e-3", 0.001, ""},    {"1.5", 0, range},
        {"1", 0, range},        {"0", 0, range},
        {"-0.5", 0, range},     {"abc", 0, "abc - не число! Помилка."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            EXPECT_EQ(ConfidenceLevel(c.Text), c.Level);
            EXPECT_STREQ(c.Refusal, "");
        } catch (const TolvantaError& error) {
            EXPECT_STREQ(error.what(), c.Refusal);
        }
    }
}
