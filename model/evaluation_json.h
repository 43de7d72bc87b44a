#pragma once
// Evaluations as JSON: the document's inputs as the evaluation file stores them (export and
// import), and the results a calculation left (for scripts). Texts become UTF-8.

#include "model/evaluation.h"
#include "model/json.h"

#include <memory>

namespace tolvanta {

// The stored fields of the evaluation and, recursively, of its sources: the evaluation's
// Description, ModelDescription, OutUnit, OutName, Formula, OutDistribution, Confidence,
// Correlation, SourcesA, SourcesB, SourcesC, SourcesG; type A Obs, Sd, DegFree; type B
// Distribution, Param1..Param3, CentreForm, DegFree; calibration CalibData, Sample,
// Quadratic, DegFree. Distribution codes are numbers.
Json EvaluationToJson(const Evaluation& eval);

// The inverse: every source is re-created through its constructor, as the file reader
// does. Fields with a natural default (empty texts, zero parameters, false flags, empty
// lists, Confidence 0.95) may be left out; a missing Correlation is the N x N unit matrix
// that the editor starts with. Throws TolvantaError naming the field at fault:
// a wrong kind of value, an unknown or missing field, a character outside code page 1251,
// a name used twice, a source that cannot be computed.
std::unique_ptr<Evaluation> EvaluationFromJson(const Json& json);

// What the last calculation left: OutName, OutUnit, Value, StdUncert, CoverageFactor,
// ExpandedUncert, EffDegFree (null when infinite), OutDistribution ("normal", "uniform",
// "student" or null), Confidence, ContributionSum and Sources in global order with Kind,
// Name, Unit, Value, StdUncert, SensCoef, Contribution and DegFree (null when infinite).
Json ResultsToJson(const Evaluation& eval);

} // namespace tolvanta
