/*
 * Checks the path from a typed equation to the written working a pupil would hand in, with
 * GoogleTest. ReadSchoolReduction turns the text into a Reduction, whose steps, kind and standard
 * form are plain values, and the writing functions turn those values into Russian lines or into
 * text for the main window. A constant table of hand-worked rows feeds two tests: one compares
 * what is written, the other feeds the window texts back through ReadEquation. The remaining tests
 * look inside the steps, at the length limit, at higher degrees and at the spelling of single
 * expressions. Expected strings are compared exactly, so the typographic minus, the superscripts
 * and the spaces in them all matter.
 */
#include "equation_reader.h"
#include "writing/reduction_notebook.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quadratic;

// Reads a text that is expected to reduce. EXPECT_TRUE is used because GoogleTest's ASSERT macros
// return without a value and so don't compile in a function that returns one; the test therefore
// goes on after a refusal, which is printed with the text.
Reduction ReductionOf(const std::string& text)
{
    SchoolEquation school = ReadSchoolReduction(text);
    EXPECT_TRUE(school.reduction) << text << ": " << school.refusal;
    // After a refusal the caller gets an empty Reduction instead of a dereferenced empty optional,
    // so the comparisons that follow may fail as well; the refusal message is the one to read
    // first.
    return school.reduction ? std::move(*school.reduction) : Reduction {};
}

// The notebook's lines of the reduction and, for what is not quadratic, of its answer.
std::vector<std::string> Lines(const Reduction& reduction, std::string_view separator = ",")
{
    std::vector<std::string> lines = ReductionLines(reduction, separator);
    // The answer follows the reduction, as on paper. A quadratic adds nothing here, which is why
    // rows already in standard form can expect an empty list.
    for (std::string& line : NotQuadraticLines(reduction, separator))
        lines.push_back(std::move(line));
    return lines;
}

// One row of the table, filled by position, so the order of the fields is part of every row. For
// "x²/2 − x/3 = 1/6" the lines are the multiplication by 6 and the move to the left, the kind is
// Quadratic, the standard form is "3x² − 2x − 1" and the window text is "3x^2-2x-1=0".
struct Worked {
    std::string text;
    std::vector<std::string> lines;
    // Judged on what remains after like terms are collected, not on the typed powers: "x² + 2x =
    // x² + 4" leaves 2x − 4 and is Linear, while "x² = x² + 1" leaves −1 and is a Contradiction.
    ReducedKind kind;
    // In notebook spelling, with "²" and the long minus, where the window text has "^2" and a
    // plain hyphen.
    std::string standard; // = 0
    // Empty when the row is not quadratic, and also when the text would be too short: "2x^2=0" has
    // six characters and is not offered, "25x^2=0" has exactly seven and is.
    std::optional<std::string> window;
};

