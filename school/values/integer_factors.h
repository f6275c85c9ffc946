#pragma once

// A polynomial with rational coefficients as content · Π factorᵐ, each factor a primitive
// integer polynomial (no common divisor of its coefficients, leading coefficient > 0) that is
// irreducible over the rationals; factors ordered by degree, then as a pupil writes them.

#include "polynomial.h"

#include <utility>
#include <vector>

namespace quadratic {

struct IntegerFactors {
    mpq_class content;
    std::vector<std::pair<Polynomial, int>> factors;
};
IntegerFactors FactorOverIntegers(const Polynomial& polynomial);
std::vector<mpq_class> RationalRoots(const Polynomial& polynomial);

} // namespace quadratic
