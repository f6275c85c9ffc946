#include "solution_steps.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quadratic;

// Each expected line among `lines`, in the order given; `text` is all of them, for the message.
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected,
    const std::string& text)
{
    auto at = lines.begin();
    for (const std::string& line : expected) {
        at = std::find(at, lines.end(), line);
        EXPECT_NE(at, lines.end()) << "missing or out of order: " << line << "\n" << text;
    }
}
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

// Reads one side of an "=" in the notebook, when it is an exact number: digits with the
// decimal comma, powers of ten 10ⁿ, + − · /, ² and parentheses; nothing when it holds anything
// else (a letter, a root, "≈", a second clause), which the check of the links then leaves out.
class NotebookNumber {
public:
    static std::optional<mpq_class> Read(std::string_view text)
    {
        NotebookNumber reader(text);
        std::optional<mpq_class> value = reader.sum();
        if (reader.m_at != text.size())
            return std::nullopt;
        return value;
    }

private:
    explicit NotebookNumber(std::string_view text)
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

    std::optional<mpq_class> sum()
    {
        std::optional<mpq_class> value = product();
        while (value) {
            const bool plus = take(" + ");
            if (!plus && !take(" − "))
                break;
            const std::optional<mpq_class> term = product();
            if (!term)
                return std::nullopt;
            *value += plus ? *term : mpq_class(-*term);
        }
        return value;
    }

    std::optional<mpq_class> product()
    {
        std::optional<mpq_class> value = unary();
        while (value) {
            const bool times = take("·");
            if (!times && !take("/"))
                break;
            const std::optional<mpq_class> factor = unary();
            if (!factor || (!times && *factor == 0))
                return std::nullopt;
            *value = times ? mpq_class(*value * *factor) : mpq_class(*value / *factor);
        }
        return value;
    }

    std::optional<mpq_class> unary()
    {
        if (take("−")) {
            const std::optional<mpq_class> value = unary();
            return value ? std::optional<mpq_class>(-*value) : std::nullopt;
        }
        std::optional<mpq_class> value = primary();
        while (value && take("²"))
            *value *= *value;
        return value;
    }

    std::optional<mpq_class> primary()
    {
        if (take("(")) {
            const std::optional<mpq_class> value = sum();
            return value && take(")") ? value : std::nullopt;
        }
        std::string digits = this->digits();
        if (digits.empty())
            return std::nullopt;
        if (digits == "10" && superscripted())
            return mpq_class(PowerOfTen(exponent()));
        if (!take(","))
            return mpq_class(mpz_class(digits, 10));
        const std::string fraction = this->digits();
        mpq_class value(mpz_class(digits + fraction, 10), PowerOfTen(fraction.size()));
        value.canonicalize();
        return value;
    }

