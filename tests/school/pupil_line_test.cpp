/*
 * Checks how one line of a pupil's solution is sorted into a kind and what is taken from it:
 * chains of equal numbers, equations, excluded values, a substitution or an answer. SurdText,
 * ChainText and Chains flatten the exact values into short strings, so that a table row can state
 * a whole reading. Separate tests cover the domain, substitution and answer lines and the refusals
 * with their places. The last test feeds the lines SolveSchoolSteps writes back into ReadPupilLine
 * and demands that they be readable, apart from one form it skips.
 */
#include "reading/pupil_line.h"
#include "school_steps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace quadratic;

// Writes the stored parts, not school notation: a decimal shows as a reduced fraction (8,14 is
// 407/50), and the plus stays before a negative factor, as in "9/2+-1/2√53". Expected strings in
// the tables must follow this form.
std::string SurdText(const Surd& value)
{
    std::string text = value.rational.get_str();
    if (value.factor != 0)
        text.append("+")
            .append(value.factor.get_str())
            .append("√")
            .append(value.radicand.get_str());
    return text;
}

// A chain's numbers, "≈" before an approximate one; the values of ± joined by "|".
std::string ChainText(const NamedChain& chain)
{
    // The name may be empty: the check line "1² − 2·1 + 1 = 1 − 2 + 1 = 0" names nothing, so its
    // text starts with " = ".
    std::string text = chain.name;
    for (const WrittenValue& link : chain.links) {
        text.append(link.approximate ? " ≈ " : " = ");
        // A link written with ± holds two values, the plus one first: "x = ±4" becomes "x = 4|-4".
        for (std::size_t i = 0; i < link.values.size(); ++i)
            text.append(i > 0 ? "|" : "").append(SurdText(link.values[i]));
    }
    return text;
}

// Keeps the order of the line, so "a = 1, b = −9, c = 7" must give its three chains in that order.
std::vector<std::string> Chains(const PupilLine& line)
{
    std::vector<std::string> chains;
    for (const NamedChain& chain : line.chains)
        chains.push_back(ChainText(chain));
    return chains;
}

// What each line of a notebook or a keyboard claims, the notebook's own notations first.
TEST(PupilLine, ReadsWhatEachLineClaims)
{
    // Only links that come to numbers are expected in a chain. In "D = b² − 4ac = (−9)² − 4·1·7 =
    // 81 − 28 = 53" the formula in letters drops out and the other three links are 53 each. Names
    // come back in one spelling, x1 and x_1 both as x₁. An unknown alone against a number is a
    // root, but "x = 2x − 1" is an equation, and sums, products and the vertex count as values.
    const struct {
        std::string line;
        LineKind kind;
        std::vector<std::string> chains;
    } cases[] = {
        { "Решение:", LineKind::Comment, {} },
        { "Проверка по теореме Виета:", LineKind::Comment, {} },
        { "D > 0: два корня", LineKind::Comment, {} },
        { "Умножим обе части на 2", LineKind::Comment, {} },
        { "x = 3 не удовлетворяет ОДЗ: знаменатель x − 3 обращается в нуль", LineKind::Comment,
            {} },
        { "", LineKind::Comment, {} },
        { "x² − 5x + 6 = 0", LineKind::Equation, {} },
        { "x^2-5x+6=0", LineKind::Equation, {} },
        { "Умножим обе части на 6: 3x² − 2x = 1", LineKind::Equation, {} },
        { "x = 2x − 1", LineKind::Equation, {} },
        { "x = 0 или x − 5 = 0", LineKind::Alternatives, {} },
        { "a = 1, b = −9, c = 7", LineKind::Values, { "a = 1", "b = -9", "c = 7" } },
        { "a=1; b=-9; c=7", LineKind::Values, { "a = 1", "b = -9", "c = 7" } },
        { "D = b² − 4ac = (−9)² − 4·1·7 = 81 − 28 = 53", LineKind::Values, { "D = 53 = 53 = 53" } },
        { "D = 53 > 0", LineKind::Values, { "D = 53" } },
        { "D1 = k^2 - ac = 4 + 68 = 72", LineKind::Values, { "D₁ = 72 = 72" } },
        { "k = b/2 = −3", LineKind::Values, { "k = -3" } },
        { "x₁ = 4, x₂ = −4", LineKind::Roots, { "x₁ = 4", "x₂ = -4" } },
        { "x1=4, x2=-4", LineKind::Roots, { "x₁ = 4", "x₂ = -4" } },
        { "x_1 = 2,5", LineKind::Roots, { "x₁ = 5/2" } },
        { "x = ±4", LineKind::Roots, { "x = 4|-4" } },
        { "x = +-4", LineKind::Roots, { "x = 4|-4" } },
        { "x₁,₂ = (9 ± √53)/2", LineKind::Roots, { "x₁,₂ = 9/2+1/2√53|9/2+-1/2√53" } },
        { "x1,2 = (9+-sqrt53)/2", LineKind::Roots, { "x₁,₂ = 9/2+1/2√53|9/2+-1/2√53" } },
        { "x₁ = (9 + √53)/2 ≈ 8,14", LineKind::Roots, { "x₁ = 9/2+1/2√53 ≈ 407/50" } },
        { "x₁,₂ = (−b ± √D)/(2a) = (1 ± 3)/2", LineKind::Roots, { "x₁,₂ = 2|-1" } },
        { "х = 3", LineKind::Roots, { "x = 3" } },
        { "t₁ = 4, t₂ = 1", LineKind::Roots, { "t₁ = 4", "t₂ = 1" } },
        { "x₁ + x₂ = 3 + 2 = 5 = −b/a ✓", LineKind::Values, { "x₁ + x₂ = 5 = 5" } },
        { "x1*x2 = 6", LineKind::Values, { "x₁·x₂ = 6" } },
        { "Вершина параболы: x₀ = −b/(2a) = 2,5; y₀ = 2,5² − 5·2,5 + 6 = −0,25", LineKind::Values,
            { "x₀ = 5/2", "y₀ = -1/4 = -1/4" } },
        { "Полное квадратное уравнение: a ≠ 0, b ≠ 0, c ≠ 0", LineKind::Comment, {} },
        { "(Для знающих комплексные числа: x₁,₂ = ±2i.)", LineKind::Comment, {} },
        { "D = 0: один корень", LineKind::Values, { "D = 0" } },
        { "Проверка: 1² − 2·1 + 1 = 1 − 2 + 1 = 0 ✓", LineKind::Values, { " = 0 = 0 = 0" } },
        { "x = −3 удовлетворяет ОДЗ", LineKind::Comment, {} },
    };
    for (const auto& [line, kind, chains] : cases) {
        SCOPED_TRACE(line);
        const PupilLine read = ReadPupilLine(line);
        // Prints the refusal when the kind is wrong, which tells why a line ended up unread.
        EXPECT_EQ(read.kind, kind) << read.refusal;
        EXPECT_EQ(Chains(read), chains);
    }
    // The table compares kinds and chains only, so the two equations joined by "или" are counted
    // here.
    EXPECT_EQ(ReadPupilLine("x = 0 или x − 5 = 0").equations.size(), 2u);
}

