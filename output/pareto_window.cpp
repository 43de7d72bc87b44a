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
        : QGraphicsItem(parent), m_text(text), m_font(font)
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
        painter->setFont(m_font);
        painter->drawText(box, Qt::AlignCenter, m_text);
    }

    const QString& Text() const { return m_text; }

  private:
    QRectF Box() const
    {
        const QFontMetricsF metrics(m_font);
        const double w = metrics.horizontalAdvance(m_text) + 6;
        const double h = metrics.height() + 2;
        return {-w / 2, -kArrowLength - h, w, h};
    }

    QString m_text;
    QFont m_font;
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
    setObjectName("paretoWindow");
    setWindowTitle(tr("Діаграма Парето джерел(складових) невизначеності"));
    setFixedSize(kChartWidth, kChartHeight + 48);

    m_chart = new QChart;
    m_chart->setBackgroundBrush(Qt::white);
    m_chart->setBackgroundRoundness(0);
    m_chart->legend()->hide();
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_barSeries = new QStackedBarSeries;
    m_barSeries->setObjectName("barSeries");
    m_barSeries->setBarWidth(0.7);
    m_chart->addSeries(m_barSeries);
    auto* values = new QValueAxis;
    values->setRange(0, 100);
    values->setTickCount(21); // a line every 5 percent
    values->setLabelFormat("%d");
    values->setTruncateLabels(false); // else Qt 6.4 shows every label of this axis as "..."
    m_chart->addAxis(values, Qt::AlignLeft);
    m_barSeries->attachAxis(values);
    auto* names = new QBarCategoryAxis;
    m_chart->addAxis(names, Qt::AlignBottom);
    m_barSeries->attachAxis(names);
    // Room above the tallest bar for its mark.
    m_chart->setMargins(QMargins(10, 40, 10, 10));

    m_chartView = new QChartView(m_chart, this);
    m_chartView->setObjectName("chartView");
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_chartView->setBackgroundBrush(Qt::white);
    m_chartView->setGeometry(0, 0, kChartWidth, kChartHeight);
    connect(m_chart, &QChart::plotAreaChanged, this, &ParetoWindow::PlaceMarks);

    m_closeButton = new QPushButton(tr("Закрити"), this);
    m_closeButton->setObjectName("closeButton");
    m_closeButton->setDefault(true); // Enter closes; Escape closes as in every dialog
    m_closeButton->setGeometry((kChartWidth - 90) / 2, kChartHeight + 11, 90, 26);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ParetoWindow::RefreshParetoChart(const Evaluation& eval, double contributionSum)
{
    m_bars = ParetoBars(eval, contributionSum);
    for (BarMark* mark : m_marks)
        delete mark;
    m_marks.clear();
    m_barSeries->clear();

    auto* names = static_cast<QBarCategoryAxis*>(m_chart->axes(Qt::Horizontal).front());
    names->clear();
    QStringList labels;
    for (const ParetoBar& bar : m_bars) {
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
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        // One set per bar, holding its height at its own place only, gives every bar a
        // colour of its own.
        auto* set = new QBarSet(m_bars[i].Label);
        for (std::size_t j = 0; j < m_bars.size(); ++j)
            *set << (i == j ? m_bars[i].Height : 0.0);
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, m_bars[i].Color.lighter(140));
        gradient.setColorAt(1, m_bars[i].Color);
        set->setBrush(gradient);
        set->setColor(m_bars[i].Color);
        set->setBorderColor(m_bars[i].Color.darker(130));
        m_barSeries->append(set);
        m_marks.push_back(new BarMark(ParetoMarkText(m_bars[i].Height), markFont, m_chart));
    }
    PlaceMarks();
}

void ParetoWindow::PlaceMarks()
{
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        // Chart coordinates, the marks being children of the chart.
        m_marks[i]->setPos(
            m_chart->mapToPosition(QPointF(double(i), m_bars[i].Height), m_barSeries));
    }
}

QStringList ParetoWindow::MarkTexts() const
{
    QStringList texts;
    for (const BarMark* mark : m_marks)
        texts << mark->Text();
    return texts;
}

QImage ParetoWindow::ChartImage(int resolution)
{
    QImage image(kChartWidth * resolution, kChartHeight * resolution, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image); // the view fills the whole image, scaled
        m_chartView->render(&painter);
    }
    image.setDevicePixelRatio(resolution);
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
