#pragma once
// Evaluations as JSON: the document's inputs as the evaluation file stores them (export and
// import), and the results a calculation left (for scripts). Texts become UTF-8.

#include "model/evaluation.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace tolvanta {

// Objects keep the order of their members, as the documents list their fields.
using Json = nlohmann::ordered_json;

// Parses a whole text. Throws TolvantaError naming the line and column of the fault, also
// for a key repeated within an object (which one would count is anybody's guess), a number
// too large for a double and nesting deeper than any document of ours.
Json ParseJson(std::string_view text);

// Writes the value indented by two spaces per level; arrays of numbers stay on one line;
// numbers in the shortest form that reads back to the same double.
std::string WriteJson(const Json& value);

// The same value on one line without spaces between its items, ended by a line break: one
// record of a stream of JSON Lines.
std::string WriteJsonLine(const Json& value);

// A double in the shortest form that reads back to the same double.
std::string ShortestNumber(double x);

// Writes the stored fields of the evaluation and, recursively, of its sources, laid out as
// WriteJson lays them out: the evaluation's Description, ModelDescription, OutUnit, OutName,
// Formula, OutDistribution, Confidence, Correlation, Conformity and Report when given,
// SourcesA, SourcesB, SourcesC, SourcesG;
// type A Obs, Sd, DegFree; type B Distribution, Param1..Param3, CentreForm, DegFree;
// calibration CalibData, Sample, Quadratic, DegFree. Distribution codes are numbers. The text
// goes out as it is made, without a value tree of the document in between.
void ExportJson(std::ostream& out, const Evaluation& eval);

// The inverse, straight from the text: every source is re-created through its constructor,
// as the file reader does. Fields with a natural default (empty texts, zero parameters,
// false flags, empty lists, Confidence 0.95) may be left out; a missing Correlation is the
// N x N unit matrix that the editor starts with.
// Throws TolvantaError for malformed JSON as ParseJson does, and naming the field at fault: a
// wrong kind of value, an unknown or missing field, a name used twice, a source that cannot
// be computed.
std::unique_ptr<Evaluation> ImportJson(std::string_view text);

// What the last calculation left: OutName, OutUnit, Value, StdUncert, CoverageFactor,
// ExpandedUncert, EffDegFree (null when infinite), OutDistribution ("normal", "uniform",
// "student" or null), Confidence, ContributionSum, CorrelationVarianceShare (the correlation
// terms' share of u_c² in percent, null when no sources are correlated) and Sources in global
// order with Kind, Name, Unit, Value, StdUncert, SensCoef, Contribution, VarianceShare (share
// of u_c² in percent, null when u_c is 0) and DegFree (null when infinite).
Json ResultsToJson(const Evaluation& eval);

} // namespace tolvanta
