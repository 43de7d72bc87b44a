#include "model/sources.h"

#include "model/errors.h"
#include "model/power.h"
#include "model/quantiles.h"

#include <cmath>
#include <stdexcept>
#include <variant>

namespace tolvanta {

namespace {
void SetCommon(SourceRecord& s, const std::string& description, const std::string& name,
               const std::string& unit, std::int32_t degFree)
{
    s.Description = description;
    s.Name = name;
    s.Unit = unit;
    s.DegFree = degFree;
}

// The arithmetic mean; an empty list is the invalid operation 0/0.
double Mean(const DoubleArray& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return CheckedResult(sum / double(values.size()));
}

// x / y, raising the fault that a zero or overflowing divisor causes.
double Divide(double x, double y)
{
    return CheckedResult(x / y, y == 0);
}

// Sets Value and StdUncert of a distribution over b's Range; widthFactor turns the
// half-width into the standard uncertainty's divisor.
void SetFromInterval(TypeBSource& b, double widthFactor)
{
    if (const auto* c = std::get_if<CentreAndHalfWidth>(&b.Range)) {
        b.Value = c->Centre;
        b.StdUncert = Divide(std::fabs(c->HalfWidth), widthFactor);
    } else {
        const auto& r = std::get<Bounds>(b.Range);
        b.Value = CheckedResult((r.Upper + r.Lower) / 2);
        b.StdUncert = Divide(std::fabs(r.Lower - r.Upper), 2 * widthFactor);
    }
}

// An interval of the same form as range with nothing in it.
TypeBInterval EmptyOfForm(const TypeBInterval& range)
{
    return std::holds_alternative<CentreAndHalfWidth>(range) ? TypeBInterval(CentreAndHalfWidth{})
                                                             : TypeBInterval(Bounds{});
}
} // namespace

TypeASource MakeTypeA(const std::string& description, const std::string& name,
                      const std::string& unit, std::int32_t degFree, double sd,
                      const DoubleArray& obs)
{
    TypeASource a;
    SetCommon(a, description, name, unit, degFree);
    a.ObsCount = std::int32_t(obs.size());
    a.Obs = obs;
    a.Value = Mean(obs);
    double n = double(obs.size());
    if (sd > 1e-6) {
        a.SdGiven = true;
        a.Sd = sd;
        a.StdUncert = CheckedResult(sd / std::sqrt(n));
    } else {
        double squares = 0;
        for (double x : obs)
            squares += (a.Value - x) * (a.Value - x);
        // One observation gives 0/0: the spread of a single value is unknown.
        a.StdUncert = CheckedResult(std::sqrt(squares / (n * (n - 1))));
    }
    return a;
}

TypeBSource MakeTypeB(const TypeBSource& given)
{
    TypeBSource b;
    SetCommon(b, given.Description, given.Name, given.Unit, given.DegFree);
    b.Distribution = given.Distribution;
    b.Range = EmptyOfForm(given.Range);
    switch (b.Distribution) {
    case DistKind::Normal:
        b.Range = given.Range;
        b.Probability = given.Probability;
        SetFromInterval(b, NormalCoverage(b.Probability, kNormalForSource));
        break;
    case DistKind::Uniform:
    case DistKind::Triangular:
        b.Range = given.Range;
        SetFromInterval(b, std::sqrt(b.Distribution == DistKind::Uniform ? 3.0 : 6.0));
        break;
    case DistKind::Trapezoidal: {
        b.Centre = given.Centre;
        b.HalfWidth1 = given.HalfWidth1;
        b.HalfWidth2 = given.HalfWidth2;
        double outer = b.HalfWidth1 + b.HalfWidth2;
        double beta = Divide(std::fabs(b.HalfWidth1 - b.HalfWidth2), outer);
        b.Value = b.Centre;
        b.StdUncert = CheckedResult(outer * std::sqrt(1 + beta * beta) / std::sqrt(6.0));
        break;
    }
    case DistKind::UShaped:
        b.HalfWidth = given.HalfWidth;
        b.Value = 0;
        b.StdUncert = b.HalfWidth / std::sqrt(2.0);
        break;
    default:
        break;
    }
    return b;
}

TypeBSource MakeTypeB(const std::string& description, const std::string& name,
                      const std::string& unit, std::int32_t degFree, bool centreForm, double q1,
                      double q2, double q3, DistKind distribution)
{
    TypeBSource b;
    SetCommon(b, description, name, unit, degFree);
    b.Distribution = distribution;
    // The interval's two values follow the probability for a normal source.
    const bool normal = distribution == DistKind::Normal;
    const double first = normal ? q2 : q1, second = normal ? q3 : q2;
    if (centreForm)
        b.Range = CentreAndHalfWidth{first, second};
    else
        b.Range = Bounds{first, second};
    b.Probability = q1;
    b.Centre = q1;
    b.HalfWidth1 = q2;
    b.HalfWidth2 = q3;
    b.HalfWidth = q1;
    return MakeTypeB(b);
}

namespace {
struct Fit {
    double Intercept = 0, Slope = 0, QuadCoef = 0;
};

// Least squares of degree 1 or 2 through the normal equations, eliminated without pivoting.
// The quadratic fit divides by at least 1e-6 in the back substitution, so that nearly
// singular data (two distinct reference values) still give a curve.
Fit FitPolynomial(const DoubleMatrix& data, int degree)
{
    const int size = degree + 1;
    double a[3][3] = {};
    double r[3] = {};
    for (std::size_t k = 0; k < data[0].size(); ++k)
        for (std::size_t m = 1; m < data.size(); ++m) {
            double x = data[0][k], y = data[m][k];
            for (int i = 0; i < size; ++i) {
                for (int j = 0; j < size; ++j)
                    a[i][j] += Power(x, i + j);
                r[i] += Power(x, i) * y;
            }
        }
    for (int i = 0; i < degree; ++i)
        for (int j = i + 1; j < size; ++j) {
            double f = Divide(a[j][i], a[i][i]);
            for (int c = i + 1; c < size; ++c)
                a[j][c] -= f * a[i][c];
            r[j] -= f * r[i];
        }
    double coef[3] = {};
    for (int i = degree; i >= 0; --i) {
        double known = 0;
        for (int j = i + 1; j < size; ++j)
            known += coef[j] * a[i][j];
        double pivot = a[i][i];
        if (degree == 2 && std::fabs(pivot) <= 1e-6)
            pivot = 1e-6;
        coef[i] = Divide(r[i] - known, pivot);
    }
    return {coef[0], coef[1], coef[2]};
}

bool AllEqual(const DoubleArray& values)
{
    for (double v : values)
        if (v != values.front())
            return false;
    return true;
}
} // namespace

int ResidualDegrees(const CalibrationSource& g)
{
    return g.RepeatCount * g.StandardCount - (g.Quadratic ? 3 : 2);
}

double ResidualScatter(const CalibrationSource& g)
{
    const DoubleArray& refs = g.CalibData.at(0);
    double ssr = 0;
    for (std::size_t k = 0; k < refs.size(); ++k)
        for (std::size_t m = 1; m < g.CalibData.size(); ++m) {
            double x = refs[k];
            double e = g.CalibData[m][k] - g.Intercept - g.Slope * x - g.QuadCoef * (x * x);
            ssr += e * e;
        }
    return std::sqrt(ssr / ResidualDegrees(g));
}

CalibrationSource MakeTypeG(const std::string& description, const std::string& name,
                            const std::string& unit, std::int32_t /*degFree*/, bool quadratic,
                            const DoubleArray& sample, const DoubleMatrix& calibData)
{
    if (calibData.size() < 2 || calibData[0].empty())
        throw std::invalid_argument("calibration data need a reference row and a response row");
    for (const DoubleArray& row : calibData)
        if (row.size() != calibData[0].size())
            throw std::invalid_argument("calibration rows differ in length");

    CalibrationSource g;
    SetCommon(g, description, name, unit, 0);
    g.SampleCount = std::int32_t(sample.size());
    g.Sample = sample;
    g.RepeatCount = std::int32_t(calibData.size() - 1);
    g.StandardCount = std::int32_t(calibData[0].size());
    g.Quadratic = quadratic;
    g.CalibData = calibData;

    const DoubleArray& refs = calibData[0];
    // Equal reference values leave the normal equations singular; rounding could hide the
    // zero pivot and yield a meaningless finite fit, so the fault is raised outright.
    if (AllEqual(refs))
        throw MathError(MathError::Kind::DivideByZero);
    Fit fit = FitPolynomial(calibData, quadratic ? 2 : 1);
    g.Intercept = fit.Intercept;
    g.Slope = fit.Slope;
    g.QuadCoef = fit.QuadCoef;
    g.Value = Mean(sample);

    const double refMean = Mean(refs);
    const double repeats = g.RepeatCount;
    const double points = repeats * g.StandardCount;
    double spread = 0;
    for (double x : refs)
        spread += (x - refMean) * (x - refMean);
    const double sxx = repeats * spread;
    // A fit through no more points than it has coefficients leaves no degree of freedom
    // for the residual scatter: its divisor would be 0 (or negative), whatever rounding
    // made of the residuals.
    g.DegFree = ResidualDegrees(g);
    if (g.DegFree <= 0)
        throw MathError(MathError::Kind::DivideByZero);
    const double s = ResidualScatter(g);
    const double n = g.SampleCount;
    const double offset = g.Value - refMean;
    g.StdUncert = CheckedResult(std::fabs(Divide(s, fit.Slope)) *
                                std::sqrt(Divide(offset * offset, sxx) + 1 / n + 1 / points));
    return g;
}

} // namespace tolvanta
