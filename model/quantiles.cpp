#include "model/quantiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tolvanta {

CancelledError::CancelledError() : TolvantaError(MessageCode::Cancelled) {}

namespace {
constexpr double kCap = 1e6;
constexpr double kStudentStep = 1e-6;
// Steps between two looks at the progress callback and at a sum that no longer grows.
constexpr std::uint32_t kBlockSteps = 1u << 20;

void CheckProbability(double p)
{
    if (!(p > 0 && p < 1))
        throw TolvantaError(MessageCode::ProbabilityOutOfRange);
}

[[noreturn]] void ThrowUnreachable()
{
    throw TolvantaError(MessageCode::ProbabilityTooCloseToOne);
}

// Integrates from t = 0 in steps of h until the sum reaches p (AtEqual: sum >= p, else
// sum > p) or, when Capped, t exceeds 1e6; returns t. density(t) is the integrand and
// weight(g0, g1) what one step adds to the sum. Each step evaluates the density once: the
// value at t + h is the value at t of the next step. done(sum) estimates the part of the
// work done for the progress callback.
template <bool AtEqual, bool Capped, class Density, class Weight, class Done>
double Integrate(double p, double h, Density density, Weight weight, Done done,
                 const Progress& progress)
{
    double t = 0, sum = 0, g0 = density(0.0);
    for (;;) {
        const double blockStart = sum;
        for (std::uint32_t i = 0; i < kBlockSteps; ++i) {
            const double t1 = t + h;
            const double g1 = density(t1);
            sum = sum + weight(g0, g1);
            t = t1;
            g0 = g1;
            if ((AtEqual ? sum >= p : sum > p) || (Capped && t > kCap))
                return t;
        }
        // The density falls with t, so once a whole block added nothing to the rounded sum,
        // no later step can: p is out of reach and integrating on would never end.
        if (sum == blockStart)
            ThrowUnreachable();
        if (progress && !progress(done(sum)))
            throw CancelledError();
    }
}

struct NoProgress {
    double operator()(double) const { return 0; }
};

template <bool AtEqual, bool Capped> double IntegrateNormal(double p, double h)
{
    const double root = std::sqrt(2 * std::numbers::pi);
    auto phi = [root](double t) { return std::exp(-(t * t) / 2) / root; };
    auto weight = [h](double g0, double g1) { return h * (g0 + g1); };
    return Integrate<AtEqual, Capped>(p, h, phi, weight, NoProgress{}, {});
}
} // namespace

namespace {
double IntegrateNormal(double p, const NormalSettings& s)
{
    if (s.StopAtEqual)
        return s.Capped ? IntegrateNormal<true, true>(p, s.Step)
                        : IntegrateNormal<true, false>(p, s.Step);
    return s.Capped ? IntegrateNormal<false, true>(p, s.Step)
                    : IntegrateNormal<false, false>(p, s.Step);
}

// The last few quantiles computed. Reading a document re-creates every normal type B
// source, and documents use a handful of probabilities for hundreds of sources; the
// integration is a pure function, so a remembered result is the very same double.
struct NormalMemo {
    double P, Step;
    bool StopAtEqual, Capped;
    double K;
};
constexpr std::size_t kMemoSize = 8;
thread_local NormalMemo memo[kMemoSize];
thread_local std::size_t memoCount = 0;
} // namespace

double IntegratedNormalCoverage(double p, const NormalSettings& settings)
{
    CheckProbability(p);
    return IntegrateNormal(p, settings);
}

// What IntegratedNormalCoverage gives for the levels of confidence documents use most: two
// million steps of the finest integration take longer than all else a calculation does, and
// the batch tool runs one per document. A test integrates every entry again.
const std::vector<KnownNormalCoverage>& KnownNormalCoverages()
{
    static const std::vector<KnownNormalCoverage> known = {
        {kNormalForSource, 0.9, 0x1.a5158b82822b6p+0},
        {kNormalForSource, 0.95, 0x1.f5c0980b28ef4p+0},
        {kNormalForSource, 0.9545, 0x1.000053e2d8afep+1},
        {kNormalForSource, 0.99, 0x1.49b4cc250bbfcp+1},
        {kNormalForSource, 0.9973, 0x1.7fff583a59df3p+1},
        {kNormalForOutput, 0.9, 0x1.a5182a99308fbp+0},
        {kNormalForOutput, 0.95, 0x1.f5c28f5c28bdap+0},
        {kNormalForOutput, 0.9545, 0x1.000346dc5d46ep+1},
        {kNormalForOutput, 0.99, 0x1.49b71758e2a7cp+1},
        {kNormalForOutput, 0.9973, 0x1.80000000010c5p+1},
        {kNormalForStudent, 0.9, 0x1.a51526d8803dep+0},
        {kNormalForStudent, 0.95, 0x1.f5c03361083cp+0},
        {kNormalForStudent, 0.9545, 0x1.0000192a4a918p+1},
        {kNormalForStudent, 0.99, 0x1.49b4cc250a80ap+1},
        {kNormalForStudent, 0.9973, 0x1.7fff3f10043fcp+1},
    };
    return known;
}

