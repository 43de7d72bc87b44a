/*
 * Writes the result statement "y ± U, k = …, p = …" and the notes that go under it. Values are
 * first turned into their shortest decimal digits (Shortest). Rounding then acts on those digits
 * (RoundedAt), and Text prints them in fixed notation. NeedsPowerOfTen decides when a common power
 * of ten is factored out. CheckCoverageFactor compares the chosen k with Student's factor, and
 * ResultNotes gathers that warning with the notes on correlated groups and unused sources.
 */
#include "model/result_statement.h"

#include "model/budget.h"
#include "model/errors.h"
#include "model/language.h"
#include "model/number_format.h"
#include "model/power.h"
#include "model/source_order.h"
#include "model/unused_sources.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace tolvanta {

namespace {

// A decimal number as a string of digits, so that rounding acts on the digits a reader
// sees and not on the binary value behind them: the double nearest 0.0585 lies just below
// it, yet every reader rounds 0.0585 to 0.059.
struct Decimal {
    // Set for a negative value even when Digits is empty, so -0 keeps its flag. Text never prints
    // a minus for zero.
    bool Negative = false;
    std::string Digits; // no leading or trailing zeros; empty for zero
    int Lead = 0;       // the power of ten of the first digit

    bool IsZero() const { return Digits.empty(); }
    // The power of ten of the last digit: Digits "585" with Lead -2 gives -4.
    int Last() const { return IsZero() ? 0 : Lead - int(Digits.size()) + 1; }
};

void TrimZeros(Decimal& d)
{
    // On all zeros, find_last_not_of gives npos, and npos + 1 is 0, so everything is erased and
    // the value becomes zero.
    d.Digits.erase(d.Digits.find_last_not_of('0') + 1);
}

// The shortest decimal form that reads back as x.
Decimal Shortest(double x)
{
    char buf[64];
    // Gives the shortest round-trip digits in scientific form: 0.0585 gives "5.85e-02", that is
    // Digits "585" and Lead -2. Zero gives "0e+00", which trims to empty Digits.
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    std::string_view text(buf, r.ptr - buf);
    Decimal d;
    d.Negative = text.front() == '-';
    if (d.Negative)
        text.remove_prefix(1);
    const size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.')
            d.Digits += c;
    // The '+' of a positive exponent is skipped before from_chars reads it.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), d.Lead);
    TrimZeros(d);
    return d;
}

// d rounded half away from zero to a multiple of 10^place.
Decimal RoundedAt(Decimal d, int place)
{
    // keep is how many leading digits stay. For 0.0585 rounded at place -3, keep is 2 and the
    // digit '5' rounds "58" up to "59".
    const int keep = d.Lead - place + 1;
    if (d.IsZero() || keep >= int(d.Digits.size()))
        return d;
    // The rounding place lies more than one place above the first digit, so the value rounds to
    // zero. With keep == 0 the first digit alone decides: 0.6 at place 0 becomes 1.
    if (keep < 0)
        return {d.Negative, "", 0};
    const bool up = d.Digits[keep] >= '5';
    d.Digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // A carry turns trailing nines into zeros. If it runs past the first digit, a '1' is
        // prepended and Lead grows: 9.96 at place -1 becomes 10.
        for (; i >= 0 && d.Digits[i] == '9'; --i)
            d.Digits[i] = '0';
        if (i >= 0) {
            ++d.Digits[i];
        } else {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Lead;
        }
    }
    TrimZeros(d);
    return d;
}

// d / 10^shift in fixed notation down to the place 10^last (itself divided by 10^shift),
// with the separator given.
std::string Text(const Decimal& d, int last, int shift, char separator)
{
    // Prints every place from the larger of the leading place and 0 down to the smaller of last
    // and 0. The integer part is therefore at least "0", and the separator comes before place -1.
    // Example: Digits "59" with Lead -2 and last -3 gives "0.059".
    const int lead = d.Lead - shift;
    last -= shift;
    std::string text = d.Negative && !d.IsZero() ? "-" : "";
    for (int place = d.IsZero() ? 0 : std::max(lead, 0); place >= std::min(last, 0); --place) {
        if (place == -1)
            text += separator;
        const int i = lead - place;
        text += !d.IsZero() && i >= 0 && i < int(d.Digits.size()) ? d.Digits[i] : '0';
    }
    return text;
}

// Fixed notation stays readable until the leading digit of the larger number lies below
// 0.001 or the last digit kept lies above the thousands.
bool NeedsPowerOfTen(int lead, int last)
{
    // For example, a leading digit at 10⁻⁴ (0.0001…) or a last kept digit at 10⁴ switches to a
    // power of ten.
    return lead < -3 || last > 3;
}

