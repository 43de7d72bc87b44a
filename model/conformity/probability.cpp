/*
 * Computes p_c, the probability that the measurand lies in an interval, for normal, Student t and
 * Monte Carlo sample distributions, and inverts it to find acceptance limits for a required p_c.
 * Each distribution is a location family. At moves only the location, and ProbabilityIn then
 * evaluates the moved shape, either through Boost CDFs in the tail that avoids cancellation or by
 * binary search in the sorted sample. RequiredAcceptance brackets each acceptance limit with
 * FirstBad, which steps outward by Spread and doubles the step, then narrows it with LastGood,
 * which bisects on the sign of p_c minus the required value.
 */
#include "model/conformity/probability.h"

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tolvanta::conformity {

namespace {

namespace bm = boost::math;

// The root between good, where f >= 0, and bad, where f < 0, narrowed to a few units in the
// last place; f may be a step function (Monte Carlo values), so the end that keeps f >= 0 is
// the answer.
template <class F> double LastGood(F f, double good, double bad)
{
    // Bisecting on the sign alone, not on f's value, means only the boundary between f >= 0 and f
    // < 0 matters, so jumps in a sample's step function do not disturb the search.
    auto sign = [&](double x) { return f(x) >= 0 ? 1.0 : -1.0; };
    auto [a, b] = bm::tools::bisect(sign, std::min(good, bad), std::max(good, bad),
                                    bm::tools::eps_tolerance<double>(53));
    // bisect returns a bracketing pair; the end with f >= 0 is chosen so that the returned limit
    // itself meets the requirement.
    return sign(a) > 0 ? a : b;
}

// Moves away from start in the direction of step (doubling it) until f turns negative.
template <class F> double FirstBad(F f, double start, double step)
{
    // The offsets tried are step, 2·step, 4·step and so on. For example, start 10 and step 0.5
    // give 10.5, 11, 12, 14, with at most 2000 doublings.
    double x = start + step;
    for (int i = 0; i < 2000 && f(x) >= 0; ++i) {
        step *= 2;
        x = start + step;
    }
    return x;
}

} // namespace

MeasurandDistribution::MeasurandDistribution(Kind kind, double location, double scale, double nu)
    : m_kind(kind), m_location(location), m_scale(scale), m_nu(nu)
{
}

MeasurandDistribution MeasurandDistribution::Normal(double y, double u)
{
    return {Kind::Normal, y, u, 0};
}

MeasurandDistribution MeasurandDistribution::Student(double y, double u, double nu)
{
    // Student therefore never holds an infinite nu; such a request becomes the normal kind.
    if (std::isinf(nu))
        return Normal(y, u);
    return {Kind::Student, y, u, nu};
}

MeasurandDistribution MeasurandDistribution::Sample(std::vector<double> values)
{
    // Sorting lets ProbabilityIn and Density count values by binary search and lets BestLocation
    // slide a window; an empty sample gets mean 0.
    std::sort(values.begin(), values.end());
    const double mean =
        values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
    // Scale and nu are unused for samples. The location starts at the mean, and m_sampleMean keeps
    // that mean, so the shift is zero until At moves the location.
    MeasurandDistribution d{Kind::Sample, mean, 0, 0};
    d.m_sampleMean = mean;
    d.m_values = std::move(values);
    return d;
}

MeasurandDistribution MeasurandDistribution::At(double y) const
{
    // The copy keeps kind, scale, nu and values; for a sample the later shift is y minus the
    // sample mean.
    MeasurandDistribution d = *this;
    d.m_location = y;
    return d;
}

double MeasurandDistribution::Below(double x) const
{
    // The t distribution is standardised by location and scale, since Boost's students_t has
    // neither.
    if (m_kind == Kind::Student)
        return bm::cdf(bm::students_t(m_nu), (x - m_location) / m_scale);
    return bm::cdf(bm::normal(m_location, m_scale), x);
}

double MeasurandDistribution::Above(double x) const
{
    if (m_kind == Kind::Student)
        return bm::cdf(bm::complement(bm::students_t(m_nu), (x - m_location) / m_scale));
    return bm::cdf(bm::complement(bm::normal(m_location, m_scale), x));
}

double MeasurandDistribution::ProbabilityIn(const Interval& in) const
{
    // A crossed interval holds no probability for any kind.
    if (in.Lower && in.Upper && *in.Lower > *in.Upper)
        return 0;
    if (m_kind == Kind::Sample) {
        if (m_values.empty())
            return 0;
        // Shift the limits, not the values, so that at the values' own location every value
        // is compared as it was computed.
        const double shift = m_location - m_sampleMean;
        // lower_bound and upper_bound count values v with lower <= v + shift <= upper, both ends
        // inclusive as in Interval::Contains. For example, values {1, 2, 3} with mean 2, located
        // at 2.5, give shift 0.5; the interval [2, 3] becomes [1.5, 2.5], which holds only 2, so
        // the result is 1/3.
        auto from = in.Lower ? std::lower_bound(m_values.begin(), m_values.end(), *in.Lower - shift)
                             : m_values.begin();
        auto to = in.Upper ? std::upper_bound(m_values.begin(), m_values.end(), *in.Upper - shift)
                           : m_values.end();
        return to > from ? double(to - from) / double(m_values.size()) : 0.0;
    }
    // When the lower limit lies above the location, both limits are in the upper tail, and
    // subtracting the Above values avoids taking the difference of two numbers near 1.
    if (in.Lower && in.Upper) // the difference taken in the tail where both terms are small
        return *in.Lower > m_location ? Above(*in.Lower) - Above(*in.Upper)
                                      : Below(*in.Upper) - Below(*in.Lower);
    if (in.Lower)
        return Above(*in.Lower);
    if (in.Upper)
        return Below(*in.Upper);
    // An interval with neither end covers everything.
    return 1;
}

double MeasurandDistribution::Density(double x) const
{
    switch (m_kind) {
    case Kind::Normal:
        return bm::pdf(bm::normal(m_location, m_scale), x);
    case Kind::Student:
        // The standard t density is divided by the scale to become the density of the scaled
        // variable.
        return bm::pdf(bm::students_t(m_nu), (x - m_location) / m_scale) / m_scale;
    case Kind::Sample:
        // A sample has no point density, so 0 is returned; its share per width comes from the
        // two-argument overload.
        break;
    }
    return 0;
}

double MeasurandDistribution::Density(double from, double to) const
{
    // For continuous kinds this is the mean density over [from, to].
    if (m_kind != Kind::Sample)
        return (ProbabilityIn({from, to})) / (to - from);
    const double shift = m_location - m_sampleMean;
    // Both searches use lower_bound, so the count covers [from, to) and adjacent bins never count
    // the same value twice.
    const auto a = std::lower_bound(m_values.begin(), m_values.end(), from - shift);
    const auto b = std::lower_bound(m_values.begin(), m_values.end(), to - shift);
    return m_values.empty() ? 0 : double(b - a) / double(m_values.size()) / (to - from);
}

double MeasurandDistribution::Spread() const
{
    // The fallback of 1 keeps bracketing steps non-zero when the scale is not positive or the
    // sample is empty or constant.
    if (m_kind != Kind::Sample)
        return m_scale > 0 ? m_scale : 1;
    const double range = m_values.empty() ? 0 : m_values.back() - m_values.front();
    return range > 0 ? range : 1;
}

double MeasurandDistribution::BestLocation(const Interval& in) const
{
    // Both ends of the interval must be present; the only caller is the two-sided branch of
    // RequiredAcceptance.
    if (m_kind != Kind::Sample || m_values.empty())
        return (*in.Lower + *in.Upper) / 2; // symmetric and unimodal
    // The window of the tolerance's width that holds the most values, centred on them.
    const double width = *in.Upper - *in.Lower;
    size_t best = 0, bestEnd = 0;
    // j only moves forward, so the window slides in linear time. For each i, j stops at the first
    // value more than width above m_values[i]. The strict > keeps the earliest window when counts
    // tie.
    for (size_t i = 0, j = 0; i < m_values.size(); ++i) {
        while (j < m_values.size() && m_values[j] - m_values[i] <= width)
            ++j;
        if (j - i > bestEnd - best) {
            best = i;
            bestEnd = j;
        }
    }
    // The unused width is split evenly on both sides of the chosen values.
    const double slack = width - (m_values[bestEnd - 1] - m_values[best]);
    const double windowStart = m_values[best] - slack / 2;
    // This gives the location at which the window's start, once shifted, falls on the tolerance's
    // lower limit. For example, values {0, 1, 2, 10} (mean 3.25) and tolerance [5, 8] select 0 to
    // 2, with slack 1 and window start −0.5, giving 8.75; the values then sit at 5.5, 6.5 and 7.5.
    return m_sampleMean + (*in.Lower - windowStart);
}

std::optional<Interval> RequiredAcceptance(const Interval& tolerance,
                                           const MeasurandDistribution& distribution,
                                           double required)
{
    // excess(y) >= 0 exactly when a measured value y meets the required p_c.
    auto excess = [&](double y) { return distribution.At(y).ProbabilityIn(tolerance) - required; };
    const double step = distribution.Spread();
    Interval acceptance;
    if (tolerance.Lower && tolerance.Upper) {
        const double best = distribution.BestLocation(tolerance);
        // If even the most favourable location falls short, no measured value can be accepted.
        if (excess(best) < 0)
            return std::nullopt;
        // Each side of best is bracketed and bisected separately, the lower limit going leftward
        // and the upper limit rightward.
        acceptance.Lower = LastGood(excess, best, FirstBad(excess, best, -step));
        acceptance.Upper = LastGood(excess, best, FirstBad(excess, best, step));
        return acceptance;
    }
    // One-sided: p_c runs monotonically from 0 to 1, so some measured value reaches it.
    auto bracket = [&](double limit, double inward) {
        // Starting at the tolerance limit, the search moves inward by step·2^i until p_c meets the
        // requirement. For example, an upper limit of 10 with step 1 tries 10, 9, 8, 6, 2.
        double good = limit;
        for (int i = 0; i < 2000 && excess(good) < 0; ++i)
            good = limit + inward * step * std::ldexp(1.0, i);
        // From the good point, the search moves back outward to bracket the point where p_c falls
        // short.
        return LastGood(excess, good, FirstBad(excess, good, -inward * step));
    };
    // The upper tolerance limit's inward direction is downward, −1; the lower limit's is +1.
    if (tolerance.Upper)
        acceptance.Upper = bracket(*tolerance.Upper, -1);
    if (tolerance.Lower)
        acceptance.Lower = bracket(*tolerance.Lower, 1);
    return acceptance;
}

} // namespace tolvanta::conformity
