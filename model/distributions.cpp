#include "model/distributions.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace tolvanta {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The continued fraction of the regularized incomplete beta function (modified Lentz),
// which converges quickly for x < (a + 1) / (a + b + 2).
double BetaFraction(double a, double b, double x)
{
    constexpr double kTiny = 1e-300;
    constexpr double kEpsilon = 1e-16;
    const double qab = a + b, qap = a + 1, qam = a - 1;
    double c = 1;
    double d = 1 - qab * x / qap;
    if (std::fabs(d) < kTiny)
        d = kTiny;
    d = 1 / d;
    double h = d;
    for (int m = 1; m <= 1000; ++m) {
        const double m2 = 2.0 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny)
            d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny)
            c = kTiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < kEpsilon)
            break;
    }
    return h;
}

// I_x(a, b) with y = 1 - x and the logarithms of x and y supplied by the caller, who can
// form them without the cancellation that 1 - x would suffer.
double RegularizedBeta(double a, double b, double x, double y, double logX, double logY,
                       double logBeta)
{
    if (x <= 0)
        return 0;
    if (y <= 0)
        return 1;
    const double front = std::exp(a * logX + b * logY - logBeta);
    if (x < (a + 1) / (a + b + 2))
        return front * BetaFraction(a, b, x) / a;
    return 1 - front * BetaFraction(b, a, y) / b;
}
} // namespace

double NormalCdf(double z)
{
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

double NormalQuantile(double p)
{
    if (!(p > 0))
        return -kInfinity;
    if (!(p < 1))
        return kInfinity;
    if (p == 0.5)
        return 0;
    const bool upper = p > 0.5;
    const double q = std::fmax(upper ? 1 - p : p, 1e-300);
    // A rational first guess good to about 4.5e-4 (Abramowitz and Stegun 26.2.23), then
    // Halley's iteration on the lower tail, where the error function keeps full precision.
    const double t = std::sqrt(-2 * std::log(q));
    double z = -(t - (2.515517 + t * (0.802853 + t * 0.010328)) /
                         (1 + t * (1.432788 + t * (0.189269 + t * 0.001308))));
    for (int i = 0; i < 4; ++i) {
        const double e = NormalCdf(z) - q;
        const double u = e * std::sqrt(2 * std::numbers::pi) * std::exp(0.5 * z * z);
        const double step = u / (1 + 0.5 * z * u);
        z -= step;
        if (std::fabs(step) <= 1e-16 * std::fabs(z))
            break;
    }
    return upper ? -z : z;
}

StudentT::StudentT(double nu) : m_nu(nu)
{
    m_logBeta = std::lgamma(0.5 * nu) + std::lgamma(0.5) - std::lgamma(0.5 * (nu + 1));
    m_logDensity0 = -0.5 * std::log(nu) - m_logBeta;
}

double StudentT::Density(double t) const
{
    return std::exp(m_logDensity0 - 0.5 * (m_nu + 1) * std::log1p(t * t / m_nu));
}

// P(T <= t) = I_x(nu/2, 1/2) / 2 with x = nu / (nu + t^2).
double StudentT::LowerTail(double t) const
{
    if (t == 0)
        return 0.5;
    const double s = t * t / m_nu;
    double x, y, logX, logY;
    if (std::isinf(s)) {
        logX = std::log(m_nu) - 2 * std::log(std::fabs(t));
        logY = 0;
        x = std::exp(logX);
        y = 1;
    } else {
        logX = -std::log1p(s);
        logY = std::log(s) - std::log1p(s);
        x = 1 / (1 + s);
        y = s / (1 + s);
    }
    return 0.5 * RegularizedBeta(0.5 * m_nu, 0.5, x, y, logX, logY, m_logBeta);
}

double StudentT::Cdf(double t) const
{
    return t <= 0 ? LowerTail(t) : 1 - LowerTail(-t);
}

double StudentT::Quantile(double p) const
{
    if (!(p > 0))
        return -kInfinity;
    if (!(p < 1))
        return kInfinity;
    return p <= 0.5 ? LowerQuantile(p) : -LowerQuantile(1 - p);
}

double StudentT::LowerQuantile(double p) const
{
    if (!(p > 0))
        return -kInfinity;
    if (p >= 0.5)
        return 0;
    if (m_nu == 1)
        return -1 / std::tan(std::numbers::pi * p);
    if (m_nu == 2)
        return -(1 - 2 * p) / std::sqrt(2 * p * (1 - p));

    // A Cornish-Fisher start from the normal quantile, a bracket [lo, hi] around the root,
    // then Newton's method on ln P(T <= t): in the tail, where P falls off as a power of
    // |t|, the logarithm makes the steps neither overshoot nor crawl.
    const double z = NormalQuantile(p);
    const double z2 = z * z, nu = m_nu;
    double t = z + z * (z2 + 1) / (4 * nu) + z * ((5 * z2 + 16) * z2 + 3) / (96 * nu * nu) +
               z * (((3 * z2 + 19) * z2 + 17) * z2 - 15) / (384 * nu * nu * nu);
    double hi = 0, lo = std::fmin(t, -1.0);
    while (LowerTail(lo) > p) {
        hi = lo;
        lo *= 2;
        if (std::isinf(lo))
            return lo;
    }
    if (!(t > lo && t < hi))
        t = 0.5 * (lo + hi);
    const double logP = std::log(p);
    for (int i = 0; i < 200; ++i) {
        const double f = LowerTail(t);
        if (f > p)
            hi = t;
        else if (f < p)
            lo = t;
        else
            return t;
        double next = t - (std::log(f) - logP) * f / Density(t);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::fabs(next - t) <= 4 * std::numeric_limits<double>::epsilon() * std::fabs(next))
            return next;
        t = next;
    }
    return t;
}

} // namespace tolvanta
