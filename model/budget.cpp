#include "model/budget.h"

#include "model/language.h"
#include "model/result_statement.h"

#include <cmath>

namespace tolvanta {

ResultTexts ResultCaptions()
{
    return {
        Msg("Рівень довіри", "Уровень доверия"),
        Msg("Коефіцієнт охоплення(покриття)", "Коэффициент охвата(покрытия)"),
        Msg("Стандартна невизначеність", "Стандартная неопределенность"),
        Msg("Розширена невизначеність", "Расширенная неопределенность"),
        Msg("Степені свободи:", "Степени свободы:"),
        Msg("Результат оцінювання відносної невизначеності",
            "Результат оценивания относительной неопределенности"),
        Msg("Відносна стандартна невизначеність", "Относительная стандартная неопределенность"),
        Msg("Відносна розширена невизначеність", "Относительная расширенная неопределенность"),
        Msg("Ефективне число ступенів свободи (Велча–Саттертвейта)",
            "Эффективное число степеней свободы (Велча–Саттертуэйта)"),
        Msg("Результат вимірювання", "Результат измерения"),
    };
}

std::string DistributionName(DistKind kind)
{
    switch (kind) {
    case DistKind::Normal:
        return Msg("Нормальний", "Нормальное");
    case DistKind::Triangular:
        return Msg("Трикутний", "Треугольное");
    case DistKind::UShaped:
        return Msg("U-розподіл", "U-распределение");
    case DistKind::Trapezoidal:
        return Msg("Трапецеподібний", "Трапециоподобное");
    case DistKind::Uniform:
        return Msg("Рівномірний", "Равномерное");
    case DistKind::Student:
        return Msg("Розподіл Ст'юдента", "Распределение Ст'юдента");
    case DistKind::None:
        break;
    }
    return {};
}

std::string InfinityText(bool ukrainian)
{
    return ukrainian ? "Безмежність" : "Бесконечность";
}

double Contribution(const SourceRef& source)
{
    return std::fabs(source.SensCoef() * source.StdUncert());
}

double SumOfContributions(const Evaluation& eval)
{
    double sum = 0;
    for (const SourceRef& s : GlobalSources(eval))
        sum += Contribution(s);
    return sum;
}

BudgetRow BudgetHeader()
{
    return {
        Msg("Змінна", "Переменная"),
        Msg("Приписане значення", "Приписанное значение"),
        Msg("Станд. невизначеність", "Станд. неопределенность"),
        Msg("Розподіл імовір.", "Распределение вероятности."),
        Msg("Ст. свободи", "Ст. свободы"),
        Msg("Коеф. чутливості", "Коэфф. чувствительности"),
        Msg("Вклад в невизначеність", "Вклад в неопределенность"),
    };
}

namespace {
DistKind RowDistribution(const SourceRef& s)
{
    switch (s.Kind) {
    case SourceKind::B:
        return static_cast<const TypeBSource&>(*s.Record).Distribution;
    case SourceKind::C:
        return s.Nested->UsedDistribution;
    case SourceKind::A:
    case SourceKind::G:
        break;
    }
    return DistKind::Normal;
}

std::string WithUnit(const std::string& number, const std::string& unit)
{
    return number + " " + unit;
}
} // namespace

Budget BuildBudget(const Evaluation& eval, const NumberFormat& format)
{
    auto u = [&](double x) { return FormatUncertainty(x, format); };
    Budget budget{BudgetHeader(), {}};
    for (const SourceRef& s : GlobalSources(eval)) {
        budget.Rows.push_back({
            s.Name(),
            WithUnit(FormatEstimate(s.Value(), s.StdUncert(), format), s.Unit()),
            WithUnit(u(s.StdUncert()), s.Unit()),
            DistributionName(RowDistribution(s)),
            EffDegFreeText(SourceDegrees(s), format.DecimalSeparator),
            u(s.SensCoef()),
            u(Contribution(s)),
        });
    }
    budget.Rows.push_back(
        {eval.OutName, WithUnit(FormatEstimate(eval.Value, eval.StdUncert, format), eval.OutUnit),
         WithUnit(u(eval.StdUncert), eval.OutUnit), "", "", "", ""});
    return budget;
}

std::string RelativeText(double percent, char decimalSeparator)
{
    // Two decimals, halves to even; then up to 15 significant digits in general form. A
    // value of 0 makes the quotient infinite or NaN.
    const double rounded = std::nearbyint(percent * 100) / 100;
    if (!std::isfinite(rounded))
        return Msg("Неможливо обчислити", "Невозможно вычислить");
    // Below 0.1 % two decimals keep fewer than two significant digits, and a small but real
    // uncertainty would read as none at all.
    if (percent != 0 && std::fabs(percent) < 0.1)
        return FormatValue(percent, {0, 2, 0, decimalSeparator, " "}) + "%";
    return FormatValue(rounded, {0, 15, 0, decimalSeparator, " "}) + "%";
}

namespace {
std::string DistributionSentence(DistKind kind)
{
    switch (kind) {
    case DistKind::Normal:
        return Msg("Коефіцієнт охоплення підрахований виходячи із нормального розподілу "
                   "імовірностей вихідної величини математичної моделі вимірювання",
                   "Коэффициент охвата подсчитан исходя из нормального распределения "
                   "вероятностей выходной величины математической модели измерения");
    case DistKind::Uniform:
        return Msg("Коефіцієнт охоплення підрахований виходячи із рівномірного розподілу "
                   "імовірностей вихідної величини математичної моделі вимірювання",
                   "Коэффициент охвата подсчитан исходя из равномерного распределения "
                   "выходной величины математической модели измерения");
    case DistKind::Student:
        return Msg("Коефіцієнт охоплення підрахований виходячи із розподілу імовірностей "
                   "Ст'юдента вихідної величини математичної моделі вимірювання",
                   "Коэффициент охвата подсчитан исходя из распределения вероятностей "
                   "Стюдента выходной величины математической модели измерения");
    default:
        return {};
    }
}
} // namespace

BudgetResults BuildResults(const Evaluation& eval, const NumberFormat& format)
{
    BudgetResults r;
    r.CoverageFactor = FormatNumber(eval.CoverageFactor, format);
    r.StdUncert = WithUnit(FormatUncertainty(eval.StdUncert, format), eval.OutUnit);
    r.ExpandedUncert =
        WithUnit(FormatUncertainty(eval.StdUncert * eval.CoverageFactor, format), eval.OutUnit);
    const char sep = format.DecimalSeparator;
    r.RelativeStdUncert = RelativeText(100 * eval.StdUncert / eval.Value, sep);
    r.RelativeExpandedUncert =
        RelativeText(100 * eval.CoverageFactor * eval.StdUncert / eval.Value, sep);
    if (eval.EffDegFree != 0)
        r.EffDegFree = std::to_string(eval.EffDegFree);
    else if (eval.UsedDistribution == DistKind::Student)
        r.EffDegFree = InfinityText();
    r.DistributionSentence = DistributionSentence(eval.UsedDistribution);
    r.WelchSatterthwaite = EffDegFreeText(WelchSatterthwaite(eval), sep);
    r.Statement = ResultStatement(eval, sep);
    return r;
}

} // namespace tolvanta
