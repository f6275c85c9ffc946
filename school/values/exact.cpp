/*
 * Does the exact arithmetic of the solution on GMP integers and rationals, with an irrational root
 * held as rational + factor·√radicand. ExactNumber turns typed terms into rationals, and Solve
 * classifies the equation and fills a Solution with roots, discriminant and first steps. Sign,
 * rounding and digit functions then work on those surds through integer square roots and floors,
 * so no floating-point error can change a digit or an order. They rely on one rule that SquareRoot
 * and MakeSurd keep: a radicand other than 1 is no perfect square.
 */
#include "exact.h"

#include "equation_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quadratic {

std::string_view SolutionCaseName(SolutionCase solutionCase)
{
    switch (solutionCase) {
    case SolutionCase::Full:
        return "full";
    case SolutionCase::IncompleteWithoutConstant:
        return "incomplete-c0";
    case SolutionCase::IncompleteWithoutLinear:
        return "incomplete-b0";
    case SolutionCase::Notation:
        return "notation";
    case SolutionCase::NotQuadratic:
        break;
    }
    return "not-quadratic";
}

namespace {

    // Square factors of a radicand are looked for among the primes below this bound; a larger
    // square factor stays under the root, which is still exact.
    constexpr unsigned long trialPrimeBound = 2000;

    // A sieve run once, on the first call, and shared by later ones. Crossing out starts at n·n
    // because smaller multiples of n already have a smaller prime factor.
    const std::vector<unsigned long>& TrialPrimes()
    {
        static const std::vector<unsigned long> primes = [] {
            std::vector<unsigned long> found;
            std::vector<bool> composite(trialPrimeBound, false);
            for (unsigned long n = 2; n < trialPrimeBound; ++n) {
                if (composite[n])
                    continue;
                found.push_back(n);
                for (unsigned long m = n * n; m < trialPrimeBound; m += n)
                    composite[m] = true;
            }
            return found;
        }();
        return primes;
    }

    // The digits from the first to the last non-zero one of a scanned number, as an exact
    // value, or nothing when there are too many: a pasted coefficient may have a million.
    std::optional<Rational> ExactDigits(const DecimalNumber& number)
    {
        // The integer and fraction digits run together; the one at `position` stands for
        // 10^place(position).
        const std::string_view integer = number.integer;
        const std::string_view fraction = number.fraction;
        // In "250,4" the first digit has place 2 and the digit after the comma has place −1. The
        // casts to a signed type come before the subtraction, as places go below zero.
        auto place = [&](std::size_t position) {
            return static_cast<long long>(integer.size()) - 1 - static_cast<long long>(position);
        };
        auto digit = [&](std::size_t position) {
            return position < integer.size() ? integer[position]
                                             : fraction[position - integer.size()];
        };
        std::size_t first = integer.find_first_not_of('0');
        if (first == std::string_view::npos) {
            const std::size_t inFraction = fraction.find_first_not_of('0');
            if (inFraction == std::string_view::npos)
                return Rational(0);
            first = integer.size() + inFraction;
        }
        const std::size_t lastInFraction = fraction.find_last_not_of('0');
        // When the fraction holds only zeros, the first non-zero digit was found in the integer
        // part, so this second search cannot fail.
        const std::size_t last = lastInFraction != std::string_view::npos
            ? integer.size() + lastInFraction
            : integer.find_last_not_of('0');
        // "2,50E-3" keeps the digits 25; the 5 has place −1, so the exponent is −3 − 1 = −4 and
        // the value is 25/10⁴ = 1/400.
        const long long exponent = number.exponent + place(last);
        const long long length = place(first) - place(last) + 1;
        // The size is judged from positions alone, before any digit is copied or power computed,
        // so a huge number costs only the scan. The first test bounds the numerator, zeros from a
        // positive exponent included; the second bounds the denominator.
        if (length + std::max(exponent, 0LL) > maxTypedDigits || -exponent > maxTypedDigits)
            return std::nullopt;
        std::string digits;
        for (std::size_t position = first; position <= last; ++position)
            digits += digit(position);
        const Integer mantissa(digits, 10);
        const Integer scale = PowerOfTen(static_cast<unsigned long>(std::llabs(exponent)));
        Rational value = exponent >= 0 ? Rational(mantissa * scale) : Rational(mantissa, scale);
        // GMP expects fractions in lowest terms with a positive denominator, and building one from
        // two integers does not reduce it: 25/10000 becomes 1/400 only here.
        value.canonicalize();
        return value;
    }

