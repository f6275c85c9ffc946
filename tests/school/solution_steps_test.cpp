#include "solution_steps.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace quadratic;
using Strings = std::vector<std::string>;

// Reads the notation of the exact values (integers, + - * /, parentheses, sqrt(N), I) into a
// complex number; anything else fails the test, and so does a radicand that still holds the
// square of a small prime.
class AlgebraReader {
public:
    using Value = std::complex<long double>;

    static Value Read(std::string_view text)
    {
        AlgebraReader reader(text);
        const Value value = reader.sum();
        EXPECT_EQ(reader.m_at, text.size()) << "unread rest in " << text;
        return value;
    }

private:
    explicit AlgebraReader(std::string_view text)
        : m_text(text)
    {
    }

    bool take(std::string_view token)
    {
        if (!m_text.substr(m_at).starts_with(token))
            return false;
        m_at += token.size();
        return true;
    }

    Value sum()
    {
        Value value = product();
        while (true) {
            if (take("+"))
                value += product();
            else if (take("-"))
                value -= product();
            else
                return value;
        }
    }

    Value product()
    {
        Value value = unary();
        while (true) {
            if (take("*"))
                value *= unary();
            else if (take("/"))
                value /= unary();
            else
                return value;
        }
    }

    Value unary() { return take("-") ? -unary() : primary(); }

    Value primary()
    {
        if (take("(")) {
            const Value value = sum();
            EXPECT_TRUE(take(")")) << m_text;
            return value;
        }
        if (take("I"))
            return { 0, 1 };
        if (take("sqrt(")) {
            const std::string radicand = integer();
            EXPECT_TRUE(take(")")) << m_text;
            expectNoSmallSquare(radicand);
            return std::sqrt(std::stold(radicand));
        }
        return std::stold(integer());
    }

