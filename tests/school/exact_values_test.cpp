// The parts of the steps on their own: exact values in, values or text out.

#include "graph/graph_values.h"
#include "methods/window_comparison.h"
#include "rational_literal.h"
#include "values/exact.h"
#include "writing/algebra_text.h"
#include "writing/notation.h"
#include "writing/root_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace quadratic;

// (9 ± √53)/2 and friends: rational + factor·√radicand.
Surd S(const Rational& rational, const Rational& factor, long radicand)
{
    return { rational, factor, radicand };
}

TEST(ExactNumber, KeepsTheHeaderExamplesTrue)
{
    EXPECT_EQ(ExactNumber("-2,5E-3"), Q(-1, 400));
    EXPECT_EQ(ExactNumber("-", true), Q(-1));
    EXPECT_EQ(ExactNumber("", true), Q(1));
    EXPECT_FALSE(ExactNumber("-"));
    EXPECT_FALSE(ExactNumber("1E-4097"));
}

TEST(Notation, KeepsTheHeaderExamplesTrue)
{
    const Rational big = Rational(PowerOfTen(400) - 4);
    EXPECT_EQ(NumberText(Q(5, 2), ","), "2,5");
    EXPECT_EQ(NumberText(Q(-1, 3), ","), "−1/3");
    EXPECT_EQ(NumberText(big, ","), "10⁴⁰⁰ − 4");
    EXPECT_EQ(FractionText(Q(5, 2), ","), "5/2");
    EXPECT_EQ(FractionText(Q(3), ","), "3");
    EXPECT_EQ(FractionText(Rational(PowerOfTen(40) + 1) / 3, ","), "(10⁴⁰ + 1)/3");
    // A whole number written compactly carries its own sign: −(10⁴⁰ − 1), not −10⁴⁰ − 1.
    EXPECT_EQ(FractionText(Rational(1 - PowerOfTen(40)), ","), "−10⁴⁰ + 1");
    EXPECT_EQ(SurdText(S(Q(9, 2), Q(1, 2), 53), ","), "(9 + √53)/2");
    EXPECT_EQ(SurdText(S(0, 6, 2), ","), "6√2");
    EXPECT_EQ(SurdText(S(0, Q(1, 3), 2), ","), "√2/3");
    EXPECT_EQ(SurdText(S(1, Q(-1, 3), 6), ","), "(3 − √6)/3");
    EXPECT_EQ(SurdText(S(3, -1, 6), ","), "3 − √6");
    EXPECT_EQ(WriteSurd(S(Q(9, 2), Q(1, 2), 53), ",").kind, NumberKind::Fraction);
    EXPECT_EQ(WriteSurd(S(0, 6, 2), ",").kind, NumberKind::Product);
    EXPECT_EQ(WriteSurd(S(3, -1, 6), ",").kind, NumberKind::Sum);
    EXPECT_EQ(SurdText(S(Q(9, 2), Q(1, 2), 53), ",", true), "(9 ± √53)/2");
    EXPECT_EQ(SurdText(S(0, 6, 2), ",", true), "±6√2");
    EXPECT_EQ(ComplexText(Q(9, 2), S(0, Q(1, 2), 3), "±", ","), "(9 ± i√3)/2");
    EXPECT_EQ(ComplexText(-1, MakeSurd(2), "±", ","), "−1 ± 2i");
    EXPECT_EQ(ComplexText(0, MakeSurd(2), "±", ","), "±2i");
    EXPECT_EQ(ComplexText(0, S(0, Q(1, 2), 3), "±", ","), "±i√3/2");
    EXPECT_EQ(PolynomialText(1, -9, 7, ","), "x² − 9x + 7");
    EXPECT_EQ(PolynomialText(-1, Q(5, 2), 0, ","), "−x² + 2,5x");
    EXPECT_EQ(PolynomialText(0, 0, 5, ","), "5");
    EXPECT_EQ(PolynomialText(0, 0, 0, ","), "0");
    EXPECT_EQ(ApproximateText(S(Q(9, 2), Q(1, 2), 53), 2, ","), "8,14");
    EXPECT_EQ(ApproximateText(MakeSurd(Q(-7, 10)), 2, ","), "−0,70");
    EXPECT_EQ(ApproximateText(MakeSurd(Q(1, 100000)), 2, ","), "0,00");
    EXPECT_EQ(SignificantText(MakeSurd(Q(1, 100000)), 2, ","), "1·10⁻⁵");
    EXPECT_EQ(SignificantText(S(Q(-2, 3), Q(1, 3), 7), 0, ","), "0,215");
    EXPECT_EQ(LeadingDigitsText(MakeSurd(Q(314159265358, 100000000000)), ","), "3,14159");
    EXPECT_EQ(LeadingDigitsText(MakeSurd(Q(113, 100)), ","), "1,13");
    EXPECT_EQ(LeadingDigitsText(MakeSurd(Q(-1273239544735, 1)), ","), "−1,27324·10¹²");
    EXPECT_EQ(RadicalText(1, 53, ","), "√53");
    EXPECT_EQ(RadicalText(6, 2, ","), "6√2");
    EXPECT_EQ(RadicalText(PowerOfTen(40), 2, ","), "10⁴⁰·√2");
    EXPECT_EQ(RadicalText(PowerOfTen(40) - 1, 2, ","), "(10⁴⁰ − 1)·√2");
}

