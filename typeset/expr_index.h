#pragma once
// A base with a lower and an upper index.

#include "typeset/expr_parents.h"

namespace tolvanta {

class ExprIndex : public ExprTwinParent {
  public:
    ExprIndex(ExprPtr Base, ExprPtr lower, ExprPtr upper);
    Expr* Base() const { return Child.get(); }

    void Paint(int X, int Y) override;
    bool ArgNeedBrackets() override;
    int JoinFlags() override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;
    int CalcCapDY() override;

  private:
    int RaiseAbove(); // rows the upper index reaches above the base
    int DropBelow();  // rows the lower index reaches below the base
};

} // namespace tolvanta