    std::string integer()
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            ++m_at;
        EXPECT_GT(m_at, start) << "no integer at " << start << " in " << m_text;
        return std::string(m_text.substr(start, m_at - start));
    }

    void expectNoSmallSquare(const std::string& radicand)
    {
        if (radicand.size() > 18)
            return;
        const unsigned long long n = std::stoull(radicand);
        EXPECT_GT(n, 1u) << m_text;
        for (unsigned long long p : { 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47 })
            EXPECT_NE(n % (p * p), 0u) << m_text;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

long double Real(const std::string& text)
{
    const auto value = AlgebraReader::Read(text);
    EXPECT_EQ(value.imag(), 0) << text;
    return value.real();
}

std::string Lines(const SolutionSteps& steps)
{
    std::string text;
    for (const std::string& line : steps.lines)
        text += line + "\n";
    return text;
}

TEST(SolutionSteps, TakesTheTypedDecimalsExactly)
{
    struct Case {
        const char* text;
        const char *a, *b, *c;
    };
    const Case cases[] = {
        { "2,5x^2-x+1E-3=0", "5/2", "-1", "1/1000" },
        { "x^2-9x+7=0", "1", "-9", "7" },
        { "-x^2+5x=0", "-1", "5", "0" },
        { "+x^2+x-1=0", "1", "1", "-1" },
        { "x^2-9=0", "1", "0", "-9" },
        { "x^2+0x+5=0", "1", "0", "5" },
        // Not the stored doubles, none of which is a tenth.
        { "0,1x^2-0.2x+0,3=0", "1/10", "-1/5", "3/10" },
        { "  3x^2-1=0", "3", "0", "-1" },
        { "1,5E+2x^2-2e-1x+00007=0", "150", "-1/5", "7" },
        { "x^2-1,50000000000000000000000000000000000000x=0", "1", "-3/2", "0" },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        const SolutionSteps steps = SolveSteps(expected.text, 2, ",");
        EXPECT_EQ(steps.a, expected.a);
        EXPECT_EQ(steps.b, expected.b);
        EXPECT_EQ(steps.c, expected.c);
        EXPECT_FALSE(steps.fromStoredDoubles);
    }
}

TEST(SolutionSteps, ClassifiesTheExactValues)
{
    struct Case {
        const char* text;
        std::string_view name;
    };
    const Case cases[] = {
        { "x^2-9x+7=0", "full" },
        { "x^2+5x=0", "incomplete-c0" },
        { "x^2-9=0", "incomplete-b0" },
        { "25x^2=0", "notation" },
        { "0x^2+5x=0", "notation" },
        { "0x^2+5=0", "notation" },
        { "0x^2+5x+6=0", "not-quadratic" },
        { "0x^2+0=0", "not-quadratic" },
        // A coefficient the stored double loses to underflow still counts.
        { "x^2+1E-400x+1=0", "full" },
        { "1E-400x^2+x+1=0", "full" },
        { "x^2+x+1E-400=0", "full" },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        EXPECT_EQ(SolutionCaseName(SolveSteps(expected.text, 2, ",").solutionCase), expected.name);
    }
}

TEST(SolutionSteps, FindsTheExactDiscriminantAndRoots)
{
    struct Case {
        const char* text;
        std::optional<std::string> discriminant;
        Strings roots, complexRoots;
    };
    const Case cases[] = {
        { "x^2-9x+7=0", "53", { "(9+sqrt(53))/2", "(9-sqrt(53))/2" }, {} },
        // x1 is the root with +√D, as in the window: the smaller one for a < 0.
        { "-x^2+x+1=0", "5", { "(1-sqrt(5))/2", "(1+sqrt(5))/2" }, {} },
        { "x^2-8x+2=0", "56", { "4+sqrt(14)", "4-sqrt(14)" }, {} },
        { "2x^2-7x+3=0", "25", { "3", "1/2" }, {} },
        { "x^2-2x+1=0", "0", { "1" }, {} },
        { "x^2+0,2x+0,01=0", "0", { "-1/10" }, {} },
        { "x^2-9x+21=0", "-3", {}, { "9/2+sqrt(3)/2*I", "9/2-sqrt(3)/2*I" } },
        { "2x^2+2x+1=0", "-4", {}, { "-1/2+1/2*I", "-1/2-1/2*I" } },
        { "x^2+5x=0", std::nullopt, { "0", "-5" }, {} },
        { "2x^2-7x=0", std::nullopt, { "0", "7/2" }, {} },
        { "x^2-9=0", std::nullopt, { "3", "-3" }, {} },
        { "9x^2-2=0", std::nullopt, { "sqrt(2)/3", "-sqrt(2)/3" }, {} },
        { "x^2+4=0", std::nullopt, {}, { "2*I", "-2*I" } },
        { "x^2+1=0", std::nullopt, {}, { "I", "-I" } },
        { "4x^2+3=0", std::nullopt, {}, { "sqrt(3)/2*I", "-sqrt(3)/2*I" } },
        // What the equation as typed says: x = 0 for a·x² = 0 and b·x = 0, nothing for c = 0.
        { "25x^2=0", std::nullopt, { "0" }, {} },
        { "0x^2+5x=0", std::nullopt, { "0" }, {} },
        { "0x^2+5=0", std::nullopt, {}, {} },
        { "0x^2+5x+6=0", std::nullopt, { "-6/5" }, {} },
        { "0x^2+0=0", std::nullopt, {}, {} },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        const SolutionSteps steps = SolveSteps(expected.text, 2, ",");
        EXPECT_EQ(steps.discriminant, expected.discriminant);
        EXPECT_EQ(steps.roots, expected.roots);
        EXPECT_EQ(steps.complexRoots, expected.complexRoots);
    }
}

// Every root of every equation with small coefficients, read back in the algebra notation,
// solves the equation, and the graph gets the real ones; the window agrees throughout.
TEST(SolutionSteps, RootsSolveTheEquation)
{
    const char* numbers[] = { "0", "1", "2", "3", "7", "0,5", "1,25" };
    for (const char* aText : numbers) {
        for (const char* bText : numbers) {
            for (const char* cText : numbers) {
                for (const std::string signs : { "++", "+-", "-+", "--" }) {
                    const std::string text = std::string(aText) + "x^2" + signs[0] + bText + "x"
                        + signs[1] + cText + "=0";
                    SCOPED_TRACE(text);
                    const SolutionSteps steps = SolveSteps(text, 3, ",");
                    // These coefficients and roots are exact or irrational in doubles too, so
                    // the window's lines are the exact ones, in every case.
                    EXPECT_FALSE(steps.differs);
                    const AlgebraReader::Value a = AlgebraReader::Read(steps.a);
                    const AlgebraReader::Value b = AlgebraReader::Read(steps.b);
                    const AlgebraReader::Value c = AlgebraReader::Read(steps.c);
                    Strings all = steps.roots;
                    all.insert(all.end(), steps.complexRoots.begin(), steps.complexRoots.end());
                    for (const std::string& root : all) {
                        const AlgebraReader::Value x = AlgebraReader::Read(root);
                        const long double scale
                            = std::abs(a * x * x) + std::abs(b * x) + std::abs(c) + 1;
                        EXPECT_LT(std::abs(a * x * x + b * x + c), 1e-15L * scale) << root;
                    }
                    for (const std::string& root : steps.complexRoots)
                        EXPECT_NE(AlgebraReader::Read(root).imag(), 0) << root;
                    std::vector<long double> real;
                    for (const std::string& root : steps.roots)
                        real.push_back(Real(root));
                    std::sort(real.begin(), real.end());
                    ASSERT_EQ(steps.parabola.roots.size(), real.size());
                    for (std::size_t i = 0; i < real.size(); ++i)
                        EXPECT_NEAR(
                            steps.parabola.roots[i], real[i], 1e-15L * (1 + std::fabs(real[i])));
                }
            }
        }
    }
}

TEST(SolutionSteps, SimplifiesSquareRootsAsFarAsTheSearchGoes)
{
    struct Case {
        const char* text;
        const char* root;
    };
    const Case cases[] = {
        { "x^2-72=0", "6*sqrt(2)" },
        { "4x^2-9=0", "3/2" },
        { "0,09x^2-2=0", "10*sqrt(2)/3" },
        { "x^2-7984008=0", "1998*sqrt(2)" }, // 2³·3⁶·37²
        { "x^2-8035958011=0", "1999*sqrt(2011)" }, // 1999, the last prime searched
        // 2003 is beyond the search: its square stays under the root, which is still exact.
        { "x^2-8068150099=0", "sqrt(8068150099)" },
        // A perfect square is found however large its root.
        { "x^2-4012009=0", "2003" },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        const SolutionSteps steps = SolveSteps(expected.text, 2, ",");
        ASSERT_EQ(steps.roots.size(), 2u);
        EXPECT_EQ(steps.roots[0], expected.root);
    }
    EXPECT_NE(Lines(SolveSteps("x^2-8x+2=0", 2, ",")).find("√D = √56 = 2√14\n"), std::string::npos);
    EXPECT_NE(Lines(SolveSteps("2x^2-7x+3=0", 2, ",")).find("√D = √25 = 5\n"), std::string::npos);
}

TEST(SolutionSteps, WritesTheStepsAsAPupilDoes)
{
    struct Case {
        const char* text;
        int precision;
        const char* separator;
        const char* lines;
    };
    const Case cases[] = {
        { "x^2-9x+7=0", 2, ",",
            "a = 1, b = −9, c = 7\n"
            "Полное квадратное уравнение: a ≠ 0, b ≠ 0, c ≠ 0\n"
            "D = b² − 4ac = (−9)² − 4·1·7 = 81 − 28 = 53\n"
            "D > 0: два корня\n"
            "√D = √53\n"
            "x₁,₂ = (−b ± √D)/(2a) = (9 ± √53)/2\n"
            "x₁ = (−b + √D)/(2a) = (9 + √53)/2 ≈ 8,14\n"
            "x₂ = (−b − √D)/(2a) = (9 − √53)/2 ≈ 0,86\n"
            "Проверка по теореме Виета: x₁ + x₂ = −b/a = 9, x₁·x₂ = c/a = 7\n" },
        // The separator is a parameter; a decimal discriminant with a rational root.
        { "x^2-2,5x+1=0", 1, "?",
            "a = 1, b = −2?5, c = 1\n"
            "Полное квадратное уравнение: a ≠ 0, b ≠ 0, c ≠ 0\n"
            "D = b² − 4ac = (−2?5)² − 4·1·1 = 6?25 − 4 = 2?25\n"
            "D > 0: два корня\n"
            "√D = √2?25 = 3/2\n"
            "x₁,₂ = (−b ± √D)/(2a) = (2?5 ± 3/2)/2\n"
            "x₁ = (−b + √D)/(2a) = 2\n"
            "x₂ = (−b − √D)/(2a) = 1/2 = 0?5\n"
            "Проверка по теореме Виета: x₁ + x₂ = −b/a = 5/2, x₁·x₂ = c/a = 1\n" },
        { "-x^2+4x-4=0", 0, ",",
            "a = −1, b = 4, c = −4\n"
            "Полное квадратное уравнение: a ≠ 0, b ≠ 0, c ≠ 0\n"
            "D = b² − 4ac = 4² − 4·(−1)·(−4) = 16 − 16 = 0\n"
            "D = 0: два одинаковых корня, то есть один корень\n"
            "x = −b/(2a) = −4/(−2) = 2\n" },
        { "x^2-9x+21=0", 2, ",",
            "a = 1, b = −9, c = 21\n"
            "Полное квадратное уравнение: a ≠ 0, b ≠ 0, c ≠ 0\n"
            "D = b² − 4ac = (−9)² − 4·1·21 = 81 − 84 = −3\n"
            "D < 0: действительных корней нет\n"
            "√(−D) = √3\n"
            "Комплексные корни: x₁,₂ = (−b ± i√(−D))/(2a) = 9/2 ± (√3/2)·i\n" },
        { "2x^2-7x=0", 2, ",",
            "a = 2, b = −7, c = 0\n"
            "Неполное квадратное уравнение: c = 0\n"
            "ax² + bx = 0 → x(ax + b) = 0 → x(2x − 7) = 0\n"
            "x₁ = 0\n"
            "x₂ = −b/a = 7/2 = 3,5\n"
            "Проверка по теореме Виета: x₁ + x₂ = −b/a = 7/2, x₁·x₂ = c/a = 0\n" },
        { "x^2-72=0", 3, ",",
            "a = 1, b = 0, c = −72\n"
            "Неполное квадратное уравнение: b = 0\n"
            "ax² + c = 0 → x² = −c/a = 72\n"
            "x₁,₂ = ±√(−c/a) = ±6√2\n"
            "x₁ = √(−c/a) = 6√2 ≈ 8,485\n"
            "x₂ = −√(−c/a) = −6√2 ≈ −8,485\n"
            "Проверка по теореме Виета: x₁ + x₂ = −b/a = 0, x₁·x₂ = c/a = −72\n" },
        { "3x^2+12=0", 2, ",",
            "a = 3, b = 0, c = 12\n"
            "Неполное квадратное уравнение: b = 0\n"
            "ax² + c = 0 → x² = −c/a = −4\n"
            "−c/a < 0: действительных корней нет\n"
            "Комплексные корни: x₁,₂ = ±i√(c/a) = ±2i\n" },
        { "25x^2=0", 2, ",",
            "a = 25, b = 0, c = 0\n"
            "Запись уравнения неверна: кроме a все коэффициенты равны нулю, ax² = 0 даёт только "
            "x = 0; запишите уравнение иначе (Смотри справку)\n" },
        { "0x^2+5x+6=0", 2, ",",
            "a = 0, b = 5, c = 6\n"
            "a = 0: это не квадратное, а линейное уравнение bx + c = 0 с корнем x = −c/b = −6/5; "
            "программа его не решает и ничего не пишет\n" },
        { "x^2+1E-400x+1,5E30=0", 2, ",", "a = 1, b = 10⁻⁴⁰⁰, c = 1,5·10³⁰\n" },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        const std::string lines
            = Lines(SolveSteps(expected.text, expected.precision, expected.separator));
        EXPECT_EQ(lines.substr(0, std::string(expected.lines).size()), expected.lines);
    }
}

TEST(SolutionSteps, SaysWhereTheWindowsRoundingReachesAnotherResult)
{
    struct Case {
        std::string text;
        int precision;
        bool differs;
        const char* lastLine;
    };
    const Case cases[] = {
        // Exactly D = 0; from the stored doubles D is a tiny positive number.
        { "x^2+0,2x+0,01=0", 2, true,
            "Окно считает с округлением до чисел double и показывает «Полное квадратное "
            "уравнение; x1=-0,1; x2=-0,1», а точный расчёт даёт «Полное квадратное уравнение; Два "
            "одинаковых корня; x=-0,1»" },
        // 0,115 is a tie that goes to the even 0,12; the stored 1,15 lies just below.
        { "10x^2-1,15x=0", 2, true,
            "Окно считает с округлением до чисел double и показывает «Неполное квадратное "
            "уравнение; x1=0; x2=0,11», а точный расчёт даёт «Неполное квадратное уравнение; "
            "x1=0; x2=0,12»" },
        { "x^2+1E-400x+1=0", 2, true,
            "Окно считает с округлением до чисел double и показывает «Неполное квадратное "
            "уравнение; Нет корней», а точный расчёт даёт «Полное квадратное уравнение; Нет "
            "корней»" },
        { "1E-400x^2+x+1=0", 2, true,
            "Окно считает с округлением до чисел double и показывает «пустые строки», а точный "
            "расчёт даёт «Полное квадратное уравнение; x1=-1; ошибка «Invalid floating point "
            "operation»»" },
        // The discriminant of a 155-digit b is beyond the double range.
        { "x^2-2" + std::string(154, '0') + "x+1=0", 0, true, nullptr },
        // Both fail alike: the root does not fit the window's rounding.
        { "x^2-10000000000000000000x=0", 0, false,
            "Окно здесь сообщает об ошибке «Invalid floating point operation»" },
        { "x^2-10000000000000x=0", 5, false,
            "Проверка по теореме Виета: x₁ + x₂ = −b/a = "
            "10000000000000, x₁·x₂ = c/a = 0" },
        { "x^2-10000000000000x=0", 6, false,
            "Окно здесь сообщает об ошибке «Invalid floating point operation»" },
        // Extended precision gets D = 1 where doubles alone would give 0.
        { "x^2+120000001x+3600000060000000=0", 0, false, nullptr },
        { "x^2-1000000x+1=0", 6, false, nullptr },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text + " at precision " + std::to_string(expected.precision));
        const SolutionSteps steps = SolveSteps(expected.text, expected.precision, ",");
        EXPECT_EQ(steps.differs, expected.differs);
        if (expected.lastLine) {
            EXPECT_EQ(steps.lines.back(), expected.lastLine);
        }
    }
    const SolutionSteps overflow = SolveSteps("x^2-2" + std::string(154, '0') + "x+1=0", 0, ",");
    EXPECT_NE(overflow.lines.back().find("ошибка «Floating point overflow»"), std::string::npos);
    for (int precision = 0; precision <= 6; ++precision)
        EXPECT_FALSE(SolveSteps("x^2-9x+7=0", precision, ",").differs) << precision;
}

