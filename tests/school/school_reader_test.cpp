#include "expression_shape.h"
#include "reading/expression_builder.h"
#include "reading/school_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace quadratic;

// left − right of an accepted text, coefficients from the constant term up.
Polynomial Difference(const std::string& text)
{
    const SchoolReading reading = ReadSchoolEquation(text);
    EXPECT_TRUE(reading.equation) << reading.refusal;
    if (!reading.equation)
        return {};
    return reading.equation->left.value - reading.equation->right.value;
}

Polynomial Coefficients(std::vector<mpq_class> fromConstant)
{
    return Polynomial::FromCoefficients(std::move(fromConstant));
}

// x below a fraction bar: each side a numerator over the lowest common denominator of its
// terms, nothing cancelled, so that the points a denominator rules out stay ruled out.
TEST(SchoolReader, ReadsFractionsWithXBelow)
{
    const struct {
        std::string text;
        Polynomial left, leftDenominator, right, rightDenominator;
    } cases[] = {
        { "1/(x − 1) = 2", Coefficients({ 1 }), Coefficients({ -1, 1 }), Coefficients({ 2 }),
            Coefficients({ 1 }) },
        { "1/x + 1/(x + 2) = 1", Coefficients({ 2, 2 }), Coefficients({ 0, 2, 1 }),
            Coefficients({ 1 }), Coefficients({ 1 }) },
        { "x/(x − 1) − 1/(x² − 1) = 0", Coefficients({ -1, 1, 1 }), Coefficients({ -1, 0, 1 }),
            Coefficients({}), Coefficients({ 1 }) },
        { "x/x = 1", Coefficients({ 0, 1 }), Coefficients({ 0, 1 }), Coefficients({ 1 }),
            Coefficients({ 1 }) },
        { "1/x · 1/x · 2 = 8", Coefficients({ 2 }), Coefficients({ 0, 0, 1 }), Coefficients({ 8 }),
            Coefficients({ 1 }) },
        { "(x + 1)/(2x)/3 = 5/(x + 1)", Coefficients({ mpq_class(1, 3), mpq_class(1, 3) }),
            Coefficients({ 0, 2 }), Coefficients({ 5 }), Coefficients({ 1, 1 }) },
    };
    for (const auto& [text, left, leftDenominator, right, rightDenominator] : cases) {
        SCOPED_TRACE(text);
        const SchoolReading reading = ReadSchoolEquation(text);
        ASSERT_TRUE(reading.equation) << reading.refusal;
        EXPECT_TRUE(reading.equation->rational);
        EXPECT_EQ(reading.equation->left.value, left);
        EXPECT_EQ(reading.equation->left.denominator, leftDenominator);
        EXPECT_EQ(reading.equation->right.value, right);
        EXPECT_EQ(reading.equation->right.denominator, rightDenominator);
    }
    EXPECT_FALSE(ReadSchoolEquation("x/2 = 1/(1 + 1)").equation->rational);
}

std::string Refusal(const std::string& text)
{
    const SchoolReading reading = ReadSchoolEquation(text);
    EXPECT_FALSE(reading.equation) << text;
    return reading.refusal;
}

TEST(SchoolReader, ReadsTheNotationsOfATextbook)
{
    const struct {
        std::string text;
        Polynomial difference;
    } cases[] = {
        { "2x^2-7x+9=0", Coefficients({ 9, -7, 2 }) },
        { "5x² = 3x + 2", Coefficients({ -2, -3, 5 }) },
        { "(x − 3)(x + 3) = 7", Coefficients({ -16, 0, 1 }) },
        { "x(x − 5) = 2x − 6", Coefficients({ 6, -7, 1 }) },
        { "(2x + 1)² − 3 = 4x", Coefficients({ -2, 0, 4 }) },
        { "x²/2 − x/3 = 1/6",
            Coefficients({ mpq_class(-1, 6), mpq_class(-1, 3), mpq_class(1, 2) }) },
        { "0,2x² = 0,8", Coefficients({ mpq_class(-4, 5), 0, mpq_class(1, 5) }) },
        // The decimal point, the other signs of multiplication and division, and the letters
        // a keyboard may type for x: the Cyrillic х looks the same.
        { "0.5X*X = 1.25", Coefficients({ mpq_class(-5, 4), 0, mpq_class(1, 2) }) },
        { "3·х × 2 = 4 : 2 ÷ 1", Coefficients({ -2, 6 }) },
        { "2(x−1)² = x³/(2+1) − x³/3", Coefficients({ 2, -4, 2 }) },
        { "(x+1)(x−1)(x+2) = x³", Coefficients({ -2, -1, 2 }) },
        { "x·−1 = 2·(−3)", Coefficients({ 6, -1 }) },
        { "−(x + 1) + (−x) = 0", Coefficients({ -1, -2 }) },
        { "2^3x = (1/2)x²", Coefficients({ 0, 8, mpq_class(-1, 2) }) },
        { "x⁴ − x⁴ + x¹ = x^0002", Coefficients({ 0, 1, -1 }) },
        // A task printed as a sentence ends with its full stop.
        { "x² − 4 = 0.", Coefficients({ -4, 0, 1 }) },
        { "x^2 = 2,5 . ", Coefficients({ mpq_class(-5, 2), 0, 1 }) },
    };
    for (const auto& [text, difference] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Difference(text), difference);
    }
}

