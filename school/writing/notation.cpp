/*
 * Turns exact rationals, surds, complex numbers and polynomials into notebook text. Integers and
 * finite decimals go through DecimalText, which picks a notation that fits a line and tags it with
 * a kind, a sign flag and an approximation. Larger forms are built from these tagged pieces:
 * Factor, Term, Grouped, Numerator and Denominator read kind and sign to decide on brackets, while
 * Starting and Within carry the approximation up for Chain, which chooses between "=" and "≈".
 */
#include "notation.h"

#include <algorithm>
#include <initializer_list>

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
        // mpz_sizeinbase can report one digit too many in base ten. The head then keeps one digit
        // fewer, but the sum stays exact, because rest is taken from the head actually chosen.
        const std::size_t length = mpz_sizeinbase(digits.get_mpz_t(), 10);
        if (length <= headDigits)
            return std::nullopt;
        const auto shift = static_cast<unsigned long>(length - headDigits);
        const Integer scale = PowerOfTen(shift);
        Integer head;
        // The floor of (2·digits + scale)/(2·scale) is digits/scale rounded to the nearest
        // integer, halves up. For 10⁴⁰⁰ − 4 the head rounds up to the power of ten itself and rest
        // is −4; plain truncation would leave a rest of hundreds of digits.
        mpz_fdiv_q(head.get_mpz_t(), Integer(2 * digits + scale).get_mpz_t(),
            Integer(2 * scale).get_mpz_t());
        const Integer rest = digits - head * scale;
        const auto [restDigits, restZeros] = WithoutZeros(Integer(abs(rest)));
        if (rest == 0 || mpz_sizeinbase(restDigits.get_mpz_t(), 10) > headDigits)
            return std::nullopt;
        // rest belongs to the absolute value, so a minus in front of the number flips its sign:
        // 10⁴⁰⁰ − 4 has rest −4 and subtracts, while its negative is written −10⁴⁰⁰ + 4.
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
        // The subtraction is unsigned, so digits must have more than headDigits digits, as the
        // long numbers DecimalText sends here do.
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
    WrittenNumber DecimalText(const Rational& value, std::string_view separator)
    {
        const unsigned long places = DecimalPlaces(value).value_or(0);
        // Multiplying by the power of ten first makes the division exact, since callers pass only
        // finite decimals: 5/2 has one place and gives 50/2 = 25, exponent −1. The sign is kept
        // apart in negative.
        const Integer scaled = abs(value.get_num()) * PowerOfTen(places) / value.get_den();
        const auto [digits, zeros] = WithoutZeros(scaled);
        const long long exponent = zeros - static_cast<long long>(places);
        const bool negative = value < 0;
        // The extra one allows for mpz_sizeinbase counting a digit too many; IsLong then decides.
        // Longer numbers skip this branch, so thousands of digits are never turned into text.
        if (mpz_sizeinbase(digits.get_mpz_t(), 10) <= maxWrittenDigits + 1) {
            const Decimal decimal { negative, digits == 0 ? "" : digits.get_str(), exponent };
            if (!IsLong(decimal)) {
                const std::string text = WriteExact(decimal, separator);
                if (FitsFixedForm(decimal))
                    return { text, NumberKind::Digits, negative };
                // The shorter of 1,23456789·10³⁸ and 10⁴⁰ − 10000000000.
                const auto compact = CompactText(negative, digits, exponent, separator);
                if (compact && compact->size() < text.size())
                    return { *compact, NumberKind::Sum, negative };
                // The standard form writes the digit 1 alone as the power of ten alone.
                return { text, digits == 1 ? NumberKind::Power : NumberKind::Product, negative };
            }
        }
        if (auto compact = CompactText(negative, digits, exponent, separator))
            return { *compact, NumberKind::Sum, negative };
        // sign is false even for a negative number, because the text starts with "≈"; the kind
        // Approximate alone makes each bracket rule enclose it.
        return { FirstDigitsText(negative, digits, exponent, separator), NumberKind::Approximate,
            false, Approximation::Leading };
    }

    WrittenNumber IntegerText(const Integer& value, std::string_view separator)
    {
        return DecimalText(Rational(value), separator);
    }

    std::string Bracketed(const WrittenNumber& number, bool needed)
    {
        return needed ? "(" + number.text + ")" : number.text;
    }

    bool IsAny(const WrittenNumber& number, std::initializer_list<NumberKind> kinds)
    {
        return std::find(kinds.begin(), kinds.end(), number.kind) != kinds.end();
    }

    // b·x written after a leading term: " − 7x", " + x"; first in line: "−7x", "x".
    std::string Monomial(const Rational& coefficient, std::string_view variable,
        std::string_view separator, bool leading)
    {
        const Rational magnitude = abs(coefficient);
        const WrittenNumber number = WriteNumber(magnitude, separator);
        std::string text(variable);
        // A coefficient of one vanishes before a variable, but a constant one must be written: "x
        // + 1". A fraction is bracketed by Factor, as in "(5/3)x".
        if (magnitude != 1 || variable.empty())
            text = (variable.empty() && leading ? number.text : Factor(number, true)) + text;
        const std::string minus(minusSign);
        if (leading)
            return (coefficient < 0 ? minus : "") + text;
        return (coefficient < 0 ? " " + minus + " " : " + ") + text;
    }

} // namespace

