#pragma once

// Solving a*x^2 + b*x + c = 0 into the three result lines of the window.

#include "equation_reader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quadratic {

// Line 1 (the kind of equation), line 2 and line 3 (roots or a remark). A line the
// root finder does not set stays std::nullopt.
using ResultLines = std::array<std::optional<std::string>, 3>;

// The texts of the result lines that are not roots, exactly as the window shows them.
inline constexpr std::string_view fullEquation = "Полное квадратное уравнение";
inline constexpr std::string_view incompleteEquation = "Неполное квадратное уравнение";
inline constexpr std::string_view wrongNotation = "Запись уравнения неверна";
inline constexpr std::string_view seeHelp = "Смотри справку";
inline constexpr std::string_view noRoots = "Нет корней";
inline constexpr std::string_view doubleRoot = "Два одинаковых корня";

// 10^precision as the window's precision selector means it: 1 for precision <= 0.
// Throws std::out_of_range for a precision above 9, whose factor is no 32-bit integer.
std::int32_t ScaleFactor(int precision);

// Rounds `root` to `precision` digits after the separator and writes it in the
// general number format. Throws InvalidOperation when root * 10^precision rounds
// outside the signed 64-bit range.
// Examples:
//   FormatRoot(8.140054944640259, 2, ".") -> "8.14"
//   FormatRoot(3.5, 0, ".")               -> "4"
//   FormatRoot(2.5, 0, ".")               -> "2"
//   FormatRoot(-0.5, 0, ".")              -> "0"
//   FormatRoot(1.2e-5, 6, ",")            -> "1,2E-5"
std::string FormatRoot(double root, int precision, std::string_view separator);

// Classifies the equation, finds its real roots and writes the result lines into
// `lines` one by one, roots with `separator` (one character, UTF-8) as the decimal
// separator. When the arithmetic fails, the lines set so far stay in
// `lines` and the FloatingPointError propagates.
// Examples:
//   {1, -9, 7}, precision 2 -> "Полное квадратное уравнение", "x1=8.14", "x2=0.86"
//   {1, 5, 0}, precision 0  -> "Неполное квадратное уравнение", "x1=0", "x2=-5"
//   {25, 0, 0}              -> "Запись уравнения неверна", "Смотри справку", unset
//   {0, 5, 6}               -> all three unset
void SolveEquation(const Coefficients& coefficients, int precision, std::string_view separator,
    ResultLines& lines);

} // namespace quadratic
