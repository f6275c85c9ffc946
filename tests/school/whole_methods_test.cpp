/*
 * Checks a solver for whole polynomial equations at two levels. The first tests hand one method at
 * a time a polynomial built by P, or an equation parsed by Typed, and compare the returned
 * SolutionNode: its factors, its inner and child equations, or an empty optional where the method
 * does not apply. The later tests send typed text through SolveSchoolSteps, or through
 * SolveAsTyped and then SolveStandard, and compare roots, method names, written lines and
 * refusals. The tests share no state; each keeps its own table of cases, so a case can be added
 * without touching another test.
 */
#include "methods/factor_methods.h"
#include "methods/polynomial_shapes.h"
#include "methods/power_methods.h"
#include "methods/substitution.h"
#include "methods/whole_solver.h"
#include "roots_hold.h"
#include "school_steps.h"
#include "writing/root_text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quadratic;

// A polynomial from its coefficients, the highest power first: P({1, 0, -4}) is x² − 4.
Polynomial P(std::vector<mpq_class> falling)
{
    // FromCoefficients takes the constant term first, so x² − 4 has to reach it as −4, 0, 1. The
    // vector is passed by value, so the reversal touches only this copy.
    std::reverse(falling.begin(), falling.end());
    return Polynomial::FromCoefficients(std::move(falling));
}

// Parses a typed equation for the tests that need its brackets or its two sides. A refusal is
// recorded as a failure with its reason, and an empty Equation is returned so that the caller can
// go on. ASSERT_TRUE could not be used here, because it returns without a value.
Equation Typed(const std::string& text)
{
    const SchoolReading reading = ReadSchoolEquation(text);
    EXPECT_TRUE(reading.equation) << text << ": " << reading.refusal;
    return reading.equation ? *reading.equation : Equation {};
}

// Keeps the order of the factors, so comparisons with the result are order-sensitive. Multiplicity
// and the numeric content are dropped: −2(x + 1)²(x − 1) gives just x + 1 and x − 1, and a test
// that cares about the rest must look at node.product itself.
std::vector<Polynomial> FactorsOf(const SolutionNode& node)
{
    std::vector<Polynomial> factors;
    for (const auto& [factor, multiplicity] : node.product.factors)
        factors.push_back(factor);
    return factors;
}

TEST(PolynomialShapes, RootOfPowerAndOuterOf)
{
    // RootOfPower(p, n) gives the polynomial whose n-th power is exactly p, so x⁴ with n = 2 gives
    // x².
    EXPECT_EQ(RootOfPower(P({ 1, 0, 0, 0, 0 }), 2), P({ 1, 0, 0 }));
    EXPECT_EQ(RootOfPower(P({ 1, 2, 1 }), 2), P({ 1, 1 }));
    EXPECT_EQ(RootOfPower(Polynomial(8), 3), Polynomial(2));
    // An odd root of a negative constant exists, (−2)³ = −8, while the square root of −4 below
    // must come back empty.
    EXPECT_EQ(RootOfPower(Polynomial(-8), 3), Polynomial(-2));
    // Both 2x − 3 and −2x + 3 square to 4x² − 12x + 9; the root with the positive leading
    // coefficient is the one expected.
    EXPECT_EQ(RootOfPower(P({ 4, -12, 9 }), 2), P({ 2, -3 }));
    EXPECT_EQ(RootOfPower(P({ 1, 0, 1 }), 2), std::nullopt);
    EXPECT_EQ(RootOfPower(Polynomial(-4), 2), std::nullopt);
    // (x − 11)⁴: a fourth power, and a square of (x − 11)².
    const Polynomial fourth = Power(P({ 1, -11 }), 4);
    EXPECT_EQ(RootOfPower(fourth, 4), P({ 1, -11 }));
    EXPECT_EQ(RootOfPower(fourth, 2), Power(P({ 1, -11 }), 2));
    // A cube has a degree divisible by 3, so a polynomial of degree 4 cannot be one.
    EXPECT_EQ(RootOfPower(fourth, 3), std::nullopt);

    // OuterOf(p, inner) looks for the polynomial g with p = g(inner). With t = x² + x, the
    // expression (x² + x)² − 8(x² + x) + 12 gives t² − 8t + 12.
    const Polynomial inner = P({ 1, 1, 0 });
    EXPECT_EQ(
        OuterOf(Power(inner, 2) - inner * mpq_class(8) + Polynomial(12), inner), P({ 1, -8, 12 }));
    EXPECT_EQ(OuterOf(P({ 1, 0, -5, 0, 4 }), P({ 1, 0, 0 })), P({ 1, -5, 4 }));
    // The single x term cannot be written through x², so there is no outer polynomial, although
    // the other terms would fit.
    EXPECT_EQ(OuterOf(P({ 1, 0, -5, 1, 4 }), P({ 1, 0, 0 })), std::nullopt);
    // Primitive scales to whole coefficients without a common divisor: 2x² − (8/3)x times 3/2 is
    // 3x² − 4x. The next check shows that the sign is scaled too, so that the leading coefficient
    // ends up positive.
    EXPECT_EQ(Primitive(P({ 2, mpq_class(-8, 3), 0 })), P({ 3, -4, 0 }));
    EXPECT_EQ(Primitive(P({ -1, 3 })), P({ 1, -3 }));
}

