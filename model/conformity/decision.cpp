/*
 * Builds acceptance intervals for the decision rules by narrowing the tolerance, and grades a
 * value under the non-binary rule.
 */
#include "model/conformity/decision.h"

#include <algorithm>

namespace tolvanta::conformity {

// Works on a copy; absent ends stay absent, so a one-sided tolerance narrows on one side only.
Interval Narrowed(const Interval& tolerance, double w)
{
    Interval narrowed = tolerance;
    if (narrowed.Lower)
        *narrowed.Lower += w;
    if (narrowed.Upper)
        *narrowed.Upper -= w;
    return narrowed;
}

Interval AcceptanceInterval(const Interval& tolerance, Rule rule, const GuardBand& guard,
                            double expandedUncert)
{
    switch (rule) {
    case Rule::Simple:
        return tolerance;
    case Rule::Guarded:
        return Narrowed(tolerance, guard.Width(expandedUncert));
    case Rule::NonBinary:
        return Narrowed(tolerance, expandedUncert);
    }
    // Reached only for a value outside the enumerators.
    return tolerance;
}

Verdict NonBinaryVerdict(const Interval& tolerance, double y, double expandedUncert)
{
    // Distance inside the nearer limit: positive inside, negative outside.
    auto side = [&](double inside) {
        if (inside >= expandedUncert)
            return Verdict::Pass;
        if (inside >= 0)
            return Verdict::ConditionalPass;
        if (inside >= -expandedUncert)
            return Verdict::ConditionalFail;
        return Verdict::Fail;
    };
    // Verdict runs from best to worst, so max keeps the worse side. Example: upper limit 10, U
    // 0.5, y 9.7 is 0.3 inside, below U but not negative, so conditional pass.
    Verdict verdict = Verdict::Pass;
    if (tolerance.Upper)
        verdict = std::max(verdict, side(*tolerance.Upper - y));
    if (tolerance.Lower)
        verdict = std::max(verdict, side(y - *tolerance.Lower));
    return verdict;
}

} // namespace tolvanta::conformity
