#pragma once
// An estimate or a standard uncertainty typed into the table of sources, as the change of the
// source panel's fields that gives the source that figure. The distribution, the form of its
// parameters and what else is typed (a probability, k, the ratio of a trapezoid's half-widths)
// stay; only the rows that place or spread the distribution change.

#include "model/source_input.h"

#include <array>
#include <optional>

namespace tolvanta {

// The new values of the panel's parameter rows, and of the standard deviation of a type A
// source, that change; the others are left as typed.
struct FigureEdit {
    std::array<std::optional<double>, 3> Parameters;
    std::optional<double> StandardDeviation;
};

// The estimate of a type B source: its centre, or both bounds moved together. Throws
// TolvantaError when the estimate is no input of the source (a type A, computed or
// calibration source, a U-shaped distribution centred on zero) and ConvertError when a bound
// it moves is no number.
FigureEdit EstimateEdit(const SourceInput& input, double estimate);

// The standard uncertainty of a type B source, its half-widths scaled about its centre, or of
// a type A source whose standard deviation is given, that deviation. Throws TolvantaError
// when u is not above zero or is no input of the source, and the refusal of the panel when
// the rows it keeps do not make a source.
FigureEdit UncertaintyEdit(const SourceInput& input, double u);

} // namespace tolvanta
