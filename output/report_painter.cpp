/*
 * Turns prepared sheets into painting. PaintReport sets each sheet's paper and orientation on a
 * paged device and scales device pixels to report pixels. PaintSheet then shifts to the sheet's
 * margins, applies the layout scale and draws each item. For every item the fill goes down first,
 * then its picture, its text lines and last its frame lines on top. Text arrives as lines already
 * broken; this code only aligns them within the padded rectangle.
 */
#include "output/report_painter.h"

#include "output/report_text_layout.h"

#include <QFontMetricsF>

namespace tolvanta {

namespace {

constexpr double kMmPerInch = 25.4;

QPageLayout SheetLayout(PaperSize paper, QPageLayout::Orientation orientation)
{
    const QPageSize size(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4);
    // No margins in full-page mode, so the device's origin is the paper's corner and the sheet's
    // own margins are the only ones.
    QPageLayout layout(size, orientation, QMarginsF(0, 0, 0, 0));
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void PaintText(QPainter& painter, const PreparedItem& item)
{
    if (item.Lines.isEmpty())
        return;
    const TextStyle& style = item.Style;
    // The font is sized for the device's resolution because the painter is already scaled from
    // report pixels to device pixels.
    QFont font = style.Font(painter.device()->logicalDpiY());
    painter.setFont(font);
    painter.setPen(style.Color);
    QFontMetricsF metrics(font, painter.device());
    double spacing = LineSpacing(style);
    QRectF inner = item.Rect.adjusted(style.Padding, style.Padding, -style.Padding, -style.Padding);
    double y = inner.top();
    // Example: an inner height of 50 with two lines at spacing 15 gives a text height of 30, so
    // centring moves the first line down by 10.
    double textHeight = item.Lines.size() * spacing;
    if (style.Align & Qt::AlignVCenter)
        y += (inner.height() - textHeight) / 2;
    else if (style.Align & Qt::AlignBottom)
        y += inner.height() - textHeight;
    for (const QString& line : item.Lines) {
        double x = inner.left();
        double width = metrics.horizontalAdvance(line);
        if (style.Align & Qt::AlignHCenter)
            x += (inner.width() - width) / 2;
        else if (style.Align & Qt::AlignRight)
            x += inner.width() - width;
        painter.drawText(QPointF(x, y + metrics.ascent()), line);
        y += spacing;
    }
}

void PaintFrame(QPainter& painter, const PreparedItem& item)
{
    const FrameLines& frame = item.Frame;
    if (!frame.Sides)
        return;
    QPen pen(Qt::black, frame.Width);
    // Square caps extend each line by half its width, so the corners of adjoining sides close.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const QRectF& r = item.Rect;
    if (frame.Sides & FrameLines::Left)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.Sides & FrameLines::Top)
        painter.drawLine(r.topLeft(), r.topRight());
    if (frame.Sides & FrameLines::Right)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (frame.Sides & FrameLines::Bottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

} // namespace

QSizeF SheetSize(PaperSize paper, QPageLayout::Orientation orientation)
{
    // Example: A4 portrait, 210 by 297 mm, is about 793.7 by 1122.5 report pixels.
    return SheetSizeMm(paper, orientation) * (kReportDpi / kMmPerInch);
}

void PaintSheet(QPainter& painter, const PreparedPage& sheet)
{
    painter.save();
    // Pictures keep every pixel in a PDF: the lossy default blurs the lines of a chart.
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    painter.translate(QPointF(sheet.Margins.left(), sheet.Margins.top()) *
                      (kReportDpi / kMmPerInch));
    painter.scale(sheet.Scale, sheet.Scale);
    for (const PreparedItem& item : sheet.Items) {
        if (item.Fill.isValid())
            painter.fillRect(item.Rect, item.Fill);
        if (!item.Image.isNull())
            painter.drawImage(item.Rect, item.Image);
        PaintText(painter, item);
        PaintFrame(painter, item);
    }
    painter.restore();
}

void PaintReport(const std::vector<PreparedPage>& sheets, QPagedPaintDevice& device)
{
    if (sheets.empty())
        return;
    // The first sheet's paper is set before the painter opens the device; each later sheet's paper
    // is set just before newPage starts it.
    device.setPageLayout(SheetLayout(sheets.front().Paper, sheets.front().Orientation));
    QPainter painter(&device);
    for (size_t i = 0; i < sheets.size(); ++i) {
        const PreparedPage& sheet = sheets[i];
        if (i > 0) {
            device.setPageLayout(SheetLayout(sheet.Paper, sheet.Orientation));
            device.newPage();
        }
        painter.save();
        double scale = device.logicalDpiX() / kReportDpi;
        // When the device kept another orientation, the sheet is turned a quarter: shift by the
        // device width, then rotate by 90 degrees.
        if (device.pageLayout().orientation() != sheet.Orientation) {
            painter.translate(device.width(), 0);
            painter.rotate(90);
        }
        painter.scale(scale, scale);
        PaintSheet(painter, sheet);
        painter.restore();
    }
}

} // namespace tolvanta
