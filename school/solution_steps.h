#pragma once

// The solution of an accepted equation as a pupil writes it: exact values, the steps in Russian,
// and the values, caption and labels for drawing its graph.

#include "equation_reader.h"
#include "graph/parabola.h"
#include "values/exact.h"
#include "values/solution_case.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

struct SolutionSteps {
    SolutionCase solutionCase = SolutionCase::NotQuadratic;
    // Exact values as a computer-algebra system reads them: integers, + - * /, parentheses,
    // sqrt(N) for a non-negative integer N, I for the imaginary unit:
    // "(9+sqrt(53))/2", "-3/2", "6*sqrt(2)", "9/2+sqrt(3)/2*I".
    std::string a, b, c;
    std::optional<std::string> discriminant; // full equations only
    std::vector<std::string> roots; // exact real roots, a double root once
    std::vector<std::string> complexRoots; // exact non-real roots
    std::vector<std::string> lines; // the Russian step lines, with `separator`
    bool differs = false; // exact result and the window's result differ
    bool fromStoredDoubles = false; // a typed number was too long to use exactly
    Parabola parabola;
    std::string caption; // the graph's function as the steps write it: "y = x² − 9x + 7"
    // The school's methods in the order the lines use them, as --json names them:
    // "discriminant", "discriminant-even"; "open-brackets", …, "zero-product", ….
    std::vector<std::string_view> methods;
};

// The steps for `text`, which ReadEquation accepted (one byte per character, as ReadEquation
// reads it), at `precision` (0..6), with `separator` (one character, UTF-8) in the lines.
// Never throws the floating-point errors: where the window's own Solve would fail, the lines
// say so. For a text ReadEquation refuses, the only line says that it was not accepted.
// Examples, at precision 2 with ",":
//   "x^2-9x+7=0"      roots    {"(9+sqrt(53))/2", "(9-sqrt(53))/2"}
//                     lines[3] "D = b² − 4ac = (−9)² − 4·1·7 = 81 − 28 = 53"
//                     lines[6] "x₁ = (9 + √53)/2 ≈ 8,14"
//                     lines.back() "Ответ: (9 − √53)/2 ≈ 0,86; (9 + √53)/2 ≈ 8,14."
//                     caption  "y = x² − 9x + 7"
//   "x^2-72=0"        roots    {"6*sqrt(2)", "-6*sqrt(2)"}
//   "4x^2-9=0"        roots    {"3/2", "-3/2"}
//   "x^2-9x+21=0"     complexRoots {"9/2+sqrt(3)/2*I", "9/2-sqrt(3)/2*I"}
//   "2,5x^2-x+1E-3=0" a, b, c  "5/2", "-1", "1/1000"
//   "x^2+0,2x+0,01=0" differs  true (exactly D = 0; from the stored doubles D > 0)
SolutionSteps SolveSteps(std::string_view text, int precision, std::string_view separator);

// The same for a caller that has read `text` already: `stored` is what ReadEquation accepted
// it as. Reading a pasted coefficient of a million digits costs more than all the steps.
SolutionSteps SolveSteps(
    std::string_view text, const Coefficients& stored, int precision, std::string_view separator);

// The exact a, b and c of a text ReadEquation accepted as `stored`: as typed, or the stored
// doubles when a typed number is too long to use exactly; nothing when it is no equation.
struct TypedCoefficients {
    Rational a, b, c;
    bool fromStoredDoubles = false;
};
std::optional<TypedCoefficients> ExactCoefficients(
    std::string_view text, const Coefficients& stored);

// Everything of the steps of `solution` but their lines and the comparison with the window:
// its exact values, the graph's values and its caption, at `precision` with `separator`.
SolutionSteps ValuesOf(const Solution& solution, int precision, std::string_view separator);

} // namespace quadratic
