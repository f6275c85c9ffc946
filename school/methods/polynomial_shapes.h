#pragma once

// Shapes a method looks for in a polynomial, decided on exact values: a power of another
// polynomial, a polynomial of another one, the primitive integer form.

#include "values/polynomial.h"

#include <optional>

namespace quadratic {

// A with A^power = polynomial, its leading coefficient positive for an even power; nothing when
// there is none with rational coefficients.
// Examples: x⁴, 2 -> x²; x² + 2x + 1, 2 -> x + 1; 8, 3 -> 2; x² + 1, 2 -> nothing
std::optional<Polynomial> RootOfPower(const Polynomial& polynomial, unsigned power);

// Q with polynomial = Q(inner), for an inner polynomial of degree ≥ 1; nothing when the
// polynomial is not one of `inner`.
// Examples: (x² + x)² − 8(x² + x) + 12, x² + x -> t² − 8t + 12; x⁴ − 5x² + 4, x² -> t² − 5t + 4
std::optional<Polynomial> OuterOf(const Polynomial& polynomial, const Polynomial& inner);

// The same polynomial with integer coefficients without a common divisor and a positive
// leading one: 2x² − 8x/3 -> 3x² − 4x; −x + 3 -> x − 3.
Polynomial Primitive(const Polynomial& polynomial);

} // namespace quadratic
