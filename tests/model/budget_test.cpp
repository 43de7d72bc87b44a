#include "model/budget.h"
#include "model/calculation.h"
#include "model/calculation_run.h"
#include "model/language.h"
#include "model/sources.h"
#include "tests/model/evaluation_documents.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tolvanta;

namespace {
// y = a + b + V + g with a pre-evaluated and an experimental type A source, a source without
// a unit, a nested evaluation and a calibration source, calculated.
Evaluation Calculated()
{
    Evaluation e("", "y", "мг");
    e.Formula = "a+s+b+V+g";
    e.AddA(MakeTypeA("", "a", "", 0, 0.3, {10.1, 10.3, 10.2}));
    e.AddA(MakeTypeA("", "s", "", 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    e.AddB(MakeTypeB("", "b", "", 0, true, 0, 1, 0, DistKind::Triangular));
    Evaluation nested("", "V", "mL");
    nested.Formula = std::string("t"); // a bare literal trips a false -Wrestrict of GCC 12
    nested.AddB(MakeTypeB("", "t", "mL", 0, true, 2, 0.5, 0, DistKind::Uniform));
    e.AddC(nested);
    e.AddG(MakeTypeG("", "g", "", 0, false, {1.0, 1.2},
                     {{0, 1, 2}, {0.1, 1.0, 2.1}, {-0.1, 1.0, 1.9}}));
    CalculateEvaluation(e);
    return e;
}
} // namespace

TEST(Budget, RowsFollowTheGlobalOrderWithTheirTexts)
{
    Evaluation e = Calculated();
    Budget b = BuildBudget(e, {}, true);
    EXPECT_EQ(b.Header[0], "Змінна");
    EXPECT_EQ(b.Header[6], "Вклад в невизначеність");
    EXPECT_EQ(b.Header[7], "Частка дисперсії, %");
    ASSERT_EQ(b.Rows.size(), 6u); // no correlations row without correlations
    EXPECT_EQ(b.Rows[0], (BudgetRow{"a", "10.20 ", "0.1732 ", "Нормальний", "Безмежність", "1.0",
                                    "0.1732", "2.5"}));
    EXPECT_EQ(b.Rows[1][4], "9");
    EXPECT_EQ(b.Rows[2][3], "Трикутний");
    EXPECT_EQ(b.Rows[3][0], "V");
    EXPECT_EQ(b.Rows[3][1], "2.00 mL");
    EXPECT_EQ(b.Rows[3][3], DistributionName(e.NestedAt(0)->UsedDistribution, true));
    EXPECT_EQ(b.Rows[3][4], "Безмежність");
    EXPECT_EQ(b.Rows[4][4], "4"); // six calibration points less the line's two coefficients
    // Estimates down to the second significant digit of the uncertainty beside them, a
    // coefficient of 1 with two significant digits.
    EXPECT_EQ(b.Rows[5], (BudgetRow{"y", "18.8 мг", "1.097 мг", "", "", "", "", ""}));

    EXPECT_EQ(BuildBudget(e, {}, false).Rows[0][4], "Бесконечность");
    EXPECT_EQ(BudgetHeader(false)[3], "Распределение вероятности.");
}

// Far below the fourth decimal of the default format, and beyond its five integer digits.
TEST(Budget, NanoampereReadsInSignificantDigits)
{
    Evaluation e = test_documents::NanoampereDocument();
    RunCalculation(e, {});
    const Budget b = BuildBudget(e, {}, true);
    ASSERT_EQ(b.Rows.size(), 3u);
    EXPECT_EQ(b.Rows[0], (BudgetRow{"U", "0.0012345 В", "1.2·10⁻⁶ В", "Нормальний", "Безмежність",
                                    "1.0·10⁻⁵", "1.2·10⁻¹¹", "95.9"}));
    EXPECT_EQ(b.Rows[1], (BudgetRow{"R", "100000 Ом", "20 Ом", "Нормальний", "Безмежність",
                                    "-1.2·10⁻¹³", "2.5·10⁻¹²", "4.1"}));
    EXPECT_EQ(b.Rows[2], (BudgetRow{"I", "1.2345·10⁻⁸ А", "1.2·10⁻¹¹ А", "", "", "", "", ""}));
    const BudgetResults r = BuildResults(e, {}, true);
    EXPECT_EQ(r.StdUncert, "1.2·10⁻¹¹ А");
    EXPECT_EQ(r.ExpandedUncert, "2.5·10⁻¹¹ А");
}

// No cell of any budget reads 0 for a non-zero number, nor an exponent form, in any format.
TEST(Budget, NoNonZeroReadsZero)
{
    std::vector<Evaluation> documents;
    documents.push_back(test_documents::NanoampereDocument());
    documents.push_back(test_documents::CorrelatedPairDocument());
    for (Evaluation& e : documents)
        RunCalculation(e, {});
    documents.push_back(Calculated());
    for (const Evaluation& e : documents)
        for (int format = 0; format < 4; ++format) {
            const Budget b = BuildBudget(e, {format, 5, 4, '.', ","}, true);
            for (const BudgetRow& row : b.Rows)
                for (size_t c : {1, 2, 5, 6}) {
                    const std::string cell = row[c].substr(0, row[c].find(' '));
                    EXPECT_NE(cell, "0") << row[0] << " column " << c << " format " << format;
                    EXPECT_NE(cell, "-0") << row[0] << " column " << c;
                    EXPECT_EQ(cell.find('E'), std::string::npos) << cell;
                }
        }
}

// Each source's (c·u)² as a share of u_c²: the shares sum to 100 % without correlations; with
// them the row of the correlations holds the remainder, negative where they lessen u_c.
TEST(Budget, VarianceSharesSumToHundred)
{
    auto sum = [](const VarianceShares& s) {
        double total = s.Correlations.value_or(0);
        for (double x : s.Sources)
            total += x;
        return total;
    };
    Evaluation uncorrelated = Calculated();
    const VarianceShares plain = ShareOfVariance(uncorrelated);
    EXPECT_FALSE(plain.Correlations);
    EXPECT_NEAR(sum(plain), 100, 1e-12);
    const std::vector<SourceRef> sources = GlobalSources(uncorrelated);
    for (size_t i = 0; i < sources.size(); ++i) {
        const double cu = sources[i].SensCoef() * sources[i].StdUncert();
        EXPECT_NEAR(plain.Sources[i], 100 * cu * cu / std::pow(uncorrelated.StdUncert, 2), 1e-9);
    }

    // u(a) = 3e-5, u(b) = 2e-5 in y = a + b: (9, 4, 2·3·2·r) / (13 + 12 r).
    const struct {
        double R;
        std::vector<std::string> Shares; // a, b, correlations
    } cases[] = {
        {0.5, {"47.4", "21.1", "31.6"}},
        {-0.5, {"128.6", "57.1", "-85.7"}},
    };
    for (const auto& c : cases) {
        Evaluation e = test_documents::CorrelatedPairDocument();
        e.Correlation = {{1, c.R}, {c.R, 1}};
        RunCalculation(e, {});
        const VarianceShares shares = ShareOfVariance(e);
        ASSERT_TRUE(shares.Correlations);
        EXPECT_NEAR(sum(shares), 100, 1e-12) << c.R;
        const Budget b = BuildBudget(e, {}, true);
        ASSERT_EQ(b.Rows.size(), 4u);
        EXPECT_EQ(b.Rows[0][7], c.Shares[0]);
        EXPECT_EQ(b.Rows[1][7], c.Shares[1]);
        EXPECT_EQ(b.Rows[2], (BudgetRow{"кореляції", "", "", "", "", "", "", c.Shares[2]}));
        EXPECT_EQ(b.Rows[3][0], "y");
    }

    // No contribution at all: no share can be formed.
    Evaluation zero = test_documents::NanoampereDocument();
    RunCalculation(zero, {});
    for (const SourceRef& s : GlobalSources(zero))
        s.SensCoef() = 0;
    EXPECT_EQ(BuildBudget(zero, {}, true).Rows[0][7], "");
}

TEST(Budget, PercentagesKeepOneDecimal)
{
    const std::pair<double, const char*> cases[] = {
        {50, "50.0"},   {100.0 / 6, "16.7"}, {0.25, "0.2"},    // halves to even
        {0.04, "0.04"}, {-0.03, "-0.03"},    {4e-7, "4·10⁻⁷"}, // not 0, though below 0.05
        {0, "0.0"},     {-85.71, "-85.7"},   {std::nan(""), ""},
    };
    for (auto [percent, text] : cases)
        EXPECT_EQ(PercentText(percent, '.'), text) << percent;
    EXPECT_EQ(PercentText(16.66, ','), "16,7");
}

TEST(Budget, RelativeUncertaintiesRoundToTwoDecimals)
{
    EXPECT_EQ(RelativeText(100 * 0.05 / 2, '.', true), "2.5%");
    EXPECT_EQ(RelativeText(100 * 0.05 / -2, ',', true), "-2,5%");
    EXPECT_EQ(RelativeText(0.125, '.', true), "0.12%"); // halves to even
    EXPECT_EQ(RelativeText(100 * 0.05 / 0.0, '.', true), "Неможливо обчислити");
    EXPECT_EQ(RelativeText(100 * 0.0 / 0.0, '.', true), "Неможливо обчислити");
}

TEST(Budget, SmallRelativeUncertaintiesKeepTwoSignificantDigits)
{
    const std::pair<double, const char*> cases[] = {
        {100 * 0.05852625 / 10000.025, "0.00059%"}, // the weighing example, once "0%"
        {0.0581, "0.058%"},
        {-0.00404, "-0.004%"},
        {0.0999, "0.1%"},
        {0.1049, "0.1%"}, // from 0.1 % on, two decimals again
        {0, "0%"},
    };
    for (auto [percent, text] : cases)
        EXPECT_EQ(RelativeText(percent, '.', true), text) << percent;
    EXPECT_EQ(RelativeText(0.000586, ',', true), "0,00059%");
}

TEST(Budget, ResultsShowDegreesOfFreedomAsTheWindowDoes)
{
    Evaluation e("", "y", "g");
    e.StdUncert = 0.05;
    e.Value = 2;
    e.CoverageFactor = 2;
    e.UsedDistribution = DistKind::Normal;
    BudgetResults r = BuildResults(e, {}, true);
    EXPECT_EQ(r.ExpandedUncert, "0.10 g");
    EXPECT_EQ(r.RelativeExpandedUncert, "5%");
    EXPECT_FALSE(r.EffDegFree);
    EXPECT_NE(r.DistributionSentence.find("нормального"), std::string::npos);
    e.UsedDistribution = DistKind::Student;
    EXPECT_EQ(BuildResults(e, {}, true).EffDegFree, "Безмежність");
    e.EffDegFree = 12;
    EXPECT_EQ(BuildResults(e, {}, true).EffDegFree, "12");
    e.UsedDistribution = DistKind::Triangular; // no sentence: the window keeps its text
    EXPECT_EQ(BuildResults(e, {}, true).DistributionSentence, "");

    // Without sources nothing has finite degrees of freedom.
    EXPECT_EQ(r.WelchSatterthwaite, "Безмежність");
    EXPECT_EQ(r.Statement, "y = (2.00 ± 0.10) g, k = 2.00, p = 0.95");
    EXPECT_EQ(BuildResults(e, {2, 5, 4, ',', " "}, true).Statement,
              "y = (2,00 ± 0,10) g, k = 2,00, p = 0,95");
}
