// What the results window and the report show of a Monte Carlo run: the table beside the
// GUM result, its text for the clipboard, the GUM's curve over the histogram, and which run
// belongs to which evaluation.

#include "model/language.h"
#include "model/monte_carlo.h"
#include "model/monte_carlo_record.h"
#include "model/monte_carlo_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace tolvanta;

namespace {

TypeBSource B(const char* name, double value, double u, DistKind dist = DistKind::Normal)
{
    TypeBSource b;
    b.Name = name;
    b.Unit = "мг";
    b.Value = value;
    b.StdUncert = u;
    b.Distribution = dist;
    return b;
}

// The mass calibration of JCGM 101 9.3, in mg and kg/m^3: a GUM result far from validated.
Evaluation MassCalibration()
{
    Evaluation e("", "dm", "мг");
    e.Formula = "(mRc+dmRc)*(1+(ra-1.2)*(1/rW-1/rR))-100000";
    e.AddB(B("mRc", 100000, 0.050));
    e.AddB(B("dmRc", 1.234, 0.020));
    e.AddB(B("ra", 1.20, 0.10 / std::sqrt(3.0), DistKind::Uniform));
    e.AddB(B("rW", 8e3, 1e3 / std::sqrt(3.0), DistKind::Uniform));
    e.AddB(B("rR", 8.00e3, 0.05e3 / std::sqrt(3.0), DistKind::Uniform));
    return e;
}

MonteCarloResults RunSeeded(const Evaluation& eval, std::uint64_t trials = 20000)
{
    MonteCarloSettings settings;
    settings.Trials = trials;
    settings.Seed = 11;
    return RunMonteCarlo(eval, settings);
}

const MonteCarloRow& RowNamed(const MonteCarloTable& table, const std::string& caption)
{
    for (const MonteCarloRow& row : table.Rows)
        if (row[0] == caption)
            return row;
    static const MonteCarloRow none;
    ADD_FAILURE() << "no row " << caption;
    return none;
}

} // namespace

// The figures of both methods side by side with the unit; a figure one method lacks leaves
// its cell empty; the tolerances in full even where the display format has fewer decimals.
TEST(MonteCarloTable, FiguresOfBothMethodsSideBySide)
{
    const Evaluation eval = MassCalibration();
    const MonteCarloResults r = RunSeeded(eval);
    const NumberFormat twoDecimals{2, 5, 2, ',', " "};
    const MonteCarloTable t = BuildMonteCarloTable(eval, r, twoDecimals, true);
    // Estimates and interval ends down to the uncertainty of their method, uncertainties and
    // differences to two significant digits.
    auto estimate = [&](double x, double u) { return FormatEstimate(x, u, twoDecimals) + " мг"; };
    auto uncertainty = [&](double x) { return FormatUncertainty(x, twoDecimals) + " мг"; };

    EXPECT_EQ(t.Header, (MonteCarloRow{"Величина", "Метод Монте-Карло", "GUM"}));
    const struct {
        const char* Caption;
        std::string MonteCarlo, Gum;
    } expected[] = {
        {"Кількість випробувань M", "20000", ""},
        {"Невдалих випробувань", "0", ""},
        {"Початкове число генератора", "11", ""},
        {"Рівень довіри p", "0,95", "0,95"},
        {"Оцінка y", estimate(r.Value, r.StdUncert), estimate(r.Gum.Value, r.Gum.StdUncert)},
        {"Стандартна невизначеність u(y)", uncertainty(r.StdUncert), uncertainty(r.Gum.StdUncert)},
        {"Розподіл вихідної величини", "", "Нормальний"},
        {"Коефіцієнт охоплення k", "", "1,96"},
        {"Симетричний інтервал: нижня межа", estimate(r.Symmetric.Low, r.StdUncert),
         estimate(r.Gum.Value - r.Gum.ExpandedUncert, r.Gum.StdUncert)},
        {"Найкоротший інтервал: верхня межа", estimate(r.Shortest.High, r.StdUncert), ""},
        {"Числовий допуск δ (2 значущі цифри u)", "0,0005 мг", "0,0005 мг"},
        {"d_high", "", uncertainty(r.Gum.DHigh)},
    };
    for (const auto& row : expected)
        EXPECT_EQ(RowNamed(t, row.Caption), (MonteCarloRow{row.Caption, row.MonteCarlo, row.Gum}));
    EXPECT_EQ(t.Verdict, "Результат GUM не підтверджено методом Монте-Карло: d_low або d_high "
                         "перевищує допуск.");
}