// A textbook's unknown is y, z, t or a as often as x; the steps write it as the pupil typed it.
TEST(SchoolReader, ReadsAnyOneLetterAsTheUnknown)
{
    const struct {
        std::string text;
        std::string unknown;
        Polynomial difference;
    } cases[] = {
        { "y² − 25 = 0", "y", Coefficients({ -25, 0, 1 }) },
        { "Y^2=4", "y", Coefficients({ -4, 0, 1 }) },
        { "z(z − 3) = 0", "z", Coefficients({ 0, -3, 1 }) },
        { "t^2 - 5t + 6 = 0", "t", Coefficients({ 6, -5, 1 }) },
        { "a² = 2a·A", "a", Coefficients({ 0, 0, -1 }) },
        // The Cyrillic у is a letter of its own; the Cyrillic х, small or capital, is x.
        { "у² = 9", "у", Coefficients({ -9, 0, 1 }) },
        { "У = 1", "у", Coefficients({ -1, 1 }) },
        { "Х² = 4", "x", Coefficients({ -4, 0, 1 }) },
        { "x² − х + X = 0", "x", Coefficients({ 0, 0, 1 }) },
        // e after a number is the letter unless digits follow it.
        { "2e² = 4e - 2", "e", Coefficients({ 2, -4, 2 }) },
        { "3E^2 = e", "e", Coefficients({ 0, -1, 3 }) },
        { "2 = 2", "x", Coefficients({}) },
    };
    for (const auto& [text, unknown, difference] : cases) {
        SCOPED_TRACE(text);
        const SchoolReading reading = ReadSchoolEquation(text);
        ASSERT_TRUE(reading.equation) << reading.refusal;
        EXPECT_EQ(reading.equation->unknown, unknown);
        EXPECT_EQ(Difference(text), difference);
    }
    const SchoolReading fraction = ReadSchoolEquation("p/(p − 1) = 2");
    ASSERT_TRUE(fraction.equation);
    EXPECT_EQ(fraction.equation->unknown, "p");
    EXPECT_EQ(fraction.equation->left.denominator, Coefficients({ -1, 1 }));
}

// The main window reads 2,5E-3 as a number; here it may as well be 2,5·e − 3, and the pupil is
// asked which.
TEST(SchoolReader, RefusesANumberWithAnExponent)
{
    const std::string decimal = " не читается: напишите его десятичной дробью, а если «";
    const std::string times = "» — неизвестное, поставьте перед ним знак умножения";
    const struct {
        std::string text;
        std::string refusal;
    } cases[] = {
        { "2,5E-3x^2 = 0", "число с порядком «2,5E-3» (1-й символ)" + decimal + "E" + times },
        { "x² = 1e5", "число с порядком «1e5» (6-й символ)" + decimal + "e" + times },
        { "e = 2e−30", "число с порядком «2e−30» (5-й символ)" + decimal + "e" + times },
        { "e = 2.0E+3", "число с порядком «2.0E+3» (5-й символ)" + decimal + "E" + times },
    };
    for (const auto& [text, refusal] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Refusal(text), refusal);
    }
    // A sign with no digit after it, or a space, leaves e the letter.
    EXPECT_EQ(Difference("2e- e = 1"), Coefficients({ -1, 1 }));
    EXPECT_EQ(Difference("2e -3 = 1"), Coefficients({ -4, 2 }));
}

