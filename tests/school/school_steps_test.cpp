#include "reading/school_reader.h"
#include "school_steps.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quadratic;
using Strings = std::vector<std::string>;

struct Homework {
    std::string text;
    Strings reduction;
    Rational a, b, c;
    std::string windowText;
    std::string answer;
};

// The homework the steps were asked for, worked by hand from the printed equation to «Ответ».
const Homework kHomework[] = {
    { "5x² = 3x + 2", { "Перенесём все члены в левую часть, меняя их знаки: 5x² − 3x − 2 = 0" }, 5,
        -3, -2, "5x^2-3x-2=0", "Ответ: −0,4; 1." },
    { "(x − 3)(x + 3) = 7",
        { "Раскроем скобки по формуле разности квадратов: (x − 3)(x + 3) = x² − 9", "x² − 9 = 7",
            "Перенесём все члены в левую часть, меняя их знаки: x² − 9 − 7 = 0",
            "Приведём подобные слагаемые: x² − 16 = 0" },
        1, 0, -16, "x^2-16=0", "Ответ: −4; 4." },
    { "x(x − 5) = 2x − 6",
        { "Раскроем скобки: x(x − 5) = x² − 5x", "x² − 5x = 2x − 6",
            "Перенесём все члены в левую часть, меняя их знаки: x² − 5x − 2x + 6 = 0",
            "Приведём подобные слагаемые: x² − 7x + 6 = 0" },
        1, -7, 6, "x^2-7x+6=0", "Ответ: 1; 6." },
    { "(2x + 1)² − 3 = 4x",
        { "Раскроем скобки по формуле квадрата суммы: (2x + 1)² = 4x² + 4x + 1",
            "4x² + 4x + 1 − 3 = 4x",
            "Перенесём все члены в левую часть, меняя их знаки: 4x² + 4x + 1 − 3 − 4x = 0",
            "Приведём подобные слагаемые: 4x² − 2 = 0" },
        4, 0, -2, "4x^2-2=0", "Ответ: −√2/2 ≈ −0,71; √2/2 ≈ 0,71." },
    { "x²/2 − x/3 = 1/6",
        { "Умножим обе части на 6: 3x² − 2x = 1",
            "Перенесём все члены в левую часть, меняя их знаки: 3x² − 2x − 1 = 0" },
        3, -2, -1, "3x^2-2x-1=0", "Ответ: −1/3; 1." },
    { "0,2x² = 0,8",
        { "Умножим обе части на 5: x² = 4",
            "Перенесём все члены в левую часть, меняя их знаки: x² − 4 = 0" },
        1, 0, -4, "x^2-4=0", "Ответ: −2; 2." },
};

TEST(SchoolSteps, SolvesTheHomeworkFromThePrintedEquation)
{
    for (const Homework& work : kHomework) {
        SCOPED_TRACE(work.text);
        const SchoolSteps school = SolveSchoolSteps(work.text, 2, ",");
        EXPECT_EQ(school.kind, SchoolKind::Quadratic);
        EXPECT_FALSE(school.windowReads);
        ASSERT_TRUE(school.reduction);
        EXPECT_EQ(school.reduction->lines, work.reduction);
        EXPECT_EQ(school.reduction->a, work.a);
        EXPECT_EQ(school.reduction->b, work.b);
        EXPECT_EQ(school.reduction->c, work.c);
        EXPECT_EQ(school.windowText, work.windowText);
        EXPECT_TRUE(school.graph);

        // The reduction first, then how the window takes the standard form, then the solution
        // without the standard form again, «Ответ» last.
        const Strings& lines = school.steps.lines;
        ASSERT_GT(lines.size(), work.reduction.size() + 2);
        EXPECT_EQ(
            Strings(lines.begin(), lines.begin() + std::ssize(work.reduction)), work.reduction);
        EXPECT_EQ(lines[work.reduction.size()],
            "В главном окне это уравнение набирается так: " + work.windowText);
        EXPECT_TRUE(
            lines[work.reduction.size() + 1].find("квадратное уравнение") != std::string::npos)
            << lines[work.reduction.size() + 1];
        EXPECT_EQ(lines.back(), work.answer);
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("Окно"), std::string::npos) << line;

        // The solution is the one of the standard form as typed into the window, but for the
        // window's own notes and the standard form written first.
        const SolutionSteps typed = SolveSteps(work.windowText, 2, ",");
        EXPECT_EQ(school.steps.roots, typed.roots);
        EXPECT_EQ(school.steps.caption, typed.caption);
        EXPECT_EQ(school.steps.parabola.roots, typed.parabola.roots);
        EXPECT_EQ(lines.back(), typed.lines.back());
    }
}