    // floor(value·scale), exactly. value·scale = (w + n·√r)/d, and for B no square
    // floor((w + √B)/d) = floor((w + ⌊√B⌋)/d) and floor((w − √B)/d) = floor((w − ⌊√B⌋ − 1)/d).
    Integer FloorScaled(const Surd& value, const Integer& scale)
    {
        Integer floor;
        if (IsRational(value)) {
            const Rational scaled = RationalValue(value) * scale;
            // Floor division goes towards minus infinity; the ordinary integer division would cut
            // negative values towards zero.
            mpz_fdiv_q(floor.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
            return floor;
        }
        const auto [whole, numerator, denominator] = OverCommonDenominator(
            { value.rational * scale, value.factor * scale, value.radicand });
        // Moving the numerator under the root makes B = n²·r, whose integer root is exact. For (9
        // − √53)/2 at scale 100 the parts are 450 − 50√53, B is 132500 and its root 364, so the
        // top is 450 − 364 − 1 = 85, the floor of 85,99….
        const Integer root = sqrt(Integer(numerator * numerator * value.radicand));
        const Integer top = whole + (numerator > 0 ? Integer(root) : Integer(-root - 1));
        mpz_fdiv_q(floor.get_mpz_t(), top.get_mpz_t(), denominator.get_mpz_t());
        return floor;
    }

    // Two irrational values must share one radicand, as the two roots of one equation do. Equal
    // factors cancel to 0, which IsRational recognises whatever radicand is left.
    Surd Difference(const Surd& x, const Surd& y)
    {
        if (IsRational(y))
            return { x.rational - RationalValue(y), x.factor, x.radicand };
        if (IsRational(x))
            return { RationalValue(x) - y.rational, -y.factor, y.radicand };
        return { x.rational - y.rational, x.factor - y.factor, y.radicand };
    }

    // The factor recorded is that of this step alone, relative to `from`, and not the product of
    // all steps so far.
    Transformation Scaled(const Transformation& from, const Rational& factor)
    {
        return { factor, from.a * factor, from.b * factor, from.c * factor };
    }

    // Decimals are multiplied away when that gives integers a pupil still writes out: by at
    // most 10⁶, to integers below 10¹⁵.
    bool ToSchoolIntegers(const Transformation& typed, const Integer& factor)
    {
        const Integer largest = PowerOfTen(15);
        const auto small = [&](const Rational& value) { return abs(value * factor) < largest; };
        return factor <= PowerOfTen(6) && small(typed.a) && small(typed.b) && small(typed.c);
    }

    // To integers with a > 0 in one step, by −10 rather than by 10 and then by −1; then, with
    // `divide`, no common factor (an equation without c keeps it, to take it out with x).
    std::vector<Transformation> FirstSteps(
        const Rational& a, const Rational& b, const Rational& c, bool divide)
    {
        // Needs a ≠ 0, since its sign goes into the multiplier. 1,2x² + 2x + 4 = 0 takes two
        // steps: by 5 to 6, 10, 20, then by 1/2 to 3, 5, 10.
        std::vector<Transformation> steps;
        Transformation current { 1, a, b, c };
        int sign = sgn(current.a);
        const Integer denominators = lcm(lcm(a.get_den(), b.get_den()), c.get_den());
        if (denominators != 1 && ToSchoolIntegers(current, denominators)) {
            current = Scaled(current, Rational(sign * denominators));
            steps.push_back(current);
            // The sign went into the multiplier above, so the later branches must not turn it
            // again.
            sign = 1;
        }
        if (divide && current.a.get_den() == 1 && current.b.get_den() == 1
            && current.c.get_den() == 1) {
            // The gcd is positive because a is not 0, which leaves the sign of the multiplier to
            // `sign` alone.
            const Integer common
                = gcd(gcd(current.a.get_num(), current.b.get_num()), current.c.get_num());
            if (common != 1 || sign < 0)
                steps.push_back(Scaled(current, Rational(sign, common)));
        } else if (sign < 0) {
            // Reached when the common factor is to stay or when the coefficients are still
            // fractions, their integers being too large; only the signs change then.
            steps.push_back(Scaled(current, -1));
        }
        return steps;
    }

    SolutionCase Classify(const Rational& a, const Rational& b, const Rational& c)
    {
        if (a != 0 && b != 0 && c != 0)
            return SolutionCase::Full;
        if (a != 0 && b != 0)
            return SolutionCase::IncompleteWithoutConstant;
        if (a != 0 && c != 0)
            return SolutionCase::IncompleteWithoutLinear;
        // Exactly one coefficient is left: a·x² = 0, b·x = 0 or c = 0. What falls through is a
        // linear equation with both b and c, or 0 = 0.
        if ((a != 0) + (b != 0) + (c != 0) == 1)
            return SolutionCase::Notation;
        return SolutionCase::NotQuadratic;
    }

    void SolveFull(Solution& s)
    {
        // Discriminant and roots come from the typed coefficients. The transformations are only
        // recorded for the lines: they keep the roots but would multiply D by the square of their
        // factor.
        const Rational d = s.b * s.b - 4 * s.a * s.c;
        s.discriminant = d;
        s.transformations = FirstSteps(s.a, s.b, s.c, true);
        const Rational vertex = -s.b / (2 * s.a);
        if (d == 0) {
            s.realRoots = { MakeSurd(vertex) };
        } else if (d > 0) {
            const Radical root = SquareRoot(d);
            // For a < 0 this factor is negative, so the root with +√D still comes first although
            // it is the smaller. −x² + 2x + 8 = 0 has D = 36, vertex 1 and half −3, giving −2 and
            // then 4.
            const Radical half { root.factor / (2 * s.a), root.radicand };
            s.realRoots = { MakeSurd(vertex, half, 1), MakeSurd(vertex, half, -1) };
        } else {
            const Radical root = SquareRoot(-d);
            s.real = vertex;
            // The absolute value keeps the imaginary part positive for either sign of a.
            s.imaginary = MakeSurd(0, { abs(root.factor / (2 * s.a)), root.radicand }, 1);
        }
    }

} // namespace

Integer PowerOfTen(unsigned long exponent)
{
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
}

std::optional<Rational> ExactNumber(std::string_view term, bool leading)
{
    if (leading && (term.empty() || term == "+"))
        return Rational(1);
    if (leading && term == "-")
        return Rational(-1);
    const std::optional<DecimalNumber> number = ScanDecimal(term);
    if (!number)
        return std::nullopt;
    // ExactDigits looks at the digits and exponent only, so the sign is applied afterwards.
    const std::optional<Rational> value = ExactDigits(*number);
    if (value && number->negative)
        return Rational(-*value);
    return value;
}

// Needs value ≥ 0. Throughout the loop outside²·inside·rest equals p·q. For 72, the prime 2 is
// removed three times, leaving outside 2, inside 2 and rest 9; 9 is a square, so the result is
// 6√2.
Radical SquareRoot(const Rational& value)
{
    // √(p/q) = √(p·q)/q: only an integer stays under the root.
    Integer rest = value.get_num() * value.get_den();
    Integer outside = 1;
    Integer inside = 1;
    for (const unsigned long prime : TrialPrimes()) {
        // All smaller primes are already divided out, so a rest below prime² is 1 or itself prime
        // and hides no square. The perfect-square test also ends the loop for 0.
        if (mpz_perfect_square_p(rest.get_mpz_t()) || rest < prime * prime)
            break;
        if (!mpz_divisible_ui_p(rest.get_mpz_t(), prime))
            continue;
        const Integer factor = prime;
        const mp_bitcnt_t count
            = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), factor.get_mpz_t());
        Integer power;
        mpz_ui_pow_ui(power.get_mpz_t(), prime, count / 2);
        outside *= power;
        if (count % 2 != 0)
            inside *= prime;
    }
    // This also brings out squares of primes beyond the trial bound when nothing else is left in
    // the rest.
    if (mpz_perfect_square_p(rest.get_mpz_t()))
        outside *= sqrt(rest);
    else
        inside *= rest;
    Rational factor(outside, value.get_den());
    factor.canonicalize();
    return { factor, inside };
}

