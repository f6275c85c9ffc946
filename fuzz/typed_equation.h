#pragma once

// The typed equation as the judge of every answer: its sides evaluated from the typed
// expressions themselves, not from the values the reader computed, and the reader's exact values
// for a root that is no rational number. A root of an answer makes both typed sides equal and no
// divisor zero; an answer holds every rational root there is.

#include "invariant.h"
#include "reading/school_reader.h"
#include "values/exact_root.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace quadratic {

// The value of a side at x, or nothing where a divisor is zero.
inline std::optional<mpq_class> Evaluate(const Expression& e, const mpq_class& x)
{
    using Kind = Expression::Kind;
    switch (e.kind) {
    case Kind::Number: {
        mpz_class denominator;
        mpz_ui_pow_ui(denominator.get_mpz_t(), 10, e.fraction.size());
        mpq_class value(mpz_class(e.digits + e.fraction, 10), denominator);
        value.canonicalize();
        return value;
    }
    case Kind::Unknown:
        return x;
    case Kind::Sum: {
        mpq_class sum = 0;
        for (std::size_t i = 0; i < e.operands.size(); ++i) {
            const std::optional<mpq_class> term = Evaluate(e.operands[i], x);
            if (!term)
                return std::nullopt;
            sum += e.subtracted[i] ? mpq_class(-*term) : *term;
        }
        return sum;
    }
    case Kind::Product: {
        mpq_class product = 1;
        for (const Expression& operand : e.operands) {
            const std::optional<mpq_class> factor = Evaluate(operand, x);
            if (!factor)
                return std::nullopt;
            product *= *factor;
        }
        return product;
    }
    case Kind::Quotient: {
        const std::optional<mpq_class> numerator = Evaluate(e.operands[0], x);
        const std::optional<mpq_class> denominator = Evaluate(e.operands[1], x);
        if (!numerator || !denominator || *denominator == 0)
            return std::nullopt;
        return *numerator / *denominator;
    }
    case Kind::Power: {
        const std::optional<mpq_class> base = Evaluate(e.operands[0], x);
        if (!base)
            return std::nullopt;
        mpq_class power = 1;
        for (unsigned i = 0; i < e.exponent; ++i)
            power *= *base;
        return power;
    }
    case Kind::Negation: {
        const std::optional<mpq_class> operand = Evaluate(e.operands[0], x);
        if (!operand)
            return std::nullopt;
        return mpq_class(-*operand);
    }
    }
    Fail("an unknown kind of node");
}

// Left minus right at x, or nothing where a divisor is zero.
inline std::optional<mpq_class> Difference(const Equation& equation, const mpq_class& x)
{
    const std::optional<mpq_class> left = Evaluate(equation.left, x);
    const std::optional<mpq_class> right = Evaluate(equation.right, x);
    if (!left || !right)
        return std::nullopt;
    return *left - *right;
}

inline void CheckRoot(const Equation& equation, const mpq_class& root)
{
    Require(Difference(equation, root) == mpq_class(0),
        "a root that does not satisfy the typed equation");
}

// Each divisor with x as typed, for the check that no root makes one zero.
inline void Divisors(const Expression& e, std::vector<const Polynomial*>& divisors)
{
    if (e.kind == Expression::Kind::Quotient && !e.operands[1].value.IsConstant())
        divisors.push_back(&e.operands[1].value);
    for (const Expression& operand : e.operands)
        Divisors(operand, divisors);
}

inline std::vector<const Polynomial*> Divisors(const Equation& equation)
{
    std::vector<const Polynomial*> divisors;
    Divisors(equation.left, divisors);
    Divisors(equation.right, divisors);
    return divisors;
}

// Left minus right over the common denominator of the reader's values: zero exactly at the
// roots and at no other point of the domain.
inline Polynomial Numerator(const Equation& equation)
{
    return equation.left.value * equation.right.denominator
        - equation.right.value * equation.left.denominator;
}

