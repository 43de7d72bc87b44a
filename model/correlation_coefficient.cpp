/*
 * Parses correlation coefficients typed by the user and computes them from paired observations of
 * two Type A sources. A typed value must lie in [−1, 1]. A computed one is the sum of products of
 * deviations, divided by the root of the product of the sums of squares.
 */
#include "model/correlation_coefficient.h"

#include "model/errors.h"
#include "model/number_format.h"

#include <algorithm>
#include <cmath>

namespace tolvanta {

double CorrelationCoefficientOf(const std::string& text)
{
    const double r = StrToValue(text);
    if (r > 1 || r < -1)
        throw TolvantaError(MessageCode::CorrelationOutOfRange);
    return r;
}

bool CorrelatableByObservations(const SourceRef& first, const SourceRef& second)
{
    // The && short-circuits, so the casts run only when both records are Type A sources of the
    // same kind.
    return first.Kind == SourceKind::A && second.Kind == SourceKind::A &&
           static_cast<const TypeASource*>(first.Record)->ObsCount ==
               static_cast<const TypeASource*>(second.Record)->ObsCount;
}

double ObservationCorrelation(const TypeASource& a, const TypeASource& b)
{
    // n treats a negative ObsCount as 0 and never exceeds either vector's length.
    const std::size_t n =
        std::min({std::size_t(std::max(a.ObsCount, 0)), a.Obs.size(), b.Obs.size()});
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // Deviations are taken from each source's stored Value, not from a mean computed here.
        const double x = a.Obs[k] - a.Value;
        const double y = b.Obs[k] - b.Value;
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    // For example, deviations {1, −1} and {2, −2} give xy 4, xx 2 and yy 8, so r = 4/√16 = 1.
    return CheckedResult(xy / std::sqrt(xx * yy));
}

} // namespace tolvanta
