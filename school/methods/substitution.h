#pragma once

// Substitution: a new unknown t for an expression that the equation is a quadratic one of.

#include "reading/school_reader.h"
#include "solution_tree.h"

#include <optional>

namespace quadratic {

// The equation `equation` = 0 as a quadratic in t = xᵏ, k ≥ 2 (biquadratic for k = 2): the
// first child is the equation in t, still to be solved; t ≥ 0 where t is a square.
// Examples: x⁴ − 5x² + 4 -> biquadratic, inner x², t ≥ 0, child t² − 5t + 4
//           x⁶ − 9x³ + 8 -> substitution, inner x³, child t² − 9t + 8
std::optional<SolutionNode> SubstitutePowerOfX(const Polynomial& equation);

// The same with t = an expression typed in brackets in `typed` (or its square), `equation`
// being its left side minus its right side.
// Examples: (x² + x)² − 8(x² + x) + 12 = 0 -> inner x² + x, child t² − 8t + 12
//           (x + 2)⁴ − 4(x + 2)² − 5 = 0 -> inner x² + 4x + 4, t ≥ 0, child t² − 4t − 5
std::optional<SolutionNode> SubstituteBracket(const Polynomial& equation, const Equation& typed);

} // namespace quadratic
