#include "output/report_preview.h"

#include "ui/dialogs.h"
#include "model/errors.h"
#include "model/language.h"
#include "output/report.h"
#include "output/report_painter.h"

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

namespace tolvanta {

namespace {

QString Text(const char* uk, const char* ru)
{
    return QString::fromUtf8(Msg(uk, ru));
}

const double Zooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};

} // namespace

// One sheet drawn at the chosen zoom.
class SheetView : public QWidget {
  public:
    explicit SheetView(const std::vector<PreparedPage>& sheets) : Sheets_(sheets) {}

    void Show(int index, double zoom)
    {
        Index_ = index;
        Zoom_ = zoom;
        setFixedSize((SheetSize(Sheets_.at(index).Orientation) * zoom).toSize());
        update();
    }
    int Index() const { return Index_; }
    double Zoom() const { return Zoom_; }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(Zoom_, Zoom_);
        PaintSheet(painter, Sheets_.at(Index_));
    }

  private:
    const std::vector<PreparedPage>& Sheets_;
    int Index_ = 0;
    double Zoom_ = 1;
};

ReportPreview::ReportPreview(const BandedReport& report, QWidget* parent)
    : QDialog(parent), Report_(report), View_(new SheetView(report.PreparedPages())),
      Scroll_(new QScrollArea), PageBox_(new QSpinBox), ZoomBox_(new QComboBox)
{
    setWindowTitle(Text("Попередній перегляд звіту", "Предварительный просмотр отчета"));
    Scroll_->setBackgroundRole(QPalette::Dark);
    Scroll_->setAlignment(Qt::AlignHCenter);
    Scroll_->setWidget(View_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildToolBar();
    layout->addWidget(Scroll_);
    resize(980, 900);
    if (!Report_.PreparedPages().empty())
        View_->Show(0, 1.0);
    ZoomBox_->setCurrentIndex(2);
}

void ReportPreview::BuildToolBar()
{
    auto* bar = new QToolBar(this);
    layout()->addWidget(bar);
    int count = int(Report_.PreparedPages().size());
    auto go = [this](int delta) { return [this, delta] { ShowSheet(CurrentSheet() + delta); }; };
    bar->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward),
                   Text("Перша сторінка", "Первая страница"), [this] { ShowSheet(0); });
    bar->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward),
                   Text("Попередня сторінка", "Предыдущая страница"), go(-1));
    PageBox_->setRange(1, std::max(1, count));
    bar->addWidget(PageBox_);
    bar->addWidget(new QLabel(Text(" із %1 ", " из %1 ").arg(count)));
    connect(PageBox_, &QSpinBox::valueChanged, this, [this](int page) { ShowSheet(page - 1); });
    bar->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward),
                   Text("Наступна сторінка", "Следующая страница"), go(1));
    bar->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward),
                   Text("Остання сторінка", "Последняя страница"),
                   [this, count] { ShowSheet(count - 1); });
    bar->addSeparator();
    bar->addAction(Text("Зменшити", "Уменьшить"), [this] { ZoomBy(1 / 1.25); });
    for (double zoom : Zooms)
        ZoomBox_->addItem(QString("%1 %").arg(zoom * 100));
    ZoomBox_->addItem(Text("За шириною", "По ширине"));
    connect(ZoomBox_, &QComboBox::activated, this, &ReportPreview::ZoomChosen);
    bar->addWidget(ZoomBox_);
    bar->addAction(Text("Збільшити", "Увеличить"), [this] { ZoomBy(1.25); });
    bar->addSeparator();
    bar->addAction(Text("Друк...", "Печать..."), this, &ReportPreview::PrintReport);
    bar->addAction(Text("Зберегти як PDF...", "Сохранить как PDF..."), this,
                   &ReportPreview::SavePdf);
    bar->addSeparator();
    bar->addAction(Text("Закрити", "Закрыть"), this, &QDialog::accept);
}

int ReportPreview::CurrentSheet() const
{
    return View_->Index();
}

void ReportPreview::ShowSheet(int index)
{
    int count = int(Report_.PreparedPages().size());
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    View_->Show(index, View_->Zoom());
    QSignalBlocker block(PageBox_);
    PageBox_->setValue(index + 1);
    Scroll_->verticalScrollBar()->setValue(0);
}

void ReportPreview::SetZoom(double zoom)
{
    if (!Report_.PreparedPages().empty())
        View_->Show(CurrentSheet(), std::clamp(zoom, 0.25, 4.0));
}

void ReportPreview::ZoomChosen(int index)
{
    if (index < int(std::size(Zooms)))
        SetZoom(Zooms[index]);
    else
        FitWidth();
}

void ReportPreview::ZoomBy(double factor)
{
    SetZoom(View_->Zoom() * factor);
}

void ReportPreview::FitWidth()
{
    if (Report_.PreparedPages().empty())
        return;
    double sheetWidth = SheetSize(Report_.PreparedPages()[CurrentSheet()].Orientation).width();
    SetZoom((Scroll_->viewport()->width() - 2) / sheetWidth);
}

void ReportPreview::PrintReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, int(Report_.PreparedPages().size()));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    const std::vector<PreparedPage>& all = Report_.PreparedPages();
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? printer.toPage() : int(all.size());
    std::vector<PreparedPage> chosen(all.begin() + (from - 1), all.begin() + to);
    PaintReport(chosen, printer);
}

void ReportPreview::SavePdf()
{
    QString path = ChooseSaveFile(
        this, {Text("Зберегти як PDF", "Сохранить как PDF"), {"PDF (*.pdf)"}, "pdf"});
    if (path.isEmpty())
        return;
    try {
        Report_.ExportPdf(path);
    } catch (const TolvantaError& e) {
        ShowError(this, e);
    }
}

} // namespace tolvanta
