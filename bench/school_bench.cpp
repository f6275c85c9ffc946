// What reading a school equation and writing its reduction cost for the worst shapes a text of
// at most 10,000 characters can take, and what its whole steps cost, reduction, solution and
// graph values, as «Ход решения» shows them; each must stay within 50 ms. So must the whole
// steps of an equation with x in denominators, a biquadratic one and one with x to take out,
// the worst shapes of the methods of whole equations (a product of many factors, a degree-8
// equation that no method solves, a rational root, a substitution, nested brackets), and the
// factors over the integers of a polynomial of degree 8 with numbers of 2,000 digits.

#include "school_steps.h"
#include "values/integer_factors.h"
#include "writing/reduction_notebook.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace quadratic;

// The digits of a number of `digits` digits, the first not 0, the same on every run.
std::string DigitText(std::minstd_rand& random, std::size_t digits)
{
    std::string text(digits, '0');
    for (char& digit : text)
        digit = static_cast<char>('0' + random() % 10);
    text.front() = '1';
    return text;
}

// `block` repeated with "+" between as often as it fits in `length` characters before "= 1".
std::string Repeated(const std::string& block, std::size_t length = kMaxCharacters - 4)
{
    std::string text = block;
    while (text.size() + 1 + block.size() <= length)
        text += "+" + block;
    return text + " = 1";
}

// Brackets nested as deep as the reader allows, again and again.
std::string DeepBrackets()
{
    const std::string depth(kMaxNesting - 1, '(');
    return Repeated(depth + "(x+1)" + std::string(kMaxNesting - 1, ')') + "²");
}

// One product of a hundred brackets, most of them numbers, and so on for the whole text.
std::string LongProducts()
{
    std::string product = "(x+1)(x−1)";
    for (int i = 0; i < 100; ++i)
        product += "(1,01)";
    return Repeated(product);
}

// Squares of binomials, each opened by a formula and written on a line of its own.
std::string ManyFormulas() { return Repeated("(2x−3)²"); }

// Five decimals of 1,990 digits each, just within the digits the reader takes.
std::string LongDecimals()
{
    const std::string digits = "0," + std::string(1990, '7');
    return digits + "x² − " + digits + "x + " + digits + " − " + digits + "x = " + digits;
}

// Denominators of all kinds, whose least common multiple grows with every term.
std::string ManyDenominators()
{
    std::string text = "x²";
    for (int denominator = 2; text.size() < kMaxCharacters - 20; ++denominator)
        text += "+x/" + std::to_string(denominator);
    return text + " = 1";
}

// Denominators of seven digits, nearly all coprime, as many as keep the common one within the
// digits the reader takes, and each used again until the text is full: every term of the line
// after multiplying carries a number of about 2,000 digits.
std::string LargeDenominators()
{
    std::string text = "x²";
    for (int i = 0; text.size() < kMaxCharacters - 20; ++i)
        text += "+x/" + std::to_string(1'000'001 + i % 330);
    return text + " = 1";
}

// Numbers raised as high as the reader allows.
std::string HighPowers() { return Repeated("1,07^100x"); }

// Fractions over the same denominator again and again: every term is multiplied out on the
// line after «Умножим обе части на …».
std::string SameDenominator() { return Repeated("(x²−2x+5)/(x−3)"); }

// Denominators that factor, each term missing a different factor of the common denominator.
std::string FactoredDenominators()
{
    const std::string blocks[] = { "(x+3)/(x²−1)", "2/(x+1)", "x/(x−1)", "5/(2x+2)" };
    std::string text = blocks[0];
    for (int i = 1; text.size() < kMaxCharacters - 40; ++i)
        text += "+" + blocks[i % 4];
    return text + " = 4/(x²−1)";
}

// Long decimals over x: the numbers of the multiplied equation are as long as the reader lets.
std::string LongDecimalFractions()
{
    const std::string digits = "0," + std::string(1990, '7');
    return "(" + digits + "x − " + digits + ")/(x² − 9) + " + digits + "/(x + 3) = " + digits;
}

// A biquadratic equation as long as a text can be, with irrational t and nested roots.
std::string LongBiquadratic() { return Repeated("x⁴−4x²+1"); }

// x³ taken out of a long sum.
std::string LongCommonFactor()
{
    std::string text = Repeated("3x⁴−2x³+x^3/7");
    text.back() = '0';
    return text;
}

void ReduceAndWrite(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const SchoolEquation school = ReadSchoolReduction(text);
        if (!school.reduction) {
            state.SkipWithError(school.refusal.c_str());
            break;
        }
        benchmark::DoNotOptimize(ReductionLines(*school.reduction, ","));
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

BENCHMARK_CAPTURE(ReduceAndWrite, Homework, std::string("(2x + 1)² − 3 = 4x"));
BENCHMARK_CAPTURE(ReduceAndWrite, DeepBrackets, DeepBrackets())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReduceAndWrite, LongProducts, LongProducts())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReduceAndWrite, ManyFormulas, ManyFormulas())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReduceAndWrite, LongDecimals, LongDecimals())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReduceAndWrite, ManyDenominators, ManyDenominators())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReduceAndWrite, LargeDenominators, LargeDenominators())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReduceAndWrite, HighPowers, HighPowers())->Unit(benchmark::kMillisecond);

