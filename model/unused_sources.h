#pragma once
// Sources that an evaluation lists but its model formula never names. They do not change
// the result (their sensitivity coefficient comes out 0), so a user who forgot to write
// one into the formula would otherwise see nothing wrong.

#include "model/evaluation.h"
#include "model/translator.h"

#include <string>
#include <vector>

namespace tolvanta {

// The names of symbols that no variable of the formula refers to, in their order and each
// once. Empty for a formula that cannot be parsed: the calculation reports that itself.
std::vector<std::string> UnusedNames(const std::string& formula, const SymbolTable& symbols);

// The sources of the evaluation its formula does not use, in the global order.
std::vector<std::string> UnusedSources(const Evaluation& eval);

// The line of the results that names them (UTF-8), or an empty text when there are none.
std::string UnusedSourcesLine(const std::vector<std::string>& names, bool ukrainian);

} // namespace tolvanta
