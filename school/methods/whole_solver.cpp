/*
 * Solves a whole equation by choosing a method for it, then for each equation that method leads
 * to, until every branch ends in roots or one resists. SolveAsTyped looks for a method in the form
 * as typed, SolveStandard in the collected polynomial; both pass the chosen node to Solved, which
 * runs a Solver over it. The Solver fills the tree in place, children before parents, and a single
 * unsolved branch fails the whole tree.
 */
#include "whole_solver.h"

#include "factor_methods.h"
#include "power_methods.h"
#include "substitution.h"

#include <algorithm>

namespace quadratic {

namespace {

    // The methods SolveStandard tries on an equation of degree 3 or more, in order.
    const std::vector<Method> higherDegreeMethods = { Method::CommonFactor, Method::PowerOfX,
        Method::Substitution, Method::Grouping, Method::RationalRoot };

    // Three methods call each other: solve combines the results of the children, solveChild makes
    // sure a child has a method, and nodeOf picks one by degree and shape. The only state is
    // `unsolved`, which has a meaning only after a false or an empty result.
    class Solver {
    public:
        // Fills in the node's children and roots; false, with `unsolved` set, where an
        // equation on the way is one no method solves.
        bool solve(SolutionNode& node)
        {
            // These methods cannot simply pool their children's roots: a substitution's first
            // child has roots in t, not x, and a sum of squares needs roots common to all the
            // children.
            switch (node.method) {
            case Method::Substitution:
            case Method::Biquadratic:
                return solveSubstitution(node);
            case Method::SumOfSquares:
                return solveSumOfSquares(node);
            default:
                break;
            }
            // A product is zero where any factor is, so the roots are united and one child true
            // for every number makes the node so. A node without children keeps the roots it
            // already has, put in order.
            for (SolutionNode& child : node.children) {
                if (!solveChild(child))
                    return false;
                node.everyNumber = node.everyNumber || child.everyNumber;
                node.roots.insert(node.roots.end(), child.roots.begin(), child.roots.end());
            }
            node.roots = AscendingRoots(std::move(node.roots));
            return true;
        }

        // A child a method left as its equation alone gets its own method first; a linear
        // one is found again, which changes nothing.
        bool solveChild(SolutionNode& child)
        {
            // Linear without children marks both a finished linear node and one that holds nothing
            // but its equation, so whoever adds a bare child must set `equation`.
            if (!child.children.empty() || child.method != Method::Linear)
                return solve(child);
            std::optional<SolutionNode> solved = nodeOf(child.equation);
            if (!solved)
                return false;
            // The child is replaced whole; of what it held before, only the equation matters.
            child = std::move(*solved);
            return solve(child);
        }

        // The method for `equation` = 0, its children still to be solved.
        std::optional<SolutionNode> nodeOf(const Polynomial& equation)
        {
            // Low degrees go first: Linear also takes constants and zero, and the quadratic branch
            // is sure of a ≠ 0. From degree 3 the first method that fits wins. A method added or
            // moved here needs the same change in higherDegreeMethods, which is reported on
            // failure.
            const int degree = equation.Degree();
            if (degree <= 1)
                return Linear(equation);
            if (degree == 2)
                return QuadraticStep(Solve(
                    equation.Coefficient(2), equation.Coefficient(1), equation.Coefficient(0)));
            if (std::optional<SolutionNode> node = TakeOutPowerOfX(equation))
                return node;
            if (std::optional<SolutionNode> node = TakeRootOfPower(equation))
                return node;
            if (std::optional<SolutionNode> node = SubstitutePowerOfX(equation))
                return node;
            if (std::optional<SolutionNode> node = Group(equation))
                return node;
            if (std::optional<SolutionNode> node = FindRationalRoot(equation))
                return node;
            unsolved = equation;
            return std::nullopt;
        }

        // The equation that stopped the work, which may be one deep in the tree rather than the
        // one asked about.
        Polynomial unsolved;

    private:
        static SolutionNode Linear(const Polynomial& equation)
        {
            SolutionNode node;
            node.method = Method::Linear;
            node.equation = equation;
            const Rational b = equation.Coefficient(1);
            const Rational c = equation.Coefficient(0);
            // 2x − 6 gives −(−6)/2 = 3. With b = 0 no root is listed: 5 = 0 has none, and 0 = 0 is
            // told by `everyNumber` alone.
            if (b != 0)
                node.roots = { MakeRoot(MakeSurd(-c / b)) };
            node.everyNumber = b == 0 && c == 0;
            return node;
        }

