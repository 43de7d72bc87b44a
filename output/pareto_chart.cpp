#include "output/pareto_chart.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QSet>
#include <QValueAxis>

namespace tolvanta {

namespace {
// The width of the plot inside the chart, about what the values axis and the margins leave.
constexpr double kPlotWidth = kParetoChartWidth - 70;
constexpr int kArrowLength = 20;
const QColor kMarkBackground(255, 255, 128);
// The width of the window's frame, which hides that much of the chart's edges.
constexpr int kFrameWidth = 1;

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

ParetoChart::ParetoChart()
{
    setBackgroundBrush(Qt::white);
    setBackgroundRoundness(0);
    legend()->hide();
    setAnimationOptions(QChart::NoAnimation);
    // One category holds every bar, each a set of its own and so of its own colour: a set
    // per bar over a category per bar would make the chart build the square of their number.
    m_barSeries = new QBarSeries;
    m_barSeries->setObjectName("barSeries");
    m_barSeries->setBarWidth(1);
    addSeries(m_barSeries);
    auto* values = new QValueAxis;
    values->setRange(0, 100);
    values->setTickCount(21); // a line every 5 percent
    values->setLabelFormat("%d");
    values->setTruncateLabels(false); // else Qt 6.4 shows every label of this axis as "..."
    addAxis(values, Qt::AlignLeft);
    m_barSeries->attachAxis(values);
    m_names = new QCategoryAxis;
    m_names->setRange(-0.5, 0.5);
    addAxis(m_names, Qt::AlignBottom);
    m_barSeries->attachAxis(m_names);
    // Room above the tallest bar for its mark.
    setMargins(QMargins(10, 40, 10, 10));
    connect(this, &QChart::plotAreaChanged, this, &ParetoChart::PlaceMarks);
}

ParetoChart::~ParetoChart()
{
    m_barSeries->clear();
}

void ParetoChart::SetBars(std::vector<ParetoBar> bars, const QFont& markFont)
{
    m_bars = std::move(bars);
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
    removeAxis(m_names);
    delete m_names;
    m_names = names;
    addAxis(m_names, Qt::AlignBottom);
    m_barSeries->attachAxis(m_names);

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
        m_marks.push_back(new BarMark(ParetoMarkText(bar.Height), markFont, this));
    }
    // All sets at once: the series lays itself out after each change.
    m_barSeries->append(sets);
    PlaceMarks();
}

// The bars share the one category side by side, so the left edge of the i-th bar divides
// the category's width [-0.5, 0.5] evenly.
double ParetoChart::BarLeft(std::size_t i) const
{
    return -0.5 + double(i) / double(m_bars.size());
}

void ParetoChart::PlaceMarks()
{
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        // Chart coordinates, the marks being children of the chart.
        const double middle = (BarLeft(i) + BarLeft(i + 1)) / 2;
        m_marks[i]->setPos(mapToPosition(QPointF(middle, m_bars[i].Height), m_barSeries));
    }
}

QAbstractBarSeries* ParetoChart::BarSeries() const
{
    return m_barSeries;
}

QStringList ParetoChart::MarkTexts() const
{
    QStringList texts;
    for (const BarMark* mark : m_marks)
        texts << mark->Text();
    return texts;
}

QImage ParetoPicture(const std::vector<ParetoBar>& bars, int resolution)
{
    const QSizeF size(kParetoChartWidth, kParetoChartHeight);
    // The part of the chart the window's frame leaves visible, stretched over the picture.
    const QRectF visible(QPointF(0, 0), size - 2 * QSizeF(kFrameWidth, kFrameWidth));
    QGraphicsScene scene;
    auto* chart = new ParetoChart; // the scene owns it
    scene.addItem(chart);
    QFont markFont = QApplication::font();
    markFont.setPointSize(8);
    chart->SetBars(bars, markFont);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    chart->layout()->activate();

    QImage image((size * resolution).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(), visible);
    }
    image.setDevicePixelRatio(resolution);
    return image;
}

} // namespace tolvanta
