/*
 * Turns what a calculation left in an Evaluation into display texts: the eight-column budget table
 * and the results panel's fields, each in Ukrainian or Russian as the flag chooses. BuildBudget
 * walks GlobalSources once and pairs each source with the variance share at the same index from
 * ShareOfVariance. ShareOfVariance reruns CombinedVariance, so its total is the calculation's
 * u_c². Numbers pass through the NumberFormat helpers and two local percent formatters:
 * PercentText for shares and RelativeText for relative uncertainties. None of it writes results
 * into the evaluation, so CalculateEvaluation must run first, or the texts show whatever values
 * the evaluation still holds.
 */
#include "model/budget.h"

#include "model/calculation.h"
#include "model/language.h"
#include "model/result_statement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tolvanta {

// The aggregate initialiser assigns captions by position, so this order must match the field order
// of ResultTexts; reordering either side mislabels the panel.
ResultTexts ResultCaptions(bool ukrainian)
{
    return {
        Msg(ukrainian, "Рівень довіри", "Уровень доверия"),
        Msg(ukrainian, "Коефіцієнт охоплення(покриття)", "Коэффициент охвата(покрытия)"),
        Msg(ukrainian, "Стандартна невизначеність", "Стандартная неопределенность"),
        Msg(ukrainian, "Розширена невизначеність", "Расширенная неопределенность"),
        Msg(ukrainian, "Степені свободи:", "Степени свободы:"),
        Msg(ukrainian, "Результат оцінювання відносної невизначеності",
            "Результат оценивания относительной неопределенности"),
        Msg(ukrainian, "Відносна стандартна невизначеність", "Относительная стандартная неопределенность"),
        Msg(ukrainian, "Відносна розширена невизначеність", "Относительная расширенная неопределенность"),
        Msg(ukrainian, "Ефективне число ступенів свободи (Велча–Саттертвейта)",
            "Эффективное число степеней свободы (Велча–Саттертуэйта)"),
        Msg(ukrainian, "Результат вимірювання", "Результат измерения"),
    };
}

std::string DistributionName(DistKind kind, bool ukrainian)
{
    switch (kind) {
    case DistKind::Normal:
        return Msg(ukrainian, "Нормальний", "Нормальное");
    case DistKind::Triangular:
        return Msg(ukrainian, "Трикутний", "Треугольное");
    case DistKind::UShaped:
        return Msg(ukrainian, "U-розподіл", "U-распределение");
    case DistKind::Trapezoidal:
        return Msg(ukrainian, "Трапецеподібний", "Трапециоподобное");
    case DistKind::Uniform:
        return Msg(ukrainian, "Рівномірний", "Равномерное");
    case DistKind::Student:
        return Msg(ukrainian, "Розподіл Ст'юдента", "Распределение Ст'юдента");
    case DistKind::None:
        break;
    }
    // Reached for None and for any code outside the enumerators, so an unknown code shows an empty
    // cell.
    return {};
}

std::string InfinityText(bool ukrainian)
{
    return ukrainian ? "Безмежність" : "Бесконечность";
}

double Contribution(const SourceRef& source)
{
    // The absolute value keeps a negative sensitivity coefficient from lowering
    // SumOfContributions, which adds these magnitudes.
    return std::fabs(source.SensCoef() * source.StdUncert());
}

double SumOfContributions(const Evaluation& eval)
{
    double sum = 0;
    for (const SourceRef& s : GlobalSources(eval))
        sum += Contribution(s);
    return sum;
}

VarianceShares ShareOfVariance(const Evaluation& eval)
{
    const VarianceTerms terms = CombinedVariance(GlobalSources(eval), eval.Correlation);
    // 0/0 when u_c is 0: no share can be formed.
    auto percent = [&terms](double term) { return 100 * term / terms.Total; };
    VarianceShares shares;
    // Example: c_i u_i of 3 and 4 with no correlation give terms 9 and 16, total 25, and shares 36
    // and 64.
    for (double term : terms.Sources)
        shares.Sources.push_back(percent(term));
    // Correlations stays empty unless some coefficient above the diagonal is nonzero, and
    // BuildBudget adds its row only then. With it, the source shares and the correlations share
    // add to 100 up to rounding.
    if (terms.Correlated)
        shares.Correlations = percent(terms.Correlations);
    return shares;
}

