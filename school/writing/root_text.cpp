/*
 * Turns a root into the strings that a solution, an answer, a graph and a computer-algebra system
 * show. RootText and RootAlgebraText write the exact value. AnswerText and GraphLabel decide
 * whether that is enough or a rounded value is needed, which Rounded then supplies for both. The
 * point and asymptote labels are built on GraphLabel, so a change to its limits shows in them too.
 */
#include "root_text.h"

#include "algebra_text.h"
#include "notation.h"

#include <algorithm>

namespace quadratic {

namespace {

    // Trailing zeros do not count: "2500" has 2 significant digits. An empty string, or one of
    // zeros alone, gives 0.
    std::size_t SignificantDigits(const Decimal& value)
    {
        const std::size_t last = value.digits.find_last_not_of('0');
        return last == std::string::npos ? 0 : last + 1;
    }

    // The characters of UTF-8 text: the bytes that start one.
    std::size_t Characters(std::string_view text)
    {
        // A continuation byte has the bits 10xxxxxx, which the mask picks out. "−2√3" is 8 bytes
        // but 4 characters, and the label limits are meant for the latter.
        return static_cast<std::size_t>(std::count_if(text.begin(), text.end(),
            [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
    }

    // At exactly `precision` places, as the roots and «Ответ» are rounded.
    std::string Rounded(const Root& root, int precision, std::string_view separator)
    {
        if (!root.nested)
            return ApproximateText(root.value, precision, separator);
        // ⌊√t·10ᵏ⌋ = ⌊√⌊t·10²ᵏ⌋⌋: the digits of t cut at an even place give those of its root.
        Decimal square = Truncated(root.value, 2 * precision + 4);
        Integer digits(square.digits.empty() ? "0" : square.digits);
        // The value is digits·10^exponent, and its root halves the exponent, which must therefore
        // be even. For 12345·10⁻³ the last digit goes: 1234·10⁻², whose root is 35·10⁻¹. Testing
        // != 0 also catches negative odd exponents, whose remainder is −1.
        long long exponent = square.exponent;
        if (exponent % 2 != 0) {
            digits /= 10;
            ++exponent;
        }
        const Integer rootDigits = sqrt(digits);
        const Decimal value { root.sign < 0, rootDigits == 0 ? "" : rootDigits.get_str(),
            exponent / 2 };
        return WriteAtPlaces(value, precision, separator);
    }

} // namespace

std::string RootText(const Root& root, std::string_view separator)
{
    if (root.nested)
        return (root.sign < 0 ? std::string(minusSign) : "") + "√("
            + SurdText(root.value, separator) + ")";
    if (IsRational(root.value))
        return NumberText(RationalValue(root.value), separator);
    return SurdText(root.value, separator);
}

std::string RootAlgebraText(const Root& root)
{
    if (!root.nested)
        return AlgebraText(root.value);
    std::string text = root.sign < 0 ? "-sqrt(" : "sqrt(";
    text += AlgebraText(root.value);
    text += ')';
    return text;
}

std::string AnswerText(const Root& root, int precision, std::string_view separator)
{
    // For a nested root IsRational would speak of the number under the radical, not of the root,
    // so nested is tested first.
    if (!root.nested && IsRational(root.value))
        return RootText(root, separator);
    return RootText(root, separator) + " ≈ " + Rounded(root, precision, separator);
}

std::string GraphLabel(const Root& root, int precision, std::string_view separator)
{
    if (!root.nested && IsRational(root.value)) {
        const Rational value = RationalValue(root.value);
        const WrittenNumber written = WriteNumber(value, separator);
        if (written.approximation == Approximation::None) {
            if (const std::optional<unsigned long> places = DecimalPlaces(value)) {
                // Either condition suffices. 1/1024 = 0,0009765625 at 2 has 10 places and 7
                // significant digits, so it fails both and is rounded. The cast needs a precision
                // that is not negative.
                if (*places <= static_cast<unsigned long>(precision)
                    || SignificantDigits(DecimalOf(value)) <= labelDigits)
                    return written.text;
            } else if (Characters(written.text) <= labelLength) {
                return written.text;
            }
        }
    } else {
        const std::string exact = RootText(root, separator);
        if (Characters(exact) <= irrationalLabelLength)
            return exact;
    }
    return "≈ " + Rounded(root, precision, separator);
}

std::string GraphPointLabel(const Root& x, const Root& y, int precision, std::string_view separator)
{
    // Appended, not "(" + …: GCC 12 warns falsely of overlapping copies in that operator+.
    return std::string("(")
        .append(GraphLabel(x, precision, separator))
        .append("; ")
        .append(GraphLabel(y, precision, separator))
        .append(")");
}

std::string GraphPointLabel(const Root& x, long double y, int precision, std::string_view separator)
{
    return std::string("(")
        .append(GraphLabel(x, precision, separator))
        .append("; ≈ ")
        .append(WriteDecimal(y, precision, separator))
        .append(")");
}

std::string AsymptoteLabel(const Root& x, int precision, std::string_view separator)
{
    return "x = " + GraphLabel(x, precision, separator);
}

} // namespace quadratic
