#pragma once

// Equations that come down to quadratic ones: with x in a denominator, and whole ones above
// the second degree or typed as a product, a sum of squares or equal powers. The methods of
// whole_solver.h solve them exactly; this unit adds the domain of a fractional one and its
// lines, and the answer.

#include "methods/rational_equation.h"
#include "methods/reduction.h"
#include "methods/solution_tree.h"
#include "values/exact_root.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// Whole: an equation without fractions that the other methods bring down to linear and
// quadratic ones.
enum class ReducibleKind { Rational, Biquadratic, FactorX, Whole };

// "rational", "biquadratic", "factor-x", "whole"
std::string_view ReducibleKindName(ReducibleKind kind);

struct ReducibleSolution {
    ReducibleKind kind = ReducibleKind::Rational;
    // After the reduction's own lines (a rational equation has none): the way to the answer
    // and «Ответ: …».
    std::vector<std::string> lines;
    std::vector<Root> roots; // ascending
    std::vector<ExcludedRoot> excluded;
    bool everyNumber = false; // every x the denominators allow is a root
    std::vector<Root> domainPoints; // where a denominator is zero, ascending
    IntegerFactors commonDenominator; // the one both sides were multiplied by; 1 without fractions
    // Solved as typed, before any bracket was opened: the reduction's lines are not its way.
    bool asTyped = false;
    std::vector<Method> methods; // in the order the lines use them
};

// The solution of a school equation of these kinds, or the Russian message why it is not
// solved; nothing for an equation that is not of them (a polynomial one of degree ≤ 2).
struct ReducibleReading {
    std::optional<ReducibleSolution> solution;
    std::string refusal;
};

// The methods of the reduction's steps, in order: open-brackets, move-terms, …
std::vector<Method> MethodsOf(const Reduction& reduction);

// Examples, at precision 2 with ",":
//   "x^2/(x-3)=9/(x-3)"   -> rational, roots {−3}, excluded {3, domain},
//                            lines "ОДЗ: x − 3 ≠ 0, x ≠ 3", …, "Ответ: −3."
//   "x^4-5x^2+4=0"        -> biquadratic, roots {−2, −1, 1, 2}
//   "x^3-4x=0"            -> factor-x, lines "Вынесем x за скобки: x(x² − 4) = 0", …
//   "(x−1)(x−2)(x−3)=0"   -> whole, roots {1, 2, 3}, methods zero-product, linear
//   "x^8/(x-1)=1/(x+1)"   -> refusal "после умножения на общий знаменатель получается x в
//                            степени выше 8-й; …"
//   "x^2=4"               -> nothing
ReducibleReading SolveReducible(
    const SchoolEquation& equation, int precision, std::string_view separator);

} // namespace quadratic
