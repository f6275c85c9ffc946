/*
 * Reads an equation's text into exact a, b and c, solves them in rational and surd arithmetic, and
 * packs the result as strings for --json, graph values and notebook lines. The short SolveSteps
 * reads the text and hands over to the longer one, which runs ExactCoefficients, Solve, ValuesOf,
 * CompareWithWindow and WriteNotebook in that order. The stored doubles serve the comparison with
 * the window and stand in for coefficients that cannot be used exactly.
 */
#include "solution_steps.h"

#include "extended.h"
#include "graph/graph_values.h"
#include "methods/solution_tree.h"
#include "methods/window_comparison.h"
#include "values/exact.h"
#include "writing/algebra_text.h"
#include "writing/notebook.h"

#include <algorithm>

namespace quadratic {

namespace {

    SolutionSteps RefusedSteps()
    {
        SolutionSteps steps;
        steps.lines = { std::string(refusedLine) };
        return steps;
    }

    // The exact values for --json.
    void WriteAlgebra(const Solution& solution, SolutionSteps& steps)
    {
        steps.solutionCase = solution.solutionCase;
        steps.a = AlgebraText(solution.a);
        steps.b = AlgebraText(solution.b);
        steps.c = AlgebraText(solution.c);
        if (solution.discriminant)
            steps.discriminant = AlgebraText(*solution.discriminant);
        for (const Surd& root : solution.realRoots)
            steps.roots.push_back(AlgebraText(root));
        // A non-real pair is kept once, as real and imaginary parts, and is written out here as
        // two conjugates, the one with plus first.
        if (solution.imaginary) {
            steps.complexRoots = { AlgebraComplex(solution.real, *solution.imaginary, 1),
                AlgebraComplex(solution.real, *solution.imaginary, -1) };
        }
    }

} // namespace

SolutionSteps SolveSteps(std::string_view text, int precision, std::string_view separator)
{
    Coefficients stored;
    bool accepted = false;
    try {
        // A FloatingPointError leaves `accepted` false, so such a text ends in the same single
        // line as one the reader refuses.
        accepted = ReadEquation(text, stored);
    } catch (const FloatingPointError&) {
    }
    return accepted ? SolveSteps(text, stored, precision, separator) : RefusedSteps();
}

SolutionSteps SolveSteps(
    std::string_view text, const Coefficients& stored, int precision, std::string_view separator)
{
    precision = std::clamp(precision, 0, 6);
    const std::optional<TypedCoefficients> typed = ExactCoefficients(text, stored);
    if (!typed)
        return RefusedSteps();
    const Solution solution = Solve(typed->a, typed->b, typed->c);
    SolutionSteps steps = ValuesOf(solution, precision, separator);
    // ValuesOf returns a fresh object, so this flag can only be set after it, and it must be set
    // before WriteNotebook reads it below.
    steps.fromStoredDoubles = typed->fromStoredDoubles;
    const WindowComparison comparison = CompareWithWindow(solution, stored, precision, separator);
    steps.differs = comparison.differs;
    steps.lines
        = WriteNotebook(solution, comparison, precision, separator, steps.fromStoredDoubles);
    return steps;
}

std::optional<TypedCoefficients> ExactCoefficients(
    std::string_view text, const Coefficients& stored)
{
    const std::optional<EquationTerms> terms = CutEquation(text);
    if (!terms)
        return std::nullopt;
    const std::optional<Rational> a = ExactNumber(terms->a, true);
    // A missing x term means 0, but a present one without digits means 1: x^2+x=0 gives b = 1. The
    // constant has no such implied 1.
    const std::optional<Rational> b = terms->b ? ExactNumber(*terms->b, true) : Rational(0);
    const std::optional<Rational> c = terms->c.empty() ? Rational(0) : ExactNumber(terms->c);
    // One unusable number switches all three to the stored doubles, so exact and stored values are
    // never mixed in one equation.
    if (!a || !b || !c) {
        // A double is an exact binary fraction, so the steps stay exact for what is stored.
        return TypedCoefficients { Rational(stored.a), Rational(stored.b), Rational(stored.c),
            true };
    }
    return TypedCoefficients { *a, *b, *c, false };
}

SolutionSteps ValuesOf(const Solution& solution, int precision, std::string_view separator)
{
    // Clamped here as well because callers can come straight to this function without passing
    // through SolveSteps.
    precision = std::clamp(precision, 0, 6);
    SolutionSteps steps;
    WriteAlgebra(solution, steps);
    steps.parabola = GraphOf(solution, precision, separator);
    steps.caption = Caption(solution, separator);
    // The solution is at hand: its methods are read from it, not found by solving again. A
    // text whose x² term is 0 is a linear equation.
    const std::vector<Method> methods = solution.a != 0 ? MethodsOf(QuadraticStep(solution))
                                                        : std::vector<Method> { Method::Linear };
    for (const Method method : methods)
        steps.methods.push_back(MethodName(method));
    return steps;
}

} // namespace quadratic
