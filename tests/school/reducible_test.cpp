#include "expression_shape.h"
#include "methods/rational_equation.h"
#include "reducible.h"
#include "roots_hold.h"
#include "school_steps.h"
#include "writing/factored_text.h"
#include "writing/reduction_notebook.h"
#include "writing/root_text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quadratic;

struct Excluded {
    std::string value;
    std::string reason;
};

struct Case {
    std::string text;
    ReducibleKind kind;
    std::vector<std::string> roots;
    std::vector<Excluded> excluded;
    std::vector<std::string> lines; // each among the lines, in this order
};

ReducibleSolution Solved(const std::string& text)
{
    const SchoolEquation equation = ReadSchoolReduction(text);
    EXPECT_EQ(equation.refusal, "");
    ReducibleReading reading = SolveReducible(equation, 2, ",");
    EXPECT_EQ(reading.refusal, "");
    EXPECT_TRUE(reading.solution);
    return reading.solution ? *reading.solution : ReducibleSolution {};
}

void ExpectCase(const Case& c)
{
    SCOPED_TRACE(c.text);
    const ReducibleSolution solution = Solved(c.text);
    EXPECT_EQ(ReducibleKindName(solution.kind), ReducibleKindName(c.kind));
    std::vector<std::string> roots;
    for (const Root& root : solution.roots)
        roots.push_back(RootAlgebraText(root));
    EXPECT_EQ(roots, c.roots);
    ASSERT_EQ(solution.excluded.size(), c.excluded.size());
    for (std::size_t i = 0; i < c.excluded.size(); ++i) {
        EXPECT_EQ(RootAlgebraText(solution.excluded[i].value), c.excluded[i].value);
        EXPECT_EQ(ExclusionName(solution.excluded[i].reason), c.excluded[i].reason);
    }
    auto at = solution.lines.begin();
    for (const std::string& line : c.lines) {
        at = std::find(at, solution.lines.end(), line);
        EXPECT_NE(at, solution.lines.end()) << "no line, or out of order: " << line;
    }
    ExpectRootsHold(c.text, solution.roots);
}

