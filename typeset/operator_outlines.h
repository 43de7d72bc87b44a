#pragma once
// Outlines of the big operator symbols: closed paths of cubic Bézier segments (start
// point, then control, control, end per segment) in ten-thousandths of the symbol's
// height, y upwards, the symbol's middle row at y = 0.

#include "typeset/canvas.h"

#include <span>

namespace tolvanta {

// x from -3695 to 3695 around the centre.
std::span<const Point> SumOutline();
// x from -4280 to 4280 around the centre.
std::span<const Point> ProductOutline();
// x from 0 (the sign's left edge) to 2 × IntegralHalfWidth + 1.
std::span<const Point> IntegralOutline();
inline constexpr int IntegralHalfWidth = 1343;
// The contour integral's ring around the centre: its outer and its inner edge.
std::span<const Point> RingOutline(bool Outer);

} // namespace tolvanta
