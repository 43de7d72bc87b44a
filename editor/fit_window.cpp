/*
 * Charts calibration results as red points and the fitted polynomial as a teal line. Redraw asks
 * the lookup set by SetSourceLookup for the source and draws it. Draw takes the reference values
 * from the first CalibData array and responses from the later arrays, samples the curve across the
 * reference range, and lets FitAxes round both axes to the new series. The radio choice puts
 * either the reference values or the responses on the horizontal axis, and a click on either
 * button redraws.
 */
#include "editor/fit_window.h"

#include "ui/dialog_geometry.h"
#include "ui/interface_language.h"
#include "ui/qt_text.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace tolvanta {

namespace {

// The curve is drawn in a hundred steps over the range of the points, and one step beyond.
constexpr int kSteps = 100;

// A straight line when QuadCoef is 0.
double Fit(const CalibrationSource& g, double x)
{
    return g.Intercept + g.Slope * x + g.QuadCoef * x * x;
}

// The smallest and largest coordinate of the points along one axis.
std::pair<double, double> Range(const QList<QPointF>& points, bool horizontal)
{
    // Both bounds start at the first point; an empty list gives (0, 0).
    double lo = 0, hi = 0;
    for (int i = 0; i < points.size(); ++i) {
        const double v = horizontal ? points[i].x() : points[i].y();
        lo = i == 0 ? v : std::min(lo, v);
        hi = i == 0 ? v : std::max(hi, v);
    }
    return {lo, hi};
}

// Ticks at a round step (1, 2, 2.5 or 5 times a power of ten) giving about eight intervals;
// the axis ends on the ticks next beyond the values, with a small margin so that no point
// sits on the frame.
void SetRoundRange(QValueAxis* axis, std::pair<double, double> range)
{
    // For example, the range (0, 10) widens to (-0.25, 10.25), giving raw 1.3125 and magnitude 1.
    // Factor 2 is the first to reach raw, so the step is 2, the axis runs from -2 to 12, and it
    // has 8 ticks.
    auto [lo, hi] = range;
    double span = hi - lo;
    // With no spread, the width used is a tenth of |lo|, or 1 when lo is 0; the negated test also
    // catches a NaN span.
    if (!(span > 0))
        span = lo == 0 ? 1 : std::abs(lo) / 10;
    lo -= span / 40;
    hi += span / 40;
    const double raw = (hi - lo) / 8;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // 5 is the step when none of 1, 2 or 2.5 times the magnitude reaches raw.
    double step = 5 * magnitude;
    for (double factor : {1.0, 2.0, 2.5})
        if (factor * magnitude >= raw) {
            step = factor * magnitude;
            break;
        }
    const double first = std::floor(lo / step) * step;
    const double last = std::ceil(hi / step) * step;
    axis->setRange(first, last);
    // Rounding absorbs floating error in the division, so the tick count comes out whole.
    axis->setTickCount(int(std::lround((last - first) / step)) + 1);
    axis->setLabelFormat("%g");
}

} // namespace

FitWindow::FitWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("fitWindow");
    ResizeToScreen(*this, QSize(760, 560));

    m_chart = new QChart;
    m_chart->setBackgroundBrush(Qt::white);
    m_chart->setBackgroundRoundness(0);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_chart->legend()->setAlignment(Qt::AlignBottom);

    m_points = new QScatterSeries;
    m_points->setObjectName("points");
    m_points->setName(tr("результати калібрування"));
    m_points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    m_points->setMarkerSize(7);
    m_points->setColor(Qt::red);
    m_points->setBorderColor(Qt::red);
    m_curve = new QLineSeries;
    m_curve->setObjectName("curve");
    m_curve->setName(tr("апроксимація МНК"));
    QPen line(QColor(0, 128, 128)); // teal
    line.setWidth(2);
    m_curve->setPen(line);
    m_chart->addSeries(m_curve);
    m_chart->addSeries(m_points); // the points over the curve

    m_horizontalAxis = new QValueAxis;
    m_verticalAxis = new QValueAxis;
    m_chart->addAxis(m_horizontalAxis, Qt::AlignBottom);
    m_chart->addAxis(m_verticalAxis, Qt::AlignLeft);
    // Both series share the same two axes, so points and curve are drawn to one scale.
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(m_points), static_cast<QAbstractSeries*>(m_curve)}) {
        series->attachAxis(m_horizontalAxis);
        series->attachAxis(m_verticalAxis);
    }

    m_chartView = new QChartView(m_chart, this);
    m_chartView->setObjectName("chartView");
    m_chartView->setRenderHint(QPainter::Antialiasing);

    m_axisBox = new QGroupBox(tr("Графік будувати відносно величини що"), this);
    m_axisBox->setObjectName("axisBox");
    m_observed = new QRadioButton(tr("спостерігається"), m_axisBox);
    m_observed->setObjectName("observed");
    m_measured = new QRadioButton(tr("вимірюється"), m_axisBox);
    m_measured->setObjectName("measured");
    m_measured->setChecked(true);
    auto* items = new QButtonGroup(m_axisBox);
    items->addButton(m_observed, 0);
    items->addButton(m_measured, 1);
    auto* choice = new QVBoxLayout(m_axisBox);
    choice->addWidget(m_observed);
    choice->addWidget(m_measured);
    // idClicked fires only on a user click, so SetMeasuredOnHorizontal changes the choice without
    // redrawing.
    connect(items, &QButtonGroup::idClicked, this, [this] { Redraw(); });

    m_closeButton = new QPushButton(tr("Закрити"), this); // Escape closes too
    m_closeButton->setObjectName("closeButton");
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_axisBox);
    bottom->addStretch(1);
    bottom->addWidget(m_closeButton, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chartView, 1);
    layout->addLayout(bottom);
}

