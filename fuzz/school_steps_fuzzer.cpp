// Any bytes as an equation for «Ход решения», checked as school_steps_invariant.h says: the
// window's own steps, a school equation's reduction and solution, the way of one that comes down
// to linear and quadratic ones, or a refusal alone; every root of an answer exact, none lost, and
// every equality the notebook writes true.

#include "school_steps_invariant.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the precision; the rest is the text.
    const int precision = data[0] % 7;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    quadratic::CheckedSchoolSteps(text, precision, ",");
    return 0;
}
