#pragma once
// The null canvas's fixed metrics, plus a record of every operation painted, so tests
// can check positions, rows and columns exactly.

#include "typeset/null_canvas.h"

#include <string>
#include <vector>

namespace tolvanta {

struct DrawOp {
    enum Kind { OpText, OpChar, OpRect, OpPolygon, OpEllipse, OpPath };
    Kind Op = OpText;
    int X = 0, Y = 0;                     // text origin
    std::string Text;                     // CP1251 (OpText)
    char16_t Ch = 0;                      // (OpChar)
    Rect R;                               // (OpRect, OpEllipse)
    std::vector<std::vector<Point>> Figs; // (OpPolygon: one figure; OpPath)
    FontSpec Font;                        // font when text was output
    PenSpec Pen;
    BrushSpec Brush;
};

class TestCanvas : public NullCanvas {
  public:
    using NullCanvas::NullCanvas;

    std::vector<DrawOp> Ops;

    void TextOut(int x, int y, std::string_view cp1251) override;
    void TextOutW(int x, int y, char16_t ch) override;
    void Rectangle(const Rect& r) override;
    void Polygon(std::span<const Point> points) override;
    void Ellipse(const Rect& r) override;
    void BezierPath(std::span<const std::vector<Point>> figures) override;
    using AbstractCanvas::BezierPath;

    // The recorded operations of one kind, in order.
    std::vector<DrawOp> OpsOf(DrawOp::Kind kind) const;

  private:
    DrawOp Shape(DrawOp::Kind kind) const;
};

} // namespace tolvanta
