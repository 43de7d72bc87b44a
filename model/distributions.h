#pragma once
// Distribution functions and quantiles of the standard normal and of Student's t, for the
// Monte Carlo propagation: correlated inputs are sampled through a Gaussian copula, which
// maps normal deviates to each input's own distribution through these functions. Unlike
// the coverage factors of quantiles.h, which reproduce the figures of the budget by their
// fixed integration steps, these aim at full double precision in both tails.

namespace tolvanta {

// P(Z <= z) for a standard normal Z.
double NormalCdf(double z);

// The z with P(Z <= z) = p, 0 < p < 1; p of 0 or 1 gives an infinity.
double NormalQuantile(double p);

// Student's t distribution with nu > 0 degrees of freedom (not necessarily integral). Its
// normalising constant is found once, when the object is made, so that the functions may
// be called from many threads at once (the gamma function of the C library is not safe
// for that).
class StudentT {
  public:
    explicit StudentT(double nu);

    double DegreesOfFreedom() const { return m_nu; }

    // P(T <= t).
    double Cdf(double t) const;

    // The t with P(T <= t) = p, 0 < p < 1. For p below 1/2 the result keeps full relative
    // precision however small p is, so the upper tail is best reached as -LowerQuantile(1 - p)
    // with 1 - p formed exactly by the caller.
    double Quantile(double p) const;

    // The t <= 0 with P(T <= t) = p for 0 < p <= 1/2.
    double LowerQuantile(double p) const;

  private:
    double LowerTail(double t) const; // P(T <= t) for t <= 0
    double Density(double t) const;

    double m_nu;
    double m_logBeta;     // ln B(nu/2, 1/2)
    double m_logDensity0; // ln of the density at 0
};

} // namespace tolvanta