// What a number is written as, and the brackets that follow from it where it joins others. In
// each row, which of these put it in parentheses: the first factor of a product, a later one,
// a term after a sign, a square, a numerator, a denominator.
TEST(Notation, BracketsANumberByWhatItIsWrittenAs)
{
    struct Case {
        Rational value;
        const char* text;
        NumberKind kind;
        bool sign;
        bool firstFactor, factor, term, grouped, numerator, denominator;
    };
    const Rational ten40 = Rational(PowerOfTen(40));
    const Case cases[] = {
        { 7, "7", NumberKind::Digits, false, 0, 0, 0, 0, 0, 0 },
        { Q(5, 2), "2,5", NumberKind::Digits, false, 0, 0, 0, 0, 0, 0 },
        { -9, "−9", NumberKind::Digits, true, 0, 1, 1, 1, 0, 1 },
        { Q(-1, 3), "−1/3", NumberKind::Fraction, true, 1, 1, 1, 1, 1, 1 },
        { Q(5, 3), "5/3", NumberKind::Fraction, false, 1, 1, 0, 1, 1, 1 },
        { ten40, "10⁴⁰", NumberKind::Power, false, 0, 0, 0, 1, 0, 0 },
        { 2 * ten40, "2·10⁴⁰", NumberKind::Product, false, 0, 0, 0, 1, 0, 1 },
        { -2 * ten40, "−2·10⁴⁰", NumberKind::Product, true, 0, 1, 1, 1, 0, 1 },
        // Written compactly, a long number is a sum, which a minus sign before it, a letter or
        // a fraction bar after it would split.
        { ten40 - 1, "10⁴⁰ − 1", NumberKind::Sum, false, 1, 1, 1, 1, 1, 1 },
        { 1 - ten40, "−10⁴⁰ + 1", NumberKind::Sum, true, 1, 1, 1, 1, 1, 1 },
        { Rational(PowerOfTen(40) / 3), "≈ 3,33333·10³⁹", NumberKind::Approximate, false, 1, 1, 1,
            1, 1, 1 },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        const WrittenNumber number = WriteNumber(expected.value, ",");
        EXPECT_EQ(number.text, expected.text);
        EXPECT_EQ(number.kind, expected.kind);
        EXPECT_EQ(number.sign, expected.sign);
        const std::string bracketed = "(" + number.text + ")";
        const auto expect = [&](bool brackets) { return brackets ? bracketed : number.text; };
        EXPECT_EQ(Factor(number, true), expect(expected.firstFactor));
        EXPECT_EQ(Factor(number, false), expect(expected.factor));
        EXPECT_EQ(Term(number), expect(expected.term));
        EXPECT_EQ(Grouped(number), expect(expected.grouped));
        EXPECT_EQ(Numerator(number), expect(expected.numerator));
        EXPECT_EQ(Denominator(number), expect(expected.denominator));
    }
}

