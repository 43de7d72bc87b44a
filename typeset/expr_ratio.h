#pragma once
// A built-up fraction: numerator over a bar over denominator.

#include "typeset/expr_parents.h"

namespace tolvanta {

class ExprRatio : public ExprBigParent {
  public:
    // Son: numerator, Son2: denominator.
    ExprRatio(ExprPtr Numerator, ExprPtr Denominator);

    void Paint(int X, int Y) override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;
};

} // namespace tolvanta