TEST(Reducible, FractionalEquations)
{
    const Case cases[] = {
        { "x^2/(x-3)=9/(x-3)", ReducibleKind::Rational, { "-3" }, { { "3", "domain" } },
            { "ОДЗ: x − 3 ≠ 0, x ≠ 3", "Умножим обе части на (x − 3): x² = 9",
                "x = 3 не удовлетворяет ОДЗ: знаменатель x − 3 обращается в нуль",
                "x = −3 удовлетворяет ОДЗ", "Ответ: −3." } },
        // A denominator that factors: x² − 1 = (x − 1)(x + 1).
        { "(x+3)/(x-1)+2/(x+1)=4/(x^2-1)", ReducibleKind::Rational,
            { "-3-2*sqrt(3)", "-3+2*sqrt(3)" }, {},
            { "Разложим знаменатели на множители: x² − 1 = (x − 1)(x + 1)", "ОДЗ: x ≠ 1, x ≠ −1",
                "Умножим обе части на общий знаменатель (x − 1)(x + 1): (x + 3)(x + 1) + 2(x − 1) "
                "= 4",
                "Приведём подобные слагаемые: x² + 6x − 3 = 0",
                "x = −3 − 2√3, x = −3 + 2√3 удовлетворяют ОДЗ",
                "Ответ: −3 − 2√3 ≈ −6,46; −3 + 2√3 ≈ 0,46." } },
        // A number among the denominators.
        { "1/x+1/(x+2)=3/4", ReducibleKind::Rational, { "-4/3", "2" }, {},
            { "ОДЗ: x ≠ 0, x ≠ −2",
                "Умножим обе части на общий знаменатель 4x(x + 2): 4(x + 2) + 4x = 3x(x + 2)",
                "x = −4/3, x = 2 удовлетворяют ОДЗ", "Ответ: −4/3; 2." } },
        // The only root is extraneous.
        { "1/(x-1)+1/(x+1)=2/(x^2-1)", ReducibleKind::Rational, {}, { { "1", "domain" } },
            { "Умножим обе части на общий знаменатель (x − 1)(x + 1): x + 1 + x − 1 = 2",
                "x = 1 не удовлетворяет ОДЗ: знаменатель x − 1 обращается в нуль",
                "Ответ: корней нет." } },
        // Both roots are extraneous.
        { "x^2/(x^2-1)=1/(x^2-1)", ReducibleKind::Rational, {},
            { { "-1", "domain" }, { "1", "domain" } },
            { "x = −1 не удовлетворяет ОДЗ: знаменатель x² − 1 обращается в нуль",
                "x = 1 не удовлетворяет ОДЗ: знаменатель x² − 1 обращается в нуль",
                "Ответ: корней нет." } },
        // Irrational points left out of the domain.
        { "x^2/(x^2-2)=2/(x^2-2)", ReducibleKind::Rational, {},
            { { "-sqrt(2)", "domain" }, { "sqrt(2)", "domain" } },
            { "ОДЗ: x ≠ −√2, x ≠ √2", "Ответ: корней нет." } },
        // The zeros of x² − 2 named in the answer when every number is a root, and the roots
        // kept checked against them.
        { "(x^2-2)/(x^2-2) = 1", ReducibleKind::Rational, {}, {},
            { "Ответ: x — любое число, кроме −√2; √2." } },
        { "1/(x^2-2) = 1", ReducibleKind::Rational, { "-sqrt(3)", "sqrt(3)" }, {},
            { "x = −√3, x = √3 удовлетворяют ОДЗ", "Ответ: −√3 ≈ −1,73; √3 ≈ 1,73." } },
        // 3 − x taken as −(x − 3): the common denominator is x − 3, not (x − 3)(−x + 3).
        { "x/(x-3) = 3/(3-x) + 2", ReducibleKind::Rational, { "9" }, {},
            { "Разложим знаменатели на множители: 3 − x = −(x − 3)", "ОДЗ: x ≠ 3",
                "Умножим обе части на общий знаменатель x − 3: x = −3 + 2(x − 3)", "Ответ: 9." } },
        // The number moved to the right changes its sign: −x − 2 = 0 gives −x = 2.
        { "x/(x+1) = 2", ReducibleKind::Rational, { "-2" }, {},
            { "Приведём подобные слагаемые: −x − 2 = 0", "−x = 2", "x = −2", "Ответ: −2." } },
        // The extraneous root zeroes the second denominator, not the first.
        { "2/x + x/(x-1) = 1/(x-1)", ReducibleKind::Rational, { "-2" }, { { "1", "domain" } },
            { "x = 1 не удовлетворяет ОДЗ: знаменатель x − 1 обращается в нуль",
                "x = −2 удовлетворяет ОДЗ", "Ответ: −2." } },
        { "x/x=1", ReducibleKind::Rational, {}, {}, { "Ответ: x — любое число, кроме 0." } },
        { "2/(x-1)^2 = 1 - 1/(x-1)", ReducibleKind::Rational, { "0", "3" }, {},
            { "Разложим знаменатели на множители: x² − 2x + 1 = (x − 1)²",
                "Умножим обе части на общий знаменатель (x − 1)²: 2 = (x − 1)² − (x − 1)" } },
        // Multiplying gives a biquadratic equation.
        { "x^4/(x-1) = 1/(x-1)", ReducibleKind::Rational, { "-1" },
            { { "-1", "negative-t" }, { "1", "domain" } }, { "Ответ: −1." } },
        { "1/x · 1/x · 2 = 8", ReducibleKind::Rational, { "-1/2", "1/2" }, {},
            { "ОДЗ: x ≠ 0", "Умножим обе части на x²: 2 = 8x²" } },
        { "3/(2x - 4) = 1/x", ReducibleKind::Rational, { "-4" }, {},
            { "Разложим знаменатели на множители: 2x − 4 = 2(x − 2)",
                "Умножим обе части на общий знаменатель 2x(x − 2): 3x = 2(x − 2)" } },
        // x times the missing x is x², as a teacher writes it, and needs no line of its own.
        { "x^2/x = 3x/(x+2)", ReducibleKind::Rational, { "1" }, { { "0", "domain" } },
            { "Умножим обе части на общий знаменатель x(x + 2): x²(x + 2) = 3x²",
                "Раскроем скобки: x²(x + 2) = x³ + 2x²" } },
        // After multiplying, degree 8 and 2000 digits are within the bounds a typed equation
        // keeps; one more of either is refused (Reducible.WhatIsNotSolvedSaysWhy).
        { "x^8/(x-1) = 1/(x-1)", ReducibleKind::Rational, { "-1" },
            { { "-1", "negative-t" }, { "-1", "negative-t" }, { "1", "domain" } },
            { "Умножим обе части на (x − 1): x⁸ = 1", "Ответ: −1." } },
        { std::string(2000, '9') + "/x = 1", ReducibleKind::Rational, { std::string(2000, '9') },
            {}, { "Умножим обе части на x: " + std::string(2000, '9') + " = x" } },
        // Nothing times the missing factors is nothing, whatever their degree.
        { "0/(x^2+1) + 0/(x^2+2) + 0/(x^2+3) + 0/(x^2+4) = 0/(x^2+5)", ReducibleKind::Rational, {},
            {},
            { "Умножим обе части на общий знаменатель (x² + 1)(x² + 2)(x² + 3)(x² + 4)(x² + 5): "
              "0 + 0 + 0 + 0 = 0",
                "Ответ: x — любое число." } },
    };
    for (const Case& c : cases)
        ExpectCase(c);
}