TEST(MonteCarloTable, VerdictInBothLanguages)
{
    MonteCarloResults r;
    r.Gum.Available = true;
    const struct {
        bool Ukrainian, Validated;
        const char* Verdict;
    } cases[] = {
        {true, true,
         "Результат GUM підтверджено методом Монте-Карло: d_low і d_high не перевищують "
         "допуску."},
        {false, true,
         "Результат GUM подтвержден методом Монте-Карло: d_low и d_high не превышают допуска."},
        {false, false,
         "Результат GUM не подтвержден методом Монте-Карло: d_low или d_high превышает допуск."},
    };
    for (const auto& c : cases) {
        r.Gum.Validated = c.Validated;
        EXPECT_EQ(ValidationVerdict(r, c.Ukrainian), c.Verdict);
    }
    const MonteCarloTable t = BuildMonteCarloTable(MassCalibration(), r, {}, false);
    EXPECT_EQ(t.Rows.front()[0], "Количество испытаний M");
}

// Without a GUM result nothing is set against the Monte Carlo figures: no GUM cell, no
// verdict; the notes say why, in the language of the table, whatever ran the trials.
TEST(MonteCarloTable, WithoutGumResultOnlyTheMonteCarloColumn)
{
    MonteCarloResults r = RunSeeded(MassCalibration(), 1000);
    r.Gum = {};
    r.Notes = {{MessageCode::GumNotCalculated, {MessageCode::DivideByZero}}};
    const MonteCarloTable t = BuildMonteCarloTable(MassCalibration(), r, {}, true);
    for (const MonteCarloRow& row : t.Rows)
        EXPECT_EQ(row[2], "") << row[0];
    EXPECT_EQ(RowNamed(t, "Оцінка y")[1], FormatValue(r.Value, {}) + " мг");
    EXPECT_EQ(t.Verdict, "");
    EXPECT_EQ(t.Notes, std::vector<std::string>{"Результат GUM не обчислено, тож порівняння з "
                                                "ним немає: Ділення на нуль при операції з "
                                                "плаваючою комою"});
    EXPECT_EQ(BuildMonteCarloTable(MassCalibration(), r, {}, false).Notes,
              std::vector<std::string>{"Результат GUM не вычислен, поэтому сравнения с ним нет: "
                                       "Деление на ноль при операции с плавающей точкой"});
}

TEST(MonteCarloTable, TextHasTabSeparatedRowsThenVerdictAndNotes)
{
    MonteCarloTable t;
    t.Header = {"Величина", "Метод Монте-Карло", "GUM"};
    t.Rows = {{"Оцінка y", "1.2 мг", "1.3 мг"}, {"d_low", "", "0.04 мг"}};
    t.Verdict = "Не підтверджено.";
    t.Notes = {"Перша примітка.", "Друга."};
    EXPECT_EQ(MonteCarloTableText(t), "Величина\tМетод Монте-Карло\tGUM\n"
                                      "Оцінка y\t1.2 мг\t1.3 мг\n"
                                      "d_low\t\t0.04 мг\n"
                                      "\n"
                                      "Не підтверджено.\n"
                                      "Перша примітка.\n"
                                      "Друга.\n");
    t.Verdict.clear();
    t.Notes.clear();
    EXPECT_EQ(MonteCarloTableText(t), "Величина\tМетод Монте-Карло\tGUM\n"
                                      "Оцінка y\t1.2 мг\t1.3 мг\n"
                                      "d_low\t\t0.04 мг\n");
}

