#include "model/result_statement.h"

#include "model/calculation.h"
#include "model/language.h"
#include "model/sources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tolvanta;

namespace {

// An evaluation holding results as a calculation leaves them; U = k u_c with k = 2 unless
// given, so that U is exactly the value written.
Evaluation Results(const char* name, const char* unit, double y, double expanded, double k = 2,
                   double p = 0.9545)
{
    Evaluation e("", name, unit);
    e.Value = y;
    e.CoverageFactor = k;
    e.StdUncert = expanded / k;
    e.Confidence = p;
    return e;
}

struct StatementCase {
    Evaluation Eval;
    char Separator;
    const char* Expected;
};

// P = V^2/(R + dR): the voltage from five readings dominates, the resistance has a normal
// certificate value and a uniform drift, so the automatic choice takes the normal
// distribution although nu_eff is near four.
Evaluation Wattage(std::vector<double> readings, DistKind output = DistKind::None)
{
    Evaluation e("", "P", "Вт");
    e.Formula = "V^2/(R+dR)";
    e.AddA(MakeTypeA("", "V", "V", 0, 0, readings));
    e.AddB(MakeTypeB("", "R", "Ohm", 0, true, 0.9545, 100, 0.4, DistKind::Normal));
    e.AddB(MakeTypeB("", "dR", "Ohm", 0, true, 0, 0.32, 0, DistKind::Uniform));
    e.Confidence = 0.9545;
    e.OutDistribution = output;
    CalculateEvaluation(e);
    return e;
}

const std::vector<double> kFiveReadings = {10.0, 10.1, 9.9, 10.2, 9.8};

} // namespace

TEST(ResultStatement, RoundsUToTwoDigitsAndTheEstimateToItsPlace)
{
    const StatementCase cases[] = {
        // the weighing example
        {Results("m_X", "г", 10000.025, 0.0585), '.',
         "m_X = (10000.025 ± 0.059) г, k = 2.00, p = 0.9545"},
        {Results("m_X", "г", 10000.025, 0.05852625271685365), ',',
         "m_X = (10000,025 ± 0,059) г, k = 2,00, p = 0,9545"},
        {Results("r", "мг/дм2", 0.015085, 0.0014133), '.',
         "r = (0.0151 ± 0.0014) мг/дм2, k = 2.00, p = 0.9545"},
        // U rounding up to a new leading digit keeps two digits: 0.10, not 0.1 or 0.100
        {Results("y", "g", 1.23456, 0.0996), '.', "y = (1.23 ± 0.10) g, k = 2.00, p = 0.9545"},
        // the estimate carrying into a new digit keeps U's place
        {Results("y", "g", 9.99996, 0.0012), '.', "y = (10.0000 ± 0.0012) g, k = 2.00, p = 0.9545"},
        {Results("y", "g", -2.345678, 0.0123), '.', "y = (-2.346 ± 0.012) g, k = 2.00, p = 0.9545"},
        {Results("y", "g", -0.0004, 0.12), '.', "y = (0.00 ± 0.12) g, k = 2.00, p = 0.9545"},
        {Results("y", "g", 0, 0.012), '.', "y = (0.000 ± 0.012) g, k = 2.00, p = 0.9545"},
        // without a unit nothing needs the parentheses
        {Results("y", "", 0.015085, 0.0014133), '.', "y = 0.0151 ± 0.0014, k = 2.00, p = 0.9545"},
        // U = 0: the estimate as it stands
        {Results("y", "g", 10.2, 0), '.', "y = (10.2 ± 0) g, k = 2.00, p = 0.9545"},
        {Results("y", "g", 0, 0), '.', "y = (0 ± 0) g, k = 2.00, p = 0.9545"},
        {Results("y", "g", 1.5e-7, 0), '.', "y = (1.5 ± 0)·10⁻⁷ g, k = 2.00, p = 0.9545"},
        // small and large magnitudes share a power of ten once fixed notation fills with zeros
        {Results("y", "g", 1.234e-5, 5.6e-7), '.',
         "y = (1.234 ± 0.056)·10⁻⁵ g, k = 2.00, p = 0.9545"},
        {Results("y", "", -1.234e-5, 5.6e-7), ',',
         "y = (-1,234 ± 0,056)·10⁻⁵, k = 2,00, p = 0,9545"},
        {Results("y", "g", 0.00123, 0.00056), '.',
         "y = (0.00123 ± 0.00056) g, k = 2.00, p = 0.9545"},
        {Results("y", "g", 1234567, 5600), '.', "y = (1234600 ± 5600) g, k = 2.00, p = 0.9545"},
        {Results("y", "g", 1.2345678e9, 5.6e5), '.',
         "y = (1.23457 ± 0.00056)·10⁹ g, k = 2.00, p = 0.9545"},
        // k to two decimals, halves away from zero as written; p as the confidence is shown
        {Results("y", "g", 2, 0.33, 1.645, 0.9), '.', "y = (2.00 ± 0.33) g, k = 1.65, p = 0.9"},
        {Results("y", "g", 2, 0.33, 2.0001, 0.95), '.', "y = (2.00 ± 0.33) g, k = 2.00, p = 0.95"},
        // nothing to state
        {Results("y", "g", std::nan(""), 0.1), '.', ""},
        {Results("y", "g", 1, std::numeric_limits<double>::infinity()), '.', ""},
    };
    for (const StatementCase& c : cases)
        EXPECT_EQ(ResultStatement(c.Eval, c.Separator), c.Expected)
            << c.Eval.Value << " ± " << c.Eval.CoverageFactor * c.Eval.StdUncert;
}