std::string CorrelationsRowName(bool ukrainian)
{
    return Msg(ukrainian, "кореляції", "корреляции");
}

std::string PercentText(double percent, char decimalSeparator)
{
    if (!std::isfinite(percent))
        return {};
    // One decimal, halves to even; + 0.0 turns a rounded -0 into 0.
    const double rounded = std::nearbyint(percent * 10) / 10 + 0.0;
    // Example: 0.04 times 10 is 0.4, which rounds to 0, so plain formatting would print 0.0 for a
    // real share. 0.05 lands here too, because 0.5 rounds to the even 0. Such shares go to
    // FormatNumber instead.
    if (percent != 0 && rounded == 0)
        return FormatNumber(percent, {0, 1, 0, decimalSeparator, " "});
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", rounded);
    std::string shown = text;
    // The point printed by %.1f is replaced by the chosen separator; with a comma, 12.3 becomes
    // 12,3.
    std::replace(shown.begin(), shown.end(), '.', decimalSeparator);
    return shown;
}

BudgetRow BudgetHeader(bool ukrainian)
{
    return {
        Msg(ukrainian, "Змінна", "Переменная"),
        Msg(ukrainian, "Приписане значення", "Приписанное значение"),
        Msg(ukrainian, "Станд. невизначеність", "Станд. неопределенность"),
        Msg(ukrainian, "Розподіл імовір.", "Распределение вероятности."),
        Msg(ukrainian, "Ст. свободи", "Ст. свободы"),
        Msg(ukrainian, "Коеф. чутливості", "Коэфф. чувствительности"),
        Msg(ukrainian, "Вклад в невизначеність", "Вклад в неопределенность"),
        Msg(ukrainian, "Частка дисперсії, %", "Доля дисперсии, %"),
    };
}

DistKind BudgetDistribution(const SourceRef& s)
{
    switch (s.Kind) {
    case SourceKind::B:
        // The static_cast relies on every kind-B record being a TypeBSource. DistributionOf in the
        // calculation pairs kinds the same way but returns None, not Normal, for A and G.
        return static_cast<const TypeBSource&>(*s.Record).Distribution;
    case SourceKind::C:
        return s.Nested->UsedDistribution;
    case SourceKind::A:
    case SourceKind::G:
        break;
    }
    return DistKind::Normal;
}

namespace {
std::string WithUnit(const std::string& number, const std::string& unit)
{
    return number + " " + unit;
}
} // namespace

Budget BuildBudget(const Evaluation& eval, const NumberFormat& format, bool ukrainian)
{
    auto u = [&](double x) { return FormatUncertainty(x, format); };
    auto percent = [&](double x) { return PercentText(x, format.DecimalSeparator); };
    const VarianceShares shares = ShareOfVariance(eval);
    Budget budget{BudgetHeader(ukrainian), {}};
    const std::vector<SourceRef> sources = GlobalSources(eval);
    // One index serves both sources and shares.Sources, since CombinedVariance filled its terms
    // one per source in this same GlobalSources order.
    for (size_t i = 0; i < sources.size(); ++i) {
        const SourceRef& s = sources[i];
        budget.Rows.push_back({
            s.Name(),
            WithUnit(FormatEstimate(s.Value(), s.StdUncert(), format), s.Unit()),
            WithUnit(u(s.StdUncert()), s.Unit()),
            DistributionName(BudgetDistribution(s), ukrainian),
            EffDegFreeText(SourceDegrees(s), format.DecimalSeparator, ukrainian),
            u(s.SensCoef()),
            u(Contribution(s)),
            percent(shares.Sources[i]),
        });
    }
    // The row still has eight cells; only the share column is filled.
    if (shares.Correlations)
        budget.Rows.push_back({CorrelationsRowName(ukrainian), "", "", "", "", "", "",
                               percent(*shares.Correlations)});
    // The result row always comes last: output name, estimate and u_c with the output unit, and
    // five empty cells.
    budget.Rows.push_back(
        {eval.OutName,
         WithUnit(FormatEstimate(eval.Value, eval.StdUncert, format), eval.OutUnit),
         WithUnit(u(eval.StdUncert), eval.OutUnit), "", "", "", "", ""});
    return budget;
}