TEST(PupilLine, ReadsTheDomainTheSubstitutionAndTheAnswer)
{
    // Compares the rational part alone, so a root in an excluded value would go unnoticed; use it
    // for rational points only.
    const auto excluded = [](const std::string& line) {
        std::vector<std::string> values;
        for (const Surd& value : ReadPupilLine(line).excluded)
            values.push_back(value.rational.get_str());
        return values;
    };
    EXPECT_EQ(ReadPupilLine("ОДЗ: x ≠ 3, x ≠ −1").kind, LineKind::Domain);
    EXPECT_EQ(excluded("ОДЗ: x ≠ 3, x ≠ −1"), (std::vector<std::string> { "3", "-1" }));
    // The condition x − 3 ≠ 0 is solved to 3, and the repeated point is kept: two conditions give
    // two entries, with no merging of duplicates.
    EXPECT_EQ(excluded("ОДЗ: x − 3 ≠ 0, x ≠ 3"), (std::vector<std::string> { "3", "3" }));
    EXPECT_EQ(excluded("ОДЗ: x != 0"), (std::vector<std::string> { "0" }));
    EXPECT_EQ(excluded("ОДЗ: x ≠ ±2"), (std::vector<std::string> { "2", "-2" }));

    const PupilLine substitution = ReadPupilLine("Пусть x² = t, t ≥ 0");
    EXPECT_EQ(substitution.kind, LineKind::Substitution);
    // The text after "Пусть" is kept as written, with the condition on t.
    EXPECT_EQ(substitution.substitution, "x² = t, t ≥ 0");

    const auto answer = [](const std::string& line) {
        const PupilLine read = ReadPupilLine(line);
        // EXPECT rather than ASSERT, because GoogleTest's fatal checks work only in functions
        // returning void and this lambda returns the values.
        EXPECT_EQ(read.kind, LineKind::Answer) << line;
        std::vector<std::string> values;
        // Flattens the answer to one string per value, so "±4" gives two entries, and marks each
        // value of an approximate entry with "≈".
        for (const WrittenValue& value : read.answerValues)
            for (const Surd& each : value.values)
                values.push_back(std::string(value.approximate ? "≈" : "").append(SurdText(each)));
        return values;
    };
    using Values = std::vector<std::string>;
    EXPECT_EQ(answer("Ответ: −2; 3."), (Values { "-2", "3" }));
    // The comma here is a decimal one and the semicolon parts the roots; in the next line, between
    // named roots, the comma parts them.
    EXPECT_EQ(answer("Ответ: 0,5; 2"), (Values { "1/2", "2" }));
    EXPECT_EQ(answer("Ответ: x₁ = 2, x₂ = 3"), (Values { "2", "3" }));
    // The heading is also recognised with a small letter.
    EXPECT_EQ(answer("ответ: x1=2, x2=3"), (Values { "2", "3" }));
    // An approximation after an exact value adds no entry of its own. Where only approximations
    // are given, as in the next check, they are the answer: 0,86 is read as 86/100 = 43/50.
    EXPECT_EQ(answer("Ответ: (9 − √53)/2 ≈ 0,86; (9 + √53)/2 ≈ 8,14."),
        (Values { "9/2+-1/2√53", "9/2+1/2√53" }));
    EXPECT_EQ(answer("Ответ: ≈ 0,86; ≈ 8,14"), (Values { "≈43/50", "≈407/50" }));
    EXPECT_EQ(answer("Ответ: ±4"), (Values { "4", "-4" }));
    // "No roots" is accepted in either word order, with or without the full stop.
    EXPECT_EQ(ReadPupilLine("Ответ: корней нет.").answer, AnswerKind::NoRoots);
    EXPECT_EQ(ReadPupilLine("Ответ: нет корней").answer, AnswerKind::NoRoots);
    EXPECT_EQ(ReadPupilLine("Ответ: x — любое число.").answer, AnswerKind::EveryNumber);
}