TEST(WelchSatterthwaite, CountsDegreesOfFreedomAsTheEngineDoes)
{
    // Under Student's distribution the engine rounds the same nu_eff to its degrees.
    auto engineDegrees = [](Evaluation e) {
        e.OutDistribution = DistKind::Student;
        CalculateEvaluation(e);
        return e.EffDegFree;
    };
    const Evaluation power = Wattage(kFiveReadings);
    ASSERT_TRUE(WelchSatterthwaite(power));
    EXPECT_NEAR(*WelchSatterthwaite(power), 4.30, 0.005);
    EXPECT_EQ(engineDegrees(power), 4);

    // Every kind of source with finite degrees of freedom: given for type B, counted for
    // type A, the fit's residual ones for calibration, the nested evaluation's own (one type A
    // source of four observations); a type A source with a known standard deviation adds
    // nothing.
    Evaluation e("", "y", "");
    e.Formula = "a+s+b+V+g";
    e.AddA(MakeTypeA("", "a", "", 0, 0, {10.1, 10.3, 10.2}));
    e.AddA(MakeTypeA("", "s", "", 0, 0.3, {1, 2, 3}));
    e.AddB(MakeTypeB("", "b", "", 3, true, 0, 0.2, 0, DistKind::Triangular));
    Evaluation nested("", "V", "");
    nested.Formula = std::string("t");
    nested.AddA(MakeTypeA("", "t", "", 0, 0, {2.0, 2.1, 1.8, 2.2}));
    nested.OutDistribution = DistKind::Student;
    e.AddC(nested);
    e.AddG(MakeTypeG("", "g", "", 0, false, {1.0, 1.2},
                     {{0, 1, 2}, {0.1, 1.0, 2.1}, {-0.1, 1.0, 1.9}}));
    e.OutDistribution = DistKind::Student;
    CalculateEvaluation(e);
    double sum = 0;
    const std::pair<double, double> terms[] = {
        {e.SourcesA[0]->SensCoef * e.SourcesA[0]->StdUncert, 2},
        {e.SourcesB[0]->SensCoef * e.SourcesB[0]->StdUncert, 3},
        {e.SourcesC[0]->SensCoef * e.SourcesC[0]->StdUncert, 3},
        {e.SourcesG[0]->SensCoef * e.SourcesG[0]->StdUncert, 4},
    };
    for (auto [w, nu] : terms)
        sum += std::pow(w, 4) / nu;
    ASSERT_TRUE(WelchSatterthwaite(e));
    EXPECT_NEAR(*WelchSatterthwaite(e), std::pow(e.StdUncert, 4) / sum, 1e-9);
    EXPECT_EQ(e.EffDegFree, std::int32_t(std::nearbyint(*WelchSatterthwaite(e))));

    // Only infinite degrees of freedom: none to give.
    Evaluation weighing("", "m", "");
    weighing.Formula = "a+b";
    weighing.AddA(MakeTypeA("", "a", "", 0, 0.01, {5, 5}));
    weighing.AddB(MakeTypeB("", "b", "", 0, true, 0, 0.1, 0, DistKind::Uniform));
    CalculateEvaluation(weighing);
    EXPECT_FALSE(WelchSatterthwaite(weighing));

    // Fourth powers beyond the range of a double still give the ratio.
    Evaluation huge("", "y", "");
    huge.Formula = "a";
    huge.AddA(MakeTypeA("", "a", "", 0, 0, {1e100, 3e100, 2e100}));
    huge.OutDistribution = DistKind::Normal;
    CalculateEvaluation(huge);
    ASSERT_TRUE(WelchSatterthwaite(huge));
    EXPECT_NEAR(*WelchSatterthwaite(huge), 2, 1e-9);
}

