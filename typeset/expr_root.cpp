#include "typeset/expr_root.h"

#include "typeset/pixel_math.h"

#include <algorithm>
#include <cmath>

namespace tolvanta {

TExprRoot::TExprRoot(TExprPtr Radicand, TExprPtr Degree)
    : TExprBigParent(Radicand ? std::move(Radicand) : std::make_unique<TExprClass>(),
                     std::move(Degree))
{
    // The base constructor handed the degree the full font; it takes the reduced one.
    Son2FontChanged();
}

void TExprRoot::Son2FontChanged()
{
    if (Son2)
        Son2->SetFont(ReducedFont());
}

void TExprRoot::Son2CanvasChanged()
{
    if (Son2)
        Son2->SetCanvas(Canvas);
}

int TExprRoot::WidthWithoutDegree()
{
    return Son->Width() + 8 * ThickX + Round((Son->Height() + ThickY) / 2.0);
}

int TExprRoot::DegreeShiftX() { return Son2 ? std::max(0, Son2->Width() - 5 * ThickX) : 0; }

int TExprRoot::DegreeShiftY() { return Son2 ? std::max(0, Son2->Height() - 4 * ThickY) : 0; }

int TExprRoot::CalcWidth() { return WidthWithoutDegree() + DegreeShiftX(); }

int TExprRoot::CalcHeight() { return Son->Height() + 3 * ThickY + DegreeShiftY(); }

int TExprRoot::CalcMidLine(bool Down)
{
    return Down ? Son->MidLineDn() : Son->MidLineUp() + 3 * ThickY + DegreeShiftY();
}

std::array<TPoint, 12> TExprRoot::SignOutline()
{
    const int TX = ThickX, TY = ThickY, RW = Son->Width();
    const int c = Son->Height() + 3 * TY;
    const int w = WidthWithoutDegree();
    std::array<TPoint, 12> p = {{
        {TX, 6 * TY},                              // entry tick
        {6 * TX - 1, 6 * TY},                      //
        {6 * TX - 1, Round(c - 3 * std::sqrt(3.0) * TY)}, // thin down stroke
        {w - 3 * TX - RW - TX / 2 - 1, TY},        // top of the long up stroke
        {w - TX - 1, TY},                          // overbar
        {w - TX - 1, 4 * TY - 1},                  // tick at its right end
        {w - 2 * TX, 4 * TY - 1},                  //
        {w - 2 * TX, 2 * TY - 1},                  //
        {w - 3 * TX - RW - 1, 2 * TY - 1},         // under the overbar
        {4 * TX, c},                               // bottom vertex
        {4 * TX, 7 * TY - 1},                      //
        {TX, 7 * TY - 1},                          //
    }};
    for (TPoint& pt : p) {
        pt.X += DegreeShiftX();
        pt.Y += DegreeShiftY();
    }
    return p;
}

void TExprRoot::Paint(int X, int Y)
{
    std::array<TPoint, 12> p = SignOutline();
    for (TPoint& pt : p) {
        pt.X += X;
        pt.Y += Y;
    }
    SetLineStyle();
    Canvas->Polygon(p);
    if (Son2)
        Son2->Draw(p[1].X, p[1].Y - ThickY, ehRight, evBottom);
    Son->Draw(p[8].X, p[8].Y + ThickY, ehLeft, evTop);
}

} // namespace tolvanta