// Worked by hand, as a pupil would, including the homework the program was asked for.
const Worked kWorked[] = {
    { "5x² = 3x + 2", { "Перенесём все члены в левую часть, меняя их знаки: 5x² − 3x − 2 = 0" },
        ReducedKind::Quadratic, "5x² − 3x − 2", "5x^2-3x-2=0" },
    { "(x − 3)(x + 3) = 7",
        { "Раскроем скобки по формуле разности квадратов: (x − 3)(x + 3) = x² − 9", "x² − 9 = 7",
            "Перенесём все члены в левую часть, меняя их знаки: x² − 9 − 7 = 0",
            "Приведём подобные слагаемые: x² − 16 = 0" },
        ReducedKind::Quadratic, "x² − 16", "x^2-16=0" },
    { "x(x − 5) = 2x − 6",
        { "Раскроем скобки: x(x − 5) = x² − 5x", "x² − 5x = 2x − 6",
            "Перенесём все члены в левую часть, меняя их знаки: x² − 5x − 2x + 6 = 0",
            "Приведём подобные слагаемые: x² − 7x + 6 = 0" },
        ReducedKind::Quadratic, "x² − 7x + 6", "x^2-7x+6=0" },
    { "(2x + 1)² − 3 = 4x",
        { "Раскроем скобки по формуле квадрата суммы: (2x + 1)² = 4x² + 4x + 1",
            "4x² + 4x + 1 − 3 = 4x",
            "Перенесём все члены в левую часть, меняя их знаки: 4x² + 4x + 1 − 3 − 4x = 0",
            "Приведём подобные слагаемые: 4x² − 2 = 0" },
        ReducedKind::Quadratic, "4x² − 2", "4x^2-2=0" },
    { "x²/2 − x/3 = 1/6",
        { "Умножим обе части на 6: 3x² − 2x = 1",
            "Перенесём все члены в левую часть, меняя их знаки: 3x² − 2x − 1 = 0" },
        ReducedKind::Quadratic, "3x² − 2x − 1", "3x^2-2x-1=0" },
    // The least common denominator of 1/5 and 4/5 is 5: smaller numbers than with 10.
    { "0,2x² = 0,8",
        { "Умножим обе части на 5: x² = 4",
            "Перенесём все члены в левую часть, меняя их знаки: x² − 4 = 0" },
        ReducedKind::Quadratic, "x² − 4", "x^2-4=0" },
    { "(x − 2)² = 2x",
        { "Раскроем скобки по формуле квадрата разности: (x − 2)² = x² − 4x + 4",
            "x² − 4x + 4 = 2x",
            "Перенесём все члены в левую часть, меняя их знаки: x² − 4x + 4 − 2x = 0",
            "Приведём подобные слагаемые: x² − 6x + 4 = 0" },
        ReducedKind::Quadratic, "x² − 6x + 4", "x^2-6x+4=0" },
    // A number in front of a formula is multiplied in after the formula, in its own step; the
    // minus in front changes every sign, and that is written.
    { "3 − 2(x − 1)² = 0",
        { "Раскроем скобки по формуле квадрата разности: −2(x − 1)² = −2(x² − 2x + 1) = −2x² + 4x "
          "− 2",
            "3 − 2x² + 4x − 2 = 0", "Приведём подобные слагаемые: −2x² + 4x + 1 = 0" },
        ReducedKind::Quadratic, "−2x² + 4x + 1", "-2x^2+4x+1=0" },
    // A typed denominator is cleared first, before any bracket is opened.
    { "(x + 3)(3 − x)/2 = x",
        { "Умножим обе части на 2: (x + 3)(3 − x) = 2x",
            "Раскроем скобки: (x + 3)(3 − x) = −x² + 9", "−x² + 9 = 2x",
            "Перенесём все члены в левую часть, меняя их знаки: −x² + 9 − 2x = 0",
            "Запишем члены в порядке убывания степеней: −x² − 2x + 9 = 0" },
        ReducedKind::Quadratic, "−x² − 2x + 9", "-x^2-2x+9=0" },
    { "(3 + x)(3 − x)/2 = 0",
        { "Умножим обе части на 2: (3 + x)(3 − x) = 0",
            "Раскроем скобки по формуле разности квадратов: (3 + x)(3 − x) = −x² + 9",
            "−x² + 9 = 0" },
        ReducedKind::Quadratic, "−x² + 9", "-x^2+9=0" },
    // The cube of x cancels: the equation is quadratic after all.
    { "(x + 1)³ − x³ = 0",
        { "Раскроем скобки по формуле куба суммы: (x + 1)³ = x³ + 3x² + 3x + 1",
            "x³ + 3x² + 3x + 1 − x³ = 0", "Приведём подобные слагаемые: 3x² + 3x + 1 = 0" },
        ReducedKind::Quadratic, "3x² + 3x + 1", "3x^2+3x+1=0" },
    // Decimals stay decimals where nothing was divided; the window takes the decimal comma.
    { "0,5(x + 1)² = 0,5 + x",
        { "Раскроем скобки по формуле квадрата суммы: 0,5(x + 1)² = 0,5(x² + 2x + 1) = 0,5x² + x "
          "+ 0,5",
            "0,5x² + x + 0,5 = 0,5 + x", "Умножим обе части на 2: x² + 2x + 1 = 1 + 2x",
            "Перенесём все члены в левую часть, меняя их знаки: x² + 2x + 1 − 1 − 2x = 0",
            "Приведём подобные слагаемые: x² = 0" },
        ReducedKind::Quadratic, "x²", std::nullopt },
    { "(x+1)/2 = x²/3",
        { "Умножим обе части на 6: 3(x + 1) = 2x²", "Раскроем скобки: 3(x + 1) = 3x + 3",
            "3x + 3 = 2x²", "Перенесём все члены в левую часть, меняя их знаки: 3x + 3 − 2x² = 0",
            "Запишем члены в порядке убывания степеней: −2x² + 3x + 3 = 0" },
        ReducedKind::Quadratic, "−2x² + 3x + 3", "-2x^2+3x+3=0" },
    { "2·3x = x·x",
        { "Упростим: 2·3x = 6x", "Упростим: x·x = x²", "6x = x²",
            "Перенесём все члены в левую часть, меняя их знаки: 6x − x² = 0",
            "Запишем члены в порядке убывания степеней: −x² + 6x = 0" },
        ReducedKind::Quadratic, "−x² + 6x", "-x^2+6x=0" },
    { "x²/(2 + 1) = (1 + 2)x",
        { "Упростим: x²/(2 + 1) = x²/3", "Упростим: (1 + 2)x = 3x", "x²/3 = 3x",
            "Умножим обе части на 3: x² = 9x",
            "Перенесём все члены в левую часть, меняя их знаки: x² − 9x = 0" },
        ReducedKind::Quadratic, "x² − 9x", "x^2-9x=0" },
    { "3x + x² = 0", { "Запишем члены в порядке убывания степеней: x² + 3x = 0" },
        ReducedKind::Quadratic, "x² + 3x", "x^2+3x=0" },
    { "0 = 4 − x^2",
        { "Перенесём все члены в левую часть, меняя их знаки: −4 + x² = 0",
            "Запишем члены в порядке убывания степеней: x² − 4 = 0" },
        ReducedKind::Quadratic, "x² − 4", "x^2-4=0" },
    { "x² + 2x = x² + 4",
        { "Перенесём все члены в левую часть, меняя их знаки: x² + 2x − x² − 4 = 0",
            "Приведём подобные слагаемые: 2x − 4 = 0", "2x = 4", "x = 2", "Ответ: 2." },
        ReducedKind::Linear, "2x − 4", std::nullopt },
    { "x/3 = 1/2",
        { "Умножим обе части на 6: 2x = 3",
            "Перенесём все члены в левую часть, меняя их знаки: 2x − 3 = 0", "2x = 3", "x = 3/2",
            "Ответ: 3/2." },
        ReducedKind::Linear, "2x − 3", std::nullopt },
    { "(x+1)² = x² + 2x + 1",
        { "Раскроем скобки по формуле квадрата суммы: (x + 1)² = x² + 2x + 1",
            "x² + 2x + 1 = x² + 2x + 1",
            "Перенесём все члены в левую часть, меняя их знаки: x² + 2x + 1 − x² − 2x − 1 = 0",
            "Приведём подобные слагаемые: 0 = 0", "0 = 0 — верно при любом x",
            "Ответ: x — любое число." },
        ReducedKind::Identity, "0", std::nullopt },
    { "x² = x² + 1",
        { "Перенесём все члены в левую часть, меняя их знаки: x² − x² − 1 = 0",
            "Приведём подобные слагаемые: −1 = 0", "−1 = 0 — неверно при любом x",
            "Ответ: корней нет." },
        ReducedKind::Contradiction, "−1", std::nullopt },
    // Already in the standard form: no reduction lines at all.
    { "2x^2-7x+9=0", {}, ReducedKind::Quadratic, "2x² − 7x + 9", "2x^2-7x+9=0" },
    { "0,5x² − 1,5x + 1 = 0", {}, ReducedKind::Quadratic, "0,5x² − 1,5x + 1", "0,5x^2-1,5x+1=0" },
    { "0,5x² − 1,5x = 0", {}, ReducedKind::Quadratic, "0,5x² − 1,5x", "0,5x^2-1,5x=0" },
    { "-x^2 + 0x + 5 = 0", {}, ReducedKind::Quadratic, "−x² + 5", "-x^2+5=0" },
    { "25x^2 = 0", {}, ReducedKind::Quadratic, "25x²", "25x^2=0" },
    // Shorter than the seven characters the window's reader wants.
    { "2x^2 = 0", {}, ReducedKind::Quadratic, "2x²", std::nullopt },
    { "5x + 6 = 0", { "5x = −6", "x = −6/5", "Ответ: −6/5." }, ReducedKind::Linear, "5x + 6",
        std::nullopt },
};

