#include "extended.h"
#include "root_finder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace quadratic;

constexpr const char* full = "Полное квадратное уравнение";
constexpr const char* incomplete = "Неполное квадратное уравнение";
constexpr std::nullopt_t unset = std::nullopt;

struct Solution {
    const char* equation;
    Coefficients coefficients;
    int precision;
    std::optional<std::string> line1, line2, line3;
};

void ExpectSolution(const Solution& expected)
{
    SCOPED_TRACE(
        std::string(expected.equation) + " at precision " + std::to_string(expected.precision));
    ResultLines lines;
    SolveEquation(expected.coefficients, expected.precision, ".", lines);
    EXPECT_EQ(lines[0], expected.line1);
    EXPECT_EQ(lines[1], expected.line2);
    EXPECT_EQ(lines[2], expected.line3);
}

TEST(RootFinder, KeepsTheHeaderExamplesTrue)
{
    ExpectSolution({ "x^2-9x+7=0", { 1, -9, 7 }, 2, full, "x1=8.14", "x2=0.86" });
    ExpectSolution({ "x^2+5x=0", { 1, 5, 0 }, 0, incomplete, "x1=0", "x2=-5" });
    ExpectSolution(
        { "25x^2=0", { 25, 0, 0 }, 0, "Запись уравнения неверна", "Смотри справку", unset });
    ExpectSolution({ "0x^2+5x+6=0", { 0, 5, 6 }, 0, unset, unset, unset });
}

TEST(RootFinder, SolvesFullEquations)
{
    const Solution cases[] = {
        { "x^2-9x+7=0", { 1, -9, 7 }, 0, full, "x1=8", "x2=1" },
        { "x^2-9x+7=0", { 1, -9, 7 }, 2, full, "x1=8.14", "x2=0.86" },
        { "x^2-9x+7=0", { 1, -9, 7 }, 6, full, "x1=8.140055", "x2=0.859945" },
        { "x^2-2x+1=0", { 1, -2, 1 }, 0, full, "Два одинаковых корня", "x=1" },
        { "x^2+x+1=0", { 1, 1, 1 }, 0, full, "Нет корней", unset },
        { "2x^2-7x+9=0", { 2, -7, 9 }, 3, full, "Нет корней", unset },
        // x1 is the root taken with +√D: the smaller one when a < 0.
        { "-x^2+3x-2=0", { -1, 3, -2 }, 0, full, "x1=1", "x2=2" },
        { "x^2+3x+2=0", { 1, 3, 2 }, 0, full, "x1=-1", "x2=-2" },
        // Ties go to the even integer: 3.5 and 2.5, and -0.5 is written without a sign.
        { "4x^2-24x+35=0", { 4, -24, 35 }, 0, full, "x1=4", "x2=2" },
        { "2x^2+3x+1=0", { 2, 3, 1 }, 0, full, "x1=0", "x2=-1" },
        { "x^2-1000000x+1=0", { 1, -1000000, 1 }, 6, full, "x1=999999.999999", "x2=1E-6" },
        // √D of 6400000004 taken in double would give x2=-80000.000013.
        { "x^2+80000x-1=0", { 1, 80000, -1 }, 6, full, "x1=1.2E-5", "x2=-80000.000012" },
        // The double root is -b/(2a), not -b/2*a (which gives 8 here).
        { "4x^2-4x+1=0", { 4, -4, 1 }, 1, full, "Два одинаковых корня", "x=0.5" },
        // a·b·c = -10^-400 is zero in double but not in the extended format.
        { "x^2+1e-200x-1e-200=0", { 1, 0x1.87e92154ef7acp-665, -0x1.87e92154ef7acp-665 }, 0, full,
            "x1=0", "x2=0" },
    };
    for (const Solution& solution : cases)
        ExpectSolution(solution);
}

TEST(RootFinder, ExtendedPrecisionDecidesTheDiscriminant)
{
    // b² = 14400000240000001 needs 54 bits: in doubles alone D would come out 0 and
    // the equation would get two equal roots; in the extended format D = 1.
    ExpectSolution({ "x^2+120000001x+3600000060000000=0", { 1, 120000001, 3600000060000000 }, 0,
        full, "x1=-60000000", "x2=-60000001" });
}

TEST(RootFinder, KeepsTheSmallRootWhenBDwarfsAC)
{
    // The textbook formula subtracts two nearly equal numbers here and gets x2 = 0.
    ExpectSolution(
        { "x^2-100000000000x+100000=0", { 1, -1e11, 1e5 }, 6, full, "x1=100000000000", "x2=1E-6" });
    ExpectSolution({ "x^2+100000000000x+100000=0", { 1, 1e11, 1e5 }, 6, full, "x1=-1E-6",
        "x2=-100000000000" });
}