TEST(SolutionSteps, TakesTheStoredDoublesForNumbersTooLongToBeExact)
{
    struct Case {
        std::string text;
        bool fromStoredDoubles;
    };
    const std::string digits4095(4095, '7');
    const Case cases[] = {
        { "x^2-9x+1E-4096=0", false },
        { "x^2-9x+1E-4097=0", true },
        { "x^2-9x+1E-99999999=0", true },
        { "x^2-9x+1E-99999999999999999999999999=0", true },
        { "x^2-1," + digits4095 + "x+1=0", false }, // 4096 significant digits
        { "x^2-1," + digits4095 + "7x+1=0", true },
        { "x^2-0," + digits4095 + "7x+1=0", false }, // 4096 digits after the point
        { "x^2-0,0" + digits4095 + "7x+1=0", true },
        // Zeros around the digits are no digits of the exact value.
        { "1,5" + std::string(1'000'000, '0') + "x^2-1=0", false },
        { std::string(1'000'000, '0') + "2x^2-1=0", false },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text.substr(0, 40));
        const SolutionSteps steps = SolveSteps(expected.text, 2, ",");
        EXPECT_EQ(steps.fromStoredDoubles, expected.fromStoredDoubles);
        EXPECT_EQ(
            steps.lines.front().find("4096 цифр") != std::string::npos, expected.fromStoredDoubles);
    }

    // 1E-99999999 is stored as 0: the stored equation has no constant term.
    const SolutionSteps tiny = SolveSteps("x^2-9x+1E-99999999=0", 2, ",");
    EXPECT_EQ(tiny.c, "0");
    EXPECT_EQ(tiny.roots, (Strings { "0", "9" }));
    // A million digits of 4/3: the stored double, a binary fraction, exactly.
    const SolutionSteps third = SolveSteps("1," + std::string(1'000'000, '3') + "x^2-1=0", 2, ",");
    EXPECT_EQ(third.a, "6004799503160661/4503599627370496");
    EXPECT_FALSE(third.differs);
}

