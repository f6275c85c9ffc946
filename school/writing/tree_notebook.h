#pragma once

// The tree of a whole equation as the notebook's lines: each method's sentence with the
// equations it leads to, each of those solved in turn, and «Ответ».

#include "methods/whole_solver.h"

#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// The lines from the tree's first method to its roots, without «Ответ», at `precision` with
// `separator`; `substitute` is the letter a substitution brings in.
// Example, for (x − 1)(x − 2) = 0:
//   "Произведение равно нулю, когда хотя бы один из множителей равен нулю: x − 1 = 0 или
//    x − 2 = 0", "x − 1 = 0", "x = 1", "x − 2 = 0", "x = 2"
std::vector<std::string> TreeLines(const SolutionNode& tree, int precision,
    std::string_view separator, std::string_view substitute = "t");

// «Ответ: …» for the roots, every number (but the points left out of the domain), or none.
// Examples: {−2, 2} -> "Ответ: −2; 2."; {} -> "Ответ: корней нет.";
//           every number but 3 -> "Ответ: x — любое число, кроме 3."
std::string AnswerLine(const std::vector<Root>& roots, bool everyNumber,
    const std::vector<Root>& domainPoints, int precision, std::string_view separator);

// Why an equation of a higher degree is not solved: its degree and the methods that did not
// apply, after `what` ("это уравнение", "после раскрытия скобок получилось уравнение").
// Example: "это уравнение 3-й степени: x³ + x + 1 = 0; к нему не подошёл ни один из способов: …"
std::string UnsolvedMessage(
    std::string_view what, const WholeSolution& solution, std::string_view separator);

// `more` after `lines`, without a first line that only repeats the equation the last line ends
// with: "… : x = 0 или x² − 9 = 0" needs no "x² − 9 = 0" after it.
void AppendLines(std::vector<std::string>& lines, const std::vector<std::string>& more);

// The lines with the Latin x of the notebook written as `unknown`: its Russian words are
// Cyrillic, so the only Latin x in them is the unknown.
std::vector<std::string> InUnknown(std::vector<std::string> lines, std::string_view unknown);

} // namespace quadratic