std::string RelativeText(double percent, char decimalSeparator, bool ukrainian)
{
    // Two decimals, halves to even; then up to 15 significant digits in general form. A
    // value of 0 makes the quotient infinite or NaN.
    const double rounded = std::nearbyint(percent * 100) / 100;
    if (!std::isfinite(rounded))
        return Msg(ukrainian, "Неможливо обчислити", "Невозможно вычислить");
    // Below 0.1 % two decimals keep fewer than two significant digits, and a small but real
    // uncertainty would read as none at all.
    if (percent != 0 && std::fabs(percent) < 0.1)
        return FormatValue(percent, {0, 2, 0, decimalSeparator, " "}) + "%";
    return FormatValue(rounded, {0, 15, 0, decimalSeparator, " "}) + "%";
}

namespace {
std::string DistributionSentence(DistKind kind, bool ukrainian)
{
    switch (kind) {
    case DistKind::Normal:
        return Msg(ukrainian, "Коефіцієнт охоплення підрахований виходячи із нормального розподілу "
                   "імовірностей вихідної величини математичної моделі вимірювання",
                   "Коэффициент охвата подсчитан исходя из нормального распределения "
                   "вероятностей выходной величины математической модели измерения");
    case DistKind::Uniform:
        return Msg(ukrainian, "Коефіцієнт охоплення підрахований виходячи із рівномірного розподілу "
                   "імовірностей вихідної величини математичної моделі вимірювання",
                   "Коэффициент охвата подсчитан исходя из равномерного распределения "
                   "выходной величины математической модели измерения");
    case DistKind::Student:
        return Msg(ukrainian, "Коефіцієнт охоплення підрахований виходячи із розподілу імовірностей "
                   "Ст'юдента вихідної величини математичної моделі вимірювання",
                   "Коэффициент охвата подсчитан исходя из распределения вероятностей "
                   "Стюдента выходной величины математической модели измерения");
    // Triangular, U-shaped, trapezoidal and None fall here with an empty sentence.
    default:
        return {};
    }
}
} // namespace

BudgetResults BuildResults(const Evaluation& eval, const NumberFormat& format,
                           bool ukrainian)
{
    BudgetResults r;
    r.CoverageFactor = FormatNumber(eval.CoverageFactor, format);
    r.StdUncert = WithUnit(FormatUncertainty(eval.StdUncert, format), eval.OutUnit);
    r.ExpandedUncert =
        WithUnit(FormatUncertainty(eval.StdUncert * eval.CoverageFactor, format), eval.OutUnit);
    const char sep = format.DecimalSeparator;
    // Same products and quotients, in the same order, as SummarizeCalculation, so this text and
    // the summary's number agree. An estimate of 0 makes the quotient infinite or NaN, and
    // RelativeText returns its cannot-compute text.
    r.RelativeStdUncert = RelativeText(100 * eval.StdUncert / eval.Value, sep, ukrainian);
    r.RelativeExpandedUncert =
        RelativeText(100 * eval.CoverageFactor * eval.StdUncert / eval.Value, sep, ukrainian);
    // ApplyStudent stores 0 for degrees at or above kStudentLimit, and ApplyNormal and
    // ApplyUniform store 0 too. Only under Student does 0 become the infinity text; under the
    // other two the optional stays empty and the field is hidden.
    if (eval.EffDegFree != 0)
        r.EffDegFree = std::to_string(eval.EffDegFree);
    else if (eval.UsedDistribution == DistKind::Student)
        r.EffDegFree = InfinityText(ukrainian);
    r.DistributionSentence = DistributionSentence(eval.UsedDistribution, ukrainian);
    // Filled whatever the output distribution. WelchSatterthwaite gives an optional that
    // EffDegFreeText turns into one decimal or the infinity text.
    r.WelchSatterthwaite = EffDegFreeText(WelchSatterthwaite(eval), sep, ukrainian);
    r.Statement = ResultStatement(eval, sep);
    return r;
}

} // namespace tolvanta