    std::string digits()
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            ++m_at;
        return std::string(m_text.substr(start, m_at - start));
    }

    static constexpr std::string_view superscripts[]
        = { "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹" };

    bool superscripted() const
    {
        return std::any_of(std::begin(superscripts), std::end(superscripts),
            [&](std::string_view digit) { return m_text.substr(m_at).starts_with(digit); });
    }

    unsigned long exponent()
    {
        unsigned long value = 0;
        for (bool more = true; more;) {
            more = false;
            for (unsigned long digit = 0; digit < 10; ++digit) {
                if (take(superscripts[digit])) {
                    value = value * 10 + digit;
                    more = true;
                }
            }
        }
        return value;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// A line cut into its clauses at ": ", "; " and ", " (a decimal comma has no space after it),
// without the check mark that ends one.
std::vector<std::string> Clauses(const std::string& line)
{
    std::vector<std::string> clauses = { line };
    for (const std::string_view cut : { ": ", "; ", ", " }) {
        std::vector<std::string> parts;
        for (const std::string& clause : clauses) {
            std::size_t start = 0;
            for (std::size_t at = clause.find(cut); at != std::string::npos;
                 at = clause.find(cut, start)) {
                parts.push_back(clause.substr(start, at - start));
                start = at + cut.size();
            }
            parts.push_back(clause.substr(start));
        }
        clauses = std::move(parts);
    }
    for (std::string& clause : clauses) {
        for (const std::string_view mark : { " ✓", " ✗" }) {
            if (clause.ends_with(mark))
                clause.resize(clause.size() - mark.size());
        }
    }
    return clauses;
}

// Every "=" of a line that joins two exact numbers joins equal ones: each clause is cut into
// its links at " = ".
void ExpectExactLinksHold(const std::string& line)
{
    for (const std::string& clause : Clauses(line)) {
        std::optional<mpq_class> before;
        std::string beforeText;
        std::size_t start = 0;
        while (start <= clause.size()) {
            const std::size_t at = std::min(clause.find(" = ", start), clause.size());
            const std::string link = clause.substr(start, at - start);
            const std::optional<mpq_class> value = NotebookNumber::Read(link);
            if (before && value) {
                EXPECT_EQ(*before, *value) << beforeText << " = " << link << "\n" << line;
            }
            before = value;
            beforeText = link;
            start = at + 3;
        }
    }
}

// Once a form of a value is written with a number given by its first digits, every link after
// it in the clause is "≈": what follows is no longer known exactly. A side with x in it belongs
// to an equation or names the value, and is no such form.
void ExpectNoEqualityAfterAnApproximation(const std::string& line)
{
    for (const std::string& clause : Clauses(line)) {
        bool approximate = false;
        std::size_t start = 0;
        while (start < clause.size()) {
            const std::size_t equal = clause.find(" = ", start);
            const std::size_t about = clause.find(" ≈ ", start);
            const std::size_t at = std::min({ equal, about, clause.size() });
            const std::string side = clause.substr(start, at - start);
            if (side.find('x') == std::string::npos && side.find("≈") != std::string::npos)
                approximate = true;
            if (at == clause.size())
                break;
            if (at == equal) {
                EXPECT_FALSE(approximate) << side << " = …\n" << line;
                start = at + std::string_view(" = ").size();
            } else {
                approximate = true;
                start = at + std::string_view(" ≈ ").size();
            }
        }
    }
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
        // Stored as 0, these coefficients would make "notation" and "not-quadratic".
        { "x^2+1E-400x=0", "incomplete-c0" },
        { "x^2+1E-400=0", "incomplete-b0" },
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
    EXPECT_NE(
        Lines(SolveSteps("x^2-8x+2=0", 2, ",")).find("(8 ± √56)/2 = (8 ± 2√14)/2 = 4 ± √14\n"),
        std::string::npos);
    EXPECT_NE(Lines(SolveSteps("2x^2-7x+3=0", 2, ",")).find("(7 ± √25)/4 = (7 ± 5)/4\n"),
        std::string::npos);
}

// The longest run of digits in `text`: a number written digit by digit.
std::size_t LongestDigitRun(const std::string& text)
{
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Each case shows one habit of a marked notebook: `lines` appear whole and in this order,
// `absent` nowhere. No solution uses English, an arrow between equations, "/1", a capital
// «Смотри» inside a sentence or a number longer than thirty digits, and every one ends with
// its answer.
TEST(SolutionSteps, WritesTheStepsAsATeacherMarksThem)
{
    struct Case {
        std::string text;
        int precision;
        Strings lines;
        Strings absent = {};
    };
    const std::string digits300 = [] {
        std::string digits;
        while (digits.size() < 300)
            digits += "123456789";
        return digits;
    }();
    const Case cases[] = {
        // A finite decimal is written as one; a dropped 5 rounds away from zero, and where the
        // window's even digit differs, one line says so.
        { "4x^2-24x+35=0", 0,
            { "x₂ = (24 − 4)/8 = 5/2 = 2,5 ≈ 3",
                "В окне x2=2: окно округляет половину к чётной цифре.", "Ответ: 2,5; 3,5." } },
        { "-x^2+2,5x=0", 0, { "x₁ = 0, x₂ = 5/2 = 2,5 ≈ 3", "Ответ: 0; 2,5." } },
        { "8x^2-x=0", 2,
            { "x₁ = 0, x₂ = 1/8 = 0,125 ≈ 0,13",
                "В окне x2=0,12: окно округляет половину к чётной цифре." } },
        { "x^2-0,002025=0", 2,
            { "x = ±√0,002025 = ±0,045",
                "x₁ = 9/200 = 0,045 ≈ 0,05, x₂ = −9/200 = −0,045 ≈ −0,05" } },
        // A half rounds away from zero, never to "≈ 0".
        { "4x^2-1=0", 0, { "x₁ = 1/2 = 0,5 ≈ 1, x₂ = −1/2 = −0,5 ≈ −1" }, { "≈ 0\n", "≈ 0," } },
        // Every "≈" at the chosen digits, though they show only zeros; the note on the window's
        // zero gives the root with the digits that tell it from zero.
        { "1E10x^2-1=0", 2,
            { "x₁ = 1/100000 = 0,00001 ≈ 0,00, x₂ = −1/100000 = −0,00001 ≈ 0,00",
                "С точностью до 0,01 окно показывает x1=0, хотя корень не равен нулю: x₁ = "
                "0,00001.",
                "Ответ: −0,00001; 0,00001." },
            { "10⁻⁵" } },
        { "x^2-0,4x=0", 0,
            { "x₁ = 0, x₂ = 2/5 = 0,4 ≈ 0",
                "С точностью до целых окно показывает x2=0, хотя корень не равен нулю: x₂ = "
                "0,4." } },
        { "3x^2+4x-1=0", 0,
            { "x₁ = (−2 + √7)/3 ≈ 0", "x₂ = (−2 − √7)/3 ≈ −2",
                "С точностью до целых окно показывает x1=0, хотя корень не равен нулю: x₁ ≈ 0,215.",
                "Ответ: (−2 − √7)/3 ≈ −2; (−2 + √7)/3 ≈ 0." },
            { "(−2 + √7)/3 ≈ 0,215" } },
        { "x^2-1000x+1=0", 2,
            { "x₂ = 500 − √249999 ≈ 0,00",
                "С точностью до 0,01 окно показывает x2=0, хотя корень не равен нулю: x₂ ≈ 0,001.",
                "Ответ: 500 − √249999 ≈ 0,00; 500 + √249999 ≈ 1000,00." },
            { "≈ 0,001;" } },
        { "x^2-10000x+1=0", 0,
            { "x₂ = 5000 − √24999999 ≈ 0",
                "С точностью до целых окно показывает x2=0, хотя корень не равен нулю: x₂ ≈ "
                "1·10⁻⁴.",
                "Ответ: 5000 − √24999999 ≈ 0; 5000 + √24999999 ≈ 10000." },
            { "≈ 1·10⁻⁴;" } },
        // ax² = 0 is the third kind of incomplete equation, never a text to rewrite.
        { "25x^2=0", 2,
            { "25x² = 0", "Неполное квадратное уравнение: b = 0, c = 0", "x² = 0", "x = 0",
                "Ответ: 0." },
            { "запишите", "иначе" } },
        { "-5x^2=0", 2, { "−5x² = 0", "x² = 0", "x = 0", "Ответ: 0." } },
        { "7x^2-0=0", 2, { "7x² = 0", "x = 0", "Ответ: 0." } },
        // The check uses the roots found; a double root is put into the equation.
        { "x^2-9x+7=0", 2,
            { "Проверка по теореме Виета:", "x₁ + x₂ = (9 + √53)/2 + (9 − √53)/2 = 9 = −b/a ✓",
                "x₁·x₂ = (81 − 53)/4 = 7 = c/a ✓" } },
        { "x^2-5x+6=0", 2,
            { "x₁ = (5 + 1)/2 = 3", "x₂ = (5 − 1)/2 = 2", "x₁ + x₂ = 3 + 2 = 5 = −b/a ✓",
                "x₁·x₂ = 3·2 = 6 = c/a ✓" } },
        { "x^2-4x+4=0", 2,
            { "D = 0: один корень", "x = −b/(2a) = 4/2 = 2",
                "Проверка: 2² − 4·2 + 4 = 4 − 8 + 4 = 0 ✓", "Ответ: 2." },
            { "два одинаковых" } },
        // Where the window fails, in plain Russian; the exact calculation has no error.
        { "x^2-1E200x+1=0", 2,
            { "D = b² − 4ac = (−10²⁰⁰)² − 4·1·1 = 10⁴⁰⁰ − 4",
                "x₁ = 5·10¹⁹⁹ + √(2,5·10³⁹⁹ − 1) ≈ 1·10²⁰⁰",
                "x₂ = 5·10¹⁹⁹ − √(2,5·10³⁹⁹ − 1) ≈ 0,00" } },
        // Written compactly, a long number is a sum: bracketed after a minus sign, before a
        // letter or a fraction bar, wherever the lines join it to others.
        { "x^2+" + std::string(40, '9') + "x-1E40=0", 2,
            { "x₁,₂ = (−b ± √D)/(2a) = (−10⁴⁰ + 1 ± √(≈ 1·10⁸⁰))/2 ≈ (−10⁴⁰ + 1 ± (10⁴⁰ + 1))/2",
                "x₁ = (−10⁴⁰ + 1 + (10⁴⁰ + 1))/2 = 1", "x₂ = (−10⁴⁰ + 1 − (10⁴⁰ + 1))/2 = −10⁴⁰",
                "Ответ: −10⁴⁰; 1." } },
        { "x^2+x+25" + std::string(37, '0') + "1=0", 2,
            { "D = b² − 4ac = 1² − 4·1·(2,5·10³⁹ + 1) = 1 − (10⁴⁰ + 4) = −10⁴⁰ − 3" } },
        { "x^2-1" + std::string(39, '9') + "8x+" + std::string(39, '9') + "8" + std::string(39, '0')
                + "1=0",
            2, { "x = −b/(2a) = (2·10⁴⁰ − 2)/2 = 10⁴⁰ − 1", "Ответ: 10⁴⁰ − 1." } },
        { std::string(40, '9') + "x^2+1" + std::string(39, '9') + "8x=0", 2,
            { "(10⁴⁰ − 1)x(x + 2) = 0" } },
        { "x^2+2x-" + std::string(40, '9') + "=0", 2,
            { "Вершина параболы: x₀ = −b/(2a) = −1; y₀ = (−1)² + 2·(−1) − (10⁴⁰ − 1) = −10⁴⁰" } },
        { "x^2+" + std::string(39, '9') + "8x-" + std::string(40, '9') + "=0", 2,
            { "x₂ = (−10⁴⁰ + 2 − 10⁴⁰)/2 = −10⁴⁰ + 1",
                "x² + (10⁴⁰ − 2)x − (10⁴⁰ − 1) = (x − 1)(x + (10⁴⁰ − 1))" } },
        { "x^2-100000000000000x=0", 6,
            { "Здесь корень ≈ 1·10¹⁴ слишком велик, чтобы окно округлило его до 6 знаков после "
              "запятой; окно сообщает об ошибке «Invalid floating point operation»." } },
        { "1E308x^2-1E308x-1E308=0", 2, { "Разделим обе части на 10³⁰⁸: x² − x − 1 = 0" },
            { "точный расчёт даёт «", "ошибка «" } },
        // Decimals are multiplied away first; no "/1".
        { "0,5x^2-1,5x+1=0", 2,
            { "Умножим обе части на 2: x² − 3x + 2 = 0", "a = 1, b = −3, c = 2",
                "x₁,₂ = (−b ± √D)/(2a) = (3 ± √1)/2 = (3 ± 1)/2", "Ответ: 1; 2." },
            { "1/2", "0,5 ±" } },
        { "0,1x^2-0,3x+0,2=0", 2, { "Умножим обе части на 10: x² − 3x + 2 = 0" } },
        // The common factor, and a > 0.
        { "2x^2-10x+12=0", 2, { "Разделим обе части на 2: x² − 5x + 6 = 0" } },
        { "-x^2+2x+8=0", 2,
            { "Умножим обе части на −1: x² − 2x − 8 = 0",
                "D = b² − 4ac = (−2)² − 4·1·(−8) = 4 + 32 = 36", "x₁ = (2 + 6)/2 = 4",
                "x₂ = (2 − 6)/2 = −2", "Ответ: −2; 4." } },
        // The substituted numbers before cancelling, signs settled at once.
        { "3x^2-6x+1=0", 2,
            { "x₁,₂ = (−b ± √D)/(2a) = (6 ± √24)/6 = (6 ± 2√6)/6 = (3 ± √6)/3",
                "Иначе, b чётное: k = b/2 = −3, D₁ = k² − ac = (−3)² − 3·1 = 9 − 3 = 6, x₁,₂ = "
                "(−k ± √D₁)/a = (3 ± √6)/3",
                "x₁ = (3 + √6)/3 ≈ 1,82", "x₂ = (3 − √6)/3 ≈ 0,18" } },
        { "x^2+x-12=0", 2, { "D = b² − 4ac = 1² − 4·1·(−12) = 1 + 48 = 49", "Ответ: −4; 3." },
            { "− (−" } },
        // «За скобки»: the common factor taken out as school does.
        { "2x^2+4x=0", 2,
            { "2x(x + 2) = 0", "x = 0 или x + 2 = 0", "x₁ = 0, x₂ = −2", "Ответ: −2; 0." } },
        { "x^2+5x=0", 2, { "x(x + 5) = 0", "x = 0 или x + 5 = 0", "x₁ = 0, x₂ = −5" } },
        // Decimals multiplied away with a made positive in one step; the common factor taken
        // out, so that each root follows from its bracket.
        { "1,2x^2-3,6x=0", 2,
            { "Умножим обе части на 5: 6x² − 18x = 0", "6x(x − 3) = 0", "x = 0 или x − 3 = 0",
                "x₁ = 0, x₂ = 3", "Ответ: 0; 3." },
            { "(1,2x" } },
        { "-0,5x^2+2x=0", 2,
            { "Умножим обе части на −2: x² − 4x = 0", "x(x − 4) = 0", "x = 0 или x − 4 = 0",
                "x₁ = 0, x₂ = 4" },
            { "на −1:" } },
        { "-2,9x^2+5x+1=0", 2, { "Умножим обе части на −10: 29x² − 50x − 10 = 0" },
            { "на 10:", "на −1:" } },
        // The second way for an even b.
        { "x^2-4x-68=0", 2,
            { "Иначе, b чётное: k = b/2 = −2, D₁ = k² − ac = (−2)² − 1·(−68) = 4 + 68 = 72, x₁,₂ "
              "= −k ± √D₁ = 2 ± √72 = 2 ± 6√2",
                "Ответ: 2 − 6√2 ≈ −6,49; 2 + 6√2 ≈ 10,49." } },
        // Trailing zeros kept at the chosen precision.
        { "3x^2+15x+9=0", 2,
            { "Разделим обе части на 3: x² + 5x + 3 = 0", "x₁ = (−5 + √13)/2 ≈ −0,70",
                "x₂ = (−5 − √13)/2 ≈ −4,30" } },
        // The factored form writes both factors alike.
        { "x^2+2x-1=0", 2, { "x² + 2x − 1 = (x + 1 − √2)(x + 1 + √2)" }, { "(x − (" } },
        { "x^2-4x-68=0", 2, { "x² − 4x − 68 = (x − 2 − 6√2)(x − 2 + 6√2)" } },
        { "3x^2+4x-1=0", 2, { "3x² + 4x − 1 = 3(x + (2 − √7)/3)(x + (2 + √7)/3)" } },
        { "x^2-3=0", 2, { "x² − 3 = (x − √3)(x + √3)" } },
        // One kind of number where the roots join: a finite decimal beside a fraction that is
        // not one is written as a fraction too; a fraction under a root that is simplified.
        { "6x^2+x-2=0", 2,
            { "x₁ = (−1 + 7)/12 = 1/2 = 0,5", "x₁ + x₂ = 1/2 + (−2/3) = −1/6 = −b/a ✓",
                "x₁·x₂ = (1/2)·(−2/3) = −1/3 = c/a ✓", "6x² + x − 2 = 6(x − 1/2)(x + 2/3)",
                "Ответ: −2/3; 1/2." },
            { "0,5 +", "0,5·", "(x − 0,5)", "; 0,5." } },
        { "2x^2-1=0", 2, { "x² = 1/2", "x = ±√(1/2) = ±√2/2" }, { "√0,5" } },
        { "x^2-0,25=0", 2, { "x² = 0,25", "x = ±√0,25 = ±0,5" } },
        // Each form of a value once.
        { "x^2-2=0", 2, { "x² = 2", "x = ±√2", "Ответ: −√2 ≈ −1,41; √2 ≈ 1,41." } },
        // The factored form and the vertex of the graph's parabola.
        { "x^2-9x+7=0", 2,
            { "x² − 9x + 7 = (x − (9 + √53)/2)(x − (9 − √53)/2)",
                "Вершина параболы: x₀ = −b/(2a) = 4,5; y₀ = 4,5² − 9·4,5 + 7 = −13,25",
                "Ответ: (9 − √53)/2 ≈ 0,86; (9 + √53)/2 ≈ 8,14." } },
        { "-x^2+2x+8=0", 2,
            { "x² − 2x − 8 = (x − 4)(x + 2)",
                "Вершина параболы y = −x² + 2x + 8: x₀ = −b/(2a) = 1; y₀ = −1² + 2·1 + 8 = 9" } },
        // Complex roots only as a remark before the answer, which nothing after contradicts;
        // over a common denominator, i before the root.
        { "x^2+4=0", 2,
            { "x² = −4", "Квадрат числа не бывает отрицательным: корней нет",
                "(Для знающих комплексные числа: x₁,₂ = ±2i.)", "Ответ: корней нет." },
            { "Комплексные корни" } },
        { "x^2+0x+5=0", 1,
            { "x² + 5 = 0", "x² = −5", "(Для знающих комплексные числа: x₁,₂ = ±i√5.)",
                "Ответ: корней нет." } },
        { "x^2-9x+21=0", 2,
            { "D < 0: корней нет", "(Для знающих комплексные числа: x₁,₂ = (9 ± i√3)/2.)",
                "Ответ: корней нет." } },
        { "x^2+x+1=0", 2, { "(Для знающих комплексные числа: x₁,₂ = (−1 ± i√3)/2.)" } },
        { "x^2+2x+5=0", 2, { "(Для знающих комплексные числа: x₁,₂ = −1 ± 2i.)" } },
        { "2x^2+2x+1=0", 2, { "(Для знающих комплексные числа: x₁,₂ = (−1 ± i)/2.)" } },
        { "4x^2+3=0", 2, { "(Для знающих комплексные числа: x₁,₂ = ±i√3/2.)" } },
        // A lone constant.
        { "0x^2+0x+5=0", 2,
            { "Получается 5 = 0 — неверное равенство: корней нет",
                "Окно на такую запись отвечает «Запись уравнения неверна» и «Смотри справку»: "
                "так оно отвечает всегда, когда не равен нулю только один из трёх "
                "коэффициентов.",
                "Ответ: корней нет." } },
        { "0x^2+5x+6=0", 2,
            { "a = 0: это не квадратное, а линейное уравнение 5x + 6 = 0", "5x = −6",
                "x = −6/5 = −1,2", "Ответ: −1,2." } },
        { "0x^2+0=0", 2, { "Ответ: x — любое число." } },
        // Powers of ten, and no wall of digits.
        { "x^2-1000000x+1=0", 2,
            { "x₂ = 500000 − 127√15500031 ≈ 0,00",
                "С точностью до 0,01 окно показывает x2=0, хотя корень не равен нулю: x₂ ≈ "
                "1·10⁻⁶." },
            { "E−", "E-" } },
        { "x^2-" + digits300 + "x+1=0", 2, { "D > 0: два корня" } },
        { digits300 + "x^2-" + digits300 + "x-" + digits300 + "=0", 2,
            { "Разделим обе части на общий множитель коэффициентов, ≈ 1,23457·10³⁰⁵: x² − x − 1 = "
              "0" } },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text.substr(0, 60) + " at " + std::to_string(expected.precision));
        const SolutionSteps steps = SolveSteps(expected.text, expected.precision, ",");
        const std::string text = Lines(steps);
        ExpectInOrder(steps.lines, expected.lines, text);
        for (const std::string& part : expected.absent)
            EXPECT_EQ(text.find(part), std::string::npos) << part << "\n" << text;
        for (const char* part : { "double", "→", ")/1\n", ")/1 " })
            EXPECT_EQ(text.find(part), std::string::npos) << part << "\n" << text;
        EXPECT_LE(LongestDigitRun(text), 30u) << text;
        ASSERT_FALSE(steps.lines.empty());
        EXPECT_TRUE(steps.lines.back().starts_with("Ответ: ")) << text;
    }
}

// Wherever a line joins exact numbers by "=", they are equal, whatever the numbers are written
// as: long ones compactly as sums, powers of ten, fractions, signed numbers.
TEST(SolutionSteps, EveryExactLinkHolds)
{
    const std::string nines(40, '9');
    const std::string texts[] = { "x^2-5x+6=0", "-x^2+2x+8=0", "x^2+x-12=0", "x^2-4x+4=0",
        "4x^2-24x+35=0", "2x^2+4x=0", "0,5x^2-1,5x+1=0", "x^2-2,5x+1=0",
        "x^2+" + nines + "x-1E40=0", "x^2-" + nines + "x-1E40=0",
        "x^2+x+25" + std::string(37, '0') + "1=0", "x^2+x-25" + std::string(37, '0') + "1=0",
        "x^2-1" + std::string(39, '9') + "8x+" + std::string(39, '9') + "8" + std::string(39, '0')
            + "1=0",
        nines + "x^2+1" + std::string(39, '9') + "8x=0", "x^2+2x-" + nines + "=0",
        "x^2+2x+" + nines + "=0", "x^2+" + std::string(39, '9') + "8x-" + nines + "=0",
        "3x^2-" + nines + "x=0", "x^2-1E40x+1E40=0", "x^2-4x-68=0", "3x^2-6x+1=0", "6x^2+x-2=0",
        "-0,5x^2+2x=0", "1,2x^2-3,6x=0", "-2,9x^2+5x+1=0", "2x^2-1=0" };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        for (const std::string& line : SolveSteps(text, 2, ",").lines)
            ExpectExactLinksHold(line);
    }
}

