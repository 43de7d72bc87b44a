#include "typeset/expr_cap.h"

#include "typeset/pixel_math.h"

#include <algorithm>
#include <vector>

namespace tolvanta {

ExprCap::ExprCap(ExprPtr child, CapStyle style, int count)
    : ExprParent(child ? std::move(child) : std::make_unique<Expr>()), Style(style), Count(count)
{
}

int ExprCap::AccentHeight()
{
    static constexpr int rows[] = {5, 6, 11, 6, 4}; // by Style, in strokes
    const int height = rows[std::min(int(Style), int(CapStyle::Bar))] * ThickY;
    if (Style != CapStyle::Hat)
        return height;
    // A hat lifted above its usual place (below) still fits in the element's box.
    int inkBottom = 0, inkTop = 0;
    HatInk(inkBottom, inkTop);
    return std::max(height, ThickY + HatRise() - inkTop);
}

void ExprCap::HatInk(int& bottom, int& top)
{
    SetCanvasFont();
    const GlyphBox g = Canvas->GlyphMetrics(u'^');
    const int ascent = Canvas->TextMetrics().Ascent;
    top = ascent - g.OriginY;
    bottom = top + g.BlackBoxY;
}

// The hat's cell starts round(15 UnitH) above b, where the caret of a Times face ends
// just above b. Faces whose caret reaches lower would put it on the letter; there the
// hat is lifted until its ink ends on row b - 1.
int ExprCap::HatRise()
{
    int inkBottom = 0, inkTop = 0;
    HatInk(inkBottom, inkTop);
    return std::max(Round(15 * UnitH), inkBottom);
}

int ExprCap::AccentWidth()
{
    switch (Style) {
    case CapStyle::Dots:
        return std::max(0, 4 * Count - 2) * ThickX;
    case CapStyle::Hat:
        return TextWidth("^");
    case CapStyle::Tilde:
        return TextWidth("~");
    default:
        return 0;
    }
}

// Signs and commas report an unbounded free space; no more than the element's height can
// be empty above its ink.
int ExprCap::ChildCapDY()
{
    return std::min(Child->CapDY(), Child->Height());
}

int ExprCap::Extra()
{
    return std::max(0, AccentHeight() - ChildCapDY());
}

// Centre of the ink's top edge from the left of the element (italics shift it right).
int ExprCap::InkMiddle()
{
    return (Child->CapShiftLeft() + Child->CapShiftRight() + Child->Width()) / 2;
}

int ExprCap::ChildShift()
{
    if (Spans())
        return std::max(0, -Child->CapShiftLeft());
    return std::max(0, AccentWidth() / 2 - InkMiddle());
}

int ExprCap::CalcWidth()
{
    const int sw = Child->Width();
    if (Spans())
        return sw + std::max(0, -Child->CapShiftLeft()) + std::max(0, Child->CapShiftRight());
    const int m = InkMiddle(), half = AccentWidth() / 2;
    return std::max(m, half) + std::max(sw - m, half);
}

int ExprCap::CalcHeight()
{
    return Child->Height() + Extra();
}

int ExprCap::CalcMidLine(bool Down)
{
    return Down ? Child->MidLineDn() : Child->MidLineUp() + Extra();
}

int ExprCap::CalcUpperIndexX()
{
    return Width() == Child->Width() ? Child->UpperIndexX() : Width();
}

int ExprCap::CalcUpperIndexY()
{
    return Child->UpperIndexY() + Extra();
}

int ExprCap::CalcLowerIndexX()
{
    return Child->LowerIndexX() + ChildShift();
}

int ExprCap::CalcCapDY()
{
    return std::max(0, ChildCapDY() - AccentHeight());
}

int ExprCap::JoinFlags()
{
    return Child->JoinFlags();
}

void ExprCap::Paint(int X, int Y)
{
    const int TX = ThickX, TY = ThickY, shift = ChildShift();
    const int sl = Child->CapShiftLeft(), sr = Child->CapShiftRight();
    Child->Draw(X + shift, Y + Extra(), HAlign::Left, VAlign::Top);
    // b: one stroke above the top of the ink; t, u: the ends of the ink's top edge;
    // a: the left of a centred accent.
    const int b = Y + Extra() + ChildCapDY() - TY;
    const int t = X + std::max(0, sl), u = X + Width() + std::min(0, sr);
    const int a = X + shift + InkMiddle() - AccentWidth() / 2;
    SetLineStyle();
    switch (Style) {
    case CapStyle::Dots:
        for (int i = 0; i < Count; ++i)
            Canvas->DrawEllipse({a + 4 * TX * i, b - 3 * TY, a + 2 * TX + 4 * TX * i, b - TY});
        break;
    case CapStyle::Arrow:
        PaintArrow(t, u, b - 3 * TY);
        break;
    case CapStyle::Hat:
        SetCanvasFont();
        Canvas->DrawText(a, b - HatRise(), "^");
        break;
    case CapStyle::Tilde:
        SetCanvasFont();
        Canvas->DrawText(a, b - Round(18.5 * UnitH), "~");
        break;
    case CapStyle::Bar:
        Canvas->DrawRectangle({t, b - 2 * TY, u, b - TY});
        break;
    }
}

// A shaft TY thick on rows from top, and a head 2 TY long ending in a tip of one row
// (odd TY) or two rows (even TY) in the middle of the shaft.
void ExprCap::PaintArrow(int t, int u, int top)
{
    const int TY = ThickY, w = u - 2 * TY;
    std::vector<Point> p = {{t, top}, {w, top}, {w, top - TY}};
    if (TY % 2 == 0)
        p.push_back({u - 1, top + TY / 2 - 1});
    p.push_back({u - 1, top + TY / 2});
    p.insert(p.end(), {{w, top + 2 * TY - 1}, {w, top + TY - 1}, {t, top + TY - 1}});
    Canvas->DrawPolygon(p);
}

} // namespace tolvanta