Surd MakeSurd(const Rational& rational) { return { rational, 0, 1 }; }

Surd MakeSurd(const Rational& rational, const Radical& radical, int sign)
{
    // A perfect square under the root is folded into the rational part, so rational roots carry
    // factor 0 and radicand 1.
    if (radical.radicand == 1)
        return { rational + sign * radical.factor, 0, 1 };
    return { rational, sign * radical.factor, radical.radicand };
}

bool IsRational(const Surd& value) { return value.factor == 0 || value.radicand == 1; }

Rational RationalValue(const Surd& value)
{
    // Valid only where IsRational holds: a non-zero factor then stands beside √1 and is simply
    // added.
    return value.factor == 0 ? value.rational : Rational(value.rational + value.factor);
}

Surd Negated(const Surd& value) { return { -value.rational, -value.factor, value.radicand }; }

// With parts of opposite signs the larger square decides: for (9 − √53)/2 it is 81/4 against 53/4,
// so the value is positive. The squares cannot be equal, because the root is irrational.
int Sign(const Surd& value)
{
    if (IsRational(value))
        return sgn(RationalValue(value));
    const int rationalSign = sgn(value.rational);
    const int radicalSign = sgn(value.factor);
    if (rationalSign == 0 || rationalSign == radicalSign)
        return radicalSign;
    const int larger = cmp(Rational(value.rational * value.rational),
        Rational(value.factor * value.factor * value.radicand));
    return larger > 0 ? rationalSign : radicalSign;
}

