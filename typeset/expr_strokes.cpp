#include "typeset/expr_strokes.h"

#include "typeset/pixel_math.h"

#include <algorithm>

namespace tolvanta {

ExprStrokes::ExprStrokes(int count) : Count(count) {}

int ExprStrokes::CalcWidth()
{
    return (4 * std::max(0, Count) + 2) * ThickX;
}

int ExprStrokes::CalcHeight()
{
    return Round(0.6 * TextHeight("A"));
}

// Each prime is a wedge 2 TX wide at the top narrowing to a point 6 TY lower.
void ExprStrokes::Paint(int X, int Y)
{
    const int TX = ThickX, top = Y + Round(2 * UnitH), bottom = top + 6 * ThickY - 1;
    SetLineStyle();
    for (int i = 0; i < Count; ++i) {
        const int x = X + 2 * TX + 4 * TX * i;
        const Point wedge[] = {{x, top}, {x + 2 * TX - 1, top}, {x, bottom}};
        Canvas->DrawPolygon(wedge);
    }
}

} // namespace tolvanta
