#include "notation.h"

#include <algorithm>

namespace quadratic {

namespace {

    // A long number is written as its first digits and what they leave out, when that is
    // short: 10⁴⁰⁰ − 4, 2,5·10³⁹⁹ − 1.
    constexpr std::size_t headDigits = 6;

    // The integer without its trailing zeros, and how many there were.
    std::pair<Integer, long long> WithoutZeros(const Integer& value)
    {
        if (value == 0)
            return { 0, 0 };
        Integer rest;
        const Integer ten = 10;
        const mp_bitcnt_t zeros = mpz_remove(rest.get_mpz_t(), value.get_mpz_t(), ten.get_mpz_t());
        return { rest, static_cast<long long>(zeros) };
    }

    // ±digits·10^exponent as its first headDigits digits and what they leave out, when that
    // is short; only these few digits are ever turned into text: the number may have
    // thousands.
    std::optional<std::string> CompactText(
        bool negative, const Integer& digits, long long exponent, std::string_view separator)
    {
        const std::size_t length = mpz_sizeinbase(digits.get_mpz_t(), 10);
        if (length <= headDigits)
            return std::nullopt;
        const auto shift = static_cast<unsigned long>(length - headDigits);
        const Integer scale = PowerOfTen(shift);
        Integer head;
        mpz_fdiv_q(head.get_mpz_t(), Integer(2 * digits + scale).get_mpz_t(),
            Integer(2 * scale).get_mpz_t());
        const Integer rest = digits - head * scale;
        const auto [restDigits, restZeros] = WithoutZeros(Integer(abs(rest)));
        if (rest == 0 || mpz_sizeinbase(restDigits.get_mpz_t(), 10) > headDigits)
            return std::nullopt;
        const bool subtract = (rest < 0) != negative;
        const std::string sign
            = subtract ? std::string(" ").append(minusSign).append(" ") : std::string(" + ");
        return WriteExact({ negative, head.get_str(), exponent + static_cast<long long>(shift) },
                   separator)
            + sign + WriteExact({ false, restDigits.get_str(), exponent + restZeros }, separator);
    }

    // The first digits of a number too long to write, after "≈".
    std::string FirstDigitsText(
        bool negative, const Integer& digits, long long exponent, std::string_view separator)
    {
        const std::size_t length = mpz_sizeinbase(digits.get_mpz_t(), 10);
        const auto shift = static_cast<unsigned long>(length - headDigits);
        const Integer scale = PowerOfTen(shift);
        Integer head;
        mpz_fdiv_q(head.get_mpz_t(), Integer(2 * digits + scale).get_mpz_t(),
            Integer(2 * scale).get_mpz_t());
        const Decimal first { negative, head.get_str(), exponent + static_cast<long long>(shift) };
        return "≈ "
            + (FitsFixedForm(first) ? WriteExact(first, separator)
                                    : WriteStandardForm(first, separator));
    }

    // A finite decimal: digit by digit when that fits a line, else as 10⁴⁰⁰ − 4, as
    // 1,5·10³⁰, or by its first digits.
    std::string DecimalText(const Rational& value, std::string_view separator)
    {
        const unsigned long places = DecimalPlaces(value).value_or(0);
        const Integer scaled = abs(value.get_num()) * PowerOfTen(places) / value.get_den();
        const auto [digits, zeros] = WithoutZeros(scaled);
        const long long exponent = zeros - static_cast<long long>(places);
        const bool negative = value < 0;
        if (mpz_sizeinbase(digits.get_mpz_t(), 10) <= maxWrittenDigits + 1) {
            const Decimal decimal { negative, digits == 0 ? "" : digits.get_str(), exponent };
            if (!IsLong(decimal)) {
                const std::string text = WriteExact(decimal, separator);
                if (FitsFixedForm(decimal))
                    return text;
                // The shorter of 1,23456789·10³⁸ and 10⁴⁰ − 10000000000.
                const auto compact = CompactText(negative, digits, exponent, separator);
                return compact && compact->size() < text.size() ? *compact : text;
            }
        }
        if (auto compact = CompactText(negative, digits, exponent, separator))
            return *compact;
        return FirstDigitsText(negative, digits, exponent, separator);
    }

