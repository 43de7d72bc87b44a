/*
 * Shows a prepared report's sheets one at a time in a dialog. SheetView paints the current sheet
 * through PaintSheet at a zoom factor and sizes itself to the zoomed sheet, so the scroll area
 * around it scrolls. The toolbar's navigation, page spin box and zoom controls all end in
 * ShowSheet or SetZoom, which clamp their input and pass it to SheetView. Printing repaints a
 * chosen range through PaintReport, and saving as PDF goes to the report's own export. The view
 * holds the report's sheet vector by reference, so the report must outlive the dialog.
 */
#include "output/report_preview.h"

#include "model/errors.h"
#include "output/report.h"
#include "output/report_painter.h"
#include "ui/dialog_geometry.h"
#include "ui/dialogs.h"
#include "ui/interface_language.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace tolvanta {

namespace {

QString Localized(const char* uk, const char* ru)
{
    return QString::fromUtf8(Msg(uk, ru));
}

// Zoom factors of the combo box in order; 1.0 is at index 2, and the item after the last factor
// fits the width.
const double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};

} // namespace

// One sheet drawn at the chosen zoom.
class SheetView : public QWidget {
  public:
    explicit SheetView(const std::vector<PreparedPage>& sheets) : m_sheets(sheets)
    {
        setObjectName("sheetView");
    }

    void Show(int index, double zoom)
    {
        m_index = index;
        m_zoom = zoom;
        const PreparedPage& sheet = m_sheets.at(index);
        // A fixed size of the zoomed sheet lets the scroll area show scroll bars: A4 portrait at
        // zoom 1 is about 794 by 1123.
        setFixedSize((SheetSize(sheet.Paper, sheet.Orientation) * zoom).toSize());
        update();
    }
    int Index() const { return m_index; }
    double Zoom() const { return m_zoom; }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(m_zoom, m_zoom);
        PaintSheet(painter, m_sheets.at(m_index));
    }

  private:
    const std::vector<PreparedPage>& m_sheets;
    int m_index = 0;
    double m_zoom = 1;
};

ReportPreview::ReportPreview(const BandedReport& report, QWidget* parent)
    : QDialog(parent), m_report(report), m_sheetView(new SheetView(report.PreparedPages())),
      m_scrollArea(new QScrollArea), m_pageNumber(new QSpinBox), m_zoomChoice(new QComboBox)
{
    setObjectName("reportPreview");
    m_scrollArea->setObjectName("scrollArea");
    m_pageNumber->setObjectName("pageNumber");
    m_zoomChoice->setObjectName("zoomChoice");
    setWindowTitle(Localized("Попередній перегляд звіту", "Предварительный просмотр отчета"));
    m_scrollArea->setBackgroundRole(QPalette::Dark);
    m_scrollArea->setAlignment(Qt::AlignHCenter);
    m_scrollArea->setWidget(m_sheetView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The toolbar goes into the layout before the scroll area so it stands above it; BuildToolBar
    // reaches the layout through layout(), so the layout must exist first.
    BuildToolBar();
    layout->addWidget(m_scrollArea);
    ResizeToScreen(*this, QSize(980, 900));
    // With no sheets nothing is shown, and ShowSheet, SetZoom and FitWidth return early on the
    // empty vector.
    if (!m_report.PreparedPages().empty())
        m_sheetView->Show(0, 1.0);
    // Matches the combo box to the zoom of 1.0; activated fires only on a user's choice, so this
    // does not call onZoomChosen.
    m_zoomChoice->setCurrentIndex(2);
}

void ReportPreview::BuildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName("toolBar");
    layout()->addWidget(bar);
    auto add = [bar](const QIcon& icon, const char* name, const QString& text,
                     const std::function<void()>& command) {
        QAction* action = bar->addAction(icon, text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, bar, command);
    };
    auto icon = [this](QStyle::StandardPixmap kind) { return style()->standardIcon(kind); };
    const int count = int(m_report.PreparedPages().size());
    // Each command reads the current sheet when it is triggered, so the step is relative to the
    // sheet shown then.
    auto go = [this](int delta) { return [this, delta] { ShowSheet(CurrentSheet() + delta); }; };
    add(icon(QStyle::SP_MediaSkipBackward), "firstPage",
        Localized("Перша сторінка", "Первая страница"), [this] { ShowSheet(0); });
    add(icon(QStyle::SP_MediaSeekBackward), "previousPage",
        Localized("Попередня сторінка", "Предыдущая страница"), go(-1));
    // A maximum of at least 1 keeps the range valid for a report without sheets.
    m_pageNumber->setRange(1, std::max(1, count));
    bar->addWidget(m_pageNumber);
    auto* pageCount = new QLabel(Localized(" із %1 ", " из %1 ").arg(count));
    pageCount->setObjectName("pageCount");
    bar->addWidget(pageCount);
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int page) { ShowSheet(page - 1); });
    add(icon(QStyle::SP_MediaSeekForward), "nextPage",
        Localized("Наступна сторінка", "Следующая страница"), go(1));
    add(icon(QStyle::SP_MediaSkipForward), "lastPage",
        Localized("Остання сторінка", "Последняя страница"),
        [this, count] { ShowSheet(count - 1); });
    bar->addSeparator();
    add({}, "zoomOut", Localized("Зменшити", "Уменьшить"), [this] { ZoomBy(1 / 1.25); });
    for (double zoom : kZooms)
        m_zoomChoice->addItem(QString("%1 %").arg(zoom * 100));
    m_zoomChoice->addItem(Localized("За шириною", "По ширине"));
    connect(m_zoomChoice, &QComboBox::activated, this, &ReportPreview::onZoomChosen);
    bar->addWidget(m_zoomChoice);
    add({}, "zoomIn", Localized("Збільшити", "Увеличить"), [this] { ZoomBy(1.25); });
    bar->addSeparator();
    add({}, "print", Localized("Друк...", "Печать..."), [this] { onPrint(); });
    add({}, "savePdf", Localized("Зберегти як PDF...", "Сохранить как PDF..."),
        [this] { onSavePdf(); });
    bar->addSeparator();
    add({}, "close", Localized("Закрити", "Закрыть"), [this] { accept(); });
}

