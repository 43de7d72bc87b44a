#include "model/calculation.h"

#include "model/degrees_of_freedom.h"
#include "model/errors.h"
#include "model/language.h"
#include "model/source_order.h"
#include "model/translator.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tolvanta {

namespace {
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// Central differences with h = u/10 around each estimate. The variable is put back by
// adding h, not by storing x again, so later sources see what that arithmetic leaves.
void SetSensitivities(const std::vector<SourceRef>& sources, const FormulaNode& tree,
                      const SymbolTable& symbols, SymbolValues& values)
{
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const double h = 0.1 * std::fabs(sources[i].StdUncert());
        values[i] = values[i] + h;
        const double up = EvalFormula(tree, symbols, values);
        values[i] = values[i] - 2 * h;
        const double down = EvalFormula(tree, symbols, values);
        // A source without uncertainty gives 0/0 here.
        sources[i].SensCoef() = CheckedResult((up - down) / (2 * h), h == 0);
        values[i] = values[i] + h;
    }
}

// |c_i u_i| of every source, in global order.
std::vector<double> Contributions(const std::vector<SourceRef>& sources)
{
    std::vector<double> w;
    w.reserve(sources.size());
    for (const SourceRef& s : sources)
        w.push_back(std::fabs(s.SensCoef() * s.StdUncert()));
    return w;
}

double CombinedUncertainty(const std::vector<SourceRef>& sources, const DoubleMatrix& r)
{
    // Inconsistent correlation coefficients can make the sum negative.
    return CheckedResult(std::sqrt(CombinedVariance(sources, r).Total));
}

void ApplyNormal(Evaluation& eval, double p)
{
    eval.CoverageFactor = NormalCoverage(p, kNormalForOutput);
    eval.EffDegFree = 0;
    eval.UsedDistribution = DistKind::Normal;
}

void ApplyUniform(Evaluation& eval, double p)
{
    eval.CoverageFactor = std::sqrt(3.0) * p;
    eval.EffDegFree = 0;
    eval.UsedDistribution = DistKind::Uniform;
}

// Student's coverage factor for the effective degrees of freedom rounded half to even; from
// kStudentLimit on they count as infinite.
void ApplyStudent(Evaluation& eval, double p, const Progress& progress)
{
    const double nu =
        std::isfinite(eval.UnroundedEffDegFree) ? eval.UnroundedEffDegFree : double(kStudentLimit);
    double e = std::nearbyint(nu); // the default rounding mode sends halves to even
    // Below one (0, or negative from a negative DegFree entered) the widest interval, one
    // degree of freedom, is the only sound answer.
    if (!(e >= 1))
        e = 1;
    const std::int64_t dof = e < double(kStudentLimit) ? std::int64_t(e) : kStudentLimit;
    eval.CoverageFactor = StudentCoverage(dof, p, progress);
    eval.UsedDistribution = DistKind::Student;
    eval.EffDegFree = dof < kStudentLimit ? std::int32_t(dof) : 0;
}

DistKind DistributionOf(const SourceRef& s)
{
    if (s.Kind == SourceKind::B)
        return static_cast<const TypeBSource&>(*s.Record).Distribution;
    if (s.Kind == SourceKind::C)
        return s.Nested->UsedDistribution;
    return DistKind::None;
}

// True when one uniform contribution outweighs three times all others together.
bool UniformDominates(const std::vector<SourceRef>& sources)
{
    const std::vector<double> w = Contributions(sources);
    std::size_t largest = sources.size();
    // Global order puts type B before computed sources, the order the scan must follow.
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (DistributionOf(sources[i]) == DistKind::Uniform &&
            (largest == sources.size() || w[i] >= w[largest]))
            largest = i;
    if (largest == sources.size())
        return false;
    double rest = 0;
    for (std::size_t i = 0; i < sources.size(); ++i)
        if (i != largest)
            rest += w[i];
    return 3 * rest < w[largest];
}

