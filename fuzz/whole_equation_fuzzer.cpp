// Whole and fractional equations built from the bytes in the shapes the school's methods are
// for, typed in any notation the reader takes, and checked as school_steps_invariant.h says:
// products of linear and quadratic factors equal to zero or with a factor on both sides, grouped
// cubics, repeated expressions, equal powers, sums of squares, powers of x and fractions with
// such numerators. Besides: every rational number the shape makes a root, where the typed
// equation holds, is in the answer; and a shape whose every part is linear or quadratic is
// solved, not refused.

#include "school_steps_invariant.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

using namespace quadratic;

// A polynomial with small integer coefficients, from the constant term up.
using Small = std::vector<long>;

int DegreeOf(const Small& p)
{
    int degree = -1;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (p[i] != 0)
            degree = static_cast<int>(i);
    return degree;
}

Small Times(const Small& first, const Small& second)
{
    Small product(first.size() + second.size() - 1, 0);
    for (std::size_t i = 0; i < first.size(); ++i)
        for (std::size_t j = 0; j < second.size(); ++j)
            product[i + j] += first[i] * second[j];
    return product;
}

// How the pupil types: the letter, the power, the product, the minus and the spaces.
class Notation {
public:
    explicit Notation(FuzzedDataProvider& bytes)
    {
        static const char* const letters[] = { "x", "X", "х", "y", "t", "у" };
        static const char* const times[] = { "", "·", "*" };
        m_letter = letters[bytes.ConsumeIntegralInRange<int>(0, 5)];
        m_superscripts = bytes.ConsumeBool();
        m_times = times[bytes.ConsumeIntegralInRange<int>(0, 2)];
        m_minus = bytes.ConsumeBool() ? "−" : "-";
        m_space = bytes.ConsumeBool() ? " " : "";
    }

    std::string power(int exponent) const
    {
        static const char* const superscripts[]
            = { "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹" };
        if (exponent == 1)
            return "";
        if (m_superscripts && exponent < 10)
            return superscripts[exponent];
        return "^" + std::to_string(exponent);
    }

    // 3x² − x + 5, −x⁴, 0.
    std::string polynomial(const Small& p) const
    {
        std::string text;
        for (int power = DegreeOf(p); power >= 0; --power) {
            const long c = p[static_cast<std::size_t>(power)];
            if (c == 0)
                continue;
            const long magnitude = c < 0 ? -c : c;
            if (text.empty())
                text = c < 0 ? m_minus : "";
            else
                text += m_space + (c < 0 ? m_minus : "+") + m_space;
            if (magnitude != 1 || power == 0)
                text += std::to_string(magnitude) + (power > 0 ? m_times : "");
            if (power > 0)
                text += m_letter + this->power(power);
        }
        return text.empty() ? "0" : text;
    }

    // A factor of a product: x bare, anything else in brackets, with its power.
    std::string factor(const Small& p, int exponent = 1) const
    {
        const bool bare = DegreeOf(p) == 1 && p[0] == 0 && p[1] == 1;
        return (bare ? m_letter : "(" + polynomial(p) + ")") + power(exponent);
    }

    // k·A·B…, with k = 1 unwritten and k = −1 as a minus alone.
    std::string product(long k, const std::vector<std::pair<Small, int>>& factors) const
    {
        std::string text = k == 1 ? "" : k == -1 ? m_minus : polynomial({ k });
        for (std::size_t i = 0; i < factors.size(); ++i) {
            if (i > 0 || (k != 1 && k != -1))
                text += m_times;
            text += factor(factors[i].first, factors[i].second);
        }
        return text;
    }

    std::string equation(const std::string& left, const std::string& right) const
    {
        return left + m_space + "=" + m_space + right;
    }

    std::string minus() const { return m_minus; }
    std::string space() const { return m_space; }

private:
    std::string m_letter, m_times, m_minus, m_space;
    bool m_superscripts = false;
};

// What was drawn: the text, numbers the shape makes roots where the typed equation has a value,
// and whether the school's methods solve every equation of the shape.
struct Drawn {
    std::string text;
    std::vector<mpq_class> roots;
    bool solvable = false;
};

