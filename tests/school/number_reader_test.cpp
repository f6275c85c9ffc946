/*
 * Checks how a typed number turns into exact values or into a refusal with a place. Accepted texts
 * go through ExpectValues, which compares each value as rational + factor·√radicand, so nothing is
 * rounded. Refused texts are compared with the whole message, which makes its wording and
 * character position part of what is tested. The last cases probe the limits on nesting, exponent
 * and digit count, and show that a long flat sum does not count as nesting.
 */
#include "reading/number_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace quadratic;

// One expected value, rational + factor·√radicand. The defaults stand for a plain rational, so { 4
// } also demands factor 0 and radicand 1: √16 has to come back as 4 with no trace of its root.
struct Expected {
    Rational rational, factor = 0;
    Integer radicand = 1;
};

// Values are compared by position, so ± must give the plus value first: "±4" is 4, then −4.
void ExpectValues(const std::string& text, const std::vector<Expected>& expected)
{
    SCOPED_TRACE(text);
    const NumberReading reading = ReadPupilNumber(text);
    // Both ASSERTs leave the function at once; without the size check the loop could index past
    // the end of the values read.
    ASSERT_EQ(reading.refusal, "");
    ASSERT_EQ(reading.values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reading.values[i].rational, expected[i].rational) << i;
        EXPECT_EQ(reading.values[i].factor, expected[i].factor) << i;
        EXPECT_EQ(reading.values[i].radicand, expected[i].radicand) << i;
    }
}

// Does not reduce the fraction, and GMP compares rationals correctly only in lowest terms with a
// positive denominator. Write Q(3, 2), not Q(6, 4), and put the sign in the numerator.
Rational Q(long p, long q = 1) { return Rational(p, q); }

// The notebook's own notations and a keyboard's read to the same exact values.
TEST(NumberReader, ReadsTheNotebooksAndTheKeyboardsNumbers)
{
    // Roots are expected with square factors taken out and no root below the line: √72 = √(36·2) =
    // 6√2, √(1/2) = √2/2, and 1/(1 + √2) = (1 − √2)/(1 − 2) = −1 + √2.
    const struct {
        std::string text;
        std::vector<Expected> values;
    } cases[] = {
        { "4", { { 4 } } },
        { "−3", { { -3 } } },
        { "-1/3", { { Q(-1, 3) } } },
        { "2,5", { { Q(5, 2) } } },
        { "0.125", { { Q(1, 8) } } },
        { "5/2", { { Q(5, 2) } } },
        { "6 : 4", { { Q(3, 2) } } },
        { "±4", { { 4 }, { -4 } } },
        { "+-4", { { 4 }, { -4 } } },
        { "(9 ± √53)/2", { { Q(9, 2), Q(1, 2), 53 }, { Q(9, 2), Q(-1, 2), 53 } } },
        { "(9+-sqrt(53))/2", { { Q(9, 2), Q(1, 2), 53 }, { Q(9, 2), Q(-1, 2), 53 } } },
        { "(9 + sqrt53)/2", { { Q(9, 2), Q(1, 2), 53 } } },
        { "5 ± 2√6", { { 5, 2, 6 }, { 5, -2, 6 } } },
        { "5+-2sqrt6", { { 5, 2, 6 }, { 5, -2, 6 } } },
        { "2·√7", { { 0, 2, 7 } } },
        { "2*sqrt(7)", { { 0, 2, 7 } } },
        { "√72", { { 0, 6, 2 } } },
        { "√(1/2)", { { 0, Q(1, 2), 2 } } },
        { "√2/2", { { 0, Q(1, 2), 2 } } },
        { "√16", { { 4 } } },
        { "−√2/2", { { 0, Q(-1, 2), 2 } } },
        // Worked out as the notebook works them: the same value however it is written.
        { "(−4 ± 2√7)/6", { { Q(-2, 3), Q(1, 3), 7 }, { Q(-2, 3), Q(-1, 3), 7 } } },
        { "(1 ± 3)/2", { { 2 }, { -1 } } },
        { "√8 − √2", { { 0, 1, 2 } } },
        { "1/(1 + √2)", { { -1, 1, 2 } } },
        { "(2 − √3)(2 + √3)", { { 1 } } },
        { "2·(−3)", { { -6 } } },
        { "−(−5)", { { 5 } } },
        // Powers, as D's substitution writes them.
        { "(−9)² − 4·1·7", { { 53 } } },
        { "5^2 - 4*6", { { 1 } } },
        { "(1 + √2)²", { { 3, 2, 2 } } },
        { "2¹⁰", { { 1024 } } },
    };
    for (const auto& [text, values] : cases)
        ExpectValues(text, values);
}

