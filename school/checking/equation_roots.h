#pragma once

// The real roots of any equation the steps take, exactly, as the solver finds them: what a
// line of a pupil's own solution is compared with, never its text.

#include "reading/school_reader.h"
#include "values/exact_root.h"

#include <string>
#include <vector>

namespace quadratic {

struct EquationRoots {
    enum class Kind {
        Roots, // `roots`, none among them for an equation without real roots
        EveryNumber, // every x the denominators allow: 0 = 0
        Unsolved // no method of the school's brings it down: `refusal` says why
    };
    Kind kind = Kind::Roots;
    std::vector<Root> roots; // ascending, each once, none where a denominator is zero
    std::vector<Root> domainPoints; // where a denominator is zero, ascending
    std::string refusal;
};

// Examples:
//   x² − 5x + 6 = 0         -> 2, 3
//   x²/(x − 3) = 9/(x − 3)  -> −3, domain point 3
//   x² + 4 = 0              -> no roots
//   (x + 1)² = x² + 2x + 1  -> every number
//   x³ + x + 1 = 0          -> unsolved, with the reason
EquationRoots RootsOf(const Equation& equation);

} // namespace quadratic
