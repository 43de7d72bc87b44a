#pragma once
// Degrees of freedom: those of each source as the calculation takes them, and the effective
// degrees of freedom of an evaluation by the Welch-Satterthwaite formula. Sources joined by
// correlation coefficients enter that formula together, as one group, because their
// contributions are not independent estimates of variance.

#include "model/evaluation.h"
#include "model/source_order.h"

#include <optional>
#include <vector>

namespace tolvanta {

// nu of a source; infinity for an uncertainty taken as exactly known. Type A: DegFree when
// given, infinite for a standard deviation known beforehand, otherwise n - 1. Type B and
// calibration: DegFree (the fit's residual degrees of freedom for calibration), infinite
// when 0. Computed: its evaluation's unrounded nu_eff.
double SourceDegrees(const SourceRef& source);

// Sources joined by non-zero correlation coefficients, directly or through others.
struct CorrelatedGroup {
    std::vector<int> Members; // global indices, ascending; at least two
    // The smallest nu among the members that contribute; infinity when none has finite nu.
    double Degrees = 0;
    // The contributing members do not all share that nu: the group's figure then errs on the
    // safe side, towards fewer degrees of freedom.
    bool Approximate = false;
};

// Every group of two or more correlated sources, in the order of their first members.
std::vector<CorrelatedGroup> CorrelatedGroups(const Evaluation& eval);

// nu_eff = u_c^4 / sum over groups of v_g^2 / nu_g, from what the last calculation left,
// with v_g = sum over i, j in g of r_ij c_i u_i c_j u_j and an uncorrelated source a group
// of its own. Nothing when no group of finite nu contributes (infinite); 0 when a
// contributing source has nu = 0. Unrounded.
std::optional<double> WelchSatterthwaite(const Evaluation& eval);

} // namespace tolvanta
