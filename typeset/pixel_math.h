#pragma once
// Arithmetic of pixel positions: reals become pixels with halves to even, and the
// scaling of one integer by a ratio of two others rounds like the platform's MulDiv.

#include <cmath>
#include <cstdint>

namespace tolvanta {

// Nearest integer, ties to even (the default rounding mode of the FPU).
inline int Round(double x)
{
    return static_cast<int>(std::nearbyint(x));
}

// a × b ÷ c with a 64-bit intermediate, rounded half away from zero.
inline int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t p = std::int64_t(a) * b;
    const std::int64_t half = (c < 0 ? -c : c) / 2;
    const bool negative = (p < 0) != (c < 0);
    const std::int64_t q = ((p < 0 ? -p : p) + half) / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -q : q);
}

} // namespace tolvanta
