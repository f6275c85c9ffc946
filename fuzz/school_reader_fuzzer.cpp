// Any bytes as a school equation: the reader either refuses with a message or reads an equation,
// and the reduction of an accepted one holds exactly: its standard form is the typed equation's
// left side minus its right side times the factor it multiplied by, and every rational root it
// leads to makes both typed sides equal. The sides are evaluated here from the typed expressions
// themselves, not from the values the reader computed; those values are checked against them,
// and then stand for the sides at an irrational root. An equation with x in a denominator or
// one above the second degree is solved or refused with the reason: every root of its answer
// makes both sides equal and no denominator zero, and every root it drops is dropped for its
// reason.

#include "equation_reader.h"
#include "invariant.h"
#include "reading/number_reader.h"
#include "reading/pupil_line.h"
#include "reducible.h"
#include "typed_equation.h"
#include "writing/notation.h"
#include "writing/reduction_notebook.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <variant>

namespace {

using namespace quadratic;

Polynomial Sum(const std::vector<Monomial>& terms)
{
    Polynomial sum;
    for (const Monomial& term : terms)
        sum += Polynomial::Monomial(term.coefficient, term.power);
    return sum;
}

// A rational square root, or nothing.
std::optional<mpq_class> RationalRoot(const mpq_class& square)
{
    if (square < 0 || !mpz_perfect_square_p(square.get_num_mpz_t())
        || !mpz_perfect_square_p(square.get_den_mpz_t()))
        return std::nullopt;
    return mpq_class(sqrt(square.get_num()), sqrt(square.get_den()));
}

void CheckSteps(const Reduction& reduction, const Equation& equation)
{
    // Brackets opened after the typed sides were multiplied give the sides times the factor.
    mpq_class opened = 1;
    for (const ReductionStep& step : reduction.steps) {
        if (const auto* typed = std::get_if<MultiplyTypedSides>(&step)) {
            Require(typed->factor == reduction.scale, "two factors");
            Require(typed->left.value == equation.left.value * reduction.scale
                    && typed->right.value == equation.right.value * reduction.scale,
                "a multiplication that changes a side");
            opened = reduction.scale;
        } else if (const auto* open = std::get_if<OpenBrackets>(&step)) {
            Require(Sum(open->result.left) == equation.left.value * opened
                    && Sum(open->result.right) == equation.right.value * opened,
                "opened brackets that change a side");
        } else if (const auto* multiply = std::get_if<MultiplyBothSides>(&step)) {
            Require(multiply->factor == reduction.scale, "two factors");
            Require(Sum(multiply->result.left) == equation.left.value * reduction.scale
                    && Sum(multiply->result.right) == equation.right.value * reduction.scale,
                "a multiplication that changes a side");
            for (const auto* side : { &multiply->result.left, &multiply->result.right })
                for (const Monomial& term : *side)
                    Require(term.coefficient.get_den() == 1, "a fraction left after multiplying");
        } else if (const auto* move = std::get_if<MoveToLeft>(&step)) {
            Require(Sum(move->result) == reduction.standard, "a move that changes the equation");
        } else if (const auto* collect = std::get_if<CollectLikeTerms>(&step)) {
            Require(collect->result == reduction.standard, "collecting that changes the equation");
        }
    }
}

void CheckReduction(const Reduction& reduction, const Equation& equation)
{
    // Both sides have degree at most 8 on the way, so agreeing at ten points makes the
    // standard form equal to (left − right)·scale as polynomials, whatever its roots are.
    for (int x = 0; x < 10; ++x)
        Require(reduction.standard.At(x) == reduction.scale * *Difference(equation, x),
            "a standard form other than (left − right)·scale");
    CheckSteps(reduction, equation);

    const Polynomial& p = reduction.standard;
    switch (reduction.kind) {
    case ReducedKind::Quadratic: {
        const mpq_class a = p.Coefficient(2), b = p.Coefficient(1), c = p.Coefficient(0);
        if (const std::optional<mpq_class> root = RationalRoot(b * b - 4 * a * c)) {
            CheckRoot(equation, (-b + *root) / (2 * a));
            CheckRoot(equation, (-b - *root) / (2 * a));
        }
        break;
    }
    case ReducedKind::Linear:
        CheckRoot(equation, -p.Coefficient(0) / p.Coefficient(1));
        break;
    case ReducedKind::Identity:
        for (int x = 0; x < 3; ++x)
            CheckRoot(equation, x);
        break;
    case ReducedKind::Contradiction:
        Require(Difference(equation, 0) != mpq_class(0), "a contradiction with a root");
        break;
    case ReducedKind::HigherDegree:
        break;
    }
}

// The reader's value of each side, numerator over denominator, is the side as typed wherever
// the side has a value: at ten points, more than the degrees (at most 8) allow to differ.
void CheckFractionValues(const Equation& equation)
{
    for (const Expression* side : { &equation.left, &equation.right }) {
        for (int x = 0; x < 10; ++x) {
            const std::optional<mpq_class> typed = Evaluate(*side, x);
            const mpq_class denominator = side->denominator.At(x);
            Require(typed.has_value() == (denominator != 0), "a denominator zero elsewhere");
            if (typed)
                Require(side->value.At(x) / denominator == *typed, "a fraction's value wrong");
        }
    }
}

void CheckReducible(const Equation& equation, const ReducibleSolution& solution)
{
    CheckFractionValues(equation);
    CheckTypedRoots(equation, solution.roots);
    const std::vector<const Polynomial*> divisors = Divisors(equation);
    for (const ExcludedRoot& excluded : solution.excluded) {
        if (excluded.reason == Exclusion::NegativeT) {
            Require(!excluded.value.nested && Sign(excluded.value.value) < 0, "a t ≥ 0 dropped");
            continue;
        }
        Require(std::any_of(divisors.begin(), divisors.end(),
                    [&](const Polynomial* divisor) { return IsZeroAt(*divisor, excluded.value); }),
            "a root dropped though no denominator is zero there");
    }
    Require(
        !solution.lines.empty() && solution.lines.back().starts_with("Ответ"), "no answer last");
}

} // namespace

