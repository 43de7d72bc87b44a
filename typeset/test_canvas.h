#pragma once
// The null canvas's fixed metrics, plus a record of every operation painted, so tests
// can check positions, rows and columns exactly.

#include "typeset/null_canvas.h"

#include <string>
#include <vector>

namespace tolvanta {

struct DrawOp {
    enum class Kind { Text, Char, Rect, Polygon, Ellipse, Path };
    Kind Op = Kind::Text;
    int X = 0, Y = 0;                     // text origin
    std::string Text;                     // UTF-8 (Text)
    char16_t Ch = 0;                      // (Char)
    Rect R;                               // (Rect, Ellipse)
    std::vector<std::vector<Point>> Figs; // (Polygon: one figure; Path)
    FontSpec Font;                        // font when text was output
    PenSpec Pen;
    BrushSpec Brush;
};

class TestCanvas : public NullCanvas {
  public:
    using NullCanvas::NullCanvas;

    std::vector<DrawOp> Ops;

    void DrawText(int x, int y, std::string_view utf8) override;
    void DrawChar(int x, int y, char16_t ch) override;
    void DrawRectangle(const Rect& r) override;
    void DrawPolygon(std::span<const Point> points) override;
    void DrawEllipse(const Rect& r) override;
    void DrawBezierPath(std::span<const std::vector<Point>> figures) override;
    using AbstractCanvas::DrawBezierPath;

    // The recorded operations of one kind, in order.
    std::vector<DrawOp> OpsOf(DrawOp::Kind kind) const;

  private:
    DrawOp Shape(DrawOp::Kind kind) const;
};

} // namespace tolvanta
