#include "reduction.h"

#include "reading/expression_builder.h"

#include <algorithm>
#include <utility>

namespace quadratic {

namespace {

    using Kind = Expression::Kind;

    // A side's terms as typed, each with the sign in front of it.
    bool IsPlainNumber(const Expression& e) { return e.kind == Kind::Number && !e.bracketed; }

    // x or x^n as typed: the power, or 0 for anything else.
    int PowerOfX(const Expression& e)
    {
        if (e.bracketed)
            return 0;
        if (e.kind == Kind::Unknown)
            return 1;
        if (e.kind == Kind::Power && e.operands[0].kind == Kind::Unknown
            && !e.operands[0].bracketed)
            return static_cast<int>(e.exponent);
        return 0;
    }

    // 7, x², 3x: the term already written as a number times a power of x, without division.
    std::optional<Monomial> WholeMonomial(const Expression& e)
    {
        if (IsPlainNumber(e))
            return Monomial { e.value.Coefficient(0), 0 };
        if (const int power = PowerOfX(e))
            return Monomial { 1, power };
        if (e.kind == Kind::Product && !e.bracketed && e.operands.size() == 2
            && IsPlainNumber(e.operands[0]))
            if (const int power = PowerOfX(e.operands[1]))
                return Monomial { e.operands[0].value.Coefficient(0), power };
        return std::nullopt;
    }

    // A term a pupil leaves as it stands: a whole monomial, or one divided by a whole number
    // (x²/2, 3x/4, 1/6); `divided` tells which.
    std::optional<Monomial> PlainMonomial(const Expression& e, bool& divided)
    {
        divided = false;
        if (std::optional<Monomial> whole = WholeMonomial(e))
            return whole;
        if (e.kind != Kind::Quotient || e.bracketed || !IsPlainNumber(e.operands[1])
            || !e.operands[1].fraction.empty())
            return std::nullopt;
        std::optional<Monomial> numerator = WholeMonomial(e.operands[0]);
        if (!numerator)
            return std::nullopt;
        divided = true;
        numerator->coefficient /= e.operands[1].value.Coefficient(0);
        return numerator;
    }

    // The value's terms in falling powers, zeros left out.
    std::vector<Monomial> MonomialsOf(const Polynomial& value, bool negate)
    {
        std::vector<Monomial> terms;
        for (int power = value.Degree(); power >= 0; --power) {
            mpq_class coefficient = value.Coefficient(power);
            if (coefficient != 0)
                terms.push_back({ negate ? mpq_class(-coefficient) : coefficient, power });
        }
        return terms;
    }

    // a ± b with a and b single terms.
    bool IsBinomial(const Expression& e)
    {
        return e.kind == Kind::Sum && e.operands.size() == 2
            && std::all_of(e.operands.begin(), e.operands.end(),
                [](const Expression& operand) { return operand.value.TermCount() == 1; });
    }

    // The signed value of the binomial's operand `i`.
    Polynomial SignedOperand(const Expression& binomial, std::size_t i)
    {
        return binomial.subtracted[i] ? -binomial.operands[i].value : binomial.operands[i].value;
    }