// The lines a teacher looks for on the way to the standard form, in order, and the lines
// that would be marked down.
TEST(SchoolSteps, ReducesAsATeacherMarksIt)
{
    const struct {
        std::string text;
        Strings lines;
        Strings absent;
    } cases[] = {
        // The minus in front of a bracket changes every sign: that is the step.
        { "x² − (x − 3) = 5", { "Раскроем скобки: −(x − 3) = −x + 3", "x² − x + 3 = 5" },
            { "Раскроем скобки: (x − 3)" } },
        { "2/(x−2) − 1/x = 1",
            { "Умножим обе части на общий знаменатель x(x − 2): 2x − (x − 2) = x(x − 2)",
                "Раскроем скобки: −(x − 2) = −x + 2" },
            { "Раскроем скобки: (x − 2)" } },
        { "x² + (3 − x) = 5", { "Раскроем скобки: (3 − x) = 3 − x" }, { "= −x + 3" } },
        // Typed denominators go first, before a bracket is opened.
        { "(x+1)/2 = x/3 + x²",
            { "Умножим обе части на 6: 3(x + 1) = 2x + 6x²", "Раскроем скобки: 3(x + 1) = 3x + 3",
                "3x + 3 = 2x + 6x²" },
            { "(x + 1)/2 = x/2" } },
        { "(3x + 3)/9 = x²", { "Умножим обе части на 9: 3x + 3 = 9x²" }, { "x/3 + 1/3" } },
        { "(x − 1)/3 + (x + 1)/2 = x²", { "Умножим обе части на 6: 2(x − 1) + 3(x + 1) = 6x²" },
            {} },
        // A bracket times itself is its square, opened by the formula.
        { "(x+2)(x+2) = 1",
            { "Раскроем скобки по формуле квадрата суммы: (x + 2)(x + 2) = (x + 2)² = x² + 4x + "
              "4" },
            {} },
        { "x² − 3(x − 1)(x − 1) = 1",
            { "Раскроем скобки по формуле квадрата разности: −3(x − 1)(x − 1) = −3(x − 1)² = "
              "−3(x² − 2x + 1) = −3x² + 6x − 3" },
            {} },
        { "(x + 4)x = 5", { "Раскроем скобки: x(x + 4) = x² + 4x" }, { "(x + 4)x" } },
        // Typed as the incomplete equation is solved: no round trip through the standard form.
        { "x^2 = 0,25", { "x² = 0,25", "x = ±√0,25 = ±0,5", "Ответ: −0,5; 0,5." },
            { "4x² = 1", "Перенесём", "Умножим" } },
        { "x² = −4", { "x² = −4", "Квадрат числа не бывает отрицательным: корней нет" },
            { "Перенесём", "x² + 4 = 0" } },
        { "2x² = 8", { "2x² = 8", "x² = 4" }, { "Перенесём", "2x² − 8 = 0" } },
        // A task copied with its full stop.
        { "x^2-4=0.", { "x² − 4 = 0", "Ответ: −2; 2." }, {} },
    };
    for (const auto& [text, expected, absent] : cases) {
        SCOPED_TRACE(text);
        const SchoolSteps school = SolveSchoolSteps(text, 2, ",");
        const Strings& lines = school.steps.lines;
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        auto at = lines.begin();
        for (const std::string& line : expected) {
            at = std::find(at, lines.end(), line);
            EXPECT_NE(at, lines.end()) << "missing or out of order: " << line << "\n" << all;
        }
        for (const std::string& part : absent)
            EXPECT_EQ(all.find(part), std::string::npos) << part << "\n" << all;
        // No line is written twice in a row.
        EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << all;
    }
    // The typed form is the first line, written once.
    const Strings square = SolveSchoolSteps("x² = −4", 2, ",").steps.lines;
    ASSERT_FALSE(square.empty());
    EXPECT_EQ(square.front(), "x² = −4");
    EXPECT_EQ(std::count(square.begin(), square.end(), "x² = −4"), 1);
}

