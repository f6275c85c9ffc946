#include "solution_steps.h"

#include "decimal_writer.h"
#include "equation_reader.h"
#include "extended.h"
#include "number_format.h"
#include "root_finder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <gmpxx.h>
#include <limits>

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

    using Integer = mpz_class;
    using Rational = mpq_class;

    // A typed number whose exact value needs more digits than this in its numerator or its
    // denominator is taken as the program stores it: 1E-99999999 would need a hundred million
    // digits, and the steps must stay quick for any text the reader accepts.
    constexpr long long maxExactDigits = 4096;

    // Square factors of a radicand are looked for among the primes below this bound; a larger
    // square factor stays under the root, which is still exact.
    constexpr unsigned long trialPrimeBound = 2000;

    // Binary digits of the approximate values for the graph: a long double needs 64, and the
    // root of smaller magnitude is taken from the product of the roots, not by cancellation.
    constexpr mp_bitcnt_t graphBits = 128;

    const std::string minus(minusSign);

    Integer PowerOfTen(unsigned long exponent)
    {
        Integer power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
        return power;
    }

    // The exact value of a number the reader converted, or nothing when it needs more than
    // maxExactDigits digits.
    std::optional<Rational> ExactNumber(std::string_view term)
    {
        const std::optional<DecimalNumber> number = ScanDecimal(term);
        if (!number)
            return std::nullopt;
        // The integer and fraction digits run together; the one at `position` stands for
        // 10^place(position).
        const std::string_view integer = number->integer;
        const std::string_view fraction = number->fraction;
        auto place = [&](std::size_t position) {
            return static_cast<long long>(integer.size()) - 1 - static_cast<long long>(position);
        };
        auto digit = [&](std::size_t position) {
            return position < integer.size() ? integer[position]
                                             : fraction[position - integer.size()];
        };

        // Only the digits from the first to the last non-zero one count, and they are copied
        // only when there are few enough: a pasted coefficient may have a million.
        std::size_t first = integer.find_first_not_of('0');
        if (first == std::string_view::npos) {
            const std::size_t inFraction = fraction.find_first_not_of('0');
            if (inFraction == std::string_view::npos)
                return Rational(0);
            first = integer.size() + inFraction;
        }
        const std::size_t lastInFraction = fraction.find_last_not_of('0');
        const std::size_t last = lastInFraction != std::string_view::npos
            ? integer.size() + lastInFraction
            : integer.find_last_not_of('0');
        const long long exponent = number->exponent + place(last);
        const long long length = place(first) - place(last) + 1;
        if (length + std::max(exponent, 0LL) > maxExactDigits || -exponent > maxExactDigits)
            return std::nullopt;
        std::string digits;
        for (std::size_t position = first; position <= last; ++position)
            digits += digit(position);

        const Integer mantissa(digits, 10);
        const Integer scale = PowerOfTen(static_cast<unsigned long>(std::abs(exponent)));
        Rational value = exponent >= 0 ? Rational(mantissa * scale) : Rational(mantissa, scale);
        value.canonicalize();
        return number->negative ? Rational(-value) : value;
    }

    // The a-term and the b-term may stand without digits: "", "+" mean 1 and "-" means -1.
    std::optional<Rational> ExactLeadingNumber(std::string_view term)
    {
        if (term.empty() || term == "+")
            return Rational(1);
        if (term == "-")
            return Rational(-1);
        return ExactNumber(term);
    }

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

    // factor·√radicand: a rational times the root of a positive integer that is 1 or no perfect
    // square and holds no square of a prime below trialPrimeBound.
    struct Radical {
        Rational factor;
        Integer radicand;
    };

    // √value for value >= 0, as far simplified as the trial primes allow: √72 = 6√2,
    // √(9/4) = 3/2.
    Radical SquareRoot(const Rational& value)
    {
        // √(p/q) = √(p·q)/q: only an integer stays under the root.
        Integer rest = value.get_num() * value.get_den();
        Integer outside = 1;
        Integer inside = 1;
        for (const unsigned long prime : TrialPrimes()) {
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
        if (mpz_perfect_square_p(rest.get_mpz_t()))
            outside *= sqrt(rest);
        else
            inside *= rest;
        Rational factor(outside, value.get_den());
        factor.canonicalize();
        return { factor, inside };
    }

    // A real value rational + factor·√radicand (radicand 1 when the value is rational).
    struct Surd {
        Rational rational;
        Rational factor;
        Integer radicand = 1;
    };

    Surd MakeSurd(const Rational& rational, const Radical& radical, int sign)
    {
        if (radical.radicand == 1)
            return { rational + sign * radical.factor, 0, 1 };
        return { rational, sign * radical.factor, radical.radicand };
    }

    Surd MakeSurd(const Rational& rational) { return { rational, 0, 1 }; }

    bool IsRational(const Surd& value) { return value.factor == 0 || value.radicand == 1; }

    // The value as (whole + numerator·√radicand)/denominator with integers and a positive
    // denominator.
    struct CommonDenominator {
        Integer whole, numerator, denominator;
    };

    CommonDenominator OverCommonDenominator(const Rational& rational, const Rational& factor)
    {
        const Integer denominator = lcm(rational.get_den(), factor.get_den());
        return { Integer(rational * denominator), Integer(factor * denominator), denominator };
    }

    // Texts a computer-algebra system reads: "(9+sqrt(53))/2", "-3/2", "6*sqrt(2)".
    std::string AlgebraText(const Rational& value) { return value.get_str(); }

    std::string AlgebraText(const Surd& value)
    {
        if (IsRational(value))
            return AlgebraText(Rational(value.rational + value.factor));
        const auto [whole, numerator, denominator]
            = OverCommonDenominator(value.rational, value.factor);
        const Integer magnitude = abs(numerator);
        std::string radical = "sqrt(" + value.radicand.get_str() + ")";
        if (magnitude != 1)
            radical = magnitude.get_str() + "*" + radical;
        const std::string sign = numerator < 0 ? "-" : "+";
        if (whole == 0) {
            const std::string text = (numerator < 0 ? "-" : "") + radical;
            return denominator == 1 ? text : text + "/" + denominator.get_str();
        }
        const std::string text = whole.get_str() + sign + radical;
        return denominator == 1 ? text : "(" + text + ")/" + denominator.get_str();
    }

    // real ± imaginary·I, with `imaginary` positive.
    std::string AlgebraComplex(const Rational& real, const Surd& imaginary, int sign)
    {
        const std::string magnitude = AlgebraText(imaginary);
        const std::string imaginaryPart = magnitude == "1" ? "I" : magnitude + "*I";
        const std::string signText = sign < 0 ? "-" : "+";
        if (real == 0)
            return (sign < 0 ? "-" : "") + imaginaryPart;
        return AlgebraText(real) + signText + imaginaryPart;
    }

    Decimal DecimalOf(const Integer& value)
    {
        return { value < 0, value == 0 ? "" : Integer(abs(value)).get_str(), 0 };
    }

    // A value whose denominator divides a power of ten (every typed number, and what
    // addition and multiplication make of them) exactly; another value cut after as many
    // places as its denominator's twos and fives ask for.
    Decimal DecimalOf(const Rational& value)
    {
        Integer rest = value.get_den();
        const mp_bitcnt_t twos = mpz_scan1(rest.get_mpz_t(), 0);
        mpz_tdiv_q_2exp(rest.get_mpz_t(), rest.get_mpz_t(), twos);
        const Integer five = 5;
        const mp_bitcnt_t fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), five.get_mpz_t());
        const unsigned long places = std::max(twos, fives);
        const Integer scaled = value.get_num() * PowerOfTen(places) / value.get_den();
        Decimal decimal = DecimalOf(scaled);
        decimal.exponent = -static_cast<long long>(places);
        return decimal;
    }

    std::string NotebookInteger(const Integer& value, std::string_view separator)
    {
        return WriteExact(DecimalOf(value), separator);
    }

    // 2,5; −0,01.
    std::string NotebookDecimal(const Rational& value, std::string_view separator)
    {
        return WriteExact(DecimalOf(value), separator);
    }

    // Parentheses around a negative number, which would read wrongly after another factor.
    std::string Parenthesized(const std::string& text)
    {
        return text.starts_with(minus) ? "(" + text + ")" : text;
    }

    // Parentheses around anything but plain digits with a separator, for a text that is
    // squared, divided by or put under a root: (−9)², 1/(2·10⁴⁰⁰), √(10⁴⁰¹).
    std::string Grouped(const std::string& text, std::string_view separator)
    {
        std::string rest = text;
        for (std::size_t at = rest.find(separator); !separator.empty() && at != std::string::npos;
             at = rest.find(separator))
            rest.erase(at, separator.size());
        const bool plain
            = !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos;
        return plain ? text : "(" + text + ")";
    }

    std::string NotebookFraction(const Rational& value, std::string_view separator)
    {
        const std::string numerator = NotebookInteger(value.get_num(), separator);
        if (value.get_den() == 1)
            return numerator;
        return numerator + "/" + Grouped(NotebookInteger(value.get_den(), separator), separator);
    }

    // (9 + √53)/2, 6√2, 3√2/2, 1/2; with `plusMinus`, for an irrational value, (9 ± √53)/2.
    std::string NotebookText(const Surd& value, std::string_view separator, bool plusMinus = false)
    {
        if (IsRational(value))
            return NotebookFraction(value.rational + value.factor, separator);
        const auto [whole, numerator, denominator]
            = OverCommonDenominator(value.rational, value.factor);
        const Integer magnitude = abs(numerator);
        std::string radical = "√" + Grouped(NotebookInteger(value.radicand, separator), separator);
        if (magnitude != 1)
            radical = NotebookInteger(magnitude, separator) + radical;
        const std::string sign = plusMinus ? "±" : numerator < 0 ? minus : "+";
        const std::string over = "/" + Grouped(NotebookInteger(denominator, separator), separator);
        if (whole == 0) {
            const std::string text = (plusMinus || numerator < 0 ? sign : "") + radical;
            return denominator == 1 ? text : text + over;
        }
        const std::string text = NotebookInteger(whole, separator) + " " + sign + " " + radical;
        return denominator == 1 ? text : "(" + text + ")" + over;
    }

    // real + imaginary·i with `sign` "+", "−" or "±" and `imaginary` positive: 9/2 ± (√3/2)·i.
    std::string NotebookComplex(const Rational& real, const Surd& imaginary,
        const std::string& sign, std::string_view separator)
    {
        const std::string magnitude = NotebookText(imaginary, separator);
        std::string imaginaryPart;
        if (magnitude == "1")
            imaginaryPart = "i";
        else if (magnitude.find_first_not_of("0123456789") == std::string::npos)
            imaginaryPart = magnitude + "i";
        else
            imaginaryPart = magnitude.find_first_of("/·") == std::string::npos
                ? magnitude + "·i"
                : "(" + magnitude + ")·i";
        if (real == 0)
            return (sign == "+" ? "" : sign) + imaginaryPart;
        return NotebookFraction(real, separator) + " " + sign + " " + imaginaryPart;
    }

    // b·x written after a leading term: " − 7x", " + x".
    std::string NotebookMonomial(const Rational& coefficient, const std::string& variable,
        std::string_view separator, bool leading)
    {
        const Rational magnitude = abs(coefficient);
        std::string text = magnitude == 1 && !variable.empty()
            ? variable
            : NotebookDecimal(magnitude, separator) + variable;
        if (leading)
            return (coefficient < 0 ? minus : "") + text;
        return (coefficient < 0 ? " " + minus + " " : " + ") + text;
    }

    std::string WithUnicodeMinus(std::string text)
    {
        for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at))
            text.replace(at, 1, minus);
        return text;
    }

    // round(value·scale) to the nearest integer, ties to even, exactly.
    Integer RoundScaled(const Surd& value, long scale)
    {
        if (IsRational(value)) {
            const Rational scaled = (value.rational + value.factor) * scale;
            Integer floor;
            mpz_fdiv_q(floor.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
            const int half = cmp(Rational(scaled - floor), Rational(1, 2));
            if (half > 0 || (half == 0 && mpz_odd_p(floor.get_mpz_t())))
                ++floor;
            return floor;
        }
        // value·scale = (w + n·√r)/d is irrational, so no tie: the rounded value is
        // floor((2w + d + 2n·√r)/2d), and floor((A ± √B)/D) = floor((A + ⌊√B⌋)/D) or
        // floor((A − ⌊√B⌋ − 1)/D) for B no perfect square.
        const auto [whole, numerator, denominator]
            = OverCommonDenominator(value.rational * scale, value.factor * scale);
        const Integer b = 4 * numerator * numerator * value.radicand;
        const Integer root = sqrt(b);
        Integer a = 2 * whole + denominator;
        a += numerator > 0 ? Integer(root) : Integer(-root - 1);
        Integer rounded;
        mpz_fdiv_q(rounded.get_mpz_t(), a.get_mpz_t(), Integer(2 * denominator).get_mpz_t());
        return rounded;
    }

    // The root as the window's FormatRoot writes it if it rounded the exact value; throws
    // InvalidOperation where the scaled value leaves the signed 64-bit range, as the window does.
    std::string RoundedText(const Surd& value, int precision, std::string_view separator)
    {
        const std::int32_t scale = ScaleFactor(precision);
        const Integer rounded = RoundScaled(value, scale);
        // 9223372036854775808 = 2^63
        const Integer limit("9223372036854775808");
        if (rounded < -limit || rounded >= limit)
            throw InvalidOperation();
        const auto scaled = static_cast<std::int64_t>(rounded.get_si());
        return FormatGeneral(
            static_cast<long double>(scaled) / static_cast<long double>(scale), separator);
    }

    // The window's lines and the error its Solve raised, if any.
    struct Outcome {
        ResultLines lines;
        std::optional<std::string> error;
        bool operator==(const Outcome&) const = default;
    };

    std::string OutcomeText(const Outcome& outcome)
    {
        std::string text;
        for (const auto& line : outcome.lines) {
            if (line)
                text += (text.empty() ? "" : "; ") + *line;
        }
        if (outcome.error)
            text += (text.empty() ? "" : "; ") + ("ошибка «" + *outcome.error + "»");
        return text.empty() ? "пустые строки" : text;
    }

    Outcome WindowOutcome(
        const Coefficients& coefficients, int precision, std::string_view separator)
    {
        Outcome outcome;
        try {
            SolveEquation(coefficients, precision, separator, outcome.lines);
        } catch (const FloatingPointError& error) {
            outcome.error = error.what();
        }
        return outcome;
    }

    long double ToLongDouble(const mpf_class& value)
    {
        if (value == 0)
            return 0;
        long exponent = 0; // |value| = d·2^exponent with 0.5 <= d < 1
        mpf_get_d_2exp(&exponent, value.get_mpf_t());
        const long double sign = value < 0 ? -1 : 1;
        if (exponent > std::numeric_limits<long double>::max_exponent)
            return sign * std::numeric_limits<long double>::max();
        // Below half the smallest subnormal, 2^-16446, everything rounds to zero.
        if (exponent < std::numeric_limits<long double>::min_exponent - 64)
            return 0;
        // The 64 leading bits, rounded, as an integer m: |value| ≈ m·2^(exponent-64).
        mpf_class top(abs(value), graphBits);
        if (exponent <= 64)
            mpf_mul_2exp(top.get_mpf_t(), top.get_mpf_t(), static_cast<mp_bitcnt_t>(64 - exponent));
        else
            mpf_div_2exp(top.get_mpf_t(), top.get_mpf_t(), static_cast<mp_bitcnt_t>(exponent - 64));
        top += 0.5;
        const Integer leading(top);
        // m may round up to 2^64, which is still exact in the extended format.
        const long double m = mpz_fits_ulong_p(leading.get_mpz_t())
            ? static_cast<long double>(leading.get_ui())
            : std::ldexp(1.0L, 64);
        return sign * std::ldexp(m, static_cast<int>(exponent - 64));
    }

    long double ToLongDouble(const Rational& value)
    {
        return ToLongDouble(mpf_class(value, graphBits));
    }

    mpf_class Approximate(const Surd& value)
    {
        const mpf_class root = sqrt(mpf_class(value.radicand, graphBits));
        return mpf_class(value.rational, graphBits) + mpf_class(value.factor, graphBits) * root;
    }

    // Everything the steps are built from: the exact coefficients, the case and the roots.
    struct Solution {
        Rational a, b, c;
        SolutionCase solutionCase = SolutionCase::NotQuadratic;
        std::optional<Rational> discriminant;
        std::vector<Surd> realRoots; // as the window orders them: x1 with +√D
        Rational real; // real ± imaginary·i for a non-real pair
        std::optional<Surd> imaginary;
    };

    SolutionCase Classify(const Rational& a, const Rational& b, const Rational& c)
    {
        if (a != 0 && b != 0 && c != 0)
            return SolutionCase::Full;
        if (a != 0 && b != 0)
            return SolutionCase::IncompleteWithoutConstant;
        if (a != 0 && c != 0)
            return SolutionCase::IncompleteWithoutLinear;
        if ((a != 0) + (b != 0) + (c != 0) == 1)
            return SolutionCase::Notation;
        return SolutionCase::NotQuadratic;
    }

    Solution Solve(const Rational& a, const Rational& b, const Rational& c)
    {
        Solution s { a, b, c, Classify(a, b, c), {}, {}, {}, {} };
        switch (s.solutionCase) {
        case SolutionCase::Full: {
            const Rational d = b * b - 4 * a * c;
            s.discriminant = d;
            const Rational vertex = -b / (2 * a);
            if (d == 0) {
                s.realRoots = { MakeSurd(vertex) };
            } else if (d > 0) {
                const Radical root = SquareRoot(d);
                const Radical half { root.factor / (2 * a), root.radicand };
                s.realRoots = { MakeSurd(vertex, half, 1), MakeSurd(vertex, half, -1) };
            } else {
                const Radical root = SquareRoot(-d);
                s.real = vertex;
                s.imaginary = MakeSurd(0, { abs(root.factor / (2 * a)), root.radicand }, 1);
            }
            break;
        }
        case SolutionCase::IncompleteWithoutConstant:
            s.realRoots = { MakeSurd(0), MakeSurd(-b / a) };
            break;
        case SolutionCase::IncompleteWithoutLinear: {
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
            if (b != 0)
                s.realRoots = { MakeSurd(-c / b) };
            break;
        }
        return s;
    }

    // What the window would show if its arithmetic were exact.
    Outcome ExactOutcome(const Solution& s, int precision, std::string_view separator)
    {
        Outcome outcome;
        auto& lines = outcome.lines;
        auto root
            = [&](std::size_t i) { return RoundedText(s.realRoots[i], precision, separator); };
        try {
            switch (s.solutionCase) {
            case SolutionCase::Full:
                lines[0] = fullEquation;
                if (s.realRoots.empty()) {
                    lines[1] = noRoots;
                } else if (s.realRoots.size() == 1) {
                    lines[1] = doubleRoot;
                    lines[2] = "x=" + root(0);
                } else {
                    lines[1] = "x1=" + root(0);
                    lines[2] = "x2=" + root(1);
                }
                break;
            case SolutionCase::IncompleteWithoutConstant:
                lines[0] = incompleteEquation;
                lines[1] = "x1=" + FormatGeneral(0, separator);
                lines[2] = "x2=" + root(1);
                break;
            case SolutionCase::IncompleteWithoutLinear:
                lines[0] = incompleteEquation;
                if (s.realRoots.empty()) {
                    lines[1] = noRoots;
                } else {
                    lines[1] = "x1=" + root(0);
                    lines[2] = "x2=" + root(1);
                }
                break;
            case SolutionCase::Notation:
                lines[0] = wrongNotation;
                lines[1] = seeHelp;
                break;
            case SolutionCase::NotQuadratic:
                break;
            }
        } catch (const FloatingPointError& error) {
            outcome.error = error.what();
        }
        return outcome;
    }

    // The sign of rational + factor·√radicand, exactly.
    int Sign(const Surd& value)
    {
        if (IsRational(value))
            return sgn(Rational(value.rational + value.factor));
        const int rationalSign = sgn(value.rational);
        const int radicalSign = sgn(value.factor);
        if (rationalSign == 0 || rationalSign == radicalSign)
            return radicalSign;
        const int larger = cmp(Rational(value.rational * value.rational),
            Rational(value.factor * value.factor * value.radicand));
        return larger > 0 ? rationalSign : larger < 0 ? radicalSign : 0;
    }

    Surd Difference(const Surd& x, const Surd& y)
    {
        if (IsRational(y))
            return { x.rational - y.rational - y.factor, x.factor, x.radicand };
        return { x.rational - y.rational, x.factor - y.factor, y.radicand };
    }

    // floor(value·scale), exactly. value·scale = (w + n·√r)/d is irrational unless n = 0, and
    // floor((w ± √B)/d) = floor((w + ⌊√B⌋)/d) or floor((w − ⌊√B⌋ − 1)/d) for B no square.
    Integer FloorScaled(const Surd& value, const Integer& scale)
    {
        Integer floor;
        if (IsRational(value)) {
            const Rational scaled = (value.rational + value.factor) * scale;
            mpz_fdiv_q(floor.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
            return floor;
        }
        const auto [whole, numerator, denominator]
            = OverCommonDenominator(value.rational * scale, value.factor * scale);
        const Integer root = sqrt(Integer(numerator * numerator * value.radicand));
        const Integer top = whole + (numerator > 0 ? Integer(root) : Integer(-root - 1));
        mpz_fdiv_q(floor.get_mpz_t(), top.get_mpz_t(), denominator.get_mpz_t());
        return floor;
    }

    Surd Negated(const Surd& value) { return { -value.rational, -value.factor, value.radicand }; }

    // The places after the point of a finite decimal, or nothing for 1/3.
    std::optional<unsigned long> DecimalPlaces(const Rational& value)
    {
        Integer rest = value.get_den();
        const mp_bitcnt_t twos = mpz_scan1(rest.get_mpz_t(), 0);
        mpz_tdiv_q_2exp(rest.get_mpz_t(), rest.get_mpz_t(), twos);
        const Integer five = 5;
        const mp_bitcnt_t fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), five.get_mpz_t());
        if (rest != 1)
            return std::nullopt;
        return std::max(twos, fives);
    }

    // The digits of `value` cut, not rounded, after enough places for WriteRounded at
    // `places`: one more, and nine significant digits of a value that rounds to zero. A
    // cut-off tail can never turn a dropped digit below 5 into one above it, so rounding the
    // cut digits is rounding the value.
    Decimal Truncated(const Surd& value, int places)
    {
        const int sign = Sign(value);
        if (sign == 0)
            return {};
        long exponent = 0;
        const mpf_class approximate = Approximate(sign < 0 ? Negated(value) : value);
        mpf_get_d_2exp(&exponent, approximate.get_mpf_t());
        // 0.30103 ≈ log10(2): the place of the leading digit, give or take one.
        const auto leading = static_cast<long long>(std::floor(exponent * 0.30103));
        const long long cut = std::max<long long>(places + 1, 9 - leading);
        const Integer digits = FloorScaled(
            sign < 0 ? Negated(value) : value, PowerOfTen(static_cast<unsigned long>(cut)));
        return { sign < 0, digits == 0 ? "" : digits.get_str(), -cut };
    }

    // The value as the steps write it last: exactly when it has at most `precision` places,
    // else rounded to them: "4,5", "8,14", "−0,70".
    std::string ShortValue(const Surd& value, int precision, std::string_view separator)
    {
        if (IsRational(value)) {
            const Rational rational = value.rational + value.factor;
            const std::optional<unsigned long> places = DecimalPlaces(rational);
            if (places && *places <= static_cast<unsigned long>(precision))
                return WriteExact(DecimalOf(rational), separator);
        }
        return WriteRounded(Truncated(value, precision), precision, separator);
    }

    // The real roots in ascending order.
    std::vector<Surd> Ascending(std::vector<Surd> roots)
    {
        std::sort(roots.begin(), roots.end(),
            [](const Surd& x, const Surd& y) { return Sign(Difference(x, y)) < 0; });
        return roots;
    }

    Parabola GraphOf(const Solution& s, int precision, std::string_view separator)
    {
        Parabola parabola { ToLongDouble(s.a), ToLongDouble(s.b), ToLongDouble(s.c), {}, {}, {}, {},
            {} };
        if (s.a != 0) {
            const Rational x = -s.b / (2 * s.a);
            const Rational y = (4 * s.a * s.c - s.b * s.b) / (4 * s.a);
            parabola.vertexX = ToLongDouble(x);
            parabola.vertexY = ToLongDouble(y);
            parabola.vertexLabel = "(" + ShortValue(MakeSurd(x), precision, separator) + "; "
                + ShortValue(MakeSurd(y), precision, separator) + ")";
        }
        if (s.realRoots.size() == 2 && !IsRational(s.realRoots[0]) && s.c != 0) {
            // The root whose two parts share a sign loses nothing; the other one is
            // (c/a)/that root instead of a difference of nearly equal numbers.
            const bool firstIsLarger
                = sgn(s.realRoots[0].rational) * sgn(s.realRoots[0].factor) >= 0;
            const mpf_class larger = Approximate(s.realRoots[firstIsLarger ? 0 : 1]);
            const mpf_class smaller = mpf_class(s.c / s.a, graphBits) / larger;
            parabola.roots = { ToLongDouble(larger), ToLongDouble(smaller) };
        } else {
            for (const Surd& root : s.realRoots)
                parabola.roots.push_back(ToLongDouble(Approximate(root)));
        }
        std::sort(parabola.roots.begin(), parabola.roots.end());
        for (const Surd& root : Ascending(s.realRoots))
            parabola.rootLabels.push_back(ShortValue(root, precision, separator));
        return parabola;
    }

    // y = ax² + bx + c as a pupil writes it: "y = x² − 9x + 7", "y = 5x + 6", "y = 0".
    std::string Caption(const Solution& s, std::string_view separator)
    {
        std::string text;
        const std::pair<const Rational*, const char*> terms[]
            = { { &s.a, "x²" }, { &s.b, "x" }, { &s.c, "" } };
        for (const auto& [coefficient, variable] : terms) {
            if (*coefficient != 0)
                text += NotebookMonomial(*coefficient, variable, separator, text.empty());
        }
        return "y = " + (text.empty() ? std::string("0") : text);
    }

    // Writes the steps of one solution into `lines`.
    class Notebook {
    public:
        Notebook(const Solution& solution, int precision, std::string_view separator)
            : m_s(solution)
            , m_precision(precision)
            , m_separator(separator)
        {
        }

        std::vector<std::string> write()
        {
            add("a = " + decimal(m_s.a) + ", b = " + decimal(m_s.b) + ", c = " + decimal(m_s.c));
            switch (m_s.solutionCase) {
            case SolutionCase::Full:
                writeFull();
                break;
            case SolutionCase::IncompleteWithoutConstant:
                writeWithoutConstant();
                break;
            case SolutionCase::IncompleteWithoutLinear:
                writeWithoutLinear();
                break;
            case SolutionCase::Notation:
                writeNotation();
                break;
            case SolutionCase::NotQuadratic:
                writeNotQuadratic();
                break;
            }
            return std::move(m_lines);
        }

    private:
        void add(std::string line) { m_lines.push_back(std::move(line)); }
        std::string decimal(const Rational& value) const
        {
            return NotebookDecimal(value, m_separator);
        }
        std::string fraction(const Rational& value) const
        {
            return NotebookFraction(value, m_separator);
        }
        std::string text(const Surd& value, bool plusMinus = false) const
        {
            return NotebookText(value, m_separator, plusMinus);
        }

        // "x₁ = (9 + √53)/2 ≈ 8,14": the exact root and the window's rounding of it.
        void addRoot(const std::string& name, const std::string& formula, std::size_t index)
        {
            const Surd& root = m_s.realRoots[index];
            std::string line = name + " = " + formula;
            const std::string exact = text(root);
            const std::size_t lastEquals = formula.rfind(" = ");
            if (formula.substr(lastEquals == std::string::npos ? 0 : lastEquals + 3) != exact)
                line += " = " + exact;
            try {
                const std::string rounded
                    = WithUnicodeMinus(RoundedText(root, m_precision, m_separator));
                const Integer scale = ScaleFactor(m_precision);
                const bool equal
                    = IsRational(root) && Rational(root.rational * scale).get_den() == 1;
                if (rounded != exact)
                    line += (equal ? " = " : " ≈ ") + rounded;
            } catch (const FloatingPointError&) {
                // Too large to round to that many digits; the closing line says what the
                // window makes of it.
            }
            add(line);
        }

        void addVieta(const Rational& sum, const Rational& product)
        {
            add("Проверка по теореме Виета: x₁ + x₂ = −b/a = " + fraction(sum)
                + ", x₁·x₂ = c/a = " + fraction(product));
        }

        // The sum and the product of the two real roots, from the roots themselves: they are
        // u ± v·√r (v = 0 for rational roots), so the radicals cancel in both.
        void addVieta()
        {
            const Surd& x1 = m_s.realRoots[0];
            const Surd& x2 = m_s.realRoots[1];
            addVieta(x1.rational + x2.rational,
                x1.rational * x2.rational + x1.factor * x2.factor * x1.radicand);
        }

        void writeFull()
        {
            const Rational& a = m_s.a;
            const Rational& b = m_s.b;
            const Rational& c = m_s.c;
            const Rational& d = *m_s.discriminant;
            add(std::string(fullEquation) + ": a ≠ 0, b ≠ 0, c ≠ 0");
            add("D = b² − 4ac = " + Grouped(decimal(b), m_separator) + "² − 4·"
                + Parenthesized(decimal(a)) + "·" + Parenthesized(decimal(c)) + " = "
                + decimal(Rational(b * b)) + " − " + Parenthesized(decimal(Rational(4 * a * c)))
                + " = " + decimal(d));
            const std::string twoA = Grouped(decimal(Rational(2 * a)), m_separator);
            if (d == 0) {
                add("D = 0: два одинаковых корня, то есть один корень");
                addRoot("x", "−b/(2a) = " + decimal(Rational(-b)) + "/" + twoA, 0);
                return;
            }
            const Radical root = SquareRoot(abs(d));
            const Surd rootText = MakeSurd(0, root, 1);
            if (d < 0) {
                add("D < 0: действительных корней нет");
                addSimplifiedRoot("√(−D)", Rational(-d), rootText);
                add("Комплексные корни: x₁,₂ = (−b ± i√(−D))/(2a) = "
                    + NotebookComplex(m_s.real, *m_s.imaginary, "±", m_separator));
                return;
            }
            add("D > 0: два корня");
            addSimplifiedRoot("√D", d, rootText);
            const Surd& x1 = m_s.realRoots[0];
            std::string both = "x₁,₂ = (−b ± √D)/(2a) = ";
            if (IsRational(x1))
                both += "(" + decimal(Rational(-b)) + " ± " + text(rootText) + ")/" + twoA;
            else
                both += text(x1, true);
            add(both);
            addRoot("x₁", "(−b + √D)/(2a)", 0);
            addRoot("x₂", "(−b − √D)/(2a)", 1);
            addVieta();
        }

        // "√D = √72 = 6√2", or "√D = √53" when there is nothing to simplify.
        void addSimplifiedRoot(
            const std::string& name, const Rational& value, const Surd& simplified)
        {
            const std::string root = "√" + Grouped(decimal(value), m_separator);
            const std::string simple = text(simplified);
            add(name + " = " + root + (simple == root ? "" : " = " + simple));
        }

        void writeWithoutConstant()
        {
            add(std::string(incompleteEquation) + ": c = 0");
            add("ax² + bx = 0 → x(ax + b) = 0 → x("
                + NotebookMonomial(m_s.a, "x", m_separator, true)
                + NotebookMonomial(m_s.b, "", m_separator, false) + ") = 0");
            add("x₁ = 0");
            addRoot("x₂", "−b/a", 1);
            addVieta();
        }

        void writeWithoutLinear()
        {
            const Rational square = -m_s.c / m_s.a;
            add(std::string(incompleteEquation) + ": b = 0");
            add("ax² + c = 0 → x² = −c/a = " + fraction(square));
            if (square < 0) {
                add("−c/a < 0: действительных корней нет");
                add("Комплексные корни: x₁,₂ = ±i√(c/a) = "
                    + NotebookComplex(0, *m_s.imaginary, "±", m_separator));
                return;
            }
            add("x₁,₂ = ±√(−c/a) = ±" + text(m_s.realRoots[0]));
            addRoot("x₁", "√(−c/a)", 0);
            addRoot("x₂", "−√(−c/a)", 1);
            addVieta();
        }

        void writeNotation()
        {
            std::string why;
            if (m_s.a != 0)
                why = "кроме a все коэффициенты равны нулю, ax² = 0 даёт только x = 0";
            else if (m_s.b != 0)
                why = "a = 0 и c = 0, bx = 0 — не квадратное уравнение, его корень x = 0";
            else
                why = "a = 0 и b = 0, в записи нет x, а c = 0 при c ≠ 0 неверно";
            add(std::string(wrongNotation) + ": " + why + "; запишите уравнение иначе ("
                + std::string(seeHelp) + ")");
        }

        void writeNotQuadratic()
        {
            if (m_s.b == 0) {
                add("a = b = c = 0: равенство 0 = 0 верно при любом x, уравнения нет; программа "
                    "ничего не "
                    "пишет");
                return;
            }
            add("a = 0: это не квадратное, а линейное уравнение bx + c = 0 с корнем x = −c/b = "
                + fraction(m_s.realRoots[0].rational)
                + "; программа его не решает и ничего не пишет");
        }

        const Solution& m_s;
        int m_precision;
        std::string_view m_separator;
        std::vector<std::string> m_lines;
    };

    SolutionSteps RefusedSteps()
    {
        SolutionSteps steps;
        steps.lines = { "Эта запись не принята: шагов решения нет" };
        return steps;
    }

} // namespace

