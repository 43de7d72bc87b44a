/*
 * Checks conformity settings, then assesses a measured result against them: the chance of lying in
 * tolerance, the rule's acceptance interval and decision, limits for a required probability, and
 * global risks over a production process. Assess expects settings that Check has passed, because
 * MakeProcess dereferences optionals that only Check proves set. MeasuredOf turns a finished
 * evaluation into the Measured input. MonteCarloFor gives the run whose kept values can fill
 * McValues. DistributionOf picks the one measurand distribution that Assess and DensityCurve
 * share.
 */
#include "model/conformity/assessment.h"

#include "model/result_statement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvanta::conformity {

namespace {

// An unset value passes; a set one must lie strictly inside (0, 1), so 0, 1 and NaN all fail.
bool IsProbability(const std::optional<double>& p)
{
    return !p || (*p > 0 && *p < 1);
}

// Unset passes; zero, negatives, infinities and NaN fail.
bool IsPositive(const std::optional<double>& x)
{
    return !x || (std::isfinite(*x) && *x > 0);
}

bool IsFinite(const std::optional<double>& x)
{
    return !x || std::isfinite(*x);
}

// Both ends must be present, and equal ends count as crossed, so a zero-width interval is refused.
bool Crossed(const Interval& i)
{
    return i.Lower && i.Upper && *i.Lower >= *i.Upper;
}

// Faults come in this order: no limit at all, a non-finite end, then crossed ends; a one-sided
// tolerance is allowed.
std::optional<Problem> CheckTolerance(const Interval& t)
{
    if (!t.Lower && !t.Upper)
        return Problem{Fault::NoLimits, Field::Tolerance};
    if (!IsFinite(t.Lower) || !IsFinite(t.Upper))
        return Problem{Fault::NotFinite, Field::Tolerance};
    if (Crossed(t))
        return Problem{Fault::Crossed, Field::Tolerance};
    return std::nullopt;
}

// Each kind takes only its own inputs; the normal kind without Itp and the gamma kind fall through
// to the shared mean and sd checks after the switch.
std::optional<Problem> CheckProcess(const Settings& s)
{
    const bool meanOrSd = s.ProcessMean || s.ProcessSd;
    switch (s.Process) {
    case ProcessKind::None:
        // With no process, any process input, measurement uncertainty, explicit acceptance or
        // target PFA has nothing to apply to, so the process is reported missing.
        if (meanOrSd || s.Itp || s.MeasurementU || s.Acceptance || s.TargetPfa)
            return Problem{Fault::Missing, Field::Process};
        return std::nullopt;
    case ProcessKind::Normal:
        // Itp stands for a normal process centred in a two-sided tolerance, so it replaces mean
        // and sd and needs both limits; MakeProcess derives mean and sd from it.
        if (s.Itp) {
            if (meanOrSd)
                return Problem{Fault::Conflicts, Field::Itp};
            if (!IsProbability(s.Itp))
                return Problem{Fault::NotProbability, Field::Itp};
            if (!s.Tolerance.Lower || !s.Tolerance.Upper)
                return Problem{Fault::NeedsTwoLimits, Field::Itp};
            return std::nullopt;
        }
        break;
    case ProcessKind::Gamma:
        if (s.Itp)
            return Problem{Fault::Conflicts, Field::Itp};
        // An unset mean passes here and is reported missing after the switch.
        if (!IsPositive(s.ProcessMean))
            return Problem{Fault::NotPositive, Field::ProcessMean};
        break;
    case ProcessKind::MonteCarlo:
        // The process is the Monte Carlo values themselves; an sd given alone is reported against
        // ProcessMean.
        if (meanOrSd || s.Itp)
            return Problem{Fault::Conflicts, s.Itp ? Field::Itp : Field::ProcessMean};
        return std::nullopt;
    }
    // Mean is checked for presence then finiteness, sd for presence then positivity, so the first
    // gap found is the one named.
    if (!s.ProcessMean)
        return Problem{Fault::Missing, Field::ProcessMean};
    if (!IsFinite(s.ProcessMean))
        return Problem{Fault::NotFinite, Field::ProcessMean};
    if (!s.ProcessSd)
        return Problem{Fault::Missing, Field::ProcessSd};
    if (!IsPositive(s.ProcessSd))
        return Problem{Fault::NotPositive, Field::ProcessSd};
    return std::nullopt;
}

// Dereferences unchecked, relying on Check; the default branch serves the normal kind. With Itp,
// limits 9 and 11 and Itp 0.9545 give mean 10 and sd about 1 / 2 = 0.5, since the normal quantile
// at 0.97725 is about 2.
Process MakeProcess(const Settings& s, const Measured& m)
{
    switch (s.Process) {
    case ProcessKind::Gamma:
        return GammaProcess{*s.ProcessMean, *s.ProcessSd};
    case ProcessKind::MonteCarlo:
        return SampleProcess{m.McValues};
    default:
        if (s.Itp)
            return CentredProcess(*s.Tolerance.Lower, *s.Tolerance.Upper, *s.Itp);
        return NormalProcess{*s.ProcessMean, *s.ProcessSd};
    }
}

// Acceptance comes from a target PFA first, then explicit limits, then the decision rule;
// GuardBand stays unset only for explicit limits.
GlobalResult AssessGlobal(const Settings& s, const Measured& m, const Interval& ruleAcceptance)
{
    GlobalResult g;
    g.Kind = s.Process;
    const Process process = MakeProcess(s, m);
    // Centred processes arrive as NormalProcess too, so their derived mean and sd are reported.
    if (const auto* normal = std::get_if<NormalProcess>(&process))
        g.Normal = *normal;
    if (const auto* gamma = std::get_if<GammaProcess>(&process))
        g.Gamma = *gamma;
    g.Values = s.Process == ProcessKind::MonteCarlo ? m.McValues.size() : 0;
    // Without an explicit measurement uncertainty, the result's own standard uncertainty serves.
    g.MeasurementU = s.MeasurementU.value_or(m.StdUncert);
    if (s.TargetPfa) {
        // No width means the target already holds at zero band; the band is then 0 and the
        // acceptance equals the tolerance.
        const auto w = GuardBandForPfa(process, s.Tolerance, g.MeasurementU, *s.TargetPfa);
        g.TargetMetWithoutGuard = !w;
        g.GuardBand = w.value_or(0);
        g.Acceptance = Narrowed(s.Tolerance, *g.GuardBand);
    } else if (s.Acceptance) {
        g.Acceptance = *s.Acceptance;
    } else {
        g.Acceptance = ruleAcceptance;
        // The band of the rule's own interval: 0 for simple, the guard width for guarded, U for
        // the non-binary pass interval.
        g.GuardBand = s.DecisionRule == Rule::Simple    ? 0
                      : s.DecisionRule == Rule::Guarded ? s.Guard.Width(m.ExpandedUncert)
                                                        : m.ExpandedUncert;
    }
    g.Risks = ComputeGlobalRisks(process, s.Tolerance, g.Acceptance, g.MeasurementU);
    return g;
}

} // namespace

