/*
 * Solves equations that come down to linear and quadratic ones and writes the solution out as
 * notebook lines ending in the answer. SolveReducible sends an equation with x in a denominator to
 * SolveRational, and tries the others as typed first, then by their standard form. Both routes end
 * in a solution tree, which WayOf flattens into lines, roots, excluded values and methods; the
 * rational route then tests each root against the denominators. A result holds a solution or a
 * refusal text, and when both are empty the caller goes on with its ordinary steps for degree two
 * or less.
 */
#include "reducible.h"

#include "methods/rational_equation.h"
#include "methods/whole_solver.h"
#include "writing/factored_text.h"
#include "writing/notation.h"
#include "writing/notebook.h"
#include "writing/reduction_notebook.h"
#include "writing/root_text.h"
#include "writing/tree_notebook.h"

#include <algorithm>

namespace quadratic {

namespace {

    // The way from a standard form to its roots, before any check against the domain.
    struct Way {
        std::optional<ReducibleKind> kind; // nothing for a linear or a quadratic equation
        std::vector<std::string> lines;
        std::vector<Root> roots;
        std::vector<ExcludedRoot> excluded; // negative values of t
        bool everyNumber = false;
        std::vector<Method> methods;
    };

    // Walks the tree depth first, a node's own values before those of its children, so values
    // rejected in nested equations are gathered too.
    void CollectExcluded(const SolutionNode& node, std::vector<ExcludedRoot>& excluded)
    {
        excluded.insert(excluded.end(), node.excluded.begin(), node.excluded.end());
        for (const SolutionNode& child : node.children)
            CollectExcluded(child, excluded);
    }

    // Judges by the top node alone, whatever its children use. No value means that the equation is
    // itself linear or quadratic: SolveReducible turns that into Whole, while SolveRational sets
    // its own kind and ignores this one.
    std::optional<ReducibleKind> KindOf(const SolutionNode& tree)
    {
        switch (tree.method) {
        case Method::Linear:
        case Method::Discriminant:
        case Method::IncompleteB0:
        case Method::IncompleteC0:
            return std::nullopt;
        case Method::Biquadratic:
            return ReducibleKind::Biquadratic;
        case Method::CommonFactor:
            if (tree.left.IsZero())
                return ReducibleKind::FactorX;
            break;
        case Method::PowerOfX:
            if (tree.value == 0)
                return ReducibleKind::FactorX;
            break;
        // Exactly two factors with the single-term one in front count as FactorX. (x − 1)(x − 2) =
        // 0 starts with a two-term factor and x(x − 1)(x − 2) = 0 has three factors, so both end
        // up as Whole.
        case Method::ZeroProduct:
            // x(x² − 9) = 0 as typed: a power of x and the rest.
            if (tree.product.factors.size() == 2
                && tree.product.factors.front().first.TermCount() == 1)
                return ReducibleKind::FactorX;
            break;
        default:
            break;
        }
        return ReducibleKind::Whole;
    }

    // The letter a substitution brings in: t, or y where t is the unknown itself.
    std::string_view SubstituteFor(const Equation& equation)
    {
        // The lines are written in x and get the equation's own letter later. With t as the
        // unknown, a substitution also named t could then not be told from it.
        return equation.unknown == "t" ? "y" : "t";
    }

    Way WayOf(const SolutionNode& tree, const Equation& equation, int precision,
        std::string_view separator)
    {
        Way way;
        way.kind = KindOf(tree);
        way.lines = TreeLines(tree, precision, separator, SubstituteFor(equation));
        way.roots = tree.roots;
        way.everyNumber = tree.everyNumber;
        way.methods = MethodsOf(tree);
        CollectExcluded(tree, way.excluded);
        return way;
    }

    // `more` after `methods`, each once.
    void AddMethods(std::vector<Method>& methods, const std::vector<Method>& more)
    {
        for (const Method method : more)
            if (std::find(methods.begin(), methods.end(), method) == methods.end())
                methods.push_back(method);
    }

