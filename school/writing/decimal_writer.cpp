#include "decimal_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quadratic {

namespace {

    // A fixed-point number with more zeros than this around its digits reads better as a power
    // of ten: 0,000…0015 is hard to count.
    constexpr long long maxPadding = 20;

    // Rounded values with this many digits before the separator are written as d,d·10ⁿ.
    constexpr long long maxIntegerDigits = 10;

    // A value that rounds to zero is still written with its zeros down to 0,001.
    constexpr long long minFixedPlace = -3;

    // Digits of a long double that fix its value: 64 binary digits need 20 decimal ones.
    constexpr int longDoubleDigits = 21;

    // Strips trailing zeros into the exponent and makes a zero canonical.
    Decimal Normalized(Decimal value)
    {
        const std::size_t last = value.digits.find_last_not_of('0');
        if (last == std::string::npos)
            return {};
        value.exponent += static_cast<long long>(value.digits.size() - last - 1);
        value.digits.resize(last + 1);
        return value;
    }

    // The place of the leading digit: 2 for 123, −3 for 0,00123.
    long long LeadingPlace(const Decimal& value)
    {
        return static_cast<long long>(value.digits.size()) - 1 + value.exponent;
    }

    // `value` rounded to a multiple of 10^−places, a dropped 5 away from zero.
    Decimal RoundedAt(const Decimal& value, long long places)
    {
        const auto length = static_cast<long long>(value.digits.size());
        const long long dropped = -places - value.exponent;
        if (dropped <= 0 || value.digits.empty())
            return value;
        if (dropped > length)
            return {};
        std::string kept = value.digits.substr(0, static_cast<std::size_t>(length - dropped));
        if (value.digits[static_cast<std::size_t>(length - dropped)] >= '5') {
            auto digit = kept.rbegin();
            for (; digit != kept.rend() && *digit == '9'; ++digit)
                *digit = '0';
            if (digit == kept.rend())
                kept.insert(kept.begin(), '1');
            else
                ++*digit;
        }
        return Normalized({ value.negative, kept, -places });
    }

    std::string Sign(const Decimal& value)
    {
        return value.negative && !value.digits.empty() ? std::string(minusSign) : "";
    }

    // d,ddd·10ⁿ with the digits as they stand; an exact power of ten as "10ⁿ" alone, a rounded
    // one as "1·10ⁿ", which says that the digits after the 1 were dropped.
    std::string StandardForm(const Decimal& value, std::string_view separator, bool rounded)
    {
        const std::string power = "10" + Superscript(LeadingPlace(value));
        if (value.digits == "1" && !rounded)
            return Sign(value) + power;
        std::string mantissa = value.digits.substr(0, 1);
        if (value.digits.size() > 1)
            mantissa += std::string(separator) + value.digits.substr(1);
        return Sign(value) + mantissa + "·" + power;
    }

    // The digits with `places` digits after the separator (at least those of the value).
    std::string FixedForm(const Decimal& value, long long places, std::string_view separator)
    {
        if (value.digits.empty()) {
            std::string zero = "0";
            if (places > 0)
                zero.append(separator).append(static_cast<std::size_t>(places), '0');
            return zero;
        }
        const long long shown = std::max(places, -value.exponent);
        // All digits down to the place 10^−shown, with zeros where the value has none.
        std::string text
            = value.digits + std::string(static_cast<std::size_t>(value.exponent + shown), '0');
        const auto total = static_cast<long long>(text.size());
        if (total <= shown)
            text.insert(0, static_cast<std::size_t>(shown - total + 1), '0');
        if (shown > 0)
            text.insert(text.size() - static_cast<std::size_t>(shown), separator);
        return Sign(value) + text;
    }