// A number too long to write is given by its first digits, and the steps never compute with it
// as if it were exact: no square is taken out of it, and whatever is worked out from it is
// only approximately equal to what came before, even where the value itself is exact.
TEST(SolutionSteps, NeverTakesAnApproximateNumberAsExact)
{
    std::string digits;
    while (digits.size() < 80)
        digits += "1234567891";
    const mpz_class l(digits);
    const std::string twice = mpz_class(2 * l).get_str();
    const std::string square = mpz_class(l * l).get_str();
    // 196·(10⁸⁸/196 + 123456789123456789), about 10⁸⁸ with the square of 28 in it.
    const std::string withSquare = "100000000000000000000000000000000000000000000000000000000000000"
                                   "00000024197530668197530640";
    const std::string nines(40, '9');
    struct Case {
        std::string text;
        Strings lines;
        Strings absent = {};
    };
    const Case cases[] = {
        // b written as its first digits: D is found approximately, its root is not simplified,
        // and the check by the roots ends in "≈" with no mark, though the product is exactly 1.
        { "x^2-" + digits + "x+1=0",
            { "D = b² − 4ac = (≈ −1,23457·10⁷⁹)² − 4·1·1 ≈ 1,52416·10¹⁵⁸ − 4 ≈ 1,52416·10¹⁵⁸",
                "x₁,₂ = (−b ± √D)/(2a) = (≈ 1,23457·10⁷⁹ ± √(≈ 1,52416·10¹⁵⁸))/2",
                "x₁·x₂ = (≈ 1,52416·10¹⁵⁸ − (≈ 1,52416·10¹⁵⁸))/4 ≈ 1 ≈ c/a" },
            { "113√(≈ 1,19364·10¹⁵⁴))/2 =", "= 1 = c/a", "✓" } },
        // Two equal roots: the difference of two equal-looking approximations is not exactly 0,
        // and confirms nothing.
        { "x^2-" + twice + "x+" + square + "=0",
            { "D = b² − 4ac = (≈ −2,46914·10⁷⁹)² − 4·1·(≈ 1,52416·10¹⁵⁸) ≈ 6,09663·10¹⁵⁸ − (≈ "
              "6,09663·10¹⁵⁸) ≈ 0",
                "D = 0: один корень",
                "Проверка: (≈ 1,23457·10⁷⁹)² − (≈ 2,46914·10⁷⁹)·(≈ 1,23457·10⁷⁹) + (≈ "
                "1,52416·10¹⁵⁸) ≈ 1,52416·10¹⁵⁸ − (≈ 3,04832·10¹⁵⁸) + (≈ 1,52416·10¹⁵⁸) ≈ 0" },
            { "✓" } },
        { "x^2-1" + std::string(39, '9') + "8x+" + std::string(39, '9') + "8" + std::string(39, '0')
                + "1=0",
            { "D = b² − 4ac = (−2·10⁴⁰ + 2)² − 4·1·(≈ 1·10⁸⁰) ≈ 4·10⁸⁰ − (≈ 4·10⁸⁰) ≈ 0" } },
        // x² = c too long to write: the root is left as it is, not 28√(≈ 1,27551·10⁸⁵).
        { "x^2-" + withSquare + "=0",
            { "x² ≈ 1·10⁸⁸", "x = ±√(≈ 1·10⁸⁸)",
                "x₁ = 28√(≈ 1,27551·10⁸⁵) ≈ 1·10⁴⁴, x₂ = −28√(≈ 1,27551·10⁸⁵) ≈ −1·10⁴⁴",
                "x₁ + x₂ = 28√(≈ 1,27551·10⁸⁵) + (−28√(≈ 1,27551·10⁸⁵)) ≈ 0 ≈ −b/a" },
            { "±28√" } },
        // A root of D worked out exactly still follows a D given by its first digits, after ≈.
        { "x^2+" + nines + "x-1E40=0",
            { "x₁,₂ = (−b ± √D)/(2a) = (−10⁴⁰ + 1 ± √(≈ 1·10⁸⁰))/2 ≈ (−10⁴⁰ + 1 ± (10⁴⁰ + 1))/2",
                "x₁ = (−10⁴⁰ + 1 + (10⁴⁰ + 1))/2 = 1" } },
        // A number written exactly, however long, is worked with exactly.
        { "x^2-1E200x+1=0",
            { "x₁,₂ = (−b ± √D)/(2a) = (10²⁰⁰ ± √(10⁴⁰⁰ − 4))/2 = (10²⁰⁰ ± 2√(2,5·10³⁹⁹ − 1))/2 = "
              "5·10¹⁹⁹ ± √(2,5·10³⁹⁹ − 1)",
                "x₁·x₂ = 2,5·10³⁹⁹ − (2,5·10³⁹⁹ − 1) = 1 = c/a ✓" } },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text.substr(0, 60));
        const SolutionSteps steps = SolveSteps(expected.text, 2, ",");
        const std::string text = Lines(steps);
        ExpectInOrder(steps.lines, expected.lines, text);
        for (const std::string& part : expected.absent)
            EXPECT_EQ(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

// A typed decimal of more than eight significant digits whose exact values would be longer
// than a line can bear is solved with approximate values, said once: no exact sum with an
// approximate term, no check that confirms nothing. Eight digits, or short exact values, keep
// the exact way.
TEST(SolutionSteps, GivesLongTypedDecimalsApproximately)
{
    const std::string said = "Коэффициенты длинные: дальше значения приближённые.";
    struct Case {
        std::string text;
        int precision;
        Strings lines;
        bool approximately = true;
    };
    const Case cases[] = {
        { "3,14159265358x^2-4=0", 2,
            { said, "a ≈ 3,14159, b = 0, c = −4", "x² = −c/a ≈ 1,27324", "x₁ ≈ 1,13, x₂ ≈ −1,13",
                "Ответ: ≈ −1,13; ≈ 1,13." } },
        { "x^2-3,14159265358x+1=0", 2,
            { said, "a = 1, b ≈ −3,14159, c = 1", "D = b² − 4ac ≈ 5,8696", "D > 0: два корня",
                "x₁ ≈ 2,78", "x₂ ≈ 0,36", "Вершина параболы: x₀ = −b/(2a) ≈ 1,57; y₀ ≈ −1,47",
                "Ответ: ≈ 0,36; ≈ 2,78." } },
        { "3,14159265358979323846264338327950288x^2+2x-1=0", 1,
            { "(≈ 3,14159)x² + 2x − 1 = 0", said, "D = b² − 4ac ≈ 16,5664",
                "Ответ: ≈ −1,0; ≈ 0,3." } },
        { "1,23456789123x^2-2,4691357824x=0", 0,
            { said, "x(1,23456789123x − 2,4691357824) = 0", "x₁ = 0, x₂ = −b/a ≈ 2",
                "Ответ: 0; ≈ 2." } },
        { "x^2+3,14159265358x+10=0", 2,
            { said, "D = b² − 4ac ≈ −30,1304", "D < 0: корней нет",
                "(Для знающих комплексные числа: x₁,₂ ≈ −1,57 ± 2,74i.)", "Ответ: корней нет." } },
        { "x^2-3,14159265x+1=0", 2, { said, "a = 1, b = −3,14159265, c = 1" } },
        { "x^2-3,1415926x+1=0", 2,
            { "x₁ = (15707963 + √146740101609369)/10000000 ≈ 2,78",
                "x₁·x₂ = (246740101609369 − 146740101609369)/100000000000000 = 1 = c/a ✓" },
            false },
        { "x^2-1,00000001x=0", 2, { "x₁ = 0, x₂ = 100000001/100000000 = 1,00000001 ≈ 1,00" },
            false },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text + " at " + std::to_string(expected.precision));
        const SolutionSteps steps = SolveSteps(expected.text, expected.precision, ",");
        const std::string text = Lines(steps);
        ExpectInOrder(steps.lines, expected.lines, text);
        EXPECT_EQ(std::count(steps.lines.begin(), steps.lines.end(), said),
            expected.approximately ? 1 : 0)
            << text;
        if (!expected.approximately)
            continue;
        for (const char* part : { "✓", "✗", "+ ≈", "− ≈", "+ (≈", "− (≈", "Виета" })
            EXPECT_EQ(text.find(part), std::string::npos) << part << "\n" << text;
        // No exact root of a number: √ stands only in the formula's √D.
        for (const char after : std::string("(123456789"))
            EXPECT_EQ(text.find("√" + std::string(1, after)), std::string::npos) << text;
    }
}

// Whatever the numbers too long to write stand in, no "=" follows a form written with one.
TEST(SolutionSteps, EveryLinkAfterAnApproximationIsApproximate)
{
    std::string digits;
    while (digits.size() < 80)
        digits += "1234567891";
    const mpz_class l(digits);
    const std::string nines(40, '9');
    const std::string texts[] = { "x^2-" + digits + "x+1=0", "x^2-" + digits + "x-1=0",
        "x^2+" + digits + "x+1=0", digits + "x^2-x-1=0", "x^2-" + digits + "=0",
        "x^2+" + digits + "x=0", digits + "x^2+" + digits + "x=0", "x^2-2x+" + digits + "=0",
        "x^2-2x-" + digits + "=0", "x^2-" + digits + "x+" + digits + "=0",
        "x^2-" + mpz_class(2 * l).get_str() + "x+1=0",
        "x^2-" + mpz_class(2 * l).get_str() + "x+" + mpz_class(l * l).get_str() + "=0",
        "4x^2-" + mpz_class(4 * l).get_str() + "x+" + mpz_class(l * l).get_str() + "=0",
        "0x^2+" + digits + "x+1=0", "0x^2+x+" + digits + "=0", digits + "x^2-1=0",
        "x^2+" + nines + "x-1E40=0", "x^2+x+25" + std::string(37, '0') + "1=0",
        "x^2-1" + std::string(39, '9') + "8x+" + std::string(39, '9') + "8" + std::string(39, '0')
            + "1=0",
        "x^2-2x-" + std::string(60, '1') + "=0" };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        for (const std::string& line : SolveSteps(text, 2, ",").lines)
            ExpectNoEqualityAfterAnApproximation(line);
    }
}

