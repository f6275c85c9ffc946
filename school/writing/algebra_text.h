#pragma once

// Exact values as a computer-algebra system reads them, for `quadratic-cli --json`: integers,
// + - * /, parentheses, sqrt(N) for a non-negative integer N, I for the imaginary unit.

#include "values/exact.h"

#include <string>

namespace quadratic {

// Examples: −3/2 -> "-3/2"; (9 + √53)/2 -> "(9+sqrt(53))/2"; 6√2 -> "6*sqrt(2)"
std::string AlgebraText(const Rational& value);
std::string AlgebraText(const Surd& value);

// real ± imaginary·I with `imaginary` positive and `sign` +1 or −1:
// "9/2+sqrt(3)/2*I", "-2*I".
std::string AlgebraComplex(const Rational& real, const Surd& imaginary, int sign);

} // namespace quadratic