    Decimal DecimalOf(long double value)
    {
        std::array<char, 64> buffer {};
        std::snprintf(
            buffer.data(), buffer.size(), "%.*Le", longDoubleDigits - 1, std::fabs(value));
        // d.dddd…e±x
        const std::string text = buffer.data();
        const std::size_t e = text.find('e');
        std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
        const long long exponent = std::atoll(text.c_str() + e + 1);
        return Normalized(
            { std::signbit(value), digits, exponent - static_cast<long long>(digits.size()) + 1 });
    }

} // namespace

std::string Superscript(long long exponent)
{
    static const std::array<std::string_view, 10> digits
        = { "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹" };
    std::string text = exponent < 0 ? "⁻" : "";
    for (const char digit : std::to_string(exponent < 0 ? -exponent : exponent))
        text += digits[static_cast<std::size_t>(digit - '0')];
    return text;
}

bool IsLong(const Decimal& value) { return Normalized(value).digits.size() > maxWrittenDigits; }

bool FitsFixedForm(const Decimal& number)
{
    const Decimal value = Normalized(number);
    const auto length = static_cast<long long>(value.digits.size());
    const long long padding
        = value.exponent >= 0 ? value.exponent : std::max(-value.exponent - length, 0LL);
    // The digits of the fixed form, zeros included: 1300 has four, 0,005 has four.
    const long long fixedDigits
        = value.exponent >= 0 ? length + value.exponent : std::max(length, 1 - value.exponent);
    return padding <= maxPadding && fixedDigits <= static_cast<long long>(maxWrittenDigits);
}

std::string WriteExact(const Decimal& number, std::string_view separator)
{
    const Decimal value = Normalized(number);
    if (IsLong(value))
        return StandardForm(RoundedAt(value, 5 - LeadingPlace(value)), separator, true);
    if (!FitsFixedForm(value))
        return StandardForm(value, separator, false);
    return FixedForm(value, 0, separator);
}

std::string WriteAtPlaces(const Decimal& number, int places, std::string_view separator)
{
    places = std::clamp(places, 0, 6);
    const Decimal value = Normalized(number);
    const Decimal rounded = RoundedAt(value, places);
    if (rounded.digits.empty() || LeadingPlace(rounded) < maxIntegerDigits)
        return FixedForm(rounded, places, separator);
    // The mantissa keeps as many digits after its separator as asked, two at least.
    const long long significant = std::max(places, 2);
    return StandardForm(RoundedAt(value, significant - LeadingPlace(value)), separator, true);
}

std::string WriteRounded(const Decimal& number, int places, std::string_view separator)
{
    places = std::clamp(places, 0, 6);
    const Decimal value = Normalized(number);
    if (value.digits.empty() || !RoundedAt(value, places).digits.empty())
        return WriteAtPlaces(value, places, separator);
    const Decimal mantissa = RoundedAt(value, std::max(places, 2) - LeadingPlace(value));
    // A small value near the separator reads better with its zeros: 0,4 rather than 4·10⁻¹.
    if (LeadingPlace(mantissa) >= minFixedPlace)
        return FixedForm(mantissa, 0, separator);
    return StandardForm(mantissa, separator, true);
}

std::string WriteLeadingDigits(const Decimal& number, std::string_view separator)
{
    const Decimal value = Normalized(number);
    if (value.digits.empty())
        return "0";
    const Decimal rounded = RoundedAt(value, 5 - LeadingPlace(value));
    // Zeros after the first digits would read as digits of the value: 1,27324·10¹², not
    // 1273240000000.
    if (rounded.exponent <= 0 && FitsFixedForm(rounded))
        return FixedForm(rounded, 0, separator);
    return StandardForm(rounded, separator, true);
}

std::string WriteStandardForm(const Decimal& value, std::string_view separator)
{
    return StandardForm(Normalized(value), separator, true);
}

std::string WriteDecimal(long double value, int digits, std::string_view separator)
{
    if (!std::isfinite(value))
        return {};
    return WriteRounded(DecimalOf(value), digits, separator);
}

} // namespace quadratic
