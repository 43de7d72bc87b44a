/*
 * Wraps and measures texts with Qt's text layout on one shared 1200-dpi off-screen image, so line
 * breaks and sizes do not follow the screen or printer in use. WrapText splits a text at its line
 * breaks and hands each piece to WrapParagraph when the style wraps. It then takes the widest
 * line's advance as the width and the line count times the line spacing as the height. LineSpacing
 * measures on the same device and font.
 */
#include "output/report_text_layout.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace tolvanta {

namespace {

constexpr double kMeasureDpi = 1200;

const QImage& MeasureDevice()
{
    // Built once, on first use; 1200 / 0.0254 + 0.5 truncates to 47244 dots per metre.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        int dotsPerMeter = int(kMeasureDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// One paragraph wrapped into lines; spaces at a break are dropped, leading ones kept.
QStringList WrapParagraph(const QString& paragraph, const QFont& font, double width)
{
    QTextLayout layout(paragraph, font, &MeasureDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    for (int i = 0; i + 1 < lines.size(); ++i) {
        while (lines[i].endsWith(' '))
            lines[i].chop(1);
    }
    // An empty paragraph still yields one empty line, so a blank line between two breaks keeps its
    // height.
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

} // namespace

TextBlock WrapText(const QString& text, const TextStyle& style, double width)
{
    TextBlock block;
    // An empty text gives no lines and zero width and height, unlike an empty paragraph.
    if (text.isEmpty())
        return block;
    QFont font = style.Font(kMeasureDpi);
    QFontMetricsF metrics(font, &MeasureDevice());
    QString plain = text;
    plain.remove('\r');
    // Example: "a\r\nb\n" becomes "a", "b" and a trailing empty line, so three line spacings high.
    for (const QString& paragraph : plain.split('\n')) {
        if (style.WordWrap && width > 0)
            block.Lines += WrapParagraph(paragraph, font, width);
        else
            block.Lines.append(paragraph);
    }
    for (const QString& line : block.Lines)
        block.Width = std::max(block.Width, metrics.horizontalAdvance(line));
    block.Height = block.Lines.size() * metrics.lineSpacing();
    return block;
}

double LineSpacing(const TextStyle& style)
{
    return QFontMetricsF(style.Font(kMeasureDpi), &MeasureDevice()).lineSpacing();
}

} // namespace tolvanta
