#pragma once
// The model equation "name = formula" as one typeset tree, for every picture of it: the
// output name typeset as the formula's own names are (an index after "_", digits lowered),
// the sign, the formula, and a unit after it where the picture shows one.
//
// Strings are UTF-8.

#include "typeset/expr_builder.h"
#include "typeset/font.h"

#include <string>

namespace tolvanta {

// The name and " = " in nameColor, the formula in the tree's colour, then the suffix, if any,
// in upright letters: a unit is no variable. Builder messages about the formula go to onError;
// the name is the user's own and is shown as the builder reads it, without messages.
ExprPtr BuildEquation(const std::string& name, const std::string& formulaText, RgbColor nameColor,
                      const std::string* suffix, const ExprBuilder::ErrorHook& onError);

} // namespace tolvanta
