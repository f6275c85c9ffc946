#include "school_steps.h"

#include "extended.h"
#include "graph/graph_values.h"
#include "reading/school_reader.h"
#include "reducible.h"
#include "writing/notation.h"
#include "writing/notebook.h"
#include "writing/reduction_notebook.h"
#include "writing/root_text.h"
#include "writing/tree_notebook.h"

#include <algorithm>

namespace quadratic {

namespace {

    SchoolKind KindOf(ReducedKind kind)
    {
        switch (kind) {
        case ReducedKind::Quadratic:
            return SchoolKind::Quadratic;
        case ReducedKind::Linear:
            return SchoolKind::Linear;
        case ReducedKind::Identity:
            return SchoolKind::Identity;
        case ReducedKind::Contradiction:
            return SchoolKind::Contradiction;
        case ReducedKind::HigherDegree:
            break;
        }
        return SchoolKind::Refused;
    }

    SchoolKind KindOf(const Rational& a, const Rational& b, const Rational& c)
    {
        if (a != 0)
            return SchoolKind::Quadratic;
        if (b != 0)
            return SchoolKind::Linear;
        return c == 0 ? SchoolKind::Identity : SchoolKind::Contradiction;
    }

    // The text as the main window's reader takes it (one byte per character, in `buffer`
    // where that differs from the UTF-8), what it stored and its exact coefficients.
    struct WindowReading {
        std::string_view text;
        Coefficients stored;
        TypedCoefficients typed;
    };

    std::optional<WindowReading> ReadAsWindow(std::string_view text, std::string& buffer)
    {
        WindowReading reading { EquationTextFromUtf8(text, buffer), {}, {} };
        bool accepted = false;
        try {
            accepted = ReadEquation(reading.text, reading.stored);
        } catch (const FloatingPointError&) {
        }
        const std::optional<TypedCoefficients> typed
            = accepted ? ExactCoefficients(reading.text, reading.stored) : std::nullopt;
        if (!typed)
            return std::nullopt;
        reading.typed = *typed;
        return reading;
    }

    // The text as the main window's reader takes it, when it does.
    std::optional<SchoolSteps> WindowSteps(
        std::string_view text, int precision, std::string_view separator)
    {
        std::string buffer;
        const std::optional<WindowReading> window = ReadAsWindow(text, buffer);
        if (!window)
            return std::nullopt;
        const TypedCoefficients& typed = window->typed;
        SchoolSteps school;
        school.kind = KindOf(typed.a, typed.b, typed.c);
        school.windowReads = true;
        school.steps = SolveSteps(window->text, window->stored, precision, separator);
        // The window draws every equation it solves, as it always has.
        school.graph = true;
        return school;
    }

    SchoolKind KindOf(ReducibleKind kind)
    {
        switch (kind) {
        case ReducibleKind::Rational:
            return SchoolKind::Rational;
        case ReducibleKind::Biquadratic:
            return SchoolKind::Biquadratic;
        case ReducibleKind::FactorX:
            return SchoolKind::FactorX;
        case ReducibleKind::Whole:
            return SchoolKind::Whole;
        }
        return SchoolKind::Refused;
    }

    struct Function {
        Polynomial numerator, denominator = Polynomial(1);
        std::string caption;
    };

    // The right side taken from the left one as typed: 1/x + 1/(x + 2) − 3/4; a sum, or a
    // side with a sign in front, in brackets after the minus: x/(x − 3) − (2 − x), 1 − (−x).
    std::string Difference(
        const Expression& left, const Expression& right, std::string_view separator)
    {
        const auto isZero = [](const Expression& side) {
            return side.kind == Expression::Kind::Number && side.value.IsZero();
        };
        const std::string leftText = WriteExpression(left, separator);
        if (isZero(right))
            return leftText;
        std::string rightText = WriteExpression(right, separator);
        const bool withSign = rightText.starts_with(minusSign);
        if (!right.bracketed && (right.kind == Expression::Kind::Sum || withSign))
            rightText = "(" + rightText + ")";
        return isZero(left) ? std::string(minusSign) + rightText
                            : leftText + " " + std::string(minusSign) + " " + rightText;
    }

