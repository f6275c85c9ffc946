#include "equation_reader.h"

#include "extended.h"

#include <algorithm>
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

    // An exponent beyond this is held here; see DecimalNumber.
    constexpr long long exponentLimit = 1'000'000'000'000LL;

    // A term outside the double range in a number so far out that the extended
    // format cannot hold it either: only the direction of the miss matters then.
    long double BeyondExtendedRange(const DecimalNumber& number)
    {
        // The decimal exponent of the mantissa's leading digit, plus one.
        long long magnitude = 0;
        if (const auto first = number.integer.find_first_not_of('0');
            first != std::string_view::npos)
            magnitude = static_cast<long long>(number.integer.size() - first);
        else if (const auto first = number.fraction.find_first_not_of('0');
                 first != std::string_view::npos)
            magnitude = -static_cast<long long>(first);
        else
            return number.negative ? -0.0L : 0.0L;
        magnitude += number.exponent;
        // The largest extended value still lies beyond the double range, so storing
        // it reports the overflow; a tiny value underflows silently to zero.
        const long double away = magnitude > 0 ? std::numeric_limits<long double>::max() : 0.0L;
        return number.negative ? -away : away;
    }

    std::size_t SkipDigits(std::string_view text, std::size_t i)
    {
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        return i;
    }

    // The decimal conversion of one term: the exact decimal is rounded to extended
    // precision and then stored as a double. Returns nothing for a text that is no number.
    std::optional<double> ConvertTerm(std::string_view term)
    {
        const std::optional<DecimalNumber> number = ScanDecimal(term);
        if (!number)
            return std::nullopt;

        // from_chars rounds the exact decimal correctly to the extended format and does
        // not look at the process locale; it wants no '+' and a '.' for the point, so
        // only a number written with the comma is copied.
        std::string_view text = number->unsignedText;
        std::string withPoint;
        if (const std::size_t point = number->integer.size();
            point < text.size() && text[point] == ',') {
            withPoint = text;
            withPoint[point] = '.';
            text = withPoint;
        }
        long double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc::result_out_of_range)
            value = BeyondExtendedRange(*number);
        else if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        else if (number->negative)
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

    bool StartsWithSign(std::string_view term) { return !term.empty() && IsSign(term.front()); }

} // namespace

std::optional<DecimalNumber> ScanDecimal(std::string_view term)
{
    std::size_t i = term.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return std::nullopt;
    DecimalNumber number;
    if (IsSign(term[i])) {
        number.negative = term[i] == '-';
        ++i;
    }
    const std::size_t integerStart = i;
    i = SkipDigits(term, i);
    if (i == integerStart)
        return std::nullopt;
    number.unsignedText = term.substr(integerStart);
    number.integer = term.substr(integerStart, i - integerStart);
    if (i < term.size() && (term[i] == '.' || term[i] == ',')) {
        const std::size_t fractionStart = ++i;
        i = SkipDigits(term, i);
        if (i == fractionStart)
            return std::nullopt;
        number.fraction = term.substr(fractionStart, i - fractionStart);
    }
    if (i < term.size() && (term[i] == 'E' || term[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < term.size() && IsSign(term[i]))
            negativeExponent = term[i++] == '-';
        const std::size_t exponentDigits = i;
        long long exponent = 0;
        for (; i < term.size() && IsDigit(term[i]); ++i)
            exponent = std::min(exponent * 10 + (term[i] - '0'), exponentLimit);
        if (i == exponentDigits)
            return std::nullopt;
        number.exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != term.size())
        return std::nullopt;
    return number;
}

std::string_view EquationTextFromUtf8(std::string_view utf8, std::string& buffer)
{
    const auto outsideAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    if (std::none_of(utf8.begin(), utf8.end(), outsideAscii))
        return utf8;
    buffer.clear();
    bool inSequence = false;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            buffer += c;
            inSequence = false;
        } else if (byte >= 0xC0 || !inSequence) {
            // A lead byte, or a stray continuation byte, starts a character.
            buffer += '\x80';
            inSequence = byte >= 0xC0;
        }
    }
    return buffer;
}

std::optional<EquationTerms> CutEquation(std::string_view text)
{
    // The text is scanned for its markers, not parsed: the last "x^2", then the last
    // "x" after it, then the last "=", which is always the one of the final "=0".
    const std::size_t length = text.size();
    if (length < 7 || !text.ends_with("=0"))
        return std::nullopt;
    const std::size_t quadratic = text.rfind("x^2");
    if (quadratic == std::string_view::npos)
        return std::nullopt;

    EquationTerms terms;
    terms.a = text.substr(0, quadratic);
    const std::size_t afterSquare = quadratic + 3;
    const std::string_view middle = text.substr(afterSquare, length - 2 - afterSquare);
    const std::size_t linear = middle.rfind('x');
    // After "+0x" the constant term starts behind that "x" as well, so that
    // x^2+0x+5=0 reads c = 5 like any other equation with a linear term.
    std::size_t constantStart = afterSquare;
    if (linear != std::string_view::npos) {
        terms.b = middle.substr(0, linear);
        constantStart += linear + 1;
    }
    // An earlier "=" stays inside the constant term and makes it no number.
    terms.c = text.substr(constantStart, length - 2 - constantStart);
    return terms;
}

bool ReadEquation(std::string_view text, Coefficients& coefficients)
{
    const std::optional<EquationTerms> terms = CutEquation(text);
    if (!terms)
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

    coefficients.a = take(ConvertLeadingTerm(terms->a));
    // A linear coefficient other than zero needs its sign, also the 1 of an empty term
    // as in "x^2x".
    coefficients.b = terms->b ? take(ConvertLeadingTerm(*terms->b)) : 0.0;
    if (coefficients.b != 0 && !StartsWithSign(*terms->b))
        valid = false;
    coefficients.c = terms->c.empty() ? 0.0 : take(ConvertTerm(terms->c));
    if (coefficients.c != 0 && !StartsWithSign(terms->c))
        valid = false;

    const char beforeEquals = text[text.size() - 3];
    if (IsSign(beforeEquals) || beforeEquals == '^' || beforeEquals == ',')
        valid = false;

    return valid;
}

} // namespace quadratic