double NormalCoverage(double p, const NormalSettings& s)
{
    CheckProbability(p);
    for (const KnownNormalCoverage& known : KnownNormalCoverages())
        if (known.P == p && known.Settings.Step == s.Step &&
            known.Settings.StopAtEqual == s.StopAtEqual && known.Settings.Capped == s.Capped)
            return known.K;
    const std::size_t used = std::min(memoCount, kMemoSize);
    for (std::size_t i = 0; i < used; ++i)
        if (memo[i].P == p && memo[i].Step == s.Step && memo[i].StopAtEqual == s.StopAtEqual &&
            memo[i].Capped == s.Capped)
            return memo[i].K;
    const double k = IntegrateNormal(p, s);
    memo[memoCount++ % kMemoSize] = {p, s.Step, s.StopAtEqual, s.Capped, k};
    return k;
}

namespace {
// The densities of Student's distribution without their constant factor,
// g(t) = (1 + t^2/nu)^(-(nu+1)/2), each rounding exactly as the formula power does:
// an integral exponent by repeated multiplication and the reciprocal, any other through
// exp and ln.
struct CauchyDensity { // nu = 1: t^2/1 is t^2, and the power is the plain reciprocal
    double operator()(double t) const { return 1 / (1 + t * t); }
};

struct OddDensity {
    double Nu;
    int Count; // (nu + 1) / 2 multiplications
    double operator()(double t) const
    {
        const double base = 1 + t * t / Nu;
        double r = base;
        for (int k = 1; k < Count; ++k)
            r *= base;
        if (std::isinf(r))
            throw MathError(MathError::Kind::Overflow);
        return 1 / r;
    }
};

struct EvenDensity {
    double Nu;
    double Exponent; // -(nu + 1) / 2
    double operator()(double t) const { return std::exp(Exponent * std::log(1 + t * t / Nu)); }
};

template <class Density>
double IntegrateStudent(std::int64_t nu, double p, Density density, const Progress& progress)
{
    const double h = kStudentStep;
    const double nuD = double(nu);
    // The constant factor Gamma((nu+1)/2) h / (sqrt(nu pi) Gamma(nu/2)), kept as numerator
    // and denominator so that each step rounds as the whole expression does.
    const double numerator = HalfGamma((nuD + 1) / 2) * h;
    const double denominator = std::sqrt(nuD * std::numbers::pi) * HalfGamma(nuD / 2);
    auto weight = [=](double g0, double g1) { return numerator * (g0 + g1) / denominator; };
    // The tail beyond t falls roughly as t^-nu, so the part of the final t reached so far is
    // about (tail wanted / tail left)^(1/nu).
    auto done = [=](double sum) {
        return sum >= 1 ? 1.0 : std::min(1.0, std::pow((1 - p) / (1 - sum), 1 / nuD));
    };
    return Integrate<true, true>(p, h, density, weight, done, progress);
}
} // namespace

double StudentCoverage(std::int64_t nu, double p, const Progress& progress)
{
    if (nu < 1)
        throw std::invalid_argument("Student's distribution needs at least one degree of freedom");
    if (nu >= kStudentLimit)
        return NormalCoverage(p, kNormalForStudent);
    CheckProbability(p);
    const double nuD = double(nu);
    if (nu == 1)
        return IntegrateStudent(nu, p, CauchyDensity{}, progress);
    if (nu % 2 == 1)
        return IntegrateStudent(nu, p, OddDensity{nuD, int((nu + 1) / 2)}, progress);
    return IntegrateStudent(nu, p, EvenDensity{nuD, -(nuD + 1) / 2}, progress);
}

double HalfGamma(double x)
{
    const double fraction = x - std::trunc(x);
    if (x <= 0 || (fraction != 0 && fraction != 0.5))
        return -1;
    double r = fraction == 0 ? 1 : std::sqrt(std::numbers::pi);
    double m = fraction == 0 ? 1 : 0.5;
    while (m < x) {
        r *= m;
        m += 1;
    }
    return r;
}

} // namespace tolvanta