class Generator {
public:
    explicit Generator(FuzzedDataProvider& bytes)
        : m_bytes(bytes)
        , m_notation(bytes)
    {
    }

    Drawn draw()
    {
        switch (m_bytes.ConsumeIntegralInRange<int>(0, 10)) {
        case 0:
            return zeroProduct();
        case 1:
            return commonBracket();
        case 2:
            return groupedCubic();
        case 3:
            return repeatedQuadratic();
        case 4:
            return repeatedSquare();
        case 5:
            return equalPowers();
        case 6:
            return powerAgainstSquare();
        case 7:
            return sumOfSquares();
        case 8:
            return fraction();
        case 9:
            return powersOfX();
        default:
            return expanded();
        }
    }

private:
    int number(int from, int to) { return m_bytes.ConsumeIntegralInRange<int>(from, to); }
    int nonZero(int magnitude)
    {
        const int n = number(1, magnitude);
        return m_bytes.ConsumeBool() ? -n : n;
    }

    // a·x + b with a ≠ 0, its root noted.
    Small linear()
    {
        const long a = nonZero(5);
        const long b = number(-9, 9);
        m_roots.emplace_back(-b, a);
        m_roots.back().canonicalize();
        return { b, a };
    }

    // a·x² + b·x + c with a ≠ 0, its roots noted where they are rational.
    Small quadratic()
    {
        const Small p = { number(-9, 9), number(-9, 9), nonZero(3) };
        const mpq_class d = mpq_class(p[1] * p[1] - 4 * p[2] * p[0]);
        if (d >= 0 && mpz_perfect_square_p(d.get_num_mpz_t())) {
            const mpz_class root = sqrt(d.get_num());
            for (const int sign : { 1, -1 }) {
                m_roots.emplace_back(mpz_class(-p[1] + sign * root), mpz_class(2 * p[2]));
                m_roots.back().canonicalize();
            }
        }
        return p;
    }

    Small factor() { return m_bytes.ConsumeBool() ? linear() : quadratic(); }

    // Up to four factors, each to a power, of degree at most `degree` in all.
    std::vector<std::pair<Small, int>> factors(int degree)
    {
        std::vector<std::pair<Small, int>> drawn;
        const int count = number(1, 4);
        for (int i = 0; i < count; ++i) {
            Small p = factor();
            const int exponent = number(1, 3);
            if (DegreeOf(p) * exponent > degree)
                break;
            degree -= DegreeOf(p) * exponent;
            drawn.emplace_back(std::move(p), exponent);
        }
        if (drawn.empty())
            drawn.emplace_back(linear(), 1);
        return drawn;
    }

    Drawn done(std::string text, bool solvable)
    {
        return { std::move(text), std::move(m_roots), solvable };
    }

    // (2x − 3)(x² + x − 5) = 0, −3x(x + 1)² = 0, 0 = (x − 1)(x − 2).
    Drawn zeroProduct()
    {
        const long k = m_bytes.ConsumeBool() ? 1 : nonZero(5);
        const std::string product = m_notation.product(k, factors(8));
        // A minus before a product is read as the sign of a sum of one term, not as a factor:
        // the brackets are opened, and a standard form above the second degree may be refused.
        const bool solvable = k > 0;
        if (m_bytes.ConsumeBool())
            return done(m_notation.equation("0", product), solvable);
        return done(m_notation.equation(product, "0"), solvable);
    }

    // (x − 2)²(x − 3) = 12(x − 2): a bracket on both sides.
    Drawn commonBracket()
    {
        const Small common = linear();
        const int leftPower = number(1, 3);
        const int rightPower = number(1, 3);
        std::vector<std::pair<Small, int>> left = { { common, leftPower } };
        std::vector<std::pair<Small, int>> right = { { common, rightPower } };
        if (m_bytes.ConsumeBool())
            left.emplace_back(factor(), 1);
        if (m_bytes.ConsumeBool())
            right.emplace_back(linear(), 1);
        if (m_bytes.ConsumeBool())
            std::swap(left.front(), left.back());
        const long k = nonZero(20);
        return done(
            m_notation.equation(m_notation.product(1, left), m_notation.product(k, right)), false);
    }

