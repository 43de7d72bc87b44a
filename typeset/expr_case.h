#pragma once
// Cases: pairs of value and condition in rows behind a left brace.

#include "typeset/expr_parents.h"

namespace tolvanta {

class ExprCase : public ExprParent {
  public:
    // The members are FirstMember and its siblings, taken in pairs (value, condition).
    explicit ExprCase(ExprPtr FirstMember);

    void Paint(int X, int Y) override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
};

} // namespace tolvanta
