#pragma once
// The null canvas's fixed metrics, plus a record of every operation painted, so tests
// can check positions, rows and columns exactly.

#include "typeset/null_canvas.h"

#include <string>
#include <vector>

namespace tolvanta {

struct TDrawOp {
    enum Kind { OpText, OpChar, OpRect, OpPolygon, OpEllipse, OpPath };
    Kind Op = OpText;
    int X = 0, Y = 0;                      // text origin
    std::string Text;                      // CP1251 (OpText)
    char16_t Ch = 0;                       // (OpChar)
    TRect R;                               // (OpRect, OpEllipse)
    std::vector<std::vector<TPoint>> Figs; // (OpPolygon: one figure; OpPath)
    TFont Font;                            // font when text was output
    TPen Pen;
    TBrush Brush;
};

class TTestCanvas : public TNullCanvas {
public:
    using TNullCanvas::TNullCanvas;

    std::vector<TDrawOp> Ops;

    void TextOut(int x, int y, std::string_view cp1251) override;
    void TextOutW(int x, int y, char16_t ch) override;
    void Rectangle(const TRect& r) override;
    void Polygon(std::span<const TPoint> points) override;
    void Ellipse(const TRect& r) override;
    void BezierPath(std::span<const std::vector<TPoint>> figures) override;
    using TCanvas::BezierPath;

    // The recorded operations of one kind, in order.
    std::vector<TDrawOp> OpsOf(TDrawOp::Kind kind) const;

private:
    TDrawOp Shape(TDrawOp::Kind kind) const;
};

} // namespace tolvanta
