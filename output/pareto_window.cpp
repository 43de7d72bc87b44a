#include "output/pareto_window.h"

#include "ui/qt_text.h"
#include "model/budget.h"
#include "model/source_order.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tolvanta {

namespace {
constexpr int kLabelLength = 50;
constexpr int kArrowLength = 20;
const QColor kMarkBackground(255, 255, 128);

struct RawBar {
    double Value;
    QString Label;
};
} // namespace

// The mark above a bar: an arrow up from the bar's top, then the share in a yellow box.
// The item's origin is the top of the bar.
class BarMark : public QGraphicsItem {
  public:
    BarMark(const QString& text, const QFont& font, QGraphicsItem* parent)
        : QGraphicsItem(parent), Text(text), Font(font)
    {
        setZValue(10);
    }

    QRectF boundingRect() const override
    {
        return Box().united(QRectF(-1, -kArrowLength, 2, kArrowLength));
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setPen(Qt::black);
        painter->drawLine(QPointF(0, 0), QPointF(0, -kArrowLength));
        const QRectF box = Box();
        painter->fillRect(box, kMarkBackground);
        painter->drawRect(box);
        painter->setFont(Font);
        painter->drawText(box, Qt::AlignCenter, Text);
    }

    const QString Text;

  private:
    QRectF Box() const
    {
        const QFontMetricsF metrics(Font);
        const double w = metrics.horizontalAdvance(Text) + 6;
        const double h = metrics.height() + 2;
        return {-w / 2, -kArrowLength - h, w, h};
    }

    QFont Font;
};

QColor ParetoColor(int i)
{
    auto wrap = [](int x) { return ((x % 256) + 256) % 256; };
    return QColor(wrap(16 + 119 * i), wrap(114 + 63 * i), wrap(85 - 119 * i));
}

std::vector<ParetoBar> ParetoBars(const Evaluation& eval, double contributionSum)
{
    std::vector<RawBar> raw;
    for (const SourceRef& s : GlobalSources(eval))
        raw.push_back({Contribution(s), FromCp1251(s.Name()).left(kLabelLength)});
    // Without a sum there are no shares to show.
    if (!(contributionSum != 0) || !std::isfinite(contributionSum))
        return {};
    std::stable_sort(raw.begin(), raw.end(),
                     [](const RawBar& a, const RawBar& b) { return a.Value > b.Value; });
    std::vector<ParetoBar> bars;
    for (std::size_t i = 0; i < raw.size(); ++i)
        bars.push_back(
            {raw[i].Label, std::fabs(100 * raw[i].Value / contributionSum), ParetoColor(int(i))});
    return bars;
}

QString ParetoMarkText(double percent)
{
    const QLocale locale;
    QString text = locale.toString(percent, 'f', 2);
    const QChar point = locale.decimalPoint().front();
    if (text.contains(point)) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text + " %";
}

ParetoWindow::ParetoWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("ParetoForm");
    setWindowTitle(tr("Діаграма Парето джерел(складових) невизначеності"));
    setFixedSize(ChartWidth, ChartHeight + 48);

    Chart_ = new QChart;
    Chart_->setBackgroundBrush(Qt::white);
    Chart_->setBackgroundRoundness(0);
    Chart_->legend()->hide();
    Chart_->setAnimationOptions(QChart::NoAnimation);
    Series1 = new QStackedBarSeries;
    Series1->setObjectName("Series1");
    Series1->setBarWidth(0.7);
    Chart_->addSeries(Series1);
    auto* values = new QValueAxis;
    values->setRange(0, 100);
    values->setTickCount(21); // a line every 5 percent
    values->setLabelFormat("%d");
    values->setTruncateLabels(false); // else Qt 6.4 shows every label of this axis as "..."
    Chart_->addAxis(values, Qt::AlignLeft);
    Series1->attachAxis(values);
    auto* names = new QBarCategoryAxis;
    Chart_->addAxis(names, Qt::AlignBottom);
    Series1->attachAxis(names);
    // Room above the tallest bar for its mark.
    Chart_->setMargins(QMargins(10, 40, 10, 10));

    Chart1 = new QChartView(Chart_, this);
    Chart1->setObjectName("Chart1");
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Chart1->setBackgroundBrush(Qt::white);
    Chart1->setGeometry(0, 0, ChartWidth, ChartHeight);
    connect(Chart_, &QChart::plotAreaChanged, this, &ParetoWindow::PlaceMarks);

    CloseButton = new QPushButton(tr("Закрити"), this);
    CloseButton->setObjectName("CloseButton");
    CloseButton->setDefault(true); // Enter closes; Escape closes as in every dialog
    CloseButton->setGeometry((ChartWidth - 90) / 2, ChartHeight + 11, 90, 26);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ParetoWindow::RefreshParetoChart(const Evaluation& eval, double contributionSum)
{
    Bars_ = ParetoBars(eval, contributionSum);
    for (BarMark* mark : Marks_)
        delete mark;
    Marks_.clear();
    Series1->clear();

    auto* names = static_cast<QBarCategoryAxis*>(Chart_->axes(Qt::Horizontal).front());
    names->clear();
    QStringList labels;
    for (const ParetoBar& bar : Bars_) {
        // The axis shows each label once; labels equal after cutting stay apart by
        // invisible marks.
        QString label = bar.Label;
        while (labels.contains(label))
            label += QChar(0x200B);
        labels << label;
    }
    names->append(labels);

    QFont markFont = font();
    markFont.setPointSize(8);
    for (std::size_t i = 0; i < Bars_.size(); ++i) {
        // One set per bar, holding its height at its own place only, gives every bar a
        // colour of its own.
        auto* set = new QBarSet(Bars_[i].Label);
        for (std::size_t j = 0; j < Bars_.size(); ++j)
            *set << (i == j ? Bars_[i].Height : 0.0);
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, Bars_[i].Color.lighter(140));
        gradient.setColorAt(1, Bars_[i].Color);
        set->setBrush(gradient);
        set->setColor(Bars_[i].Color);
        set->setBorderColor(Bars_[i].Color.darker(130));
        Series1->append(set);
        Marks_.push_back(new BarMark(ParetoMarkText(Bars_[i].Height), markFont, Chart_));
    }
    PlaceMarks();
}

void ParetoWindow::PlaceMarks()
{
    for (std::size_t i = 0; i < Marks_.size(); ++i) {
        // Chart coordinates, the marks being children of the chart.
        Marks_[i]->setPos(Chart_->mapToPosition(QPointF(double(i), Bars_[i].Height), Series1));
    }
}

QStringList ParetoWindow::MarkTexts() const
{
    QStringList texts;
    for (const BarMark* mark : Marks_)
        texts << mark->Text;
    return texts;
}

QImage ParetoWindow::ChartImage()
{
    QImage image(ChartWidth, ChartHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Chart1->render(&painter);
    return image;
}

bool ParetoWindow::SaveChartBitmap(const QString& path)
{
    return ChartImage().save(path, "BMP");
}

void ParetoWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
}

} // namespace tolvanta