TEST(SolutionSteps, GivesTheGraphAccurateValues)
{
    const Parabola small = SolveSteps("x^2-1000000x+1=0", 2, ",").parabola;
    ASSERT_EQ(small.roots.size(), 2u);
    // The small root 1.000000000001E-6 loses nothing to cancellation.
    EXPECT_NEAR(small.roots[0], 1.000000000001000000000002e-6L, 1e-24L);
    EXPECT_NEAR(small.roots[1], 999999.999999L, 1e-6L);
    EXPECT_EQ(small.vertexX, 500000);
    EXPECT_EQ(small.vertexY, -249999999999);

    // Roots and vertex far beyond the double range are still finite long doubles.
    const Parabola far = SolveSteps("1E-4096x^2+x+1=0", 2, ",").parabola;
    ASSERT_EQ(far.roots.size(), 2u);
    EXPECT_NEAR(far.roots[0] / -1e4096L, 1, 1e-18L);
    EXPECT_NEAR(far.roots[1], -1, 1e-18L);
    EXPECT_NEAR(*far.vertexX / -5e4095L, 1, 1e-18L);
    EXPECT_EQ(far.a, 1e-4096L);

    const Parabola none = SolveSteps("x^2-9x+21=0", 2, ",").parabola;
    EXPECT_TRUE(none.roots.empty());
    EXPECT_EQ(none.vertexX, 4.5L);
    EXPECT_EQ(none.vertexY, 0.75L);

    const Parabola line = SolveSteps("0x^2+5x+6=0", 2, ",").parabola;
    EXPECT_EQ(line.roots, std::vector<long double> { -1.2L });
    EXPECT_FALSE(line.vertexX);
}

