#include "substitution.h"

#include "polynomial_shapes.h"

#include <algorithm>

namespace quadratic {

namespace {

    using Kind = Expression::Kind;

    // Every expression typed in brackets with x in it, each once.
    void CollectBrackets(const Expression& expression, std::vector<Polynomial>& found)
    {
        if (expression.kind == Kind::Sum && expression.bracketed && !expression.value.IsConstant()
            && std::find(found.begin(), found.end(), expression.value) == found.end())
            found.push_back(expression.value);
        for (const Expression& operand : expression.operands)
            CollectBrackets(operand, found);
    }

    SolutionNode StepOf(
        Method method, const Polynomial& equation, const Polynomial& inner, const Polynomial& outer)
    {
        SolutionNode node;
        node.method = method;
        node.equation = equation;
        node.inner = inner;
        node.nonNegative = RootOfPower(inner, 2).has_value();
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
    std::vector<Polynomial> brackets;
    CollectBrackets(typed.left, brackets);
    CollectBrackets(typed.right, brackets);
    for (const Polynomial& bracket : brackets) {
        for (const Polynomial& inner : { bracket, Power(bracket, 2) }) {
            if (inner.Degree() < 2 || 2 * inner.Degree() != equation.Degree())
                continue;
            if (const std::optional<Polynomial> outer = OuterOf(equation, inner);
                outer && outer->Degree() == 2)
                return StepOf(Method::Substitution, equation, inner, *outer);
        }
    }
    return std::nullopt;
}

} // namespace quadratic
