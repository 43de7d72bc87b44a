#include "output/pareto_window.h"

#include "model/budget.h"
#include "model/source_order.h"
#include "ui/qt_text.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tolvanta {

namespace {
constexpr int kLabelLength = 50;
// The width of the plot inside the chart, about what the values axis and the margins leave.
constexpr double kPlotWidth = ParetoWindow::kChartWidth - 70;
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
    // One category holds every bar, each a set of its own and so of its own colour: a set
    // per bar over a category per bar would make the chart build the square of their number.
    m_barSeries = new QBarSeries;
    m_barSeries->setObjectName("barSeries");
    m_barSeries->setBarWidth(1);
    m_chart->addSeries(m_barSeries);
    auto* values = new QValueAxis;
    values->setRange(0, 100);
    values->setTickCount(21); // a line every 5 percent
    values->setLabelFormat("%d");
    values->setTruncateLabels(false); // else Qt 6.4 shows every label of this axis as "..."
    m_chart->addAxis(values, Qt::AlignLeft);
    m_barSeries->attachAxis(values);
    m_names = new QCategoryAxis;
    m_names->setRange(-0.5, 0.5);
    m_chart->addAxis(m_names, Qt::AlignBottom);
    m_barSeries->attachAxis(m_names);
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

// The bars go all at once: deleted with the chart, each set would make the chart lay out
// the others again.
ParetoWindow::~ParetoWindow()
{
    m_barSeries->clear();
}

void ParetoWindow::RefreshParetoChart(const Evaluation& eval, double contributionSum)
{
    m_bars = ParetoBars(eval, contributionSum);
    for (BarMark* mark : m_marks)
        delete mark;
    m_marks.clear();
    m_barSeries->clear();

    // The axis is filled before it joins the chart: a change to an attached axis lays the
    // chart out again, once per label.
    auto* names = new QCategoryAxis;
    names->setRange(-0.5, 0.5);
    names->setStartValue(-0.5);
    names->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    // A bar narrower than a letter and the ellipsis shows nothing of its name: then no bar
    // is named, which also spares the axis the cost of a label per bar.
    const QFontMetrics metrics(names->labelsFont());
    const bool named = double(m_bars.size()) * metrics.horizontalAdvance("W...") <= kPlotWidth;
    QSet<QString> used;
    for (std::size_t i = 0; named && i < m_bars.size(); ++i) {
        // The axis keeps each label once; labels equal after cutting stay apart by
        // invisible marks.
        QString label = m_bars[i].Label;
        while (used.contains(label))
            label += QChar(0x200B);
        used.insert(label);
        names->append(label, BarLeft(i + 1));
    }
    m_chart->removeAxis(m_names);
    delete m_names;
    m_names = names;
    m_chart->addAxis(m_names, Qt::AlignBottom);
    m_barSeries->attachAxis(m_names);

    QFont markFont = font();
    markFont.setPointSize(8);
    QList<QBarSet*> sets;
    for (const ParetoBar& bar : m_bars) {
        auto* set = new QBarSet(bar.Label);
        *set << bar.Height;
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, bar.Color.lighter(140));
        gradient.setColorAt(1, bar.Color);
        set->setBrush(gradient);
        set->setColor(bar.Color);
        set->setBorderColor(bar.Color.darker(130));
        sets << set;
        m_marks.push_back(new BarMark(ParetoMarkText(bar.Height), markFont, m_chart));
    }
    // All sets at once: the series lays itself out after each change.
    m_barSeries->append(sets);
    PlaceMarks();
}

// The bars share the one category side by side, so the left edge of the i-th bar divides
// the category's width [-0.5, 0.5] evenly.
double ParetoWindow::BarLeft(std::size_t i) const
{
    return -0.5 + double(i) / double(m_bars.size());
}

void ParetoWindow::PlaceMarks()
{
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        // Chart coordinates, the marks being children of the chart.
        const double middle = (BarLeft(i) + BarLeft(i + 1)) / 2;
        m_marks[i]->setPos(m_chart->mapToPosition(QPointF(middle, m_bars[i].Height), m_barSeries));
    }
}

QAbstractBarSeries* ParetoWindow::BarSeries() const
{
    return m_barSeries;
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