TEST(Reduction, WorkedExamples)
{
    for (const Worked& worked : kWorked) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(worked.text);
        const Reduction reduction = ReductionOf(worked.text);
        EXPECT_EQ(Lines(reduction), worked.lines);
        EXPECT_EQ(reduction.kind, worked.kind);
        // The decimals flag comes from the reduction itself: "0,5x² − 1,5x + 1 = 0" has to keep
        // its decimals and not turn into x²/2 − 3x/2 + 1.
        EXPECT_EQ(WritePolynomial(reduction.standard, reduction.decimals, ","), worked.standard);
        EXPECT_EQ(MainWindowText(reduction), worked.window);
    }
}

// The window's own reader takes every text offered for it, with the standard form's values.
TEST(Reduction, MainWindowReadsItsText)
{
    for (const Worked& worked : kWorked) {
        if (!worked.window)
            continue;
        SCOPED_TRACE(worked.text);
        const Reduction reduction = ReductionOf(worked.text);
        Coefficients read;
        // Stops the test on a refused text, because the coefficients compared below would not have
        // been read.
        ASSERT_TRUE(ReadEquation(*worked.window, read));
        // The comparison is exact, without a tolerance. It suits the table because its window
        // texts hold whole numbers and halves, which a double represents exactly; a coefficient
        // such as 0,1 could differ in the last bit, as GMP's get_d truncates.
        EXPECT_EQ(read.a, reduction.standard.Coefficient(2).get_d());
        EXPECT_EQ(read.b, reduction.standard.Coefficient(1).get_d());
        EXPECT_EQ(read.c, reduction.standard.Coefficient(0).get_d());
    }
}

