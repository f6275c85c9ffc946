#include "rational_equation.h"

#include "polynomial_shapes.h"
#include "reading/expression_builder.h"
#include "reduction.h"

#include <algorithm>
#include <utility>

namespace quadratic {

namespace {

    using Factors = std::vector<std::pair<Polynomial, int>>; // with their multiplicities

    // The root of a factor of degree 1.
    Rational RootOf(const Polynomial& linear)
    {
        return -linear.Coefficient(0) / linear.Coefficient(1);
    }

    void AddFactor(IntegerFactors& factored, const Polynomial& factor, int multiplicity)
    {
        for (auto& [known, count] : factored.factors) {
            if (known == factor) {
                count = std::max(count, multiplicity);
                return;
            }
        }
        factored.factors.emplace_back(factor, multiplicity);
    }

    // The factors of `common` that `own` lacks, each as many times as it lacks them.
    Factors Missing(const IntegerFactors& own, const IntegerFactors& common)
    {
        Factors missing;
        for (const auto& [factor, count] : common.factors) {
            int ownCount = 0;
            for (const auto& [known, knownCount] : own.factors)
                if (known == factor)
                    ownCount = knownCount;
            if (count > ownCount)
                missing.emplace_back(factor, count - ownCount);
        }
        return missing;
    }

    // A factor as it stands in a product: x, (x + 2), x², (x − 1)².
    Expression FactorExpression(const Polynomial& factor, int multiplicity)
    {
        Expression base = MakePolynomial(factor);
        if (factor.TermCount() > 1)
            base = InBrackets(std::move(base));
        if (multiplicity == 1)
            return base;
        return MakePower(std::move(base), static_cast<unsigned>(multiplicity));
    }

    // scaled·(the missing factors) as the pupil writes it after cancelling, as if it stood
    // alone: 4(x + 2), (x + 3)(x + 1), −(x − 1); a lone factor without its brackets, x + 1.
    Expression MultipliedTerm(const Polynomial& scaled, Factors missing)
    {
        if (scaled.IsZero() || missing.empty())
            return MakePolynomial(scaled);
        std::vector<Expression> factors;
        if (scaled.TermCount() > 1) {
            // x(x + 1), not (x + 1)x: a missing power of x goes in front of the brackets.
            for (const auto& [factor, count] : missing)
                if (factor.TermCount() == 1)
                    factors.push_back(FactorExpression(factor, count));
            factors.push_back(InBrackets(MakePolynomial(scaled)));
            for (const auto& [factor, count] : missing)
                if (factor.TermCount() > 1)
                    factors.push_back(FactorExpression(factor, count));
            return MakeProduct(std::move(factors));
        }
        const int power = scaled.Degree();
        const mpq_class coefficient = scaled.Coefficient(power);
        const mpq_class magnitude = abs(coefficient);
        // A teacher writes x·x as x², never xx: the one factor of a single term, x, joins the
        // power in front.
        int powerOfX = power;
        const auto x = std::find_if(missing.begin(), missing.end(),
            [](const auto& factor) { return factor.first.TermCount() == 1; });
        if (x != missing.end()) {
            powerOfX += x->second;
            missing.erase(x);
        }
        if (coefficient == 1 && powerOfX == 0 && missing.size() == 1 && missing.front().second == 1)
            return MakePolynomial(missing.front().first);
        if (magnitude != 1 || (powerOfX == 0 && missing.empty()))
            factors.push_back(MakeNumber(magnitude));
        if (powerOfX > 0)
            factors.push_back(MakePolynomial(Polynomial::Monomial(1, powerOfX)));
        for (const auto& [factor, count] : missing)
            factors.push_back(FactorExpression(factor, count));
        Expression term
            = factors.size() == 1 ? std::move(factors.front()) : MakeProduct(std::move(factors));
        if (coefficient < 0)
            return MakeSum({ std::move(term) }, { true });
        return term;
    }