    // Its left side minus its right side: as typed for a fraction, "y = 1/x + 1/(x + 2) − 3/4",
    // with its values over the common denominator the pupil multiplied by; the polynomial of
    // its standard form for the others, "y = x⁴ − 5x² + 4".
    std::optional<Function> FunctionOf(const SchoolEquation& equation,
        const ReducibleSolution& solution, std::string_view separator)
    {
        if (solution.kind != ReducibleKind::Rational) {
            if (!equation.reduction)
                return std::nullopt;
            const Polynomial& standard = equation.reduction->standard;
            return Function { standard, Polynomial(1),
                "y = " + WritePolynomial(standard, false, separator) };
        }
        if (!equation.equation)
            return std::nullopt;
        const Expression& left = equation.equation->left;
        const Expression& right = equation.equation->right;
        const IntegerFactors& common = solution.commonDenominator;
        Polynomial denominator(common.content);
        for (const auto& [factor, multiplicity] : common.factors)
            denominator = denominator * Power(factor, static_cast<unsigned>(multiplicity));
        const Polynomial numerator = Divide(left.value * denominator, left.denominator).quotient
            - Divide(right.value * denominator, right.denominator).quotient;
        return Function { numerator, denominator, "y = " + Difference(left, right, separator) };
    }

    // An equation that comes down to a quadratic one: its reduction's lines, if it has one,
    // then its own way to the answer; the graph of its left side minus its right side, with
    // the points left out of the domain, where its values can be drawn.
    SchoolSteps ReducibleSteps(const SchoolEquation& equation, const ReducibleSolution& solution,
        int precision, std::string_view separator)
    {
        SchoolSteps school;
        school.kind = KindOf(solution.kind);
        std::vector<std::string>& lines = school.steps.lines;
        for (const Method method : solution.methods)
            school.steps.methods.push_back(MethodName(method));
        if (equation.reduction && !solution.asTyped) {
            lines = ReductionLines(*equation.reduction, separator);
            if (lines.empty())
                lines.push_back(WritePolynomial(equation.reduction->standard,
                                    equation.reduction->decimals, separator)
                    + " = 0");
        }
        // The standard form is written once, not again as the first line of its way.
        AppendLines(lines, solution.lines);
        // A product of degree 2, (x − 1)(x − 2) = 0, is one the main window solves too.
        if (equation.reduction && equation.reduction->kind == ReducedKind::Quadratic
            && equation.equation && equation.equation->unknown == "x") {
            school.windowText = MainWindowText(*equation.reduction);
            if (school.windowText)
                lines.insert(lines.end() - 1, WindowTextLine(*school.windowText));
        }
        for (const Root& root : solution.roots)
            school.steps.roots.push_back(RootAlgebraText(root));
        for (const ExcludedRoot& excluded : solution.excluded) {
            school.excludedRoots.push_back(RootAlgebraText(excluded.value));
            school.excludedReasons.push_back(ExclusionName(excluded.reason));
        }
        // Every number being a root leaves nothing for a curve to show.
        if (const std::optional<Function> function = FunctionOf(equation, solution, separator);
            function && !solution.everyNumber) {
            std::optional<Parabola> graph = FunctionGraphOf(function->numerator,
                function->denominator, solution.roots, solution.domainPoints, precision, separator);
            if (graph) {
                school.steps.parabola = std::move(*graph);
                school.steps.caption = function->caption;
                school.graph = true;
            }
        }
        return school;
    }

    // Everything the steps write in x written in the equation's own letter: its lines, its
    // message and its graph's caption, where y is the function's name unless y is the unknown.
    SchoolSteps InLetter(SchoolSteps school, std::string_view unknown)
    {
        if (unknown == "x")
            return school;
        // The parabola's y is the function's value: with y the unknown, it is f(y).
        if (unknown == "y")
            for (std::string& line : school.steps.lines)
                if (line.starts_with("Вершина параболы"))
                    for (const auto& [from, to] : { std::pair { "y₀ = ", "f(x₀) = " },
                             std::pair { "параболы y = ", "параболы f(x) = " } })
                        if (const std::size_t at = line.find(from); at != std::string::npos)
                            line.replace(at, std::string_view(from).size(), to);
        school.steps.lines = InUnknown(std::move(school.steps.lines), unknown);
        if (school.reduction)
            school.reduction->lines = InUnknown(std::move(school.reduction->lines), unknown);
        school.refusal = InUnknown({ school.refusal }, unknown).front();
        if (!school.steps.caption.empty()) {
            school.steps.caption = InUnknown({ school.steps.caption.substr(1) }, unknown).front();
            school.steps.caption.insert(0, unknown == "y" ? "f(y)" : "y");
        }
        // The graph's axes and asymptotes in the same letters: the unknown along, the
        // function's value up.
        for (GraphHole& hole : school.steps.parabola.holes)
            hole.label = InUnknown({ hole.label }, unknown).front();
        school.steps.parabola.letter = std::string(unknown);
        school.steps.parabola.valueName = unknown == "y" ? "f(y)" : "y";
        return school;
    }

    SchoolSteps Refused(std::string refusal)
    {
        SchoolSteps school;
        school.steps.lines = { SchoolRefusalLine(refusal) };
        school.refusal = std::move(refusal);
        return school;
    }

