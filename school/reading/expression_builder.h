#pragma once

// Expressions that a later stage builds rather than a pupil types, each shaped as the reader
// shapes the same text, with the exact value and the depth the reader gives it.

#include "school_reader.h"

#include <vector>

namespace quadratic {

// A number ≥ 0 that ends as a decimal, digits before and after the separator: 4 -> "4";
// 5/2 -> "2" and "5"; 1/20 -> "0" and "05".
Expression MakeNumber(const mpq_class& value);

// The unknown; the letter it is written with is the equation's.
Expression MakeUnknown();

// The terms, each added or, where `subtracted`, taken away: x², 9 and {false, true} make
// x² − 9. One term added is that term, as the reader reads a side of one term.
Expression MakeSum(std::vector<Expression> terms, std::vector<bool> subtracted);

// The factors side by side in one product, as the reader reads 3x(x + 2): 3, x and (x + 2).
Expression MakeProduct(std::vector<Expression> factors);

// `base` to the natural `exponent`: x and 2 make x²; (x − 1) and 3 make (x − 1)³.
Expression MakePower(Expression base, unsigned exponent);

// The expression in brackets: x + 2 becomes (x + 2).
Expression InBrackets(Expression expression);

// A polynomial whose coefficients end as decimals, as the notebook writes it: terms in falling
// powers, a number before a power of x, 1 before none. Examples: x² − 9 -> the sum of x² and
// 9 subtracted; −3x -> the product 3·x subtracted; 7 -> the number 7.
Expression MakePolynomial(const Polynomial& polynomial);

} // namespace quadratic
