#include "rational_equation.h"

#include "polynomial_shapes.h"
#include "reduction.h"
#include "writing/decimal_writer.h"
#include "writing/notation.h"
#include "writing/reduction_notebook.h"

#include <algorithm>

namespace quadratic {

namespace {

    // The root of a factor of degree 1.
    Rational RootOf(const Polynomial& linear)
    {
        return -linear.Coefficient(0) / linear.Coefficient(1);
    }

    void AddFactor(IntegerFactors& factored, const Polynomial& factor, int multiplicity)
    {
        for (auto& [known, count] : factored.factors) {
            if (known == factor) {
                count = std::max(count, multiplicity);
                return;
            }
        }
        factored.factors.emplace_back(factor, multiplicity);
    }

    std::string FactorText(const Polynomial& factor, int multiplicity, std::string_view separator)
    {
        const bool lone = factor.TermCount() == 1;
        std::string text = WritePolynomial(factor, false, separator);
        if (!lone)
            text = "(" + text + ")";
        if (multiplicity > 1)
            text += Superscript(multiplicity);
        return text;
    }

    // numerator·(common ÷ denominator) as the pupil writes it after cancelling: 4(x + 2).
    std::string MultipliedTerm(const Polynomial& numerator, const IntegerFactors& own,
        const IntegerFactors& common, std::string_view separator)
    {
        IntegerFactors missing;
        for (const auto& [factor, count] : common.factors) {
            int ownCount = 0;
            for (const auto& [known, knownCount] : own.factors)
                if (known == factor)
                    ownCount = knownCount;
            if (count > ownCount)
                missing.factors.emplace_back(factor, count - ownCount);
        }
        const Polynomial scaled = numerator * Rational(common.content / own.content);
        if (scaled.IsZero())
            return "0";
        std::string factors;
        for (const auto& [factor, count] : missing.factors)
            factors += FactorText(factor, count, separator);
        std::string text = WritePolynomial(scaled, false, separator);
        if (factors.empty())
            return text;
        if (scaled.TermCount() > 1)
            return "(" + text + ")" + factors;
        if (scaled == Polynomial(1) && missing.factors.size() == 1
            && missing.factors.front().second == 1)
            return WritePolynomial(missing.factors.front().first, false, separator);
        if (scaled == Polynomial(1))
            return factors;
        if (scaled == Polynomial(-1))
            return std::string(minusSign) + factors;
        return text + factors;
    }

    std::string SideText(const std::vector<std::string>& terms)
    {
        std::string text;
        for (const std::string& term : terms) {
            if (text.empty())
                text = term;
            else if (term.starts_with(minusSign))
                text += " − " + term.substr(minusSign.size());
            else
                text += " + " + term;
        }
        return text;
    }

} // namespace

std::string FactoredText(const IntegerFactors& factored, std::string_view separator)
{
    if (factored.factors.empty())
        return NumberText(factored.content, separator);
    const auto& [first, count] = factored.factors.front();
    if (factored.content == 1 && factored.factors.size() == 1 && count == 1)
        return WritePolynomial(first, false, separator);
    std::string factors;
    for (const auto& [factor, multiplicity] : factored.factors)
        factors += FactorText(factor, multiplicity, separator);
    // A fraction before brackets would read as a fraction of them: (2x − 1)/2, not 1/2(2x − 1).
    const Integer numerator = factored.content.get_num();
    const std::string sign = numerator < 0 ? std::string(minusSign) : "";
    const Integer magnitude = abs(numerator);
    std::string text = sign + (magnitude == 1 ? "" : magnitude.get_str()) + factors;
    if (factored.content.get_den() != 1) {
        text += '/';
        text += factored.content.get_den().get_str();
    }
    return text;
}

RationalEquation PrepareRational(const Equation& equation, std::string_view separator)
{
    RationalEquation prepared;
    struct Term {
        Polynomial numerator; // with the sign in front
        IntegerFactors denominator;
    };
    std::vector<Term> sides[2];
    Integer numbers = 1; // the least common denominator of the numbers
    for (int side = 0; side < 2; ++side) {
        for (const auto& [term, subtracted] : TermsOf(side == 0 ? equation.left : equation.right)) {
            Term written { subtracted ? -term->value : term->value,
                FactorOverIntegers(term->denominator) };
            if (!term->denominator.IsConstant()
                && std::find(prepared.denominators.begin(), prepared.denominators.end(),
                       term->denominator)
                    == prepared.denominators.end())
                prepared.denominators.push_back(term->denominator);
            const Polynomial cancelled
                = written.numerator * Rational(1 / written.denominator.content);
            for (int power = 0; power <= cancelled.Degree(); ++power)
                numbers = lcm(numbers, Integer(cancelled.Coefficient(power).get_den()));
            for (const auto& [factor, count] : written.denominator.factors)
                AddFactor(prepared.common, factor, count);
            sides[side].push_back(std::move(written));
        }
    }
    prepared.common.content = numbers;
    std::sort(prepared.common.factors.begin(), prepared.common.factors.end(),
        [](const auto& first, const auto& second) {
            return WrittenBefore(first.first, second.first);
        });

    std::vector<Root> points;
    for (const auto& [factor, count] : prepared.common.factors) {
        if (factor.Degree() == 1) {
            points.push_back(MakeRoot(MakeSurd(RootOf(factor))));
            continue;
        }
        const Solution zeros
            = Solve(factor.Coefficient(2), factor.Coefficient(1), factor.Coefficient(0));
        for (const Surd& zero : zeros.realRoots)
            points.push_back(MakeRoot(zero));
    }
    prepared.domainPoints = AscendingRoots(std::move(points));

    std::vector<std::string> texts[2];
    for (int side = 0; side < 2; ++side)
        for (const Term& term : sides[side])
            texts[side].push_back(
                MultipliedTerm(term.numerator, term.denominator, prepared.common, separator));
    prepared.multiplied = SideText(texts[0]) + " = " + SideText(texts[1]);
    return prepared;
}

} // namespace quadratic