// The whole steps, at the largest precision, whose roundings cost the most.
void WholeSteps(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const SchoolSteps school = SolveSchoolSteps(text, 6, ",");
        if (school.kind == SchoolKind::Refused) {
            state.SkipWithError(school.refusal.c_str());
            break;
        }
        benchmark::DoNotOptimize(school.steps.lines);
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

BENCHMARK_CAPTURE(WholeSteps, Homework, std::string("(2x + 1)² − 3 = 4x"));
BENCHMARK_CAPTURE(WholeSteps, DeepBrackets, DeepBrackets())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, LongProducts, LongProducts())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, ManyFormulas, ManyFormulas())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, LongDecimals, LongDecimals())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, ManyDenominators, ManyDenominators())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, LargeDenominators, LargeDenominators())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, HighPowers, HighPowers())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, Fractional, std::string("(x+3)/(x-1)+2/(x+1)=4/(x^2-1)"));
BENCHMARK_CAPTURE(WholeSteps, SameDenominator, SameDenominator())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, FactoredDenominators, FactoredDenominators())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, LongDecimalFractions, LongDecimalFractions())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, LongBiquadratic, LongBiquadratic())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, LongCommonFactor, LongCommonFactor())->Unit(benchmark::kMillisecond);

// `text` with `block` after it as often as it fits in the reader's bound, before `end`.
std::string Filled(std::string text, const std::string& block, const std::string& end)
{
    while (text.size() + block.size() + end.size() <= kMaxCharacters)
        text += block;
    return text + end;
}

// Four quadratic factors a·x² + b·x − c with a, b, c of 490 digits, each with two irrational
// roots, so that the product has coefficients of nearly 2,000 digits, then factors −1 to the
// end of the text: a product equal to zero as typed, four discriminants of 980 digits.
std::string ManyFactors()
{
    std::minstd_rand random(3);
    std::string product;
    for (int i = 0; i < 4; ++i) {
        for (const char* before : { "(", "x^2+", "x-" }) {
            product += before;
            product += DigitText(random, 490);
        }
        product += ")";
    }
    return Filled(product, "(-1)", " = 0");
}

// Degree 8 with coefficients of 2,000 digits, the fourth powers of numbers of 499 digits, those
// of the odd powers over 7²³⁰⁰ (6,457 bits, the common denominator just within the reader's
// bound): multiplied by it, the equation has coefficients of 4,000 digits and no rational root,
// which FLINT has to prove before the message names the equation.
std::string UnsolvedLongCoefficients()
{
    std::minstd_rand random(4);
    std::string text;
    for (int power = 8; power >= 0; --power) {
        text += power == 8 ? "(" : "+(";
        text += DigitText(random, 499);
        text += ")^4";
        if (power > 0)
            text += "x^" + std::to_string(power);
        if (power % 2 != 0)
            text += "/(7^100)^23";
    }
    return text + " = 0";
}

// The polynomial with the roots ±√2 ± √3 ± √5 at x − N for N of 248 digits: irreducible, with
// coefficients of 2,000 digits, yet modulo every prime a product of factors of degree 1 and 2,
// four to eight of them for FLINT to try together; no method solves it.
std::string UnsolvedManyModularFactors()
{
    std::minstd_rand random(5);
    std::string shifted = "(x-";
    shifted += DigitText(random, 248);
    shifted += ")";
    return shifted + "^8-40" + shifted + "^6+352" + shifted + "^4-960" + shifted + "^2+576 = 0";
}

// Eight factors q·x − p with p and q of 245 digits, plus 1 on both sides so that no product
// equals zero as typed: the standard form has coefficients of nearly 2,000 digits, and a root
// is found among the divisors six times, FLINT factoring each quotient anew, before the
// discriminant of the last quadratic.
std::string RationalRoots()
{
    std::minstd_rand random(6);
    std::string product;
    for (int i = 0; i < 8; ++i) {
        for (const char* before : { "(", "x-" }) {
            product += before;
            product += DigitText(random, 245);
        }
        product += ")";
    }
    return product + "+1 = 1";
}

// t = x² + b·x with b of 999 digits and the two values of t of 999 digits: each back in x is a
// quadratic with a discriminant of 2,000 digits; the bracket is repeated to the end of the text.
std::string LargeSubstitution()
{
    std::minstd_rand random(7);
    const std::string inner = "(x^2+" + DigitText(random, 999) + "x)";
    const mpz_class t1(DigitText(random, 999));
    const mpz_class t2(DigitText(random, 999));
    const std::string text
        = inner + "^2-" + mpz_class(t1 + t2).get_str() + inner + "+" + mpz_class(t1 * t2).get_str();
    return Filled(text, "+" + inner + "-" + inner, " = 0");
}

