#include "algebra_text.h"

namespace quadratic {

std::string AlgebraText(const Rational& value) { return value.get_str(); }

std::string AlgebraText(const Surd& value)
{
    if (IsRational(value))
        return AlgebraText(RationalValue(value));
    const auto [whole, numerator, denominator] = OverCommonDenominator(value);
    const Integer magnitude = abs(numerator);
    std::string radical = "sqrt(" + value.radicand.get_str() + ")";
    if (magnitude != 1)
        radical = magnitude.get_str() + "*" + radical;
    const std::string sign = numerator < 0 ? "-" : "+";
    if (whole == 0) {
        const std::string text = (numerator < 0 ? "-" : "") + radical;
        return denominator == 1 ? text : text + "/" + denominator.get_str();
    }
    const std::string text = whole.get_str() + sign + radical;
    return denominator == 1 ? text : "(" + text + ")/" + denominator.get_str();
}

std::string AlgebraComplex(const Rational& real, const Surd& imaginary, int sign)
{
    const std::string magnitude = AlgebraText(imaginary);
    const std::string imaginaryPart = magnitude == "1" ? "I" : magnitude + "*I";
    if (real == 0)
        return (sign < 0 ? "-" : "") + imaginaryPart;
    return AlgebraText(real) + (sign < 0 ? "-" : "+") + imaginaryPart;
}

} // namespace quadratic