    // Fills in the formula of a school's short multiplication the term applies, if any: the
    // term's numbers gathered into `factor`, and what is left one of the formulas' shapes.
    void FindFormula(const Expression& term, Expansion& expansion)
    {
        const Expression* core = &term;
        mpq_class factor = 1;
        if (core->kind == Kind::Quotient) {
            factor /= core->operands[1].value.Coefficient(0);
            core = &core->operands[0];
        }
        if (core->kind == Kind::Negation) {
            factor = -factor;
            core = &core->operands[0];
        }
        std::vector<const Expression*> rest;
        if (core->kind == Kind::Product) {
            for (const Expression& operand : core->operands) {
                if (operand.value.IsConstant())
                    factor *= operand.value.Coefficient(0);
                else
                    rest.push_back(&operand);
            }
        } else {
            rest.push_back(core);
        }
        if (rest.size() == 1 && rest[0]->kind == Kind::Power && IsBinomial(rest[0]->operands[0])
            && (rest[0]->exponent == 2 || rest[0]->exponent == 3)) {
            const Expression& binomial = rest[0]->operands[0];
            const bool difference = binomial.subtracted[1];
            if (rest[0]->exponent == 2)
                expansion.formula = difference ? Formula::SquareOfDifference : Formula::SquareOfSum;
            else
                expansion.formula = difference ? Formula::CubeOfDifference : Formula::CubeOfSum;
            expansion.byFormula = rest[0]->value;
        } else if (rest.size() == 2 && IsBinomial(*rest[0]) && IsBinomial(*rest[1])
            && SignedOperand(*rest[0], 0) == SignedOperand(*rest[1], 0)
            && SignedOperand(*rest[0], 1) == SignedOperand(*rest[1], 1)) {
            expansion.formula
                = rest[0]->subtracted[1] ? Formula::SquareOfDifference : Formula::SquareOfSum;
            expansion.byFormula = rest[0]->value * rest[1]->value;
            expansion.square = MakePower(*rest[0], 2);
        } else if (rest.size() == 2 && IsBinomial(*rest[0]) && IsBinomial(*rest[1])
            && SignedOperand(*rest[0], 0) == SignedOperand(*rest[1], 0)
            && SignedOperand(*rest[0], 1) == -SignedOperand(*rest[1], 1)) {
            expansion.formula = Formula::DifferenceOfSquares;
            expansion.byFormula = rest[0]->value * rest[1]->value;
        } else {
            return;
        }
        expansion.factor = factor;
    }

    mpq_class CommonDenominator(const Sides& sides)
    {
        mpz_class denominator = 1;
        for (const auto* side : { &sides.left, &sides.right })
            for (const Monomial& term : *side)
                mpz_lcm(denominator.get_mpz_t(), denominator.get_mpz_t(),
                    term.coefficient.get_den_mpz_t());
        return mpq_class(denominator);
    }

    // Falling powers, each once, none with a zero coefficient.
    bool IsCollected(const std::vector<Monomial>& terms)
    {
        for (std::size_t i = 0; i < terms.size(); ++i)
            if (terms[i].coefficient == 0 || (i > 0 && terms[i - 1].power <= terms[i].power))
                return false;
        return true;
    }

    // As the standard form is typed: falling powers, each once; 0x may stand among them.
    bool IsFalling(const std::vector<Monomial>& terms)
    {
        for (std::size_t i = 1; i < terms.size(); ++i)
            if (terms[i - 1].power <= terms[i].power)
                return false;
        return true;
    }

    bool HasLikeTerms(const std::vector<Monomial>& terms)
    {
        std::vector<int> powers;
        for (const Monomial& term : terms) {
            if (term.coefficient == 0)
                return true;
            powers.push_back(term.power);
        }
        std::sort(powers.begin(), powers.end());
        return std::adjacent_find(powers.begin(), powers.end()) != powers.end();
    }

    bool IsZeroSide(const std::vector<Monomial>& terms)
    {
        return std::all_of(
            terms.begin(), terms.end(), [](const Monomial& term) { return term.coefficient == 0; });
    }

    ReducedKind KindOf(const Polynomial& standard)
    {
        switch (standard.Degree()) {
        case -1:
            return ReducedKind::Identity;
        case 0:
            return ReducedKind::Contradiction;
        case 1:
            return ReducedKind::Linear;
        case 2:
            return ReducedKind::Quadratic;
        default:
            return ReducedKind::HigherDegree;
        }
    }

    // Opens the brackets of every typed term of both sides; `plain` stays true only where
    // every term is a number times a power of x, none divided.
    OpenBrackets Open(const Expression& left, const Expression& right, bool& plain)
    {
        OpenBrackets open;
        plain = true;
        for (const auto& [side, terms] :
            { std::pair { &left, &open.result.left }, std::pair { &right, &open.result.right } }) {
            for (const auto& [term, subtracted] : TermsOf(*side)) {
                bool divided = false;
                if (std::optional<Monomial> monomial = PlainMonomial(*term, divided)) {
                    plain = plain && !divided;
                    if (subtracted)
                        monomial->coefficient = -monomial->coefficient;
                    terms->push_back(std::move(*monomial));
                    continue;
                }
                plain = false;
                Expansion expansion;
                expansion.term = *term;
                expansion.subtracted = subtracted;
                expansion.result = subtracted ? Polynomial(-term->value) : term->value;
                FindFormula(*term, expansion);
                if (subtracted)
                    expansion.factor = -expansion.factor;
                open.expansions.push_back(std::move(expansion));
                for (Monomial& monomial : MonomialsOf(term->value, subtracted))
                    terms->push_back(std::move(monomial));
            }
        }
        return open;
    }

