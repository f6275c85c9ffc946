#pragma once

// The methods on powers: both sides the same power of two expressions, a sum of squares equal
// to zero, and xⁿ = a.

#include "reading/school_reader.h"
#include "solution_tree.h"

#include <optional>

namespace quadratic {

// left = right with both sides the same power of polynomials, the largest such power: A² = B²
// gives A = B or A = −B, A³ = B³ gives A = B, A⁴ = B⁴ gives A² = B² and so A = ±B. The
// children are A − B (and A + B for an even power) equal to zero.
// Examples: x⁴ = (4x − 5)² -> difference of squares, A x², B 4x − 5, power 2;
//           (x − 11)⁴ = (x + 3)⁴ -> equal powers, power 4
std::optional<SolutionNode> CompareEqualPowers(const Polynomial& left, const Polynomial& right);

// A side typed as a sum of squares, each times a positive number, the other side zero: each
// square's base is zero, and the roots are the ones the bases share.
// Example: (x² − 25)² + (x² + 3x − 10)² = 0 -> groups x² − 25, x² + 3x − 10
std::optional<SolutionNode> SplitSumOfSquares(const Equation& equation);

// A side typed as a product of factors with x, the other side zero.
// Example: (x − 1)(x − 2)(x − 3) = 0 -> zero product of three factors
std::optional<SolutionNode> TypedZeroProduct(const Equation& equation);

// a·xⁿ + c = 0 with n ≥ 3 odd (and c = 0 for any n): xⁿ = −c/a, one real root when −c/a is
// the n-th power of a rational.
// Examples: x³ − 8 -> value 8, roots {2}; 5x³ -> value 0, roots {0}; x³ − 2 -> nothing
std::optional<SolutionNode> TakeRootOfPower(const Polynomial& equation);

} // namespace quadratic
