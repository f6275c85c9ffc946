#pragma once

// Reading the equation box's text into the coefficients of a*x^2 + b*x + c = 0.

#include <optional>
#include <string>
#include <string_view>

namespace quadratic {

// The coefficients shared by the reader and the root finder; all 0 at start-up.
struct Coefficients {
    double a = 0;
    double b = 0;
    double c = 0;
};

// The text of the equation box as the reader takes it, one byte per character: every
// character outside ASCII becomes one byte above 127 (0x80), which no accepted number holds.
// ASCII text is returned as it stands; other text is rewritten into `buffer`.
// Examples:
//   EquationTextFromUtf8("x^2-1=0", buffer) -> "x^2-1=0"
//   EquationTextFromUtf8("х^2-1=0", buffer) -> "\x80^2-1=0" (a Cyrillic letter, two bytes)
std::string_view EquationTextFromUtf8(std::string_view utf8, std::string& buffer);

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

// The three term texts of an equation, cut at its markers as ReadEquation cuts them: `a`
// before the last "x^2"; `b` from there up to the last "x" before the final "=0", none
// without such an "x"; `c` from behind that "x" (or behind "x^2") up to the final "=0".
struct EquationTerms {
    std::string_view a;
    std::optional<std::string_view> b;
    std::string_view c;
};

// The terms of `text`, or nothing for a text shorter than seven characters, not ending in
// "=0" or without "x^2"; the terms are cut, not checked, and point into `text`.
// Examples:
//   CutEquation("x^2-9x+7=0") -> a "", b "-9", c "+7"
//   CutEquation("2x^2-8=0")   -> a "2", no b, c "-8"
//   CutEquation("x^2+0x+5=0") -> a "", b "+0", c "+5"
//   CutEquation("x^2x^2+1=0") -> a "x^2", no b, c "+1"
//   CutEquation("x^2-9x+7=")  -> nothing
std::optional<EquationTerms> CutEquation(std::string_view text);

// A number as ReadEquation takes it from a term: optional leading spaces, an optional sign,
// digits, optionally a point (or the comma a Russian user types) and digits, and optionally
// an exponent.
struct DecimalNumber {
    bool negative = false;
    std::string_view unsignedText; // from the first digit to the end
    std::string_view integer; // the digits before the point, at least one
    std::string_view fraction; // the digits after the point, empty without one
    // Held at ±10^12 when larger: no text is long enough for its digits to make up for more.
    long long exponent = 0;
};

// The parts of the number `term`, or nothing for a text that is no such number; the parts
// point into `term`.
// Examples:
//   ScanDecimal(" -2,50E-3") -> negative, unsignedText "2,50E-3", "2", "50", exponent -3
//   ScanDecimal("+7")        -> unsignedText "7", integer "7", fraction "", exponent 0
//   ScanDecimal("1e99999999999999") -> exponent 1000000000000
//   ScanDecimal("2.")        -> nothing
std::optional<DecimalNumber> ScanDecimal(std::string_view term);

} // namespace quadratic
