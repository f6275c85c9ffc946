#pragma once

// The reduction of a school equation as notebook lines, in Russian, with the school's signs:
// terms in falling powers, no 1x, no + −, the minus sign "−", the decimal separator as asked.

#include "methods/reduction.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// A side as typed, numbers and powers of x of a product written before its brackets.
// Examples, with ",":
//   "(2x+1)^2"    -> "(2x + 1)²"
//   "x*(x-5)"     -> "x(x − 5)"
//   "(x+4)x"      -> "x(x + 4)"
//   "0.5*3x/2"    -> "0,5·3x/2"
std::string WriteExpression(const Expression& expression, std::string_view separator);

// Falling powers; 0 for the zero polynomial; decimal fractions for non-integers with
// `decimals` where they end, fractions otherwise.
// Examples:
//   {−16, 0, 1}              -> "x² − 16"
//   {−1/6, −1/3, 1/2}        -> "x²/2 − x/3 − 1/6"
//   {1/2, 0, −3/2}, decimals -> "−1,5x² + 0,5"
std::string WritePolynomial(
    const Polynomial& polynomial, bool decimals, std::string_view separator);

// The positive terms first where the leading one is negative, as a pupil writes 3 − x rather
// than −x + 3; otherwise as WritePolynomial.
// Examples: −x + 3 -> "3 − x"; −x² + 1 -> "1 − x²"; −x − 3 -> "−x − 3"
std::string WritePositiveFirst(
    const Polynomial& polynomial, bool decimals, std::string_view separator);

// One line per step; none for an equation typed in the standard form.
// Examples, for "(x − 3)(x + 3) = 7":
//   "Раскроем скобки по формуле разности квадратов: (x − 3)(x + 3) = x² − 9"
//   "x² − 9 = 7"
//   "Перенесём все члены в левую часть, меняя их знаки: x² − 9 − 7 = 0"
//   "Приведём подобные слагаемые: x² − 16 = 0"
std::vector<std::string> ReductionLines(const Reduction& reduction, std::string_view separator);

// The solution and answer of a reduction that came out linear, an identity or a
// contradiction; nothing for the other kinds.
// Examples:
//   2x − 4 = 0 -> "2x = 4", "x = 2", "Ответ: 2."
//   0 = 0      -> "0 = 0 — верно при любом x", "Ответ: x — любое число."
//   −7 = 0     -> "−7 = 0 — неверно при любом x", "Ответ: корней нет."
std::vector<std::string> NotQuadraticLines(const Reduction& reduction, std::string_view separator);

// The standard form as the main window's equation box takes it, or nothing where that box
// cannot: a linear equation, a fraction that does not end as a decimal, a text the window's
// reader refuses or one longer than the 255 characters that reader was made for.
// Examples, by the standard form:
//   x² − 9         -> "x^2-9=0"
//   3x² − 2x − 1   -> "3x^2-2x-1=0"
//   0,5x² − 1,5x   -> "0,5x^2-1,5x=0"
//   2x²            -> nothing ("2x^2=0" is shorter than the reader's seven characters)
//   2x − 4         -> nothing
std::optional<std::string> MainWindowText(const Reduction& reduction);

} // namespace quadratic