TEST(FactorMethods, TakeOutAPowerOfXOrABracketNeverDividingItAway)
{
    // 2x⁴ − 8x³ = 2x³(x − 4): the number goes to content, the power of x is the first factor and
    // the remainder the second.
    const std::optional<SolutionNode> power = TakeOutPowerOfX(P({ 2, -8, 0, 0, 0 }));
    ASSERT_TRUE(power);
    EXPECT_EQ(power->method, Method::CommonFactor);
    EXPECT_EQ(power->product.content, 2);
    EXPECT_EQ(FactorsOf(*power), (std::vector { P({ 1, 0, 0, 0 }), P({ 1, -4 }) }));
    EXPECT_EQ(power->children.front().method, Method::ZeroProduct);
    // A non-zero constant term leaves no power of x to take out. The quadratic x² − 4x on the next
    // line does have one and is still turned down; quadratics have their own methods, such as
    // incomplete-c0 in the tests further down.
    EXPECT_FALSE(TakeOutPowerOfX(P({ 1, 0, 0, 1 })));
    EXPECT_FALSE(TakeOutPowerOfX(P({ 1, -4, 0 })));

    // An empty common marks a pair of sides for which no bracket may be found; rest is then empty
    // as well and is never read.
    const struct {
        Polynomial left, right;
        std::optional<Polynomial> common, rest;
    } cases[] = {
        // (x − 2)²(x − 3) = 12(x − 2): x = 2 stays a root.
        { Power(P({ 1, -2 }), 2) * P({ 1, -3 }), P({ 12, -24 }), P({ 1, -2 }), P({ 1, -5, -6 }) },
        { P({ 1, 2, 1, 0 }), P({ 6, 6 }), P({ 1, 1 }), P({ 1, 1, -6 }) },
        // A common power of x goes out of the standard form with the numbers' divisor.
        { P({ 1, 0, 0, 0, 0 }), P({ 9, 0, 0 }), std::nullopt, std::nullopt },
        { P({ 1, 0, 1 }), P({ 2, 0 }), std::nullopt, std::nullopt },
        { P({ 1, 0, 0, 0 }), Polynomial(8), std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        // For the first case the difference is (x − 2)((x − 2)(x − 3) − 12), and the second
        // bracket opens to x² − 5x − 6. Dividing both sides by x − 2 would leave only that
        // quadratic, with roots −1 and 6, and lose x = 2.
        const std::optional<SolutionNode> node = TakeOutCommonBracket(c.left, c.right);
        ASSERT_EQ(node.has_value(), c.common.has_value());
        if (!node)
            continue;
        EXPECT_EQ(FactorsOf(*node), (std::vector { *c.common, *c.rest }));
        // The node has to keep the full difference of the sides, not just the remaining factor, so
        // that no root disappears from the equation it stands for.
        EXPECT_EQ(node->equation, c.left - c.right);
    }
}

TEST(FactorMethods, GroupingAndARationalRoot)
{
    // x³ + 4x² − 4x − 16 splits into x²(x + 4) and −4(x + 4), which leaves (x + 4)(x² − 4).
    const std::optional<SolutionNode> grouped = Group(P({ 1, 4, -4, -16 }));
    ASSERT_TRUE(grouped);
    // Each group keeps its signs and its real powers of x, so the two groups add up to the
    // equation again.
    EXPECT_EQ(grouped->groups, (std::vector { P({ 1, 4, 0, 0 }), P({ -4, -16 }) }));
    EXPECT_EQ(FactorsOf(*grouped), (std::vector { P({ 1, 4 }), P({ 1, 0, -4 }) }));
    const std::optional<SolutionNode> halves = Group(P({ 2, -3, 4, -6 }));
    ASSERT_TRUE(halves);
    EXPECT_EQ(FactorsOf(*halves), (std::vector { P({ 2, -3 }), P({ 1, 0, 2 }) }));
    // With −15 the second pair is −4x − 15, no multiple of x + 4, so the pairs share no bracket.
    // On the next line two of the four coefficients are zero, and there are no two pairs to group.
    EXPECT_FALSE(Group(P({ 1, 4, -4, -15 })));
    EXPECT_FALSE(Group(P({ 1, 0, -4, 0 })));

    // An empty root means that no rational root exists. For x³ + x + 1 the only candidates are 1
    // and −1, and they give 3 and −1.
    const struct {
        Polynomial equation;
        std::optional<mpq_class> root;
        Polynomial quotient;
    } cases[] = {
        { P({ 1, -6, 11, -6 }), 1, P({ 1, -5, 6 }) },
        // Of 1/2, −1 and 1 a pupil tries the whole numbers first, 1 before −1.
        { P({ 2, -1, -2, 1 }), 1, P({ 2, 1, -1 }) },
        { P({ 2, 3, 0, -1 }) * P({ 1, 1 }) - P({ 0 }), -1, P({ 2, 3, 0, -1 }) },
        { P({ 4, 0, 0, -1 }) * P({ 2, -1 }), mpq_class(1, 2), P({ 4, 0, 0, -1 }) },
        { P({ 1, 0, 1, 1 }), std::nullopt, {} },
    };
    for (const auto& c : cases) {
        const std::optional<SolutionNode> node = FindRationalRoot(c.equation);
        ASSERT_EQ(node.has_value(), c.root.has_value());
        if (!node)
            continue;
        EXPECT_EQ(node->value, *c.root);
        // The order of the factors is fixed: the linear one first, the quotient last.
        EXPECT_EQ(node->product.factors.back().first, c.quotient);
        // Multiplying everything back, content included, catches a lost scale. With the root 1/2
        // and the quotient 4x³ − 1, the linear factor and the content together must make 2x − 1.
        EXPECT_EQ(
            node->product.factors.front().first * c.quotient * node->product.content, c.equation);
    }
}

TEST(PowerMethods, BothSidesTheSamePower)
{
    // The fields a and b are the bases of the two powers. An even power gives two children, since
    // aⁿ = bⁿ means a = b or a = −b; an odd power gives one. An empty method marks sides that must
    // not be compared this way.
    const struct {
        Polynomial left, right;
        std::optional<Method> method;
        unsigned power;
        Polynomial a, b;
        std::size_t children;
    } cases[] = {
        { P({ 1, 0, 0, 0, 0 }), Power(P({ 4, -5 }), 2), Method::DifferenceOfSquares, 2,
            P({ 1, 0, 0 }), P({ 4, -5 }), 2 },
        { Power(P({ 1, -11 }), 4), Power(P({ 1, 3 }), 4), Method::EqualPowers, 4, P({ 1, -11 }),
            P({ 1, 3 }), 2 },
        { P({ 1, 0, 0, 0, 0, 0, 0 }), Power(P({ 6, -5 }), 3), Method::EqualPowers, 3,
            P({ 1, 0, 0 }), P({ 6, -5 }), 1 },
        { Power(P({ 1, 2 }), 4), Polynomial(16), Method::EqualPowers, 4, P({ 1, 2 }), Polynomial(2),
            2 },
        // Powers of x alone are a power of x taken out, or xⁿ = a.
        { P({ 1, 0, 0, 0, 0 }), P({ 9, 0, 0 }), std::nullopt, 0, {}, {}, 0 },
        { P({ 1, 0, 0, 0 }), Polynomial(8), std::nullopt, 0, {}, {}, 0 },
        { P({ 1, 0, 1 }), P({ 1, 0 }), std::nullopt, 0, {}, {}, 0 },
    };
    for (const auto& c : cases) {
        const std::optional<SolutionNode> node = CompareEqualPowers(c.left, c.right);
        ASSERT_EQ(node.has_value(), c.method.has_value());
        if (!node)
            continue;
        EXPECT_EQ(node->method, *c.method);
        EXPECT_EQ(node->power, c.power);
        EXPECT_EQ(node->left, c.a);
        EXPECT_EQ(node->right, c.b);
        // An ASSERT, because the children are indexed right after it.
        ASSERT_EQ(node->children.size(), c.children);
        // The order is a − b, then a + b. For (x − 11)⁴ = (x + 3)⁴ the first child is the constant
        // −14, which has no root, and the second is 2x − 8, which gives x = 4. A child without
        // roots therefore still has to be there.
        EXPECT_EQ(node->children[0].equation, c.a - c.b);
        if (c.children == 2) {
            EXPECT_EQ(node->children[1].equation, c.a + c.b);
        }
    }
}

TEST(PowerMethods, ProductsAndSumsOfSquaresAsTyped)
{
    const std::optional<SolutionNode> product
        = TypedZeroProduct(Typed("(x − 1)(x − 2)(x − 3) = 0"));
    ASSERT_TRUE(product);
    EXPECT_EQ(FactorsOf(*product), (std::vector { P({ 1, -1 }), P({ 1, -2 }), P({ 1, -3 }) }));
    // The zero may stand on either side. The number −2 becomes the content, and the square is kept
    // as multiplicity 2 of the factor x + 1.
    const std::optional<SolutionNode> signs = TypedZeroProduct(Typed("0 = −2(x + 1)²(x − 1)"));
    ASSERT_TRUE(signs);
    EXPECT_EQ(signs->product.content, -2);
    EXPECT_EQ(signs->product.factors.front().second, 2);
    // A factor typed twice is one equation.
    const std::optional<SolutionNode> twice = TypedZeroProduct(Typed("(x + 1)(x + 1) = 0"));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->children.size(), 1u);
    // Three ways to fail: a bare power of x with no product of brackets, a right side other than
    // zero, and a left side that is a sum.
    for (const std::string text : { "x³ = 0", "(x − 1)(x − 2) = 1", "x(x − 1) + 1 = 0" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TypedZeroProduct(Typed(text)));
    }

    // A positive coefficient such as 3 does not hinder the method, because 3b² is zero only when b
    // is. The groups hold the bare bases without it.
    const std::optional<SolutionNode> squares
        = SplitSumOfSquares(Typed("(x² − 25)² + 3(x² + 3x − 10)² = 0"));
    ASSERT_TRUE(squares);
    EXPECT_EQ(squares->groups, (std::vector { P({ 1, 0, -25 }), P({ 1, 3, -10 }) }));
    // The method rests on no term being negative. In the first text x = 0 gives 1 − 1 = 0 with
    // neither bracket zero, and in the third x = 3/2 does the same. The cube in the last text can
    // be negative, and the lone 1 in the second is no squared bracket.
    for (const std::string text : { "(x − 1)² − (x + 1)² = 0", "(x − 1)² + 1 = 0",
             "−(x − 1)² + (x − 2)² = 0", "(x − 1)² + (x − 2)³ = 0" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SplitSumOfSquares(Typed(text)));
    }
}

