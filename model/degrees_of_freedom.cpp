#include "model/degrees_of_freedom.h"

#include "model/errors.h"
#include "model/power.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tolvanta {

namespace {
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// r_ij as the combined uncertainty reads it: above the diagonal, 0 outside a smaller matrix.
double Coefficient(const DoubleMatrix& r, std::size_t i, std::size_t j)
{
    if (i > j)
        std::swap(i, j);
    return i < r.size() && j < r[i].size() ? r[i][j] : 0.0;
}

// The group of every source (its smallest member's index), by union of correlated pairs.
std::vector<std::size_t> GroupRoots(const DoubleMatrix& r, std::size_t n)
{
    std::vector<std::size_t> root(n);
    std::iota(root.begin(), root.end(), std::size_t(0));
    auto find = [&](std::size_t i) {
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (Coefficient(r, i, j) != 0) {
                const std::size_t a = find(i), b = find(j);
                root[std::max(a, b)] = std::min(a, b);
            }
    for (std::size_t i = 0; i < n; ++i)
        root[i] = find(i);
    return root;
}

// All groups, those of one source included, in the order of their first members.
std::vector<CorrelatedGroup> AllGroups(const Evaluation& eval,
                                       const std::vector<SourceRef>& sources)
{
    const std::vector<std::size_t> root = GroupRoots(eval.Correlation, sources.size());
    std::vector<CorrelatedGroup> groups;
    std::vector<std::vector<double>> degrees; // of the contributing members of each group
    std::vector<int> slot(sources.size(), -1);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (slot[root[i]] < 0) {
            slot[root[i]] = int(groups.size());
            groups.push_back({{}, kInfinite, false});
            degrees.emplace_back();
        }
        groups[slot[root[i]]].Members.push_back(int(i));
        // A source that contributes nothing has no say in the group's nu.
        if (sources[i].SensCoef() * sources[i].StdUncert() != 0)
            degrees[slot[root[i]]].push_back(SourceDegrees(sources[i]));
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<double>& nu = degrees[g];
        if (nu.empty())
            continue;
        groups[g].Degrees = *std::min_element(nu.begin(), nu.end());
        groups[g].Approximate =
            groups[g].Degrees != kInfinite &&
            std::any_of(nu.begin(), nu.end(), [&](double v) { return v != groups[g].Degrees; });
    }
    return groups;
}

// v_g / scale^2. A source alone gives (c u)^2, so that its term below is the product an
// uncorrelated evaluation has always been computed with.
double GroupVariance(const CorrelatedGroup& g, const std::vector<SourceRef>& sources,
                     const DoubleMatrix& r, double scale)
{
    auto w = [&](int i) { return sources[i].SensCoef() * sources[i].StdUncert() / scale; };
    double v = 0;
    for (int i : g.Members)
        for (int j : g.Members)
            v += (i == j ? 1.0 : Coefficient(r, std::size_t(i), std::size_t(j))) * w(i) * w(j);
    return v;
}

// The sum of v_g^2 / nu_g with every contribution divided by scale; infinite when a
// contributing group has nu = 0.
double WelchSatterthwaiteSum(const Evaluation& eval, const std::vector<SourceRef>& sources,
                             const std::vector<CorrelatedGroup>& groups, double scale)
{
    double s = 0;
    for (const CorrelatedGroup& g : groups) {
        if (g.Degrees == kInfinite)
            continue;
        const double term = g.Members.size() == 1
                                ? Power(std::fabs(sources[g.Members[0]].SensCoef()) *
                                            sources[g.Members[0]].StdUncert() / scale,
                                        4)
                                : Power(GroupVariance(g, sources, eval.Correlation, scale), 2);
        if (term == 0)
            continue;
        if (g.Degrees == 0)
            return kInfinite;
        s += term / g.Degrees;
    }
    return s;
}
} // namespace

double SourceDegrees(const SourceRef& source)
{
    if (source.Kind == SourceKind::C)
        return source.Nested->UnroundedEffDegFree;
    if (source.DegFree() != 0)
        return source.DegFree();
    if (source.Kind == SourceKind::A) {
        const auto& a = static_cast<const TypeASource&>(*source.Record);
        return a.SdGiven ? kInfinite : a.ObsCount - 1;
    }
    return kInfinite;
}

std::vector<CorrelatedGroup> CorrelatedGroups(const Evaluation& eval)
{
    std::vector<CorrelatedGroup> groups = AllGroups(eval, GlobalSources(eval));
    std::erase_if(groups, [](const CorrelatedGroup& g) { return g.Members.size() < 2; });
    return groups;
}

std::optional<double> WelchSatterthwaite(const Evaluation& eval)
{
    const std::vector<SourceRef> sources = GlobalSources(eval);
    const std::vector<CorrelatedGroup> groups = AllGroups(eval, sources);
    try {
        // The engine's own arithmetic, so that nu_eff rounds to the degrees it used.
        const double s = WelchSatterthwaiteSum(eval, sources, groups, 1);
        if (s == 0)
            return std::nullopt;
        return Power(eval.StdUncert, 4) / s;
    } catch (const MathError&) {
    }
    try {
        // Fourth powers beyond the range of a double: the same ratio taken relative to u_c.
        const double s = WelchSatterthwaiteSum(eval, sources, groups, eval.StdUncert);
        if (s == 0)
            return std::nullopt;
        return 1 / s;
    } catch (const MathError&) {
        return std::nullopt;
    }
}

} // namespace tolvanta
