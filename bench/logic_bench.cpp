// What one key release and one press of Solve cost in the logic: the reading runs on
// every key release, so it must stay far below a frame even for long pasted texts.
// Solving depends on the coefficients only, never on the length of the text. The exact
// solution steps must stay within 50 ms for every accepted text, the slowest included.

#include "equation_reader.h"
#include "root_finder.h"
#include "solution_steps.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

using namespace quadratic;

// A pasted text of about `length` characters that is still accepted.
std::string LongEquation(std::size_t length)
{
    const std::string padding(length / 2, '0');
    return "x^2-" + padding + "9x+" + padding + "7=0";
}

void ReadTypicalEquation(benchmark::State& state)
{
    Coefficients coefficients;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEquation("2x^2-7,5x+9=0", coefficients));
}
BENCHMARK(ReadTypicalEquation);

void ReadRefusedEquation(benchmark::State& state)
{
    Coefficients coefficients;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEquation("x^2-9x+7=", coefficients));
}
BENCHMARK(ReadRefusedEquation);

void ReadLongEquation(benchmark::State& state)
{
    const std::string text = LongEquation(static_cast<std::size_t>(state.range(0)));
    Coefficients coefficients;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEquation(text, coefficients));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ReadLongEquation)->Arg(255)->Arg(10'000)->Arg(1'000'000);

void SolveEquation(benchmark::State& state, Coefficients coefficients)
{
    for (auto _ : state) {
        ResultLines lines;
        quadratic::SolveEquation(coefficients, 6, ",", lines);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK_CAPTURE(SolveEquation, FullEquation, Coefficients { 1, -9, 7 });
BENCHMARK_CAPTURE(SolveEquation, IncompleteEquation, Coefficients { 3, -12345678901, 0 });

// `count` digits 1..9 in a fixed pseudo-random order: no zeros to strip, no square factors
// to find.
std::string Digits(std::size_t count, std::uint32_t seed)
{
    std::string digits;
    digits.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        digits += static_cast<char>('1' + (seed >> 24) % 9);
    }
    return digits;
}

// The steps as the console and the window ask for them, after their own reading.
void SolveSteps(benchmark::State& state, const std::string& text)
{
    Coefficients stored;
    if (!ReadEquation(text, stored))
        state.SkipWithError("the text is not accepted");
    for (auto _ : state)
        benchmark::DoNotOptimize(quadratic::SolveSteps(text, stored, 6, ","));
}

// The same with the reading, which for a million random digits is the larger part.
void ReadAndSolveSteps(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(quadratic::SolveSteps(text, 6, ","));
}

const std::string fraction1 = "0," + Digits(4096, 1);
const std::string fraction2 = "0," + Digits(4096, 2);
const std::string fraction3 = "0," + Digits(4096, 3);
const std::string millionDigits = "1," + Digits(1'000'000, 4) + "x^2-2," + Digits(1'000'000, 5)
    + "x-3," + Digits(1'000'000, 6) + "=0";

BENCHMARK_CAPTURE(SolveSteps, Typical, std::string("x^2-9x+7=0"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveSteps, DiffersFromTheWindow, std::string("x^2+0,2x+0,01=0"))
    ->Unit(benchmark::kMillisecond);
// 4096 digits is the most a typed number may have and still be taken exactly.
BENCHMARK_CAPTURE(
    SolveSteps, Exact4096DigitsTwoRoots, fraction1 + "x^2-" + fraction2 + "x-" + fraction3 + "=0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveSteps, Exact4096DigitsComplexRoots,
    fraction1 + "x^2-" + fraction2 + "x+" + fraction3 + "=0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveSteps, Exact4096DigitsWholeAndFraction,
    Digits(300, 7) + "," + Digits(3796, 8) + "x^2-" + Digits(300, 9) + "," + Digits(3796, 10) + "x-"
        + fraction3 + "=0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveSteps, Exact1Eminus4096, "1E-4096x^2-" + fraction2 + "x-" + fraction3 + "=0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveSteps, StoredMillionDigits, millionDigits)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveSteps, StoredMillionZeros, "0," + std::string(999'999, '0') + "1x^2-9x+7=0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolveSteps, StoredHugeExponent, std::string("x^2-9x+1E-99999999=0"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndSolveSteps, StoredMillionDigits, millionDigits)
    ->Unit(benchmark::kMillisecond);

} // namespace