Approximation Starting(Approximation first, std::initializer_list<Approximation> rest)
{
    return first != Approximation::None ? first : Within(rest);
}

Approximation Within(std::initializer_list<Approximation> parts)
{
    // A part that was Leading comes out as Inside, since its "≈" now stands behind a bracket or an
    // earlier term and can't join the text to a form before it.
    const bool approximate = std::any_of(
        parts.begin(), parts.end(), [](Approximation part) { return part != Approximation::None; });
    return approximate ? Approximation::Inside : Approximation::None;
}

std::string Chain(const Form& first, const std::vector<Form>& forms, bool eachOnce)
{
    std::string text = first.text;
    bool approximate = first.approximation != Approximation::None;
    const Form* last = &first;
    for (const Form& form : forms) {
        if (eachOnce && form.text == last->text)
            continue;
        if (form.approximation == Approximation::Leading)
            text += " " + form.text;
        else
            text += (approximate ? " ≈ " : " = ") + form.text;
        // The flag is never cleared: after a rounded form, "=" would claim an exactness the chain
        // has lost, even if the next form is exact in itself.
        approximate = approximate || form.approximation != Approximation::None;
        last = &form;
    }
    return text;
}

WrittenNumber WriteNumber(const Rational& value, std::string_view separator)
{
    if (DecimalPlaces(value))
        return DecimalText(value, separator);
    const WrittenNumber fraction = WriteFraction(value, separator);
    return { fraction.text, NumberKind::Fraction, value < 0, fraction.approximation };
}

std::string NumberText(const Rational& value, std::string_view separator)
{
    return WriteNumber(value, separator).text;
}

WrittenNumber WriteFraction(const Rational& value, std::string_view separator)
{
    if (value.get_den() == 1)
        return IntegerText(value.get_num(), separator);
    // The absolute value keeps the minus outside the brackets: −(10⁴⁰ + 1)/3 has a Sum above the
    // bar and one sign before it.
    const WrittenNumber above = IntegerText(abs(value.get_num()), separator);
    const WrittenNumber below = IntegerText(value.get_den(), separator);
    const bool negative = value < 0;
    const std::string sign = negative ? std::string(minusSign) : "";
    return { sign + Numerator(above) + "/" + Denominator(below), NumberKind::Fraction, negative,
        Within({ above.approximation, below.approximation }) };
}

std::string FractionText(const Rational& value, std::string_view separator)
{
    return WriteFraction(value, separator).text;
}

WrittenNumber WriteSurd(const Surd& value, std::string_view separator, bool plusMinus)
{
    if (IsRational(value)) {
        const WrittenNumber number = WriteNumber(RationalValue(value), separator);
        if (!plusMinus)
            return number;
        // ±3 and ±(10⁴⁰ − 1) read as a sign times a number.
        return { "±" + Term(number), NumberKind::Product, true, Within({ number.approximation }) };
    }
    // The value is now (whole + numerator·√radicand)/denominator: (9 + √53)/2 gives 9, 1 and 2.
    // The root's sign is taken out of numerator, because WriteRadical expects a positive factor.
    const auto [whole, numerator, denominator] = OverCommonDenominator(value);
    const WrittenNumber radical = WriteRadical(abs(numerator), value.radicand, separator);
    const WrittenNumber below = IntegerText(denominator, separator);
    // Appended, not "/" + …: GCC 12 warns falsely of overlapping copies in that operator+.
    const std::string over = std::string("/").append(Denominator(below));
    const std::string sign = plusMinus ? "±" : numerator < 0 ? std::string(minusSign) : "+";
    if (whole == 0) {
        const bool leadingSign = plusMinus || numerator < 0;
        const std::string text = (leadingSign ? sign : "") + radical.text;
        if (denominator == 1)
            return { text, NumberKind::Product, leadingSign, radical.approximation };
        return { text + over, NumberKind::Fraction, leadingSign,
            Within({ radical.approximation, below.approximation }) };
    }
    const WrittenNumber first = IntegerText(whole, separator);
    const std::string text = first.text + " " + sign + " " + radical.text;
    if (denominator == 1)
        return { text, NumberKind::Sum, first.sign,
            Starting(first.approximation, { radical.approximation }) };
    // The bracket now opens the text, so sign is false even when whole is negative, as in "(−1 +
    // √5)/2".
    return { "(" + text + ")" + over, NumberKind::Fraction, false,
        Within({ first.approximation, radical.approximation, below.approximation }) };
}

std::string SurdText(const Surd& value, std::string_view separator, bool plusMinus)
{
    return WriteSurd(value, separator, plusMinus).text;
}

