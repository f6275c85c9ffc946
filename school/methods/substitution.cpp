/*
 * Recognises an equation of higher degree as a quadratic in a new unknown t and builds the node
 * for it. SubstitutePowerOfX reads t = xᵏ off the coefficients alone, while SubstituteBracket
 * takes its candidates for t from the brackets of the typed equation and tests them by division.
 * Both finish in StepOf, which leaves the equation in t unsolved as the first child; nothing here
 * computes a root.
 */
#include "substitution.h"

#include "polynomial_shapes.h"

#include <algorithm>

namespace quadratic {

namespace {

    using Kind = Expression::Kind;

    // Every expression typed in brackets with x in it, in the order typed.
    void CollectBrackets(const Expression& expression, std::vector<const Polynomial*>& found)
    {
        // The pointers lead into the typed equation itself, so they hold only while it lives. An
        // outer bracket comes before the ones inside it.
        if (expression.kind == Kind::Sum && expression.bracketed && !expression.value.IsConstant())
            found.push_back(&expression.value);
        for (const Expression& operand : expression.operands)
            CollectBrackets(operand, found);
    }

    // Whether a·t² + b·t + c with t = bracket^power, of degree 2 or more, can have the two
    // highest coefficients of `equation`, which a·t² alone makes. A text of 10,000 characters
    // holds 2,400 brackets; this comparison spares dividing by each of them.
    bool LeadsAsSquare(const Polynomial& equation, const Polynomial& bracket, unsigned power)
    {
        // For a bracket p·xⁿ + q·xⁿ⁻¹ + …, t² leads with coefficients in the ratio 1 :
        // 2·power·q/p; cross-multiplying avoids the division. With (x + 2)⁴ − 4(x + 2)² − 5 = x⁴ +
        // 8x³ + …, bracket x + 2 and power 2, both sides are 8. A match is necessary but not
        // sufficient, so OuterOf still decides.
        const int degree = equation.Degree();
        const int inner = bracket.Degree();
        return equation.Coefficient(degree - 1) * bracket.Coefficient(inner)
            == 2 * power * equation.Coefficient(degree) * bracket.Coefficient(inner - 1);
    }

    SolutionNode StepOf(
        Method method, const Polynomial& equation, const Polynomial& inner, const Polynomial& outer)
    {
        SolutionNode node;
        node.method = method;
        node.equation = equation;
        node.inner = inner;
        node.nonNegative = RootOfPower(inner, 2).has_value();
        // The child keeps the default method Linear and no children, which Solver::solveChild
        // takes as an equation still waiting for its method.
        SolutionNode inT;
        inT.equation = outer;
        node.children.push_back(std::move(inT));
        return node;
    }

} // namespace

std::optional<SolutionNode> SubstitutePowerOfX(const Polynomial& equation)
{
    const int degree = equation.Degree();
    if (degree < 4 || degree % 2 != 0)
        return std::nullopt;
    const int half = degree / 2;
    // One other power of x rules the form out: x⁴ + x³ + 1 fails at x³. A zero middle coefficient
    // is fine, so x⁴ − 16 gives t² − 16.
    for (int power = 1; power < degree; ++power)
        if (power != half && equation.Coefficient(power) != 0)
            return std::nullopt;
    const Polynomial inner = Polynomial::Monomial(1, half);
    const Polynomial outer = Polynomial::FromCoefficients(
        { equation.Coefficient(0), equation.Coefficient(half), equation.Coefficient(degree) });
    return StepOf(half == 2 ? Method::Biquadratic : Method::Substitution, equation, inner, outer);
}

std::optional<SolutionNode> SubstituteBracket(const Polynomial& equation, const Equation& typed)
{
    std::vector<const Polynomial*> brackets;
    CollectBrackets(typed.left, brackets);
    CollectBrackets(typed.right, brackets);
    std::vector<Polynomial> tried;
    for (const Polynomial* bracket : brackets) {
        for (const unsigned power : { 1u, 2u }) {
            // A bracket x + 2 fails with power 1, as t would be linear, and with power 2 fits only
            // an equation of degree 4. These tests come first because LeadsAsSquare assumes that
            // t² has exactly the equation's degree.
            const int degree = static_cast<int>(power) * bracket->Degree();
            if (degree < 2 || 2 * degree != equation.Degree()
                || !LeadsAsSquare(equation, *bracket, power))
                continue;
            Polynomial inner = Power(*bracket, power);
            // Only candidates that failed are kept here, since a success returns at once; a
            // bracket typed many times is divided by just once.
            if (std::find(tried.begin(), tried.end(), inner) != tried.end())
                continue;
            if (const std::optional<Polynomial> outer = OuterOf(equation, inner);
                outer && outer->Degree() == 2)
                return StepOf(Method::Substitution, equation, inner, *outer);
            tried.push_back(std::move(inner));
        }
    }
    return std::nullopt;
}

} // namespace quadratic
