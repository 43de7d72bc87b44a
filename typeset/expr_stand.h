#pragma once
// A vertical stack of rows aligned left, centred or right.

#include "typeset/expr_parents.h"

namespace tolvanta {

class ExprStand : public ExprParent {
  public:
    // The rows are FirstRow and its siblings.
    ExprStand(ExprPtr FirstRow, HAlign align);

    HAlign Align;

    void Paint(int X, int Y) override;

  protected:
    int CalcWidth() override;
    int CalcHeight() override;
};

} // namespace tolvanta