// The caption and the labels of the marks read as the steps write these values.
TEST(SolutionSteps, LabelsTheGraphAsTheStepsWrite)
{
    struct Case {
        const char* text;
        int precision;
        const char* caption;
        Strings rootLabels;
        const char* vertexLabel;
    };
    const Case cases[] = {
        { "x^2-9x+7=0", 2, "y = x² − 9x + 7", { "0,86", "8,14" }, "(4,5; −13,25)" },
        { "3x^2+15x+9=0", 2, "y = 3x² + 15x + 9", { "−4,30", "−0,70" }, "(−2,5; −9,75)" },
        { "-x^2+2,5x=0", 0, "y = −x² + 2,5x", { "0", "3" }, "(1; 2)" },
        { "1E10x^2-1=0", 2, "y = 10000000000x² − 1", { "−1·10⁻⁵", "1·10⁻⁵" }, "(0; −1)" },
        { "0x^2+5x+6=0", 1, "y = 5x + 6", { "−1,2" }, "" },
        { "0x^2+0x+5=0", 1, "y = 5", {}, "" },
        { "x^2+4=0", 3, "y = x² + 4", {}, "(0; 4)" },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text);
        const SolutionSteps steps = SolveSteps(expected.text, expected.precision, ",");
        EXPECT_EQ(steps.caption, expected.caption);
        EXPECT_EQ(steps.parabola.rootLabels, expected.rootLabels);
        EXPECT_EQ(steps.parabola.vertexLabel, expected.vertexLabel);
    }
}

