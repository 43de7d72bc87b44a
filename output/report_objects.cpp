#include "output/report_objects.h"

namespace tolvanta {

namespace {
constexpr double MmPerInch = 25.4;
const QSizeF LetterMm{215.9, 279.4};
} // namespace

QFont TTextStyle::Font(double deviceDpi) const
{
    QFont font(Family);
    font.setPointSizeF(PointSize * ReportDpi / deviceDpi);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    // The same advances at every resolution, so a layout measured once fits every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void TReportMemo::SetText(const QString& text)
{
    Text_ = text;
    Evaluated_ = false;
}

void TReportMemo::Clear()
{
    SetText(QString());
}

void TReportMemo::Add(const QString& line)
{
    SetText(Text_.isEmpty() ? line : Text_ + '\n' + line);
}

void TReportMemo::SetTemplateText(const QString& text)
{
    Text_ = text;
    Evaluated_ = true;
}

void TReportPicture::SetSize(double width, double height)
{
    Bounds.setSize(QSizeF(width, height));
}

void TReportCrossTab::AddValue(int rowKey, int columnKey, const QString& text)
{
    Cells_[{rowKey, columnKey}] = text;
}

QSizeF TReportPage::ContentSize() const
{
    QSizeF sheet = Orientation == QPageLayout::Portrait ? LetterMm : LetterMm.transposed();
    double width = sheet.width() - Margins.left() - Margins.right();
    double height = sheet.height() - Margins.top() - Margins.bottom();
    return QSizeF(width, height) * (ReportDpi / MmPerInch);
}

} // namespace tolvanta
