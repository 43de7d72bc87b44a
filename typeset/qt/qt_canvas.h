#pragma once
// The typesetting canvas on a QPainter: any paint device (image, widget, printer).
// "Times New Roman" resolves to a face with its metrics where the system lacks it.

#include "typeset/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <optional>

class QPainter;

namespace tolvanta {

class QtCanvas : public AbstractCanvas {
  public:
    // Resolution from the painter's device.
    explicit QtCanvas(QPainter* painter);
    // Measuring without painting, or before the painter exists.
    QtCanvas(int ppiX, int ppiY);

    // The painter may change (measure on one device, paint on another of the same
    // resolution); null measures only.
    void SetPainter(QPainter* painter) { m_painter = painter; }
    QPainter* Painter() const { return m_painter; }
    // Smooth edges for shapes; off by default so strokes keep exact rows and columns.
    void SetAntialiasShapes(bool on) { m_antialiasShapes = on; }

    void DrawText(int x, int y, std::string_view utf8) override;
    void DrawChar(int x, int y, char16_t ch) override;
    Size TextExtent(std::string_view utf8) override;
    Size CharExtent(char16_t ch) override;
    bool CharWidths(char16_t ch, CharAbc& abc) override;
    GlyphBox GlyphMetrics(char16_t ch) override;
    FontExtents TextMetrics() override;
    int PixelsPerInchX() override { return m_ppiX; }
    int PixelsPerInchY() override { return m_ppiY; }

    void DrawRectangle(const Rect& r) override;
    void DrawPolygon(std::span<const Point> points) override;
    void DrawEllipse(const Rect& r) override;
    void DrawBezierPath(std::span<const std::vector<Point>> figures) override;
    using AbstractCanvas::DrawBezierPath;

    // The Qt font for a font description (exposed for checks of the face resolution).
    static QFont ToQFont(const FontSpec& font);

  private:
    // Re-creates the Qt font and its metrics when Font changed since the last use.
    const QFontMetrics& Metrics();
    void PaintText(int x, int y, const QString& text);
    void SetupShapeStyle();

    QPainter* m_painter = nullptr;
    int m_ppiX = 96, m_ppiY = 96;
    bool m_antialiasShapes = false;
    FontSpec m_resolved;
    QFont m_qFont;
    std::optional<QFontMetrics> m_metrics;
};

} // namespace tolvanta