    // (x + 1)/2: brackets over a typed number, cleared by multiplying before they are opened.
    bool IsBracketsOverNumber(const Expression& term)
    {
        bool divided = false;
        return term.kind == Kind::Quotient && !term.bracketed && IsPlainNumber(term.operands[1])
            && !PlainMonomial(term, divided);
    }

    // factor·term as a pupil writes it after multiplying: 6·(x + 1)/2 is 3(x + 1), 6·x/3 is 2x,
    // 6·2(x − 1) is 12(x − 1); nothing where a number would not be whole, as 2·(3x + 3)/9.
    std::optional<Expression> Scaled(const Expression& term, const mpq_class& factor)
    {
        bool divided = false;
        if (std::optional<Monomial> monomial = PlainMonomial(term, divided)) {
            const mpq_class coefficient = monomial->coefficient * factor;
            if (coefficient.get_den() != 1)
                return std::nullopt;
            return MakePolynomial(Polynomial::Monomial(coefficient, monomial->power));
        }
        if (term.kind == Kind::Quotient && !term.bracketed && IsPlainNumber(term.operands[1]))
            return Scaled(term.operands[0], factor / term.operands[1].value.Coefficient(0));
        if (factor.get_den() != 1)
            return std::nullopt;
        if (factor == 1)
            return term;
        std::vector<Expression> factors { MakeNumber(factor) };
        if (term.kind == Kind::Product && !term.bracketed) {
            factors.insert(factors.end(), term.operands.begin(), term.operands.end());
            if (IsPlainNumber(factors[1])) {
                const mpq_class number = factor * factors[1].value.Coefficient(0);
                if (number.get_den() != 1)
                    return std::nullopt;
                factors.erase(factors.begin());
                factors.front() = MakeNumber(number);
            }
        } else {
            factors.push_back(term);
        }
        return MakeProduct(std::move(factors));
    }

    // The factor that clears the typed denominators before brackets are opened: a multiple of
    // each whole number a bracket is divided by, as (3x + 3)/9 = x² is multiplied by 9, not by
    // the 3 its opened terms need; nothing where no bracket is divided by a number.
    std::optional<mpq_class> TypedDenominator(const Equation& equation, const Sides& opened)
    {
        mpz_class denominator = CommonDenominator(opened).get_num();
        bool bracketsOverNumber = false;
        for (const Expression* side : { &equation.left, &equation.right })
            for (const auto& [term, subtracted] : TermsOf(*side))
                if (IsBracketsOverNumber(*term)) {
                    bracketsOverNumber = true;
                    const mpq_class divisor = term->operands[1].value.Coefficient(0);
                    if (divisor.get_den() == 1)
                        mpz_lcm(denominator.get_mpz_t(), denominator.get_mpz_t(),
                            divisor.get_num_mpz_t());
                }
        if (!bracketsOverNumber || denominator == 1)
            return std::nullopt;
        return mpq_class(denominator);
    }

