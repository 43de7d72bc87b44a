#pragma once
// The structure of a typeset tree as one line of text, without measuring: which
// elements, in which containers, in which order. Tests compare it with the expected
// shape of a formula.
//
//   m1*sin(a)/(b+c)^2  ->  Frac([Ind(m; 1; -) Func(fn:sin; Arg(a))] / Ind(Br()(b + c); -; 2))
//
// Leaves: a variable as its text, upright text in quotes, a function name as fn:name,
// numbers as their text, signs as their symbol, other symbols as sym:c, spaces as spN.
// A sibling list shows its members separated by spaces.

#include "typeset/expr_class.h"

#include <string>

namespace tolvanta {

std::string TreeShape(Expr* root);

} // namespace tolvanta
