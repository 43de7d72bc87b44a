#pragma once
// Primes after an element, drawn as small filled wedges.

#include "typeset/expr_class.h"

namespace tolvanta {

class ExprStrokes : public Expr {
  public:
    explicit ExprStrokes(int count);

    int Count; // number of primes; 0 or less draws nothing

    void Paint(int X, int Y) override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
};

} // namespace tolvanta
