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
// A value as a graph labels it: exactly where that is short, as a finite decimal within
// `precision` places or of up to labelDigits digits ("2,5", "−13,25", "0,00001"), a fraction
// of up to labelLength characters ("−1/3") or an irrational root of up to
// irrationalLabelLength ("√2", "−2√3"); anything else "≈ " and its value rounded to
// `precision` places, so that a rounded label never passes for an exact one.
// Examples, with ",": 5/2 at 0 -> "2,5"; −1/3 at 2 -> "−1/3"; −53/4 at 0 -> "−13,25";
//   (9 − √53)/2 at 2 -> "≈ 0,86"; (1 + √5)/2 at 0 -> "≈ 2"; √2 at 0 -> "√2";
//   √(2 + √3) at 2 -> "≈ 1,93"; 1/7 at 2 -> "1/7"; 12345/67 at 1 -> "≈ 184,3"
std::string GraphLabel(const Root& root, int precision, std::string_view separator);
// A point of the graph, each coordinate as GraphLabel writes it:
// (9/2, −53/4) at 0 -> "(4,5; −13,25)"; (3, 6) -> "(3; 6)"
std::string GraphPointLabel(
    const Root& x, const Root& y, int precision, std::string_view separator);
// The same where y is known only by its value, at a nested root x:
// (√(2 + √3), 2.5176…) at 2 -> "(≈ 1,93; ≈ 2,52)"
std::string GraphPointLabel(
    const Root& x, long double y, int precision, std::string_view separator);
// The asymptote x = a where the curve runs off: −2 -> "x = −2".
std::string AsymptoteLabel(const Root& x, int precision, std::string_view separator);

inline constexpr std::size_t labelDigits = 6;
inline constexpr std::size_t labelLength = 7;
inline constexpr std::size_t irrationalLabelLength = 4;

} // namespace quadratic