TEST(WelchSatterthwaite, TextHasOneDecimalOrTheInfinityText)
{
    const std::pair<std::optional<double>, const char*> cases[] = {
        {4.3027, "4.3"}, {12.0, "12"},        {268873.64, "268873.6"},       {4.25, "4.3"},
        {0.04, "0"},     {9.04e8, "9.0·10⁸"}, {std::nullopt, "Безмежність"},
    };
    for (auto [nu, text] : cases)
        EXPECT_EQ(EffDegFreeText(nu, '.', true), text) << nu.value_or(-1);
    EXPECT_EQ(EffDegFreeText(4.3027, ',', true), "4,3");
}

// Correlated sources named with the nu their group was taken with; only a group whose
// members' nu differ is called an approximation, and a group of infinite nu has no note.
TEST(WelchSatterthwaite, GroupNotesSayHowTheirDegreesWereTaken)
{
    auto calculated = [](std::vector<std::pair<int, double>> sources, const DoubleMatrix& r) {
        Evaluation e("", "y", "");
        e.Formula = "a+b+c";
        const char* names[] = {"a", "b", "c"};
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const auto [n, sd] = sources[i];
            DoubleArray obs(n, 1.0);
            obs[0] = 2;
            e.AddA(MakeTypeA("", names[i], "", 0, sd, obs));
        }
        e.Correlation = r;
        e.OutDistribution = DistKind::Student;
        CalculateEvaluation(e);
        return e;
    };
    const DoubleMatrix ab = {{1, 0.5, 0}, {0.5, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(CorrelatedGroupNotes(calculated({{5, 0}, {5, 0}, {3, 0}}, ab), '.', true),
              std::vector<std::string>{
                  "Корельовані джерела a, b взято у формулу Велча–Саттертвейта однією групою з "
                  "їхнім спільним числом ступенів свободи ν = 4."});
    EXPECT_EQ(CorrelatedGroupNotes(calculated({{5, 0}, {10, 0}, {3, 0}}, ab), ',', false),
              std::vector<std::string>{
                  "Коррелированные источники a, b взяты в формулу Велча–Саттертуэйта одной "
                  "группой с наименьшим из их чисел степеней свободы, ν = 4; это приближение в "
                  "сторону более широкого интервала."});
    EXPECT_TRUE(CorrelatedGroupNotes(calculated({{5, 0.3}, {5, 0.3}, {3, 0}}, ab), '.', true).empty());
    EXPECT_TRUE(CorrelatedGroupNotes(calculated({{5, 0}, {5, 0}, {3, 0}}, {}), '.', true).empty());
}

TEST(CoverageCheck, WarnsWhenTheAutomaticFactorIgnoresFewDegreesOfFreedom)
{
    const Evaluation power = Wattage(kFiveReadings);
    ASSERT_EQ(power.UsedDistribution, DistKind::Normal);
    const CoverageCheck check = CheckCoverageFactor(power, true);
    EXPECT_TRUE(check.Warn);
    ASSERT_TRUE(check.StudentFactor && check.StudentExpanded);
    // Student's factor is the very one the engine uses at the rounded nu_eff.
    EXPECT_EQ(*check.StudentFactor, Wattage(kFiveReadings, DistKind::Student).CoverageFactor);
    EXPECT_NEAR(*check.StudentFactor, 2.87, 0.005);
    EXPECT_DOUBLE_EQ(*check.StudentExpanded, *check.StudentFactor * power.StdUncert);
    EXPECT_EQ(CoverageWarning(power, check, '.', true),
              "Увага: ефективне число ступенів свободи мале (ν_eff ≈ 4.3): автоматично обрано "
              "k = 2.00, а за розподілом Ст'юдента k = 2.87 і U = 0.041 Вт.");
    EXPECT_EQ(CoverageWarning(power, check, ',', false),
              "Внимание: эффективное число степеней свободы мало (ν_eff ≈ 4,3): автоматически "
              "выбран k = 2,00, а по распределению Стьюдента k = 2,87 и U = 0,041 Вт.");

    // Thirty readings bring nu_eff high enough; a chosen distribution is the user's call;
    // Student's own factor needs no check.
    std::vector<double> thirty;
    for (int i = 0; i < 30; ++i)
        thirty.push_back(kFiveReadings[i % 5]);
    struct Quiet {
        Evaluation Eval;
        bool Automatic;
    };
    const Quiet quiet[] = {
        {Wattage(thirty), true},
        {Wattage(kFiveReadings, DistKind::Normal), false},
        {Wattage(kFiveReadings, DistKind::Student), false},
    };
    for (const Quiet& q : quiet) {
        const CoverageCheck c = CheckCoverageFactor(q.Eval, q.Automatic);
        EXPECT_FALSE(c.Warn) << int(q.Eval.UsedDistribution);
        EXPECT_EQ(CoverageWarning(q.Eval, c, '.', true), "");
        EXPECT_TRUE(c.EffDegFree); // shown whatever the distribution
    }
    EXPECT_FALSE(CheckCoverageFactor(quiet[1].Eval, false).StudentFactor);
}

TEST(CoverageCheck, UniformFactorIsQuestionedOnlyForFewDegreesOfFreedom)
{
    // One uniform source outweighs the rest: the automatic choice is uniform, whose factor
    // is far from Student's even at infinite degrees of freedom.
    auto dominated = [](std::int32_t degFree) {
        Evaluation e("", "y", "mm");
        e.Formula = "a+b";
        e.AddB(MakeTypeB("", "a", "mm", degFree, true, 0, 1, 0, DistKind::Uniform));
        e.AddB(MakeTypeB("", "b", "mm", 0, true, 0.9545, 0, 0.05, DistKind::Normal));
        CalculateEvaluation(e);
        return e;
    };
    const Evaluation infinite = dominated(0);
    ASSERT_EQ(infinite.UsedDistribution, DistKind::Uniform);
    EXPECT_FALSE(CheckCoverageFactor(infinite, true).Warn);
    const Evaluation two = dominated(2);
    ASSERT_EQ(two.UsedDistribution, DistKind::Uniform);
    const CoverageCheck check = CheckCoverageFactor(two, true);
    EXPECT_TRUE(check.Warn);
    EXPECT_GT(*check.StudentFactor, 4);
}
