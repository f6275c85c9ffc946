#pragma once

// Which of the window's cases an equation falls into, by its exact coefficients.

#include <string_view>

namespace quadratic {

enum class SolutionCase {
    Full,
    IncompleteWithoutConstant,
    IncompleteWithoutLinear,
    Notation, // one coefficient alone is not zero: the window calls the text a wrong notation
    NotQuadratic
};

// "full", "incomplete-c0", "incomplete-b0", "notation", "not-quadratic"
std::string_view SolutionCaseName(SolutionCase solutionCase);

} // namespace quadratic
