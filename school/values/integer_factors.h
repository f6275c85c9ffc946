#pragma once

// A polynomial's factors over the integers, which a pupil looks for to find a root «подбором»,
// to group terms or to see a difference of squares once the brackets are opened.

#include "polynomial.h"

#include <gmpxx.h>
#include <utility>
#include <vector>

namespace quadratic {

// A polynomial with rational coefficients as content · Π factorᵐ, each factor a primitive
// integer polynomial (no common divisor of its coefficients, leading coefficient > 0) that is
// irreducible over the rationals; factors ordered by degree, then as a pupil writes them.
struct IntegerFactors {
    mpq_class content = 1; // the whole value of a constant, 0 included
    std::vector<std::pair<Polynomial, int>> factors; // with their multiplicities
};

// Examples:
//   x³ + 4x² − 4x − 16   -> 1, (x − 2)(x + 2)(x + 4)
//   2x² − 8              -> 2, (x − 2)(x + 2)
//   x²/2 − 1/8           -> 1/8, (2x − 1)(2x + 1)
//   x⁴ − 16x² + 40x − 25 -> 1, (x − 1)(x + 5)(x² − 4x + 5)
//   −5/3                 -> −5/3, no factors
IntegerFactors FactorOverIntegers(const Polynomial& polynomial);

// The rational roots, ascending, each once: those of the factors of degree 1; none for a
// constant, 0 included. Examples: x³ + 4x² − 4x − 16 -> −4, −2, 2; 4x² − 1 -> −1/2, 1/2
std::vector<mpq_class> RationalRoots(const Polynomial& polynomial);

// The order in which a pupil writes factors: lower degree first; then by the coefficients over
// the leading one, from the next power down, each 0 first, then negative, then positive, the
// smaller in size first. Of degree 1 that is x, then x − 1, x − 2 …, then x + 1, x + 2 ….
// Example: x, 2x − 1, x − 1, x + 1, x² + 1, x² − 4x + 5 are in this order.
bool WrittenBefore(const Polynomial& first, const Polynomial& second);

} // namespace quadratic
