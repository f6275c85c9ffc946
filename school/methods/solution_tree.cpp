/*
 * Flattens a solved tree into the list of methods a reader meets, gives the ids of methods and
 * exclusions, and builds the tree's node for one quadratic equation. MethodsOf hands an empty list
 * to Collect, which walks the tree depth first and appends a method only at its first appearance,
 * so the order of the walk is the order of the result. The walk reads transformations, children
 * and excluded values of t, so it gives the full list only for a tree that is already solved.
 */
#include "solution_tree.h"

#include <algorithm>

namespace quadratic {

namespace {

    // Recursive walk: the preparation of a quadratic, then the node's own method, then the
    // children from first to last, then the check on t. Moving a call to `add` reorders the list
    // that MethodsOf returns.
    void Collect(const SolutionNode& node, std::vector<Method>& methods)
    {
        const auto add = [&methods](Method method) {
            if (std::find(methods.begin(), methods.end(), method) == methods.end())
                methods.push_back(method);
        };
        const bool quadratic = node.method == Method::Discriminant
            || node.method == Method::IncompleteB0 || node.method == Method::IncompleteC0;
        if (quadratic) {
            // The numbers made whole and a made positive come before the way itself; by −10,
            // both in one step.
            for (const Transformation& transformation : node.quadratic.transformations) {
                // −10 adds MultiplyByDenominator and then MultiplyByMinusOne; −1 adds only the
                // second; 1/3 adds DivideByCommonNumber; 6 adds MultiplyByDenominator.
                const Rational& factor = transformation.factor;
                if (factor < -1)
                    add(Method::MultiplyByDenominator);
                add(factor < 0       ? Method::MultiplyByMinusOne
                        : factor < 1 ? Method::DivideByCommonNumber
                                     : Method::MultiplyByDenominator);
            }
        }
        add(node.method);
        if (node.method == Method::Discriminant && node.quadratic.discriminant
            && *node.quadratic.discriminant > 0) {
            // Beside two roots by D, the notebook gives the even b's second way.
            const Transformation reduced = Reduced(node.quadratic);
            // The denominator is tested first because 2/3 also has an even numerator without being
            // an even b.
            if (reduced.b.get_den() == 1 && reduced.b.get_num() % 2 == 0)
                add(Method::DiscriminantEven);
        }
        // In x(x − 2) = 0 the factor x is skipped, so it adds no method of its own; the factor x −
        // 2 is still walked.
        for (const SolutionNode& child : node.children)
            if (!(node.method == Method::ZeroProduct && IsPowerOfX(child.equation)))
                Collect(child, methods);
        if (!node.excluded.empty())
            add(Method::NonNegativeT);
    }

} // namespace

// The switch has no default, so a compiler can warn about an enumerator without an id; a value
// outside the enum falls through to an empty view. The views point at string literals and never
// dangle.
std::string_view MethodName(Method method)
{
    switch (method) {
    case Method::OpenBrackets:
        return "open-brackets";
    case Method::MoveTerms:
        return "move-terms";
    case Method::CollectLikeTerms:
        return "collect-like-terms";
    case Method::MultiplyByDenominator:
        return "multiply-by-denominator";
    case Method::MultiplyByMinusOne:
        return "multiply-by-minus-one";
    case Method::DivideByCommonNumber:
        return "divide-by-common-number";
    case Method::ZeroProduct:
        return "zero-product";
    case Method::CommonFactor:
        return "common-factor";
    case Method::Grouping:
        return "grouping";
    case Method::DifferenceOfSquares:
        return "difference-of-squares";
    case Method::EqualPowers:
        return "equal-powers";
    case Method::SumOfSquares:
        return "sum-of-squares";
    case Method::Substitution:
        return "substitution";
    case Method::Biquadratic:
        return "biquadratic";
    case Method::RationalRoot:
        return "rational-root";
    case Method::PowerOfX:
        return "power-of-x";
    case Method::Linear:
        return "linear";
    case Method::Discriminant:
        return "discriminant";
    case Method::DiscriminantEven:
        return "discriminant-even";
    case Method::IncompleteB0:
        return "incomplete-b0";
    case Method::IncompleteC0:
        return "incomplete-c0";
    case Method::DomainCheck:
        return "domain-check";
    case Method::NonNegativeT:
        return "nonnegative-t";
    }
    return {};
}

// Whatever is not Domain reads as "negative-t", so a third reason would need its own branch here.
std::string_view ExclusionName(Exclusion exclusion)
{
    return exclusion == Exclusion::Domain ? "domain" : "negative-t";
}

SolutionNode QuadraticStep(const Solution& solution)
{
    SolutionNode node;
    // Coefficients go in from the constant up: x² − 4 is {−4, 0, 1}.
    node.equation = Polynomial::FromCoefficients({ solution.c, solution.b, solution.a });
    node.quadratic = solution;
    switch (solution.solutionCase) {
    case SolutionCase::Full:
        node.method = Method::Discriminant;
        break;
    case SolutionCase::IncompleteWithoutConstant:
        node.method = Method::IncompleteC0;
        break;
    default:
        node.method = Method::IncompleteB0;
        break;
    }
    // Only real roots are carried over; with none, the node's roots stay empty, which is how "no
    // real root" is told.
    for (const Surd& root : solution.realRoots)
        node.roots.push_back(MakeRoot(root));
    node.roots = AscendingRoots(std::move(node.roots));
    return node;
}

// 3x² passes and x² + x does not; the degree test keeps out a plain number such as 5, which is a
// single term too.
bool IsPowerOfX(const Polynomial& factor)
{
    return factor.TermCount() == 1 && factor.Degree() >= 1;
}

std::vector<Method> MethodsOf(const SolutionNode& node)
{
    std::vector<Method> methods;
    Collect(node, methods);
    return methods;
}

} // namespace quadratic