// What is not a number gets the reason and the place, as the reader's messages do.
TEST(NumberReader, RefusesNamingWhatAndWhere)
{
    // Places count characters from 1, not bytes: in "√2 + √3" the plus is the 4th although √ takes
    // several bytes in UTF-8. A number missing at the end is placed one past the text, so "3 −",
    // three characters long, reports the 4th.
    const struct {
        std::string text;
        std::string refusal;
    } cases[] = {
        { "", "число не написано" },
        { "   ", "число не написано" },
        { "√(-4)", "под корнем отрицательное число (1-й символ)" },
        { "√2 + √3", "в числе два разных корня, √2 и √3 (4-й символ)" },
        { "±2 ± 3", "два знака ± в одном числе (4-й символ)" },
        { "1/0", "деление на нуль (2-й символ)" },
        { "2/(√2 − √2)", "деление на нуль (2-й символ)" },
        { "(1 + 2", "не закрыта скобка (1-й символ)" },
        { "1 + 2)", "лишняя закрывающая скобка (6-й символ)" },
        { "2,", "после «,» в числе нет цифр (2-й символ)" },
        { "2 3", "пропущен знак действия перед числом (3-й символ)" },
        { "2 + x", "непонятный знак «x» (5-й символ)" },
        { "3 −", "не хватает числа (4-й символ)" },
        { "2^", "после «^» нет степени (2-й символ)" },
        { "2^101", "слишком большая степень (2-й символ)" },
        { "√(2 + √2)", "корень из числа с корнем не читается (1-й символ)" },
        { std::string(101, '(') + "1" + std::string(101, ')'),
            "слишком много скобок и знаков одно в другом (101-й символ)" },
        { std::string(5000, '-') + "1",
            "слишком много скобок и знаков одно в другом (102-й символ)" },
    };
    for (const auto& [text, refusal] : cases) {
        // Keeps the label short when the input is thousands of characters long.
        SCOPED_TRACE(text.substr(0, 40));
        const NumberReading reading = ReadPupilNumber(text);
        // A refusal comes with no values at all, not with those read before the fault.
        EXPECT_TRUE(reading.values.empty());
        EXPECT_EQ(reading.refusal, refusal);
    }
    // A long sum is no deep one.
    std::string ones = "1";
    for (int i = 0; i < 3000; ++i)
        ones += "+1";
    ExpectValues(ones, { { 3001 } });
    // Products and powers of short numbers grow long too.
    EXPECT_EQ(ReadPupilNumber(std::string(1000, '9') + "^100").refusal,
        "получаются числа длиннее 2 000 цифр (1001-й символ)");
    // Each factor is within 2000 digits but the product has 3000, so the refusal points at the
    // operator, character 1501. A single number that is too long is refused at its own first digit
    // instead, as the next check shows.
    EXPECT_EQ(ReadPupilNumber(std::string(1500, '9') + "*" + std::string(1500, '9')).refusal,
        "получаются числа длиннее 2 000 цифр (1501-й символ)");
    EXPECT_EQ(ReadPupilNumber(std::string(2001, '7')).refusal,
        "получаются числа длиннее 2 000 цифр (1-й символ)");
}

// These readings also stand in the tables above, so a deliberate change to one of them has to be
// made in both places.
TEST(NumberReader, KeepsTheHeaderExamplesTrue)
{
    ExpectValues("(9 ± √53)/2", { { Q(9, 2), Q(1, 2), 53 }, { Q(9, 2), Q(-1, 2), 53 } });
    ExpectValues("-1/3", { { Q(-1, 3) } });
    ExpectValues("5+-2sqrt6", { { 5, 2, 6 }, { 5, -2, 6 } });
    ExpectValues("√72", { { 0, 6, 2 } });
    EXPECT_EQ(ReadPupilNumber("√(-4)").refusal, "под корнем отрицательное число (1-й символ)");
    EXPECT_EQ(ReadPupilNumber("√2 + √3").refusal, "в числе два разных корня, √2 и √3 (4-й символ)");
}

} // namespace
