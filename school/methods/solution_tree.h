#pragma once

// The solution of a whole equation as a tree of steps: each node one method applied to one
// equation, with the equations it led to as its children and the roots it found. Plain values,
// no text: writing/tree_notebook.h writes them as a notebook does.

#include "values/exact.h"
#include "values/exact_root.h"
#include "values/integer_factors.h"
#include "values/polynomial.h"

#include <string_view>
#include <utility>
#include <vector>

namespace quadratic {

// The school's methods, in the order of their ids in `quadratic-cli --json` (steps.methods).
enum class Method {
    OpenBrackets, // "open-brackets"
    MoveTerms, // "move-terms"
    CollectLikeTerms, // "collect-like-terms"
    MultiplyByDenominator, // "multiply-by-denominator"
    MultiplyByMinusOne, // "multiply-by-minus-one"
    DivideByCommonNumber, // "divide-by-common-number"
    ZeroProduct, // "zero-product": a product is zero when one of its factors is
    CommonFactor, // "common-factor": a power of x or a bracket taken out, also from both sides
    Grouping, // "grouping": a cubic of four terms in two groups with a common bracket
    DifferenceOfSquares, // "difference-of-squares": A² − B² = 0 and A² = B²
    EqualPowers, // "equal-powers": A³ = B³ gives A = B, A⁴ = B⁴ gives A² = B²
    SumOfSquares, // "sum-of-squares": A² + B² = 0 only where A = 0 and B = 0
    Substitution, // "substitution": t for a repeated expression
    Biquadratic, // "biquadratic": t = x² in a·x⁴ + b·x² + c = 0
    RationalRoot, // "rational-root": a root among the divisors, the polynomial divided by x − r
    PowerOfX, // "power-of-x": xⁿ = a with n odd gives one real root
    Linear, // "linear"
    Discriminant, // "discriminant"
    DiscriminantEven, // "discriminant-even": the even b's D₁
    IncompleteB0, // "incomplete-b0"
    IncompleteC0, // "incomplete-c0"
    DomainCheck, // "domain-check"
    NonNegativeT // "nonnegative-t": a value of t = A² below zero dropped
};

std::string_view MethodName(Method method);

// A root found on the way and dropped from the answer: it makes a denominator zero, or it is
// a negative value of t = x².
enum class Exclusion { Domain, NegativeT };

// "domain", "negative-t"
std::string_view ExclusionName(Exclusion exclusion);

struct ExcludedRoot {
    Root value;
    Exclusion reason = Exclusion::Domain;
};

// One method applied to `equation` = 0 (or to left = right where the method reads both sides).
// What the method found stands in the fields its comment names; the others stay empty.
struct SolutionNode {
    Method method = Method::Linear;
    Polynomial equation; // the equation this node solves, as equation = 0
    Polynomial left, right; // CommonFactor of both sides; EqualPowers, DifferenceOfSquares: A, B
    IntegerFactors leftFactors, rightFactors; // CommonFactor of both sides: each side as a product
    IntegerFactors
        product; // ZeroProduct, CommonFactor, Grouping, RationalRoot: what the equation became
    std::vector<Polynomial> groups; // Grouping: the two groups; SumOfSquares: A, B, …
    IntegerFactors groupsOut; // Grouping: each group with its own factor out
    unsigned power = 0; // EqualPowers, DifferenceOfSquares: the power of both sides; PowerOfX: n
    Polynomial inner; // Substitution, Biquadratic: t stands for it
    bool nonNegative = false; // Substitution: t is a square, t ≥ 0
    Rational value; // RationalRoot: the root found; PowerOfX: a in xⁿ = a
    Solution quadratic; // Discriminant, DiscriminantEven, IncompleteB0, IncompleteC0
    // Substitution, Biquadratic: first the equation in t, then one child per value of t kept
    // that goes back through an equation; ZeroProduct: one per factor; SumOfSquares: one per
    // square.
    std::vector<SolutionNode> children;
    std::vector<Root> roots; // ascending, each once
    std::vector<ExcludedRoot> excluded; // NonNegativeT: the negative values of t
    bool everyNumber = false; // 0 = 0
};

// The step of a quadratic equation (a ≠ 0) the notebook solves: by D, or as an incomplete one,
// with its roots. Example: the solution of x² − 4 = 0 -> incomplete-b0, roots {−2, 2}
SolutionNode QuadraticStep(const Solution& solution);

// c·xᵏ: a factor of a product equal to zero whose root, 0, the product's own line gives.
bool IsPowerOfX(const Polynomial& factor);

// The methods of a tree in the order a reader meets them, each once.
std::vector<Method> MethodsOf(const SolutionNode& node);

} // namespace quadratic
