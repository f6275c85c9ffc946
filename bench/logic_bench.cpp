// What one key release and one press of Solve cost in the logic: the reading runs on
// every key release, so it must stay far below a frame even for long pasted texts.
// Solving depends on the coefficients only, never on the length of the text.

#include "equation_reader.h"
#include "root_finder.h"

#include <benchmark/benchmark.h>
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

} // namespace