TEST(Reduction, MainWindowTextFitsItsLength)
{
    // 1000…0x² = 1 comes to "1000…0x^2-1=0", 7 characters more than the number.
    const auto text = [](std::size_t digits) {
        // Needs at least one digit, since front() on an empty string is undefined. Three digits
        // give 100.
        std::string equation(digits, '0');
        equation.front() = '1';
        return MainWindowText(ReductionOf(equation + "x² = 1"));
    };
    // The longest text that is still offered: 248 digits and the 7 characters of "x^2-1=0" make
    // 255. One digit more makes 256, and the result is empty.
    EXPECT_EQ(text(248)->size(), 255u);
    EXPECT_EQ(text(249), std::nullopt);
    // The window text is built from the reduced equation, not the typed one: multiplying by 3
    // gives 3x² = 1, so no fraction reaches the window.
    EXPECT_EQ(MainWindowText(ReductionOf("x² = 1/3")), "3x^2-1=0");
    EXPECT_EQ(MainWindowText(ReductionOf("x² = x + 1/3")), "3x^2-3x-1=0");
}

// The steps are values a test builds by hand.
TEST(Reduction, StepsAreValues)
{
    const Reduction reduction = ReductionOf("(x − 3)(x + 3) = 7");
    // Asserted before the steps are indexed: opening the brackets, moving to the left, collecting.
    ASSERT_EQ(reduction.steps.size(), 3u);
    const auto& open = std::get<OpenBrackets>(reduction.steps[0]);
    ASSERT_EQ(open.expansions.size(), 1u);
    const Expansion& expansion = open.expansions[0];
    EXPECT_EQ(expansion.formula, Formula::DifferenceOfSquares);
    // Coefficients are listed from the constant term upwards, so { -9, 0, 1 } is x² − 9.
    const Polynomial squares = Polynomial::FromCoefficients({ -9, 0, 1 });
    EXPECT_EQ(expansion.byFormula, squares);
    // No number stands in front of the brackets, so the factor is 1 and the result equals what the
    // formula gave.
    EXPECT_EQ(expansion.factor, 1);
    EXPECT_EQ(expansion.result, squares);
    // Sides holds the left terms, then the right ones, each as a coefficient and a power: x² − 9
    // and 7. Unlike a Polynomial, such a list keeps its terms in written order and may repeat a
    // power.
    EXPECT_EQ(open.result, (Sides { { { 1, 2 }, { -9, 0 } }, { { 7, 0 } } }));
    // The 7 crosses over as −7 and stays apart from −9; joining them into −16 is left to the next
    // step.
    EXPECT_EQ(std::get<MoveToLeft>(reduction.steps[1]).result,
        (std::vector<Monomial> { { 1, 2 }, { -9, 0 }, { -7, 0 } }));
    const auto& collect = std::get<CollectLikeTerms>(reduction.steps[2]);
    EXPECT_TRUE(collect.likeTerms);
    EXPECT_EQ(collect.result, Polynomial::FromCoefficients({ -16, 0, 1 }));
    // Stays 1 because neither side was multiplied; in the example with fractions below it is 6,
    // the same as the multiplier.
    EXPECT_EQ(reduction.scale, 1);

    const Reduction fractions = ReductionOf("x²/2 − x/3 = 1/6");
    const auto& multiply = std::get<MultiplyBothSides>(fractions.steps[0]);
    // The least common denominator of 1/2, 1/3 and 1/6 is 6, which turns the coefficients into 3,
    // −2 and 1.
    EXPECT_EQ(multiply.factor, 6);
    EXPECT_EQ(multiply.result, (Sides { { { 3, 2 }, { -2, 1 } }, { { 1, 0 } } }));
    EXPECT_EQ(fractions.scale, 6);

    // Hand-built values write as the notebook writes them.
    Reduction handmade;
    // These two steps don't follow from each other, as x²/2 becomes x². The writer puts down each
    // stored result without recalculating it, and a zero monomial in a list is written as "+ 0"
    // instead of being dropped.
    handmade.steps.emplace_back(MoveToLeft { { { mpq_class(1, 2), 2 }, { -1, 1 }, { 0, 0 } } });
    handmade.steps.emplace_back(CollectLikeTerms { Polynomial::FromCoefficients({ 0, -1, 1 }) });
    EXPECT_EQ(ReductionLines(handmade, ","),
        (std::vector<std::string> {
            "Перенесём все члены в левую часть, меняя их знаки: x²/2 − x + 0 = 0",
            "Приведём подобные слагаемые: x² − x = 0" }));
}

