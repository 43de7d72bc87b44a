#include "output/report_objects.h"

namespace tolvanta {

namespace {
constexpr double kMmPerInch = 25.4;
const QSizeF kLetterMm{215.9, 279.4};
} // namespace

QFont TextStyle::Font(double deviceDpi) const
{
    QFont font(Family);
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

QSizeF ReportPage::ContentSize() const
{
    QSizeF sheet = Orientation == QPageLayout::Portrait ? kLetterMm : kLetterMm.transposed();
    double width = sheet.width() - Margins.left() - Margins.right();
    double height = sheet.height() - Margins.top() - Margins.bottom();
    return QSizeF(width, height) * (kReportDpi / kMmPerInch);
}

} // namespace tolvanta
