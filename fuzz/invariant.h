#pragma once

// What every fuzzer of the program does when an invariant breaks: says which one and aborts,
// so that libFuzzer keeps the input; and the one shape every solution's lines end in.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace quadratic {

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void Require(bool condition, const char* what)
{
    if (!condition)
        Fail(what);
}

// «Ответ» is the last line, or the one before the remark on complex roots.
inline bool EndsWithAnswer(const std::vector<std::string>& lines)
{
    const auto answer = [](const std::string& line) { return line.starts_with("Ответ: "); };
    if (lines.empty())
        return false;
    if (answer(lines.back()))
        return true;
    return lines.size() > 1 && lines.back().starts_with("(Для знающих комплексные числа")
        && answer(lines[lines.size() - 2]);
}

} // namespace quadratic