TEST(PowerMethods, APowerOfXEqualToANumber)
{
    const std::optional<SolutionNode> cube = TakeRootOfPower(P({ 1, 0, 0, -8 }));
    ASSERT_TRUE(cube);
    // The value is the number on the right once the equation reads x³ = 8, not the root.
    EXPECT_EQ(cube->value, 8);
    ASSERT_EQ(cube->roots.size(), 1u);
    EXPECT_EQ(RootAlgebraText(cube->roots.front()), "2");
    // x⁵ = −1/32 has the one real root −1/2, so a negative fraction must pass through an odd root
    // with its sign.
    const std::optional<SolutionNode> fifth
        = TakeRootOfPower(P({ 1, 0, 0, 0, 0, mpq_class(1, 32) }));
    ASSERT_TRUE(fifth);
    EXPECT_EQ(RootAlgebraText(fifth->roots.front()), "-1/2");
    const std::optional<SolutionNode> zero = TakeRootOfPower(P({ 5, 0, 0, 0 }));
    ASSERT_TRUE(zero);
    EXPECT_EQ(RootAlgebraText(zero->roots.front()), "0");
    // ∛2 is no root the notebook writes; an even power is a substitution.
    EXPECT_FALSE(TakeRootOfPower(P({ 1, 0, 0, -2 })));
    EXPECT_FALSE(TakeRootOfPower(P({ 1, 0, 0, 0, -16 })));
}

