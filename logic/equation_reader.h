#pragma once

// Reading the equation box's text into the coefficients of a*x^2 + b*x + c = 0.

#include <string_view>

namespace quadratic {

// The coefficients shared by the reader and the root finder; all 0 at start-up.
struct Coefficients {
    double a = 0;
    double b = 0;
    double c = 0;
};

// The keystroke filter of the equation box: true for Backspace (8), '+', ',', '-',
// '0'..'9', '=', '^' and the Latin 'x'; false for every other character code.
bool IsEquationKey(int character);

// Reads `text` (one byte per character; any byte above 127 stands for a character
// outside ASCII) and answers whether Solve may be enabled. Overwrites `coefficients`
// once the text gets as far as holding "x^2" and ending in "=0"; a text refused
// before that leaves them as they were.
// Throws FloatingPointOverflow when a term's value lies beyond the double range.
// Examples:
//   ReadEquation("x^2-9x+7=0", k)   -> true,  k = {1, -9, 7}
//   ReadEquation("x^2-2,5x+1=0", k) -> true,  k = {1, -2.5, 1}
//   ReadEquation("x^2-9x+7=", k)    -> false, k unchanged
//   ReadEquation("x^25x+6=0", k)    -> false (the linear term has no sign)
bool ReadEquation(std::string_view text, Coefficients& coefficients);

} // namespace quadratic