std::vector<Surd> Ascending(std::vector<Surd> roots)
{
    // The sign of an exact difference orders even roots that agree in very many digits.
    std::sort(roots.begin(), roots.end(),
        [](const Surd& x, const Surd& y) { return Sign(Difference(x, y)) < 0; });
    return roots;
}

CommonDenominator OverCommonDenominator(const Surd& value)
{
    const Integer denominator = lcm(value.rational.get_den(), value.factor.get_den());
    // Both products are whole numbers, since the lcm contains each denominator, so the conversion
    // drops nothing: 9/2 − (1/2)√53 becomes (9 − 1·√53)/2.
    return { Integer(value.rational * denominator), Integer(value.factor * denominator),
        denominator };
}

Integer RoundTiesToEven(const Surd& value, int precision)
{
    const Integer scale = PowerOfTen(static_cast<unsigned long>(precision));
    // An irrational value·scale is never a tie.
    Integer rounded = FloorScaled(
        { value.rational + Rational(1, 2 * scale), value.factor, value.radicand }, scale);
    if (IsRational(value)) {
        const Rational scaled = RationalValue(value) * scale;
        // The floor after adding a half sends ties up, which shows as a difference of −1/2; an odd
        // result then steps back. 0,125 at two places gives 12,5, then 13, then 12, while 0,135
        // stays at 14.
        if (Rational(scaled - rounded) == Rational(-1, 2) && mpz_odd_p(rounded.get_mpz_t()))
            --rounded;
    }
    return rounded;
}

Integer RoundTiesAway(const Surd& value, int precision)
{
    const Integer scale = PowerOfTen(static_cast<unsigned long>(precision));
    // Rounding the magnitude and restoring the sign makes ties symmetric: −0,125 at two places
    // gives −13, where a floor on the signed value would give −12.
    const Surd magnitude = Sign(value) < 0 ? Negated(value) : value;
    const Integer rounded = FloorScaled(
        { magnitude.rational + Rational(1, 2 * scale), magnitude.factor, magnitude.radicand },
        scale);
    return Sign(value) < 0 ? Integer(-rounded) : rounded;
}

std::optional<unsigned long> DecimalPlaces(const Rational& value)
{
    Integer rest = value.get_den();
    // The lowest set bit is the number of factors 2. A fraction in lowest terms is a finite
    // decimal just when only twos and fives divide its denominator: 1/40 has three twos and one
    // five, so three places, 0,025.
    const mp_bitcnt_t twos = mpz_scan1(rest.get_mpz_t(), 0);
    mpz_tdiv_q_2exp(rest.get_mpz_t(), rest.get_mpz_t(), twos);
    const Integer five = 5;
    const mp_bitcnt_t fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), five.get_mpz_t());
    if (rest != 1)
        return std::nullopt;
    return std::max(twos, fives);
}

Decimal DecimalOf(const Integer& value)
{
    // Zero needs its own branch, as GMP would write "0" where Decimal requires empty digits.
    return { value < 0, value == 0 ? "" : Integer(abs(value)).get_str(), 0 };
}