// A number too long for a line: compactly where what the first digits leave out is short,
// else "≈" and its first digits; never a wall of digits.
TEST(Notation, WritesLongNumbersCompactly)
{
    struct Case {
        Rational value;
        const char* text;
    };
    const Integer ten30 = PowerOfTen(30);
    const Case cases[] = {
        { Rational(ten30 - 1), "999999999999999999999999999999" },
        { Rational(ten30 + 1), "10³⁰ + 1" },
        { Rational(-(25 * PowerOfTen(398)) + 1), "−2,5·10³⁹⁹ + 1" },
        { Rational(PowerOfTen(40) / 3), "≈ 3,33333·10³⁹" },
        { Rational(1, PowerOfTen(40)) + 1, "1 + 10⁻⁴⁰" },
        // Thirty digits and ten zeros: forty digits in all.
        { Rational((ten30 - 1) * PowerOfTen(10)), "10⁴⁰ − 10000000000" },
        { Rational(123456789 * PowerOfTen(30)), "1,23456789·10³⁸" },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        EXPECT_EQ(NumberText(expected.value, ","), expected.text);
    }
}

// Where a written number gives some of its digits only as their first ones: nowhere, inside it
// (in brackets or after its first term), or at its start, where its "≈" also joins it to what
// comes before.
TEST(Notation, SaysWhereANumberIsGivenByItsFirstDigits)
{
    using enum Approximation;
    const Integer ten40 = PowerOfTen(40);
    const Integer third = ten40 / 3; // 3333…3, forty digits: too long to write exactly
    struct Case {
        WrittenNumber number;
        const char* text;
        Approximation approximation;
    };
    const Case cases[] = {
        { WriteNumber(Rational(ten40 - 1), ","), "10⁴⁰ − 1", None },
        { WriteNumber(Rational(third), ","), "≈ 3,33333·10³⁹", Leading },
        { WriteNumber(Rational(-third), ","), "≈ −3,33333·10³⁹", Leading },
        { WriteNumber(Rational(1, third), ","), "1/(≈ 3,33333·10³⁹)", Inside },
        { WriteFraction(Rational(third, 7), ","), "(≈ 3,33333·10³⁹)/7", Inside },
        { WriteFraction(Rational(third), ","), "≈ 3,33333·10³⁹", Leading },
        { WriteFraction(Q(5, 2), ","), "5/2", None },
        { WriteRadical(2, third, ","), "2√(≈ 3,33333·10³⁹)", Inside },
        { WriteRadical(third, 2, ","), "(≈ 3,33333·10³⁹)·√2", Inside },
        { WriteRadical(6, 2, ","), "6√2", None },
        // The first term given by its first digits begins the text; in brackets it does not.
        { WriteSurd(S(Rational(third), 1, 2), ","), "≈ 3,33333·10³⁹ + √2", Leading },
        { WriteSurd(S(Rational(third, 2), Q(1, 2), 2), ","), "(≈ 3,33333·10³⁹ + √2)/2", Inside },
        { WriteSurd(Surd { 1, 1, third }, ","), "1 + √(≈ 3,33333·10³⁹)", Inside },
        { WriteSurd(Surd { 0, 1, third }, ",", true), "±√(≈ 3,33333·10³⁹)", Inside },
        { WriteSurd(MakeSurd(Rational(third)), ",", true), "±(≈ 3,33333·10³⁹)", Inside },
        { WriteSurd(S(Q(9, 2), Q(1, 2), 53), ","), "(9 + √53)/2", None },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        EXPECT_EQ(expected.number.text, expected.text);
        EXPECT_EQ(expected.number.approximation, expected.approximation);
    }
    EXPECT_EQ(Starting(None, { None, Inside }), Inside);
    EXPECT_EQ(Starting(Leading, { None }), Leading);
    EXPECT_EQ(Starting(Inside, {}), Inside);
    EXPECT_EQ(Within({ Leading, None }), Inside);
    EXPECT_EQ(Within({ None, None }), None);
}