TEST(Substitution, TForAPowerOfXOrARepeatedBracket)
{
    // Here t = x², which cannot be negative, so the node carries the condition t ≥ 0. In the next
    // case t = x³ takes any sign, and the same flag must stay off or the negative values of t
    // would be rejected.
    const std::optional<SolutionNode> biquadratic = SubstitutePowerOfX(P({ 1, 0, -5, 0, 4 }));
    ASSERT_TRUE(biquadratic);
    EXPECT_EQ(biquadratic->method, Method::Biquadratic);
    EXPECT_TRUE(biquadratic->nonNegative);
    EXPECT_EQ(biquadratic->children.front().equation, P({ 1, -5, 4 }));
    const std::optional<SolutionNode> cubes = SubstitutePowerOfX(P({ 1, 0, 0, -9, 0, 0, 8 }));
    ASSERT_TRUE(cubes);
    EXPECT_EQ(cubes->method, Method::Substitution);
    EXPECT_EQ(cubes->inner, P({ 1, 0, 0, 0 }));
    EXPECT_FALSE(cubes->nonNegative);
    // The exponents 4, 2 and 1 have no common divisor above 1, so no power of x can serve as t.
    EXPECT_FALSE(SubstitutePowerOfX(P({ 1, 0, 1, 1, 0 })));

    // The inner polynomial is expected in opened form, (x + 2)² as x² + 4x + 4. Being a square, it
    // brings the condition t ≥ 0; x² − 2x does not, since it equals −1 at x = 1.
    const struct {
        std::string text;
        Polynomial inner, outer;
        bool nonNegative;
    } cases[] = {
        { "(x² + x)² − 8(x² + x) + 12 = 0", P({ 1, 1, 0 }), P({ 1, -8, 12 }), false },
        { "(x + 2)⁴ − 4(x + 2)² − 5 = 0", P({ 1, 4, 4 }), P({ 1, -4, -5 }), true },
        { "(x² − 2x)² = 3(x² − 2x) − 2", P({ 1, -2, 0 }), P({ 1, -3, 2 }), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Equation equation = Typed(c.text);
        // Opened, the first case is x⁴ + 2x³ − 7x² − 8x + 12, where the bracket x² + x no longer
        // shows. That is why the typed equation goes in beside the difference of its sides.
        const std::optional<SolutionNode> node
            = SubstituteBracket(equation.left.value - equation.right.value, equation);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->inner, c.inner);
        EXPECT_EQ(node->children.front().equation, c.outer);
        EXPECT_EQ(node->nonNegative, c.nonNegative);
    }
}

