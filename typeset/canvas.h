#pragma once
// The drawing surface the typesetting measures and paints on. The core of the
// typesetting knows only this interface; a Qt implementation, a deterministic test
// canvas and a null canvas implement it.
//
// Conventions: integer device pixels, y downwards; rectangles are left, top, right,
// bottom with the right and bottom edges excluded; text is output with the top left of
// its cell at the given point, on a transparent background, in Font.Color. Pen and
// brush are read at the moment a shape is drawn.

#include "typeset/font.h"

#include <span>
#include <string_view>
#include <vector>

namespace tolvanta {

struct Point {
    int X = 0;
    int Y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const Rect&) const = default;
};

// Left (A) and right (C) side bearings of a character: negative when ink reaches
// past the origin or past the advance.
struct CharAbc {
    int A = 0;
    int B = 0; // black box width
    int C = 0;
};

// Glyph metrics under the identity transformation: the black box and the offset of its
// top left corner from the origin on the baseline (OriginY counts upwards).
struct GlyphBox {
    int BlackBoxX = 0;
    int BlackBoxY = 0;
    int OriginX = 0;
    int OriginY = 0;
};

struct FontExtents {
    int Ascent = 0;
    int Descent = 0;
    int Height = 0; // Ascent + Descent
};

enum class PenStyle : std::uint8_t { Solid, Clear };
enum class BrushStyle : std::uint8_t { Solid, Clear };

struct PenSpec {
    PenStyle Style = PenStyle::Solid;
    int Width = 1;
    RgbColor Color = Rgb::Black;
};

struct BrushSpec {
    BrushStyle Style = BrushStyle::Solid;
    RgbColor Color = Rgb::White;
};

class AbstractCanvas {
  public:
    virtual ~AbstractCanvas() = default;

    // Selected state, read by the operations below.
    FontSpec Font;
    PenSpec Pen;
    BrushSpec Brush;

    // Text in UTF-8, and one UTF-16 character.
    virtual void DrawText(int x, int y, std::string_view utf8) = 0;
    virtual void DrawChar(int x, int y, char16_t ch) = 0;
    virtual Size TextExtent(std::string_view utf8) = 0;
    virtual Size CharExtent(char16_t ch) = 0;
    // False when the font has no per-character widths (not an outline font).
    virtual bool CharWidths(char16_t ch, CharAbc& abc) = 0;
    virtual GlyphBox GlyphMetrics(char16_t ch) = 0;
    virtual FontExtents TextMetrics() = 0;
    virtual int PixelsPerInchX() = 0;
    virtual int PixelsPerInchY() = 0;

    // Shapes in Pen and Brush; a solid pen of width 1 outlines the filled area.
    virtual void DrawRectangle(const Rect& r) = 0;
    virtual void DrawPolygon(std::span<const Point> points) = 0;
    virtual void DrawEllipse(const Rect& r) = 0;
    // Closed figures of cubic Bézier segments (start point, then control, control, end
    // for each segment), stroked and filled together with the even-odd rule.
    virtual void DrawBezierPath(std::span<const std::vector<Point>> figures) = 0;

    int TextWidth(std::string_view utf8) { return TextExtent(utf8).cx; }
    int TextHeight(std::string_view utf8) { return TextExtent(utf8).cy; }
    void DrawBezierPath(const std::vector<Point>& figure) { DrawBezierPath(std::span(&figure, 1)); }
};

} // namespace tolvanta
