#include "output/report_objects.h"

namespace tolvanta {

namespace {
constexpr double MmPerInch = 25.4;
const QSizeF LetterMm{215.9, 279.4};
} // namespace

QFont TextStyle::Font(double deviceDpi) const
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

void ReportMemo::SetText(const QString& text)
{
    Text_ = text;
    Evaluated_ = false;
}

void ReportMemo::Clear()
{
    SetText(QString());
}

void ReportMemo::Add(const QString& line)
{
    SetText(Text_.isEmpty() ? line : Text_ + '\n' + line);
}

void ReportMemo::SetTemplateText(const QString& text)
{
    Text_ = text;
    Evaluated_ = true;
}

void ReportPicture::SetSize(double width, double height)
{
    Bounds.setSize(QSizeF(width, height));
}

void ReportCrossTab::AddValue(int rowKey, int columnKey, const QString& text)
{
    Cells_[{rowKey, columnKey}] = text;
}

QSizeF ReportPage::ContentSize() const
{
    QSizeF sheet = Orientation == QPageLayout::Portrait ? LetterMm : LetterMm.transposed();
    double width = sheet.width() - Margins.left() - Margins.right();
    double height = sheet.height() - Margins.top() - Margins.bottom();
    return QSizeF(width, height) * (ReportDpi / MmPerInch);
}

} // namespace tolvanta
