/*
 * Recognises equations that split through powers or through a product as typed, and returns the
 * step with its child equations or roots. CompareEqualPowers and TakeRootOfPower work on
 * polynomials and lean on RootOfPower for exact roots. SplitSumOfSquares and TypedZeroProduct read
 * the typed expression tree instead, because multiplying out would lose the squares and brackets;
 * both first need constant denominators and a typed 0 on one side. A shape that does not fit gives
 * nothing.
 */
#include "power_methods.h"

#include "factor_methods.h"
#include "polynomial_shapes.h"

namespace quadratic {

namespace {

    using Kind = Expression::Kind;

    // The highest power tried on both sides: the reader's degree bound.
    constexpr unsigned highestPower = kMaxDegree;

    // Only a typed number counts: a side such as x − x has the value zero but another kind, and is
    // not accepted.
    bool IsZeroNumber(const Expression& side)
    {
        return side.kind == Kind::Number && side.value.IsZero();
    }

    // The side that is not a typed 0, when the other one is.
    const Expression* NonZeroSide(const Equation& equation)
    {
        if (IsZeroNumber(equation.right))
            return &equation.left;
        if (IsZeroNumber(equation.left))
            return &equation.right;
        return nullptr;
    }

    // With x in a denominator, a root of the numerator could fall outside the domain, so the
    // typed-form methods below go no further.
    bool Whole(const Equation& equation)
    {
        return equation.left.denominator.IsConstant() && equation.right.denominator.IsConstant();
    }

