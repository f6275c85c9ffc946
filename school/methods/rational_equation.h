#pragma once

// An equation with x in a denominator, as a pupil prepares it: each denominator factored,
// the points where one is zero left out of the domain, the common denominator, and the
// equation both sides of which are multiplied by it.

#include "reading/school_reader.h"
#include "values/exact_root.h"
#include "values/integer_factors.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quadratic {

// Examples, with ",": "(x − 1)(x + 1)", "4x(x + 2)", "(x − 3)²", "x² + 1"
std::string FactoredText(const IntegerFactors& factored, std::string_view separator);

struct RationalEquation {
    std::vector<Polynomial> denominators; // the different ones with x, as typed
    std::vector<Root> domainPoints; // where one of them is zero, ascending
    IntegerFactors common; // the least common denominator
    std::string multiplied; // both sides times it, in the reader's notation
};

// Examples, with ",":
//   x²/(x − 3) = 9/(x − 3)  -> denominators {x − 3}, domain {3}, common x − 3,
//                              multiplied "x² = 9"
//   1/x + 1/(x + 2) = 3/4   -> common 4x(x + 2), multiplied "4(x + 2) + 4x = 3x(x + 2)"
RationalEquation PrepareRational(const Equation& equation, std::string_view separator);

} // namespace quadratic
