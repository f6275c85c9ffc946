/*
 * Turns an integer factorisation into the product a pupil writes. FactoredText settles the sign,
 * the number in front and the divisor, and FactorText supplies each factor, so a bracket or power
 * is decided factor by factor.
 */
#include "factored_text.h"

#include "notation.h"
#include "reduction_notebook.h"

namespace quadratic {

namespace {

    std::string FactorText(const Polynomial& factor, int multiplicity, std::string_view separator)
    {
        std::string text = WritePolynomial(factor, true, separator);
        if (factor.TermCount() > 1)
            text = "(" + text + ")";
        if (multiplicity > 1)
            text += Superscript(multiplicity);
        return text;
    }

} // namespace

std::string FactoredText(const IntegerFactors& factored, std::string_view separator)
{
    if (factored.factors.empty())
        return NumberText(factored.content, separator);
    const auto& [first, count] = factored.factors.front();
    // A lone factor needs no brackets when nothing stands before, after or above it: "x² + 1", but
    // "(x − 3)²".
    if (factored.content == 1 && factored.factors.size() == 1 && count == 1)
        return WritePolynomial(first, true, separator);
    std::string factors;
    for (const auto& [factor, multiplicity] : factored.factors)
        factors += FactorText(factor, multiplicity, separator);
    // A fraction before brackets would read as a fraction of them: (2x − 1)/2, not 1/2(2x − 1).
    const Integer numerator = factored.content.get_num();
    const std::string sign = numerator < 0 ? std::string(minusSign) : "";
    const Integer magnitude = abs(numerator);
    // A magnitude of one is dropped, as factors is never empty here: content −1/2 with x − 3 gives
    // "−(x − 3)/2".
    std::string text = sign + (magnitude == 1 ? "" : magnitude.get_str()) + factors;
    if (factored.content.get_den() != 1) {
        text += '/';
        text += factored.content.get_den().get_str();
    }
    return text;
}

} // namespace quadratic
