#include "root_text.h"

#include "algebra_text.h"
#include "notation.h"

namespace quadratic {

namespace {

    // At exactly `precision` places, or, `significant`, by the first digits of a value that
    // rounds to zero, as a graph labels it.
    std::string Rounded(
        const Root& root, int precision, std::string_view separator, bool significant)
    {
        if (!root.nested)
            return significant ? SignificantText(root.value, precision, separator)
                               : ApproximateText(root.value, precision, separator);
        // ⌊√t·10ᵏ⌋ = ⌊√⌊t·10²ᵏ⌋⌋: the digits of t cut at an even place give those of its root.
        Decimal square = Truncated(root.value, 2 * precision + 4);
        Integer digits(square.digits.empty() ? "0" : square.digits);
        long long exponent = square.exponent;
        if (exponent % 2 != 0) {
            digits /= 10;
            ++exponent;
        }
        const Integer rootDigits = sqrt(digits);
        const Decimal value { root.sign < 0, rootDigits == 0 ? "" : rootDigits.get_str(),
            exponent / 2 };
        return significant ? WriteRounded(value, precision, separator)
                           : WriteAtPlaces(value, precision, separator);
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
    if (!root.nested && IsRational(root.value))
        return RootText(root, separator);
    return RootText(root, separator) + " ≈ " + Rounded(root, precision, separator, false);
}

std::string ShortRootText(const Root& root, int precision, std::string_view separator)
{
    return root.nested ? Rounded(root, precision, separator, true)
                       : ShortValue(root.value, precision, separator);
}

} // namespace quadratic
