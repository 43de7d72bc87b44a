#pragma once
// The typesetting canvas on a QPainter: any paint device (image, widget, printer).
// "Times New Roman" resolves to a face with its metrics where the system lacks it;
// 8-bit text is code page 1251.

#include "typeset/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <optional>

class QPainter;

namespace tolvanta {

class TQtCanvas : public TCanvas {
  public:
    // Resolution from the painter's device.
    explicit TQtCanvas(QPainter* painter);
    // Measuring without painting, or before the painter exists.
    TQtCanvas(int ppiX, int ppiY);

    // The painter may change (measure on one device, paint on another of the same
    // resolution); null measures only.
    void SetPainter(QPainter* painter) { Painter_ = painter; }
    QPainter* Painter() const { return Painter_; }
    // Smooth edges for shapes; off by default so strokes keep exact rows and columns.
    void SetAntialiasShapes(bool on) { AntialiasShapes_ = on; }

    void TextOut(int x, int y, std::string_view cp1251) override;
    void TextOutW(int x, int y, char16_t ch) override;
    TSize TextExtent(std::string_view cp1251) override;
    TSize TextExtentW(char16_t ch) override;
    bool CharABCWidths(char16_t ch, TCharABC& abc) override;
    TGlyphMetrics GlyphMetrics(char16_t ch) override;
    TTextMetrics TextMetrics() override;
    int PixelsPerInchX() override { return PpiX_; }
    int PixelsPerInchY() override { return PpiY_; }

    void Rectangle(const TRect& r) override;
    void Polygon(std::span<const TPoint> points) override;
    void Ellipse(const TRect& r) override;
    void BezierPath(std::span<const std::vector<TPoint>> figures) override;
    using TCanvas::BezierPath;

    // The Qt font for a font description (exposed for checks of the face resolution).
    static QFont ToQFont(const TFont& font);

  private:
    // Re-creates the Qt font and its metrics when Font changed since the last use.
    const QFontMetrics& Metrics();
    void DrawText(int x, int y, const QString& text);
    void SetupShapeStyle();

    QPainter* Painter_ = nullptr;
    int PpiX_ = 96, PpiY_ = 96;
    bool AntialiasShapes_ = false;
    TFont Resolved_;
    QFont QFont_;
    std::optional<QFontMetrics> Metrics_;
};

} // namespace tolvanta
