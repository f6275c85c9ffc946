/*
 * Maps each solution case to a fixed name, a string literal that outlives every caller's view.
 */
#include "solution_steps.h"

namespace quadratic {

std::string_view SolutionCaseName(SolutionCase solutionCase)
{
    switch (solutionCase) {
    case SolutionCase::Full:
        return "full";
    case SolutionCase::IncompleteWithoutConstant:
        return "incomplete-c0";
    case SolutionCase::IncompleteWithoutLinear:
        return "incomplete-b0";
    case SolutionCase::Notation:
        return "notation";
    case SolutionCase::NotQuadratic:
        // Falls to the final return, which also serves values outside the enumerators.
        break;
    }
    return "not-quadratic";
}

SolutionSteps SolveSteps(std::string_view, int, std::string_view) { return {}; }

} // namespace quadratic
