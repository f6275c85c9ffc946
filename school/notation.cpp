/*
 * Writes exact rationals, surds, complex numbers and polynomials as the text of a notebook line.
 * NumberText chooses between a decimal and a fraction, and the surd, complex and polynomial
 * writers reach it or IntegerText for their parts, so an over-long number is shortened in the same
 * way in each of them. Pieces are joined by looking at text already written: a space, a slash or a
 * leading minus decides whether a piece needs brackets, so a change in how numbers are written
 * also changes the bracketing.
 */
#include "notation.h"

#include <algorithm>

namespace quadratic {

namespace {

    // A long number is written as its first digits and what they leave out, when that is
    // short: 10⁴⁰⁰ − 4, 2,5·10³⁹⁹ − 1.
    constexpr long long headDigits = 6;

    // The value rounded to its first headDigits digits.
    Rational Head(const Rational& value)
    {
        const Decimal cut = Truncated(MakeSurd(value), 0);
        // The power of ten of the first digit: the count of digits less one, shifted by the
        // exponent.
        const long long leading = static_cast<long long>(cut.digits.size()) - 1 + cut.exponent;
        // Negative when the whole part has more than headDigits digits; the value is then divided
        // by the scale and multiplied back after rounding. For 12345678 leading is 7 and places is
        // −2, scaled is 123456,78, and the head becomes 12345700.
        const long long places = headDigits - 1 - leading;
        const Integer scale = PowerOfTen(static_cast<unsigned long>(std::llabs(places)));
        const Rational scaled = places >= 0 ? Rational(value * scale) : Rational(value / scale);
        // Rounding may carry into a new digit, and the compact form relies on it: 10⁴⁰⁰ − 4 scales
        // to 999999,99…, rounds to 1000000 and so gets the head 10⁴⁰⁰.
        Integer rounded = RoundTiesAway(MakeSurd(scaled), 0);
        Rational head = places >= 0 ? Rational(rounded, scale) : Rational(rounded * scale);
        // A rational built from a numerator and a denominator is not reduced by itself, and GMP's
        // arithmetic and comparisons expect it reduced.
        head.canonicalize();
        return head;
    }

    // A decimal whose digits do not fit a line: compactly, or "≈" and its first digits.
    std::string LongDecimalText(const Rational& value, std::string_view separator)
    {
        const Rational head = Head(value);
        const Rational rest = value - head;
        // The head is rounded, not cut, so the rest may be negative; that is where the minus of
        // 10⁴⁰⁰ − 4 comes from. Head and rest together are the exact value, so this form needs no
        // "≈", but it is used just when the rest itself is short.
        const std::optional<unsigned long> places = DecimalPlaces(rest);
        if (places && !IsLong(DecimalOf(rest))
            && DecimalOf(rest).digits.size() <= static_cast<std::size_t>(headDigits)) {
            const std::string headText = WriteExact(DecimalOf(head), separator);
            if (rest == 0)
                return headText;
            const std::string sign
                = rest < 0 ? std::string(" ").append(minusSign).append(" ") : " + ";
            return headText + sign + WriteExact(DecimalOf(Rational(abs(rest))), separator);
        }
        // Parenthesized recognises an approximate number by this leading "≈".
        return "≈ " + ApproximateText(MakeSurd(value), headDigits - 1, separator);
    }

    // The value must end as a decimal. NumberText tests that beforehand, and a whole number meets
    // it anyway.
    std::string DecimalText(const Rational& value, std::string_view separator)
    {
        const Decimal decimal = DecimalOf(value);
        return IsLong(decimal) ? LongDecimalText(value, separator) : WriteExact(decimal, separator);
    }

    std::string IntegerText(const Integer& value, std::string_view separator)
    {
        return DecimalText(Rational(value), separator);
    }