TEST(RootFinder, SolvesIncompleteEquations)
{
    const Solution cases[] = {
        { "x^2+5x=0", { 1, 5, 0 }, 0, incomplete, "x1=0", "x2=-5" },
        { "3x^2-12345678901x=0", { 3, -12345678901, 0 }, 6, incomplete, "x1=0",
            "x2=4115226300.33333" }, // fifteen significant digits at most
        { "x^2-9=0", { 1, 0, -9 }, 0, incomplete, "x1=3", "x2=-3" },
        { "2x^2-8=0", { 2, 0, -8 }, 0, incomplete, "x1=2", "x2=-2" },
        { "-x^2+4=0", { -1, 0, 4 }, 0, incomplete, "x1=2", "x2=-2" },
        { "x^2+4=0", { 1, 0, 4 }, 0, incomplete, "Нет корней", unset },
        { "x^2-2=0", { 1, 0, -2 }, 4, incomplete, "x1=1.4142", "x2=-1.4142" },
        // a·b = 10^310 overflows a double, and ∞·0 is no zero; in the extended format
        // the product is 0, so c = 0 decides.
        { "1e300x^2+1e10x=0", { 0x1.7e43c8800759cp+996, 1e10, 0 }, 0, incomplete, "x1=0", "x2=0" },
        // The double 0.05 lies a little above 0.05, so x2·10 lies above the tie 0.5 in
        // the extended format; stored in a double first it would be 0.5 and round to 0.
        { "x^2-0,05x=0", { 1, -0.05, 0 }, 1, incomplete, "x1=0", "x2=0.1" },
    };
    for (const Solution& solution : cases)
        ExpectSolution(solution);
}

TEST(RootFinder, RefusesNotationsWithOneCoefficient)
{
    const Solution cases[] = {
        { "25x^2=0", { 25, 0, 0 }, 0, "Запись уравнения неверна", "Смотри справку", unset },
        { "0x^2+5x=0", { 0, 5, 0 }, 0, "Запись уравнения неверна", "Смотри справку", unset },
        { "0x^2+5=0", { 0, 0, 5 }, 0, "Запись уравнения неверна", "Смотри справку", unset },
        // No quadratic term, or nothing at all: the lines stay empty.
        { "0x^2+5x+6=0", { 0, 5, 6 }, 0, unset, unset, unset },
        { "0x^2+0x+0=0", { 0, 0, 0 }, 0, unset, unset, unset },
    };
    for (const Solution& solution : cases)
        ExpectSolution(solution);
}

TEST(RootFinder, UsesTheSeparatorItIsGiven)
{
    ResultLines lines;
    SolveEquation({ 1, -9, 7 }, 2, "?", lines);
    EXPECT_EQ(lines[1], "x1=8?14");
    EXPECT_EQ(lines[2], "x2=0?86");
}

struct Failure {
    const char* equation;
    Coefficients coefficients;
    int precision;
    const char* message;
    std::optional<std::string> line1, line2;
};

TEST(RootFinder, KeepsTheLinesSetBeforeAnError)
{
    const Failure cases[] = {
        // The second root 10^19 times 1 does not fit a signed 64-bit integer.
        { "x^2-10000000000000000000x=0", { 1, -1e19, 0 }, 0, "Invalid floating point operation",
            incomplete, "x1=0" },
        // 10^14 × 10^5 is already beyond 2^63 ≈ 9.22·10^18, so precision 5 fails too.
        { "x^2-100000000000000x=0", { 1, -1e14, 0 }, 6, "Invalid floating point operation",
            incomplete, "x1=0" },
        { "x^2-100000000000000x=0", { 1, -1e14, 0 }, 5, "Invalid floating point operation",
            incomplete, "x1=0" },
        // b² beyond the double range: D cannot be stored.
        { "x^2-1e155x+1=0", { 1, -1e155, 1 }, 0, "Floating point overflow", full, unset },
        // -b/a beyond the double range.
        { "1e-300x^2-1e10x=0", { 1e-300, -1e10, 0 }, 0, "Floating point overflow", incomplete,
            "x1=0" },
        { "1e-300x^2-1e10x+1=0", { 1e-300, -1e10, 1 }, 0, "Floating point overflow", full, unset },
        { "x^2-1e30x+1=0", { 1, -1e30, 1 }, 0, "Invalid floating point operation", full, unset },
        // -c/a = 10^600 is never stored, only its square root: the root is what fails.
        { "1e-300x^2-1e300=0", { 1e-300, 0, -1e300 }, 0, "Invalid floating point operation",
            incomplete, unset },
        // x1 = 2^63 fails before x2 = -2^63, which would fit: line 3 stays unset.
        { "x^2-85070591730234615865843651857942052864=0", { 1, 0, -0x1p126 }, 0,
            "Invalid floating point operation", incomplete, unset },
    };
    for (const Failure& failure : cases) {
        SCOPED_TRACE(failure.equation);
        ResultLines lines;
        try {
            SolveEquation(failure.coefficients, failure.precision, ".", lines);
            ADD_FAILURE() << "no error";
        } catch (const FloatingPointError& error) {
            EXPECT_STREQ(error.what(), failure.message);
        }
        EXPECT_EQ(lines[0], failure.line1);
        EXPECT_EQ(lines[1], failure.line2);
        EXPECT_EQ(lines[2], std::nullopt);
    }
}

TEST(RootFinder, FormatsTheLargestRootsThatFit)
{
    ExpectSolution(
        { "x^2-100000000000000x=0", { 1, -1e14, 0 }, 4, incomplete, "x1=0", "x2=100000000000000" });
}

} // namespace
