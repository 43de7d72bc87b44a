#pragma once
// A value at a point: the expression, a vertical bar, and the point hanging at the
// bar's foot in the reduced font.

#include "typeset/expr_parents.h"

namespace tolvanta {

class ExprAtValue : public ExprBigParent {
  public:
    ExprAtValue(ExprPtr Expression, ExprPtr Point);
    Expr* Expression() const { return Child.get(); }
    Expr* AtPoint() const { return Second.get(); }

    void Paint(int X, int Y) override;
    int JoinFlags() override;
    void SecondFontChanged() override;
    void SecondCanvasChanged() override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;

  private:
    // Rows the point reaches below the expression's bottom.
    int PointDrop();
};

} // namespace tolvanta
