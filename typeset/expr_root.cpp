/*
 * Lays out and draws a radical sign around a radicand, with an optional degree in the reduced font
 * at the upper left. The sign is a 12-point polygon built from stroke thicknesses and the
 * radicand's size. A degree wider than 5 TX or taller than 4 TY moves the whole sign and radicand
 * right and down by the excess. Paint anchors the degree and the radicand to points of that
 * outline.
 */
#include "typeset/expr_root.h"

#include "typeset/pixel_math.h"

#include <algorithm>
#include <cmath>

namespace tolvanta {

// A missing radicand becomes an empty Expr, so Radicand() is never null; the degree may stay null.
ExprRoot::ExprRoot(ExprPtr Radicand, ExprPtr Degree)
    : ExprBigParent(Radicand ? std::move(Radicand) : std::make_unique<Expr>(), std::move(Degree))
{
    // The base constructor handed the degree the full font; it takes the reduced one.
    SecondFontChanged();
}

void ExprRoot::SecondFontChanged()
{
    if (Degree())
        Degree()->SetFont(ReducedFont());
}

void ExprRoot::SecondCanvasChanged()
{
    if (Degree())
        Degree()->SetCanvas(Canvas);
}

int ExprRoot::WidthWithoutDegree()
{
    // Radicand width, 8 TX of strokes, and a diagonal as wide as half of the radicand height plus
    // one stroke: height 30 with TY 2 adds 16.
    return Radicand()->Width() + 8 * ThickX + Round((Radicand()->Height() + ThickY) / 2.0);
}

int ExprRoot::DegreeShiftX()
{
    // Only the width beyond 5 TX pushes the sign right: a degree 14 wide with TX 2 shifts it by 4.
    return Degree() ? std::max(0, Degree()->Width() - 5 * ThickX) : 0;
}

int ExprRoot::DegreeShiftY()
{
    return Degree() ? std::max(0, Degree()->Height() - 4 * ThickY) : 0;
}

int ExprRoot::CalcWidth()
{
    return WidthWithoutDegree() + DegreeShiftX();
}

int ExprRoot::CalcHeight()
{
    return Radicand()->Height() + 3 * ThickY + DegreeShiftY();
}

int ExprRoot::CalcMidLine(bool Down)
{
    // Below the midline matches the radicand; above adds the 3 TY over the radicand and the degree
    // shift.
    return Down ? Radicand()->MidLineDn() : Radicand()->MidLineUp() + 3 * ThickY + DegreeShiftY();
}

std::array<Point, 12> ExprRoot::SignOutline()
{
    const int TX = ThickX, TY = ThickY, RW = Radicand()->Width();
    const int c = Radicand()->Height() + 3 * TY;
    const int w = WidthWithoutDegree();
    std::array<Point, 12> p = {{
        {TX, 6 * TY},                                     // entry tick
        {6 * TX - 1, 6 * TY},                             //
        {6 * TX - 1, Round(c - 3 * std::sqrt(3.0) * TY)}, // thin down stroke
        {w - 3 * TX - RW - TX / 2 - 1, TY},               // top of the long up stroke
        {w - TX - 1, TY},                                 // overbar
        {w - TX - 1, 4 * TY - 1},                         // tick at its right end
        {w - 2 * TX, 4 * TY - 1},                         //
        {w - 2 * TX, 2 * TY - 1},                         //
        {w - 3 * TX - RW - 1, 2 * TY - 1},                // under the overbar
        {4 * TX, c},                                      // bottom vertex
        {4 * TX, 7 * TY - 1},                             //
        {TX, 7 * TY - 1},                                 //
    }};
    // Every point moves by the same shifts, so the sign keeps its shape and leaves room for the
    // degree.
    for (Point& pt : p) {
        pt.X += DegreeShiftX();
        pt.Y += DegreeShiftY();
    }
    return p;
}

void ExprRoot::Paint(int X, int Y)
{
    std::array<Point, 12> p = SignOutline();
    for (Point& pt : p) {
        pt.X += X;
        pt.Y += Y;
    }
    SetLineStyle();
    Canvas->DrawPolygon(p);
    if (Degree())
        Degree()->Draw(p[1].X, p[1].Y - ThickY, HAlign::Right, VAlign::Bottom);
    Radicand()->Draw(p[8].X, p[8].Y + ThickY, HAlign::Left, VAlign::Top);
}

} // namespace tolvanta