// Brackets nested 99 deep, (x+(x+…(x+k)…)) = 99x + k for k = 1, 2, …, added and taken away in
// turn, each pair adding −1, with x⁴: some 2,400 brackets, each of a value of its own and each
// of the degree whose square t² needs, are looked at for t before x⁴ = 16 is solved as a
// biquadratic equation.
std::string NestedBrackets()
{
    std::string text = "x^4";
    int pairs = 0;
    for (int k = 1;; k += 2) {
        std::string pair;
        for (const int constant : { k, k + 1 }) {
            pair += constant == k ? "+" : "-";
            for (int level = 1; level < kMaxNesting; ++level)
                pair += "(x+";
            pair += std::to_string(constant) + std::string(kMaxNesting - 1, ')');
        }
        if (text.size() + pair.size() + 6 > kMaxCharacters)
            break;
        text += pair;
        ++pairs;
    }
    return text + " = " + std::to_string(16 - pairs);
}

// Brackets k·x + k for k = 1, 2, …, each added and taken away, with x⁴ + 4x³ = 5x²: the square
// of every one leads as the equation does, so that each is tried for t, in vain, before x² is
// taken out of x⁴ + 4x³ − 5x² = 0.
std::string LeadingBrackets()
{
    std::string text = "x^4+4x^3";
    for (int k = 1;; ++k) {
        std::string bracket = "(";
        bracket += std::to_string(k) + "x+" + std::to_string(k) + ")";
        if (text.size() + 2 * bracket.size() + 2 + 8 > kMaxCharacters)
            break;
        text += "+" + bracket + "-" + bracket;
    }
    return text + " = 5x^2";
}

BENCHMARK_CAPTURE(WholeSteps, ManyFactors, ManyFactors())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, RationalRoots, RationalRoots())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, LargeSubstitution, LargeSubstitution())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, NestedBrackets, NestedBrackets())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSteps, LeadingBrackets, LeadingBrackets())->Unit(benchmark::kMillisecond);

// The steps of an equation that no method solves: the message naming it is all they write.
void UnsolvedSteps(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const SchoolSteps school = SolveSchoolSteps(text, 6, ",");
        if (school.refusal.find("не подошёл ни один из способов") == std::string::npos) {
            state.SkipWithError("not an equation that no method solves");
            break;
        }
        benchmark::DoNotOptimize(school.steps.lines);
    }
    state.counters["characters"] = static_cast<double>(text.size());
}

BENCHMARK_CAPTURE(UnsolvedSteps, LongCoefficients, UnsolvedLongCoefficients())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UnsolvedSteps, ManyModularFactors, UnsolvedManyModularFactors())
    ->Unit(benchmark::kMillisecond);

// A number of `digits` digits, the first not 0, the same on every run.
mpz_class Digits(std::minstd_rand& random, std::size_t digits)
{
    return mpz_class(DigitText(random, digits));
}

// Degree 8 with nine coefficients of 2,000 digits: no factor to find, which takes proving.
Polynomial LongCoefficients()
{
    std::minstd_rand random(8);
    std::vector<mpq_class> coefficients;
    for (int power = 0; power <= 8; ++power)
        coefficients.emplace_back(Digits(random, 2000));
    return Polynomial::FromCoefficients(std::move(coefficients));
}

// Eight factors q·x − p with p and q of 125 digits: coefficients of about 2,000 digits.
Polynomial LongLinearFactors()
{
    std::minstd_rand random(1);
    Polynomial product(1);
    for (int i = 0; i < 8; ++i)
        product = product
            * Polynomial::FromCoefficients(
                { mpq_class(-Digits(random, 125)), mpq_class(Digits(random, 125)) });
    return product;
}

// Degree 8 with coefficients 1/d for nine numbers d of 2,000 digits, as typed fractions give:
// cleared of denominators, its coefficients have about 16,000 digits, and lifting its factors
// modulo a prime that far takes over twenty times as long as for LongCoefficients, beyond the
// 50 ms: what a method must weigh before it factors such a polynomial.
Polynomial LongDenominators()
{
    std::minstd_rand random(2);
    std::vector<mpq_class> coefficients;
    for (int power = 0; power <= 8; ++power)
        coefficients.emplace_back(1, Digits(random, 2000));
    return Polynomial::FromCoefficients(std::move(coefficients));
}

void Factors(benchmark::State& state, const Polynomial& polynomial)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FactorOverIntegers(polynomial));
    state.counters["factors"] = static_cast<double>(FactorOverIntegers(polynomial).factors.size());
}

BENCHMARK_CAPTURE(Factors, LongCoefficients, LongCoefficients())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Factors, LongLinearFactors, LongLinearFactors())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Factors, LongDenominators, LongDenominators())->Unit(benchmark::kMillisecond);

} // namespace