    // b·x written after a leading term: " − 7x", " + x"; first in line: "−7x", "x".
    std::string Monomial(const Rational& coefficient, std::string_view variable,
        std::string_view separator, bool leading)
    {
        const Rational magnitude = abs(coefficient);
        std::string number = NumberText(magnitude, separator);
        // A number written with a space or a slash is bracketed before a variable or after another
        // term, as in (2/3)x; a constant that comes first stays 2/3.
        const bool compound = number.find_first_of(" /") != std::string::npos;
        if (compound && (!variable.empty() || !leading))
            number = "(" + number + ")";
        // A coefficient of 1 is dropped before a variable, but the constant 1 has to be written.
        std::string text = magnitude == 1 && !variable.empty() ? std::string(variable)
                                                               : number + std::string(variable);
        const std::string minus(minusSign);
        if (leading)
            return (coefficient < 0 ? minus : "") + text;
        return (coefficient < 0 ? " " + minus + " " : " + ") + text;
    }

} // namespace

// A fraction is the fallback for values without a finite decimal: 3/8 is written 0,375, while 1/3
// stays 1/3.
std::string NumberText(const Rational& value, std::string_view separator)
{
    if (DecimalPlaces(value))
        return DecimalText(value, separator);
    return FractionText(value, separator);
}

std::string FractionText(const Rational& value, std::string_view separator)
{
    // The sign is taken off before Grouped sees the digits, because a minus would earn brackets:
    // the result is −2/3, not (−2)/3.
    const std::string numerator = IntegerText(abs(value.get_num()), separator);
    const std::string sign = value < 0 ? std::string(minusSign) : "";
    if (value.get_den() == 1)
        return sign + numerator;
    return sign + Grouped(numerator, separator) + "/"
        + Grouped(IntegerText(value.get_den(), separator), separator);
}

std::string SurdText(const Surd& value, std::string_view separator, bool plusMinus)
{
    if (IsRational(value))
        return (plusMinus ? "±" : "") + NumberText(RationalValue(value), separator);
    // The value is written as (whole + numerator·√radicand)/denominator: 1/2 + (3/2)√5 gives 1, 3
    // and 2, and so the text (1 + 3√5)/2.
    const auto [whole, numerator, denominator] = OverCommonDenominator(value);
    const Integer magnitude = abs(numerator);
    std::string radical = "√" + Grouped(IntegerText(value.radicand, separator), separator);
    if (magnitude != 1) {
        const std::string factor = IntegerText(magnitude, separator);
        // Bare digits may touch the root, as in 3√5. A factor with other characters in it is
        // joined by "·", and one with a space is bracketed first, so that the root multiplies the
        // whole of it.
        const bool plain = Grouped(factor, separator) == factor;
        const bool sum = factor.find(' ') != std::string::npos;
        radical = plain ? factor + radical : (sum ? "(" + factor + ")" : factor) + "·" + radical;
    }
    const std::string minus(minusSign);
    const std::string sign = plusMinus ? "±" : numerator < 0 ? minus : "+";
    const std::string over
        = std::string("/").append(Grouped(IntegerText(denominator, separator), separator));
    // Without a whole part a plus is not written, and the numerator is a single product that needs
    // no brackets: 3√5/2.
    if (whole == 0) {
        const std::string text = (plusMinus || numerator < 0 ? sign : "") + radical;
        return denominator == 1 ? text : text + over;
    }
    const std::string text = IntegerText(whole, separator) + " " + sign + " " + radical;
    // The brackets appear just with a denominator; without them the division would seem to apply
    // to the last term alone.
    return denominator == 1 ? text : "(" + text + ")" + over;
}

std::string ComplexText(
    const Rational& real, const Surd& imaginary, std::string_view sign, std::string_view separator)
{
    const std::string magnitude = SurdText(imaginary, separator);
    std::string imaginaryPart;
    // A magnitude of 1 disappears into i and bare digits stand directly before it, 3i; anything
    // else, such as √3 or 0,5, is bracketed: (√3)·i.
    if (magnitude == "1")
        imaginaryPart = "i";
    else if (magnitude.find_first_not_of("0123456789") == std::string::npos)
        imaginaryPart = magnitude + "i";
    else
        imaginaryPart = "(" + magnitude + ")·i";
    // With no real part a plus is left out, and another sign touches the number without spaces.
    if (real == 0)
        return (sign == "+" ? "" : std::string(sign)) + imaginaryPart;
    return NumberText(real, separator) + " " + std::string(sign) + " " + imaginaryPart;
}

std::string PolynomialText(
    const Rational& a, const Rational& b, const Rational& c, std::string_view separator)
{
    std::string text;
    const std::pair<const Rational*, std::string_view> terms[]
        = { { &a, "x²" }, { &b, "x" }, { &c, "" } };
    for (const auto& [coefficient, variable] : terms) {
        // Empty text doubles as the mark of the first term, so leading zero coefficients leave no
        // stray sign: 0, −7 and 2 give −7x + 2.
        if (*coefficient != 0)
            text += Monomial(*coefficient, variable, separator, text.empty());
    }
    return text.empty() ? "0" : text;
}

std::string ApproximateText(const Surd& value, int precision, std::string_view separator)
{
    return WriteRounded(Truncated(value, precision), precision, separator);
}

std::string ShortValue(const Surd& value, int precision, std::string_view separator)
{
    if (IsRational(value)) {
        const Rational rational = RationalValue(value);
        const std::optional<unsigned long> places = DecimalPlaces(rational);
        // The exact form is kept when it fits the precision: at 2, 0,25 is exact, while 0,125 and
        // 1/3 are approximated. A negative precision would turn into a huge unsigned limit here.
        if (places && *places <= static_cast<unsigned long>(precision))
            return NumberText(rational, separator);
    }
    return ApproximateText(value, precision, separator);
}

std::string Parenthesized(const std::string& text)
{
    // The start of the text alone is examined, so a sum such as 1 + √2 passes unchanged.
    return text.starts_with(minusSign) || text.starts_with("≈") ? "(" + text + ")" : text;
}

std::string Grouped(const std::string& text, std::string_view separator)
{
    std::string rest = text;
    // The separator is erased from a copy used for the test; the text returned keeps it, so 2,5
    // counts as plain. An empty separator has to end the loop, since it would be found at 0
    // forever with nothing erased.
    for (std::size_t at = rest.find(separator); !separator.empty() && at != std::string::npos;
         at = rest.find(separator))
        rest.erase(at, separator.size());
    const bool plain = !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos;
    return plain ? text : "(" + text + ")";
}

} // namespace quadratic