TEST(SchoolReader, KeepsTheTermsAsTyped)
{
    const SchoolReading homework = ReadSchoolEquation("(x − 3)(x + 3) = 7");
    ASSERT_TRUE(homework.equation);
    EXPECT_EQ(homework.equation->left.value, Coefficients({ -9, 0, 1 }));
    EXPECT_EQ(homework.equation->right.value, Coefficients({ 7 }));
    EXPECT_EQ(homework.equation->unknown, "x");
    EXPECT_FALSE(homework.equation->decimals);
    EXPECT_FALSE(homework.equation->fractions);

    const SchoolReading reading = ReadSchoolEquation(" 2,50x − (x+1)²/3 = 7 ");
    ASSERT_TRUE(reading.equation);
    const Expression& left = reading.equation->left;
    ASSERT_EQ(left.kind, Expression::Kind::Sum);
    EXPECT_EQ(left.subtracted, (std::vector<bool> { false, true }));
    const Expression& decimal = left.operands[0].operands[0];
    EXPECT_EQ(decimal.digits, "2");
    EXPECT_EQ(decimal.fraction, "50");
    const Expression& quotient = left.operands[1];
    ASSERT_EQ(quotient.kind, Expression::Kind::Quotient);
    EXPECT_EQ(quotient.operands[0].kind, Expression::Kind::Power);
    EXPECT_EQ(quotient.operands[0].exponent, 2u);
    EXPECT_TRUE(quotient.operands[0].operands[0].bracketed);
    EXPECT_EQ(quotient.operands[0].position, 10);
    EXPECT_TRUE(reading.equation->decimals);
    EXPECT_TRUE(reading.equation->fractions);
}

