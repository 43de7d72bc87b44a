#include "model/conformity/global_risk.h"

#include "model/conformity/decision.h"

#include <boost/math/distributions/gamma.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <boost/math/tools/roots.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tolvanta::conformity {

namespace {

namespace bm = boost::math;

// P(accept | eta) and P(reject | eta) for an item of true value eta, each summed from its
// own tails so that neither is a difference of nearly equal numbers.
struct Measurement {
    const Interval& Acceptance;
    double U;

    bool Crossed() const
    {
        return Acceptance.Lower && Acceptance.Upper && *Acceptance.Lower > *Acceptance.Upper;
    }
    double Accept(double eta) const
    {
        return MeasurandDistribution::Normal(eta, U).ProbabilityIn(Acceptance);
    }
    double Reject(double eta) const
    {
        if (Crossed())
            return 1;
        const bm::normal error(eta, U);
        double p = 0;
        if (Acceptance.Lower)
            p += bm::cdf(error, *Acceptance.Lower);
        if (Acceptance.Upper)
            p += bm::cdf(bm::complement(error, *Acceptance.Upper));
        return p;
    }
};

// A density with the range that holds all but a negligible part of it and the points
// where its shape changes.
struct Density {
    std::function<double(double)> Pdf;
    double Low, High;
    std::vector<double> Points;
};

Density Describe(const NormalProcess& p)
{
    const bm::normal g(p.Mean, p.Sd);
    Density d{[g](double x) { return bm::pdf(g, x); }, p.Mean - 39 * p.Sd, p.Mean + 39 * p.Sd, {}};
    for (double k : {1, 2, 4, 8, 16})
        d.Points.insert(d.Points.end(), {p.Mean - k * p.Sd, p.Mean + k * p.Sd});
    return d;
}

Density Describe(const GammaProcess& p)
{
    const double shape = (p.Mean / p.Sd) * (p.Mean / p.Sd);
    const bm::gamma_distribution<double> g(shape, p.Sd * p.Sd / p.Mean);
    Density d{[g](double x) { return x > 0 ? bm::pdf(g, x) : 0.0; },
              0,
              bm::quantile(bm::complement(g, 1e-30)),
              {}};
    for (double q : {1e-6, 1e-3, 0.1, 0.5, 0.9, 0.999})
        d.Points.push_back(bm::quantile(g, q));
    return d;
}

// The integrals of g0 * P(accept) outside and inside the tolerance and of g0 * P(reject)
// inside, piece by piece between every limit and the points where either factor bends.
GlobalRisks Integrate(const Density& g0, const Interval& tolerance, const Measurement& m)
{
    std::vector<double> cuts = g0.Points;
    for (const auto& end : {tolerance.Lower, tolerance.Upper})
        if (end)
            cuts.push_back(*end);
    for (const auto& end : {m.Acceptance.Lower, m.Acceptance.Upper})
        if (end)
            for (double k : {-8, -3, -1, 0, 1, 3, 8})
                cuts.push_back(*end + k * m.U);
    cuts.push_back(g0.Low);
    cuts.push_back(g0.High);
    std::erase_if(cuts, [&](double x) { return x < g0.Low || x > g0.High; });
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    // Each piece is integrated from 0: away from 0, Debian's tanh-sinh places the abscissas
    // next to a piece's left end from its midpoint, where they can round onto the end itself.
    bm::quadrature::tanh_sinh<double> quadrature;
    auto integral = [&](double a, double b, auto f) {
        auto g = [&](double t) { return g0.Pdf(a + t) * f(a + t); };
        return quadrature.integrate(g, 0.0, b - a, 1e-13);
    };
    auto accept = [&](double x) { return m.Accept(x); };
    auto reject = [&](double x) { return m.Reject(x); };
    GlobalRisks r;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double a = cuts[i], b = cuts[i + 1];
        if (tolerance.Contains((a + b) / 2)) {
            r.Accept += integral(a, b, accept);
            r.Pfr += integral(a, b, reject);
        } else {
            r.Pfa += integral(a, b, accept);
        }
    }
    r.Accept += r.Pfa;
    return r;
}

GlobalRisks Average(const SampleProcess& process, const Interval& tolerance, const Measurement& m)
{
    GlobalRisks r;
    for (double eta : process.Values) {
        const double accept = m.Accept(eta);
        r.Accept += accept;
        if (tolerance.Contains(eta))
            r.Pfr += m.Reject(eta);
        else
            r.Pfa += accept;
    }
    const double n = double(std::max<size_t>(process.Values.size(), 1));
    r.Accept /= n;
    r.Pfa /= n;
    r.Pfr /= n;
    return r;
}

} // namespace

NormalProcess CentredProcess(double lower, double upper, double itp)
{
    const double z = bm::quantile(bm::normal(), (1 + itp) / 2);
    return {(lower + upper) / 2, (upper - lower) / 2 / z};
}

GlobalRisks ComputeGlobalRisks(const Process& process, const Interval& tolerance,
                               const Interval& acceptance, double measurementU)
{
    const Measurement m{acceptance, measurementU};
    GlobalRisks r = std::visit(
        [&](const auto& p) {
            if constexpr (std::is_same_v<std::decay_t<decltype(p)>, SampleProcess>)
                return Average(p, tolerance, m);
            else
                return Integrate(Describe(p), tolerance, m);
        },
        process);
    if (r.Accept > 0)
        r.ConditionalPfa = r.Pfa / r.Accept;
    return r;
}

std::optional<double> GuardBandForPfa(const Process& process, const Interval& tolerance,
                                      double measurementU, double targetPfa)
{
    auto excess = [&](double w) {
        return ComputeGlobalRisks(process, tolerance, Narrowed(tolerance, w), measurementU).Pfa -
               targetPfa;
    };
    if (excess(0) <= 0)
        return std::nullopt;
    double widest;
    if (tolerance.Lower && tolerance.Upper) {
        widest = (*tolerance.Upper - *tolerance.Lower) / 2; // acceptance shrunk to a point
    } else {
        widest = measurementU;
        for (int i = 0; i < 200 && excess(widest) > 0; ++i)
            widest *= 2;
    }
    std::uintmax_t iterations = 200;
    auto [a, b] = bm::tools::toms748_solve(excess, 0.0, widest,
                                           bm::tools::eps_tolerance<double>(50), iterations);
    return (a + b) / 2;
}

} // namespace tolvanta::conformity
