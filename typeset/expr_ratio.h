#pragma once
// A built-up fraction: numerator over a bar over denominator.

#include "typeset/expr_parents.h"

namespace tolvanta {

class ExprRatio : public ExprBigParent {
  public:
    ExprRatio(ExprPtr Numerator, ExprPtr Denominator);
    Expr* Numerator() const { return Child.get(); }
    Expr* Denominator() const { return Second.get(); }

    void Paint(int X, int Y) override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;
};

} // namespace tolvanta
