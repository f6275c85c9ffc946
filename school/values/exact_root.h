#pragma once

// The roots of equations that come down to a quadratic one: a surd, or ±√t for an irrational
// surd t from a biquadratic equation, which no single square root writes. Compared, put into
// a polynomial and written exactly.

#include "exact.h"
#include "polynomial.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

struct Root {
    Surd value; // the root; with `nested`, the t under the root
    bool nested = false; // the root is `sign`·√value
    int sign = 1;
};

Root MakeRoot(const Surd& value);
// ±√t for t ≥ 0, a surd when t is rational: √(9/4) = 3/2, √(2 + √3) stays nested.
Root SquareRootOf(const Surd& t, int sign);

// −1, 0 or 1 as first < second, equal, greater; exact.
int Compare(const Root& first, const Root& second);
// Ascending, equal roots once.
std::vector<Root> AscendingRoots(std::vector<Root> roots);

// Whether the polynomial is zero at the root, exactly.
bool IsZeroAt(const Polynomial& polynomial, const Root& root);
// numerator/denominator at the root, exactly; nothing where the denominator is zero there or
// the root is a nested one, whose value no surd holds.
// Example: (x + 3)/1 at 3 -> 6; 1/(x − 1) at √2 -> 1 + √2
std::optional<Surd> QuotientAt(
    const Polynomial& numerator, const Polynomial& denominator, const Root& root);

} // namespace quadratic
