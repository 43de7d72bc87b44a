#include "typeset/expr_at_value.h"

#include <algorithm>

namespace tolvanta {

ExprAtValue::ExprAtValue(ExprPtr Expression, ExprPtr Point)
    : ExprBigParent(Expression ? std::move(Expression) : std::make_unique<Expr>(), std::move(Point))
{
    // The base constructor handed the point the full font; it takes the reduced one.
    Son2FontChanged();
}

void ExprAtValue::Son2FontChanged()
{
    if (Son2)
        Son2->SetFont(ReducedFont());
}

void ExprAtValue::Son2CanvasChanged()
{
    if (Son2)
        Son2->SetCanvas(Canvas);
}

int ExprAtValue::PointDrop()
{
    return std::max(0, HeightOf(Son2.get()) - Son->Height());
}

int ExprAtValue::CalcWidth()
{
    return Son->Width() + 3 * ThickX + WidthOf(Son2.get());
}

int ExprAtValue::CalcHeight()
{
    return std::max(Son->Height(), HeightOf(Son2.get()));
}

int ExprAtValue::CalcMidLine(bool Down)
{
    return Down ? Son->MidLineDn() : PointDrop() + Son->MidLineUp();
}

// A point taller than the expression pushes it down to the foot of the bar.
void ExprAtValue::Paint(int X, int Y)
{
    const int ew = Son->Width(), h = Height();
    Son->Draw(X, Y + PointDrop(), HAlign::Left, VAlign::Top);
    SetLineStyle();
    Canvas->DrawRectangle({X + ew, Y, X + ew + ThickX, Y + h});
    if (Son2)
        Son2->Draw(X + ew + 3 * ThickX, Y + h, HAlign::Left, VAlign::Bottom);
}

int ExprAtValue::JoinFlags()
{
    return Son->JoinFlags() & jfMayFollowFactor;
}

} // namespace tolvanta