    // Parentheses around a sum only: a numerator "10³⁹⁰" or "5·10³⁸⁹" needs none.
    std::string SumGrouped(const std::string& text)
    {
        return text.find(' ') == std::string::npos ? text : "(" + text + ")";
    }

    // Parentheses around a denominator that is a product or a sum: "/(2·10⁴⁰⁰)", "/10²⁰⁰".
    std::string DenominatorGrouped(const std::string& text)
    {
        const bool compound
            = text.find(' ') != std::string::npos || text.find("·") != std::string::npos;
        return compound ? "(" + text + ")" : text;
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
        const bool compound = number.find_first_of(" /") != std::string::npos;
        if (compound && (!variable.empty() || !leading))
            number = "(" + number + ")";
        std::string text = magnitude == 1 && !variable.empty() ? std::string(variable)
                                                               : number + std::string(variable);
        const std::string minus(minusSign);
        if (leading)
            return (coefficient < 0 ? minus : "") + text;
        return (coefficient < 0 ? " " + minus + " " : " + ") + text;
    }

} // namespace

std::string NumberText(const Rational& value, std::string_view separator)
{
    if (DecimalPlaces(value))
        return DecimalText(value, separator);
    return FractionText(value, separator);
}

std::string FractionText(const Rational& value, std::string_view separator)
{
    const std::string numerator = IntegerText(abs(value.get_num()), separator);
    const std::string sign = value < 0 ? std::string(minusSign) : "";
    if (value.get_den() == 1)
        return sign + numerator;
    return sign + SumGrouped(numerator) + "/"
        + DenominatorGrouped(IntegerText(value.get_den(), separator));
}

std::string SurdText(const Surd& value, std::string_view separator, bool plusMinus)
{
    if (IsRational(value))
        return (plusMinus ? "±" : "") + NumberText(RationalValue(value), separator);
    const auto [whole, numerator, denominator] = OverCommonDenominator(value);
    const Integer magnitude = abs(numerator);
    std::string radical = "√" + Grouped(IntegerText(value.radicand, separator), separator);
    if (magnitude != 1) {
        const std::string factor = IntegerText(magnitude, separator);
        const bool plain = Grouped(factor, separator) == factor;
        const bool sum = factor.find(' ') != std::string::npos;
        radical = plain ? factor + radical : (sum ? "(" + factor + ")" : factor) + "·" + radical;
    }
    const std::string minus(minusSign);
    const std::string sign = plusMinus ? "±" : numerator < 0 ? minus : "+";
    const std::string over
        = std::string("/").append(DenominatorGrouped(IntegerText(denominator, separator)));
    if (whole == 0) {
        const std::string text = (plusMinus || numerator < 0 ? sign : "") + radical;
        return denominator == 1 ? text : text + over;
    }
    const std::string text = IntegerText(whole, separator) + " " + sign + " " + radical;
    return denominator == 1 ? text : "(" + text + ")" + over;
}

std::string ComplexText(
    const Rational& real, const Surd& imaginary, std::string_view sign, std::string_view separator)
{
    const std::string magnitude = SurdText(imaginary, separator);
    std::string imaginaryPart;
    if (magnitude == "1")
        imaginaryPart = "i";
    else if (magnitude.find_first_not_of("0123456789") == std::string::npos)
        imaginaryPart = magnitude + "i";
    else if (magnitude.find_first_of(" /") == std::string::npos)
        imaginaryPart = magnitude + "·i";
    else
        imaginaryPart = "(" + magnitude + ")·i";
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
        if (places && *places <= static_cast<unsigned long>(precision))
            return NumberText(rational, separator);
    }
    return ApproximateText(value, precision, separator);
}

std::string Parenthesized(const std::string& text)
{
    return text.starts_with(minusSign) || text.starts_with("≈") ? "(" + text + ")" : text;
}

std::string Grouped(const std::string& text, std::string_view separator)
{
    std::string rest = text;
    for (std::size_t at = rest.find(separator); !separator.empty() && at != std::string::npos;
         at = rest.find(separator))
        rest.erase(at, separator.size());
    const bool plain = !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos;
    return plain ? text : "(" + text + ")";
}

} // namespace quadratic