// The links of a chain come from what its forms are written with, never from their text.
TEST(Notation, ChainsTheFormsOfAValue)
{
    using enum Approximation;
    // The first form of each row is what the others follow.
    struct Case {
        std::vector<Form> forms;
        bool eachOnce;
        const char* text;
    };
    const Case cases[] = {
        { { { "D" }, { "81 − 28" }, { "53" } }, false, "D = 81 − 28 = 53" },
        { { { "a" }, { "≈ 1,2·10⁹⁰", Leading } }, false, "a ≈ 1,2·10⁹⁰" },
        { { { "x₁·x₂" }, { "≈ 1,5·10⁸⁰ − (≈ 1,5·10⁸⁰)", Leading }, { "1" } }, false,
            "x₁·x₂ ≈ 1,5·10⁸⁰ − (≈ 1,5·10⁸⁰) ≈ 1" },
        // Written with such a number inside, a form is still the value, but what is worked out
        // from it is only approximately so.
        { { { "D" }, { "(≈ −1,2·10⁷⁹)² − 4", Inside }, { "4 + 1" }, { "5" } }, false,
            "D = (≈ −1,2·10⁷⁹)² − 4 ≈ 4 + 1 ≈ 5" },
        { { { "(≈ 1,2·10⁹⁰ ± √5)/2", Inside }, { "(3 ± 1)/2" } }, false,
            "(≈ 1,2·10⁹⁰ ± √5)/2 ≈ (3 ± 1)/2" },
        { { { "5/2" }, { "2,5" }, { "≈ 3", Leading } }, false, "5/2 = 2,5 ≈ 3" },
        // A text that merely begins with "≈" does not make a link "≈"; the flag does.
        { { { "y" }, { "≈ 3" }, { "3" } }, false, "y = ≈ 3 = 3" },
        { { { "x" }, { "1/2" }, { "1/2" }, { "0,5" } }, true, "x = 1/2 = 0,5" },
        { { { "x" }, { "1/2" }, { "1/2" } }, false, "x = 1/2 = 1/2" },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        const std::vector<Form> after(expected.forms.begin() + 1, expected.forms.end());
        EXPECT_EQ(Chain(expected.forms.front(), after, expected.eachOnce), expected.text);
    }
}

TEST(AlgebraText, KeepsTheHeaderExamplesTrue)
{
    EXPECT_EQ(AlgebraText(Q(-3, 2)), "-3/2");
    EXPECT_EQ(AlgebraText(S(Q(9, 2), Q(1, 2), 53)), "(9+sqrt(53))/2");
    EXPECT_EQ(AlgebraText(S(0, 6, 2)), "6*sqrt(2)");
    EXPECT_EQ(AlgebraComplex(Q(9, 2), S(0, Q(1, 2), 3), 1), "9/2+sqrt(3)/2*I");
    EXPECT_EQ(AlgebraComplex(0, MakeSurd(2), -1), "-2*I");
}

// Rounding the exact value as the window does (ties to even) and as a school does (away from
// zero), on both sides of a tie.
TEST(ExactRounding, RoundsTiesToEvenForTheWindowAndAwayForTheNotebook)
{
    struct Case {
        Surd value;
        int precision;
        long even, away;
    };
    const Case cases[] = {
        { MakeSurd(Q(5, 2)), 0, 2, 3 },
        { MakeSurd(Q(7, 2)), 0, 4, 4 },
        { MakeSurd(Q(-5, 2)), 0, -2, -3 },
        { MakeSurd(Q(1, 8)), 2, 12, 13 },
        { MakeSurd(Q(-1, 8)), 2, -12, -13 },
        { MakeSurd(Q(124999, 1000000)), 2, 12, 12 },
        // (9 − √53)/2 = 0,85994…: an irrational value is never a tie.
        { S(Q(9, 2), Q(-1, 2), 53), 2, 86, 86 },
        { S(Q(9, 2), Q(-1, 2), 53), 6, 859945, 859945 },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(AlgebraText(expected.value) + " at " + std::to_string(expected.precision));
        EXPECT_EQ(RoundTiesToEven(expected.value, expected.precision), expected.even);
        EXPECT_EQ(RoundTiesAway(expected.value, expected.precision), expected.away);
    }
}

