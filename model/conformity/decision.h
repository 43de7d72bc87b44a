#pragma once
// Decision rules (ILAC-G8, JCGM 106 clause 8): where a measured value is accepted, and the
// four verdicts of the non-binary rule.

#include "model/conformity/probability.h"

namespace tolvanta::conformity {

enum class Rule {
    Simple,   // accept inside the tolerance
    Guarded,  // accept inside the tolerance narrowed by a guard band w at each present end
    NonBinary // pass, conditional pass, conditional fail, fail by the expanded uncertainty U
};

// The guard band of the guarded rule: w = Value * U when it is a factor (ILAC-G8: 1),
// w = Value otherwise.
struct GuardBand {
    bool IsFactor = true;
    double Value = 1;

    double Width(double expandedUncert) const { return IsFactor ? Value * expandedUncert : Value; }
    bool operator==(const GuardBand&) const = default;
};

enum class Verdict { Pass, ConditionalPass, ConditionalFail, Fail };

// The tolerance with each present end moved inward by w (outward for a negative w). The
// ends may cross: then no measured value is accepted.
Interval Narrowed(const Interval& tolerance, double w);

// The acceptance interval of a binary rule; for the non-binary rule, the interval of "pass".
Interval AcceptanceInterval(const Interval& tolerance, Rule rule, const GuardBand& guard,
                            double expandedUncert);

// The non-binary verdict of a measured value y with expanded uncertainty U: at an upper
// limit, y <= T_U - U pass, y <= T_U conditional pass, y <= T_U + U conditional fail, else
// fail; mirrored at a lower limit; with both limits the worse of the two.
Verdict NonBinaryVerdict(const Interval& tolerance, double y, double expandedUncert);

} // namespace tolvanta::conformity
