#pragma once
// A built-up fraction: numerator over a bar over denominator.

#include "typeset/expr_parents.h"

namespace tolvanta {

class TExprRatio : public TExprBigParent {
public:
    // Son: numerator, Son2: denominator.
    TExprRatio(TExprPtr Numerator, TExprPtr Denominator);

    void Paint(int X, int Y) override;

protected:
    int CalcWidth() override;
    int CalcHeight() override;
    int CalcMidLine(bool Down) override;
};

} // namespace tolvanta
