#include "typeset/expr_at_value.h"

#include <algorithm>

namespace tolvanta {

ExprAtValue::ExprAtValue(ExprPtr Expression, ExprPtr Point)
    : ExprBigParent(Expression ? std::move(Expression) : std::make_unique<Expr>(), std::move(Point))
{
    // The base constructor handed the point the full font; it takes the reduced one.
    SecondFontChanged();
}

void ExprAtValue::SecondFontChanged()
{
    if (AtPoint())
        AtPoint()->SetFont(ReducedFont());
}

void ExprAtValue::SecondCanvasChanged()
{
    if (AtPoint())
        AtPoint()->SetCanvas(Canvas);
}

int ExprAtValue::PointDrop()
{
    return std::max(0, HeightOf(AtPoint()) - Expression()->Height());
}

int ExprAtValue::CalcWidth()
{
    return Expression()->Width() + 3 * ThickX + WidthOf(AtPoint());
}

int ExprAtValue::CalcHeight()
{
    return std::max(Expression()->Height(), HeightOf(AtPoint()));
}

int ExprAtValue::CalcMidLine(bool Down)
{
    return Down ? Expression()->MidLineDn() : PointDrop() + Expression()->MidLineUp();
}

// A point taller than the expression pushes it down to the foot of the bar.
void ExprAtValue::Paint(int X, int Y)
{
    const int ew = Expression()->Width(), h = Height();
    Expression()->Draw(X, Y + PointDrop(), HAlign::Left, VAlign::Top);
    SetLineStyle();
    Canvas->DrawRectangle({X + ew, Y, X + ew + ThickX, Y + h});
    if (AtPoint())
        AtPoint()->Draw(X + ew + 3 * ThickX, Y + h, HAlign::Left, VAlign::Bottom);
}

int ExprAtValue::JoinFlags()
{
    return Expression()->JoinFlags() & Join::MayFollowFactor;
}

} // namespace tolvanta
