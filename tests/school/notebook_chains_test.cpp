// The fuzzers' judge of the notebook's equalities, fuzz/notebook_chains.h, on real solutions and
// on lines made false on purpose: it must pass every line the notebook writes for equations it
// solves rightly, and catch a wrong number or a wrong bracket wherever an identity is claimed.

#include "notebook_chains.h"
#include "school_steps.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace quadratic;

// The lines of `text`, at precision 2 with `separator`, and the letter they are written in.
std::vector<std::string> LinesOf(const std::string& text, std::string_view separator = ",")
{
    const SchoolSteps school = SolveSchoolSteps(text, 2, separator);
    EXPECT_NE(school.kind, SchoolKind::Refused) << school.refusal;
    return school.steps.lines;
}

std::string Described(const std::optional<FalseLink>& link, const std::vector<std::string>& lines)
{
    if (!link)
        return "none";
    return link->left + " ≠ " + link->right + " in «" + lines[link->line] + "»";
}

TEST(NotebookChains, PassesEveryLineOfSolvedEquations)
{
    const char* const equations[] = {
        "(x − 1)(x − 2)(x − 3) = 0",
        "(3x + 1)(2x² + x − 3) = 0",
        "x³ + 4x² − 4x − 16 = 0",
        "x⁴ = (4x − 5)²",
        "(x² − 25)² + (x² + 3x − 10)² = 0",
        "(x + 2)⁴ − 4(x + 2)² − 5 = 0",
        "x⁶ = (6x − 5)³",
        "(x − 11)⁴ = (x + 3)⁴",
        "x(x² + 2x + 1) = 6(x + 1)",
        "x⁵ − 16x = 0",
        "x⁶ − 5x⁴ + 4x² = 0",
        "x³ − 8 = 0",
        "(x−2)²(x−3) = 12(x−2)",
        // The reduction's own lines: brackets opened by formulas, both sides multiplied, the
        // factored form, the vertex, decimals.
        "(x − 3)(x + 3) = 7",
        "2(x − 1)² + x(x+1) = 3 − (x+2)³ + x³",
        "x²/2 − x/3 = 1/6",
        "0,5(x + 1)² = 0,5 + x",
        "1,28² = 0,8",
        "(x − 3)(x + 3) = x² + 9",
        // Fractions: denominators factored, the common one, ОДЗ.
        "1/x+1/(x+2)=3/4",
        "(x+3)/(x-1)+2/(x+1)=4/(x^2-1)",
        // The window's own steps.
        "x^2-9x+7=0",
        "x^2+0,2x+0,01=0",
    };
    for (const char* const text : equations) {
        SCOPED_TRACE(text);
        for (const std::string_view separator : { ",", "." }) {
            const std::vector<std::string> lines = LinesOf(text, separator);
            EXPECT_EQ(Described(FindFalseLink(lines, "x"), lines), "none");
        }
    }
}

TEST(NotebookChains, PassesLinesInTheEquationsOwnLetter)
{
    const std::pair<const char*, const char*> equations[]
        = { { "(y² + y)² − 8(y² + y) + 12 = 0", "y" }, { "(у − 3)(у + 3) = 7", "у" } };
    for (const auto& [text, letter] : equations) {
        SCOPED_TRACE(text);
        const std::vector<std::string> lines = LinesOf(text);
        EXPECT_EQ(Described(FindFalseLink(lines, letter), lines), "none");
    }
}

struct FalseLine {
    std::string line;
    std::string left, right; // the link caught
};

TEST(NotebookChains, CatchesAnIdentityThatDoesNotHold)
{
    const FalseLine lines[] = {
        { "D = b² − 4ac = (−9)² − 4·1·7 = 81 − 27 = 54", "(−9)² − 4·1·7", "81 − 27" },
        { "x₁ + x₂ = 4 + (−4) = 1 = −b/a ✓", "4 + (−4)", "1" },
        { "x₂ = (−1 − 5)/4 = −3/2 = −1,6 ≈ −2", "−3/2", "−1,6" },
        { "Раскроем скобки по формуле разности квадратов: (x − 3)(x + 3) = x² + 9",
            "(x − 3)(x + 3)", "x² + 9" },
        { "Раскроем скобки по формуле квадрата разности: 2(x − 1)² = 2(x² − 2x + 1) = "
          "2x² − 4x + 1",
            "2(x² − 2x + 1)", "2x² − 4x + 1" },
        { "Упростим: x/2/2 = x/2", "x/2/2", "x/2" },
        { "Разложим знаменатели на множители: x² − 1 = (x − 1)(x + 1); 2x − 4 = 2(x − 1)", "2x − 4",
            "2(x − 1)" },
        // The factored form after the roots.
        { "x² − 16 = (x − 4)(x + 5)", "x² − 16", "(x − 4)(x + 5)" },
        // The same false equality as a step of a chain.
        { "x² − 9 = x² + 9 = (x − 3)(x + 3)", "x² − 9", "x² + 9" },
    };
    for (const FalseLine& f : lines) {
        SCOPED_TRACE(f.line);
        const std::optional<FalseLink> link = FindFalseLink({ "Ответ: 1.", f.line }, "x");
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->line, 1u);
        EXPECT_EQ(link->left, f.left);
        EXPECT_EQ(link->right, f.right);
    }
}

TEST(NotebookChains, JudgesALetterOnlyAsTheUnknown)
{
    const std::vector<std::string> lines = { "Раскроем скобки: y(y + 1) = y² + 1" };
    EXPECT_TRUE(FindFalseLink(lines, "y").has_value());
    // In an equation in x, y would be some other quantity.
    EXPECT_FALSE(FindFalseLink(lines, "x").has_value());
}

TEST(NotebookChains, LeavesEquationsToTheirRoots)
{
    // Each is an equation on the way, true at its roots only or at none, and not claimed as an
    // identity:
    // "x² − 9 = x² + 9" is the line the reduction of (x − 3)(x + 3) = x² + 9 writes after
    // opening the brackets.
    const char* const lines[] = {
        "x² − 9 = x² + 9",
        "x² + 2x + 1 = 2x + 5",
        // 1,28² = 0,8 and x = x + 3 come to numbers.
        "1,6384 = 0,8",
        "Приведём подобные слагаемые: −3 = 0",
        "Обе части — четвёртые степени: (x − 11)⁴ = (x + 3)⁴",
        "Значит, (x − 11)² = (x + 3)², то есть x − 11 = x + 3 или x − 11 = −(x + 3)",
        "Умножим обе части на общий знаменатель 4x(x + 2): 4(x + 2) + 4x = 3x(x + 2)",
        "Перенесём всё в левую часть: x(x + 1)² − 6(x + 1) = 0",
        "t = 6: x² + x = 6",
        "x₁ = (9 + √53)/2 ≈ 8,14",
        "x = ±√16 = ±4",
        "x = 2/(10⁵¹ + 5)",
    };
    for (const char* const line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(FindFalseLink({ line }, "x").has_value());
    }
}

TEST(NotebookChains, LeavesNumbersGivenByTheirFirstDigits)
{
    // A number too long to write stands by its first digits after "≈", here inside the product
    // of two roots; what it is said to equal is not judged by those digits.
    const std::vector<std::string> lines
        = { "x₁·x₂ = (≈ 1,36111·10³² − (≈ 3,91111·10³¹))/(≈ 1,04544·10³¹) = "
            "29999999990999988/3233333333333333 = c/a ✓" };
    EXPECT_FALSE(FindFalseLink(lines, "x").has_value());
}

} // namespace
