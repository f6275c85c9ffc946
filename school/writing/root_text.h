#pragma once

// The roots of equations that come down to quadratic ones as the notebook, the answer, the graph
// and a computer-algebra system write them.

#include "values/exact_root.h"

#include <string>
#include <string_view>

namespace quadratic {

// Examples, with ",": "−2", "2,5", "(1 + √5)/2", "−√(2 + √3)".
std::string RootText(const Root& root, std::string_view separator);
// As a computer-algebra system reads it: "-sqrt(2+sqrt(3))", "(1+sqrt(5))/2".
std::string RootAlgebraText(const Root& root);
// The root as the answer gives it: exact, with ≈ and its value at `precision` if irrational.
// Examples: "3", "−√2 ≈ −1,41"
std::string AnswerText(const Root& root, int precision, std::string_view separator);
// The root as a graph labels it: exact when a short decimal, else rounded to `precision`.
// Examples: "−2", "2,5", "0,86" for (9 − √53)/2, "1,93" for √(2 + √3) at 2
std::string ShortRootText(const Root& root, int precision, std::string_view separator);

} // namespace quadratic