    // The base A of a term c·A^(2m) with c > 0 and A not a number.
    std::optional<Polynomial> SquareBase(const Expression& term)
    {
        // The term is either a power itself or a product with exactly one operand that contains x.
        // In 3(x − 1)² the constant goes into `factor` and the pointer ends on (x − 1)². A second
        // operand with x ends the search with nothing.
        const Expression* power = &term;
        mpq_class factor = 1;
        if (term.kind == Kind::Product) {
            power = nullptr;
            for (const Expression& operand : term.operands) {
                if (operand.value.IsConstant())
                    factor *= operand.value.Coefficient(0);
                else if (power)
                    return std::nullopt;
                else
                    power = &operand;
            }
        }
        // A factor of zero or below is refused, since the sum argument needs each term to be at
        // least zero. The exponent may be any even one, and the base returned is the A inside it.
        if (!power || factor <= 0 || power->kind != Kind::Power || power->exponent % 2 != 0
            || power->operands[0].value.IsConstant())
            return std::nullopt;
        return power->operands[0].value;
    }

} // namespace

std::optional<SolutionNode> CompareEqualPowers(const Polynomial& left, const Polynomial& right)
{
    // Zero is left out, as it is a power of every order, and so are two constants, which leave no
    // unknown to solve for.
    if (left.IsZero() || right.IsZero() || (left.IsConstant() && right.IsConstant()))
        return std::nullopt;
    // Going down from the highest power makes the first match the largest. For x⁴ = (4x − 5)²
    // powers 4 and 3 fail on the right or left side, and power 2 gives A = x² and B = 4x − 5.
    for (unsigned power = highestPower; power >= 2; --power) {
        const std::optional<Polynomial> a = RootOfPower(left, power);
        const std::optional<Polynomial> b = a ? RootOfPower(right, power) : std::nullopt;
        // x⁴ = 9x² and x³ = 8 are a power of x taken out and xⁿ = a, not two powers compared.
        if (!b || (a->TermCount() == 1 && b->TermCount() <= 1))
            continue;
        SolutionNode node;
        node.method = power == 2 ? Method::DifferenceOfSquares : Method::EqualPowers;
        node.equation = left - right;
        node.left = *a;
        node.right = *b;
        node.power = power;
        // An even power leaves the sign open, so both A − B and A + B become children; for an odd
        // power the real root is unique and the loop stops after A − B. In the example above the
        // children are x² − 4x + 5 and x² + 4x − 5.
        for (const Polynomial& side : { *a - *b, *a + *b }) {
            SolutionNode child;
            child.equation = side;
            node.children.push_back(std::move(child));
            if (power % 2 != 0)
                break;
        }
        return node;
    }
    return std::nullopt;
}

std::optional<SolutionNode> SplitSumOfSquares(const Equation& equation)
{
    // At least two typed terms are needed; a single square equal to zero is left for
    // TypedZeroProduct.
    const Expression* side = Whole(equation) ? NonZeroSide(equation) : nullptr;
    if (!side || side->kind != Kind::Sum || side->operands.size() < 2)
        return std::nullopt;
    SolutionNode node;
    node.method = Method::SumOfSquares;
    node.equation = side->value;
    for (std::size_t i = 0; i < side->operands.size(); ++i) {
        // One subtracted term, or one that is not a positive multiple of an even power, rejects
        // the whole side, because the terms could then cancel without each being zero.
        const std::optional<Polynomial> base
            = side->subtracted[i] ? std::nullopt : SquareBase(side->operands[i]);
        if (!base)
            return std::nullopt;
        node.groups.push_back(*base);
        // These children must hold together, unlike those of a zero product, where any one of them
        // is enough. Code that combines roots has to tell the two cases apart by the method.
        SolutionNode child;
        child.equation = *base;
        node.children.push_back(std::move(child));
    }
    return node;
}

std::optional<SolutionNode> TypedZeroProduct(const Equation& equation)
{
    const Expression* side = Whole(equation) ? NonZeroSide(equation) : nullptr;
    if (!side)
        return std::nullopt;
    IntegerFactors product;
    // −2(x + 1)(x − 1) = 0: a minus before the product, as a sign or as a sum of one term.
    const bool lone = side->kind == Kind::Sum && side->operands.size() == 1;
    // One leading minus is taken off and kept as content −1, so that the product beneath it can be
    // seen. For −2(x + 1)(x − 1), typed as a minus before a product, the constant 2 then makes the
    // content −2.
    if (side->kind == Kind::Negation || (lone && side->subtracted.front())) {
        product.content = -1;
        side = &side->operands[0];
    } else if (lone) {
        side = &side->operands[0];
    }
    // A side that is not a product is treated as a product of one operand, which lets (x − 1)² = 0
    // through the same loop.
    std::vector<const Expression*> operands;
    if (side->kind == Kind::Product)
        for (const Expression& operand : side->operands)
            operands.push_back(&operand);
    else
        operands.push_back(side);
    bool power = false;
    for (const Expression* operand : operands) {
        if (operand->value.IsConstant()) {
            product.content *= operand->value.Coefficient(0);
        } else if (operand->kind == Kind::Power && !operand->operands[0].value.IsConstant()) {
            // A typed power keeps its base and exponent as a factor with a multiplicity. The flag
            // remembers it, because a lone power is still worth splitting while a lone plain
            // factor, as in 5(x − 1) = 0, is not.
            power = true;
            product.factors.emplace_back(
                operand->operands[0].value, static_cast<int>(operand->exponent));
        } else {
            product.factors.emplace_back(operand->value, 1);
        }
    }
    if (product.factors.size() < 2 && !power)
        return std::nullopt;
    // A bare power of x, x³ = 0, is no product to split.
    if (product.factors.size() == 1 && product.factors.front().first.TermCount() == 1)
        return std::nullopt;
    // Equal brackets typed apart are merged there: (x − 1)²(x − 1) becomes one factor of
    // multiplicity 3.
    return ZeroProductOf(product);
}

std::optional<SolutionNode> TakeRootOfPower(const Polynomial& equation)
{
    const int degree = equation.Degree();
    if (degree < 1 || equation.TermCount() > 2)
        return std::nullopt;
    SolutionNode node;
    node.method = Method::PowerOfX;
    node.equation = equation;
    node.power = static_cast<unsigned>(degree);
    // A single term of degree 1 or more is zero only at x = 0, whatever its coefficient or the
    // parity of its degree, so no root has to be taken.
    if (equation.TermCount() == 1) {
        node.roots = { MakeRoot(MakeSurd(0)) };
        return node;
    }
    // Two terms must be xⁿ and a constant. Something like x³ + x has no constant term and is
    // turned down, as are even degrees, where a real root may be missing or come in a pair.
    if (LowestPower(equation) != 0 || degree < 3 || degree % 2 == 0)
        return std::nullopt;
    // For 2x³ + 54 the value is −54/2 = −27. Passed on as a constant polynomial, it has degree 0,
    // so RootOfPower reduces to the rational cube root, −3.
    node.value = -equation.Coefficient(0) / equation.Coefficient(degree);
    const std::optional<Polynomial> root
        = RootOfPower(Polynomial(node.value), static_cast<unsigned>(degree));
    if (!root)
        return std::nullopt;
    node.roots = { MakeRoot(MakeSurd(root->Coefficient(0))) };
    return node;
}

} // namespace quadratic
