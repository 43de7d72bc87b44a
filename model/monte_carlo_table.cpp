/*
 * Sets a Monte Carlo run beside the GUM result of one evaluation for display. BuildMonteCarloTable
 * fills three-cell rows through local formatters that add the output's unit and blank the GUM
 * column when no GUM result exists, then attaches the verdict from ValidationVerdict and the run's
 * notes. MonteCarloTableText flattens that table to tab-separated lines. GumDensity and
 * GumDistributionName describe the same GUM output distribution: the name is empty for exactly the
 * kinds whose density is zero everywhere.
 */
#include "model/monte_carlo_table.h"

#include "model/budget.h"
#include "model/language.h"

#include <cmath>
#include <numbers>

namespace tolvanta {

namespace {

std::string WithUnit(const std::string& number, const std::string& unit)
{
    // With an empty unit no trailing space is left after the number.
    return unit.empty() ? number : number + " " + unit;
}

} // namespace

std::string ValidationVerdict(const MonteCarloResults& r, bool ukrainian)
{
    // Without a GUM result there is nothing to validate, so the table's verdict line is dropped.
    if (!r.Gum.Available)
        return {};
    return r.Gum.Validated
               ? Msg(ukrainian, "Результат GUM підтверджено методом Монте-Карло: d_low і d_high не "
                     "перевищують допуску.",
                     "Результат GUM подтвержден методом Монте-Карло: d_low и d_high не "
                     "превышают допуска.")
               : Msg(ukrainian, "Результат GUM не підтверджено методом Монте-Карло: d_low або d_high "
                     "перевищує допуск.",
                     "Результат GUM не подтвержден методом Монте-Карло: d_low или d_high "
                     "превышает допуск.");
}

MonteCarloTable BuildMonteCarloTable(const Evaluation& eval, const MonteCarloResults& r,
                                     const NumberFormat& format, bool ukrainian)
{
    // A format of its own that keeps only the user's separators, for the figures the header says
    // are shown in full.
    const NumberFormat full{0, 15, 0, format.DecimalSeparator, format.ThousandSeparator};
    const GumComparison& g = r.Gum;
    auto number = [&](double x) { return FormatNumber(x, format); };
    // Estimates and interval ends down to the standard uncertainty of their own method.
    auto quantity = [&](double x, double u) {
        // FormatEstimate keeps x down to the second significant digit of u, so each method's
        // estimate and interval ends are rounded to that method's own uncertainty.
        return WithUnit(FormatEstimate(x, u, format), eval.OutUnit);
    };
    auto uncertainty = [&](double x) {
        return WithUnit(FormatUncertainty(x, format), eval.OutUnit);
    };
    auto exact = [&](double x) { return FormatNumber(x, full); };
    // The GUM column of a row, empty when there is no GUM result to fill it.
    auto gum = [&](const std::string& text) { return g.Available ? text : std::string(); };

    MonteCarloTable t;
    t.Header = {Msg(ukrainian, "Величина", "Величина"), Msg(ukrainian, "Метод Монте-Карло", "Метод Монте-Карло"), "GUM"};
    // Rows with no counterpart in one method pass an empty string there, so every row has all
    // three cells.
    t.Rows = {
        {Msg(ukrainian, "Кількість випробувань M", "Количество испытаний M"), std::to_string(r.Trials), ""},
        {Msg(ukrainian, "Невдалих випробувань", "Неудачных испытаний"), std::to_string(r.FailedTrials), ""},
        {Msg(ukrainian, "Початкове число генератора", "Начальное число генератора"), std::to_string(r.Seed),
         ""},
        {Msg(ukrainian, "Рівень довіри p", "Уровень доверия p"), exact(r.Confidence),
         gum(exact(r.Confidence))},
        {Msg(ukrainian, "Оцінка y", "Оценка y"), quantity(r.Value, r.StdUncert), gum(quantity(g.Value, g.StdUncert))},
        {Msg(ukrainian, "Стандартна невизначеність u(y)", "Стандартная неопределенность u(y)"),
         uncertainty(r.StdUncert), gum(uncertainty(g.StdUncert))},
        {Msg(ukrainian, "Розподіл вихідної величини", "Распределение выходной величины"), "",
         gum(GumDistributionName(g, ukrainian))},
        {Msg(ukrainian, "Коефіцієнт охоплення k", "Коэффициент охвата k"), "", gum(number(g.CoverageFactor))},
        {Msg(ukrainian, "Розширена невизначеність U_p", "Расширенная неопределенность U_p"), "",
         gum(uncertainty(g.ExpandedUncert))},
        // The GUM's interval y ± U_p is set against the probabilistically symmetric one,
        // as the validation does.
        {Msg(ukrainian, "Симетричний інтервал: нижня межа", "Симметричный интервал: нижняя граница"),
         quantity(r.Symmetric.Low, r.StdUncert),
         gum(quantity(g.Value - g.ExpandedUncert, g.StdUncert))},
        {Msg(ukrainian, "Симетричний інтервал: верхня межа", "Симметричный интервал: верхняя граница"),
         quantity(r.Symmetric.High, r.StdUncert),
         gum(quantity(g.Value + g.ExpandedUncert, g.StdUncert))},
        {Msg(ukrainian, "Найкоротший інтервал: нижня межа", "Кратчайший интервал: нижняя граница"),
         quantity(r.Shortest.Low, r.StdUncert), ""},
        {Msg(ukrainian, "Найкоротший інтервал: верхня межа", "Кратчайший интервал: верхняя граница"),
         quantity(r.Shortest.High, r.StdUncert), ""},
        {r.Digits == 1 ? Msg(ukrainian, "Числовий допуск δ (1 значуща цифра u)",
                             "Числовой допуск δ (1 значащая цифра u)")
                       : Msg(ukrainian, "Числовий допуск δ (2 значущі цифри u)",
                             "Числовой допуск δ (2 значащие цифры u)"),
         WithUnit(exact(r.Tolerance), eval.OutUnit),
         gum(WithUnit(exact(g.Tolerance), eval.OutUnit))},
        {"d_low", "", gum(uncertainty(g.DLow))},
        {"d_high", "", gum(uncertainty(g.DHigh))},
    };
    t.Verdict = ValidationVerdict(r, ukrainian);
    t.Notes = r.Notes;
    return t;
}

std::string MonteCarloTableText(const MonteCarloTable& table)
{
    std::string text;
    auto line = [&](const MonteCarloRow& row) {
        text.append(row[0]).append("\t").append(row[1]).append("\t").append(row[2]).append("\n");
    };
    line(table.Header);
    for (const MonteCarloRow& row : table.Rows)
        line(row);
    // The blank separating line appears only when a verdict or a note follows it.
    if (!table.Verdict.empty() || !table.Notes.empty())
        text.append("\n");
    if (!table.Verdict.empty())
        text.append(table.Verdict).append("\n");
    for (const std::string& note : table.Notes)
        text.append(note).append("\n");
    return text;
}

double GumDensity(const GumComparison& gum, double x)
{
    const double u = gum.StdUncert;
    // The negated comparison also catches a NaN uncertainty, which fails u > 0.
    if (!gum.Available || !(u > 0) || !std::isfinite(u))
        return 0;
    const double z = (x - gum.Value) / u;
    // A Student's t with no positive degrees of freedom stands for infinite ones and falls back to
    // the normal density.
    const bool student = gum.OutDistribution == DistKind::Student && gum.EffDegFree > 0;
    if (gum.OutDistribution == DistKind::Normal ||
        (gum.OutDistribution == DistKind::Student && !student))
        return std::exp(-0.5 * z * z) / (std::sqrt(2 * std::numbers::pi) * u);
    if (student) {
        const double nu = gum.EffDegFree;
        // The logarithm of Γ((ν+1)/2) / (Γ(ν/2)·√(νπ)), kept in logs so large ν do not overflow
        // the gamma function. For ν = 1 it is −ln π, giving the Cauchy peak 1/π at z = 0.
        const double logScale =
            std::lgamma((nu + 1) / 2) - std::lgamma(nu / 2) - 0.5 * std::log(nu * std::numbers::pi);
        // Dividing by u turns the standard t density in z into a density in x.
        return std::exp(logScale - (nu + 1) / 2 * std::log1p(z * z / nu)) / u;
    }
    if (gum.OutDistribution == DistKind::Uniform) {
        // A uniform distribution of half-width a has standard deviation a/√3, so a = √3·u; for u =
        // 1 the height is about 0.2887 over |x − y| ≤ 1.732.
        const double halfWidth = std::sqrt(3.0) * u;
        return std::fabs(x - gum.Value) <= halfWidth ? 1 / (2 * halfWidth) : 0;
    }
    // Any other stored kind draws nothing.
    return 0;
}

std::string GumDistributionName(const GumComparison& gum, bool ukrainian)
{
    if (!gum.Available)
        return {};
    switch (gum.OutDistribution) {
    case DistKind::Normal:
    case DistKind::Uniform:
        return DistributionName(gum.OutDistribution, ukrainian);
    case DistKind::Student:
        return DistributionName(DistKind::Student, ukrainian) + ", ν_eff = " +
               (gum.EffDegFree > 0 ? std::to_string(gum.EffDegFree) : std::string("∞"));
    // Kinds without a density in GumDensity get no legend entry.
    default:
        return {};
    }
}

} // namespace tolvanta
