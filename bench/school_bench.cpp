// What reading a school equation and writing its reduction cost for the worst shapes a text of
// at most 10,000 characters can take, and what its whole steps cost, reduction, solution and
// graph values, as «Ход решения» shows them; each must stay within 50 ms.

#include "reduction_notebook.h"
#include "school_steps.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace quadratic;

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

} // namespace
