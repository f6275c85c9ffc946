/*
 * Turns a polynomial equation into a product equal to zero by exact division, or returns nothing
 * when the shape does not fit. Four tests look for a power of x, a bracket shared by both sides,
 * two proportional pairs of terms, and a rational root. Each hands its factors to StepOf, which
 * records the step and hangs one zero-product node under it. ZeroProductOf builds that node, with
 * a child equation per distinct factor. The tests share no state, and the children are left
 * unsolved for the caller.
 */
#include "factor_methods.h"

#include "polynomial_shapes.h"
#include "values/integer_factors.h"

#include <algorithm>

namespace quadratic {

namespace {

    // The product is moved into the node first and the child is built from the node's copy, so
    // `product` must not be read after that move.
    SolutionNode StepOf(Method method, const Polynomial& equation, IntegerFactors product)
    {
        SolutionNode node;
        node.method = method;
        node.equation = equation;
        node.product = std::move(product);
        node.children.push_back(ZeroProductOf(node.product));
        return node;
    }

    // A linear factor q·x − p for the root p/q, its leading coefficient positive.
    Polynomial LinearFactor(const Rational& root)
    {
        // Coefficients run from x⁰ up, so the root 3/2 gives {−3, 2}, which is 2x − 3. Using the
        // denominator as the leading coefficient keeps the factor free of fractions.
        return Polynomial::FromCoefficients(
            { Rational(-root.get_num()), Rational(root.get_den()) });
    }

} // namespace

// The equation is multiplied out from the product as given, content and multiplicities included,
// while the children come from the merged list. (x − 1)(x − 1) keeps the equation x² − 2x + 1 but
// ends with one factor of multiplicity 2 and one child x − 1. Neither the content nor a
// multiplicity gets a child, since neither adds a root.
SolutionNode ZeroProductOf(const IntegerFactors& product)
{
    SolutionNode node;
    node.method = Method::ZeroProduct;
    node.product = product;
    Polynomial equation(product.content);
    for (const auto& [factor, multiplicity] : product.factors)
        equation = equation * Power(factor, static_cast<unsigned>(multiplicity));
    // A factor typed twice, (x − 1)(x − 1), is one equation to solve.
    for (auto i = node.product.factors.begin(); i != node.product.factors.end(); ++i) {
        const auto same = [&i](const auto& other) { return other.first == i->first; };
        auto duplicate = std::find_if(i + 1, node.product.factors.end(), same);
        while (duplicate != node.product.factors.end()) {
            i->second += duplicate->second;
            node.product.factors.erase(duplicate);
            // The search starts again after each erase, because erasing ends the validity of the
            // iterator to the removed entry. Entries before i are already distinct, so looking
            // from i + 1 is enough.
            duplicate = std::find_if(i + 1, node.product.factors.end(), same);
        }
    }
    for (const auto& factor : node.product.factors) {
        SolutionNode child;
        child.equation = factor.first;
        node.children.push_back(std::move(child));
    }
    node.equation = equation;
    return node;
}

std::optional<SolutionNode> TakeOutPowerOfX(const Polynomial& equation)
{
    // Power 0 means there is a constant term and so no x to take out. A single term such as 5x³ is
    // turned down too, as its bracket would be a bare number; TakeRootOfPower handles that shape.
    const int power = LowestPower(equation);
    if (equation.Degree() < 3 || power == 0 || equation.TermCount() < 2)
        return std::nullopt;
    // A whole common divisor of the coefficients goes out with the power: 2x³(x − 4).
    Integer common = 0;
    bool whole = true;
    for (int k = 0; k <= equation.Degree(); ++k) {
        whole = whole && equation.Coefficient(k).get_den() == 1;
        // gcd(0, n) is |n|, so starting from 0 works, and the zero coefficients of absent powers
        // change nothing. For 2x⁴ − 8x³ the result is 2.
        common = gcd(common, Integer(equation.Coefficient(k).get_num()));
    }
    // With any fractional coefficient only the power of x goes out, and the fractions stay in the
    // bracket.
    if (!whole)
        common = 1;
    // −x³ + 9x = −x(x² − 9): the minus goes out with x, so the bracket starts as a pupil's does.
    if (equation.Coefficient(equation.Degree()) < 0)
        common = -common;
    const Polynomial out = Polynomial::Monomial(1, power);
    // Exact, as each term holds x^power and each coefficient is a multiple of `common`: (2x⁴ −
    // 8x³) / 2x³ = x − 4.
    const Polynomial rest = Divide(equation, out * Rational(common)).quotient;
    return StepOf(
        Method::CommonFactor, equation, { Rational(common), { { out, 1 }, { rest, 1 } } });
}

std::optional<SolutionNode> TakeOutCommonBracket(const Polynomial& left, const Polynomial& right)
{
    if (left.IsConstant() || right.IsConstant())
        return std::nullopt;
    const Polynomial common = Primitive(GreatestCommonDivisor(left, right));
    // A power of x is taken out of the standard form, with the coefficients' common divisor.
    if (common.IsConstant() || common.TermCount() == 1)
        return std::nullopt;
    const Polynomial equation = left - right;
    // A divisor of both sides divides their difference, so no remainder is lost here. The bracket
    // is primitive and the content is 1, so any number factor stays in `rest`.
    const Polynomial rest = Divide(equation, common).quotient;
    // (x − 3)² rather than x² − 6x + 9: the bracket goes out as the power it is in both sides.
    std::pair<Polynomial, int> out { common, 1 };
    // Powers are tried from the degree down and the loop ends at the first hit, so the largest one
    // is used. For x² − 6x + 9, power 2 gives {x − 3, 2}; without a hit the bracket stays whole
    // with multiplicity 1.
    for (int power = common.Degree(); power >= 2 && out.second == 1; --power)
        if (const std::optional<Polynomial> base
            = RootOfPower(common, static_cast<unsigned>(power)))
            out = { *base, power };
    SolutionNode node
        = StepOf(Method::CommonFactor, equation, { 1, { std::move(out), { rest, 1 } } });
    node.left = left;
    node.right = right;
    node.leftFactors = FactorOverIntegers(left);
    node.rightFactors = FactorOverIntegers(right);
    return node;
}

std::optional<SolutionNode> Group(const Polynomial& equation)
{
    if (equation.Degree() != 3 || equation.TermCount() != 4)
        return std::nullopt;
    const Rational a = equation.Coefficient(3);
    const Rational b = equation.Coefficient(2);
    const Rational c = equation.Coefficient(1);
    const Rational d = equation.Coefficient(0);
    // Equal cross products mean c·x + d is a multiple of a·x + b. For x³ + 4x² − 4x − 16 both are
    // −16. Four terms in degree 3 guarantee that none of the coefficients is zero.
    if (a * d != b * c)
        return std::nullopt;
    const Polynomial first = Polynomial::FromCoefficients({ 0, 0, b, a });
    const Polynomial second = Polynomial::FromCoefficients({ d, c });
    const Polynomial bracket = Primitive(Polynomial::FromCoefficients({ b, a }));
    // Dividing by the primitive bracket moves any common number outside: 2x³ + 4x² + 3x + 6 has
    // the bracket x + 2, firstOut 2x² and secondOut 3, hence the second factor 2x² + 3.
    const Polynomial firstOut = Divide(first, bracket).quotient;
    const Polynomial secondOut = Divide(second, bracket).quotient;
    SolutionNode node = StepOf(
        Method::Grouping, equation, { 1, { { bracket, 1 }, { firstOut + secondOut, 1 } } });
    node.groups = { first, second };
    // These three are not one product to multiply out: in order they are what leaves the first
    // group, what leaves the second, and the bracket both share, as in x²(x + 4) − 4(x + 4).
    node.groupsOut = { 1, { { firstOut, 1 }, { secondOut, 1 }, { bracket, 1 } } };
    return node;
}

std::optional<SolutionNode> FindRationalRoot(const Polynomial& equation)
{
    if (equation.Degree() < 3)
        return std::nullopt;
    const std::vector<Rational> roots = RationalRoots(equation);
    if (roots.empty())
        return std::nullopt;
    // A whole root first, the smallest in size, as a pupil tries the divisors 1, −1, 2, −2, …
    Rational chosen = roots.front();
    // Whole roots come before fractions, then the smaller size wins, then the positive one of a
    // pair ±r. From 1/2, −2 and 2 the choice is 2.
    const auto better = [](const Rational& first, const Rational& second) {
        const bool firstWhole = first.get_den() == 1;
        const bool secondWhole = second.get_den() == 1;
        if (firstWhole != secondWhole)
            return firstWhole;
        if (abs(first) != abs(second))
            return abs(first) < abs(second);
        return first > second;
    };
    for (const Rational& root : roots)
        if (better(root, chosen))
            chosen = root;
    const Polynomial factor = LinearFactor(chosen);
    // Only the chosen root is divided out, once. Other roots, and a repeat of this one, stay in
    // the quotient, whose degree is one lower.
    const Polynomial quotient = Divide(equation, factor).quotient;
    SolutionNode node
        = StepOf(Method::RationalRoot, equation, { 1, { { factor, 1 }, { quotient, 1 } } });
    node.value = chosen;
    return node;
}

} // namespace quadratic
