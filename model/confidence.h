#pragma once
// The level of confidence of the expanded uncertainty: its default and its range, for the
// results panel, the batch tool and Monte Carlo alike.

#include "model/message.h"

namespace tolvanta {

// The level a new document and a new nested evaluation start at; the results panel and the
// batch tool take each evaluation's own.
inline constexpr double kDefaultConfidence = 0.9545;

// Strictly between 0 and 1; the engine would give a coverage factor of 0 for anything else.
bool IsConfidenceLevel(double p);

// The refusal of a level outside that range.
Message ConfidenceRangeMessage();

} // namespace tolvanta
