#include "typeset/test_canvas.h"

namespace tolvanta {

TDrawOp TTestCanvas::Shape(TDrawOp::Kind kind) const
{
    TDrawOp op;
    op.Op = kind;
    op.Font = Font;
    op.Pen = Pen;
    op.Brush = Brush;
    return op;
}

void TTestCanvas::TextOut(int x, int y, std::string_view cp1251)
{
    TDrawOp op = Shape(TDrawOp::OpText);
    op.X = x;
    op.Y = y;
    op.Text = cp1251;
    Ops.push_back(std::move(op));
}

void TTestCanvas::TextOutW(int x, int y, char16_t ch)
{
    TDrawOp op = Shape(TDrawOp::OpChar);
    op.X = x;
    op.Y = y;
    op.Ch = ch;
    Ops.push_back(std::move(op));
}

void TTestCanvas::Rectangle(const TRect& r)
{
    TDrawOp op = Shape(TDrawOp::OpRect);
    op.R = r;
    Ops.push_back(std::move(op));
}

void TTestCanvas::Polygon(std::span<const TPoint> points)
{
    TDrawOp op = Shape(TDrawOp::OpPolygon);
    op.Figs.emplace_back(points.begin(), points.end());
    Ops.push_back(std::move(op));
}

void TTestCanvas::Ellipse(const TRect& r)
{
    TDrawOp op = Shape(TDrawOp::OpEllipse);
    op.R = r;
    Ops.push_back(std::move(op));
}

void TTestCanvas::BezierPath(std::span<const std::vector<TPoint>> figures)
{
    TDrawOp op = Shape(TDrawOp::OpPath);
    op.Figs.assign(figures.begin(), figures.end());
    Ops.push_back(std::move(op));
}

std::vector<TDrawOp> TTestCanvas::OpsOf(TDrawOp::Kind kind) const
{
    std::vector<TDrawOp> out;
    for (const TDrawOp& op : Ops)
        if (op.Op == kind)
            out.push_back(op);
    return out;
}

} // namespace tolvanta
