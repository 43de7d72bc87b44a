/*
 * Turns conformity enums and results into Ukrainian or Russian text and assembles the lines that
 * show an assessment. Each fixed phrase is a pair of strings selected by Pick. The tables are
 * indexed by the enum's integer value, so their order must follow the enum declarations.
 * AssessmentLines formats numbers through lambdas built on the caller's NumberFormat. It appends
 * captioned lines in a fixed order and stops early when there are no global risks.
 */
#include "model/conformity/texts.h"

namespace tolvanta::conformity {

namespace {

// Both pointers must point to strings, because Pick builds a std::string from the chosen one.
struct Pair {
    const char* Uk;
    const char* Ru;
};

// The chosen pointer is copied into a new std::string.
std::string Pick(const Pair& p, bool ukrainian)
{
    return ukrainian ? p.Uk : p.Ru;
}

// In the order of Caption.
constexpr Pair kCaptions[] = {
    {"Оцінювання відповідності", "Оценивание соответствия"},
    {"Межі допуску", "Границы допуска"},
    {"Метод", "Метод"},
    {"Імовірність відповідності p_c", "Вероятность соответствия p_c"},
    {"Питомий ризик споживача (у разі приймання)", "Удельный риск потребителя (при приемке)"},
    {"Питомий ризик виробника (у разі відхилення)", "Удельный риск изготовителя (при отклонении)"},
    {"Правило прийняття рішення", "Правило принятия решения"},
    {"Межі приймання", "Границы приемки"},
    {"Рішення", "Решение"},
    {"Висновок", "Заключение"},
    {"Потрібна імовірність відповідності", "Требуемая вероятность соответствия"},
    {"Межі приймання для неї", "Границы приемки для нее"},
    {"Глобальні ризики", "Глобальные риски"},
    {"Розподіл процесу", "Распределение процесса"},
    {"Стандартна невизначеність вимірювання u_m", "Стандартная неопределенность измерения u_m"},
    {"Захисна смуга w", "Защитная полоса w"},
    {"Глобальний ризик споживача PFA", "Глобальный риск потребителя PFA"},
    {"Глобальний ризик виробника PFR", "Глобальный риск изготовителя PFR"},
    {"Умовна PFA (частка невідповідних серед прийнятих)",
     "Условная PFA (доля несоответствующих среди принятых)"},
};

// Indexed by int(Method): Normal, Student, MonteCarlo in that order.
constexpr Pair kMethods[] = {
    {"нормальний розподіл N(y, u)", "нормальное распределение N(y, u)"},
    {"розподіл Стьюдента: (Y − y)/u ~ t(ν_eff)", "распределение Стьюдента: (Y − y)/u ~ t(ν_eff)"},
    {"частка значень Монте-Карло в межах допуску", "доля значений Монте-Карло в пределах допуска"},
};

// Indexed by int(verdict), so its order follows the declaration of Verdict.
constexpr Pair kVerdicts[] = {
    {"відповідає", "соответствует"},
    {"умовно відповідає", "условно соответствует"},
    {"умовно не відповідає", "условно не соответствует"},
    {"не відповідає", "не соответствует"},
};

// Indexed by int(problem.What), so its order follows that enum's declaration.
constexpr Pair kFaults[] = {
    {"не задано жодної межі допуску.", "не задана ни одна граница допуска."},
    {"нижня межа має бути меншою за верхню.", "нижняя граница должна быть меньше верхней."},
    {"імовірність має бути більшою за 0 і меншою за 1.",
     "вероятность должна быть больше 0 и меньше 1."},
    {"значення має бути більшим за 0.", "значение должно быть больше 0."},
    {"очікувалося скінченне число.", "ожидалось конечное число."},
    {"значення не задано, а інші параметри його потребують.",
     "значение не задано, а другие параметры его требуют."},
    {"потрібні обидві межі допуску.", "нужны обе границы допуска."},
    {"не поєднується з іншими заданими параметрами.",
     "не сочетается с другими заданными параметрами."},
};

} // namespace

std::string CaptionText(Caption caption, bool ukrainian)
{
    // There is no bounds check; caption must be one of the declared enumerators.
    return Pick(kCaptions[int(caption)], ukrainian);
}

std::string MethodText(Method method, bool ukrainian)
{
    return Pick(kMethods[int(method)], ukrainian);
}

std::string RuleText(Rule rule, const GuardBand& guard, const std::string& w, const std::string& r,
                     bool ukrainian)
{
    switch (rule) {
    case Rule::Simple:
        return ukrainian ? "просте приймання: результат приймається, якщо він у межах допуску"
                         : "простая приемка: результат принимается, если он в пределах допуска";
    case Rule::Guarded: {
        // A factor-based band shows both the width and the factor r; a fixed band shows the width
        // alone.
        const std::string width =
            guard.IsFactor ? "w = r·U = " + w + " (r = " + r + ")" : "w = " + w;
        return ukrainian ? "приймання із захисною смугою " + width +
                               ": результат приймається, якщо він у межах допуску, звужених на w"
                         : "приемка с защитной полосой " + width +
                               ": результат принимается, если он в пределах допуска, суженных на w";
    }
    case Rule::NonBinary:
        return ukrainian
                   ? "небінарне правило (ILAC-G8, ISO 14253-1): «відповідає», якщо результат у "
                     "межах допуску, звужених на U; «умовно відповідає» — у межах допуску; «умовно "
                     "не відповідає» — не далі ніж на U за межею; інакше «не відповідає»"
                   : "небинарное правило (ILAC-G8, ISO 14253-1): «соответствует», если результат "
                     "в пределах допуска, суженных на U; «условно соответствует» — в пределах "
                     "допуска; «условно не соответствует» — не дальше чем на U за границей; иначе "
                     "«не соответствует»";
    }
    // Reached only for a value outside the three enumerators, and yields an empty string.
    return {};
}

std::string DecisionText(bool accepted, bool ukrainian)
{
    // The pairs are built in place as temporaries rather than kept in a table.
    return accepted ? Pick({"прийнято", "принято"}, ukrainian)
                    : Pick({"відхилено", "отклонено"}, ukrainian);
}

std::string VerdictText(Verdict verdict, bool ukrainian)
{
    return Pick(kVerdicts[int(verdict)], ukrainian);
}

std::string ProcessText(const GlobalResult& global, bool centred, const std::string& mean,
                        const std::string& sd, const std::string& itp, bool ukrainian)
{
    // The same moments phrase serves the normal and gamma processes.
    const std::string moments = ukrainian ? "середнє " + mean + ", стандартне відхилення " + sd
                                          : "среднее " + mean + ", стандартное отклонение " + sd;
    switch (global.Kind) {
    case ProcessKind::Normal:
        // A centred process names its in-tolerance probability before the moments.
        if (centred)
            return (ukrainian ? "нормальний, центрований у допуску з імовірністю в допуску "
                              : "нормальное, центрированное в допуске с вероятностью в допуске ") +
                   itp + ": " + moments;
        return (ukrainian ? "нормальний: " : "нормальное: ") + moments;
    case ProcessKind::Gamma:
        return (ukrainian ? "гамма-розподіл: " : "гамма-распределение: ") + moments;
    case ProcessKind::MonteCarlo:
        return (ukrainian ? "значення Монте-Карло цієї моделі ("
                          : "значения Монте-Карло этой модели (") +
               std::to_string(global.Values) + ")";
    case ProcessKind::None:
        break;
    }
    // With no process kind there is nothing to say, so an empty string is returned.
    return {};
}

std::string NoRequiredLimitsText(bool ukrainian)
{
    return Pick({"таких меж приймання немає: допуск завузький для цієї невизначеності, жоден "
                 "результат не досягає потрібної імовірності відповідності",
                 "таких границ приемки нет: допуск слишком узок для этой неопределенности, ни один "
                 "результат не достигает требуемой вероятности соответствия"},
                ukrainian);
}

std::string TargetMetText(bool ukrainian)
{
    return Pick(
        {"цільову PFA досягнуто без захисної смуги", "целевая PFA достигнута без защитной полосы"},
        ukrainian);
}

std::string NothingAcceptedText(bool ukrainian)
{
    return Pick({"межі приймання перехрещуються: жоден результат не приймається",
                 "границы приемки пересекаются: ни один результат не принимается"},
                ukrainian);
}

std::string ProblemText(const Problem& problem, const std::string& field, bool ukrainian)
{
    // The caller's field name leads the message. For example, field "u_m" with the positive-value
    // problem gives "u_m: " followed by that problem's phrase.
    return field + ": " + Pick(kFaults[int(problem.What)], ukrainian);
}

std::string IntervalText(const std::optional<std::string>& lower,
                         const std::optional<std::string>& upper)
{
    // For example, lower "1.2" and no upper give "[1.2; +∞]".
    return "[" + lower.value_or("−∞") + "; " + upper.value_or("+∞") + "]";
}

std::string ProbabilityText(double p, const NumberFormat& format)
{
    // The copy keeps the caller's other settings and overrides only the format kind and precision,
    // giving the 4 significant digits that AssessmentLines promises for probabilities.
    NumberFormat general = format;
    general.Format = 0;
    general.Precision = 4;
    return FormatValue(p, general);
}

std::vector<Line> AssessmentLines(const Settings& s, const Assessment& a, const Measured& m,
                                  const std::string& unit, const NumberFormat& format, bool uk)
{
    // Limits and values of the measurand are shown as its estimate is, down to the digits its
    // uncertainty needs: limits 0.05 g apart would otherwise read [10000; 10000].
    auto number = [&](double x) { return FormatNumber(x, format); };
    auto value = [&](double x) { return FormatEstimate(x, m.StdUncert, format); };
    // Used for uncertainty-like amounts such as u_m and the guard band, with the unit appended
    // when one is given.
    auto quantity = [&](double x) {
        const std::string text = FormatUncertainty(x, format);
        return unit.empty() ? text : text + " " + unit;
    };
    auto probability = [&](double p) { return ProbabilityText(p, format); };
    auto interval = [&](const Interval& i) {
        // An absent end stays absent, so IntervalText writes it as an infinity.
        auto end = [&](const std::optional<double>& x) {
            return x ? std::optional<std::string>(value(*x)) : std::nullopt;
        };
        const std::string text = IntervalText(end(i.Lower), end(i.Upper));
        return unit.empty() ? text : text + " " + unit;
    };
    std::vector<Line> lines;
    // Each call appends to lines in call order, which sets the order of the display.
    auto line = [&](Caption c, const std::string& value) {
        lines.push_back({CaptionText(c, uk), value});
    };
    line(Caption::Tolerance, interval(s.Tolerance));
    line(Caption::Method, MethodText(s.ProbabilityMethod, uk));
    line(Caption::Probability, probability(a.Probability));
    line(Caption::ConsumerRisk, probability(a.ConsumerRisk));
    line(Caption::ProducerRisk, probability(a.ProducerRisk));
    // The guard width is always computed from the expanded uncertainty, but RuleText uses it only
    // for the guarded rule.
    line(Caption::Rule, RuleText(s.DecisionRule, s.Guard, quantity(s.Guard.Width(m.ExpandedUncert)),
                                 number(s.Guard.Value), uk));
    // Crossed limits are still printed, followed by the nothing-accepted sentence.
    const bool crossed =
        a.Acceptance.Lower && a.Acceptance.Upper && *a.Acceptance.Lower > *a.Acceptance.Upper;
    line(Caption::Acceptance,
         interval(a.Acceptance) + (crossed ? " — " + NothingAcceptedText(uk) : ""));
    // Decision and verdict are optional; only those present are shown.
    if (a.Accepted)
        line(Caption::Decision, DecisionText(*a.Accepted, uk));
    if (a.NonBinary)
        line(Caption::Verdict, VerdictText(*a.NonBinary, uk));
    if (a.Required) {
        line(Caption::Required, probability(a.Required->Probability));
        // Absent limits for the required p_c are replaced by the sentence saying that none exist.
        line(Caption::RequiredLimits,
             a.Required->Acceptance ? interval(*a.Required->Acceptance) : NoRequiredLimitsText(uk));
    }
    // Without global risks the list ends after the specific results.
    if (!a.Global)
        return lines;
    const GlobalResult& g = *a.Global;
    // The heading line carries an empty value.
    lines.push_back({CaptionText(Caption::Global, uk), {}});
    const bool normal = g.Kind == ProcessKind::Normal;
    // A process that is not normal shows the gamma fields, which ProcessText ignores for Monte
    // Carlo. Itp falls back to 0 when absent and is used only when centred.
    line(Caption::Process,
         ProcessText(g, s.Itp.has_value(), value(normal ? g.Normal.Mean : g.Gamma.Mean),
                     FormatUncertainty(normal ? g.Normal.Sd : g.Gamma.Sd, format),
                     probability(s.Itp.value_or(0)), uk));
    line(Caption::MeasurementU, quantity(g.MeasurementU));
    line(Caption::Acceptance, interval(g.Acceptance));
    // When a target PFA was met without any band, the note replaces the width.
    if (g.GuardBand)
        line(Caption::GuardBand,
             g.TargetMetWithoutGuard ? TargetMetText(uk) : quantity(*g.GuardBand));
    line(Caption::Pfa, probability(g.Risks.Pfa));
    line(Caption::Pfr, probability(g.Risks.Pfr));
    // A dash stands in when no item is accepted, since the conditional PFA is then undefined.
    line(Caption::ConditionalPfa,
         g.Risks.ConditionalPfa ? probability(*g.Risks.ConditionalPfa) : "—");
    return lines;
}

} // namespace tolvanta::conformity
