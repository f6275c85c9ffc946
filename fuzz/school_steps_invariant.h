#pragma once

// What holds of the steps of any text: the window's own steps, or a school equation's reduction
// and solution ending with «Ответ» (or the way of one that comes down to a quadratic equation,
// with the graph of a fraction or a polynomial if any), or the one line of a refusal and nothing
// else. Every root of an answer satisfies the typed equation exactly and makes no denominator
// zero, no rational root is missing, the notebook's own checks all hold (no «✗») and so does
// every "=" it writes between equal things. The text offered to the main window reads there as
// exactly the standard form the reduction came to, and a graph that is drawn has finite values.

#include "equation_reader.h"
#include "invariant.h"
#include "notebook_chains.h"
#include "reducible.h"
#include "school_steps.h"
#include "typed_equation.h"
#include "writing/notebook.h"
#include "writing/root_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace quadratic {

namespace steps_detail {

    inline bool Finite(const Parabola& parabola)
    {
        bool finite
            = std::isfinite(parabola.a) && std::isfinite(parabola.b) && std::isfinite(parabola.c);
        for (const long double root : parabola.roots)
            finite = finite && std::isfinite(root);
        for (const auto* coefficients : { &parabola.numerator, &parabola.denominator }) {
            for (const long double coefficient : *coefficients)
                finite = finite && std::isfinite(coefficient);
        }
        for (const GraphHole& hole : parabola.holes)
            finite = finite && std::isfinite(hole.x) && std::isfinite(hole.y.value_or(0));
        return finite;
    }

    // The roots --json gives are the exact roots that were checked, in their order.
    inline void CheckRootTexts(
        const std::vector<std::string>& texts, const std::vector<Root>& roots)
    {
        Require(texts.size() == roots.size(), "roots given other than found");
        for (std::size_t i = 0; i < roots.size(); ++i)
            Require(texts[i] == RootAlgebraText(roots[i]), "a root given other than found");
    }

    inline void CheckLines(const SchoolSteps& school, std::string_view unknown)
    {
        const std::vector<std::string>& lines = school.steps.lines;
        Require(std::none_of(lines.begin(), lines.end(),
                    [](const std::string& line) { return line.find("✗") != std::string::npos; }),
            "a check of the notebook's own that fails");
        if (const std::optional<FalseLink> link = FindFalseLink(lines, unknown)) {
            std::fprintf(stderr, "%s ≠ %s in «%s»\n", link->left.c_str(), link->right.c_str(),
                lines[link->line].c_str());
            Fail("a false equality in the notebook");
        }
    }

    // An equation that comes down to quadratic ones: its roots are those of the way it was
    // solved, checked against the equation as typed.
    inline void CheckReducible(const SchoolSteps& school, const SchoolEquation& read, int precision,
        std::string_view separator)
    {
        // An equation that comes down to a quadratic one: no single standard form, and no
        // parabola: its graph, if drawn, is of a fraction or a polynomial, with every root.
        Require(
            !school.reduction, "a quadratic's result for an equation that only comes down to one");
        // Only a product of degree 2, (x − 1)(x − 2) = 0 or x(x − 2) = 0, is also one the main
        // window takes.
        Require(!school.windowText
                || (read.reduction && read.reduction->kind == ReducedKind::Quadratic),
            "the main window offered an equation it does not take");
        const Parabola& graph = school.steps.parabola;
        Require(!school.graph
                || (!graph.numerator.empty() && !graph.denominator.empty() && Finite(graph)
                    && graph.roots.size() == school.steps.roots.size()
                    && graph.rootLabels.size() == graph.roots.size()),
            "a graph that is not the equation's function");
        Require(school.steps.lines.back().starts_with("Ответ: "), "no answer last");
        Require(school.excludedRoots.size() == school.excludedReasons.size(),
            "a dropped root without its reason");

        const ReducibleReading again = SolveReducible(read, precision, separator);
        Require(again.solution && ReducibleCaseName(school.kind)
                && *ReducibleCaseName(school.kind) == ReducibleKindName(again.solution->kind),
            "another kind the second time");
        const ReducibleSolution& solution = *again.solution;
        CheckRootTexts(school.steps.roots, solution.roots);
        CheckTypedRoots(*read.equation, solution.roots);
        if (!solution.everyNumber)
            CheckNoRationalRootLost(*read.equation, solution.roots);
    }

    // An equation brought to a·x² + b·x + c = 0: the roots of that, as the typed equation's.
    inline void CheckReduced(const SchoolSteps& school, const SchoolEquation& read)
    {
        Require(school.reduction.has_value(), "no reduction");
        Require(EndsWithAnswer(school.steps.lines), "no answer last");
        Require(!school.graph || Finite(school.steps.parabola), "a graph beyond the finite");
        if (school.windowText) {
            Coefficients stored;
            Require(ReadEquation(*school.windowText, stored), "a window text the window refuses");
            const std::optional<TypedCoefficients> typed
                = ExactCoefficients(*school.windowText, stored);
            Require(typed && !typed->fromStoredDoubles, "a window text without exact numbers");
            Require(typed->a == school.reduction->a && typed->b == school.reduction->b
                    && typed->c == school.reduction->c,
                "a window text of another equation");
        }
        const SchoolReduction& reduced = *school.reduction;
        std::vector<Root> roots;
        for (const Surd& root : Solve(reduced.a, reduced.b, reduced.c).realRoots)
            roots.push_back(MakeRoot(root));
        // The window's order, x₁ with +√D, is kept in --json; compared here in ascending order.
        std::vector<std::string> texts;
        for (const Root& root : AscendingRoots(roots))
            texts.push_back(RootAlgebraText(root));
        std::vector<std::string> given = school.steps.roots;
        std::sort(given.begin(), given.end());
        std::sort(texts.begin(), texts.end());
        Require(
            school.kind == SchoolKind::Identity || given == texts, "roots given other than found");
        roots = AscendingRoots(roots);
        CheckTypedRoots(*read.equation, roots);
        if (school.kind != SchoolKind::Identity)
            CheckNoRationalRootLost(*read.equation, roots);
    }

} // namespace steps_detail

// The steps of `text` at `precision` with `separator`, after every check above.
inline SchoolSteps CheckedSchoolSteps(
    std::string_view text, int precision, std::string_view separator)
{
    using namespace steps_detail;
    const SchoolSteps school = SolveSchoolSteps(text, precision, separator);
    const std::vector<std::string>& lines = school.steps.lines;
    Require(!lines.empty(), "no lines");

    if (school.kind == SchoolKind::Refused) {
        Require(!school.refusal.empty(), "a refusal without a message");
        Require(
            lines == std::vector { SchoolRefusalLine(school.refusal) }, "more than the refusal");
        Require(
            !school.graph && !school.windowText && !school.reduction, "a refusal with a result");
        Require(school.steps.roots.empty() && school.steps.complexRoots.empty()
                && school.excludedRoots.empty() && school.steps.methods.empty(),
            "a refusal with roots or methods");
        return school;
    }
    Require(school.refusal.empty(), "a message without a refusal");
    if (school.windowReads) {
        Require(!school.reduction, "a reduction of a text the window reads");
        CheckLines(school, "x");
        return school;
    }
    const SchoolEquation read = ReadSchoolReduction(text);
    Require(read.equation.has_value(), "steps of a text the reader refuses");
    CheckLines(school, read.equation->unknown);
    if (ReducibleCaseName(school.kind))
        CheckReducible(school, read, precision, separator);
    else
        CheckReduced(school, read);
    return school;
}

} // namespace quadratic
