/*
 * Builds expression trees from the leaves up, working out the polynomial value of each new node
 * from its operands before Adopt moves them in and raises the node's depth. MakePolynomial
 * combines the other builders to lay out a whole polynomial as a sum of terms.
 */
#include "expression_builder.h"

#include "values/exact.h"

#include <algorithm>
#include <utility>

namespace quadratic {

namespace {

    using Kind = Expression::Kind;

    // The reader counts a node one level above its deepest operand.
    void Adopt(Expression& node, Expression operand)
    {
        node.depth = std::max(node.depth, operand.depth + 1);
        node.operands.push_back(std::move(operand));
    }

    // The first power is the bare unknown, not a power node with exponent 1. The power must be at
    // least 1; MakePolynomial handles the constant itself.
    Expression PowerOfX(int power)
    {
        return power == 1 ? MakeUnknown() : MakePower(MakeUnknown(), static_cast<unsigned>(power));
    }

} // namespace

Expression MakeNumber(const mpq_class& value)
{
    Expression number;
    number.value = Polynomial(value);
    // value() throws for a number such as 1/3, which does not end as a decimal.
    const unsigned long places = DecimalPlaces(value).value();
    std::string digits = mpq_class(value * PowerOfTen(places)).get_num().get_str();
    // 1/20 has the digits 5: the zeros before them are written as well, 0,05.
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    // The last `places` digits are the fraction: 005 with two places splits into 0 and 05, and a
    // whole number gets an empty fraction.
    number.digits = digits.substr(0, digits.size() - places);
    number.fraction = digits.substr(digits.size() - places);
    return number;
}

Expression MakeUnknown()
{
    Expression unknown;
    unknown.kind = Kind::Unknown;
    unknown.value = Polynomial::Monomial(1, 1);
    return unknown;
}

Expression MakeSum(std::vector<Expression> terms, std::vector<bool> subtracted)
{
    // A single subtracted term has to remain a sum, or its minus would be lost. Both lists must
    // have the same length and order.
    if (terms.size() == 1 && !subtracted.front())
        return std::move(terms.front());
    Expression sum;
    sum.kind = Kind::Sum;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (subtracted[i])
            sum.value -= terms[i].value;
        else
            sum.value += terms[i].value;
        // This comes after the value is used, since the term is moved away here.
        Adopt(sum, std::move(terms[i]));
    }
    sum.subtracted = std::move(subtracted);
    return sum;
}

Expression MakeProduct(std::vector<Expression> factors)
{
    Expression product;
    product.kind = Kind::Product;
    // The product starts from 1, which is also its value when there are no factors.
    product.value = Polynomial(1);
    for (Expression& factor : factors) {
        product.value = product.value * factor.value;
        Adopt(product, std::move(factor));
    }
    return product;
}

Expression MakePower(Expression base, unsigned exponent)
{
    Expression power;
    power.kind = Kind::Power;
    power.exponent = exponent;
    power.value = Power(base.value, exponent);
    Adopt(power, std::move(base));
    return power;
}

Expression InBrackets(Expression expression)
{
    // Just the flag changes; value and depth stay those of the expression inside.
    expression.bracketed = true;
    return expression;
}

Expression MakePolynomial(const Polynomial& polynomial)
{
    // The loop below would find no term here and leave MakeSum an empty list.
    if (polynomial.IsZero())
        return MakeNumber(0);
    std::vector<Expression> terms;
    std::vector<bool> subtracted;
    for (int power = polynomial.Degree(); power >= 0; --power) {
        const mpq_class coefficient = polynomial.Coefficient(power);
        if (coefficient == 0)
            continue;
        // MakeNumber takes no negative number, so the sign goes into `subtracted`, one entry for
        // each term kept: 2x² − 3 gives the terms 2·x² and 3 with {false, true}.
        const mpq_class magnitude = abs(coefficient);
        // Tested before the magnitude, so that a constant 1 is written as 1 and not as a power of
        // x.
        if (power == 0)
            terms.push_back(MakeNumber(magnitude));
        else if (magnitude == 1)
            terms.push_back(PowerOfX(power));
        else
            terms.push_back(MakeProduct({ MakeNumber(magnitude), PowerOfX(power) }));
        subtracted.push_back(coefficient < 0);
    }
    return MakeSum(std::move(terms), std::move(subtracted));
}

} // namespace quadratic