// A whole solution as the model notebook writes it, with the separator as a parameter.
TEST(SolutionSteps, WritesAWholeSolution)
{
    EXPECT_EQ(Lines(SolveSteps("x^2-2,5x+1=0", 1, "?")),
        "x² − 2?5x + 1 = 0\n"
        "Полное квадратное уравнение: a ≠ 0, b ≠ 0, c ≠ 0\n"
        "Умножим обе части на 2: 2x² − 5x + 2 = 0\n"
        "a = 2, b = −5, c = 2\n"
        "D = b² − 4ac = (−5)² − 4·2·2 = 25 − 16 = 9\n"
        "D > 0: два корня\n"
        "x₁,₂ = (−b ± √D)/(2a) = (5 ± √9)/4 = (5 ± 3)/4\n"
        "x₁ = (5 + 3)/4 = 2\n"
        "x₂ = (5 − 3)/4 = 1/2 = 0?5\n"
        "Проверка по теореме Виета:\n"
        "x₁ + x₂ = 2 + 0?5 = 2?5 = −b/a ✓\n"
        "x₁·x₂ = 2·0?5 = 1 = c/a ✓\n"
        "2x² − 5x + 2 = 2(x − 2)(x − 0?5)\n"
        "Вершина параболы y = x² − 2?5x + 1: x₀ = −b/(2a) = 1?25; y₀ = 1?25² − 2?5·1?25 + 1 = "
        "−0?5625\n"
        "Ответ: 0?5; 2.\n");
}

