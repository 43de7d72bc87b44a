#pragma once
// The level of confidence of the expanded uncertainty: its default and its range, for the
// results panel, the batch tool and Monte Carlo alike.

#include <string>

namespace tolvanta {

// What the results panel shows for a freshly opened document and the batch tool's calc
// uses unless told otherwise.
inline constexpr double kDefaultConfidence = 0.9545;

// Strictly between 0 and 1; the engine would give a coverage factor of 0 for anything else.
bool IsConfidenceLevel(double p);

// The refusal of a level outside that range, in the interface language.
std::string ConfidenceRangeMessage();

} // namespace tolvanta