// Normal when at least as many sources of assumed normal or uniform distribution as
// sources resting on fewer than ten results (plus one); Student otherwise.
bool PreferNormal(const std::vector<SourceRef>& sources)
{
    int assumed = 0, few = 0;
    for (const SourceRef& s : sources) {
        const DistKind d = DistributionOf(s);
        if (d == DistKind::Normal || d == DistKind::Uniform)
            ++assumed;
        if (s.Kind == SourceKind::A && static_cast<const TypeASource&>(*s.Record).ObsCount < 10)
            ++few;
        if (s.Kind == SourceKind::G &&
            static_cast<const CalibrationSource&>(*s.Record).SampleCount < 10)
            ++few;
    }
    return !(assumed < few + 1);
}

void ApplyAutomatic(Evaluation& eval, const std::vector<SourceRef>& sources, double p,
                    const Progress& progress)
{
    if (UniformDominates(sources)) {
        ApplyUniform(eval, p);
    } else if (PreferNormal(sources)) {
        ApplyNormal(eval, p);
    } else {
        ApplyStudent(eval, p, progress);
    }
}
} // namespace

std::unique_ptr<FormulaNode> ParseModelFormula(const std::string& formula,
                                               const SymbolTable& symbols)
{
    try {
        return ParseFormula(formula, symbols);
    } catch (const FormulaError& e) {
        const std::string pos = std::to_string(e.Pos);
        throw FormulaError(e.Code,
                           Msg("Помилка в формулі(або змінних) моделі на позиції ",
                               "Ошибка в формуле(или переменных) на позиции ") +
                               pos + ". " + e.what() +
                               Msg(". Обчислення не можливе.", ". Вычисление невозможно."),
                           e.Pos, e.Start, e.Length);
    }
}

VarianceTerms CombinedVariance(const std::vector<SourceRef>& sources, const DoubleMatrix& r)
{
    VarianceTerms terms;
    std::vector<double> w;
    w.reserve(sources.size());
    for (const SourceRef& s : sources)
        w.push_back(s.SensCoef() * s.StdUncert());
    for (double wi : w) {
        terms.Sources.push_back(wi * wi);
        terms.Total += wi * wi;
    }
    for (std::size_t i = 0; i < w.size() && i < r.size(); ++i)
        for (std::size_t j = i + 1; j < w.size() && j < r[i].size(); ++j)
            if (r[i][j] != 0) {
                const double term = 2 * w[i] * w[j] * r[i][j];
                terms.Correlations += term;
                terms.Total += term;
                terms.Correlated = true;
            }
    return terms;
}

void CalculateEvaluation(Evaluation& eval, const Progress& progress)
{
    for (auto& nested : eval.SourcesC)
        CalculateEvaluation(*nested, progress);

    const std::vector<SourceRef> sources = GlobalSources(eval);
    const SymbolTable symbols = GlobalNames(eval);
    SymbolValues values;
    values.reserve(sources.size());
    for (const SourceRef& s : sources)
        values.push_back(s.Value());

    const std::unique_ptr<FormulaNode> tree = ParseModelFormula(eval.Formula, symbols);
    eval.Value = EvalFormula(*tree, symbols, values);
    SetSensitivities(sources, *tree, symbols, values);

    const double p = eval.Confidence;
    if (!(p > 0 && p < 1)) {
        eval.StdUncert = 0;
        eval.CoverageFactor = 0;
        eval.UnroundedEffDegFree = kInfinite;
        return;
    }
    eval.StdUncert = CombinedUncertainty(sources, eval.Correlation);
    eval.UnroundedEffDegFree = WelchSatterthwaite(eval).value_or(kInfinite);
    switch (eval.OutDistribution) {
    case DistKind::Normal:
        ApplyNormal(eval, p);
        break;
    case DistKind::Uniform:
        ApplyUniform(eval, p);
        break;
    case DistKind::Student:
        ApplyStudent(eval, p, progress);
        break;
    default:
        // Codes 2, 3 and 4 name no output distribution; a crafted or damaged file may hold
        // them. The window shows them as automatic, so the calculation chooses too, rather than
        // leave a stale or zero coverage factor beside a new u.
        ApplyAutomatic(eval, sources, p, progress);
        break;
    }
}

} // namespace tolvanta
