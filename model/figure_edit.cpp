#include "model/figure_edit.h"

#include "model/errors.h"
#include "model/number_format.h"

#include <algorithm>
#include <cmath>

namespace tolvanta {

namespace {

[[noreturn]] void RefuseNoInput()
{
    throw TolvantaError(MessageCode::FigureComputed);
}

// Which parameter rows place and spread a distribution: a centre and up to two half-widths,
// or an upper and a lower bound.
struct Rows {
    int Centre = -1;
    std::array<int, 2> Spread = {-1, -1};
    bool Bounds = false; // Spread holds the upper and the lower bound
};

Rows RowsOf(const SourceInput& input)
{
    if (input.Kind != SourceKind::B)
        return {};
    const bool bounds = input.Form == ParameterForm::Bounds;
    switch (input.Distribution) {
    case DistKind::Normal:
        if (input.Form == ParameterForm::Coverage)
            return {0, {1, -1}, false};
        return bounds ? Rows{-1, {1, 2}, true} : Rows{1, {2, -1}, false};
    case DistKind::Uniform:
    case DistKind::Triangular:
        return bounds ? Rows{-1, {0, 1}, true} : Rows{0, {1, -1}, false};
    case DistKind::Trapezoidal:
        return {0, {1, 2}, false};
    case DistKind::UShaped:
        return {-1, {0, -1}, false};
    default:
        return {};
    }
}

// A row as a number; an empty row counts as zero, so that a new source can be given its
// figures in any order.
double RowValue(const SourceInput& input, int row)
{
    const std::string& text = input.Parameters[row];
    return text.find_first_not_of(" \t") == std::string::npos ? 0.0 : StrToValue(text);
}

struct Placement {
    double Centre;
    std::array<double, 2> HalfWidths;
};

Placement PlacementOf(const SourceInput& input, const Rows& rows)
{
    if (rows.Bounds) {
        const double upper = RowValue(input, rows.Spread[0]);
        const double lower = RowValue(input, rows.Spread[1]);
        return {(upper + lower) / 2, {(upper - lower) / 2, 0}};
    }
    Placement p{rows.Centre >= 0 ? RowValue(input, rows.Centre) : 0, {0, 0}};
    for (int i = 0; i < 2; ++i)
        if (rows.Spread[i] >= 0)
            p.HalfWidths[i] = RowValue(input, rows.Spread[i]);
    return p;
}

FigureEdit EditOf(const Rows& rows, const Placement& p)
{
    FigureEdit edit;
    if (rows.Bounds) {
        edit.Parameters[rows.Spread[0]] = p.Centre + p.HalfWidths[0];
        edit.Parameters[rows.Spread[1]] = p.Centre - p.HalfWidths[0];
        return edit;
    }
    if (rows.Centre >= 0)
        edit.Parameters[rows.Centre] = p.Centre;
    for (int i = 0; i < 2; ++i)
        if (rows.Spread[i] >= 0)
            edit.Parameters[rows.Spread[i]] = p.HalfWidths[i];
    return edit;
}

// The standard uncertainty of the panel's type B source with the given half-widths about
// zero, whatever else its rows hold.
double UncertaintyWith(SourceInput input, const Rows& rows, const std::array<double, 2>& halves)
{
    const FigureEdit probe = EditOf(rows, {0, halves});
    for (int row = 0; row < 3; ++row)
        if (probe.Parameters[row])
            input.Parameters[row] = RoundTripText(*probe.Parameters[row]);
    return MakePanelSource(input, SourceOperation::Apply).B.StdUncert;
}

} // namespace

FigureEdit EstimateEdit(const SourceInput& input, double estimate)
{
    const Rows rows = RowsOf(input);
    if (!rows.Bounds && rows.Centre < 0)
        RefuseNoInput();
    Placement p = PlacementOf(input, rows);
    p.Centre = estimate;
    return EditOf(rows, p);
}

FigureEdit UncertaintyEdit(const SourceInput& input, double u)
{
    if (!(u > 0) || !std::isfinite(u))
        throw TolvantaError(MessageCode::StdUncertNotPositive);
    if (input.Kind == SourceKind::A && input.Method == TypeAMethod::SdGiven) {
        const std::optional<std::int32_t> n = ParseInteger(input.ObservationCount);
        FigureEdit edit;
        edit.StandardDeviation = u * std::sqrt(double(std::max(n.value_or(1), 1)));
        return edit;
    }
    const Rows rows = RowsOf(input);
    if (rows.Spread[0] < 0)
        RefuseNoInput();
    // u grows in proportion to the half-widths: the shape they give is kept, or, with none
    // typed yet, equal halves are taken.
    Placement p = PlacementOf(input, rows);
    std::array<double, 2> shape = p.HalfWidths;
    const double widest = std::max(std::fabs(shape[0]), std::fabs(shape[1]));
    for (double& half : shape)
        half = widest > 0 ? std::fabs(half) / widest : 1;
    const double unit = UncertaintyWith(input, rows, shape);
    for (int i = 0; i < 2; ++i)
        p.HalfWidths[i] = shape[i] * u / unit;
    return EditOf(rows, p);
}

} // namespace tolvanta
