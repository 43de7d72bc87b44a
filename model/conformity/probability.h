#pragma once
// The probability that the measured item conforms, p_c, from the measurand's distribution
// given the measurement result (JCGM 106 clause 7), and the acceptance limits that a
// required p_c sets.

#include <optional>
#include <vector>

namespace tolvanta::conformity {

// An interval of the measurand; an absent end is unbounded. Tolerance and acceptance
// intervals alike.
struct Interval {
    std::optional<double> Lower;
    std::optional<double> Upper;

    bool Contains(double x) const { return (!Lower || x >= *Lower) && (!Upper || x <= *Upper); }
    bool operator==(const Interval&) const = default;
};

// The measurand's distribution, a location family: moving the measured value moves the
// whole distribution, which is how the acceptance limits for a required p_c are found.
class MeasurandDistribution {
  public:
    // N(y, u^2).
    static MeasurandDistribution Normal(double y, double u);
    // (Y - y) / u ~ t(nu), the GUM's convention with u as the scale; an infinite nu is the
    // normal distribution.
    static MeasurandDistribution Student(double y, double u, double nu);
    // The empirical distribution of Monte Carlo values, in any order, located at their
    // mean.
    static MeasurandDistribution Sample(std::vector<double> values);

    double Location() const { return m_location; }
    // The same shape located at y.
    MeasurandDistribution At(double y) const;

    // P(Y in interval).
    double ProbabilityIn(const Interval& interval) const;

    // The probability density at x; for Monte Carlo values their share in [from, to)
    // divided by its width.
    double Density(double x) const;
    double Density(double from, double to) const;

  private:
    enum class Kind { Normal, Student, Sample };
    MeasurandDistribution(Kind kind, double location, double scale, double nu);

    // P(Y <= x) and P(Y > x), each without cancellation in its own tail.
    double Below(double x) const;
    double Above(double x) const;
    // A width within which the distribution lies for the purpose of bracketing roots.
    double Spread() const;
    // The location at which the interval holds the most probability.
    double BestLocation(const Interval& interval) const;

    Kind m_kind;
    double m_location;
    double m_scale = 0;
    double m_nu = 0;
    std::vector<double> m_values; // Monte Carlo values, sorted
    double m_sampleMean = 0;      // their mean, where they were computed

    friend std::optional<Interval> RequiredAcceptance(const Interval&, const MeasurandDistribution&,
                                                      double);
};

// The acceptance interval of the measured values whose p_c is at least required, for the
// tolerance interval: each present end of the tolerance gives one end, found by root-finding
// on p_c as a function of the measured value. nullopt when no measured value reaches the
// required probability, as when a two-sided tolerance is too narrow for the uncertainty.
std::optional<Interval> RequiredAcceptance(const Interval& tolerance,
                                           const MeasurandDistribution& distribution,
                                           double required);

} // namespace tolvanta::conformity
