#pragma once
// A canvas with simple fixed metrics that paints nothing: for measuring, benchmarks
// and fuzzing without a display.
//
// For a font of character height E pixels (negative Height; a positive cell height H
// means E = H × 4 div 5; 0 means 16): ascent E, descent E div 4, every character
// advances E div 2 and has zero bearings unless set otherwise, the underscore's ink is
// max(1, E div 8) rows high, "+" has a black box of (E div 2 − 2) square starting
// 1 pixel right of the origin, 3E div 5 rows above the baseline, and the ink of "^"
// reaches from E div 3 to 2E div 3 above the baseline (as in a Times face). Other
// glyphs fill their advance from the baseline to the ascent. Style does not change
// metrics.

#include "typeset/canvas.h"

#include <map>

namespace tolvanta {

class NullCanvas : public AbstractCanvas {
  public:
    explicit NullCanvas(int ppiX = 96, int ppiY = 96) : m_ppiX(ppiX), m_ppiY(ppiY) {}

    // Character height of the selected font.
    int EmHeight() const;
    // Bearings reported for one character (all others have zero bearings).
    void SetBearings(char16_t ch, int a, int c) { m_bearings[ch] = {a, c}; }
    // Glyph metrics reported for one character in every font instead of the rules above.
    void SetGlyphMetrics(char16_t ch, const GlyphBox& g) { m_glyphs[ch] = g; }

    void DrawText(int, int, std::string_view) override {}
    void DrawChar(int, int, char16_t) override {}
    Size TextExtent(std::string_view utf8) override;
    Size CharExtent(char16_t ch) override;
    bool CharWidths(char16_t ch, CharAbc& abc) override;
    GlyphBox GlyphMetrics(char16_t ch) override;
    FontExtents TextMetrics() override;
    int PixelsPerInchX() override { return m_ppiX; }
    int PixelsPerInchY() override { return m_ppiY; }

    void DrawRectangle(const Rect&) override {}
    void DrawPolygon(std::span<const Point>) override {}
    void DrawEllipse(const Rect&) override {}
    void DrawBezierPath(std::span<const std::vector<Point>>) override {}
    using AbstractCanvas::DrawBezierPath;

  private:
    int m_ppiX, m_ppiY;
    std::map<char16_t, std::pair<int, int>> m_bearings;
    std::map<char16_t, GlyphBox> m_glyphs;
};

} // namespace tolvanta
