#pragma once

// Exact values in the notation of a school notebook, with the decimal separator as asked:
// 2,5; 5/2; (9 + √53)/2; 9/2 ± (√3/2)·i; x² − 9x + 7. Numbers too long for a line are written
// compactly, as 10⁴⁰⁰ − 4, or by their approximate value, "≈ 1,23457·10³⁰⁰".

#include "values/exact.h"

#include <string>
#include <string_view>

namespace quadratic {

// A finite decimal as a decimal, any other value as a fraction.
// Examples, with ",": 5/2 -> "2,5"; −1/3 -> "−1/3"; 10⁴⁰⁰ − 4 -> "10⁴⁰⁰ − 4"
std::string NumberText(const Rational& value, std::string_view separator);

// Always as a fraction of integers: 5/2 -> "5/2", 3 -> "3".
std::string FractionText(const Rational& value, std::string_view separator);

// Examples: "(9 + √53)/2", "6√2", "√2/3", "3 − √6"; with `plusMinus`, "(9 ± √53)/2", "±6√2".
std::string SurdText(const Surd& value, std::string_view separator, bool plusMinus = false);

// real + imaginary·i with `sign` "+", "−" or "±" and `imaginary` positive: 9/2 and √3/2 ->
// "4,5 ± (√3/2)·i"; 0 and 2 -> "±2i".
std::string ComplexText(
    const Rational& real, const Surd& imaginary, std::string_view sign, std::string_view separator);

// a·x² + b·x + c without its zero terms: "x² − 9x + 7", "−x² + 2,5x", "5", "0".
std::string PolynomialText(
    const Rational& a, const Rational& b, const Rational& c, std::string_view separator);

// The value rounded as a school rounds, to `precision` places: "8,14", "−0,70", "1·10⁻⁵".
std::string ApproximateText(const Surd& value, int precision, std::string_view separator);

// A finite decimal with at most `precision` places exactly, anything else rounded to them:
// 4,5 -> "4,5"; (9 + √53)/2 -> "8,14" at precision 2.
std::string ShortValue(const Surd& value, int precision, std::string_view separator);

// Parentheses around a negative number, which would read wrongly after another factor:
// "(−9)", "7".
std::string Parenthesized(const std::string& text);

// Parentheses around anything but plain digits with a separator, for a text that is squared,
// divided by or put under a root: "(−9)", "(5/2)", "(10⁴⁰⁰ − 4)", "2,5".
std::string Grouped(const std::string& text, std::string_view separator);

} // namespace quadratic
