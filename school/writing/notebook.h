#pragma once

// Every sentence a pupil reads in «Ход решения»: the solution line by line as a grade-8
// notebook writes it, the notes on where the window shows something else, and «Ответ: …».

#include "methods/window_comparison.h"
#include "values/exact.h"

#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// The steps of `solution` at `precision` (0..6) with `separator`; `fromStoredDoubles` when a
// typed number was too long to use exactly and the stored doubles were solved instead.
// Examples, at precision 2 with ",":
//   x² − 9x + 7 = 0 -> "D = b² − 4ac = (−9)² − 4·1·7 = 81 − 28 = 53", …,
//                      "Ответ: (9 − √53)/2 ≈ 0,86; (9 + √53)/2 ≈ 8,14."
//   x² + 4 = 0      -> …, "(Для знающих комплексные числа: x₁,₂ = ±2i.)", "Ответ: корней нет."
std::vector<std::string> WriteNotebook(const Solution& solution, const WindowComparison& comparison,
    int precision, std::string_view separator, bool fromStoredDoubles);

// The real roots as the notebook numbers them: x₁ the larger, as (−b + √D)/(2a) with a > 0;
// x₁ = 0 first when c = 0.
std::vector<Surd> NotebookOrder(const Solution& solution);

// The steps of a quadratic equation inside a larger solution, up to its roots: no vertex, no
// factored form, no notes on the window, no answer.
// Example: x² − 4 = 0 -> "x² − 4 = 0", "Неполное квадратное уравнение: b = 0", …, "x₂ = −2"
std::vector<std::string> PartNotebook(
    const Solution& solution, int precision, std::string_view separator);

// The steps of an equation the window does not read, from the standard form its reduction came
// to, which the reduction's lines end with: no notes on the window and no repeated equation.
std::vector<std::string> WriteReducedNotebook(
    const Solution& solution, int precision, std::string_view separator);

// The sentences on what the window shows where it differs from the notebook, each a line:
// "В окне x2=2: окно округляет половину к чётной цифре."
std::vector<std::string> WindowNotes(const Solution& solution, const WindowComparison& comparison,
    int precision, std::string_view separator);

// The line that gives the standard form as the main window's equation box takes it:
// WindowTextLine("x^2-16=0") -> "В главном окне это уравнение набирается так: x^2-16=0"
std::string WindowTextLine(std::string_view windowText);

// The only line for a text the school reader refuses, with its message:
// SchoolRefusalLine("уравнение не введено") -> "Запись не принята: уравнение не введено."
std::string SchoolRefusalLine(std::string_view refusal);

// The only line for a text the reader refuses.
inline constexpr std::string_view refusedLine = "Эта запись не принята: шагов решения нет";

} // namespace quadratic
