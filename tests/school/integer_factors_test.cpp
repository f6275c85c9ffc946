// A polynomial's factors over the integers: exact polynomials in, content and factors out.

#include "rational_literal.h"
#include "values/exact.h"
#include "values/integer_factors.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace quadratic;

// From the constant term up: P({ −1, 0, 1 }) is x² − 1.
Polynomial P(std::vector<Rational> coefficients)
{
    return Polynomial::FromCoefficients(std::move(coefficients));
}

using Factors = std::vector<std::pair<Polynomial, int>>;

Polynomial Product(const Rational& content, const Factors& factors)
{
    Polynomial product(content);
    for (const auto& [factor, multiplicity] : factors)
        product = product * Power(factor, static_cast<unsigned>(multiplicity));
    return product;
}

// Integer coefficients without a common divisor, the leading one positive.
void ExpectPrimitive(const Polynomial& factor)
{
    Integer common = 0;
    for (int power = 0; power <= factor.Degree(); ++power) {
        const Rational coefficient = factor.Coefficient(power);
        EXPECT_EQ(coefficient.get_den(), 1) << "power " << power;
        common = gcd(common, Integer(coefficient.get_num()));
    }
    EXPECT_EQ(common, 1);
    EXPECT_GT(factor.Coefficient(factor.Degree()), 0);
}

// Each row: the polynomial, its content and its factors in the order a pupil writes them; in
// every row the content times the factors gives the polynomial back exactly.
TEST(FactorOverIntegers, SplitsAsAPupilWritesTheFactors)
{
    struct Case {
        const char* text;
        Polynomial polynomial;
        Rational content;
        Factors factors;
    };
    const Polynomial x = P({ 0, 1 });
    const Integer big = PowerOfTen(500);
    const Case cases[] = {
        { "x³ + 4x² − 4x − 16", P({ -16, -4, 4, 1 }), 1,
            { { P({ -2, 1 }), 1 }, { P({ 2, 1 }), 1 }, { P({ 4, 1 }), 1 } } },
        { "2x² − 8", P({ -8, 0, 2 }), 2, { { P({ -2, 1 }), 1 }, { P({ 2, 1 }), 1 } } },
        // Two quadratic factors, one of which splits further.
        { "x⁴ − 16x² + 40x − 25", P({ -25, 40, -16, 0, 1 }), 1,
            { { P({ -1, 1 }), 1 }, { P({ 5, 1 }), 1 }, { P({ 5, -4, 1 }), 1 } } },
        { "(x − 1)²(x + 3)", P({ 3, -5, 1, 1 }), 1, { { P({ -1, 1 }), 2 }, { P({ 3, 1 }), 1 } } },
        { "x²/2 − 1/8", P({ Q(-1, 8), 0, Q(1, 2) }), Q(1, 8),
            { { P({ -1, 2 }), 1 }, { P({ 1, 2 }), 1 } } },
        { "x² − x + 1/4", P({ Q(1, 4), -1, 1 }), Q(1, 4), { { P({ -1, 2 }), 2 } } },
        { "x² + 1", P({ 1, 0, 1 }), 1, { { P({ 1, 0, 1 }), 1 } } },
        // Real roots, but no rational ones.
        { "3x² − 6", P({ -6, 0, 3 }), 3, { { P({ -2, 0, 1 }), 1 } } },
        // The sign goes to the content, whatever the multiplicity.
        { "−x² + 1", P({ 1, 0, -1 }), -1, { { P({ -1, 1 }), 1 }, { P({ 1, 1 }), 1 } } },
        { "−x² + 2x − 1", P({ -1, 2, -1 }), -1, { { P({ -1, 1 }), 2 } } },
        // x first, then the positive roots ascending, 1/2 before 1, then the negative ones.
        { "6x⁴ − 3x³ − 6x² + 3x", P({ 0, 3, -6, -3, 6 }), 3,
            { { x, 1 }, { P({ -1, 2 }), 1 }, { P({ -1, 1 }), 1 }, { P({ 1, 1 }), 1 } } },
        { "x⁴", P({ 0, 0, 0, 0, 1 }), 1, { { x, 4 } } },
        // Of the same degree, x² − 2 before x² − 3, x² − 2x + 2 before x² + 2x + 2.
        { "x⁴ − 5x² + 6", P({ 6, 0, -5, 0, 1 }), 1,
            { { P({ -2, 0, 1 }), 1 }, { P({ -3, 0, 1 }), 1 } } },
        { "x⁴ + 4", P({ 4, 0, 0, 0, 1 }), 1, { { P({ 2, -2, 1 }), 1 }, { P({ 2, 2, 1 }), 1 } } },
        // Degree 8 with numbers of 1,000 digits and more.
        { "(10⁵⁰⁰x − 1)(x + 10⁵⁰⁰)²(x² + 10⁵⁰⁰)(x³ − 2)",
            P({ -1, Rational(big) }) * Power(P({ Rational(big), 1 }), 2)
                * P({ Rational(big), 0, 1 }) * P({ -2, 0, 0, 1 }),
            1,
            { { P({ -1, Rational(big) }), 1 }, { P({ Rational(big), 1 }), 2 },
                { P({ Rational(big), 0, 1 }), 1 }, { P({ -2, 0, 0, 1 }), 1 } } },
        { "−5/3", P({ Q(-5, 3) }), Q(-5, 3), {} },
        { "0", Polynomial(), 0, {} },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        const IntegerFactors factored = FactorOverIntegers(expected.polynomial);
        EXPECT_EQ(factored.content, expected.content);
        EXPECT_EQ(factored.factors, expected.factors);
        EXPECT_EQ(Product(factored.content, factored.factors), expected.polynomial);
    }
}

