#pragma once

// The roots of equations that come down to a quadratic one: a surd, or ±√t for an irrational
// surd t from a biquadratic equation, which no single square root writes. Compared, put into
// a polynomial and written exactly.

#include "exact.h"
#include "polynomial.h"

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

// Examples, with ",": "−2", "2,5", "(1 + √5)/2", "−√(2 + √3)".
std::string RootText(const Root& root, std::string_view separator);
// As a computer-algebra system reads it: "-sqrt(2+sqrt(3))", "(1+sqrt(5))/2".
std::string RootAlgebraText(const Root& root);
// The root as the answer gives it: exact, with ≈ and its value at `precision` if irrational.
// Examples: "3", "−√2 ≈ −1,41"
std::string AnswerText(const Root& root, int precision, std::string_view separator);
// The root as a graph labels it: exact when a short decimal, else rounded to `precision`.
// Examples: "−2", "2,5", "0,86" for (9 − √53)/2, "1,93" for √(2 + √3) at 2
std::string ShortRootText(const Root& root, int precision, std::string_view separator);

} // namespace quadratic
