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
    return std::max(Son->Width(), Son2->Width()) + 8 * ThickX;
}

int ExprRatio::CalcHeight()
{
    return Son->Height() + 3 * ThickY + Son2->Height();
}

int ExprRatio::CalcMidLine(bool Down)
{
    const int TY = ThickY;
    return Down ? -(Son2->Height() + TY + TY / 2) : Son->Height() + TY + TY / 2;
}

// The bar is TY rows centred on the midline row and reaches 3 TX past the wider part's
// box on neither side: columns X + 3 TX to X + W - 3 TX.
void ExprRatio::Paint(int X, int Y)
{
    const int TX = ThickX, TY = ThickY, W = Width();
    const int m = Y + MidLineUp();
    const int c = X + W / 2;
    Son->Draw(c, m - TY - TY / 2, HAlign::Center, VAlign::Bottom);
    Son2->Draw(c, m + TY + TY / 2, HAlign::Center, VAlign::Top);
    SetLineStyle();
    Canvas->DrawRectangle({X + 3 * TX, m - TY / 2, X + W - 3 * TX + 1, m + TY / 2 + TY % 2});
}

} // namespace tolvanta