TEST(SchoolReader, RefusesNamingWhatAndWhere)
{
    const struct {
        std::string text;
        std::string refusal;
    } cases[] = {
        { "", "уравнение не введено" },
        { "   ", "уравнение не введено" },
        { "2x^2 + 3#", "непонятный знак «#» (9-й символ)" },
        // Places count characters, not bytes: "²" and "−" take two and three bytes.
        { "x² − 1 = ж", "непонятный знак «ж» (10-й символ)" },
        { "x = 1\x01", "непонятный управляющий знак U+0001 (6-й символ)" },
        { "x = \xff", "байт не в кодировке UTF-8 (5-й символ)" },
        { "x^2 - 9", "нет знака «=»: у уравнения две части, левая и правая" },
        { "x = 2 = 3", "второй знак «=» (7-й символ): в уравнении он один" },
        { "= 3", "слева от «=» ничего нет" },
        { "x^2 =", "справа от «=» ничего нет" },
        { "(x + 1 = 2", "не закрыта скобка (1-й символ)" },
        { "x = (x + (1)", "не закрыта скобка (5-й символ)" },
        { "x + 1) = 2", "лишняя закрывающая скобка (6-й символ)" },
        { "x = 1)", "лишняя закрывающая скобка (6-й символ)" },
        { "x + () = 2", "пустые скобки (5-й символ)" },
        { "x + = 2", "после «+» не хватает числа или x (3-й символ)" },
        { "2x * = 1", "после «*» не хватает числа или x (4-й символ)" },
        { "*x = 1", "уравнение не может начинаться с «*» (1-й символ)" },
        { "x^2 + -5 = 0", "два знака подряд: «+» и «-» (7-й символ)" },
        // x2 is most often x² typed in a hurry; a number that is no power is named alone.
        { "x2 = 1",
            "пропущен знак действия перед числом «2» (2-й символ); если это степень, пишите x^2 "
            "или x²" },
        { "3Y3 = 1",
            "пропущен знак действия перед числом «3» (3-й символ); если это степень, пишите Y^3 "
            "или Y³" },
        { "x10 = 1", "пропущен знак действия перед числом «10» (2-й символ)" },
        { "(x 3)(x + 3) = 7", "пропущен знак действия перед числом «3» (4-й символ)" },
        { "(x)2 = 1", "пропущен знак действия перед числом «2» (4-й символ)" },
        { "2 3 = x", "пропущен знак действия перед числом «3» (3-й символ)" },
        { "(x)0.5 = 1", "пропущен знак действия перед числом «0.5» (4-й символ)" },
        { "2, = x", "после «,» в числе нет цифр (2-й символ)" },
        { "x^ = 1", "после «^» нужен показатель степени, натуральное число (2-й символ)" },
        { "x^2,5 = 1", "после «^» нужен показатель степени, натуральное число (2-й символ)" },
        { "x^0 = 1", "показатель степени 0: нужен натуральный (3-й символ)" },
        { "x^2^2 = 1", "степень от степени: поставьте скобки (4-й символ)" },
        { "x²³ = 1",
            "получается x в степени выше 8-й (1-й символ); " + std::string(kSolvedDegrees) },
        { "1/(x^3 − 1) = 2",
            "знаменатель с x (2-й символ) выше второй степени: такие уравнения пока не решаются" },
        { "1/x/x/x = 2",
            "знаменатель с x (6-й символ) выше второй степени: такие уравнения пока не решаются" },
        { "2(1/x + 1) = 2",
            "дробь с x в знаменателе в скобках (3-й символ): такие уравнения пока не решаются" },
        { "(1/x)² = 2",
            "дробь с x в знаменателе в скобках (2-й символ): такие уравнения пока не решаются" },
        { "1/(1 + 1/x) = 2",
            "дробь с x в знаменателе в скобках (8-й символ): такие уравнения "
            "пока не решаются" },
        { "x/(2 − 2) = 1", "деление на нуль (2-й символ)" },
        // One unknown, whatever its letter; the messages name the letter typed.
        { "x^2 + y = 0",
            "в уравнении две разные буквы: «x» и «y» (7-й символ); неизвестное должно быть одно" },
        { "a^2 - 2ab = 0",
            "в уравнении две разные буквы: «a» и «b» (9-й символ); неизвестное должно быть одно" },
        { "Х² + X = у",
            "в уравнении две разные буквы: «Х» и «у» (10-й символ); неизвестное должно быть одно" },
        // They look alike, but у is read as a Cyrillic letter and y as a Latin one.
        { "y = у",
            "в уравнении две разные буквы: «y» и «у» (5-й символ); неизвестное должно быть одно" },
        // Three letters in a row are a word a pupil may try, not two unknowns.
        { "sqrt(x) = 2", "непонятное слово «sqrt» (1-й символ)" },
        { "x^2 = 2sin x", "непонятное слово «sin» (8-й символ)" },
        { "y + = 2", "после «+» не хватает числа или y (3-й символ)" },
        { "z²³ = 1",
            "получается z в степени выше 8-й (1-й символ); " + std::string(kSolvedDegrees) },
        { "1/(t^3 − 1) = 2",
            "знаменатель с t (2-й символ) выше второй степени: такие уравнения пока не решаются" },
        { "2(1/у + 1) = 2",
            "дробь с у в знаменателе в скобках (3-й символ): такие уравнения пока не решаются" },
        { "x : 0 = 1", "деление на нуль (3-й символ)" },
        // One full stop ends a sentence; two are a number without digits.
        { "x^2 = 4..", "после «.» в числе нет цифр (8-й символ)" },
    };
    for (const auto& [text, refusal] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Refusal(text), refusal);
    }
}