TEST(SolutionSteps, RefusedTextGivesOnlyALineThatSaysSo)
{
    for (const std::string text : { "x^2-9x+7=", "", "x^2+1E400=0", "x^25x+6=0" }) {
        SCOPED_TRACE(text);
        const SolutionSteps steps = SolveSteps(text, 2, ",");
        EXPECT_EQ(steps.lines, Strings { "Эта запись не принята: шагов решения нет" });
        EXPECT_TRUE(steps.roots.empty());
    }
}

TEST(SolutionSteps, HeaderExamples)
{
    const SolutionSteps full = SolveSteps("x^2-9x+7=0", 2, ",");
    EXPECT_EQ(full.roots, (Strings { "(9+sqrt(53))/2", "(9-sqrt(53))/2" }));
    EXPECT_EQ(full.lines[2], "D = b² − 4ac = (−9)² − 4·1·7 = 81 − 28 = 53");
    EXPECT_EQ(full.lines[6], "x₁ = (−b + √D)/(2a) = (9 + √53)/2 ≈ 8,14");
    EXPECT_EQ(SolveSteps("x^2-72=0", 2, ",").roots, (Strings { "6*sqrt(2)", "-6*sqrt(2)" }));
    EXPECT_EQ(SolveSteps("4x^2-9=0", 2, ",").roots, (Strings { "3/2", "-3/2" }));
    EXPECT_EQ(SolveSteps("x^2-9x+21=0", 2, ",").complexRoots,
        (Strings { "9/2+sqrt(3)/2*I", "9/2-sqrt(3)/2*I" }));
    const SolutionSteps decimals = SolveSteps("2,5x^2-x+1E-3=0", 2, ",");
    EXPECT_EQ(decimals.a + " " + decimals.b + " " + decimals.c, "5/2 -1 1/1000");
    EXPECT_TRUE(SolveSteps("x^2+0,2x+0,01=0", 2, ",").differs);
}

} // namespace