    // The points each denominator rules out, in the order the denominators stand, each once:
    // "ОДЗ: x ≠ 0, x ≠ −2"; one denominator of one point as "ОДЗ: x − 3 ≠ 0, x ≠ 3".
    std::string DomainLine(const RationalEquation& prepared, std::string_view separator)
    {
        std::vector<Root> points;
        for (const Polynomial& denominator : prepared.denominators) {
            // The multiplicity is not used: a squared factor rules out the same point as a single
            // one.
            for (const auto& [factor, count] : FactorOverIntegers(denominator).factors) {
                // A linear factor goes through the same call with a zero leading coefficient: x −
                // 3 is solved as (0, 1, −3) and gives 3. Nothing above the second coefficient is
                // passed on, so this relies on factors of degree two at most. A factor without
                // real roots adds no point.
                const Solution zeros
                    = Solve(factor.Coefficient(2), factor.Coefficient(1), factor.Coefficient(0));
                for (const Surd& zero : Ascending(zeros.realRoots)) {
                    const Root point = MakeRoot(zero);
                    // Denominators x and x(x + 2) both vanish at 0, and the point is listed at its
                    // first appearance only.
                    if (std::none_of(points.begin(), points.end(),
                            [&](const Root& known) { return Compare(known, point) == 0; }))
                        points.push_back(point);
                }
            }
        }
        if (points.empty())
            return "ОДЗ: x — любое число: знаменатели в нуль не обращаются";
        std::string line = "ОДЗ: ";
        // Taking the first denominator needs the check above: a point can only have come from some
        // denominator, so the list is not empty here.
        const Polynomial& first = prepared.denominators.front();
        // A bare x is left out by its term count, since "x ≠ 0" would otherwise stand twice in the
        // line.
        if (prepared.denominators.size() == 1 && points.size() == 1 && first.TermCount() > 1)
            line += WritePolynomial(first, false, separator) + " ≠ 0, ";
        for (std::size_t i = 0; i < points.size(); ++i)
            line += (i > 0 ? ", x ≠ " : "x ≠ ") + RootText(points[i], separator);
        return line;
    }

    // x² = 9 after multiplying is the line an incomplete equation is solved from: its way
    // starts there, without the standard form before it and without the line again.
    void StartFromTheMultiplied(std::vector<std::string>& way, const Equation& multiplied,
        const Reduction& reduction, std::string_view separator)
    {
        // For x² = 9 the way may open with "x² − 9 = 0", which is dropped only if it is the very
        // first line. Then the first line equal to "x² = 9" goes as well, because the multiplying
        // step already ends with it. Both are found by comparing text, so they must be written
        // here exactly as the way writes them.
        const std::string standard = WritePolynomial(reduction.standard, false, separator) + " = 0";
        if (!way.empty() && way.front() == standard)
            way.erase(way.begin());
        const std::string typed = WriteExpression(multiplied.left, separator) + " = "
            + WriteExpression(multiplied.right, separator);
        if (const auto again = std::find(way.begin(), way.end(), typed); again != way.end())
            way.erase(again);
    }