// The curve drawn over the histogram is a density of the distribution the GUM's coverage
// factor rests on: it integrates to one and has that distribution's height at the estimate.
TEST(MonteCarloTable, GumDensityOfTheDistributionChosen)
{
    const double u = 0.25, y = 10;
    const struct {
        DistKind Kind;
        std::int32_t Nu;
        double PeakTimesU;
        const char* Name;
    } cases[] = {
        {DistKind::Normal, 0, 1 / std::sqrt(2 * std::numbers::pi), "Нормальний"},
        {DistKind::Student, 0, 1 / std::sqrt(2 * std::numbers::pi),
         "Розподіл Ст'юдента, ν_eff = ∞"},
        {DistKind::Student, 3, 2 / (std::numbers::pi * std::sqrt(3.0)),
         "Розподіл Ст'юдента, ν_eff = 3"},
        {DistKind::Student, 1, 1 / std::numbers::pi, "Розподіл Ст'юдента, ν_eff = 1"},
        {DistKind::Uniform, 0, 1 / (2 * std::sqrt(3.0)), "Рівномірний"},
    };
    for (const auto& c : cases) {
        GumComparison g;
        g.Available = true;
        g.Value = y;
        g.StdUncert = u;
        g.OutDistribution = c.Kind;
        g.EffDegFree = c.Nu;
        EXPECT_EQ(GumDistributionName(g, true), c.Name);
        EXPECT_NEAR(GumDensity(g, y) * u, c.PeakTimesU, 1e-12) << c.Name;
        // The tails beyond the reach, and the uniform's edges between two steps, leave out
        // less than the tolerance.
        const double reach = c.Nu == 1 ? 2000 * u : 40 * u, step = u / 1000;
        double area = 0;
        for (double x = y - reach; x < y + reach; x += step)
            area += GumDensity(g, x + step / 2) * step;
        EXPECT_NEAR(area, 1, c.Nu == 1 ? 1e-3 : 1e-4) << c.Name;
        EXPECT_EQ(GumDensity(g, y + 0.3), GumDensity(g, y - 0.3)) << c.Name;
    }

    GumComparison none;
    none.StdUncert = u;
    none.OutDistribution = DistKind::Normal;
    EXPECT_EQ(GumDensity(none, 0), 0);
    EXPECT_EQ(GumDistributionName(none, true), "");
    GumComparison triangular = none;
    triangular.Available = true;
    triangular.OutDistribution = DistKind::Triangular; // names no output distribution
    EXPECT_EQ(GumDensity(triangular, 0), 0);
    EXPECT_EQ(GumDistributionName(triangular, true), "");
}

// A run belongs to its evaluation while the inputs of the trials stay as they were run.
TEST(MonteCarloRecord, KeepsARunWhileTheInputsStay)
{
    Evaluation eval = MassCalibration();
    Evaluation other = MassCalibration();
    MonteCarloRecord record;
    EXPECT_EQ(record.Find(eval), nullptr);
    MonteCarloResults r;
    r.Seed = 5;
    record.Keep(eval, r);
    ASSERT_NE(record.Find(eval), nullptr);
    EXPECT_EQ(record.Find(eval)->Seed, 5u);
    EXPECT_EQ(record.Find(other), nullptr);

    using Change = void (*)(Evaluation&);
    const struct {
        const char* What;
        Change Apply;
        bool Kept;
    } changes[] = {
        {"description", [](Evaluation& e) { e.Description = "new"; }, true},
        {"model description", [](Evaluation& e) { e.ModelDescription = "new"; }, true},
        {"choice of the output distribution",
         [](Evaluation& e) { e.OutDistribution = DistKind::Uniform; }, true},
        {"formula", [](Evaluation& e) { e.Formula += "+0"; }, false},
        {"level of confidence", [](Evaluation& e) { e.Confidence = 0.99; }, false},
        {"source", [](Evaluation& e) { std::get<Bounds>(e.SourcesB[0]->Range).Lower = 0.2; }, false},
        {"unit", [](Evaluation& e) { e.OutUnit = "г"; }, false},
    };
    for (const auto& change : changes) {
        Evaluation shown = eval;
        change.Apply(shown);
        EXPECT_EQ(record.Find(eval, shown) != nullptr, change.Kept) << change.What;
    }
    eval.Formula += "*1";
    EXPECT_EQ(record.Find(eval), nullptr);
    record.Keep(eval, r);
    EXPECT_NE(record.Find(eval), nullptr);
    record.Clear();
    EXPECT_EQ(record.Find(eval), nullptr);
}
