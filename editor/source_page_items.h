// What the items of the source page's choice boxes stand for, shared by the page that shows
// a source and the commands that build one from the page: both must read the boxes alike.
#pragma once

#include "model/evaluation.h"

namespace tolvanta::source_items {

// Items of ComboBox1: the kind of source.
inline constexpr int kTypeA = 0;
inline constexpr int kTypeB = 1;
inline constexpr int kComputed = 2;
inline constexpr int kCalibration = 3;

// Items of ComboBox4 (how a type A source is given) and ComboBox8 (how bounds are given).
inline constexpr int kExperimental = 0;
inline constexpr int kSdGiven = 1;
inline constexpr int kBoundsMode = 0;
inline constexpr int kCentreMode = 1;

// The distributions in the order of the items of ComboBox3.
inline constexpr DistKind kDistributions[] = {DistKind::Normal, DistKind::Uniform,
                                               DistKind::Triangular, DistKind::Trapezoidal,
                                               DistKind::UShaped};

} // namespace tolvanta::source_items