MeasurandDistribution DistributionOf(const Settings& s, const Measured& m)
{
    switch (s.ProbabilityMethod) {
    case Method::Student:
        return MeasurandDistribution::Student(m.Value, m.StdUncert, m.DegreesOfFreedom);
    case Method::MonteCarlo:
        return MeasurandDistribution::Sample(m.McValues);
    default:
        return MeasurandDistribution::Normal(m.Value, m.StdUncert);
    }
}

std::vector<std::pair<double, double>> DensityCurve(const Settings& s, const Assessment& a,
                                                    const Measured& m)
{
    // Example: y = 10, u = 0.1 start at 9.55 to 10.45; a tolerance of [9, 11] widens that to 9 to
    // 11, and the 5 % margin gives 8.9 to 11.1.
    double low = m.Value - 4.5 * m.StdUncert, high = m.Value + 4.5 * m.StdUncert;
    for (const Interval& i : {s.Tolerance, a.Acceptance})
        for (const auto& end : {i.Lower, i.Upper})
            if (end) {
                low = std::min(low, *end);
                high = std::max(high, *end);
            }
    const double margin = (high - low) * 0.05;
    low -= margin;
    high += margin;
    const MeasurandDistribution d = DistributionOf(s, m);
    std::vector<std::pair<double, double>> points;
    // Each of 80 bins adds both its edges at one height, drawing flat steps; neighbouring bins
    // meet at one x with two heights, which draws the risers.
    if (s.ProbabilityMethod == Method::MonteCarlo) {
        constexpr int kBins = 80;
        const double width = (high - low) / kBins;
        for (int i = 0; i < kBins; ++i) {
            const double from = low + i * width, to = from + width;
            const double density = d.Density(from, to);
            points.push_back({from, density});
            points.push_back({to, density});
        }
        return points;
    }
    // 401 evenly spaced points, both ends included.
    constexpr int kPoints = 400;
    for (int i = 0; i <= kPoints; ++i) {
        const double x = low + (high - low) * i / kPoints;
        points.push_back({x, d.Density(x)});
    }
    return points;
}

