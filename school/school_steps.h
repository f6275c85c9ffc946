#pragma once

// The steps of any school equation, typed as a textbook prints it: brought to the standard
// form line by line, then solved as a typed standard equation is, with its graph's values.

#include "solution_steps.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// What the equation came to. Each kind ends its lines with «Ответ», except Refused.
enum class SchoolKind {
    Refused, // `refusal` says why; the only line repeats it
    Quadratic, // a ≠ 0 after the reduction
    Linear, // the x² terms cancelled out
    Identity, // 0 = 0: every number is a root
    Contradiction, // c = 0 with c ≠ 0: no roots
    Rational, // x in a denominator
    Biquadratic, // a·x⁴ + b·x² + c = 0
    FactorX, // a power of x taken out of brackets
    Whole // no fraction, brought down to linear and quadratic ones by other methods
};

// The standard form a·x² + b·x + c = 0 that the reduction came to, and its lines.
struct SchoolReduction {
    Rational a, b, c;
    std::vector<std::string> lines; // none for an equation typed in the standard form
};

struct SchoolSteps {
    SchoolKind kind = SchoolKind::Refused;
    std::string refusal; // Refused: the school reader's message
    // The main window's reader takes the text as typed: `steps` are exactly the ones of its
    // Solve, with the notes on where the window shows something else.
    bool windowReads = false;
    std::optional<SchoolReduction> reduction; // unset when the window reads the text
    // The standard form as the main window's equation box takes it: "x^2-16=0".
    std::optional<std::string> windowText;
    // The roots the reduction found that the equation as typed does not have, as --json writes
    // exact values; empty while every reduction keeps the roots as they are.
    std::vector<std::string> excludedRoots;
    // Parallel to excludedRoots, why each was dropped: "domain" (a denominator is zero there)
    // or "negative-t" (t = x² < 0).
    std::vector<std::string_view> excludedReasons;
    // All lines in order (the reduction, the solution, «Ответ»), the exact values of the
    // standard form for --json, and the values of its graph.
    SolutionSteps steps;
    // `steps.parabola` is worth drawing: no graph for 0 = 0 or 5 = 0, nor for a fraction or a
    // power of x whose values lie beyond what a picture shows truly.
    bool graph = false;
};

// "rational", "biquadratic", "factor-x", "whole" for the kinds that come down to a quadratic
// equation; nothing for the others.
std::optional<std::string_view> ReducibleCaseName(SchoolKind kind);

// The steps of `text` (UTF-8) at `precision` (0..6) with `separator` in the lines. A text the
// main window reads gets the window's own steps; any other school equation its reduction
// first; a text neither reads the school reader's message.
// Examples, at precision 2 with ",":
//   "x^2-9x+7=0"         windowReads, lines as SolveSteps gives them
//   "(x − 3)(x + 3) = 7" lines "Раскроем скобки по формуле разности квадратов: …", …,
//                        "Приведём подобные слагаемые: x² − 16 = 0",
//                        "В главном окне это уравнение набирается так: x^2-16=0", …,
//                        "Ответ: −4; 4."
//   "x² + 2x = x² + 4"   kind Linear, lines …, "Ответ: 2."
//   "x^4-5x^2+4=0"       kind Biquadratic, steps.roots {"-2", "-1", "1", "2"}
//   "x^2/(x-3)=9/(x-3)"  kind Rational, steps.roots {"-3"}, excludedRoots {"3"} for "domain"
//   "2x^2 + 3#"          kind Refused, refusal "непонятный знак «#» (9-й символ)",
//                        lines {"Запись не принята: непонятный знак «#» (9-й символ)."}
SchoolSteps SolveSchoolSteps(std::string_view text, int precision, std::string_view separator);

// The equation `text` (UTF-8) as the notebook writes it, for the title of its steps: each side
// as typed where the school reader reads it, else the main window's equation from its exact
// coefficients; nothing for a text neither reads.
// Examples, with ",":
//   "x^2-9x+7=0"      -> "x² − 9x + 7 = 0"
//   "(x-3)(x+3)=7"    -> "(x − 3)(x + 3) = 7"
//   "y^2/2=y"         -> "y²/2 = y"
//   "2,5x^2-x+1E-3=0" -> "2,5x² − x + 0,001 = 0" (the school reader takes no exponent)
//   "x^2+#=0"         -> nothing
std::optional<std::string> NotebookEquation(std::string_view text, std::string_view separator);

} // namespace quadratic
