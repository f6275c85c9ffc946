#pragma once

// Exact fractions written briefly in the school tests' tables.

#include "values/exact.h"

namespace quadratic {

// numerator/denominator in lowest terms: Q(6, 4) is 3/2.
inline Rational Q(long numerator, unsigned long denominator = 1)
{
    Rational value(numerator, denominator);
    value.canonicalize();
    return value;
}

} // namespace quadratic