void FitWindow::SetSourceLookup(std::function<const CalibrationSource*()> lookup)
{
    m_lookup = std::move(lookup);
}

bool FitWindow::MeasuredOnHorizontal() const
{
    return m_measured->isChecked();
}

void FitWindow::SetMeasuredOnHorizontal(bool measured)
{
    (measured ? m_measured : m_observed)->setChecked(true);
}

void FitWindow::Redraw()
{
    // With no lookup, or no source, the chart stays as last drawn.
    if (const CalibrationSource* source = m_lookup ? m_lookup() : nullptr)
        Draw(*source);
}

void FitWindow::Draw(const CalibrationSource& g)
{
    setWindowTitle(FromUtf8(
        g.QuadCoef != 0
            ? Msg("Квадратична залежність, побудована за методом найменших квадратів з "
                  "результатів калібрування",
                  "Квадратичная зависимость, построенная методом наименьших квадратов по "
                  "результатам калибровки")
            : Msg("Пряма, побудована за методом найменших квадратів з результатів калібрування",
                  "Прямая, построенная методом наименьших квадратов по результатам "
                  "калибровки")));

    // Points as (reference, response) first; the observed axis choice swaps them.
    const bool measured = MeasuredOnHorizontal();
    auto point = [measured](double reference, double other) {
        return measured ? QPointF(reference, other) : QPointF(other, reference);
    };
    const DoubleArray none;
    // Without calibration data there are no references, so both series are emptied.
    const DoubleArray& refs = g.CalibData.empty() ? none : g.CalibData[0];
    QList<QPointF> data;
    QList<QPointF> atReferences;
    // Each reference yields one point per response array that is long enough to have a k-th value,
    // plus the fitted value at that reference. The fitted value serves only to set the curve's
    // range.
    for (int k = 0; k < int(refs.size()); ++k) {
        for (int m = 1; m < int(g.CalibData.size()); ++m)
            if (k < int(g.CalibData[m].size()))
                data << point(refs[k], g.CalibData[m][k]);
        atReferences << point(refs[k], Fit(g, refs[k]));
    }

    // The curve spans the reference values of all points shown, one step past the last.
    const auto [lo, hi] = Range(data + atReferences, measured);
    // For example, references from 0 to 10 give a step of 0.1, and the curve has 102 samples from
    // 0 to 10.1.
    const double step = (hi - lo) / kSteps;
    QList<QPointF> curve;
    if (!data.isEmpty() || !atReferences.isEmpty())
        for (int i = 0; i <= kSteps + 1; ++i) {
            const double t = lo + i * step;
            curve << point(t, Fit(g, t));
            // A single reference value gives step 0; one sample is enough, rather than 102 copies
            // of it.
            if (step == 0)
                break;
        }
    m_points->replace(data);
    m_curve->replace(curve);
    // FitAxes reads the series back, so it must run after both replace calls.
    FitAxes();
}

void FitWindow::FitAxes()
{
    const QList<QPointF> all = DataPoints() + CurvePoints();
    // With nothing drawn, the axes keep their last range.
    if (all.isEmpty())
        return;
    SetRoundRange(m_horizontalAxis, Range(all, true));
    SetRoundRange(m_verticalAxis, Range(all, false));
}

QList<QPointF> FitWindow::DataPoints() const
{
    return m_points->points();
}

QList<QPointF> FitWindow::CurvePoints() const
{
    return m_curve->points();
}

} // namespace tolvanta
