#include "typeset/expr_ratio.h"

#include <algorithm>

namespace tolvanta {

ExprRatio::ExprRatio(ExprPtr Numerator, ExprPtr Denominator)
    : ExprBigParent(Numerator ? std::move(Numerator) : std::make_unique<Expr>(),
                    Denominator ? std::move(Denominator) : std::make_unique<Expr>())
{
}

int ExprRatio::CalcWidth()
{
    return std::max(Numerator()->Width(), Denominator()->Width()) + 8 * ThickX;
}

int ExprRatio::CalcHeight()
{
    return Numerator()->Height() + 3 * ThickY + Denominator()->Height();
}

int ExprRatio::CalcMidLine(bool Down)
{
    const int TY = ThickY;
    return Down ? -(Denominator()->Height() + TY + TY / 2) : Numerator()->Height() + TY + TY / 2;
}

// The bar is TY rows centred on the midline row and reaches 3 TX past the wider part's
// box on neither side: columns X + 3 TX to X + W - 3 TX.
void ExprRatio::Paint(int X, int Y)
{
    const int TX = ThickX, TY = ThickY, W = Width();
    const int m = Y + MidLineUp();
    const int c = X + W / 2;
    Numerator()->Draw(c, m - TY - TY / 2, HAlign::Center, VAlign::Bottom);
    Denominator()->Draw(c, m + TY + TY / 2, HAlign::Center, VAlign::Top);
    SetLineStyle();
    Canvas->DrawRectangle({X + 3 * TX, m - TY / 2, X + W - 3 * TX + 1, m + TY / 2 + TY % 2});
}

} // namespace tolvanta