// A line that cannot be read says what and where, counted in the line as typed.
TEST(PupilLine, UnreadLineSaysWhatAndWhere)
{
    // Leading spaces count towards the place: in "  x₁ = √(−4)" the root is the 8th character. One
    // bad link makes the whole line unread, even when the links before it are sound, as in "D = 25
    // − 24 = 1/0".
    const struct {
        std::string line;
        std::string refusal;
    } cases[] = {
        { "x = 2 +", "не хватает числа (8-й символ)" },
        { "  x₁ = √(−4)", "под корнем отрицательное число (8-й символ)" },
        { "D = 25 − 24 = 1/0", "деление на нуль (16-й символ)" },
        { "x^2 + 3# = 0", "непонятный знак «#» (8-й символ)" },
        { "Ответ: 2; 3 +", "не хватает числа (14-й символ)" },
        { "ОДЗ: x ≠ (", "не хватает числа (11-й символ)" },
    };
    for (const auto& [line, refusal] : cases) {
        SCOPED_TRACE(line);
        const PupilLine read = ReadPupilLine(line);
        EXPECT_EQ(read.kind, LineKind::Unread);
        EXPECT_EQ(read.refusal, refusal);
    }
}

// Every line «Ход решения» writes is one a pupil may copy: none of them is unread.
TEST(PupilLine, ReadsEveryLineTheNotebookWrites)
{
    // The tasks are picked to bring out different lines: a negative discriminant, a missing term,
    // a double root, brackets, fractions with a domain, a common factor and substitutions. A new
    // kind of line in the notebook is covered only once a task here produces it.
    for (const char* task : { "x^2-9x+7=0", "x^2-5x+6=0", "2x^2-7x+9=0", "x^2-4x-68=0",
             "6x^2+x-2=0", "x^2-72=0", "x^2+4=0", "x^2-4x=0", "-0,5x^2+2x=0", "x^2-2x+1=0",
             "(x − 3)(x + 3) = 7", "x²/2 − x/3 = 1/6", "x^2/(x-3)=9/(x-3)", "1/x+1/(x+2)=3/4",
             "x^4-5x^2+4=0", "x^3-4x=0", "x^3-6x^2+11x-6=0", "(x^2+x)^2-8(x^2+x)+12=0" }) {
        SCOPED_TRACE(task);
        // The loop refers into a temporary, which lives until the loop ends because lines is
        // reached through plain members. Behind a function returning a reference it could be
        // destroyed before the first pass.
        for (const std::string& line : SolveSchoolSteps(task, 2, ",").steps.lines) {
            // A polynomial with √ in its coefficients, the factored form of irrational roots,
            // is not read yet: the school reader takes rational coefficients only.
            if (line.find("√") != line.npos && line.find(")(") != line.npos)
                continue;
            const PupilLine read = ReadPupilLine(line);
            // Asks only that the line be readable; a line sorted into the wrong kind or read with
            // wrong numbers would still pass here, and is left to the tables above.
            EXPECT_NE(read.kind, LineKind::Unread) << line << ": " << read.refusal;
        }
    }
}

} // namespace
