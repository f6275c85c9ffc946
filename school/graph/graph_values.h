#pragma once

// The values the graph of y = a·x² + b·x + c is drawn from, and its caption and labels as the
// steps write them.

#include "graph/parabola.h"
#include "values/exact.h"
#include "values/exact_root.h"

#include <optional>
#include <string>
#include <string_view>

namespace quadratic {

// The exact values rounded to long double (whose range reaches about 1E±4932; beyond it a
// value saturates to the largest finite or to 0, never inf or nan), and the labels of the
// marks as GraphLabel writes them at `precision`: the vertex exactly.
// Example: x² − 9x + 7 = 0 at 0 with "," -> roots 0.8599…, 8.1400…, rootLabels "≈ 1", "≈ 8",
//          vertex 4.5, −13.25, vertexLabel "(4,5; −13,25)"
Parabola GraphOf(const Solution& solution, int precision, std::string_view separator);

// The graph of y = numerator/denominator with the answer's `roots` and the points `excluded`
// from the domain, labelled at `precision`. The fraction is taken in lowest terms: where its
// denominator is still zero the curve runs off (a pole), elsewhere it has a hole. Nothing when
// a value lies so far out that a picture would mislead.
// Example: (x² − 9)/(x − 3), roots {−3}, excluded {3} -> numerator {3, 1}, denominator {1},
//          roots {−3} labelled "−3", holes {x 3, y 6, "(3; 6)"}; 1/x, excluded {0} -> holes
//          {x 0, no y, "x = 0"}
std::optional<Parabola> FunctionGraphOf(const Polynomial& numerator, const Polynomial& denominator,
    const std::vector<Root>& roots, const std::vector<Root>& excluded, int precision,
    std::string_view separator);

// Example: x² − 9x + 7 = 0 -> "y = x² − 9x + 7"; 0x² + 0x + 5 = 0 -> "y = 5"
std::string Caption(const Solution& solution, std::string_view separator);

} // namespace quadratic