    // Both sides as typed, each term times `factor`.
    std::optional<MultiplyTypedSides> MultiplyTyped(
        const Equation& equation, const mpq_class& factor)
    {
        MultiplyTypedSides multiplied { factor, {}, {} };
        for (const auto& [side, result] : { std::pair { &equation.left, &multiplied.left },
                 std::pair { &equation.right, &multiplied.right } }) {
            std::vector<Expression> terms;
            std::vector<bool> subtracted;
            for (const auto& [term, minus] : TermsOf(*side)) {
                std::optional<Expression> scaled = Scaled(*term, factor);
                if (!scaled)
                    return std::nullopt;
                // 9·(3x + 3)/9 is 3x + 3: a bracket that nothing multiplies is not written.
                if (scaled->bracketed && scaled->kind == Kind::Sum && !minus) {
                    for (std::size_t i = 0; i < scaled->operands.size(); ++i) {
                        terms.push_back(std::move(scaled->operands[i]));
                        subtracted.push_back(scaled->subtracted[i]);
                    }
                    continue;
                }
                terms.push_back(std::move(*scaled));
                subtracted.push_back(minus);
            }
            *result = MakeSum(std::move(terms), std::move(subtracted));
        }
        return multiplied;
    }

} // namespace

std::vector<std::pair<const Expression*, bool>> TermsOf(const Expression& side)
{
    std::vector<std::pair<const Expression*, bool>> terms;
    if (side.kind == Expression::Kind::Sum && !side.bracketed) {
        for (std::size_t i = 0; i < side.operands.size(); ++i)
            terms.emplace_back(&side.operands[i], side.subtracted[i]);
    } else {
        terms.emplace_back(&side, false);
    }
    return terms;
}

Reduction Reduce(const Equation& equation)
{
    Reduction reduction;
    reduction.decimals = equation.decimals && !equation.fractions;
    reduction.standard = equation.left.value - equation.right.value;
    reduction.kind = KindOf(reduction.standard);

    bool plain = true;
    OpenBrackets open = Open(equation.left, equation.right, plain);
    const bool standardForm = plain && IsFalling(open.result.left) && equation.right.value.IsZero()
        && IsPlainNumber(equation.right);
    if (standardForm)
        return reduction;
    const std::vector<Monomial>& typedLeft = open.result.left;
    const std::vector<Monomial>& typedRight = open.result.right;
    // 0,2x² = 0,8 is still multiplied by 5 to x² = 4: a whole coefficient of x² only.
    reduction.squareEqualsNumber = open.expansions.empty() && plain && typedLeft.size() == 1
        && typedLeft.front().power == 2 && typedLeft.front().coefficient.get_den() == 1
        && typedRight.size() == 1 && typedRight.front().power == 0;
    if (reduction.squareEqualsNumber)
        return reduction;

    // At most one step of each kind, room for all at once: a growing vector would copy the
    // steps made so far, every typed term of the expansions with them, since moving an
    // mpq_class may throw (GMP allocates the moved-from value anew).
    reduction.steps.reserve(std::variant_size_v<ReductionStep>);
    Sides sides = open.result;
    const mpq_class denominator = CommonDenominator(sides);
    std::optional<MultiplyTypedSides> typed;
    if (const std::optional<mpq_class> factor = TypedDenominator(equation, sides))
        typed = MultiplyTyped(equation, *factor);
    if (typed) {
        bool plainTerms = true;
        OpenBrackets opened = Open(typed->left, typed->right, plainTerms);
        sides = opened.result;
        reduction.scale = typed->factor;
        reduction.steps.emplace_back(std::move(*typed));
        if (!opened.expansions.empty())
            reduction.steps.emplace_back(std::move(opened));
    } else {
        if (!open.expansions.empty())
            reduction.steps.emplace_back(std::move(open));
        if (denominator != 1) {
            // The factor is a multiple of every denominator: dividing exactly spares GMP the
            // greatest common divisors of a general product, long with thousands of terms.
            for (auto* side : { &sides.left, &sides.right })
                for (Monomial& term : *side) {
                    mpz_class multiple;
                    mpz_divexact(multiple.get_mpz_t(), denominator.get_num_mpz_t(),
                        term.coefficient.get_den_mpz_t());
                    term.coefficient = mpq_class(term.coefficient.get_num() * multiple);
                }
            reduction.scale = denominator;
            reduction.steps.emplace_back(MultiplyBothSides { denominator, sides });
        }
    }

    std::vector<Monomial> left = std::move(sides.left);
    const bool moved = !IsZeroSide(sides.right);
    if (moved) {
        std::erase_if(left, [](const Monomial& term) { return term.coefficient == 0; });
        for (const Monomial& term : sides.right)
            if (term.coefficient != 0)
                left.push_back({ -term.coefficient, term.power });
    }
    const bool collected = IsCollected(left);
    const bool likeTerms = HasLikeTerms(left);
    if (moved)
        reduction.steps.emplace_back(MoveToLeft { std::move(left) });

    reduction.standard *= reduction.scale;
    if (!collected)
        reduction.steps.emplace_back(CollectLikeTerms { reduction.standard, likeTerms });
    return reduction;
}

SchoolEquation ReadSchoolReduction(std::string_view text)
{
    SchoolReading reading = ReadSchoolEquation(text);
    if (!reading.equation)
        return { std::nullopt, std::nullopt, std::move(reading.refusal) };
    if (reading.equation->rational)
        return { std::move(reading.equation), std::nullopt, {} };
    Reduction reduction = Reduce(*reading.equation);
    return { std::move(reading.equation), std::move(reduction), {} };
}

} // namespace quadratic