// The same bytes as a pupil's number: one value or two (±), or the reason; each value written
// as the notebook writes it reads back as itself.
void CheckPupilNumber(std::string_view text)
{
    const NumberReading reading = ReadPupilNumber(text);
    Require(reading.values.empty() != reading.refusal.empty(), "neither a number nor why, or both");
    Require(reading.values.size() <= 2, "more values than one ± gives");
    for (const Surd& value : reading.values) {
        Require((value.factor == 0) == (value.radicand == 1), "a surd of a root of 1");
        // A number too long to write out is written by its first digits, and a long round one
        // as 2,25·10¹²⁴, which a pupil's number does not take yet: nothing to read back.
        const WrittenNumber written = WriteSurd(value, ",");
        if (written.approximation != Approximation::None
            || written.text.find("·10") != std::string::npos)
            continue;
        const NumberReading again = ReadPupilNumber(written.text);
        Require(again.values.size() == 1 && again.values.front().rational == value.rational
                && again.values.front().factor == value.factor
                && again.values.front().radicand == value.radicand,
            "a number written by the notebook that reads back as another");
    }
}

// The same bytes as a line of a pupil's solution: read, or unread with the reason.
void CheckPupilLine(std::string_view text)
{
    const PupilLine line = ReadPupilLine(text);
    Require((line.kind == LineKind::Unread) == !line.refusal.empty(),
        "an unread line without its reason, or a reason for a line read");
    for (const NamedChain& chain : line.chains)
        Require(!chain.links.empty(), "a chain without a number");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckPupilNumber(text);
    CheckPupilLine(text);
    SchoolEquation school;
    ReducibleReading reducible;
    try {
        school = ReadSchoolReduction(text);
        if (school.refusal.empty())
            reducible = SolveReducible(school, 2, "?");
    } catch (...) {
        Fail("the reader raised an error");
    }
    const bool rational = school.equation && school.equation->rational;
    Require(school.reduction.has_value() + !school.refusal.empty() + rational == 1,
        "neither a reduction nor why, or both");
    const bool higher = school.reduction && school.reduction->kind == ReducedKind::HigherDegree;
    if (reducible.solution)
        CheckReducible(*school.equation, *reducible.solution);
    else
        Require(!(rational || higher) || !reducible.refusal.empty(),
            "an equation above the second degree or a fractional one neither solved nor refused");
    if (!school.reduction) {
        Require(!school.equation || rational, "a whole equation without its standard form");
        return 0;
    }
    Require(school.equation.has_value(), "a reduction without its equation");
    CheckReduction(*school.reduction, *school.equation);

    ReductionLines(*school.reduction, "?");
    NotQuadraticLines(*school.reduction, "?");
    if (const std::optional<std::string> window = MainWindowText(*school.reduction)) {
        Coefficients read;
        Require(ReadEquation(*window, read), "a window text the window refuses");
    }
    return 0;
}
