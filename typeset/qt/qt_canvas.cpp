/*
 * Implements the typesetting canvas on a QPainter. Each measuring call goes through Metrics, which
 * turns the current Font into a cached QFont and QFontMetrics and rebuilds them only when a field
 * that affects metrics has changed. The drawing calls set font, pen and brush on the painter
 * between save() and restore(), so the painter's own state is left as it was. Every painting
 * method returns early without a painter, so a canvas built from a resolution alone can only
 * measure. Font substitutions are registered once per process, before any QFont is built.
 */
#include "typeset/qt/qt_canvas.h"

#include "typeset/pixel_math.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>

namespace tolvanta {

namespace {

QColor ToQColor(RgbColor c)
{
    // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0xFF8000 gives (255, 128,
    // 0); any higher bits are dropped.
    return QColor((c >> 16) & 255, (c >> 8) & 255, c & 255);
}

QString FromUtf8(std::string_view s)
{
    // The explicit length means the view needs no terminating null.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Systems without the classic Windows faces get their metric-compatible twins.
void InstallSubstitutions()
{
    // A static local is initialised only once, on the first call; every later call finds it
    // already set and does nothing.
    static const bool done = [] {
        QFont::insertSubstitution("Times New Roman", "Liberation Serif");
        QFont::insertSubstitution("Arial", "Liberation Sans");
        QFont::insertSubstitution("Courier New", "Liberation Mono");
        return true;
    }();
    (void)done;
}

} // namespace

QtCanvas::QtCanvas(QPainter* painter) : m_painter(painter)
{
    InstallSubstitutions();
    // Without a device the 96 per inch defaults stay.
    if (painter && painter->device()) {
        m_ppiX = painter->device()->logicalDpiX();
        m_ppiY = painter->device()->logicalDpiY();
    }
}

QtCanvas::QtCanvas(int ppiX, int ppiY) : m_ppiX(ppiX), m_ppiY(ppiY)
{
    InstallSubstitutions();
}

// Negative heights are character (em) heights, Qt's pixel size; a positive height is
// the cell height, ascent plus descent, and is scaled to the em height of the face.
QFont QtCanvas::ToQFont(const FontSpec& font)
{
    InstallSubstitutions();
    QFont f(QString::fromStdString(font.Name));
    f.setBold(font.Style & FontStyle::Bold);
    f.setItalic(font.Style & FontStyle::Italic);
    f.setUnderline(font.Style & FontStyle::Underline);
    f.setStrikeOut(font.Style & FontStyle::StrikeOut);
    // A zero height keeps this default of 16 pixels.
    int pixels = 16;
    if (font.Height < 0) {
        pixels = -font.Height;
    } else if (font.Height > 0) {
        // The face is measured at 100 pixels to find the ratio of cell to em. If ascent plus
        // descent is 115 there, a cell height of 23 gives 23 × 100 / 115 = 20 pixels.
        f.setPixelSize(100);
        const QFontMetricsF m(f);
        pixels = int(std::lround(font.Height * 100.0 / (m.ascent() + m.descent())));
    }
    // A tiny positive height can round to 0, and Qt needs at least one pixel.
    f.setPixelSize(std::max(1, pixels));
    return f;
}

const QFontMetrics& QtCanvas::Metrics()
{
    // Colour and orientation are copied from the resolved spec so the comparison ignores them, and
    // changing either does not rebuild the font.
    FontSpec shape = Font;
    shape.Color = m_resolved.Color; // colour and rotation do not change metrics
    shape.Orientation = m_resolved.Orientation;
    // The first call has no metrics yet. m_qFont is only refreshed here, so PaintText and
    // GlyphMetrics call this before they use it.
    if (!m_metrics || !(shape == m_resolved)) {
        m_resolved = Font;
        m_qFont = ToQFont(Font);
        m_metrics.emplace(m_qFont);
    }
    return *m_metrics;
}

FontExtents QtCanvas::TextMetrics()
{
    const QFontMetrics& m = Metrics();
    // The line height is ascent plus descent; leading is not included.
    return {m.ascent(), m.descent(), m.ascent() + m.descent()};
}

Size QtCanvas::TextExtent(std::string_view utf8)
{
    const QFontMetrics& m = Metrics();
    return {m.horizontalAdvance(FromUtf8(utf8)), m.ascent() + m.descent()};
}

Size QtCanvas::CharExtent(char16_t ch)
{
    const QFontMetrics& m = Metrics();
    return {m.horizontalAdvance(QChar(ch)), m.ascent() + m.descent()};
}

bool QtCanvas::CharWidths(char16_t ch, CharAbc& abc)
{
    const QFontMetrics& m = Metrics();
    abc.A = m.leftBearing(QChar(ch));
    abc.C = m.rightBearing(QChar(ch));
    // B is whatever makes A + B + C equal the advance; an advance of 12 with bearings 1 and 2
    // gives B = 9.
    abc.B = m.horizontalAdvance(QChar(ch)) - abc.A - abc.C;
    return true;
}

// From the glyph's outline: the box of rendered pixels would count antialiasing rows
// and make every stroke of the typesetting too thick.
GlyphBox QtCanvas::GlyphMetrics(char16_t ch)
{
    // Called only to bring m_qFont up to date with Font.
    Metrics();
    QPainterPath outline;
    // With the baseline at y = 0, the outline above it has negative y, so -top is its rise above
    // the baseline.
    outline.addText(0, 0, m_qFont, QString(QChar(ch)));
    const QRectF box = outline.boundingRect();
    return {Round(box.width()), Round(box.height()), Round(box.left()), Round(-box.top())};
}

void QtCanvas::PaintText(int x, int y, const QString& text)
{
    if (!m_painter)
        return;
    // Fetched before save(); this also refreshes m_qFont for the setFont below.
    const int ascent = Metrics().ascent();
    m_painter->save();
    m_painter->setFont(m_qFont);
    m_painter->setPen(ToQColor(Font.Color));
    m_painter->translate(x, y);
    // Orientation turns counter-clockwise about the top left of the text cell.
    if (Font.Orientation % 3600 != 0)
        m_painter->rotate(-Font.Orientation / 10.0);
    // drawText takes a baseline point, so moving down by the ascent puts the top of the cell at
    // (x, y).
    m_painter->drawText(QPoint(0, ascent), text);
    m_painter->restore();
}

void QtCanvas::DrawText(int x, int y, std::string_view utf8)
{
    PaintText(x, y, FromUtf8(utf8));
}

void QtCanvas::DrawChar(int x, int y, char16_t ch)
{
    PaintText(x, y, QString(QChar(ch)));
}

void QtCanvas::SetupShapeStyle()
{
    // Callers check the painter first. Any style other than Solid means no pen or no brush.
    m_painter->setRenderHint(QPainter::Antialiasing, m_antialiasShapes);
    if (Pen.Style == PenStyle::Solid) {
        QPen pen(ToQColor(Pen.Color));
        pen.setWidth(std::max(1, Pen.Width));
        // Mitre joins keep outline corners square.
        pen.setJoinStyle(Qt::MiterJoin);
        m_painter->setPen(pen);
    } else {
        m_painter->setPen(Qt::NoPen);
    }
    if (Brush.Style == BrushStyle::Solid)
        m_painter->setBrush(ToQColor(Brush.Color));
    else
        m_painter->setBrush(Qt::NoBrush);
}

// Right and bottom edges excluded: the box covers columns Left..Right-1.
void QtCanvas::DrawRectangle(const Rect& r)
{
    if (!m_painter || r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    m_painter->save();
    SetupShapeStyle();
    // fillRect with the full width covers columns Left..Right-1. With Left 10 and Right 20 that is
    // ten columns, 10 to 19.
    if (Brush.Style == BrushStyle::Solid)
        m_painter->fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top),
                            ToQColor(Brush.Color));
    // Cleared so the drawRect below does not fill the box a second time.
    m_painter->setBrush(Qt::NoBrush);
    if (Pen.Style == PenStyle::Solid)
        m_painter->drawRect(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
    m_painter->restore();
}

void QtCanvas::DrawPolygon(std::span<const Point> points)
{
    if (!m_painter || points.empty())
        return;
    QPolygon poly;
    for (const Point& p : points)
        poly << QPoint(p.X, p.Y);
    m_painter->save();
    SetupShapeStyle();
    // With odd-even fill, self-overlapping parts of the polygon are left unfilled.
    m_painter->drawPolygon(poly, Qt::OddEvenFill);
    m_painter->restore();
}

void QtCanvas::DrawEllipse(const Rect& r)
{
    if (!m_painter || r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    m_painter->save();
    SetupShapeStyle();
    // The minus one keeps the ellipse inside Left..Right-1, as for rectangles.
    m_painter->drawEllipse(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
    m_painter->restore();
}

void QtCanvas::DrawBezierPath(std::span<const std::vector<Point>> figures)
{
    if (!m_painter)
        return;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const std::vector<Point>& fig : figures) {
        if (fig.empty())
            continue;
        path.moveTo(fig[0].X, fig[0].Y);
        // A figure is a start point followed by groups of control point, control point and end
        // point. Seven points give two curves; with six, the last two are ignored.
        for (std::size_t i = 1; i + 2 < fig.size(); i += 3)
            path.cubicTo(fig[i].X, fig[i].Y, fig[i + 1].X, fig[i + 1].Y, fig[i + 2].X,
                         fig[i + 2].Y);
        // Closing adds a straight line back to the start point. Odd-even fill then turns a figure
        // nested in another into a hole.
        path.closeSubpath();
    }
    m_painter->save();
    SetupShapeStyle();
    m_painter->drawPath(path);
    m_painter->restore();
}

} // namespace tolvanta
