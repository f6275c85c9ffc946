#pragma once

// The methods tried in the order a teacher tries them, each equation they lead to solved in
// turn, down to linear and quadratic ones: the tree of a whole equation and its roots.

#include "reading/school_reader.h"
#include "solution_tree.h"

#include <optional>
#include <vector>

namespace quadratic {

// The tree, or the equation on the way that no method solves (and the methods tried on it).
struct WholeSolution {
    std::optional<SolutionNode> tree;
    Polynomial equation; // the equation solved, as equation = 0
    Polynomial unsolved;
    std::vector<Method> tried;
};

// The methods read from the equation as typed, before any bracket is opened: a product or a
// sum of squares equal to zero, both sides the same power, a common bracket of both sides, a
// repeated expression. Nothing when none applies: the equation is then brought to its standard
// form and solved by SolveStandard.
// Examples: (x − 1)(x − 2)(x − 3) = 0 -> zero product, roots {1, 2, 3};
//           x(x² + 2x + 1) = 6(x + 1) -> common factor x + 1, roots {−3, −1, 2};
//           x² + 2x = 3 -> nothing
std::optional<WholeSolution> SolveAsTyped(const Equation& equation);

// `standard` = 0 solved: linear and quadratic at once, a higher degree by a power of x taken
// out, xⁿ = a, a substitution t = xᵏ, grouping or a rational root.
// Examples: x³ + 4x² − 4x − 16 -> grouping, roots {−4, −2, 2};
//           x⁵ − 16x -> common factor x, roots {−2, 0, 2};
//           x³ + x + 1 -> unsolved x³ + x + 1
WholeSolution SolveStandard(const Polynomial& standard);

} // namespace quadratic
