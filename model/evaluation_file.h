#pragma once
// The evaluation file (.tvl): one main evaluation with its sources and, recursively, its
// nested evaluations, little-endian, without header or checksum. Only the inputs are stored;
// the reader re-creates every source through its constructor, so estimates and
// uncertainties are recomputed.

#include "model/evaluation.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace tolvanta {

// Reads one evaluation record from the stream's current position. A damaged record (too
// short, a wrong tag, an implausible count, a value that is no finite number, a source that
// cannot be recomputed) throws FileError; no partial tree is ever returned.
std::unique_ptr<Evaluation> ReadEvaluation(std::istream& in);

// Writes the evaluation record, recursing into nested evaluations.
void WriteEvaluation(std::ostream& out, const Evaluation& eval);

// Re-creates a type B source from its fields as stored (texts, DegFree, Distribution,
// CentreForm and Param1..Param3 in their record places), handing the parameters to the
// constructor in the order it takes them, so the record created equals the one stored.
TypeBSource RemakeTypeB(const TypeBSource& stored);

// The same on a file named by a UTF-8 path. An unreadable file throws FileError.
std::unique_ptr<Evaluation> ReadEvaluationFile(const std::string& path);

// Writes to a temporary file in the target's folder and renames it over the target only
// when it is complete, so a failed save never destroys the previous file. Throws FileError.
void WriteEvaluationFile(const std::string& path, const Evaluation& eval);

} // namespace tolvanta