TEST(Reducible, BiquadraticEquations)
{
    const Case cases[] = {
        { "x^4-5x^2+4=0", ReducibleKind::Biquadratic, { "-2", "-1", "1", "2" }, {},
            { "Пусть x² = t, t ≥ 0: t² − 5t + 4 = 0",
                "Полное квадратное уравнение: a ≠ 0, b ≠ 0, c ≠ 0", "t = 1: x² = 1, x = ±1",
                "t = 4: x² = 4, x = ±2", "Ответ: −2; −1; 1; 2." } },
        // One t < 0.
        { "x^4+3x^2-4=0", ReducibleKind::Biquadratic, { "-1", "1" }, { { "-4", "negative-t" } },
            { "t = −4 не удовлетворяет условию t ≥ 0", "Ответ: −1; 1." } },
        // Both t < 0.
        { "x^4+5x^2+4=0", ReducibleKind::Biquadratic, {},
            { { "-4", "negative-t" }, { "-1", "negative-t" } }, { "Ответ: корней нет." } },
        // A double t.
        { "x^4-8x^2+16=0", ReducibleKind::Biquadratic, { "-2", "2" }, {},
            { "t = 4: x² = 4, x = ±2", "Ответ: −2; 2." } },
        { "4x^4-37x^2+9=0", ReducibleKind::Biquadratic, { "-3", "-1/2", "1/2", "3" }, {},
            { "Ответ: −3; −0,5; 0,5; 3." } },
        { "x^4 = 2x^2 + 3", ReducibleKind::Biquadratic, { "-sqrt(3)", "sqrt(3)" },
            { { "-1", "negative-t" } }, { "Ответ: −√3 ≈ −1,73; √3 ≈ 1,73." } },
        { "x^4-4x^2+1=0", ReducibleKind::Biquadratic,
            { "-sqrt(2+sqrt(3))", "-sqrt(2-sqrt(3))", "sqrt(2-sqrt(3))", "sqrt(2+sqrt(3))" }, {},
            { "t = 2 − √3: x² = 2 − √3, x = ±√(2 − √3)",
                "Ответ: −√(2 + √3) ≈ −1,93; −√(2 − √3) ≈ −0,52; √(2 − √3) ≈ 0,52; √(2 + √3) ≈ "
                "1,93." } },
    };
    for (const Case& c : cases)
        ExpectCase(c);
}