std::optional<Problem> Check(const Settings& s, double stdUncert)
{
    if (auto p = CheckTolerance(s.Tolerance))
        return p;
    // u is needed unless the method is Monte Carlo and no process falls back on it; a process
    // lacking an explicit measurement uncertainty uses u. The negated test also rejects NaN.
    const bool needsU = s.ProbabilityMethod != Method::MonteCarlo ||
                        (s.Process != ProcessKind::None && !s.MeasurementU);
    if (needsU && !(stdUncert > 0))
        return Problem{Fault::NotPositive, Field::StdUncert};
    // The guard width matters only under the guarded rule.
    if (s.DecisionRule == Rule::Guarded && !std::isfinite(s.Guard.Value))
        return Problem{Fault::NotFinite, Field::Guard};
    if (!IsProbability(s.Required))
        return Problem{Fault::NotProbability, Field::Required};
    if (auto p = CheckProcess(s))
        return p;
    if (!IsPositive(s.MeasurementU))
        return Problem{Fault::NotPositive, Field::MeasurementU};
    // A target PFA derives its own acceptance limits, so explicit ones conflict with it.
    if (s.Acceptance && s.TargetPfa)
        return Problem{Fault::Conflicts, Field::Acceptance};
    if (s.Acceptance && (!IsFinite(s.Acceptance->Lower) || !IsFinite(s.Acceptance->Upper)))
        return Problem{Fault::NotFinite, Field::Acceptance};
    if (s.Acceptance && Crossed(*s.Acceptance))
        return Problem{Fault::Crossed, Field::Acceptance};
    if (!IsProbability(s.TargetPfa))
        return Problem{Fault::NotProbability, Field::TargetPfa};
    if (s.Trials && *s.Trials < 2)
        return Problem{Fault::NotPositive, Field::Trials};
    return std::nullopt;
}

Measured MeasuredOf(const Evaluation& eval)
{
    Measured m;
    m.Value = eval.Value;
    m.StdUncert = eval.StdUncert;
    m.ExpandedUncert = eval.CoverageFactor * eval.StdUncert;
    // The Welch-Satterthwaite figure unrounded, whatever distribution the coverage factor
    // rests on; a source without degrees of freedom (0) leaves none to speak of.
    const std::optional<double> nu = WelchSatterthwaite(eval);
    m.DegreesOfFreedom = nu && *nu > 0 ? *nu : std::numeric_limits<double>::infinity();
    return m;
}

MonteCarloSettings MonteCarloFor(const Settings& s)
{
    MonteCarloSettings mc;
    // Trials overrides the run's default only when set; values are kept so they can fill
    // Measured::McValues.
    if (s.Trials)
        mc.Trials = *s.Trials;
    mc.Seed = s.Seed;
    mc.KeepValues = true;
    return mc;
}

Assessment Assess(const Settings& s, const Measured& m)
{
    Assessment a;
    const MeasurandDistribution distribution = DistributionOf(s, m);
    // p_c, the probability the measurand lies in tolerance; the consumer risk applies if accepted
    // and the producer risk if rejected, so both are stored.
    a.Probability = distribution.ProbabilityIn(s.Tolerance);
    a.ConsumerRisk = 1 - a.Probability;
    a.ProducerRisk = a.Probability;
    a.Acceptance = AcceptanceInterval(s.Tolerance, s.DecisionRule, s.Guard, m.ExpandedUncert);
    // Exactly one of NonBinary and Accepted gets set, so the JSON output can null the other.
    if (s.DecisionRule == Rule::NonBinary)
        a.NonBinary = NonBinaryVerdict(s.Tolerance, m.Value, m.ExpandedUncert);
    else
        a.Accepted = a.Acceptance.Contains(m.Value);
    if (s.Required)
        a.Required =
            RequiredLimits{*s.Required, RequiredAcceptance(s.Tolerance, distribution, *s.Required)};
    // Without a target PFA or explicit limits, global risks reuse the rule's acceptance.
    if (s.Process != ProcessKind::None)
        a.Global = AssessGlobal(s, m, a.Acceptance);
    return a;
}

} // namespace tolvanta::conformity