    struct Term {
        Polynomial numerator; // with the sign in front
        IntegerFactors denominator;
    };

    // One side of the multiplied equation, each term multiplied and its own terms among the
    // side's; or the bound it goes beyond.
    Oversize MultiplySide(
        const std::vector<Term>& terms, const IntegerFactors& common, Expression& side)
    {
        std::vector<Expression> operands;
        std::vector<bool> subtracted;
        for (const Term& term : terms) {
            // Whole numbers: the common denominator's number is a multiple of every one below
            // the term's numbers.
            const Polynomial scaled
                = term.numerator * Rational(common.content / term.denominator.content);
            if (scaled.LargestBits() > kMaxBits)
                return Oversize::Digits;
            Factors missing = Missing(term.denominator, common);
            // Counted before the product is taken: a thousand factors would take long to multiply.
            int degree = scaled.Degree();
            for (const auto& [factor, count] : missing)
                degree += factor.Degree() * count;
            if (!scaled.IsZero() && degree > kMaxDegree)
                return Oversize::Degree;
            const Expression multiplied = MultipliedTerm(scaled, std::move(missing));
            if (multiplied.value.LargestBits() > kMaxBits)
                return Oversize::Digits;
            for (const auto& [operand, minus] : TermsOf(multiplied)) {
                operands.push_back(*operand);
                subtracted.push_back(minus);
            }
        }
        side = MakeSum(std::move(operands), std::move(subtracted));
        return side.value.LargestBits() > kMaxBits ? Oversize::Digits : Oversize::None;
    }

} // namespace

RationalEquation PrepareRational(const Equation& equation)
{
    RationalEquation prepared;
    std::vector<Term> sides[2];
    Integer numbers = 1; // the least common denominator of the numbers
    for (int side = 0; side < 2; ++side) {
        for (const auto& [term, subtracted] : TermsOf(side == 0 ? equation.left : equation.right)) {
            Term written { subtracted ? -term->value : term->value,
                FactorOverIntegers(term->denominator) };
            if (!term->denominator.IsConstant()
                && std::find(prepared.denominators.begin(), prepared.denominators.end(),
                       term->denominator)
                    == prepared.denominators.end())
                prepared.denominators.push_back(term->denominator);
            const Polynomial cancelled
                = written.numerator * Rational(1 / written.denominator.content);
            for (int power = 0; power <= cancelled.Degree(); ++power)
                numbers = lcm(numbers, Integer(cancelled.Coefficient(power).get_den()));
            for (const auto& [factor, count] : written.denominator.factors)
                AddFactor(prepared.common, factor, count);
            sides[side].push_back(std::move(written));
        }
    }
    prepared.common.content = numbers;
    std::sort(prepared.common.factors.begin(), prepared.common.factors.end(),
        [](const auto& first, const auto& second) {
            return WrittenBefore(first.first, second.first);
        });

    std::vector<Root> points;
    for (const auto& [factor, count] : prepared.common.factors) {
        if (factor.Degree() == 1) {
            points.push_back(MakeRoot(MakeSurd(RootOf(factor))));
            continue;
        }
        const Solution zeros
            = Solve(factor.Coefficient(2), factor.Coefficient(1), factor.Coefficient(0));
        for (const Surd& zero : zeros.realRoots)
            points.push_back(MakeRoot(zero));
    }
    prepared.domainPoints = AscendingRoots(std::move(points));

    Expression left, right;
    prepared.multiplied.unknown = equation.unknown;
    prepared.oversize = MultiplySide(sides[0], prepared.common, left);
    if (prepared.oversize == Oversize::None)
        prepared.oversize = MultiplySide(sides[1], prepared.common, right);
    if (prepared.oversize == Oversize::None) {
        prepared.multiplied.left = std::move(left);
        prepared.multiplied.right = std::move(right);
    }
    return prepared;
}

} // namespace quadratic