    // The steps of a school equation the window does not read.
    SchoolSteps SchoolStepsOf(
        const SchoolEquation& equation, int precision, std::string_view separator)
    {
        ReducibleReading reducible = SolveReducible(equation, precision, separator);
        if (reducible.solution)
            return ReducibleSteps(equation, *reducible.solution, precision, separator);
        if (!reducible.refusal.empty())
            return Refused(std::move(reducible.refusal));
        if (!equation.reduction)
            return Refused(equation.refusal);
        const Reduction& reduction = *equation.reduction;
        SchoolSteps school;
        school.kind = KindOf(reduction.kind);
        school.reduction = SchoolReduction { reduction.standard.Coefficient(2),
            reduction.standard.Coefficient(1), reduction.standard.Coefficient(0),
            ReductionLines(reduction, separator) };
        // The main window takes an equation in x alone.
        if (equation.equation->unknown == "x")
            school.windowText = MainWindowText(reduction);
        const SchoolReduction& standard = *school.reduction;
        // The exact coefficients go on as they are: nothing is read back from the lines.
        const Solution solution = Solve(standard.a, standard.b, standard.c);
        school.steps = ValuesOf(solution, precision, separator);
        std::vector<std::string_view> methods;
        for (const Method method : MethodsOf(reduction))
            methods.push_back(MethodName(method));
        for (const std::string_view method : school.steps.methods)
            if (std::find(methods.begin(), methods.end(), method) == methods.end())
                methods.push_back(method);
        school.steps.methods = std::move(methods);
        std::vector<std::string> solutionLines = school.kind == SchoolKind::Quadratic
            ? WriteReducedNotebook(solution, precision, separator)
            : NotQuadraticLines(reduction, separator);
        std::vector<std::string>& lines = school.steps.lines;
        lines = standard.lines;
        // x² = −4 as typed is the line the incomplete equation is solved from: it comes first
        // and is not written again.
        if (reduction.squareEqualsNumber) {
            const std::string typed = WriteExpression(equation.equation->left, separator) + " = "
                + WriteExpression(equation.equation->right, separator);
            lines.push_back(typed);
            if (const auto again = std::find(solutionLines.begin(), solutionLines.end(), typed);
                again != solutionLines.end())
                solutionLines.erase(again);
        }
        // Typed in the standard form, though not as the window takes it: the equation comes first,
        // then how the window takes it; x = 2 is its own answer's first line.
        const std::string equationLine
            = PolynomialText(standard.a, standard.b, standard.c, separator) + " = 0";
        if (lines.empty() && (solutionLines.empty() || solutionLines.front() != equationLine))
            lines.push_back(equationLine);
        if (school.windowText)
            lines.push_back(WindowTextLine(*school.windowText));
        lines.insert(lines.end(), solutionLines.begin(), solutionLines.end());
        // A line crosses the axis once; 0 = 0 and 5 = 0 have no graph that would say anything.
        school.graph = school.kind == SchoolKind::Quadratic || school.kind == SchoolKind::Linear;
        return school;
    }

} // namespace

std::optional<std::string_view> ReducibleCaseName(SchoolKind kind)
{
    switch (kind) {
    case SchoolKind::Rational:
        return ReducibleKindName(ReducibleKind::Rational);
    case SchoolKind::Biquadratic:
        return ReducibleKindName(ReducibleKind::Biquadratic);
    case SchoolKind::FactorX:
        return ReducibleKindName(ReducibleKind::FactorX);
    case SchoolKind::Whole:
        return ReducibleKindName(ReducibleKind::Whole);
    default:
        return std::nullopt;
    }
}

SchoolSteps SolveSchoolSteps(std::string_view text, int precision, std::string_view separator)
{
    precision = std::clamp(precision, 0, 6);
    if (std::optional<SchoolSteps> window = WindowSteps(text, precision, separator))
        return std::move(*window);
    const SchoolEquation equation = ReadSchoolReduction(text);
    if (!equation.equation)
        return Refused(equation.refusal);
    return InLetter(SchoolStepsOf(equation, precision, separator), equation.equation->unknown);
}

std::optional<std::string> NotebookEquation(std::string_view text, std::string_view separator)
{
    if (const std::optional<Equation> equation = ReadSchoolEquation(text).equation) {
        const std::string written = WriteExpression(equation->left, separator) + " = "
            + WriteExpression(equation->right, separator);
        return InUnknown({ written }, equation->unknown).front();
    }
    std::string buffer;
    if (const std::optional<WindowReading> window = ReadAsWindow(text, buffer)) {
        const TypedCoefficients& typed = window->typed;
        return PolynomialText(typed.a, typed.b, typed.c, separator) + " = 0";
    }
    return std::nullopt;
}

} // namespace quadratic
