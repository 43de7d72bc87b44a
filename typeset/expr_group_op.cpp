/*
 * Lays out big operators as a column holding the upper limit, the symbol and the lower limit,
 * followed by the operand on the symbol's midline. ExprGroupOp computes the symbol's height and
 * width lazily under two ToCalc bits of its own, and derives its width, height and midlines from
 * them. Each subclass supplies the symbol's width and two painters: one built from polygons and
 * ellipses for small symbols, one from scaled Bézier outlines for big ones. Outline tables are in
 * ten-thousandths of the symbol size with y pointing up, and ScaleOutline turns them into canvas
 * pixels.
 */
#include "typeset/expr_group_op.h"

#include "typeset/operator_outlines.h"
#include "typeset/pixel_math.h"

#include <algorithm>

namespace tolvanta {

namespace {

// Drawn between the signs of an integral without a count.
constexpr char16_t Ellipsis = u'\u2026';

} // namespace

// ---- ExprGroupOp

ExprGroupOp::ExprGroupOp(ExprPtr Operand, ExprPtr lower, ExprPtr upper)
    : ExprTwinParent(Operand ? std::move(Operand) : std::make_unique<Expr>(), std::move(lower),
                     std::move(upper))
{
}

int ExprGroupOp::SymbolSize()
{
    // Own2 guards the symbol size; the cached value stays in use until that bit is set again in
    // ToCalc.
    if (ToCalc & Recalc::Own2) {
        m_symbolSize = CalcSymbolSize();
        ToCalc &= ~Recalc::Own2;
    }
    return m_symbolSize;
}

int ExprGroupOp::SymbolWidth()
{
    // Own1 guards the symbol width.
    if (ToCalc & Recalc::Own1) {
        m_symbolWidth = CalcSymbolWidth();
        ToCalc &= ~Recalc::Own1;
    }
    return m_symbolWidth;
}

// Operators in a row or nested in one another get equal symbols; otherwise the symbol
// reaches 2.25 times as far from the midline as the operand, and at least that far
// around a letter.
int ExprGroupOp::CalcSymbolSize()
{
    auto* chain = dynamic_cast<ExprChain*>(Operand());
    // An unbracketed chain takes the size of its first big operator, so in Σ a + Σ b both symbols
    // match; a bracketed chain falls through to the general rule.
    if (chain && !(chain->JoinFlags() & (Join::RoundBrackets | Join::Brackets)))
        for (Expr* e = chain->Child.get(); e; e = e->Next.get())
            if (auto* op = dynamic_cast<ExprGroupOp*>(e))
                return op->SymbolSize();
    if (auto* op = dynamic_cast<ExprGroupOp*>(Operand()))
        return op->SymbolSize();
    // Example: an operand reaching 12 rows above and 5 below its midline, with a TextHeight("A")
    // of 14, gives max(12, 5, 7) = 12 and then Round(27) = 27.
    return Round(2.25 *
                 std::max({Operand()->MidLineUp(), -Operand()->MidLineDn(), TextHeight("A") / 2}));
}

double ExprGroupOp::AspectRatio()
{
    // Example: 120 pixels per inch across and 96 down give 1.25; widths are scaled by this ratio
    // so symbols keep their shape on canvases with non-square pixels.
    return double(Canvas->PixelsPerInchX()) / Canvas->PixelsPerInchY();
}

int ExprGroupOp::ScaledWidth(double k)
{
    return Round(k * SymbolSize() * AspectRatio());
}

int ExprGroupOp::LimitsSpan()
{
    // Absent limits count as 0 wide, so the symbol alone can set the column width.
    return std::max({WidthOf(Lower.get()), WidthOf(Upper.get()), SymbolWidth()});
}

// Absent limits still keep 2 TY free; the limits of a nested operator are matched so
// both symbols stand on one row.
int ExprGroupOp::UpperPart()
{
    // Example: without an upper limit and with ThickY 2, the column keeps 4 rows free above the
    // symbol.
    int u = Upper ? Upper->Height() : 2 * ThickY;
    // The nested operator's own limit height is used so both symbols stand on the same row.
    if (auto* op = dynamic_cast<ExprGroupOp*>(Operand()))
        u = std::max(u, HeightOf(op->Upper.get()));
    return u;
}

int ExprGroupOp::LowerPart()
{
    int l = Lower ? Lower->Height() : 2 * ThickY;
    if (auto* op = dynamic_cast<ExprGroupOp*>(Operand()))
        l = std::max(l, HeightOf(op->Lower.get()));
    return l;
}

int ExprGroupOp::CalcWidth()
{
    // This leaves 2 TX left of the column and 3 TX between the column and the operand, which is
    // where Paint places them.
    return LimitsSpan() + Operand()->Width() + 5 * ThickX;
}

int ExprGroupOp::CalcHeight()
{
    return LowerPart() + SymbolSize() + UpperPart();
}

int ExprGroupOp::CalcMidLine(bool Down)
{
    const int S = SymbolSize();
    // Example: S = 20 with both parts 6 gives 16 rows up and −15 down, 32 rows in all, matching
    // CalcHeight's 6 + 20 + 6.
    return Down ? -LowerPart() - (S - 1) / 2 : UpperPart() + S / 2;
}

void ExprGroupOp::Paint(int X, int Y)
{
    const int e = LimitsSpan(), h = SymbolSize() / 2;
    // cx is the centre of the column that starts 2 TX right of X, so the limits and the symbol are
    // centred on one vertical line.
    const int cy = Y + MidLineUp(), cx = X + e / 2 + 2 * ThickX;
    // The limits stand with their bottom and top on the rows half a symbol above and below the
    // midline.
    if (Upper)
        Upper->Draw(cx, cy - h, HAlign::Center, VAlign::Bottom);
    if (Lower)
        Lower->Draw(cx, cy + h, HAlign::Center, VAlign::Top);
    // The symbol is painted after the limits, in this element's own font and line style, which are
    // selected here.
    SetCanvasFont();
    SetLineStyle();
    // S = 55 gives a half height of 27 and is still drawn as polygons; S = 56 reaches
    // BigSymbolHalfHeight and uses the outline painter.
    if (h < BigSymbolHalfHeight)
        PaintSmallSymbol(cx, cy);
    else
        PaintBigSymbol(cx, cy);
    Operand()->Draw(X + e + 5 * ThickX, cy, HAlign::Left, VAlign::MidLine);
}

std::vector<Point> ExprGroupOp::ScaleOutline(std::span<const Point> Table, int CX, int CY, int dx)
{
    const double S = SymbolSize(), r = AspectRatio();
    std::vector<Point> points;
    points.reserve(Table.size());
    for (const Point& p : Table)
        points.push_back({CX + Round((p.X + dx) / 10000.0 * S * r), CY - Round(p.Y / 10000.0 * S)});
    return points;
}

int ExprGroupOp::SmallIntegralWidth()
{
    const int n = ScaledWidth(0.2687);
    // An odd width leaves one middle column, f = n / 2, for the stem; for example, 10 becomes 11.
    return n % 2 == 0 ? n + 1 : n;
}

// Round hooks at the top right and the bottom left, and a slanted stem between them.
void ExprGroupOp::PaintSmallIntegral(int x, int CY)
{
    // p is the sign's top row and k is the hook height, which is f turned vertical by the aspect
    // ratio; a and b are the stem's vertical and horizontal offsets, never less than 1 pixel.
    const int S = SymbolSize(), p = CY - S / 2, n = SmallIntegralWidth(), f = n / 2;
    const int k = Round(f * AspectRatio());
    const int a = std::max(1, Round(0.1 * S)), b = std::max(1, ScaledWidth(0.05));
    const int j = std::max(1, k / 2);
    Canvas->DrawEllipse({x + f + 1, p, x + n, p + k});
    Canvas->DrawEllipse({x, p + S - k, x + f, p + S});
    // A hexagon pointed at column f at both ends, widening by b on each side: on the left within
    // 2a of the top, on the right within 2a of the bottom, while the opposite sides taper over 4a,
    // which gives the slant.
    const Point stem[] = {{x + f, p + j + 1},
                          {x + f - b, p + j + 1 + 2 * a},
                          {x + f - b, p + S - j - 2 - 4 * a},
                          {x + f, p + S - j - 2},
                          {x + f + b, p + S - j - 2 - 2 * a},
                          {x + f + b, p + j + 1 + 4 * a}};
    Canvas->DrawPolygon(stem);
}

void ExprGroupOp::PaintBigIntegral(int x, int CY)
{
    Canvas->DrawBezierPath(ScaleOutline(IntegralOutline(), x, CY));
}

// ---- ExprSumma

int ExprSumma::CalcSymbolWidth()
{
    // The symbol's width is a fixed fraction of its height, corrected for the aspect ratio.
    return ScaledWidth(0.739);
}

void ExprSumma::PaintBigSymbol(int CX, int CY)
{
    Canvas->DrawBezierPath(ScaleOutline(SumOutline(), CX, CY));
}

// Bars a rows thick, the right ends turned up and down by 2a, diagonals c wide meeting
// at the centre.
void ExprSumma::PaintSmallSymbol(int CX, int CY)
{
    const int S = SymbolSize();
    const int a = std::max(1, Round(0.1 * S)), b = std::max(1, ScaledWidth(0.05));
    const int c = std::max(1, ScaledWidth(0.1)), m = SymbolWidth();
    // o and q are the left and right columns, p is the top row, and v is the top row of the bottom
    // bar.
    const int o = CX - m / 2, p = CY - S / 2, q = o + m - 1, v = p + S - a;
    // A single polygon traces the top bar, the diagonal in to the centre and out to the bottom
    // bar, the bottom bar, and the second diagonal back up; the diagonals meet the midline row at
    // CX + c and CX + 1.
    const Point sigma[] = {{o, p},
                           {q, p},
                           {q, p + 2 * a},
                           {q - b + 1, p + a},
                           {q - b + 1, p + a - 1},
                           {o + c - 1, p + a - 1},
                           {CX + c, CY},
                           {o + c - 1, v},
                           {q - b + 1, v},
                           {q - b + 1, v - a},
                           {q, v - a},
                           {q, p + S - 1},
                           {o, p + S - 1},
                           {o, v},
                           {CX + 1, CY},
                           {o, p + a - 1}};
    Canvas->DrawPolygon(sigma);
}

// ---- ExprProd

int ExprProd::CalcSymbolWidth()
{
    return ScaledWidth(0.8561);
}

void ExprProd::PaintBigSymbol(int CX, int CY)
{
    Canvas->DrawBezierPath(ScaleOutline(ProductOutline(), CX, CY));
}

// A bar a rows thick over two legs c wide, each standing on a foot 3c wide.
void ExprProd::PaintSmallSymbol(int CX, int CY)
{
    const int S = SymbolSize();
    const int a = std::max(1, Round(0.05 * S)), c = std::max(1, ScaledWidth(0.1));
    const int m = SymbolWidth(), o = CX - m / 2, p = CY - S / 2, q = o + m - 1;
    // z is the bottom row, g the top row of the feet, l the bottom row of the bar, and k the left
    // edge of the right foot.
    const int z = p + S - 1, g = p + S - a, l = p + a - 1, k = o + m - 3 * c;
    // A single polygon goes round the bar and both legs with their feet, starting at the top left
    // corner.
    const Point pi[] = {{o, p},
                        {q, p},
                        {q, l},
                        {q - c, l},
                        {q - c, g},
                        {q, g},
                        {q, z},
                        {k, z},
                        {k, g},
                        {k + c, g},
                        {k + c, l},
                        {o + 2 * c - 1, l},
                        {o + 2 * c - 1, g},
                        {o + 3 * c - 1, g},
                        {o + 3 * c - 1, z},
                        {o, z},
                        {o, g},
                        {o + c, g},
                        {o + c, l},
                        {o, l}};
    Canvas->DrawPolygon(pi);
}

// ---- ExprCirc

int ExprCirc::CalcSymbolWidth()
{
    // The contour integral is as wide as one integral sign.
    return ScaledWidth(0.2687);
}

// The ring is a path of its own: filled together with the sign under the even-odd rule
// it would cut the stem where they overlap.
void ExprCirc::PaintBigSymbol(int CX, int CY)
{
    // IntegralHalfWidth is subtracted from every table x so the sign is centred on CX instead of
    // starting there.
    Canvas->DrawBezierPath(ScaleOutline(IntegralOutline(), CX, CY, -IntegralHalfWidth));
    const std::vector<Point> ring[] = {ScaleOutline(RingOutline(true), CX, CY),
                                       ScaleOutline(RingOutline(false), CX, CY)};
    Canvas->DrawBezierPath(ring);
}

void ExprCirc::PaintSmallSymbol(int CX, int CY)
{
    const int n = SmallIntegralWidth(), f = n / 2, fy = Round(f * AspectRatio());
    // The brush is cleared so the ellipse draws only the ring, then restored for the filled sign.
    const BrushSpec fill = Canvas->Brush;
    Canvas->Brush.Style = BrushStyle::Clear;
    // fy is the radius f scaled by the aspect ratio, so the ring keeps its round shape on
    // non-square pixels.
    Canvas->DrawEllipse({CX - f, CY - fy, CX + f + 1, CY + fy + 1});
    Canvas->Brush = fill;
    // The sign's left edge lies half its width left of CX, so the ring and the sign share one
    // centre.
    PaintSmallIntegral(CX - n / 2, CY);
}

// ---- ExprIntegral

ExprIntegral::ExprIntegral(ExprPtr Operand, int count, ExprPtr lower, ExprPtr upper)
    : ExprGroupOp(std::move(Operand), std::move(lower), std::move(upper)), Count(count)
{
}

int ExprIntegral::SignWidth()
{
    return ScaledWidth(0.2687);
}

int ExprIntegral::CalcSymbolWidth()
{
    const int sw = SignWidth(), TX = ThickX;
    // Example: Count = 2, a sign width of 11 and TX 1 give 2 × 11 + 1 = 23.
    if (Count > 0)
        return Count * sw + (Count - 1) * TX;
    // The ellipsis is measured in this element's font, the same font Paint selects before
    // PaintSigns draws it.
    SetCanvasFont();
    // Two signs with TX between them, 3 TX before the ellipsis, the ellipsis itself and the last
    // sign add up to 3 sw + 4 TX plus the ellipsis width.
    return 3 * sw + 4 * TX + Canvas->CharExtent(Ellipsis).cx;
}

// Signs one sign width + TX apart; without a count two signs, an ellipsis standing on
// the symbol's bottom row and a last sign at the right end.
void ExprIntegral::PaintSigns(int CX, int CY, bool Big)
{
    // x0 is the symbol's left edge, so signs are placed left to right from it.
    const int sw = SignWidth(), TX = ThickX, x0 = CX - SymbolWidth() / 2;
    auto sign = [&](int x) { Big ? PaintBigIntegral(x, CY) : PaintSmallIntegral(x, CY); };
    if (Count > 0) {
        for (int i = 0; i < Count; ++i)
            sign(x0 + i * (sw + TX));
        return;
    }
    sign(x0);
    sign(x0 + sw + TX);
    const int S = SymbolSize(), bottom = CY - S / 2 + S - 1;
    Canvas->DrawChar(x0 + 2 * sw + 4 * TX, bottom - Canvas->CharExtent(Ellipsis).cy + 1, Ellipsis);
    // The last sign is placed from the right end of the symbol, so it starts where the ellipsis
    // ends.
    sign(x0 + SymbolWidth() - sw);
}

void ExprIntegral::PaintBigSymbol(int CX, int CY)
{
    PaintSigns(CX, CY, true);
}

void ExprIntegral::PaintSmallSymbol(int CX, int CY)
{
    PaintSigns(CX, CY, false);
}

} // namespace tolvanta