// Every product of factors from a small set, with multiplicities, up to degree 8 and with a
// rational content: the factors come back, each primitive and each once, and multiply back.
TEST(FactorOverIntegers, RecoversEveryProductOfKnownFactors)
{
    const std::vector<Polynomial> known = { P({ 0, 1 }), P({ -1, 1 }), P({ 2, 1 }), P({ -3, 2 }),
        P({ 1, 0, 1 }), P({ -2, 0, 1 }), P({ 1, 1, 1 }) };
    const Rational content = Q(-3, 4);
    // Each factor 0, 1 or 2 times: a number in base 3 chooses the multiplicities.
    for (int choice = 1; choice < 2187; ++choice) {
        Factors expected;
        int degree = 0;
        for (int i = 0, rest = choice; i < 7; ++i, rest /= 3) {
            if (rest % 3 != 0) {
                expected.emplace_back(known[static_cast<std::size_t>(i)], rest % 3);
                degree += known[static_cast<std::size_t>(i)].Degree() * (rest % 3);
            }
        }
        if (degree > 8)
            continue;
        const Polynomial product = Product(content, expected);
        SCOPED_TRACE("choice " + std::to_string(choice));
        const IntegerFactors factored = FactorOverIntegers(product);
        EXPECT_EQ(factored.content, content);
        for (const auto& [factor, multiplicity] : factored.factors)
            ExpectPrimitive(factor);
        Factors found = factored.factors;
        const auto byValue = [](const auto& first, const auto& second) {
            return first.first.At(10) < second.first.At(10);
        };
        std::sort(found.begin(), found.end(), byValue);
        std::sort(expected.begin(), expected.end(), byValue);
        EXPECT_EQ(found, expected);
        EXPECT_EQ(Product(factored.content, factored.factors), product);
    }
}

TEST(RationalRoots, AscendingEachOnce)
{
    struct Case {
        const char* text;
        Polynomial polynomial;
        std::vector<Rational> roots;
    };
    const Case cases[] = {
        { "x³ + 4x² − 4x − 16", P({ -16, -4, 4, 1 }), { -4, -2, 2 } },
        { "(x − 1)²(x + 3)", P({ 3, -5, 1, 1 }), { -3, 1 } },
        { "4x² − 1", P({ -1, 0, 4 }), { Q(-1, 2), Q(1, 2) } },
        { "x³/3 − x", P({ 0, -1, 0, Q(1, 3) }), { 0 } },
        { "x⁴ − 16x² + 40x − 25", P({ -25, 40, -16, 0, 1 }), { -5, 1 } },
        { "x² + 1", P({ 1, 0, 1 }), {} },
        { "7", P({ 7 }), {} },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        EXPECT_EQ(RationalRoots(expected.polynomial), expected.roots);
    }
}

TEST(WrittenBefore, KeepsTheHeaderExampleTrue)
{
    const std::vector<Polynomial> written
        = { P({ 0, 1 }), P({ -1, 2 }), P({ -1, 1 }), P({ 1, 1 }), P({ 1, 0, 1 }), P({ 5, -4, 1 }) };
    for (std::size_t i = 0; i < written.size(); ++i) {
        for (std::size_t j = 0; j < written.size(); ++j) {
            SCOPED_TRACE(std::to_string(i) + " and " + std::to_string(j));
            EXPECT_EQ(WrittenBefore(written[i], written[j]), i < j);
        }
    }
}

} // namespace