// Every root makes both typed sides equal and no divisor zero, neither one typed nor the
// denominator the reader brought a side to.
inline void CheckTypedRoots(const Equation& equation, const std::vector<Root>& roots)
{
    const Polynomial numerator = Numerator(equation);
    const std::vector<const Polynomial*> divisors = Divisors(equation);
    for (const Root& root : roots) {
        for (const Polynomial* divisor : divisors)
            Require(!IsZeroAt(*divisor, root), "a root that makes a denominator zero");
        Require(!IsZeroAt(equation.left.denominator, root)
                && !IsZeroAt(equation.right.denominator, root),
            "a root outside the domain");
        Require(IsZeroAt(numerator, root), "a root that does not satisfy the typed equation");
        if (!root.nested && IsRational(root.value))
            CheckRoot(equation, RationalValue(root.value));
    }
}

namespace typed_detail {

    // The positive divisors of |n|, or nothing above `bound`: the search stays quick.
    inline std::optional<std::vector<mpz_class>> PositiveDivisors(
        const mpz_class& n, unsigned long bound)
    {
        if (abs(n) > bound)
            return std::nullopt;
        const unsigned long value = mpz_class(abs(n)).get_ui();
        std::vector<mpz_class> divisors;
        for (unsigned long d = 1; d * d <= value; ++d) {
            if (value % d != 0)
                continue;
            divisors.emplace_back(d);
            if (d * d != value)
                divisors.emplace_back(value / d);
        }
        return divisors;
    }

} // namespace typed_detail

// Every rational x where the typed equation holds, ascending; nothing when every number is a
// root, or when its numbers are too large for the divisors of the rational root theorem to be
// listed quickly.
inline std::optional<std::vector<mpq_class>> RationalRoots(const Equation& equation)
{
    // 100000 keeps the candidates p/q below a few thousand.
    constexpr unsigned long bound = 100'000;
    const Polynomial numerator = Numerator(equation);
    if (numerator.IsZero())
        return std::nullopt;
    // f: integer coefficients, and x taken out as often as it goes; 0 is then a root apart.
    mpz_class common = 1;
    for (int power = 0; power <= numerator.Degree(); ++power)
        mpz_lcm(
            common.get_mpz_t(), common.get_mpz_t(), numerator.Coefficient(power).get_den_mpz_t());
    const int lowest = LowestPower(numerator);
    std::vector<mpz_class> f;
    for (int power = lowest; power <= numerator.Degree(); ++power)
        f.emplace_back(numerator.Coefficient(power) * common);
    const auto ps = typed_detail::PositiveDivisors(f.front(), bound);
    const auto qs = typed_detail::PositiveDivisors(f.back(), bound);
    if (!ps || !qs)
        return std::nullopt;
    // f(p/q) = 0 with p/q in lowest terms makes q − p divide f(1) and q + p divide f(−1): a
    // test that leaves few candidates to evaluate.
    mpz_class atOne = 0, atMinusOne = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        atOne += f[i];
        atMinusOne += i % 2 == 0 ? f[i] : mpz_class(-f[i]);
    }
    const auto divides = [](const mpz_class& d, const mpz_class& n) {
        return n == 0 || (d != 0 && mpz_divisible_p(n.get_mpz_t(), d.get_mpz_t()) != 0);
    };
    std::vector<mpq_class> candidates;
    if (lowest > 0)
        candidates.emplace_back(0);
    for (const mpz_class& q : *qs) {
        for (const mpz_class& p : *ps) {
            if (gcd(p, q) != 1)
                continue;
            for (const mpz_class& signedP : { p, mpz_class(-p) }) {
                if (divides(q - signedP, atOne) && divides(q + signedP, atMinusOne))
                    candidates.emplace_back(signedP, q);
            }
        }
    }
    std::sort(candidates.begin(), candidates.end());
    std::vector<mpq_class> roots;
    for (const mpq_class& x : candidates)
        if (numerator.At(x) == 0 && Difference(equation, x) == mpq_class(0))
            roots.push_back(x);
    return roots;
}

// Nothing right is lost: every rational root of the typed equation is among `roots`.
inline void CheckNoRationalRootLost(const Equation& equation, const std::vector<Root>& roots)
{
    const std::optional<std::vector<mpq_class>> rational = RationalRoots(equation);
    if (!rational)
        return;
    for (const mpq_class& x : *rational) {
        const Root root = MakeRoot(MakeSurd(x));
        Require(std::any_of(roots.begin(), roots.end(),
                    [&root](const Root& found) { return Compare(found, root) == 0; }),
            "a rational root of the typed equation missing from the answer");
    }
}

} // namespace quadratic