// Whole equations of grades 8–9 from exam collections and textbooks: their answers, the
// methods in the order the lines use them, and lines that must stand among the steps in order.
TEST(WholeEquations, SolvedByTheSchoolsMethods)
{
    using Strings = std::vector<std::string>;
    // An empty kind means that the kind of equation has no reducible-case name. Empty methods are
    // not compared at all, and lines lists only some of the steps, so a short row checks less, not
    // an equation with fewer steps.
    const struct {
        std::string text;
        std::string kind;
        Strings roots;
        Strings methods;
        Strings lines;
    } cases[] = {
        { "(x − 1)(x − 2)(x − 3) = 0", "whole", { "1", "2", "3" }, { "zero-product", "linear" },
            { "Произведение равно нулю, когда хотя бы один из множителей равен нулю: x − 1 = 0 "
              "или x − 2 = 0 или x − 3 = 0",
                "x = 1", "x = 2", "x = 3", "Ответ: 1; 2; 3." } },
        { "(3x + 1)(2x² + x − 3) = 0", "whole", { "-3/2", "-1/3", "1" },
            { "zero-product", "linear", "discriminant" }, { "3x = −1", "x = −1/3" } },
        { "x³ + 4x² − 4x − 16 = 0", "whole", { "-4", "-2", "2" },
            { "grouping", "zero-product", "linear", "incomplete-b0" },
            { "Сгруппируем слагаемые: (x³ + 4x²) − (4x + 16) = 0", "x²(x + 4) − 4(x + 4) = 0",
                "Вынесем общий множитель (x + 4) за скобки: (x + 4)(x² − 4) = 0" } },
        { "x⁴ = (4x − 5)²", "whole", { "-5", "1" },
            { "difference-of-squares", "discriminant", "discriminant-even" },
            { "Обе части — квадраты: (x²)² = (4x − 5)²", "Значит, x² = 4x − 5 или x² = −(4x − 5)",
                "D < 0: корней нет" } },
        { "(x² − 25)² + (x² + 3x − 10)² = 0", "whole", { "-5" },
            { "sum-of-squares", "incomplete-b0", "discriminant" },
            { "Сумма квадратов равна нулю, только когда каждое из выражений равно нулю: x² − 25 = "
              "0 и x² + 3x − 10 = 0",
                "Общий корень: x = −5", "Ответ: −5." } },
        { "(x² + x)² − 8(x² + x) + 12 = 0", "whole", { "-3", "-2", "1", "2" },
            { "substitution", "discriminant", "discriminant-even" },
            { "Пусть x² + x = t: t² − 8t + 12 = 0", "t = 2: x² + x = 2", "t = 6: x² + x = 6" } },
        { "(x + 2)⁴ − 4(x + 2)² − 5 = 0", "whole", { "-2-sqrt(5)", "-2+sqrt(5)" },
            { "substitution", "discriminant", "discriminant-even", "nonnegative-t" },
            { "Пусть (x + 2)² = t, t ≥ 0: t² − 4t − 5 = 0", "t = −1 не удовлетворяет условию t ≥ 0",
                "t = 5: (x + 2)² = 5" } },
        { "x⁶ = (6x − 5)³", "whole", { "1", "5" },
            { "equal-powers", "discriminant", "discriminant-even" },
            { "Обе части — кубы: (x²)³ = (6x − 5)³", "Значит, x² = 6x − 5" } },
        { "(x − 11)⁴ = (x + 3)⁴", "whole", { "4" }, { "equal-powers", "linear" },
            { "Значит, (x − 11)² = (x + 3)², то есть x − 11 = x + 3 или x − 11 = −(x + 3)",
                "Ответ: 4." } },
        { "x(x² + 2x + 1) = 6(x + 1)", "whole", { "-3", "-1", "2" },
            { "common-factor", "zero-product", "linear", "discriminant" },
            { "Перенесём всё в левую часть: x(x + 1)² − 6(x + 1) = 0",
                "Вынесем общий множитель (x + 1) за скобки: (x + 1)(x² + x − 6) = 0" } },
        // The common bracket is taken out, not divided away: x = 2 stays.
        { "(x − 2)²(x − 3) = 12(x − 2)", "whole", { "-1", "2", "6" },
            { "common-factor", "zero-product", "linear", "discriminant" }, { "x = 2" } },
        // A common bracket that is a square goes out as the square, not opened.
        { "(x+1)^2(x-1)=4(x+1)^2", "whole", { "-1", "5" },
            { "common-factor", "zero-product", "linear" },
            { "Перенесём всё в левую часть: (x − 1)(x + 1)² − 4(x + 1)² = 0",
                "Вынесем общий множитель (x + 1)² за скобки: (x + 1)²(x − 5) = 0",
                "Ответ: −1; 5." } },
        { "x⁵ − 16x = 0", "factor-x", { "-2", "0", "2" },
            { "common-factor", "zero-product", "biquadratic", "incomplete-b0", "nonnegative-t" },
            { "Вынесем x за скобки: x(x⁴ − 16) = 0", "t = 4: x² = 4, x = ±2" } },
        { "x⁶ − 5x⁴ + 4x² = 0", "factor-x", { "-2", "-1", "0", "1", "2" },
            { "common-factor", "zero-product", "biquadratic", "discriminant" },
            { "Вынесем x² за скобки: x²(x⁴ − 5x² + 4) = 0" } },
        // A negative leading term goes out with x; decimals stay decimals.
        { "-x^3+9x=0", "factor-x", { "-3", "0", "3" }, {},
            { "Вынесем −x за скобки: −x(x² − 9) = 0" } },
        { "0,5x^3-2x=0", "factor-x", { "-2", "0", "2" }, {},
            { "0,5x³ − 2x = 0", "Вынесем x за скобки: x(0,5x² − 2) = 0" } },
        { "x³ − 8 = 0", "whole", { "2" }, { "power-of-x" }, { "x³ = 8", "x = 2", "Ответ: 2." } },
        // Each line once: x⁴ = 0 and x = 0 are their own first lines.
        { "x^4=0", "factor-x", { "0" }, { "power-of-x" }, { "x⁴ = 0", "x = 0", "Ответ: 0." } },
        { "x^4+x^2=0", "whole", { "0" }, {}, { "Общий корень: x = 0", "Ответ: 0." } },
        { "x^3-6x^2+11x-6=0", "whole", { "1", "2", "3" },
            { "rational-root", "zero-product", "linear", "discriminant" },
            { "Подберём корень среди делителей свободного члена −6: x = 1, так как при x = 1 левая "
              "часть равна 0",
                "Разделим x³ − 6x² + 11x − 6 на x − 1: (x − 1)(x² − 5x + 6) = 0" } },
        { "x⁶ − 9x³ + 8 = 0", "whole", { "1", "2" },
            { "substitution", "discriminant", "power-of-x" }, { "Пусть x³ = t: t² − 9t + 8 = 0" } },
        // A fractional equation whose multiplied form needs the new methods.
        { "x³/(x − 1) = 4x/(x − 1)", "rational", { "-2", "0", "2" },
            { "multiply-by-denominator", "move-terms", "common-factor", "zero-product",
                "incomplete-b0", "domain-check" },
            {} },
        { "2/x + x/(x-1) = 1/(x-1)", "rational", { "-2" },
            { "multiply-by-denominator", "open-brackets", "move-terms", "collect-like-terms",
                "discriminant", "domain-check" },
            { "Ответ: −2." } },
        // Another letter: every step written in it, the substitution in a letter of its own.
        { "y² − 25 = 0", "", { "-5", "5" }, {}, { "y² = 25", "Ответ: −5; 5." } },
        { "x² = 2", "", { "-sqrt(2)", "sqrt(2)" }, {},
            { "x² = 2", "x = ±√2", "Ответ: −√2 ≈ −1,41; √2 ≈ 1,41." } },
        { "(z − 1)(z + 2) = 0", "whole", { "-2", "1" }, { "zero-product", "linear" },
            { "z − 1 = 0", "z = 1", "Ответ: −2; 1." } },
        { "t⁴ − 5t² + 4 = 0", "biquadratic", { "-2", "-1", "1", "2" }, {},
            { "Пусть t² = y, y ≥ 0: y² − 5y + 4 = 0", "y = 1: t² = 1, t = ±1" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Two digits after the decimal comma, as in √2 ≈ 1,41.
        const SchoolSteps school = SolveSchoolSteps(c.text, 2, ",");
        // A refusal ends the whole test here, so the cases after it in the table are not run.
        ASSERT_NE(school.kind, SchoolKind::Refused) << school.refusal;
        EXPECT_EQ(ReducibleCaseName(school.kind).value_or(""), c.kind);
        Strings roots = school.steps.roots;
        // Both lists are sorted as text, not by value: "-2+sqrt(5)" comes before "-2-sqrt(5)". The
        // order only has to agree on both sides. A root reported twice still fails, because the
        // lengths differ.
        std::sort(roots.begin(), roots.end());
        Strings expected = c.roots;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(roots, expected);
        if (!c.methods.empty()) {
            EXPECT_EQ(Strings(school.steps.methods.begin(), school.steps.methods.end()), c.methods);
        }
        // The search goes forward from the last match, so other lines may stand between the
        // expected ones but none may come earlier. Once a line is missing, the position is at the
        // end and each later line of that case fails too; the first failure is the one to read.
        auto at = school.steps.lines.begin();
        for (const std::string& line : c.lines) {
            at = std::find(at, school.steps.lines.end(), line);
            EXPECT_NE(at, school.steps.lines.end()) << "no line, or out of order: " << line;
        }
        EXPECT_TRUE(
            school.steps.lines.back().starts_with(c.text.starts_with("y") ? "Ответ" : "Ответ: "));
        // Compares neighbouring lines only; the same line may come back later in the solution.
        EXPECT_EQ(std::adjacent_find(school.steps.lines.begin(), school.steps.lines.end()),
            school.steps.lines.end())
            << "a line written twice";
    }
}

// The roots the tree finds satisfy the typed equation exactly, whichever method found them.
TEST(WholeEquations, EveryRootSatisfiesTheTypedEquation)
{
    for (const std::string text : { "(x − 1)(x − 2)(x − 3) = 0", "(3x + 1)(2x² + x − 3) = 0",
             "x³ + 4x² − 4x − 16 = 0", "x⁴ = (4x − 5)²", "(x² − 25)² + (x² + 3x − 10)² = 0",
             "(x² + x)² − 8(x² + x) + 12 = 0", "(x + 2)⁴ − 4(x + 2)² − 5 = 0", "x⁶ = (6x − 5)³",
             "(x − 11)⁴ = (x + 3)⁴", "x(x² + 2x + 1) = 6(x + 1)", "x⁵ − 16x = 0",
             "x⁶ − 5x⁴ + 4x² = 0", "x³ − 8 = 0", "(x − 2)²(x − 3) = 12(x − 2)",
             "x⁸ − 17x⁴ + 16 = 0", "(2x − 1)³ = (x + 4)³", "x⁴ − 4x² + 1 = 0" }) {
        SCOPED_TRACE(text);
        const Equation equation = Typed(text);
        std::optional<WholeSolution> solution = SolveAsTyped(equation);
        // SolveAsTyped comes first because it can use the brackets as they were written. It
        // returns nothing when the typed form suits none of its methods, and then the difference
        // of the sides goes to the general solver.
        if (!solution)
            solution = SolveStandard(equation.left.value - equation.right.value);
        // A solution can exist without a tree when a method was found but the equation stayed
        // unsolved, so the tree is checked before it is used.
        ASSERT_TRUE(solution->tree);
        // An empty list would give the next check no root to test.
        EXPECT_FALSE(solution->tree->roots.empty());
        // The roots are held against the typed text, not against the polynomial the solver worked
        // on, so a slip in moving terms across would show.
        ExpectRootsHold(text, solution->tree->roots);
    }
}

// The methods of a quadratic equation in the order its lines use them.
TEST(WholeEquations, MethodsOfAQuadraticInTheOrderOfItsLines)
{
    using Strings = std::vector<std::string_view>;
    // The last case looks quadratic only as typed: x² cancels and 2x − 4 = 0 remains, hence
    // "linear" at the end. In the fourth, multiplying by 2 turns the decimals into x² − 3x + 2.
    const struct {
        std::string text;
        Strings methods;
    } cases[] = {
        { "2x^2+4x+2=0", { "divide-by-common-number", "discriminant" } },
        { "-x^2+5x=0", { "multiply-by-minus-one", "incomplete-c0" } },
        { "x^2-6x+5=0", { "discriminant", "discriminant-even" } },
        { "0,5x^2-1,5x+1=0", { "multiply-by-denominator", "discriminant" } },
        { "x^2-9=0", { "incomplete-b0" } },
        { "x² + 2x = x² + 4", { "move-terms", "collect-like-terms", "linear" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The full lists are compared, so an extra method fails as surely as a missing or
        // misplaced one.
        EXPECT_EQ(SolveSchoolSteps(c.text, 2, ",").steps.methods, c.methods);
    }
}

// What no method solves is refused with its degree and the methods tried; nothing is
// refused that a method solves.
TEST(WholeEquations, WhatNoMethodSolvesNamesTheEquationLeft)
{
    const WholeSolution cubic = SolveStandard(P({ 1, 0, 1, 1 }));
    EXPECT_FALSE(cubic.tree);
    EXPECT_EQ(cubic.unsolved, P({ 1, 0, 1, 1 }));
    // The methods are listed in the order they were tried. Adding a method to the solver or moving
    // one changes this list and the refusal text at the end of the test.
    EXPECT_EQ(cubic.tried,
        (std::vector { Method::CommonFactor, Method::PowerOfX, Method::Substitution,
            Method::Grouping, Method::RationalRoot }));
    // ∛2: a cube root the notebook does not write.
    EXPECT_FALSE(SolveStandard(P({ 1, 0, 0, -2 })).tree);
    // (x² + x)² − 3(x² + x) + 1 = 0: t = (3 ± √5)/2, and x² + x = t has nested radicals.
    const Equation nested = Typed("(x² + x)² − 3(x² + x) + 1 = 0");
    // The outer quadratic t² − 3t + 1 is solvable, but going back to x needs √(7 ± 2√5). So the
    // result has a value, which says that a typed method applied, and yet no tree.
    const std::optional<WholeSolution> substituted = SolveAsTyped(nested);
    ASSERT_TRUE(substituted);
    EXPECT_FALSE(substituted->tree);
    // What is reported is the equation as given, not the inner x² + x = t at which the work
    // stopped. The right side is zero, so the left value is the whole polynomial.
    EXPECT_EQ(substituted->unsolved, nested.left.value);
    // An equation of thousands of digits is named by its degree alone.
    const std::string huge(300, '7');
    // The coefficient of x has 300 digits and must not appear in the message. The text compared
    // below names the degree and then the same five methods, in the order in which the cubic above
    // tried them.
    const SchoolSteps refused = SolveSchoolSteps("x^3 + " + huge + "x + 1 = 0", 2, ",");
    EXPECT_EQ(refused.refusal,
        "это уравнение 3-й степени; к нему не подошёл ни один из способов: вынесение общего "
        "множителя за скобки, извлечение корня из xⁿ = a, замена переменной, группировка, подбор "
        "рационального корня");
}

} // namespace