std::string PowerOfTen(int shift)
{
    return shift == 0 ? "" : PowerOfTenText(shift);
}

// k as a report gives it: two decimals.
std::string FactorText(double k, char separator)
{
    // 1.959964 gives "1.96".
    return Text(RoundedAt(Shortest(k), -2), -2, 0, separator);
}

// An uncertainty alone, to two significant digits, with its unit.
std::string UncertaintyText(double u, const std::string& unit, char separator)
{
    Decimal d = Shortest(std::fabs(u));
    // Two significant digits: 0.000123 becomes Digits "12" with Lead -4. NeedsPowerOfTen then
    // shifts by -4, and the text reads "1.2·10⁻⁴".
    d = RoundedAt(d, d.Lead - 1);
    // A zero uncertainty prints as "0".
    const int last = d.IsZero() ? 0 : d.Lead - 1;
    const int shift = NeedsPowerOfTen(d.Lead, last) ? d.Lead : 0;
    std::string text = Text(d, last, shift, separator) + PowerOfTen(shift);
    return unit.empty() ? text : text + " " + unit;
}

// Degrees of freedom as the engine takes them for Student's quantile.
std::int64_t EngineDegrees(std::optional<double> nu)
{
    // Without degrees of freedom, Student's quantile at kStudentLimit is the normal one.
    if (!nu)
        return kStudentLimit;
    double e = std::nearbyint(*nu);
    // This also catches NaN, since every comparison with NaN is false.
    if (!(e >= 1))
        e = 1;
    return e < double(kStudentLimit) ? std::int64_t(e) : kStudentLimit;
}

} // namespace

std::string ResultStatement(const Evaluation& eval, char decimalSeparator)
{
    // The expanded uncertainty is U = |k·u|. Its text and the estimate's rounding both derive from
    // it.
    const double expanded = std::fabs(eval.CoverageFactor * eval.StdUncert);
    if (!std::isfinite(eval.Value) || !std::isfinite(expanded))
        return {};
    Decimal u = Shortest(expanded);
    Decimal y = Shortest(eval.Value);
    int last;
    // With no uncertainty, the value keeps 15 significant digits and is written at least to the
    // units place.
    if (u.IsZero()) {
        y = RoundedAt(y, y.Lead - 14);
        last = std::min(0, y.Last());
    } else {
        // U keeps two significant digits, and y is rounded to the place of U's second digit. y =
        // 10.0585 with U = 0.01234 gives "10.059 ± 0.012".
        u = RoundedAt(u, u.Lead - 1);
        last = u.Lead - 1;
        y = RoundedAt(y, last);
    }
    // With both numbers zero, lead stays INT_MIN and no power of ten is used.
    int lead = INT_MIN;
    if (!u.IsZero())
        lead = u.Lead;
    if (!y.IsZero())
        lead = std::max(lead, y.Lead);
    const int shift = lead != INT_MIN && NeedsPowerOfTen(lead, last) ? lead : 0;

    std::string body = Text(y, last, shift, decimalSeparator) + " ± " +
                       (u.IsZero() ? "0" : Text(u, last, shift, decimalSeparator));
    // Brackets make a power of ten or a unit apply to both the estimate and U.
    if (shift != 0 || !eval.OutUnit.empty())
        body = "(" + body + ")" + PowerOfTen(shift);
    if (!eval.OutUnit.empty())
        body += " " + eval.OutUnit;
    const std::string name = eval.OutName.empty() ? "" : eval.OutName + " = ";
    return name + body + ", k = " + FactorText(eval.CoverageFactor, decimalSeparator) +
           ", p = " + FormatValue(eval.Confidence, {0, 15, 0, decimalSeparator, " "});
}

std::string EffDegFreeText(std::optional<double> nu, char decimalSeparator, bool ukrainian)
{
    // Absent or infinite degrees of freedom read as the infinity text.
    if (!nu || !std::isfinite(*nu))
        return InfinityText(ukrainian);
    Decimal d = Shortest(*nu);
    // From a million upwards, two significant digits times a power of ten: 1234567 gives
    // "1.2·10⁶".
    if (!d.IsZero() && d.Lead >= 6) {
        d = RoundedAt(d, d.Lead - 1);
        return Text(d, d.Lead - 1, d.Lead, decimalSeparator) + PowerOfTen(d.Lead);
    }
    // Below a million, one decimal, dropped when it is zero: 12.34 gives "12.3" and 12.04 gives
    // "12".
    d = RoundedAt(d, -1);
    return Text(d, std::min(0, d.Last()), 0, decimalSeparator);
}

