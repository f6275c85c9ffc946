#pragma once

// Exact values in the notation of a school notebook, with the decimal separator as asked:
// 2,5; 5/2; (9 + √53)/2; (9 ± i√3)/2; x² − 9x + 7. Numbers too long for a line are written
// compactly, as 10⁴⁰⁰ − 4, or by their approximate value, "≈ 1,23457·10³⁰⁰".

#include "decimal_writer.h"
#include "values/exact.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// What a written number is, which decides the brackets it needs where it joins others: 7 and
// 2,5 are digits, 10⁴⁰ a power of ten, 1,5·10³⁰ and 6√2 products, 5/2 and (9 + √53)/2
// fractions, 10⁴⁰ − 1 and 3 − √6 sums, ≈ 1,23457·10³⁰⁰ a value given by its first digits.
enum class NumberKind { Digits, Power, Product, Fraction, Sum, Approximate };

// Whether a text gives a number only by its first digits: nowhere; inside it, in brackets or
// after its first term, as in 10 + √(≈ 1,2·10⁹⁰); or at its start, "≈ 1,2·10⁹⁰ + √5", so that
// the "≈" that begins it is also what joins it to a form before it.
enum class Approximation { None, Inside, Leading };

// A number's text with its kind; `sign` when the text begins with − or ±.
struct WrittenNumber {
    std::string text;
    NumberKind kind = NumberKind::Digits;
    bool sign = false;
    Approximation approximation = Approximation::None;
};

// One form of a value in a chain of equal ones: "81 − 28", "(6 ± 2√6)/6", "≈ 8,14".
struct Form {
    std::string text;
    Approximation approximation = Approximation::None;
};

// A form that begins with a part of approximation `first`, written as it is, and goes on with
// parts of the approximations `rest`.
Approximation Starting(Approximation first, std::initializer_list<Approximation> rest);
// A form whose parts all stand in brackets or after its start: Inside if any is approximate.
Approximation Within(std::initializer_list<Approximation> parts);

// The forms after `first`, each joined by "=", by "≈" to a form that begins with a number given
// by its first digits, and by "≈" to every form after one written with such a number, which is
// no longer known exactly; with `eachOnce`, a form equal to the one before is left out.
// Examples, Leading marked L: "D", {"81 − 28", "53"} -> "D = 81 − 28 = 53";
//   "a", {"≈ 1,2·10⁹⁰" L} -> "a ≈ 1,2·10⁹⁰";
//   "x₁·x₂", {"≈ 1,5·10⁸⁰ − (≈ 1,5·10⁸⁰)" L, "1"} -> "x₁·x₂ ≈ 1,5·10⁸⁰ − (≈ 1,5·10⁸⁰) ≈ 1".
std::string Chain(const Form& first, const std::vector<Form>& forms, bool eachOnce = false);

// A finite decimal as a decimal, any other value as a fraction.
// Examples, with ",": 5/2 -> "2,5", digits; −1/3 -> "−1/3", a signed fraction;
//                     10⁴⁰⁰ − 4 -> "10⁴⁰⁰ − 4", a sum; 10⁴⁰ -> "10⁴⁰", a power
WrittenNumber WriteNumber(const Rational& value, std::string_view separator);
std::string NumberText(const Rational& value, std::string_view separator);

// Always as a fraction of integers: 5/2 -> "5/2", 3 -> "3", (10⁴⁰ + 1)/3 -> "(10⁴⁰ + 1)/3".
WrittenNumber WriteFraction(const Rational& value, std::string_view separator);
std::string FractionText(const Rational& value, std::string_view separator);

// Examples: "(9 + √53)/2", a fraction; "6√2", a product; "√2/3"; "3 − √6", a sum; with
// `plusMinus`, "(9 ± √53)/2", "±6√2".
WrittenNumber WriteSurd(const Surd& value, std::string_view separator, bool plusMinus = false);
std::string SurdText(const Surd& value, std::string_view separator, bool plusMinus = false);

// factor·√radicand for integers, factor > 0: "√53", "6√2", "10⁴⁰·√2", "(10⁴⁰ − 1)·√2".
WrittenNumber WriteRadical(
    const Integer& factor, const Integer& radicand, std::string_view separator);
std::string RadicalText(const Integer& factor, const Integer& radicand, std::string_view separator);

// real + imaginary·i with `sign` "+", "−" or "±" and `imaginary` positive, over a common
// denominator with i before the root: 9/2 and √3/2 -> "(9 ± i√3)/2"; −1 and 2 -> "−1 ± 2i";
// 0 and 2 -> "±2i"; 0 and √3/2 -> "±i√3/2".
std::string ComplexText(
    const Rational& real, const Surd& imaginary, std::string_view sign, std::string_view separator);

// a·x² + b·x + c without its zero terms: "x² − 9x + 7", "−x² + 2,5x", "5", "0".
std::string PolynomialText(
    const Rational& a, const Rational& b, const Rational& c, std::string_view separator);

// The value rounded as a school rounds, to exactly `precision` places: "8,14", "−0,70", and
// "0,00" for 1/100000.
std::string ApproximateText(const Surd& value, int precision, std::string_view separator);
// The same, but a value that rounds to zero without being zero by its first digits, where a
// reader must tell it from zero: "1·10⁻⁵" for 1/100000, "0,215" for (√7 − 2)/3 at 0.
std::string SignificantText(const Surd& value, int precision, std::string_view separator);

// The value by its first six significant digits: "3,14159", "1,13", "−1,27324·10¹²".
std::string LeadingDigitsText(const Surd& value, std::string_view separator);

// A written number where it joins others, in parentheses where its kind needs them; a value
// given by its first digits always is.
// As a factor of a product, a signed number after the first factor, a sum and a fraction
// anywhere: Factor(−9, false) -> "(−9)", Factor(5/3, true) -> "(5/3)", Factor(2·10⁴⁰) as is;
std::string Factor(const WrittenNumber& number, bool first);
// as a term after +, − or ±, a signed number and a sum: Term(−9) -> "(−9)",
// Term(10⁴⁰ − 1) -> "(10⁴⁰ − 1)", Term(5/3) -> "5/3";
std::string Term(const WrittenNumber& number);
// squared, under a root or dividing a sum, anything but unsigned digits: Grouped(2,5) -> "2,5",
// Grouped(−9) -> "(−9)", Grouped(10⁴⁰) -> "(10⁴⁰)", Grouped(5/3) -> "(5/3)";
std::string Grouped(const WrittenNumber& number);
// as the numerator of a fraction, a sum and a fraction: Numerator(10⁴⁰ − 1) -> "(10⁴⁰ − 1)";
std::string Numerator(const WrittenNumber& number);
// as its denominator, a signed number, a product and a sum: Denominator(2·10⁴⁰) -> "(2·10⁴⁰)",
// Denominator(10⁴⁰) -> "10⁴⁰".
std::string Denominator(const WrittenNumber& number);

} // namespace quadratic
