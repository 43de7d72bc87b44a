#pragma once
// A document in either of its forms, the evaluation file or the JSON of export, told apart
// by its first bytes rather than by a file name, which a pipe does not have.

#include "model/evaluation.h"

#include <memory>
#include <string_view>

namespace tolvanta {

// JSON text begins, after an optional byte-order mark and white space, with "{", and has no
// zero byte among its first four. An evaluation file begins with the 32-bit length of its
// description, whose highest byte is zero for any file smaller than 16 MiB.
bool IsJsonDocument(std::string_view bytes);

// Reads the main evaluation from the bytes of a whole document of either form. Throws
// TolvantaError (FileError for an evaluation file) as ImportJson or ReadEvaluationBytes do.
std::unique_ptr<Evaluation> ReadDocumentBytes(std::string_view bytes);

} // namespace tolvanta
