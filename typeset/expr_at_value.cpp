#include "typeset/expr_at_value.h"

#include <algorithm>

namespace tolvanta {

TExprAtValue::TExprAtValue(TExprPtr Expression, TExprPtr Point)
    : TExprBigParent(Expression ? std::move(Expression) : std::make_unique<TExprClass>(),
                     std::move(Point))
{
    // The base constructor handed the point the full font; it takes the reduced one.
    Son2FontChanged();
}

void TExprAtValue::Son2FontChanged()
{
    if (Son2)
        Son2->SetFont(ReducedFont());
}

void TExprAtValue::Son2CanvasChanged()
{
    if (Son2)
        Son2->SetCanvas(Canvas);
}

int TExprAtValue::PointDrop()
{
    return std::max(0, HeightOf(Son2.get()) - Son->Height());
}

int TExprAtValue::CalcWidth()
{
    return Son->Width() + 3 * ThickX + WidthOf(Son2.get());
}

int TExprAtValue::CalcHeight()
{
    return std::max(Son->Height(), HeightOf(Son2.get()));
}

int TExprAtValue::CalcMidLine(bool Down)
{
    return Down ? Son->MidLineDn() : PointDrop() + Son->MidLineUp();
}

// A point taller than the expression pushes it down to the foot of the bar.
void TExprAtValue::Paint(int X, int Y)
{
    const int ew = Son->Width(), h = Height();
    Son->Draw(X, Y + PointDrop(), ehLeft, evTop);
    SetLineStyle();
    Canvas->Rectangle({X + ew, Y, X + ew + ThickX, Y + h});
    if (Son2)
        Son2->Draw(X + ew + 3 * ThickX, Y + h, ehLeft, evBottom);
}

int TExprAtValue::JoinFlags()
{
    return Son->JoinFlags() & jfMayFollowFactor;
}

} // namespace tolvanta
