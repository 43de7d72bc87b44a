#include "editor/fit_window.h"

#include "ui/qt_text.h"
#include "model/language.h"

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

double Fit(const CalibrationSource& g, double x)
{
    return g.Intercept + g.Slope * x + g.QuadCoef * x * x;
}

// The smallest and largest coordinate of the points along one axis.
std::pair<double, double> Range(const QList<QPointF>& points, bool horizontal)
{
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
    auto [lo, hi] = range;
    double span = hi - lo;
    if (!(span > 0))
        span = lo == 0 ? 1 : std::abs(lo) / 10;
    lo -= span / 40;
    hi += span / 40;
    const double raw = (hi - lo) / 8;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 5 * magnitude;
    for (double factor : {1.0, 2.0, 2.5})
        if (factor * magnitude >= raw) {
            step = factor * magnitude;
            break;
        }
    const double first = std::floor(lo / step) * step;
    const double last = std::ceil(hi / step) * step;
    axis->setRange(first, last);
    axis->setTickCount(int(std::lround((last - first) / step)) + 1);
    axis->setLabelFormat("%g");
}

} // namespace

FitWindow::FitWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("LSFF");
    resize(760, 560);

    Chart_ = new QChart;
    Chart_->setBackgroundBrush(Qt::white);
    Chart_->setBackgroundRoundness(0);
    Chart_->setAnimationOptions(QChart::NoAnimation);
    Chart_->legend()->setAlignment(Qt::AlignBottom);

    Series1 = new QScatterSeries;
    Series1->setObjectName("Series1");
    Series1->setName(tr("результати калібрування"));
    Series1->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    Series1->setMarkerSize(7);
    Series1->setColor(Qt::red);
    Series1->setBorderColor(Qt::red);
    Series2 = new QLineSeries;
    Series2->setObjectName("Series2");
    Series2->setName(tr("апроксимація МНК"));
    QPen line(QColor(0, 128, 128)); // teal
    line.setWidth(2);
    Series2->setPen(line);
    Chart_->addSeries(Series2);
    Chart_->addSeries(Series1); // the points over the curve

    AxisX_ = new QValueAxis;
    AxisY_ = new QValueAxis;
    Chart_->addAxis(AxisX_, Qt::AlignBottom);
    Chart_->addAxis(AxisY_, Qt::AlignLeft);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(Series1), static_cast<QAbstractSeries*>(Series2)}) {
        series->attachAxis(AxisX_);
        series->attachAxis(AxisY_);
    }

    Chart1 = new QChartView(Chart_, this);
    Chart1->setObjectName("Chart1");
    Chart1->setRenderHint(QPainter::Antialiasing);

    RG1 = new QGroupBox(tr("Графік будувати відносно величини що"), this);
    RG1->setObjectName("RG1");
    Observed_ = new QRadioButton(tr("спостерігається"), RG1);
    Measured_ = new QRadioButton(tr("вимірюється"), RG1);
    Measured_->setChecked(true);
    auto* items = new QButtonGroup(RG1);
    items->addButton(Observed_, 0);
    items->addButton(Measured_, 1);
    auto* choice = new QVBoxLayout(RG1);
    choice->addWidget(Observed_);
    choice->addWidget(Measured_);
    connect(items, &QButtonGroup::idClicked, this, [this] { RG1Click(); });

    Button1 = new QPushButton(tr("Закрити"), this); // Escape closes too
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(RG1);
    bottom->addStretch(1);
    bottom->addWidget(Button1, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chart1, 1);
    layout->addLayout(bottom);
}

void FitWindow::SetSourceLookup(std::function<const CalibrationSource*()> lookup)
{
    Lookup_ = std::move(lookup);
}

bool FitWindow::MeasuredOnHorizontal() const
{
    return Measured_->isChecked();
}

void FitWindow::SetMeasuredOnHorizontal(bool measured)
{
    (measured ? Measured_ : Observed_)->setChecked(true);
}

void FitWindow::RG1Click()
{
    if (const CalibrationSource* source = Lookup_ ? Lookup_() : nullptr)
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
    const DoubleArray& refs = g.CalibData.empty() ? none : g.CalibData[0];
    QList<QPointF> data;
    QList<QPointF> atReferences;
    for (int k = 0; k < int(refs.size()); ++k) {
        for (int m = 1; m < int(g.CalibData.size()); ++m)
            if (k < int(g.CalibData[m].size()))
                data << point(refs[k], g.CalibData[m][k]);
        atReferences << point(refs[k], Fit(g, refs[k]));
    }

    // The curve spans the reference values of all points shown, one step past the last.
    const auto [lo, hi] = Range(data + atReferences, measured);
    const double step = (hi - lo) / kSteps;
    QList<QPointF> curve;
    if (!data.isEmpty() || !atReferences.isEmpty())
        for (int i = 0; i <= kSteps + 1; ++i) {
            const double t = lo + i * step;
            curve << point(t, Fit(g, t));
            if (step == 0)
                break;
        }
    Series1->replace(data);
    Series2->replace(curve);
    FitAxes();
}

void FitWindow::FitAxes()
{
    const QList<QPointF> all = DataPoints() + CurvePoints();
    if (all.isEmpty())
        return;
    SetRoundRange(AxisX_, Range(all, true));
    SetRoundRange(AxisY_, Range(all, false));
}

QList<QPointF> FitWindow::DataPoints() const
{
    return Series1->points();
}

QList<QPointF> FitWindow::CurvePoints() const
{
    return Series2->points();
}

} // namespace tolvanta
