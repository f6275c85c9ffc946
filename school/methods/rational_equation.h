#pragma once

// An equation with x in a denominator, as a pupil prepares it: each denominator factored,
// the points where one is zero left out of the domain, the common denominator, and the
// equation both sides of which are multiplied by it.

#include "reading/school_reader.h"
#include "values/exact_root.h"
#include "values/integer_factors.h"

#include <vector>

namespace quadratic {

// The reader's bound the multiplied equation goes beyond, as a typed one would.
enum class Oversize {
    None,
    Degree, // a term of a degree above kMaxDegree
    Digits // a number longer than kMaxDigits digits
};

struct RationalEquation {
    std::vector<Polynomial> denominators; // the different ones with x, as typed
    std::vector<Root> domainPoints; // where one of them is zero, ascending
    IntegerFactors common; // the least common denominator
    // Both sides times it, each term its numerator times the factors of the common denominator
    // its own lacks, as the pupil writes it after cancelling: 4(x + 2) + 4x = 3x(x + 2). In
    // the typed equation's letter; left empty where `oversize` names a bound.
    Equation multiplied;
    Oversize oversize = Oversize::None;
};

// Examples:
//   x²/(x − 3) = 9/(x − 3)  -> denominators {x − 3}, domain {3}, common x − 3,
//                              multiplied x² = 9
//   1/x + 1/(x + 2) = 3/4   -> common 4x(x + 2), multiplied 4(x + 2) + 4x = 3x(x + 2)
//   2/x + x/(x − 1) = 1/(x − 1) -> common x(x − 1), multiplied 2(x − 1) + x² = x
//   x⁸/(x − 1) = 1/(x + 1)  -> oversize Degree: x⁸(x + 1) is of degree 9
RationalEquation PrepareRational(const Equation& equation);

} // namespace quadratic