TEST(Reducible, CommonPowerOfX)
{
    const Case cases[] = {
        { "x^3-4x=0", ReducibleKind::FactorX, { "-2", "0", "2" }, {},
            { "Вынесем x за скобки: x(x² − 4) = 0",
                "Произведение равно нулю, когда хотя бы один из множителей равен нулю: x = 0 "
                "или x² − 4 = 0",
                "Ответ: −2; 0; 2." } },
        { "2x^4-8x^3=0", ReducibleKind::FactorX, { "0", "4" }, {},
            { "Вынесем 2x³ за скобки: 2x³(x − 4) = 0", "x = 4", "Ответ: 0; 4." } },
        { "x^3+x^2-6x=0", ReducibleKind::FactorX, { "-3", "0", "2" }, {}, { "Ответ: −3; 0; 2." } },
        // x = 0 is kept although the rest has no roots.
        { "x^3 + 4x = 0", ReducibleKind::FactorX, { "0" }, {}, { "Ответ: 0." } },
        { "x(x^2 - 9) = 0", ReducibleKind::FactorX, { "-3", "0", "3" }, {}, {} },
        { "x^4 = 9x^2", ReducibleKind::FactorX, { "-3", "0", "3" }, {},
            { "Вынесем x² за скобки: x²(x² − 9) = 0" } },
        { "5x^3 = 0", ReducibleKind::FactorX, { "0" }, {}, { "5x³ = 0", "x = 0", "Ответ: 0." } },
    };
    for (const Case& c : cases)
        ExpectCase(c);
}

// Every value of t taken back to x, the second after the first one's equation was added.
TEST(Reducible, SubstitutionOfABracket)
{
    const Case cases[] = {
        { "(x^2+x)^2-8(x^2+x)+12=0", ReducibleKind::Whole, { "-3", "-2", "1", "2" }, {},
            { "Пусть x² + x = t: t² − 8t + 12 = 0", "t = 2: x² + x = 2", "x² + x − 2 = 0",
                "t = 6: x² + x = 6", "x² + x − 6 = 0", "Ответ: −3; −2; 1; 2." } },
        { "(x^2+2x)^2-2(x^2+2x)-3=0", ReducibleKind::Whole, { "-3", "-1", "1" }, {},
            { "t = −1: x² + 2x = −1", "t = 3: x² + 2x = 3", "Ответ: −3; −1; 1." } },
        // t = the square of a bracket, t ≥ 0.
        { "(2x+1)^4-10(2x+1)^2+9=0", ReducibleKind::Whole, { "-2", "-1", "0", "1" }, {},
            { "Пусть (2x + 1)² = t, t ≥ 0: t² − 10t + 9 = 0", "Ответ: −2; −1; 0; 1." } },
        { "(x+2)^4-4(x+2)^2-5=0", ReducibleKind::Whole, { "-2-sqrt(5)", "-2+sqrt(5)" },
            { { "-1", "negative-t" } },
            { "Пусть (x + 2)² = t, t ≥ 0: t² − 4t − 5 = 0",
                "t = −1 не удовлетворяет условию t ≥ 0" } },
        // A bracket whose square leads otherwise than the equation is passed over.
        { "(x+5)-(x+5)+(x^2+x)^2-8(x^2+x)+12=0", ReducibleKind::Whole, { "-3", "-2", "1", "2" }, {},
            { "Пусть x² + x = t: t² − 8t + 12 = 0" } },
    };
    for (const Case& c : cases)
        ExpectCase(c);
}