    // a·x³ + b·x² + k·a·x + k·b = 0: (a·x + b)(x² + k).
    Drawn groupedCubic()
    {
        const long a = nonZero(5);
        const long b = nonZero(9);
        const long k = nonZero(9);
        m_roots.emplace_back(-b, a);
        m_roots.back().canonicalize();
        if (k < 0) {
            for (long r = 1; r * r <= -k; ++r)
                if (r * r == -k)
                    m_roots.insert(m_roots.end(), { mpq_class(r), mpq_class(-r) });
        }
        return done(m_notation.equation(m_notation.polynomial({ k * b, k * a, b, a }), "0"), true);
    }

    // t² + q·t + r with t₁ and t₂ drawn, or q and r themselves.
    std::pair<long, long> inT()
    {
        if (m_bytes.ConsumeBool()) {
            const long t1 = number(-9, 12);
            const long t2 = number(-9, 12);
            return { -(t1 + t2), t1 * t2 };
        }
        return { number(-20, 20), number(-20, 20) };
    }

    // (x² + p·x)² + q(x² + p·x) + r = 0.
    Drawn repeatedQuadratic()
    {
        const Small inner = { m_bytes.ConsumeBool() ? 0 : number(-5, 5), nonZero(9), nonZero(2) };
        const auto [q, r] = inT();
        return done(repeated(inner, 1, q, r), false);
    }

    // (x + p)⁴ + q(x + p)² + r = 0.
    Drawn repeatedSquare()
    {
        const Small base = { nonZero(9), 1 };
        const auto [q, r] = inT();
        return done(repeated(base, 2, q, r), false);
    }

    // (A)^(2k) + q·(A)^k + r = 0, each term where it is not zero.
    std::string repeated(const Small& inner, int k, long q, long r)
    {
        const std::string space = m_notation.space();
        std::string left = m_notation.factor(inner, 2 * k);
        if (q != 0) {
            const long magnitude = q < 0 ? -q : q;
            left += space + (q < 0 ? m_notation.minus() : "+") + space
                + (magnitude == 1 ? m_notation.factor(inner, k)
                                  : m_notation.product(magnitude, { { inner, k } }));
        }
        if (r != 0)
            left += space + (r < 0 ? m_notation.minus() : "+") + space
                + m_notation.polynomial({ r < 0 ? -r : r });
        return m_notation.equation(left, "0");
    }

    // (x + a)ⁿ = (x + b)ⁿ, (2x − 1)³ = (x + 4)³.
    Drawn equalPowers()
    {
        const int n = number(2, 4);
        const Small left = m_bytes.ConsumeBool() ? Small { nonZero(12), 1 } : linear();
        const Small right = m_bytes.ConsumeBool() ? Small { nonZero(12), 1 } : linear();
        for (const int sign : { 1, -1 }) {
            const long a = left[1] - sign * right[1];
            if (a != 0) {
                m_roots.emplace_back(-(left[0] - sign * right[0]), a);
                m_roots.back().canonicalize();
            }
        }
        return done(
            m_notation.equation(m_notation.factor(left, n), m_notation.factor(right, n)), true);
    }

    // x⁴ = (p·x + q)², x⁶ = (p·x + q)³.
    Drawn powerAgainstSquare()
    {
        const int n = number(2, 3);
        const Small base = { number(-12, 12), nonZero(9) };
        return done(
            m_notation.equation(m_notation.factor({ 0, 1 }, 2 * n), m_notation.factor(base, n)),
            true);
    }

