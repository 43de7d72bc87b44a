#pragma once
// A short text picture of a measured tree: one line per element with its class, its
// content, its size and its midline, children indented under their container.
//
//   ExprRatio 26x53 mid 25/-27
//     ExprVar "a" 10x25 mid 12/-12
//     ...

#include "typeset/expr_class.h"

#include <string>

namespace tolvanta {

std::string DumpTree(Expr& root);

} // namespace tolvanta