Decimal DecimalOf(const Rational& value)
{
    const unsigned long places = DecimalPlaces(value).value_or(0);
    // Meant for finite decimals, where the division leaves no remainder: 1/4 has two places, so
    // 100/4 = 25 with exponent −2.
    Decimal decimal = DecimalOf(Integer(value.get_num() * PowerOfTen(places) / value.get_den()));
    decimal.exponent = -static_cast<long long>(places);
    return decimal;
}

Decimal Truncated(const Surd& value, int places)
{
    const int sign = Sign(value);
    if (sign == 0)
        return {};
    const Surd magnitude = sign < 0 ? Negated(value) : value;
    long exponent = 0;
    mpf_get_d_2exp(&exponent, Approximate(magnitude).get_mpf_t());
    // 0.30103 ≈ log10(2): the place of the leading digit, give or take one. Nine significant
    // digits are more than any rounding to the digits of a standard form needs.
    const auto leading
        = static_cast<long long>(std::floor(static_cast<double>(exponent) * 0.30103));
    // Small values get more places, so that significant digits remain after their leading zeros;
    // large ones still keep one digit beyond `places`, which decides the rounding. (9 − √53)/2 at
    // two places is cut after nine, to 859945055.
    const long long cut = std::max<long long>(places + 1, 9 - leading);
    const Integer digits = FloorScaled(magnitude, PowerOfTen(static_cast<unsigned long>(cut)));
    return { sign < 0, digits == 0 ? "" : digits.get_str(), -cut };
}

mpf_class Approximate(const Surd& value)
{
    const mpf_class root = sqrt(mpf_class(value.radicand, approximationBits));
    const mpf_class rational(value.rational, approximationBits);
    const mpf_class radical = mpf_class(value.factor, approximationBits) * root;
    if (sgn(value.rational) * sgn(value.factor) >= 0)
        return rational + radical;
    // u + f√r with parts of opposite signs is (u² − f²r)/(u − f√r): nearly equal parts would
    // cancel all the digits of a difference.
    const Rational product
        = value.rational * value.rational - value.factor * value.factor * value.radicand;
    // The product is formed exactly before it is converted, and the divisor adds two parts of the
    // same sign, so neither loses digits: for (9 − √53)/2 it is 7/(4,5 + 3,64…) ≈ 0,86.
    return mpf_class(product, approximationBits) / (rational - radical);
}

Transformation Reduced(const Solution& solution)
{
    // Without steps the typed coefficients come back with factor 1; otherwise the factor belongs
    // to the last step only.
    if (solution.transformations.empty())
        return { 1, solution.a, solution.b, solution.c };
    return solution.transformations.back();
}

Solution Solve(const Rational& a, const Rational& b, const Rational& c)
{
    Solution s { a, b, c, Classify(a, b, c), {}, {}, {}, {}, {} };
    switch (s.solutionCase) {
    case SolutionCase::Full:
        SolveFull(s);
        break;
    case SolutionCase::IncompleteWithoutConstant:
        s.transformations = FirstSteps(a, b, c, false);
        // The root 0 comes first whatever the sign of −b/a.
        s.realRoots = { MakeSurd(0), MakeSurd(-b / a) };
        break;
    case SolutionCase::IncompleteWithoutLinear: {
        // x² = −c/a is solved directly, with no discriminant or first steps recorded. A negative
        // square keeps its root as the imaginary part and leaves `real` at 0: x² + 4 = 0 gives
        // ±2i.
        const Rational square = -c / a;
        const Radical root = SquareRoot(abs(square));
        if (square > 0)
            s.realRoots = { MakeSurd(0, root, 1), MakeSurd(0, root, -1) };
        else
            s.imaginary = MakeSurd(0, root, 1);
        break;
    }
    case SolutionCase::Notation:
        // a·x² = 0 and b·x = 0 hold for x = 0 alone; a lone constant c = 0 never holds.
        if (c == 0)
            s.realRoots = { MakeSurd(0) };
        break;
    case SolutionCase::NotQuadratic:
        // With b = 0 in this case the equation is 0 = 0; every number satisfies it, and the list
        // of roots stays empty.
        if (b != 0)
            s.realRoots = { MakeSurd(-c / b) };
        break;
    }
    return s;
}

} // namespace quadratic
