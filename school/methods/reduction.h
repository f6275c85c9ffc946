#pragma once

// Bringing a school equation to a·x² + b·x + c = 0 the way a pupil does: open the brackets,
// clear the denominators, move every term to the left, collect like terms. Each step is a
// value; reduction_notebook.h writes them as the notebook's lines.

#include "reading/school_reader.h"
#include "values/polynomial.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quadratic {

// coefficient·x^power, one term as the pupil writes it before collecting.
struct Monomial {
    mpq_class coefficient;
    int power = 0;
    friend bool operator==(const Monomial&, const Monomial&) = default;
};

// The two sides at some step, each a list of terms in the order written; {} reads as 0.
struct Sides {
    std::vector<Monomial> left, right;
    friend bool operator==(const Sides&, const Sides&) = default;
};

enum class Formula {
    None,
    SquareOfSum, // (a + b)² = a² + 2ab + b²
    SquareOfDifference, // (a − b)² = a² − 2ab + b²
    DifferenceOfSquares, // (a − b)(a + b) = a² − b²
    CubeOfSum, // (a + b)³
    CubeOfDifference // (a − b)³
};

// One term of a side that is not yet a plain number-times-power, and what it opens to.
struct Expansion {
    Expression term; // as typed, without the sign in front of it
    // A minus typed in front of the term: its change of every sign is the step a teacher looks
    // for, −(x − 3) = −x + 3; `factor` and `result` include it.
    bool subtracted = false;
    Formula formula = Formula::None;
    // With a formula: the formula's own result, and the number it is then multiplied by:
    // 2(x − 1)² = 2·(x² − 2x + 1) has byFormula x² − 2x + 1 and factor 2.
    Polynomial byFormula;
    mpq_class factor = 1;
    // (x + 2)(x + 2): a bracket times itself, written as its square before the formula opens it.
    std::optional<Expression> square;
    Polynomial result;
};

struct OpenBrackets {
    std::vector<Expansion> expansions;
    Sides result;
};

// Both sides times the least common denominator of their coefficients.
struct MultiplyBothSides {
    mpq_class factor;
    Sides result;
};

// Typed denominators cleared before any bracket is opened, as a pupil does with
// (x + 1)/2 = x/3 + x²: both sides times 6 are 3(x + 1) = 2x + 6x², each term as written.
struct MultiplyTypedSides {
    mpq_class factor;
    Expression left, right;
};

// Every term of the right side moved to the left with its sign changed; the right side is 0.
struct MoveToLeft {
    std::vector<Monomial> result;
};

// The terms of equal power added up and written in falling powers; `likeTerms` is false when
// they only had to be put in order.
struct CollectLikeTerms {
    Polynomial result;
    bool likeTerms = true;
};

using ReductionStep = std::variant<MultiplyTypedSides, OpenBrackets, MultiplyBothSides, MoveToLeft,
    CollectLikeTerms>;

enum class ReducedKind {
    Quadratic, // a ≠ 0
    Linear, // a = 0, b ≠ 0
    Identity, // 0 = 0: every number is a root
    Contradiction, // c = 0 with c ≠ 0: no root
    HigherDegree // x³ or more is left
};

struct Reduction {
    std::vector<ReductionStep> steps; // none for an equation typed in the standard form
    Polynomial standard; // the left side of the last step: (left − right)·scale, collected
    mpq_class scale = 1;
    ReducedKind kind = ReducedKind::Identity;
    // Non-integers are written as decimal fractions: the text had decimals and no division.
    bool decimals = false;
    // Typed as a·x² = d with a whole, the form an incomplete equation is solved from: no
    // steps, its notebook starts there rather than move the terms to the left and back.
    bool squareEqualsNumber = false;
};

// The terms of a side as typed, each with whether a minus stands before it.
// Example: x² − 2x + 1 -> {x², false}, {2x, true}, {1, false}
std::vector<std::pair<const Expression*, bool>> TermsOf(const Expression& side);

// The steps from `equation` to its standard form.
// Examples:
//   "(x − 3)(x + 3) = 7" -> OpenBrackets (difference of squares), MoveToLeft, CollectLikeTerms;
//                           standard x² − 16
//   "x²/2 − x/3 = 1/6"   -> MultiplyBothSides by 6, MoveToLeft; standard 3x² − 2x − 1
//   "(x + 1)/2 = x/3 + x²" -> MultiplyTypedSides by 6 (3(x + 1) = 2x + 6x²), OpenBrackets,
//                           MoveToLeft, CollectLikeTerms; standard −6x² + x + 3
//   "2x^2-7x+9=0"        -> no steps; standard 2x² − 7x + 9
Reduction Reduce(const Equation& equation);

// A text that is a school equation, brought to its standard form; or the reader's Russian
// message why not. A fractional one (equation->rational) has no standard form: SolveReducible
// takes it, and a standard form above the second degree.
struct SchoolEquation {
    std::optional<Equation> equation;
    std::optional<Reduction> reduction;
    std::string refusal;
};

// Examples:
//   ReadSchoolReduction("x³ = x")       -> reduction of kind HigherDegree, standard x³ − x
//   ReadSchoolReduction("x = (")        -> refusal "после «(» не хватает числа или x (5-й символ)"
//   ReadSchoolReduction("x + 1 = 2")    -> reduction of kind Linear
SchoolEquation ReadSchoolReduction(std::string_view text);

} // namespace quadratic