// Above the second degree the reduction only brings the equation to its standard form: the
// methods decide whether it is solved.
TEST(Reduction, LeavesHigherDegreesToTheMethods)
{
    for (const std::string text : { "(x + 1)³ = 0", "x³ = 1", "x⁴ − 5x³ + 4 = 0", "x^5 = x" }) {
        SCOPED_TRACE(text);
        // Calls the reader directly, because the refusal has to be checked too: a high degree must
        // still give a reduction and an empty refusal.
        const SchoolEquation school = ReadSchoolReduction(text);
        ASSERT_TRUE(school.reduction);
        EXPECT_EQ(school.reduction->kind, ReducedKind::HigherDegree);
        EXPECT_EQ(school.refusal, "");
    }
    // The position counts from 1 and includes spaces, so the bracket in "x = (" is the fifth
    // character.
    EXPECT_EQ(
        ReadSchoolReduction("x = (").refusal, "после «(» не хватает числа или x (5-й символ)");
}

// The header's examples, and the separator is the caller's: an odd one shows it.
TEST(ReductionNotebook, HeaderExamples)
{
    // Completes the side to an equation, reads it and writes its left side back without reducing
    // it. The result of the reading is dereferenced unchecked, so each side given here must be
    // readable.
    const auto expression = [](const std::string& side, std::string_view separator) {
        return WriteExpression(ReadSchoolEquation(side + " = 0").equation->left, separator);
    };
    EXPECT_EQ(expression("(2x+1)^2", ","), "(2x + 1)²");
    EXPECT_EQ(expression("x*(x-5)", ","), "x(x − 5)");
    EXPECT_EQ(expression("0.5*3x/2", ","), "0,5·3x/2");
    // The typed comma gives way to the caller's separator, the hyphen becomes the long minus, and
    // the brackets round a lone x are kept.
    EXPECT_EQ(expression("-(x)·−2,5", "?"), "−(x)·−2?5");
    // An x typed after a bracket with x in it moves to the front, while the purely numeric bracket
    // in "(1+2)x" keeps its place. In "x*x²*2" nothing is moved or multiplied together.
    EXPECT_EQ(expression("(x+4)x", ","), "x(x + 4)");
    EXPECT_EQ(expression("(x+1)(x-1)x", ","), "x(x + 1)(x − 1)");
    EXPECT_EQ(expression("(1+2)x", ","), "(1 + 2)x");
    EXPECT_EQ(expression("x*x²*2", ","), "x·x²·2");

    EXPECT_EQ(WritePolynomial(Polynomial::FromCoefficients({ -16, 0, 1 }), false, ","), "x² − 16");
    // A positive term is put first so that the text need not open with a minus: −x + 3 becomes "3
    // − x". With no positive term, as in −x − 3, the descending order stays.
    EXPECT_EQ(WritePositiveFirst(Polynomial::FromCoefficients({ 3, -1 }), false, ","), "3 − x");
    EXPECT_EQ(WritePositiveFirst(Polynomial::FromCoefficients({ 1, 0, -1 }), false, ","), "1 − x²");
    EXPECT_EQ(WritePositiveFirst(Polynomial::FromCoefficients({ -3, -1 }), false, ","), "−x − 3");
    EXPECT_EQ(
        WritePositiveFirst(Polynomial::FromCoefficients({ 1, -2, 1 }), false, ","), "x² − 2x + 1");
    // A numerator of 1 is left out in front of a power, giving "x²/2", but a constant keeps it, as
    // in "1/6".
    EXPECT_EQ(WritePolynomial(Polynomial::FromCoefficients(
                                  { mpq_class(-1, 6), mpq_class(-1, 3), mpq_class(1, 2) }),
                  false, ","),
        "x²/2 − x/3 − 1/6");
    EXPECT_EQ(
        WritePolynomial(
            Polynomial::FromCoefficients({ mpq_class(1, 2), 0, mpq_class(-3, 2) }), true, ","),
        "−1,5x² + 0,5");
    // Decimals are chosen for each coefficient: −2/5 ends as −0.4, but 1/3 has no finite decimal
    // and stays a fraction even with the flag set.
    EXPECT_EQ(WritePolynomial(
                  Polynomial::FromCoefficients({ mpq_class(1, 3), mpq_class(-2, 5) }), true, "?"),
        "−0?4x + 1/3");
    EXPECT_EQ(
        WritePolynomial(Polynomial::FromCoefficients({ mpq_class(1, 1000) }), true, ","), "0,001");
    // A polynomial without terms still writes "0", so an equation line never has an empty side.
    EXPECT_EQ(WritePolynomial({}, false, ","), "0");

    EXPECT_EQ(Lines(ReductionOf("0,5x = 1,5"), "?"),
        (std::vector<std::string> { "Умножим обе части на 2: x = 3",
            "Перенесём все члены в левую часть, меняя их знаки: x − 3 = 0", "x = 3",
            "Ответ: 3." }));
    // Typed in decimals, the root is written as one too.
    EXPECT_EQ(Lines(ReductionOf("0,2x = 0,1"), "?"),
        (std::vector<std::string> { "Умножим обе части на 10: 2x = 1",
            "Перенесём все члены в левую часть, меняя их знаки: 2x − 1 = 0", "2x = 1", "x = 0?5",
            "Ответ: 0?5." }));
    // The typed division x/5 makes the answer a fraction, although 0,1 was a decimal; both sides
    // times 10 give 2x = 1. Compare 0,2x = 0,1 above, with the same root in decimals.
    EXPECT_EQ(Lines(ReductionOf("x/5 = 0,1")).back(), "Ответ: 1/2.");
    // Brackets are opened before the decimals are cleared, so the products appear as decimals: 0.5
    // · 0.1 = 0.05.
    EXPECT_EQ(Lines(ReductionOf("0,5(x + 0,1) = 1"), "?")[0],
        "Раскроем скобки: 0?5(x + 0?1) = 0?5x + 0?05");
}

} // namespace
