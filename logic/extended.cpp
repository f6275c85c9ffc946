#include "extended.h"

#include <cmath>

namespace quadratic {

InvalidOperation::InvalidOperation()
    : FloatingPointError("Invalid floating point operation")
{
}

FloatingPointOverflow::FloatingPointOverflow()
    : FloatingPointError("Floating point overflow")
{
}

double StoreDouble(long double value)
{
    // The conversion rounds to nearest, ties to even; only a finite value that
    // rounds past the largest double becomes infinite.
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && !std::isinf(value))
        throw FloatingPointOverflow();
    return stored;
}

std::int64_t RoundToInt64(long double value)
{
    // 9223372036854775808 = 2^63, exact in the extended format.
    constexpr long double twoTo63 = 9223372036854775808.0L;
    const long double rounded = roundevenl(value);
    if (!(rounded >= -twoTo63 && rounded < twoTo63))
        throw InvalidOperation();
    return static_cast<std::int64_t>(rounded);
}

} // namespace quadratic