CoverageCheck CheckCoverageFactor(const Evaluation& eval, bool automaticChoice,
                                  const Progress& progress)
{
    CoverageCheck check;
    check.EffDegFree = WelchSatterthwaite(eval);
    const double p = eval.Confidence;
    const bool assumed =
        eval.UsedDistribution == DistKind::Normal || eval.UsedDistribution == DistKind::Uniform;
    // In the cases that return here, only the effective degrees of freedom are filled in.
    if (!automaticChoice || !assumed || !(p > 0 && p < 1) || !(eval.CoverageFactor > 0))
        return check;
    const double student = StudentCoverage(EngineDegrees(check.EffDegFree), p, progress);
    check.StudentFactor = student;
    check.StudentExpanded = student * eval.StdUncert;
    // A uniform factor differs from Student's even at infinite degrees of freedom, by
    // design; only degrees of freedom few enough to move Student's factor itself count.
    const double unlimited = StudentCoverage(kStudentLimit, p);
    // With p = 0.95 and k = 2, a Student factor of 2.2 differs by more than 0.1 and exceeds 1.05
    // times the normal factor of about 1.96, so the warning is set.
    check.Warn = std::fabs(student - eval.CoverageFactor) > 0.05 * eval.CoverageFactor &&
                 student > 1.05 * unlimited;
    return check;
}

std::string CoverageWarning(const Evaluation& eval, const CoverageCheck& check,
                            char decimalSeparator, bool ukrainian)
{
    // The warning also needs both of Student's values to be present.
    if (!check.Warn || !check.StudentFactor || !check.StudentExpanded)
        return {};
    const char sep = decimalSeparator;
    return std::string(Msg(ukrainian, "Увага: ефективне число ступенів свободи мале (ν_eff ≈ ",
                           "Внимание: эффективное число степеней свободы мало (ν_eff ≈ ")) +
           EffDegFreeText(check.EffDegFree, sep, ukrainian) +
           Msg(ukrainian, "): автоматично обрано k = ", "): автоматически выбран k = ") +
           FactorText(eval.CoverageFactor, sep) +
           Msg(ukrainian, ", а за розподілом Ст'юдента k = ", ", а по распределению Стьюдента k = ") +
           FactorText(*check.StudentFactor, sep) + Msg(ukrainian, " і U = ", " и U = ") +
           UncertaintyText(*check.StudentExpanded, eval.OutUnit, sep) + ".";
}

std::vector<std::string> CorrelatedGroupNotes(const Evaluation& eval, char decimalSeparator,
                                              bool ukrainian)
{
    const std::vector<std::string> names = GlobalNames(eval);
    std::vector<std::string> notes;
    for (const CorrelatedGroup& group : CorrelatedGroups(eval)) {
        // Groups whose degrees of freedom are not finite get no note.
        if (!std::isfinite(group.Degrees))
            continue;
        std::string members;
        for (int i : group.Members)
            members += (members.empty() ? "" : ", ") + names[i];
        const std::string nu = EffDegFreeText(group.Degrees, decimalSeparator, ukrainian);
        // An approximate group states that the smallest of its members' degrees of freedom was
        // used. Any other group states the degrees of freedom its members share.
        notes.push_back(
            group.Approximate
                ? Msg(ukrainian, "Корельовані джерела ", "Коррелированные источники ") + members +
                      Msg(ukrainian, " взято у формулу Велча–Саттертвейта однією групою з найменшим із "
                          "їхніх чисел ступенів свободи, ν = ",
                          " взяты в формулу Велча–Саттертуэйта одной группой с наименьшим из "
                          "их чисел степеней свободы, ν = ") +
                      nu +
                      Msg(ukrainian, "; це наближення в бік ширшого інтервалу.",
                          "; это приближение в сторону более широкого интервала.")
                : Msg(ukrainian, "Корельовані джерела ", "Коррелированные источники ") + members +
                      Msg(ukrainian, " взято у формулу Велча–Саттертвейта однією групою з їхнім спільним "
                          "числом ступенів свободи ν = ",
                          " взяты в формулу Велча–Саттертуэйта одной группой с их общим числом "
                          "степеней свободы ν = ") +
                      nu + ".");
    }
    return notes;
}

std::vector<std::string> ResultNotes(const Evaluation& eval, const CoverageCheck& check,
                                     char decimalSeparator, bool ukrainian)
{
    std::vector<std::string> notes;
    // The notes keep a fixed order: the coverage warning, then the correlated groups, then the
    // unused sources.
    if (std::string warning = CoverageWarning(eval, check, decimalSeparator, ukrainian);
        !warning.empty())
        notes.push_back(std::move(warning));
    for (std::string& note : CorrelatedGroupNotes(eval, decimalSeparator, ukrainian))
        notes.push_back(std::move(note));
    if (std::string unused = UnusedSourcesLine(UnusedSources(eval), ukrainian);
        !unused.empty())
        notes.push_back(std::move(unused));
    return notes;
}

} // namespace tolvanta
