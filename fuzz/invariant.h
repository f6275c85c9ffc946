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

// «Ответ» is the last line: nothing after it, not even a remark, may seem to contradict it.
inline bool EndsWithAnswer(const std::vector<std::string>& lines)
{
    return !lines.empty() && lines.back().starts_with("Ответ: ");
}

} // namespace quadratic