// Every bound on the work, just inside and just beyond.
TEST(SchoolReader, BoundsTheWorkAtTheEntrance)
{
    const std::string equalsOne = " = 1";
    std::string longest = "x" + equalsOne;
    longest.insert(0, kMaxCharacters - longest.size(), ' ');
    EXPECT_TRUE(ReadSchoolEquation(longest).equation);
    EXPECT_EQ(Refusal(" " + longest), "слишком длинный текст: больше 10 000 символов");

    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '(') + "x"
            + std::string(static_cast<std::size_t>(depth), ')') + " = 1";
    };
    EXPECT_TRUE(ReadSchoolEquation(nested(kMaxNesting)).equation);
    EXPECT_EQ(Refusal(nested(kMaxNesting + 1)), "больше 100 скобок друг в друге (101-й символ)");

    // Writing and checking an equation walk its operations recursively: x/2/2/…/2 is bounded
    // like the brackets are.
    std::string halves = "x";
    for (int i = 1; i < kMaxDepth; ++i)
        halves += "/2";
    EXPECT_TRUE(ReadSchoolEquation(halves + " = 1").equation);
    EXPECT_EQ(Refusal(halves + "/2 = 1"), "больше 500 действий друг в друге (1000-й символ)");

    EXPECT_TRUE(ReadSchoolEquation("1^100 = x").equation);
    EXPECT_EQ(Refusal("1^101 = x"), "показатель степени больше 100 (3-й символ)");
    // Leading zeros make no exponent larger.
    EXPECT_TRUE(ReadSchoolEquation("1^000000000000000000002 = x").equation);

    // Degree 8 on the way is still read (and cancels here); 9 is not.
    EXPECT_EQ(Difference("(x²+1)^4 − x^8 = 0").Degree(), 6);
    EXPECT_EQ(Refusal("x^4·(x^4 + 1)·x = 0"),
        "получается x в степени выше 8-й (15-й символ); " + std::string(kSolvedDegrees));

    // 2000 digits are read, 2001 are not; 700 digits squared stay within 2000, cubed they do
    // not, nor does the product of two squares.
    EXPECT_TRUE(ReadSchoolEquation(std::string(2000, '9') + "x = 1").equation);
    EXPECT_EQ(Refusal(std::string(2001, '9') + "x = 1"),
        "получаются числа длиннее 2 000 цифр (1-й символ)");
    const std::string digits(700, '9');
    EXPECT_TRUE(ReadSchoolEquation(digits + "^2 = x").equation);
    EXPECT_EQ(Refusal(digits + "^3 = x"), "получаются числа длиннее 2 000 цифр (1-й символ)");
    EXPECT_EQ(Refusal(digits + "^2·" + digits + "^2 = x"),
        "получаются числа длиннее 2 000 цифр (704-й символ)");

    // The common denominator of the terms counts even where the terms cancel:
    // (10^1001 − 1)(10^1001 + 1) has 2002 digits.
    const std::string nines = "x/" + std::string(1001, '9');
    std::string ten = "x/1" + std::string(1000, '0') + "1";
    EXPECT_TRUE(ReadSchoolEquation(nines + " − " + nines + " = 1").equation);
    EXPECT_EQ(Refusal(nines + " − " + nines + " + " + ten + " − " + ten + " = 1"),
        "общий знаменатель получается длиннее 2 000 цифр (2013-й символ)");

    // The same words name the bounds where a later stage meets them.
    EXPECT_EQ(DegreeTooHigh("x"), "получается x в степени выше 8-й");
    EXPECT_EQ(NumbersTooLong(), "получаются числа длиннее 2 000 цифр");
}

// What a later stage builds is what the reader reads from the text it stands for, so that the
// reduction and the notebook take it as if it were typed.
TEST(ExpressionBuilder, BuildsWhatTheReaderReads)
{
    const auto x = [] { return MakeUnknown(); };
    const auto number = [](mpq_class value) { return MakeNumber(value); };
    const auto bracket = [](std::vector<mpq_class> coefficients) {
        return InBrackets(MakePolynomial(Polynomial::FromCoefficients(std::move(coefficients))));
    };
    const struct {
        std::string text;
        Expression built;
    } cases[] = {
        { "4", number(4) },
        { "2,5", number(mpq_class(5, 2)) },
        // The zeros between the separator and the digits are digits too.
        { "0,05", number(mpq_class(1, 20)) },
        { "0", number(0) },
        { "x", x() },
        { "x²", MakePower(x(), 2) },
        { "3x(x + 2)", MakeProduct({ number(3), x(), bracket({ 2, 1 }) }) },
        { "(x − 1)²", MakePower(bracket({ -1, 1 }), 2) },
        { "(−x − 3)(x + 1)", MakeProduct({ bracket({ -3, -1 }), bracket({ 1, 1 }) }) },
        { "x² − 9", MakeSum({ MakePower(x(), 2), number(9) }, { false, true }) },
        { "−(x − 1)", MakeSum({ bracket({ -1, 1 }) }, { true }) },
        // One term added is the term itself, as a side of one term is read.
        { "5", MakeSum({ number(5) }, { false }) },
        { "−x² + 2,5x − 1",
            MakePolynomial(Polynomial::FromCoefficients({ -1, mpq_class(5, 2), -1 })) },
        { "−3x", MakePolynomial(Polynomial::FromCoefficients({ 0, -3 })) },
        { "x⁸", MakePolynomial(Polynomial::Monomial(1, 8)) },
        { "0", MakePolynomial(Polynomial()) },
    };
    for (const auto& [text, built] : cases) {
        SCOPED_TRACE(text);
        const SchoolReading reading = ReadSchoolEquation(text + " = 0");
        ASSERT_TRUE(reading.equation) << reading.refusal;
        test::ExpectSameShape(built, reading.equation->left);
    }
}

} // namespace
