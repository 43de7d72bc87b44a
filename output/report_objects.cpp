/*
 * Converts between paper millimetres and report pixels and fits a layout page's fixed pixel width
 * to the sheet. ContentSize gives the printable area inside the margins; Scale, LayoutSize and
 * SheetMargins all derive from it. Text fields record whether their text came from the template or
 * from the program, and cross tables keep their cells in a map keyed by row and column.
 */
#include "output/report_objects.h"

#include <algorithm>

namespace tolvanta {

namespace {
constexpr double kMmPerInch = 25.4;
const QSizeF kA4Mm{210, 297};
const QSizeF kLetterMm{215.9, 279.4};
} // namespace

QSizeF SheetSizeMm(PaperSize paper, QPageLayout::Orientation orientation)
{
    const QSizeF portrait = paper == PaperSize::Letter ? kLetterMm : kA4Mm;
    return orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
}

QFont TextStyle::Font(double deviceDpi) const
{
    QFont font(Family);
    // Example: 10 pt on a 1200 dpi device gives 0.8 pt, which the painter's scale of 1200/96 =
    // 12.5 brings back to 10 pt.
    font.setPointSizeF(PointSize * kReportDpi / deviceDpi);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    // The same advances at every resolution, so a layout measured once fits every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void ReportMemo::SetText(const QString& text)
{
    m_text = text;
    m_evaluated = false;
}

void ReportMemo::Clear()
{
    SetText(QString());
}

void ReportMemo::Add(const QString& line)
{
    SetText(m_text.isEmpty() ? line : m_text + '\n' + line);
}

void ReportMemo::SetTemplateText(const QString& text)
{
    m_text = text;
    m_evaluated = true;
}

void ReportPicture::SetSize(double width, double height)
{
    Bounds.setSize(QSizeF(width, height));
}

void ReportCrossTab::AddValue(int rowKey, int columnKey, const QString& text)
{
    m_cells[{rowKey, columnKey}] = text;
}

QSizeF ReportPage::ContentSize(PaperSize paper) const
{
    const QSizeF sheet = SheetSizeMm(paper, Orientation);
    const double width = sheet.width() - Margins.left() - Margins.right();
    const double height = sheet.height() - Margins.top() - Margins.bottom();
    return QSizeF(width, height) * (kReportDpi / kMmPerInch);
}

double ReportPage::Scale(PaperSize paper) const
{
    // Example: A4 portrait with the default margins leaves 185 mm = 699.2 px, so a 740 px layout
    // prints at 0.945.
    return std::min(1.0, ContentSize(paper).width() / Width);
}

QSizeF ReportPage::LayoutSize(PaperSize paper) const
{
    return {Width, ContentSize(paper).height() / Scale(paper)};
}

QMarginsF ReportPage::SheetMargins(PaperSize paper) const
{
    // Example: A4 landscape with margins of 15 and 10 mm leaves 272 mm = 1028 px; a 740 px layout
    // at scale 1 leaves 288 px = 76.2 mm, so 38.1 mm goes on each side.
    const double spare =
        (ContentSize(paper).width() - Width * Scale(paper)) * (kMmPerInch / kReportDpi) / 2;
    return Margins + QMarginsF(spare, 0, spare, 0);
}

} // namespace tolvanta
