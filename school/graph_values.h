#pragma once

// The values the graph of y = a·x² + b·x + c is drawn from, and its caption and labels as the
// steps write them.

#include "exact.h"
#include "solution_steps.h"

#include <string>
#include <string_view>

namespace quadratic {

// The exact values rounded to long double (whose range reaches about 1E±4932; beyond it a
// value saturates to the largest finite or to 0, never inf or nan), and the labels of the
// marks at `precision`.
// Example: x² − 9x + 7 = 0 at 2 with "," -> roots 0.8599…, 8.1400…, rootLabels "0,86", "8,14",
//          vertex 4.5, −13.25, vertexLabel "(4,5; −13,25)"
Parabola GraphOf(const Solution& solution, int precision, std::string_view separator);

// Example: x² − 9x + 7 = 0 -> "y = x² − 9x + 7"; 0x² + 0x + 5 = 0 -> "y = 5"
std::string Caption(const Solution& solution, std::string_view separator);

} // namespace quadratic
