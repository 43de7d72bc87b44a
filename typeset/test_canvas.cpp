#include "typeset/test_canvas.h"

namespace tolvanta {

DrawOp TestCanvas::Shape(DrawOp::Kind kind) const
{
    DrawOp op;
    op.Op = kind;
    op.Font = Font;
    op.Pen = Pen;
    op.Brush = Brush;
    return op;
}

void TestCanvas::TextOut(int x, int y, std::string_view cp1251)
{
    DrawOp op = Shape(DrawOp::OpText);
    op.X = x;
    op.Y = y;
    op.Text = cp1251;
    Ops.push_back(std::move(op));
}

void TestCanvas::TextOutW(int x, int y, char16_t ch)
{
    DrawOp op = Shape(DrawOp::OpChar);
    op.X = x;
    op.Y = y;
    op.Ch = ch;
    Ops.push_back(std::move(op));
}

void TestCanvas::Rectangle(const Rect& r)
{
    DrawOp op = Shape(DrawOp::OpRect);
    op.R = r;
    Ops.push_back(std::move(op));
}

void TestCanvas::Polygon(std::span<const Point> points)
{
    DrawOp op = Shape(DrawOp::OpPolygon);
    op.Figs.emplace_back(points.begin(), points.end());
    Ops.push_back(std::move(op));
}

void TestCanvas::Ellipse(const Rect& r)
{
    DrawOp op = Shape(DrawOp::OpEllipse);
    op.R = r;
    Ops.push_back(std::move(op));
}

void TestCanvas::BezierPath(std::span<const std::vector<Point>> figures)
{
    DrawOp op = Shape(DrawOp::OpPath);
    op.Figs.assign(figures.begin(), figures.end());
    Ops.push_back(std::move(op));
}

std::vector<DrawOp> TestCanvas::OpsOf(DrawOp::Kind kind) const
{
    std::vector<DrawOp> out;
    for (const DrawOp& op : Ops)
        if (op.Op == kind)
            out.push_back(op);
    return out;
}

} // namespace tolvanta