TEST(Reducible, WhatIsNotSolvedSaysWhy)
{
    const struct {
        std::string text;
        std::string refusal;
    } cases[] = {
        { "1/(x-1) + 1/(x-2) + 1/(x-3) + 1/(x-4) + 1/(x-5) = 1",
            "после умножения на общий знаменатель получилось уравнение 5-й степени −x⁵ + 20x⁴ − "
            "145x³ + 480x² − 724x + 394 = 0; к нему не подошёл ни один из способов: вынесение "
            "общего множителя за скобки, извлечение корня из xⁿ = a, замена переменной, "
            "группировка, подбор рационального корня" },
        // The place of a character in the multiplied equation would mean nothing to the pupil.
        { "x^8/(x-1) = 1/(x+1)",
            "после умножения на общий знаменатель получается x в степени выше 8-й; решаются "
            "уравнения не выше 8-й степени, которые сводятся к линейным и квадратным" },
        // 2·(10²⁰⁰⁰ − 1) has 2001 digits.
        { std::string(2000, '9') + "/x = 1/2",
            "после умножения на общий знаменатель получаются числа длиннее 2 000 цифр" },
        { "x^3 + x + 1 = 0",
            "это уравнение 3-й степени x³ + x + 1 = 0; к нему не подошёл ни один из способов: "
            "вынесение общего множителя за скобки, извлечение корня из xⁿ = a, замена переменной, "
            "группировка, подбор рационального корня" },
        // A root found on the way does not make the message name the equation left as typed.
        { "x⁴ − 5x³ + 4 = 0",
            "это уравнение 4-й степени; оно сводится к уравнению 3-й степени x³ − 4x² − 4x − 4 = "
            "0, к которому не подошёл ни один из способов: вынесение общего множителя за скобки, "
            "извлечение корня из xⁿ = a, замена переменной, группировка, подбор рационального "
            "корня" },
        { "(x + 1)(x³ + x + 1) = 0",
            "это уравнение 4-й степени; оно сводится к уравнению 3-й степени x³ + x + 1 = 0, к "
            "которому не подошёл ни один из способов: вынесение общего множителя за скобки, "
            "извлечение корня из xⁿ = a, замена переменной, группировка, подбор рационального "
            "корня" },
    };
    for (const auto& [text, refusal] : cases) {
        SCOPED_TRACE(text);
        const SchoolSteps steps = SolveSchoolSteps(text, 2, ",");
        EXPECT_EQ(steps.kind, SchoolKind::Refused);
        EXPECT_EQ(steps.refusal, refusal);
    }
    // A quadratic equation is none of these kinds.
    EXPECT_FALSE(SolveReducible(ReadSchoolReduction("x^2 = 4"), 2, ",").solution);
}

TEST(Reducible, StepsOfAnySchoolEquationNameTheKindAndTheDroppedRoots)
{
    const SchoolSteps rational = SolveSchoolSteps("x^2/(x-3)=9/(x-3)", 2, ",");
    EXPECT_EQ(rational.kind, SchoolKind::Rational);
    EXPECT_EQ(rational.steps.roots, std::vector<std::string> { "-3" });
    EXPECT_EQ(rational.excludedRoots, std::vector<std::string> { "3" });
    EXPECT_EQ(rational.excludedReasons, std::vector<std::string_view> { "domain" });
    EXPECT_EQ(rational.steps.lines.back(), "Ответ: −3.");

    const SchoolSteps biquadratic = SolveSchoolSteps("x⁴ = 5x² − 4", 2, ",");
    EXPECT_EQ(biquadratic.kind, SchoolKind::Biquadratic);
    EXPECT_EQ(biquadratic.steps.lines.front(),
        "Перенесём все члены в левую часть, меняя их знаки: x⁴ − 5x² + 4 = 0");
    EXPECT_EQ(biquadratic.steps.lines.back(), "Ответ: −2; −1; 1; 2.");

    const SchoolSteps factor = SolveSchoolSteps("x^3-4x=0", 2, ",");
    EXPECT_EQ(factor.kind, SchoolKind::FactorX);
    EXPECT_EQ(factor.steps.lines.front(), "x³ − 4x = 0");
}

