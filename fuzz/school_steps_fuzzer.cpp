// Any bytes as an equation for «Ход решения»: the steps are the window's own, or a school
// equation's reduction and solution ending with «Ответ» (or the way of one that comes down to a
// quadratic equation, with the graph of a fraction or a polynomial if any), or the one line of a
// refusal. The text offered to the main window reads there as exactly the standard form the
// reduction came to, and a graph that is drawn has finite values only.

#include "equation_reader.h"
#include "invariant.h"
#include "school_steps.h"
#include "writing/notebook.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

using namespace quadratic;

bool Finite(const Parabola& parabola)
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the precision; the rest is the text.
    const int precision = data[0] % 7;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const SchoolSteps school = SolveSchoolSteps(text, precision, ",");
    const std::vector<std::string>& lines = school.steps.lines;
    Require(!lines.empty(), "no lines");

    if (school.kind == SchoolKind::Refused) {
        Require(!school.refusal.empty(), "a refusal without a message");
        Require(
            lines == std::vector { SchoolRefusalLine(school.refusal) }, "more than the refusal");
        Require(
            !school.graph && !school.windowText && !school.reduction, "a refusal with a result");
        return 0;
    }
    Require(school.refusal.empty(), "a message without a refusal");
    if (school.windowReads) {
        Require(!school.reduction, "a reduction of a text the window reads");
        return 0;
    }
    if (ReducibleCaseName(school.kind)) {
        // An equation that comes down to a quadratic one: no single standard form, and no
        // parabola: its graph, if drawn, is of a fraction or a polynomial, with every root.
        Require(!school.reduction && !school.windowText,
            "a quadratic's result for an equation that only comes down to one");
        const Parabola& graph = school.steps.parabola;
        Require(!school.graph
                || (!graph.numerator.empty() && !graph.denominator.empty() && Finite(graph)
                    && graph.roots.size() == school.steps.roots.size()
                    && graph.rootLabels.size() == graph.roots.size()),
            "a graph that is not the equation's function");
        Require(lines.back().starts_with("Ответ: "), "no answer last");
        Require(school.excludedRoots.size() == school.excludedReasons.size(),
            "a dropped root without its reason");
        return 0;
    }
    Require(school.reduction.has_value(), "no reduction");
    Require(EndsWithAnswer(lines), "no answer last");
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
    return 0;
}
