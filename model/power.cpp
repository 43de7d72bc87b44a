/*
 * Raises a base to a power as model formulas need. Zero exponents and zero bases are settled
 * first. Whole exponents go through IntegralPowerSteps, which multiplies repeatedly up to
 * kRepeatedMultiplicationLimit and uses binary powering beyond it. Any other exponent is computed
 * as exp(exponent·ln base), with CheckedResult applied to the results.
 */
#include "model/power.h"

#include "model/errors.h"

#include <cmath>

namespace tolvanta {

namespace {
double RepeatedProduct(double base, double count)
{
    double r = 1;
    // count is a whole number held as a double, and the loop makes count multiplications.
    for (double i = 0; i < count; ++i) {
        r *= base;
        if (r == 0 || std::isinf(r)) // nothing further can change it
            break;
    }
    return r;
}

double BinaryPower(double base, double count)
{
    double r = 1;
    while (count > 0) {
        // fmod(count, 2) == 1 tests the lowest bit of the count. For count 5: r = base, count
        // becomes 2, then base is squared twice, and at count 1 r = base·base⁴.
        if (std::fmod(count, 2) == 1)
            r *= base;
        count = std::floor(count / 2);
        // The square after the last bit is skipped because nothing would use it.
        if (count > 0)
            base *= base;
    }
    return r;
}
} // namespace

double IntegralPowerSteps(double base, double count)
{
    return count <= kRepeatedMultiplicationLimit ? RepeatedProduct(base, count)
                                                 : BinaryPower(base, count);
}

double Power(double base, double exponent)
{
    if (exponent == 0)
        return 1;
    if (base == 0 && exponent > 0)
        return 0;
    if (exponent == std::trunc(exponent)) {
        // A negative exponent is powered by its magnitude first: 2^-3 becomes 1/(2·2·2).
        const double r = IntegralPowerSteps(base, std::fabs(exponent));
        CheckedResult(r);
        return exponent < 0 ? CheckedResult(1 / r, r == 0) : r;
    }
    if (base == 0)
        throw MathError(MathError::Kind::DivideByZero); // ln(0)
    // Only a non-integral exponent reaches this point, so a negative base has no real power.
    if (base < 0)
        throw MathError(MathError::Kind::InvalidOperation);
    return CheckedResult(std::exp(exponent * std::log(base)));
}

} // namespace tolvanta