TEST(WindowComparison, KeepsTheHeaderExamplesTrue)
{
    const auto compare
        = [](const Rational& a, const Rational& b, const Rational& c, const Coefficients& stored,
              int precision) { return CompareWithWindow(Solve(a, b, c), stored, precision, ","); };
    const WindowComparison full = compare(1, -9, 7, { 1, -9, 7 }, 2);
    EXPECT_FALSE(full.differs);
    ASSERT_EQ(full.roots.size(), 2u);
    EXPECT_EQ(full.roots[0].line, "x1=8,14");
    EXPECT_EQ(full.roots[1].line, "x2=0,86");

    const WindowComparison tie = compare(4, -24, 35, { 4, -24, 35 }, 0);
    ASSERT_EQ(tie.roots.size(), 2u);
    EXPECT_EQ(tie.roots[0].line, "x1=4");
    EXPECT_FALSE(tie.roots[0].tieToEven);
    EXPECT_EQ(tie.roots[1].line, "x2=2");
    EXPECT_TRUE(tie.roots[1].tieToEven);

    EXPECT_TRUE(compare(1, Q(1, 5), Q(1, 100), { 1, 0.2, 0.01 }, 2).differs);
}

TEST(GraphValues, KeepsTheHeaderExamplesTrue)
{
    const Solution solution = Solve(1, -9, 7);
    const Parabola parabola = GraphOf(solution, 2, ",");
    ASSERT_EQ(parabola.roots.size(), 2u);
    EXPECT_NEAR(parabola.roots[0], 0.8599450553L, 1e-10L);
    EXPECT_NEAR(parabola.roots[1], 8.1400549447L, 1e-10L);
    EXPECT_EQ(parabola.rootLabels, (std::vector<std::string> { "≈ 0,86", "≈ 8,14" }));
    EXPECT_EQ(parabola.vertexX, 4.5L);
    EXPECT_EQ(parabola.vertexY, -13.25L);
    EXPECT_EQ(parabola.vertexLabel, "(4,5; −13,25)");
    EXPECT_EQ(Caption(solution, ","), "y = x² − 9x + 7");
    EXPECT_EQ(Caption(Solve(0, 0, 5), ","), "y = 5");
    // The vertex is exact at any precision, the roots "≈" where rounded.
    const Parabola whole = GraphOf(solution, 0, ",");
    EXPECT_EQ(whole.rootLabels, (std::vector<std::string> { "≈ 1", "≈ 8" }));
    EXPECT_EQ(whole.vertexLabel, "(4,5; −13,25)");
}

TEST(GraphValues, LabelsAreExactWhereShortAndRoundedAfterApproximately)
{
    const auto label = [](const Surd& value, int precision) {
        return GraphLabel(MakeRoot(value), precision, ",");
    };
    EXPECT_EQ(label(MakeSurd(Q(5, 2)), 0), "2,5");
    EXPECT_EQ(label(MakeSurd(Q(-1, 3)), 2), "−1/3");
    EXPECT_EQ(label(MakeSurd(Q(-53, 4)), 0), "−13,25");
    EXPECT_EQ(label(S(Q(9, 2), Q(-1, 2), 53), 2), "≈ 0,86");
    EXPECT_EQ(label(S(Q(1, 2), Q(1, 2), 5), 0), "≈ 2");
    EXPECT_EQ(label(S(0, 1, 2), 0), "√2");
    EXPECT_EQ(label(MakeSurd(Q(1, 7)), 2), "1/7");
    EXPECT_EQ(label(MakeSurd(Q(12345, 67)), 1), "≈ 184,3");
    EXPECT_EQ(label(MakeSurd(Q(1234567, 1000)), 2), "≈ 1234,57");
    EXPECT_EQ(label(MakeSurd(Q(1234567, 1000)), 3), "1234,567");
    EXPECT_EQ(GraphLabel(SquareRootOf(S(2, 1, 3), 1), 2, ","), "≈ 1,93");
    EXPECT_EQ(GraphPointLabel(MakeRoot(MakeSurd(Q(9, 2))), MakeRoot(MakeSurd(Q(-53, 4))), 0, ","),
        "(4,5; −13,25)");
    EXPECT_EQ(GraphPointLabel(MakeRoot(MakeSurd(3)), MakeRoot(MakeSurd(6)), 2, ","), "(3; 6)");
    EXPECT_EQ(
        GraphPointLabel(SquareRootOf(S(2, 1, 3), 1), 2.5176380902L, 2, ","), "(≈ 1,93; ≈ 2,52)");
    EXPECT_EQ(AsymptoteLabel(MakeRoot(MakeSurd(-2)), 2, ","), "x = −2");
}

} // namespace
