/*
 * Records each drawing call as a DrawOp in Ops, in call order, together with the font, pen and
 * brush current at that moment, while measuring is left to NullCanvas.
 */
#include "typeset/test_canvas.h"

namespace tolvanta {

// Copies the style of the moment, so later changes to Font, Pen or Brush do not alter ops already
// recorded.
DrawOp TestCanvas::Shape(DrawOp::Kind kind) const
{
    DrawOp op;
    op.Op = kind;
    op.Font = Font;
    op.Pen = Pen;
    op.Brush = Brush;
    return op;
}

void TestCanvas::DrawText(int x, int y, std::string_view utf8)
{
    DrawOp op = Shape(DrawOp::Kind::Text);
    op.X = x;
    op.Y = y;
    // Copied into a std::string, so the op outlives the caller's buffer.
    op.Text = utf8;
    Ops.push_back(std::move(op));
}

void TestCanvas::DrawChar(int x, int y, char16_t ch)
{
    DrawOp op = Shape(DrawOp::Kind::Char);
    op.X = x;
    op.Y = y;
    op.Ch = ch;
    Ops.push_back(std::move(op));
}

void TestCanvas::DrawRectangle(const Rect& r)
{
    DrawOp op = Shape(DrawOp::Kind::Rect);
    op.R = r;
    Ops.push_back(std::move(op));
}

void TestCanvas::DrawPolygon(std::span<const Point> points)
{
    DrawOp op = Shape(DrawOp::Kind::Polygon);
    // A polygon is kept as a single figure in Figs.
    op.Figs.emplace_back(points.begin(), points.end());
    Ops.push_back(std::move(op));
}

void TestCanvas::DrawEllipse(const Rect& r)
{
    DrawOp op = Shape(DrawOp::Kind::Ellipse);
    op.R = r;
    Ops.push_back(std::move(op));
}

void TestCanvas::DrawBezierPath(std::span<const std::vector<Point>> figures)
{
    DrawOp op = Shape(DrawOp::Kind::Path);
    op.Figs.assign(figures.begin(), figures.end());
    Ops.push_back(std::move(op));
}

// Returns copies of the matching ops, in recorded order; none found gives an empty vector.
std::vector<DrawOp> TestCanvas::OpsOf(DrawOp::Kind kind) const
{
    std::vector<DrawOp> out;
    for (const DrawOp& op : Ops)
        if (op.Op == kind)
            out.push_back(op);
    return out;
}

} // namespace tolvanta