WrittenNumber WriteRadical(
    const Integer& factor, const Integer& radicand, std::string_view separator)
{
    const WrittenNumber under = IntegerText(radicand, separator);
    const std::string radical = "√" + Grouped(under);
    if (factor == 1)
        return { radical, NumberKind::Product, false, Within({ under.approximation }) };
    const WrittenNumber number = IntegerText(factor, separator);
    const Approximation approximation = Within({ number.approximation, under.approximation });
    // Plain digits stand against the root, as in "6√2"; after a power or a closing bracket the dot
    // keeps the parts apart, as in "10⁴⁰·√2".
    if (number.kind == NumberKind::Digits)
        return { number.text + radical, NumberKind::Product, false, approximation };
    return { Factor(number, true) + "·" + radical, NumberKind::Product, false, approximation };
}

std::string RadicalText(const Integer& factor, const Integer& radicand, std::string_view separator)
{
    return WriteRadical(factor, radicand, separator).text;
}

std::string ComplexText(
    const Rational& real, const Surd& imaginary, std::string_view sign, std::string_view separator)
{
    // Over a common denominator, i before the root: (9 ± i√3)/2, −1 ± 2i, ±i√5.
    const bool rational = IsRational(imaginary);
    const Rational factor = rational ? RationalValue(imaginary) : imaginary.factor;
    // The least common multiple makes both products whole, so get_num below loses nothing: 1/2 and
    // 1/3 give denominator 6, whole 3 and times 2, written "(3 ± 2i)/6".
    const Integer denominator = lcm(real.get_den(), factor.get_den());
    const Integer whole = Rational(real * denominator).get_num();
    const Integer times = Rational(factor * denominator).get_num();
    const WrittenNumber timesText = IntegerText(times, separator);
    std::string imaginaryPart = times == 1     ? "i"
        : timesText.kind == NumberKind::Digits ? timesText.text + "i"
                                               : Factor(timesText, true) + "·i";
    if (!rational)
        imaginaryPart += "√" + Grouped(IntegerText(imaginary.radicand, separator));
    // With no real part the sign opens the text, where "+" is left out; a single product above the
    // bar then needs no brackets either: "±i√3/2".
    const std::string top = whole == 0
        ? (sign == "+" ? "" : std::string(sign)) + imaginaryPart
        : IntegerText(whole, separator).text + " " + std::string(sign) + " " + imaginaryPart;
    if (denominator == 1)
        return top;
    const std::string below = Denominator(IntegerText(denominator, separator));
    return (whole == 0 ? top : "(" + top + ")") + "/" + below;
}

std::string PolynomialText(
    const Rational& a, const Rational& b, const Rational& c, std::string_view separator)
{
    std::string text;
    const std::pair<const Rational*, std::string_view> terms[]
        = { { &a, "x²" }, { &b, "x" }, { &c, "" } };
    // text is empty until the first nonzero term is written, so that term is the leading one
    // whatever its degree; when a, b and c are all zero it stays empty and "0" is returned.
    for (const auto& [coefficient, variable] : terms) {
        if (*coefficient != 0)
            text += Monomial(*coefficient, variable, separator, text.empty());
    }
    return text.empty() ? "0" : text;
}

std::string ApproximateText(const Surd& value, int precision, std::string_view separator)
{
    return WriteAtPlaces(Truncated(value, precision), precision, separator);
}

std::string SignificantText(const Surd& value, int precision, std::string_view separator)
{
    return WriteRounded(Truncated(value, precision), precision, separator);
}

std::string LeadingDigitsText(const Surd& value, std::string_view separator)
{
    return WriteLeadingDigits(Truncated(value, 0), separator);
}

std::string Factor(const WrittenNumber& number, bool first)
{
    // A product or power needs no brackets among factors, since multiplying may be regrouped
    // freely; a sign matters only after a dot: "3·(−9)", but "−9·3".
    return Bracketed(number,
        IsAny(number, { NumberKind::Sum, NumberKind::Fraction, NumberKind::Approximate })
            || (!first && number.sign));
}

std::string Term(const WrittenNumber& number)
{
    // A fraction binds tighter than + and −, so it stands bare; a sum after a minus would change
    // its value without brackets.
    return Bracketed(
        number, IsAny(number, { NumberKind::Sum, NumberKind::Approximate }) || number.sign);
}

std::string Grouped(const WrittenNumber& number)
{
    // A square or root binds tightest, so even a power is bracketed: 10⁴⁰ squared without brackets
    // would show the exponent ⁴⁰².
    return Bracketed(number, number.kind != NumberKind::Digits || number.sign);
}

std::string Numerator(const WrittenNumber& number)
{
    // The sign is not tested, because "−9/2" is the same value whether the minus belongs to the
    // numerator or to the fraction.
    return Bracketed(
        number, IsAny(number, { NumberKind::Sum, NumberKind::Fraction, NumberKind::Approximate }));
}

std::string Denominator(const WrittenNumber& number)
{
    // A product needs brackets here, unlike above the bar: "1/2·10⁴⁰" would read as half of 10⁴⁰.
    // A power stays bare, since the exponent binds before the division.
    return Bracketed(number,
        IsAny(number,
            { NumberKind::Product, NumberKind::Fraction, NumberKind::Sum, NumberKind::Approximate })
            || number.sign);
}

} // namespace quadratic
