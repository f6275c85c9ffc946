#pragma once

// The window's own result beside the result it would show if its arithmetic were exact: the
// window runs the root finder of logic/ on the stored doubles and rounds a tie to the even
// digit, and the steps say where that leads elsewhere.

#include "equation_reader.h"
#include "root_finder.h"
#include "values/exact.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// The window's result lines and the message of the error its Solve raised, if any.
struct WindowResult {
    ResultLines lines;
    std::optional<std::string> error;
    bool operator==(const WindowResult&) const = default;
};

// How the window writes one real root of the exact solution, in the window's order.
struct WindowRoot {
    std::string line; // "x2=2"; empty when the root is too large for the window's rounding
    bool tieToEven = false; // the window's digit differs from the school's: a tie went even
    bool roundsToZero = false; // not zero, yet the window shows 0
};

struct WindowComparison {
    WindowResult window; // from the window's own root finder
    WindowResult exact; // what the window would show if its arithmetic were exact
    bool differs = false;
    std::vector<WindowRoot> roots; // of the exact solution, as the window orders them
};

// The window's result beside the exact one; the exact rounding fails where the window's
// does, for root·10^precision from ±2^63 on.
// Examples, at precision 2 with ",":
//   x² − 9x + 7 = 0         -> differs false, roots "x1=8,14", "x2=0,86"
//   4x² − 24x + 35 = 0, p 0 -> roots "x1=4" and "x2=2" with tieToEven
//   x² + 0,2x + 0,01 = 0    -> differs true (exactly D = 0; from the stored doubles D > 0)
WindowComparison CompareWithWindow(const Solution& solution, const Coefficients& stored,
    int precision, std::string_view separator);

} // namespace quadratic