// Each term its numerator times the factors of the common denominator its own lacks, written
// as a pupil writes them after cancelling, and shaped as the reader would read that text.
TEST(PrepareRational, MultipliesEachTermAsAPupilWritesIt)
{
    const struct {
        std::string typed;
        std::string multiplied; // in x, as every line is until the steps put the letter in
        std::string unknown = "x";
    } cases[] = {
        { "x^2/(x-3)=9/(x-3)", "x² = 9" },
        { "(x^2-9)/(x-3) = 0", "x² − 9 = 0" },
        { "1/x+1/(x+2)=3/4", "4(x + 2) + 4x = 3x(x + 2)" },
        { "(x+3)/(x-1)+2/(x+1)=4/(x^2-1)", "(x + 3)(x + 1) + 2(x − 1) = 4" },
        // A lone factor needs no brackets: its terms stand among the side's.
        { "1/(x-1)+1/(x+1)=2/(x^2-1)", "x + 1 + x − 1 = 2" },
        { "x/(x-3) = 3/(3-x) + 2", "x = −3 + 2(x − 3)" },
        { "2/(x-1)^2 = 1 - 1/(x-1)", "2 = (x − 1)² − (x − 1)" },
        { "-(x+2)/(x-1) = 3x/(x+1)", "(−x − 2)(x + 1) = 3x(x − 1)" },
        { "1/(1-x^2) = 1", "−1 = (x − 1)(x + 1)" },
        { "x/(3-x) = -x", "−x = −x(x − 3)" },
        { "(x-1)/x + (x+1)/(x-1) = 2", "(x − 1)(x − 1) + x(x + 1) = 2x(x − 1)" },
        { "x/(x^2+x) = 1", "x = x(x + 1)" },
        { "1,5x/(x-2) = 0,25", "6x = x − 2" },
        // A power of x in front takes the missing x in: never xx.
        { "2/x + x/(x-1) = 1/(x-1)", "2(x − 1) + x² = x" },
        { "x^2/x = 3x/(x+2)", "x²(x + 2) = 3x²" },
        { "0/x = x - 1", "0 = x² − x" },
        { "(x - 1)/(2x) = x/3", "3x − 3 = 2x²" },
        { "y/(y-1) = 2/y", "x² = 2(x − 1)", "y" },
    };
    for (const auto& [typed, multiplied, unknown] : cases) {
        SCOPED_TRACE(typed);
        const RationalEquation prepared = PrepareRational(*ReadSchoolEquation(typed).equation);
        ASSERT_EQ(prepared.oversize, Oversize::None);
        const Equation& built = prepared.multiplied;
        EXPECT_EQ(built.unknown, unknown);
        EXPECT_EQ(WriteExpression(built.left, ",") + " = " + WriteExpression(built.right, ","),
            multiplied);
        const SchoolReading read = ReadSchoolEquation(multiplied);
        ASSERT_TRUE(read.equation) << read.refusal;
        test::ExpectSameShape(built.left, read.equation->left);
        test::ExpectSameShape(built.right, read.equation->right);
    }
}

TEST(FactoredText, DenominatorsAsAPupilFactorsThem)
{
    const struct {
        std::vector<mpq_class> coefficients;
        std::string text;
    } cases[] = {
        { { -1, 0, 1 }, "(x − 1)(x + 1)" },
        { { 0, -8, 2 }, "2x(x − 4)" },
        { { -1, 0, 4 }, "(2x − 1)(2x + 1)" },
        { { 1, 0, 1 }, "x² + 1" },
        { { 1, -2, 1 }, "(x − 1)²" },
        { { 2, 3, 1 }, "(x + 1)(x + 2)" },
        { { -2, -1, 1 }, "(x − 2)(x + 1)" },
        { { 6, -5, 1 }, "(x − 2)(x − 3)" },
        { { -2, 0, 1 }, "x² − 2" },
        { { 0, 3 }, "3x" },
        { { mpq_class(-1, 2), 1 }, "(2x − 1)/2" },
        { { -3, mpq_class(9, 2) }, "3(3x − 2)/2" },
        { { 1, 0, -1 }, "−(x − 1)(x + 1)" },
        { { 3, -1 }, "−(x − 3)" },
    };
    for (const auto& [coefficients, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FactoredText(FactorOverIntegers(Polynomial::FromCoefficients(coefficients)), ","),
            text);
    }
}

