#pragma once

// The methods that turn an equation into a product equal to zero: a power of x or a bracket
// taken out, grouping, a rational root found among the divisors. Each says whether it applies
// and, if so, gives its step with the equations it leads to as children still to be solved.

#include "solution_tree.h"

#include <optional>

namespace quadratic {

// A product equal to zero: one child `factor` = 0 per factor, the factors as given.
// Example: (x − 1)(x − 2) -> children x − 1, x − 2
SolutionNode ZeroProductOf(const IntegerFactors& product);

// A power of x in every term of an equation of degree 3 or more, taken out with the common
// whole divisor of the coefficients; its child is the product equal to zero.
// Example: 2x⁴ − 8x³ -> product 2x³(x − 4)
std::optional<SolutionNode> TakeOutPowerOfX(const Polynomial& equation);

// left = right with a common factor of both sides, not a number: the factor taken out of
// left − right, never divided away, so that its roots stay.
// Example: (x − 2)²(x − 3) = 12(x − 2) -> product (x − 2)(x² − 5x − 6)
std::optional<SolutionNode> TakeOutCommonBracket(const Polynomial& left, const Polynomial& right);

// a·x³ + b·x² + c·x + d with a·d = b·c: x²(a·x + b) + k(a·x + b).
// Example: x³ + 4x² − 4x − 16 -> groups x³ + 4x², −4x − 16; product (x + 4)(x² − 4)
std::optional<SolutionNode> Group(const Polynomial& equation);

// A rational root of an equation of degree 3 or more, the polynomial divided by x − r.
// Example: x³ − 6x² + 11x − 6 -> value 1, product (x − 1)(x² − 5x + 6)
std::optional<SolutionNode> FindRationalRoot(const Polynomial& equation);

} // namespace quadratic