    // A² + B² (+ C²) = 0, sharing a root now and then.
    Drawn sumOfSquares()
    {
        const long shared = number(-6, 6);
        std::string left;
        const int count = number(2, 3);
        for (int i = 0; i < count; ++i) {
            Small p
                = m_bytes.ConsumeBool() ? factor() : Times({ -shared, 1 }, { number(-6, 6), 1 });
            if (m_bytes.ConsumeBool())
                p = Times(p, { nonZero(3) });
            left += (i > 0 ? m_notation.space() + "+" + m_notation.space() : "")
                + m_notation.factor(p, 2);
        }
        m_roots.emplace_back(shared);
        return done(m_notation.equation(left, "0"), true);
    }

    // N/D = 0, N/D = M/D or N/D = k, with N a product, D of degree 1 or 2.
    Drawn fraction()
    {
        const std::string numerator = m_notation.product(1, factors(4));
        const std::vector<mpq_class> numeratorRoots = m_roots;
        const Small denominator = factor();
        const std::string over = numerator + "/" + m_notation.factor(denominator);
        m_roots = numeratorRoots;
        switch (number(0, 2)) {
        case 0:
            return done(m_notation.equation(over, "0"), false);
        case 1: {
            const std::string other = m_notation.product(1, factors(3));
            return done(
                m_notation.equation(over, other + "/" + m_notation.factor(denominator)), false);
        }
        default:
            return done(m_notation.equation(over, m_notation.polynomial({ number(-9, 9) })), false);
        }
    }

    // xⁿ = a, xⁿ − a·xᵏ = 0, x²ᵏ + b·xᵏ + c = 0.
    Drawn powersOfX()
    {
        const int n = number(2, 8);
        switch (number(0, 2)) {
        case 0: {
            Small p(static_cast<std::size_t>(n) + 1);
            p.back() = 1;
            return done(m_notation.equation(
                            m_notation.polynomial(p), m_notation.polynomial({ number(-20, 99) })),
                false);
        }
        case 1: {
            Small p(static_cast<std::size_t>(n) + 1);
            p.back() = 1;
            p[static_cast<std::size_t>(number(1, n - 1))] = -number(-20, 99);
            m_roots.emplace_back(0);
            return done(m_notation.equation(m_notation.polynomial(p), "0"), false);
        }
        default: {
            const int k = number(2, 4);
            Small p(static_cast<std::size_t>(2 * k) + 1);
            const auto [q, r] = inT();
            p[0] = r;
            p[static_cast<std::size_t>(k)] = q;
            p.back() = 1;
            return done(m_notation.equation(m_notation.polynomial(p), "0"), false);
        }
        }
    }

    // A product of factors opened and typed in the standard form: a rational root to find.
    Drawn expanded()
    {
        Small p = { 1 };
        for (const auto& [f, exponent] : factors(8))
            for (int i = 0; i < exponent; ++i)
                p = Times(p, f);
        return done(m_notation.equation(m_notation.polynomial(p), "0"), false);
    }

    FuzzedDataProvider& m_bytes;
    Notation m_notation;
    std::vector<mpq_class> m_roots;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider bytes(data, size);
    const int precision = bytes.ConsumeIntegralInRange<int>(0, 6);
    const Drawn drawn = Generator(bytes).draw();
    const SchoolSteps school = CheckedSchoolSteps(drawn.text, precision, ",");
    if (drawn.solvable && school.kind == SchoolKind::Refused) {
        std::fprintf(stderr, "refused: %s\n%s\n", drawn.text.c_str(), school.refusal.c_str());
        Fail("a shape the school's methods solve refused");
    }
    if (school.kind == SchoolKind::Refused || school.kind == SchoolKind::Identity
        || school.steps.lines.back().find("любое число") != std::string::npos)
        return 0;
    const SchoolReading reading = ReadSchoolEquation(drawn.text);
    for (const mpq_class& root : drawn.roots) {
        if (Difference(*reading.equation, root) != mpq_class(0))
            continue;
        const std::string text = RootAlgebraText(MakeRoot(MakeSurd(root)));
        if (std::find(school.steps.roots.begin(), school.steps.roots.end(), text)
            == school.steps.roots.end()) {
            std::fprintf(stderr, "%s: %s missing\n", drawn.text.c_str(), text.c_str());
            Fail("a root of the shape missing from the answer");
        }
    }
    return 0;
}