TEST(SolutionSteps, SaysWhereTheWindowsRoundingReachesAnotherResult)
{
    struct Case {
        std::string text;
        int precision;
        bool differs;
        const char* note; // a line of the steps, if given
    };
    const Case cases[] = {
        // Exactly D = 0; from the stored doubles D is a tiny positive number.
        { "x^2+0,2x+0,01=0", 2, true,
            "Окно считает приближённо, храня около 16 значащих цифр каждого числа, и показывает "
            "«Полное квадратное уравнение; x1=-0,1; x2=-0,1»; при точном счёте было бы «Полное "
            "квадратное уравнение; Два одинаковых корня; x=-0,1»." },
        // 0,115 is a tie that goes to the even 0,12; the stored 1,15 lies just below.
        { "10x^2-1,15x=0", 2, true,
            "Окно считает приближённо, храня около 16 значащих цифр каждого числа, и показывает "
            "«Неполное квадратное уравнение; x1=0; x2=0,11»; при точном счёте было бы «Неполное "
            "квадратное уравнение; x1=0; x2=0,12»." },
        // The window's tie to even, not half up: 0,125 goes to 0,12 as in the window (its
        // 1,25 is stored exactly); 0,05 goes to 0 exactly, while the stored 0,05 lies above.
        { "10x^2-1,25x=0", 2, false, "В окне x2=0,12: окно округляет половину к чётной цифре." },
        { "x^2-0,05x=0", 1, true, nullptr },
        { "x^2+1E-400x+1=0", 2, true,
            "Окно считает приближённо, храня около 16 значащих цифр каждого числа, и показывает "
            "«Неполное квадратное уравнение; Нет корней»; при точном счёте было бы «Полное "
            "квадратное уравнение; Нет корней»." },
        { "1E-400x^2+x+1=0", 2, true,
            "Окно считает приближённо, храня около 16 значащих цифр каждого числа, и ничего не "
            "показывает; при точном счёте было бы «Полное квадратное уравнение; x1=-1», но "
            "корень ≈ −1·10⁴⁰⁰ слишком велик, чтобы окно округлило его до 2 знаков после "
            "запятой." },
        // The discriminant of a 155-digit b is beyond the range the window stores.
        { "x^2-2" + std::string(154, '0') + "x+1=0", 0, true, nullptr },
        // Both fail alike: the root does not fit the window's rounding.
        { "x^2-10000000000000000000x=0", 0, false,
            "Здесь корень ≈ 1·10¹⁹ слишком велик, чтобы окно округлило его до целых; окно "
            "сообщает об ошибке «Invalid floating point operation»." },
        { "x^2-10000000000000x=0", 5, false, nullptr },
        { "x^2-10000000000000x=0", 6, false,
            "Здесь корень ≈ 1·10¹³ слишком велик, чтобы окно округлило его до 6 знаков после "
            "запятой; окно сообщает об ошибке «Invalid floating point operation»." },
        // x₁ = 2⁶³ exactly: the window's rounding fails from 2⁶³ on, and so does the exact one.
        { "x^2-85070591730234615865843651857942052864=0", 0, false, nullptr },
        // Extended precision gets D = 1 where doubles alone would give 0.
        { "x^2+120000001x+3600000060000000=0", 0, false, nullptr },
        { "x^2-1000000x+1=0", 6, false, nullptr },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.text + " at precision " + std::to_string(expected.precision));
        const SolutionSteps steps = SolveSteps(expected.text, expected.precision, ",");
        EXPECT_EQ(steps.differs, expected.differs);
        if (expected.note) {
            EXPECT_NE(
                std::find(steps.lines.begin(), steps.lines.end(), expected.note), steps.lines.end())
                << Lines(steps);
        }
    }
    const SolutionSteps overflow = SolveSteps("x^2-2" + std::string(154, '0') + "x+1=0", 0, ",");
    EXPECT_NE(
        Lines(overflow).find("сообщает об ошибке «Floating point overflow»"), std::string::npos);
    const SolutionSteps limit = SolveSteps("x^2-85070591730234615865843651857942052864=0", 0, ",");
    EXPECT_NE(Lines(limit).find("сообщает об ошибке «Invalid floating point operation»"),
        std::string::npos);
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
    // Exact where that is short, whatever the precision; a rounded value after "≈".
    const Case cases[] = {
        { "x^2-9x+7=0", 2, "y = x² − 9x + 7", { "≈ 0,86", "≈ 8,14" }, "(4,5; −13,25)" },
        { "x^2-9x+7=0", 0, "y = x² − 9x + 7", { "≈ 1", "≈ 8" }, "(4,5; −13,25)" },
        { "x^2-x-1=0", 0, "y = x² − x − 1", { "≈ −1", "≈ 2" }, "(0,5; −1,25)" },
        { "3x^2+15x+9=0", 2, "y = 3x² + 15x + 9", { "≈ −4,30", "≈ −0,70" }, "(−2,5; −9,75)" },
        { "-x^2+2,5x=0", 0, "y = −x² + 2,5x", { "0", "2,5" }, "(1,25; 1,5625)" },
        { "3x^2-2x-1=0", 0, "y = 3x² − 2x − 1", { "−1/3", "1" }, "(1/3; −4/3)" },
        { "x^2-2=0", 0, "y = x² − 2", { "−√2", "√2" }, "(0; −2)" },
        { "1E10x^2-1=0", 2, "y = 10000000000x² − 1", { "−0,00001", "0,00001" }, "(0; −1)" },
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

TEST(SolutionSteps, KeepsTheHeaderExamplesTrue)
{
    const SolutionSteps full = SolveSteps("x^2-9x+7=0", 2, ",");
    EXPECT_EQ(full.roots, (Strings { "(9+sqrt(53))/2", "(9-sqrt(53))/2" }));
    EXPECT_EQ(full.lines[3], "D = b² − 4ac = (−9)² − 4·1·7 = 81 − 28 = 53");
    EXPECT_EQ(full.lines[6], "x₁ = (9 + √53)/2 ≈ 8,14");
    EXPECT_EQ(full.lines.back(), "Ответ: (9 − √53)/2 ≈ 0,86; (9 + √53)/2 ≈ 8,14.");
    EXPECT_EQ(full.caption, "y = x² − 9x + 7");
    EXPECT_EQ(SolveSteps("x^2-72=0", 2, ",").roots, (Strings { "6*sqrt(2)", "-6*sqrt(2)" }));
    EXPECT_EQ(SolveSteps("4x^2-9=0", 2, ",").roots, (Strings { "3/2", "-3/2" }));
    EXPECT_EQ(SolveSteps("x^2-9x+21=0", 2, ",").complexRoots,
        (Strings { "9/2+sqrt(3)/2*I", "9/2-sqrt(3)/2*I" }));
    const SolutionSteps decimals = SolveSteps("2,5x^2-x+1E-3=0", 2, ",");
    EXPECT_EQ(decimals.a + " " + decimals.b + " " + decimals.c, "5/2 -1 1/1000");
    EXPECT_TRUE(SolveSteps("x^2+0,2x+0,01=0", 2, ",").differs);
}

} // namespace