        // Keeps the roots of the first child that all the others share: with x − 1 = 0 and x² − 1
        // = 0 the lists {1} and {−1, 1} leave 1. At least one child must be there. The result
        // needs no sorting, as it follows the first child's order.
        bool solveSumOfSquares(SolutionNode& node)
        {
            for (SolutionNode& child : node.children)
                if (!solveChild(child))
                    return false;
            for (const Root& root : node.children.front().roots) {
                const bool shared = std::all_of(node.children.begin() + 1, node.children.end(),
                    [&root](const SolutionNode& other) {
                        // A child true for every number lists no roots, so it has to agree by its
                        // flag.
                        return other.everyNumber
                            || std::any_of(other.roots.begin(), other.roots.end(),
                                [&root](const Root& known) { return Compare(known, root) == 0; });
                    });
                if (shared)
                    node.roots.push_back(root);
            }
            return true;
        }

        // The equation in t, then back to x for every value of t kept.
        bool solveSubstitution(SolutionNode& node)
        {
            // On entry the first child is the equation in t; its roots are values of t and must
            // never be added to the node's own roots.
            if (!solveChild(node.children.front()))
                return false;
            // A copy: the children grow below, which moves the equation in t.
            const std::vector<Root> ts = node.children.front().roots;
            const bool square = node.inner == Polynomial::Monomial(1, 2);
            for (const Root& t : ts) {
                // For x⁴ − 3x² − 4 = 0, t = −1 is recorded as excluded and t = 4 goes on to ±2.
                // The comparison is strict, so t = 0 is kept.
                if (node.nonNegative && Compare(t, MakeRoot(MakeSurd(0))) < 0) {
                    node.excluded.push_back({ t, Exclusion::NegativeT });
                    continue;
                }
                if (square) {
                    // x² = t: ±√t, even for an irrational t, which no child equation holds.
                    node.roots.push_back(SquareRootOf(t.value, 1));
                    // t = 0 adds the root 0 twice; AscendingRoots at the end leaves it once.
                    node.roots.push_back(SquareRootOf(t.value, -1));
                    continue;
                }
                // The way back subtracts t from a polynomial with rational coefficients, so an
                // irrational t cannot go through it. The equation in x is reported then, not the
                // one in t.
                if (t.nested || !IsRational(t.value)) {
                    unsolved = node.equation;
                    return false;
                }
                SolutionNode back;
                // With t = x³ and the value 8 this is x³ − 8 = 0, which solveChild gives a method
                // of its own.
                back.equation = node.inner - Polynomial(RationalValue(t.value));
                if (!solveChild(back))
                    return false;
                // The roots are copied out before `back` is moved into the children, after which
                // it must not be read.
                node.roots.insert(node.roots.end(), back.roots.begin(), back.roots.end());
                node.children.push_back(std::move(back));
            }
            node.roots = AscendingRoots(std::move(node.roots));
            return true;
        }
    };

    // Success returns the tree and its equation; failure returns no tree, the equation asked
    // about, the one that got stuck and the methods tried.
    WholeSolution Solved(SolutionNode node)
    {
        Solver solver;
        // Copied before solving, because the node itself is moved into the result.
        Polynomial equation = node.equation;
        if (!solver.solve(node))
            return { std::nullopt, std::move(equation), solver.unsolved, higherDegreeMethods };
        return { std::move(node), std::move(equation), {}, {} };
    }

} // namespace

// An empty result means that the typed form offers no method; a WholeSolution without a tree means
// that one was chosen but an equation on its way could not be solved.
std::optional<WholeSolution> SolveAsTyped(const Equation& equation)
{
    // With x in a denominator the equation is not one between polynomials, which the methods below
    // compare and subtract.
    if (!equation.left.denominator.IsConstant() || !equation.right.denominator.IsConstant())
        return std::nullopt;
    const Polynomial& left = equation.left.value;
    const Polynomial& right = equation.right.value;
    // These two are tried at any degree, so (x − 1)(x + 2) = 0 is solved as a product although it
    // is quadratic.
    std::optional<SolutionNode> node = TypedZeroProduct(equation);
    if (!node)
        node = SplitSumOfSquares(equation);
    // Below the third degree the standard form's own ways are the school's.
    if (!node && (left - right).Degree() <= 2)
        return std::nullopt;
    // From here each method is tried only if those before it found nothing, so the order decides
    // which solution is shown when several fit.
    if (!node)
        node = CompareEqualPowers(left, right);
    if (!node)
        node = TakeOutCommonBracket(left, right);
    if (!node)
        node = SubstituteBracket(left - right, equation);
    if (!node)
        return std::nullopt;
    return Solved(std::move(*node));
}

WholeSolution SolveStandard(const Polynomial& standard)
{
    // This Solver only picks the first method, so a failure here means the given equation itself
    // fits none; Solved starts a fresh one for the tree.
    Solver solver;
    std::optional<SolutionNode> node = solver.nodeOf(standard);
    if (!node)
        return { std::nullopt, standard, solver.unsolved, higherDegreeMethods };
    return Solved(std::move(*node));
}

} // namespace quadratic