TEST(SchoolSteps, GivesWhatIsNotQuadraticItsHonestAnswer)
{
    struct Case {
        std::string text;
        SchoolKind kind;
        std::string answer;
        bool graph;
    };
    const Case cases[] = {
        { "x² + 2x = x² + 4", SchoolKind::Linear, "Ответ: 2.", true },
        { "(x + 1)² = x² + 2x + 1", SchoolKind::Identity, "Ответ: x — любое число.", false },
        { "x² = x² + 1", SchoolKind::Contradiction, "Ответ: корней нет.", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SchoolSteps school = SolveSchoolSteps(c.text, 2, ",");
        EXPECT_EQ(school.kind, c.kind);
        EXPECT_EQ(school.steps.lines.back(), c.answer);
        EXPECT_EQ(school.graph, c.graph);
        // The window solves quadratic equations only.
        EXPECT_FALSE(school.windowText);
    }
    // The graph of a linear equation is its line, crossing the axis at the root.
    const SchoolSteps linear = SolveSchoolSteps("x² + 2x = x² + 4", 2, ",");
    EXPECT_EQ(linear.steps.caption, "y = 2x − 4");
    EXPECT_EQ(linear.steps.parabola.a, 0);
    EXPECT_EQ(linear.steps.parabola.roots, std::vector<long double> { 2 });
}

// The graph is drawn in the equation's own letter: its axis, and the caption.
TEST(SchoolSteps, GraphIsInTheUnknownsLetter)
{
    const struct {
        const char* text;
        const char* caption;
        const char* letter;
        const char* valueName;
    } cases[] = {
        { "x^2-4=0", "y = x² − 4", "x", "y" },
        { "t^2-4=0", "y = t² − 4", "t", "y" },
        { "y^2=9", "f(y) = y² − 9", "y", "f(y)" },
        { "1/a+1/(a+2)=3/4", "y = 1/a + 1/(a + 2) − 3/4", "a", "y" },
        { "z^4-5z^2+4=0", "y = z⁴ − 5z² + 4", "z", "y" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SchoolSteps school = SolveSchoolSteps(c.text, 2, ",");
        ASSERT_TRUE(school.graph);
        EXPECT_EQ(school.steps.caption, c.caption);
        EXPECT_EQ(school.steps.parabola.letter, c.letter);
        EXPECT_EQ(school.steps.parabola.valueName, c.valueName);
    }
    // The asymptotes too.
    const Parabola fraction = SolveSchoolSteps("1/a+1/(a+2)=3/4", 2, ",").steps.parabola;
    ASSERT_EQ(fraction.holes.size(), 2u);
    EXPECT_EQ(fraction.holes[0].label, "a = −2");
    EXPECT_EQ(fraction.holes[1].label, "a = 0");
}

TEST(SchoolSteps, StandardFormTypedOtherwiseThanTheWindowReadsIsWrittenFirst)
{
    const SchoolSteps school = SolveSchoolSteps("x² − 16 = 0", 0, ",");
    ASSERT_TRUE(school.reduction);
    EXPECT_TRUE(school.reduction->lines.empty());
    ASSERT_GE(school.steps.lines.size(), 3u);
    EXPECT_EQ(school.steps.lines[0], "x² − 16 = 0");
    EXPECT_EQ(school.steps.lines[1], "В главном окне это уравнение набирается так: x^2-16=0");
    EXPECT_EQ(school.steps.lines[2], "Неполное квадратное уравнение: b = 0");
    // Nor is a linear equation written twice where it is its own first step.
    EXPECT_EQ(SolveSchoolSteps("x = 0", 0, ",").steps.lines, Strings({ "x = 0", "Ответ: 0." }));
    EXPECT_EQ(SolveSchoolSteps("2x − 4 = 0", 0, ",").steps.lines,
        Strings({ "2x − 4 = 0", "2x = 4", "x = 2", "Ответ: 2." }));
}

TEST(SchoolSteps, TextTheWindowReadsKeepsTheWindowsSteps)
{
    for (const char* text : { "x^2-9x+7=0", "x^2+0,2x+0,01=0", "0x^2+2x-4=0", "-x^2+4=0" }) {
        SCOPED_TRACE(text);
        const SchoolSteps school = SolveSchoolSteps(text, 2, ",");
        EXPECT_TRUE(school.windowReads);
        EXPECT_FALSE(school.reduction);
        std::string buffer;
        EXPECT_EQ(school.steps.lines, SolveSteps(EquationTextFromUtf8(text, buffer), 2, ",").lines);
        EXPECT_TRUE(school.graph);
    }
    EXPECT_EQ(SolveSchoolSteps("0x^2+2x-4=0", 2, ",").kind, SchoolKind::Linear);
}

TEST(SchoolSteps, RefusedTextGetsTheReadersMessageAlone)
{
    const std::string tooLong(kMaxCharacters + 1, '1');
    for (const std::string& text : Strings { "2x^2 + 3#", "", "x³ + x + 1 = 0", "1/(x³ − 1) = 2",
             "x = 1 = 2", "x/0 = 1", tooLong + "=x" }) {
        SCOPED_TRACE(text.substr(0, 40));
        const SchoolSteps school = SolveSchoolSteps(text, 2, ",");
        const SchoolReading reading = ReadSchoolEquation(text);
        EXPECT_EQ(school.kind, SchoolKind::Refused);
        EXPECT_FALSE(school.refusal.empty());
        if (!reading.equation) {
            EXPECT_EQ(school.refusal, reading.refusal);
        }
        EXPECT_EQ(school.steps.lines, Strings { "Запись не принята: " + school.refusal + "." });
        EXPECT_FALSE(school.graph);
        EXPECT_FALSE(school.windowText);
    }
}

// The separator is a parameter: an odd one shows that nothing writes its own.
TEST(SchoolSteps, WritesEveryNumberWithTheSeparatorGiven)
{
    const SchoolSteps school = SolveSchoolSteps("(x − 0,5)² = 2", 2, "?");
    ASSERT_TRUE(school.reduction);
    const auto decimalPoint = [](const std::string& line) {
        for (std::size_t at = 1; at + 1 < line.size(); ++at) {
            if ((line[at] == ',' || line[at] == '.')
                && std::isdigit(static_cast<unsigned char>(line[at - 1]))
                && std::isdigit(static_cast<unsigned char>(line[at + 1])))
                return true;
        }
        return false;
    };
    for (const std::string& line : school.steps.lines)
        EXPECT_FALSE(decimalPoint(line)) << line;
    EXPECT_EQ(school.steps.lines.front(),
        "Раскроем скобки по формуле квадрата разности: (x − 0?5)² = x² − x + 0?25");
    EXPECT_EQ(school.steps.lines.back(), "Ответ: (1 − 2√2)/2 ≈ −0?91; (1 + 2√2)/2 ≈ 1?91.");
}

// The title of the steps: each side as typed in the notebook's signs, the main window's notation
// from its exact coefficients where the school reader refuses it, the separator given.
TEST(NotebookEquation, WritesTheEquationAsTheNotebookDoes)
{
    const struct {
        const char* text;
        const char* separator;
        std::optional<std::string> written;
    } cases[] = {
        { "x^2-9x+7=0", ",", "x² − 9x + 7 = 0" },
        { "(x-3)(x+3)=7", ",", "(x − 3)(x + 3) = 7" },
        { "y^2/2=y", ",", "y²/2 = y" },
        { "0.5x^2=2", "?", "0?5x² = 2" },
        // An exponent only the main window reads.
        { "2,5x^2-x+1E-3=0", ",", "2,5x² − x + 0,001 = 0" },
        { "x^2+#=0", ",", std::nullopt },
        // Beyond the double range for the main window's reader, an exponent for the school's.
        { "x^2-1e400x+1=0", ",", std::nullopt },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(NotebookEquation(row.text, row.separator), row.written);
    }
}

} // namespace