TEST(ExactRoot, ComparesNestedAndPlainRootsExactly)
{
    const Root sqrt2 = SquareRootOf(MakeSurd(2), 1);
    const Root nested = SquareRootOf({ 2, 1, 3 }, 1); // √(2 + √3) ≈ 1,93
    const Root two = MakeRoot(MakeSurd(2));
    EXPECT_LT(Compare(sqrt2, nested), 0);
    EXPECT_LT(Compare(nested, two), 0);
    EXPECT_GT(Compare(SquareRootOf({ 2, 1, 3 }, -1), SquareRootOf(MakeSurd(4), -1)), 0);
    EXPECT_EQ(
        Compare(SquareRootOf(MakeSurd(mpq_class(9, 4)), 1), MakeRoot(MakeSurd(mpq_class(3, 2)))),
        0);
    // x⁴ − 4x² + 1 at √(2 + √3); x² − 2 at √2 but not at √(2 + √3).
    EXPECT_TRUE(IsZeroAt(Polynomial::FromCoefficients({ 1, 0, -4, 0, 1 }), nested));
    EXPECT_TRUE(IsZeroAt(Polynomial::FromCoefficients({ -2, 0, 1 }), sqrt2));
    EXPECT_FALSE(IsZeroAt(Polynomial::FromCoefficients({ -2, 0, 1 }), nested));
    EXPECT_FALSE(IsZeroAt(Polynomial::FromCoefficients({ 1, 0, -4, 1, 1 }), nested));
    // (x + 3)/1 at 3 is 6; 1/(x − 1) at √2 is 1 + √2; nothing at a zero of the denominator or
    // at a nested root.
    const auto quotient
        = [](std::vector<mpq_class> above, std::vector<mpq_class> below, const Root& x) {
              return QuotientAt(Polynomial::FromCoefficients(std::move(above)),
                  Polynomial::FromCoefficients(std::move(below)), x);
          };
    const std::optional<Surd> six = quotient({ 3, 1 }, { 1 }, MakeRoot(MakeSurd(3)));
    ASSERT_TRUE(six);
    EXPECT_EQ(RootText(MakeRoot(*six), ","), "6");
    const std::optional<Surd> surd = quotient({ 1 }, { -1, 1 }, sqrt2);
    ASSERT_TRUE(surd);
    EXPECT_EQ(RootText(MakeRoot(*surd), ","), "1 + √2");
    EXPECT_FALSE(quotient({ 1 }, { -2, 0, 1 }, sqrt2));
    EXPECT_FALSE(quotient({ 1 }, { 1 }, nested));
}

} // namespace

