#include "equation_reader.h"

#include "extended.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace quadratic {

bool IsEquationKey(int character)
{
    constexpr int backspace = 8;
    return character == backspace || character == '+' || character == ',' || character == '-'
        || (character >= '0' && character <= '9') || character == '=' || character == '^'
        || character == 'x';
}

namespace {

    bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // A term outside the double range in a number so far out that the extended
    // format cannot hold it either: only the direction of the miss matters then.
    // `integer` and `fraction` are the mantissa's digits before and after the point.
    long double BeyondExtendedRange(std::string_view integer, std::string_view fraction,
        std::string_view exponent, bool negative)
    {
        // The decimal exponent of the mantissa's leading digit, plus one.
        long long magnitude = 0;
        if (const auto first = integer.find_first_not_of('0'); first != std::string_view::npos)
            magnitude = static_cast<long long>(integer.size() - first);
        else if (const auto first = fraction.find_first_not_of('0');
                 first != std::string_view::npos)
            magnitude = -static_cast<long long>(first);
        else
            return negative ? -0.0L : 0.0L;
        // The exponent text is at most a sign and digits; saturate instead of overflowing.
        long long e = 0;
        bool eNegative = false;
        for (char c : exponent) {
            if (c == '-')
                eNegative = true;
            else if (IsDigit(c) && e < 1'000'000'000'000LL)
                e = e * 10 + (c - '0');
        }
        magnitude += eNegative ? -e : e;
        // The largest extended value still lies beyond the double range, so storing
        // it reports the overflow; a tiny value underflows silently to zero.
        const long double away = magnitude > 0 ? std::numeric_limits<long double>::max() : 0.0L;
        return negative ? -away : away;
    }

    std::size_t SkipDigits(std::string_view text, std::size_t i)
    {
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        return i;
    }

    // The decimal conversion of one term: optional leading spaces, an optional sign,
    // digits, optionally a point (or the comma a Russian user types) and digits, and
    // optionally an exponent. The exact decimal is rounded to extended precision and
    // then stored as a double. Returns nothing for a text that is not such a number.
    std::optional<double> ConvertTerm(std::string_view term)
    {
        std::size_t i = term.find_first_not_of(' ');
        if (i == std::string_view::npos)
            return std::nullopt;
        bool negative = false;
        if (term[i] == '+' || term[i] == '-') {
            negative = term[i] == '-';
            ++i;
        }
        const std::size_t integerStart = i;
        i = SkipDigits(term, i);
        if (i == integerStart)
            return std::nullopt;
        const std::string_view integer = term.substr(integerStart, i - integerStart);
        std::string_view fraction;
        std::size_t comma = std::string_view::npos;
        if (i < term.size() && (term[i] == '.' || term[i] == ',')) {
            if (term[i] == ',')
                comma = i;
            const std::size_t fractionStart = ++i;
            i = SkipDigits(term, i);
            if (i == fractionStart)
                return std::nullopt;
            fraction = term.substr(fractionStart, i - fractionStart);
        }
        std::string_view exponent;
        if (i < term.size() && (term[i] == 'E' || term[i] == 'e')) {
            const std::size_t exponentStart = ++i;
            if (i < term.size() && (term[i] == '+' || term[i] == '-'))
                ++i;
            const std::size_t exponentDigits = i;
            i = SkipDigits(term, i);
            if (i == exponentDigits)
                return std::nullopt;
            exponent = term.substr(exponentStart, i - exponentStart);
        }
        if (i != term.size())
            return std::nullopt;

        // from_chars rounds the exact decimal correctly to the extended format and does
        // not look at the process locale; it wants no '+' and a '.' for the point, so
        // only a number written with the comma is copied.
        std::string_view number = term.substr(integerStart);
        std::string withPoint;
        if (comma != std::string_view::npos) {
            withPoint = number;
            withPoint[comma - integerStart] = '.';
            number = withPoint;
        }
        long double value = 0;
        const auto [end, error]
            = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error == std::errc::result_out_of_range)
            value = BeyondExtendedRange(integer, fraction, exponent, negative);
        else if (error != std::errc() || end != number.data() + number.size())
            return std::nullopt;
        else if (negative)
            value = -value;
        return StoreDouble(value);
    }

    // The a-term and the b-term may be left without digits: "x^2" and "+x" mean a
    // coefficient of 1, "-x^2" and "-x" one of -1.
    std::optional<double> ConvertLeadingTerm(std::string_view term)
    {
        if (term.empty() || term == "+")
            return 1.0;
        if (term == "-")
            return -1.0;
        return ConvertTerm(term);
    }

    bool IsSign(char c) { return c == '+' || c == '-'; }

} // namespace

bool ReadEquation(std::string_view text, Coefficients& coefficients)
{
    // Positions below are 0-based; the text is scanned for its markers, not parsed:
    // the last "x^2", then the last "x" after it, then the last "=" after that.
    const std::size_t length = text.size();
    if (length < 7 || !text.ends_with("=0"))
        return false;

    const std::size_t quadratic = text.rfind("x^2");
    if (quadratic == std::string_view::npos)
        return false;

    bool valid = true;
    // A term that is no number still lets the reading go on, so that a later term
    // beyond the double range is reported all the same.
    auto take = [&valid](std::optional<double> value) {
        if (!value) {
            valid = false;
            return 0.0;
        }
        return *value;
    };

    coefficients.a = take(ConvertLeadingTerm(text.substr(0, quadratic)));

    // The "x" of the linear term lies between "x^2" and the final "=0".
    const std::size_t afterSquare = quadratic + 3;
    const std::string_view middle = text.substr(afterSquare, length - 2 - afterSquare);
    const std::size_t linearOffset = middle.rfind('x');
    const bool hasLinear = linearOffset != std::string_view::npos;
    coefficients.b = hasLinear ? take(ConvertLeadingTerm(middle.substr(0, linearOffset))) : 0.0;
    if (coefficients.b != 0 && !IsSign(text[afterSquare]))
        valid = false;

    // After "+0x" the constant term starts behind that "x" as well, so that
    // x^2+0x+5=0 reads c = 5 like any other equation with a linear term.
    const std::size_t constantStart = hasLinear ? afterSquare + linearOffset + 1 : afterSquare;
    // The constant term runs up to the last "=", which is always the one of the final
    // "=0"; an earlier "=" stays inside the term and makes it no number.
    const std::string_view constant = text.substr(constantStart, length - 2 - constantStart);
    coefficients.c = constant.empty() ? 0.0 : take(ConvertTerm(constant));
    if (coefficients.c != 0 && !IsSign(text[constantStart]))
        valid = false;

    const char beforeEquals = text[length - 3];
    if (IsSign(beforeEquals) || beforeEquals == '^' || beforeEquals == ',')
        valid = false;

    return valid;
}

} // namespace quadratic