SolutionSteps SolveSteps(std::string_view text, int precision, std::string_view separator)
{
    Coefficients stored;
    bool accepted = false;
    try {
        accepted = ReadEquation(text, stored);
    } catch (const FloatingPointError&) {
    }
    return accepted ? SolveSteps(text, stored, precision, separator) : RefusedSteps();
}

SolutionSteps SolveSteps(
    std::string_view text, const Coefficients& stored, int precision, std::string_view separator)
{
    precision = std::clamp(precision, 0, 6);
    SolutionSteps steps;

    const std::optional<EquationTerms> terms = CutEquation(text);
    if (!terms)
        return RefusedSteps();
    std::optional<Rational> a = ExactLeadingNumber(terms->a);
    std::optional<Rational> b = terms->b ? ExactLeadingNumber(*terms->b) : Rational(0);
    std::optional<Rational> c = terms->c.empty() ? Rational(0) : ExactNumber(terms->c);
    steps.fromStoredDoubles = !a || !b || !c;
    if (steps.fromStoredDoubles) {
        // A double is an exact binary fraction, so the steps stay exact for what is stored.
        a = Rational(stored.a);
        b = Rational(stored.b);
        c = Rational(stored.c);
    }

    const Solution solution = Solve(*a, *b, *c);
    steps.solutionCase = solution.solutionCase;
    steps.a = AlgebraText(solution.a);
    steps.b = AlgebraText(solution.b);
    steps.c = AlgebraText(solution.c);
    if (solution.discriminant)
        steps.discriminant = AlgebraText(*solution.discriminant);
    for (const Surd& root : solution.realRoots)
        steps.roots.push_back(AlgebraText(root));
    if (solution.imaginary) {
        steps.complexRoots = { AlgebraComplex(solution.real, *solution.imaginary, 1),
            AlgebraComplex(solution.real, *solution.imaginary, -1) };
    }

    if (steps.fromStoredDoubles) {
        steps.lines.push_back("В записи есть число, точное значение которого длиннее "
            + std::to_string(maxExactDigits)
            + " цифр: решение ведётся по значениям a, b и c, которые хранит программа");
    }
    for (std::string& line : Notebook(solution, precision, separator).write())
        steps.lines.push_back(std::move(line));

    const Outcome window = WindowOutcome(stored, precision, separator);
    const Outcome exact = ExactOutcome(solution, precision, separator);
    steps.differs = window != exact;
    if (steps.differs) {
        steps.lines.push_back("Окно считает с округлением до чисел double и показывает «"
            + OutcomeText(window) + "», а точный расчёт даёт «" + OutcomeText(exact) + "»");
    } else if (window.error) {
        steps.lines.push_back("Окно здесь сообщает об ошибке «" + *window.error + "»");
    }
    steps.parabola = GraphOf(solution, precision, separator);
    steps.caption = Caption(solution, separator);
    return steps;
}

} // namespace quadratic