int ReportPreview::CurrentSheet() const
{
    return m_sheetView->Index();
}

void ReportPreview::ShowSheet(int index)
{
    int count = int(m_report.PreparedPages().size());
    if (count == 0)
        return;
    // Steps past either end stop there: Next on the last sheet shows it again.
    index = std::clamp(index, 0, count - 1);
    m_sheetView->Show(index, m_sheetView->Zoom());
    // Blocks valueChanged while the spin box follows, which would otherwise call ShowSheet once
    // more.
    QSignalBlocker block(m_pageNumber);
    m_pageNumber->setValue(index + 1);
    m_scrollArea->verticalScrollBar()->setValue(0);
}

void ReportPreview::SetZoom(double zoom)
{
    // Zoom stays between 0.25 and 4: zooming in from 3 gives 3.75, and once more 4.69, which is
    // held at 4.
    if (!m_report.PreparedPages().empty())
        m_sheetView->Show(CurrentSheet(), std::clamp(zoom, 0.25, 4.0));
}

void ReportPreview::onZoomChosen(int index)
{
    if (index < int(std::size(kZooms)))
        SetZoom(kZooms[index]);
    else
        FitWidth();
}

void ReportPreview::ZoomBy(double factor)
{
    SetZoom(m_sheetView->Zoom() * factor);
}

void ReportPreview::FitWidth()
{
    if (m_report.PreparedPages().empty())
        return;
    const PreparedPage& sheet = m_report.PreparedPages()[CurrentSheet()];
    double sheetWidth = SheetSize(sheet.Paper, sheet.Orientation).width();
    // Example: a 958 px viewport on A4 portrait gives (958 - 2) / 793.7, a zoom of about 1.20.
    SetZoom((m_scrollArea->viewport()->width() - 2) / sheetWidth);
}

void ReportPreview::onPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    // Full page: the printer's coordinates start at the paper's corner, as PaintReport's
    // zero-margin layout expects.
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, int(m_report.PreparedPages().size()));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    const std::vector<PreparedPage>& all = m_report.PreparedPages();
    // A page number of 0 means no range was chosen, so the whole report is printed.
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? printer.toPage() : int(all.size());
    // Copies sheets from..to, both counted from 1: from 2 and to 4 take indices 1 to 3.
    std::vector<PreparedPage> chosen(all.begin() + (from - 1), all.begin() + to);
    PaintReport(chosen, printer);
}

void ReportPreview::onSavePdf()
{
    QString path = ChooseSaveFile(
        this, {Localized("Зберегти як PDF", "Сохранить как PDF"), {"PDF (*.pdf)"}, "pdf"});
    if (path.isEmpty())
        return;
    try {
        // Export failures arrive as TolvantaError and are shown to the user; the dialog stays
        // open.
        m_report.ExportPdf(path);
    } catch (const TolvantaError& e) {
        ShowError(this, e);
    }
}

} // namespace tolvanta