    ReducibleReading SolveRational(
        const Equation& equation, int precision, std::string_view separator)
    {
        const RationalEquation prepared = PrepareRational(equation);
        const std::string afterMultiplying = "после умножения на общий знаменатель ";
        // Both oversize cases return a refusal before the multiplied equation is reduced or
        // solved.
        switch (prepared.oversize) {
        case Oversize::Degree:
            // In x, as every line here: the steps put the equation's letter in.
            return { std::nullopt,
                afterMultiplying + DegreeTooHigh("x") + "; " + std::string(kSolvedDegrees) };
        case Oversize::Digits:
            return { std::nullopt, afterMultiplying + NumbersTooLong() };
        case Oversize::None:
            break;
        }
        const Reduction reduction = Reduce(prepared.multiplied);
        const WholeSolution whole = SolveStandard(reduction.standard);
        // The refusal speaks of the equation obtained after multiplying, as that is the one
        // without a solution, not the one typed.
        if (!whole.tree)
            return { std::nullopt,
                UnsolvedMessage(afterMultiplying + "получилось уравнение", whole, separator) };

        ReducibleSolution solution;
        solution.kind = ReducibleKind::Rational;
        solution.domainPoints = prepared.domainPoints;
        solution.commonDenominator = prepared.common;
        std::vector<std::string>& lines = solution.lines;
        std::string factoring;
        for (const Polynomial& denominator : prepared.denominators) {
            const IntegerFactors factored = FactorOverIntegers(denominator);
            // A denominator is shown only if factoring changes its shape: x − 3 is skipped, 2x + 4
            // passes by its content and x² − 6x + 9 by the multiplicity 2. The emptiness test
            // guards front() for a constant denominator.
            if (factored.factors.size() > 1 || factored.content != 1
                || (!factored.factors.empty() && factored.factors.front().second > 1))
                factoring += (factoring.empty() ? "" : "; ")
                    + WritePositiveFirst(denominator, false, separator) + " = "
                    + FactoredText(factored, separator);
        }
        if (!factoring.empty())
            lines.push_back("Разложим знаменатели на множители: " + factoring);
        // The domain stands before the multiplication because multiplying by the denominators can
        // bring in roots at which they are zero.
        lines.push_back(DomainLine(prepared, separator));
        // By the one denominator there is, a lone factor in brackets: «Умножим обе части на
        // (x − 3)»; by several, their common one: «… на общий знаменатель 4x(x + 2)».
        const std::string common = FactoredText(prepared.common, separator);
        const bool single = prepared.denominators.size() == 1 && prepared.common.content == 1;
        // A power such as (x − 3)² or a product already carries its brackets, and a bare x needs
        // none, so only a lone factor of several terms to the first power gets them here.
        const bool bracketed = single && prepared.common.factors.size() == 1
            && prepared.common.factors.front().second == 1
            && prepared.common.factors.front().first.TermCount() > 1;
        lines.push_back("Умножим обе части на "
            + (bracketed     ? "(" + common + ")"
                    : single ? common
                             : "общий знаменатель " + common)
            + ": " + WriteExpression(prepared.multiplied.left, separator) + " = "
            + WriteExpression(prepared.multiplied.right, separator));
        AppendLines(lines, ReductionLines(reduction, separator));
        Way way = WayOf(*whole.tree, equation, precision, separator);
        // Has to run before the way is appended, since it edits the way's lines alone and must not
        // touch those already written.
        if (reduction.squareEqualsNumber)
            StartFromTheMultiplied(way.lines, prepared.multiplied, reduction, separator);
        AppendLines(lines, way.lines);
        // Multiplying leads and the domain check closes the list. AddMethods keeps the first place
        // of a method, so a reduction that multiplies again does not name it twice.
        solution.methods = { Method::MultiplyByDenominator };
        AddMethods(solution.methods, MethodsOf(reduction));
        AddMethods(solution.methods, way.methods);
        AddMethods(solution.methods, { Method::DomainCheck });
        // Values rejected inside the way come first; roots that fail the domain are appended after
        // them.
        solution.excluded = std::move(way.excluded);
        solution.everyNumber = way.everyNumber;
        // Filtering keeps the order of the roots. For x²/(x − 3) = 9/(x − 3) the way gives −3 and
        // 3: at 3 the denominator x − 3 is zero, so 3 moves to the excluded ones, and −3 stays. If
        // several denominators vanish at a root, the line names the first.
        for (const Root& root : way.roots) {
            const auto zero
                = std::find_if(prepared.denominators.begin(), prepared.denominators.end(),
                    [&root](const Polynomial& denominator) { return IsZeroAt(denominator, root); });
            if (zero == prepared.denominators.end()) {
                solution.roots.push_back(root);
                continue;
            }
            lines.push_back("x = " + RootText(root, separator)
                + " не удовлетворяет ОДЗ: знаменатель " + WritePolynomial(*zero, false, separator)
                + " обращается в нуль");
            solution.excluded.push_back({ root, Exclusion::Domain });
        }
        // Without forbidden points there was nothing to check, and without surviving roots there
        // is nothing to confirm; either way the line is left out.
        if (!prepared.domainPoints.empty() && !solution.roots.empty()) {
            std::string kept;
            for (const Root& root : solution.roots)
                kept += (kept.empty() ? "" : ", ") + ("x = " + RootText(root, separator));
            lines.push_back(
                kept + (solution.roots.size() > 1 ? " удовлетворяют ОДЗ" : " удовлетворяет ОДЗ"));
        }
        // The domain points go along because everyNumber means every x the denominators allow, not
        // every x.
        lines.push_back(AnswerLine(
            solution.roots, solution.everyNumber, solution.domainPoints, precision, separator));
        return { std::move(solution), {} };
    }

} // namespace

std::string_view ReducibleKindName(ReducibleKind kind)
{
    switch (kind) {
    case ReducibleKind::Rational:
        return "rational";
    case ReducibleKind::Biquadratic:
        return "biquadratic";
    case ReducibleKind::FactorX:
        return "factor-x";
    case ReducibleKind::Whole:
        return "whole";
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return {};
}

// Gives one entry per step, so a method used by two steps appears twice. Both kinds of multiplying
// map to the same method, and a step of no listed type counts as collecting like terms.
std::vector<Method> MethodsOf(const Reduction& reduction)
{
    std::vector<Method> methods;
    for (const ReductionStep& step : reduction.steps) {
        if (std::holds_alternative<OpenBrackets>(step))
            methods.push_back(Method::OpenBrackets);
        else if (std::holds_alternative<MultiplyBothSides>(step)
            || std::holds_alternative<MultiplyTypedSides>(step))
            methods.push_back(Method::MultiplyByDenominator);
        else if (std::holds_alternative<MoveToLeft>(step))
            methods.push_back(Method::MoveTerms);
        else
            methods.push_back(Method::CollectLikeTerms);
    }
    return methods;
}

ReducibleReading SolveReducible(
    const SchoolEquation& equation, int precision, std::string_view separator)
{
    precision = std::clamp(precision, 0, 6);
    // A rational equation leaves here, so the code below deals with whole equations only.
    if (equation.equation && equation.equation->rational)
        return SolveRational(*equation.equation, precision, separator);
    std::optional<WholeSolution> whole
        = equation.equation ? SolveAsTyped(*equation.equation) : std::nullopt;
    // True even when the typed form was recognised but not solved; the refusal then speaks of the
    // equation as it stands.
    const bool asTyped = whole.has_value();
    std::string_view what = "это уравнение";
    // The standard form is tried only above the second degree. A plain x² = 4 passes by with
    // nothing found and returns an empty reading, which tells the caller to solve it by the
    // ordinary quadratic steps.
    if (!whole && equation.reduction && equation.reduction->kind == ReducedKind::HigherDegree) {
        whole = SolveStandard(equation.reduction->standard);
        const std::vector<ReductionStep>& steps = equation.reduction->steps;
        // The message mentions opened brackets only if the reduction began with them, as the
        // equation it quotes then looks different from the typed one.
        if (!steps.empty() && std::holds_alternative<OpenBrackets>(steps.front()))
            what = "после раскрытия скобок получилось уравнение";
    }
    if (!whole)
        return {};
    if (!whole->tree)
        return { std::nullopt, UnsolvedMessage(what, *whole, separator) };
    Way way = WayOf(*whole->tree, *equation.equation, precision, separator);
    ReducibleSolution solution;
    solution.kind = way.kind.value_or(ReducibleKind::Whole);
    solution.asTyped = asTyped;
    // When solved as typed, the reduction's lines are not shown, so its methods must not be listed
    // either.
    if (!asTyped && equation.reduction)
        solution.methods = MethodsOf(*equation.reduction);
    AddMethods(solution.methods, way.methods);
    solution.lines = std::move(way.lines);
    solution.roots = std::move(way.roots);
    solution.excluded = std::move(way.excluded);
    solution.everyNumber = way.everyNumber;
    // The answer has to stay the last line: ReducibleSteps inserts the main window's text just
    // before the end. There are no denominators here, hence no domain points.
    solution.lines.push_back(
        AnswerLine(solution.roots, solution.everyNumber, {}, precision, separator));
    return { std::move(solution), {} };
}

} // namespace quadratic