// The graph of the left side minus the right side, in lowest terms: where the denominator is
// still zero the curve runs off, where it cancelled the curve has a hole at its limit.
TEST(Reducible, GraphOfTheLeftSideMinusTheRightSide)
{
    using Values = std::vector<long double>;
    struct Hole {
        long double x;
        std::optional<long double> y;
        std::string label;
    };
    const struct {
        const char* text;
        std::string caption;
        Values numerator, denominator, roots;
        std::vector<std::string> rootLabels;
        std::vector<Hole> holes;
    } cases[] = {
        // The caption is the sides as typed; a hole is labelled by its point, a pole by x.
        { "x^2/(x-3)=9/(x-3)", "y = x²/(x − 3) − 9/(x − 3)", { 3, 1 }, { 1 }, { -3 }, { "−3" },
            { { 3, 6, "(3; 6)" } } },
        { "1/x+1/(x+2)=3/4", "y = 1/x + 1/(x + 2) − 3/4", { 8, 2, -3 }, { 0, 8, 4 },
            { -4.0L / 3, 2 }, { "−4/3", "2" },
            { { -2, std::nullopt, "x = −2" }, { 0, std::nullopt, "x = 0" } } },
        { "2/(x-2)-1/x=1", "y = 2/(x − 2) − 1/x − 1", { 2, 3, -1 }, { 0, -2, 1 },
            { -0.5615528128088303L, 3.5615528128088303L }, { "≈ −0,56", "≈ 3,56" },
            { { 0, std::nullopt, "x = 0" }, { 2, std::nullopt, "x = 2" } } },
        // A sum on the right is taken away in brackets.
        { "1/x=x-1", "y = 1/x − (x − 1)", { 1, 1, -1 }, { 0, 1 },
            { -0.6180339887498949L, 1.6180339887498949L }, { "≈ −0,62", "≈ 1,62" },
            { { 0, std::nullopt, "x = 0" } } },
        // Holes at ±√2 on the curve y = x: their points exactly.
        { "x^3/(x^2-2)=2x/(x^2-2)", "y = x³/(x² − 2) − 2x/(x² − 2)", { 0, 1 }, { 1 }, { 0 },
            { "0" },
            { { -1.4142135623730950L, -1.4142135623730950L, "(−√2; −√2)" },
                { 1.4142135623730950L, 1.4142135623730950L, "(√2; √2)" } } },
        { "x^4-5x^2+4=0", "y = x⁴ − 5x² + 4", { 4, 0, -5, 0, 1 }, { 1 }, { -2, -1, 1, 2 },
            { "−2", "−1", "1", "2" }, {} },
        { "x^3-4x=0", "y = x³ − 4x", { 0, -4, 0, 1 }, { 1 }, { -2, 0, 2 }, { "−2", "0", "2" }, {} },
        // ±√(2 ± √3): nested roots, labelled by their values.
        { "x^4-4x^2+1=0", "y = x⁴ − 4x² + 1", { 1, 0, -4, 0, 1 }, { 1 },
            { -1.9318516525781366L, -0.5176380902050415L, 0.5176380902050415L,
                1.9318516525781366L },
            { "≈ −1,93", "≈ −0,52", "≈ 0,52", "≈ 1,93" }, {} },
        // The only root dropped: the curve y = 1 with a hole, crossing the axis nowhere.
        { "x/(x-1)=1/(x-1)", "y = x/(x − 1) − 1/(x − 1)", { 1 }, { 1 }, {}, {},
            { { 1, 1, "(1; 1)" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SchoolSteps school = SolveSchoolSteps(c.text, 2, ",");
        ASSERT_TRUE(school.graph);
        EXPECT_EQ(school.steps.caption, c.caption);
        const Parabola& graph = school.steps.parabola;
        EXPECT_EQ(graph.numerator, c.numerator);
        EXPECT_EQ(graph.denominator, c.denominator);
        ASSERT_EQ(graph.roots.size(), c.roots.size());
        for (std::size_t i = 0; i < c.roots.size(); ++i)
            EXPECT_NEAR(
                static_cast<double>(graph.roots[i]), static_cast<double>(c.roots[i]), 1E-15);
        EXPECT_EQ(graph.rootLabels, c.rootLabels);
        ASSERT_EQ(graph.holes.size(), c.holes.size());
        for (std::size_t i = 0; i < c.holes.size(); ++i) {
            EXPECT_NEAR(
                static_cast<double>(graph.holes[i].x), static_cast<double>(c.holes[i].x), 1E-15);
            ASSERT_EQ(graph.holes[i].y.has_value(), c.holes[i].y.has_value());
            if (c.holes[i].y) {
                EXPECT_NEAR(static_cast<double>(*graph.holes[i].y),
                    static_cast<double>(*c.holes[i].y), 1E-15);
            }
            EXPECT_EQ(graph.holes[i].label, c.holes[i].label);
        }
    }
}

// A curve whose values lie beyond what a picture can show truly is not drawn at all.
TEST(Reducible, NoGraphWhereItWouldMislead)
{
    const std::string huge = "1" + std::string(200, '0');
    for (const std::string& text : { "x^4 - " + huge + "x^2 = 0", "1/x + 1/(x + 2) = 1/" + huge }) {
        SCOPED_TRACE(text.substr(0, 40));
        const SchoolSteps school = SolveSchoolSteps(text, 2, ",");
        EXPECT_NE(school.kind, SchoolKind::Refused);
        EXPECT_FALSE(school.graph);
    }
}
