// Any bytes as the equation box's text and any precision 0..6: whatever the user types
// or pastes, the reader and the root finder either give lines the window can show or
// raise one of the floating-point errors with its exact message, and the exact steps of an
// accepted text come without an error, end with their answer and agree with the window
// wherever they say they do.

#include "equation_reader.h"
#include "extended.h"
#include "invariant.h"
#include "root_finder.h"
#include "solution_steps.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

namespace {

using namespace quadratic;

bool SameBits(const Coefficients& x, const Coefficients& y)
{
    return std::bit_cast<std::uint64_t>(x.a) == std::bit_cast<std::uint64_t>(y.a)
        && std::bit_cast<std::uint64_t>(x.b) == std::bit_cast<std::uint64_t>(y.b)
        && std::bit_cast<std::uint64_t>(x.c) == std::bit_cast<std::uint64_t>(y.c);
}

bool IsFloatingPointMessage(std::string_view message)
{
    return message == "Invalid floating point operation" || message == "Floating point overflow";
}

// A root in the general number format: at most 15 significant digits, fixed or
// scientific, no trailing zero after the separator, "0" never signed.
const std::regex& RootPattern()
{
    static const std::regex pattern(
        "x[12]?=(0|-?[1-9][0-9]*(\\?[0-9]*[1-9])?|-?0\\?0{0,3}[1-9]([0-9]*[1-9])?"
        "|-?[1-9](\\?[0-9]*[1-9])?E-?[1-9][0-9]*)");
    return pattern;
}

void CheckLines(const ResultLines& lines, bool failed)
{
    const auto& [line1, line2, line3] = lines;
    if (!line1) {
        Require(failed || (!line2 && !line3), "lines without a kind");
        Require(!failed, "an error before the kind was set");
        return;
    }
    const bool full = *line1 == "Полное квадратное уравнение";
    const bool incomplete = *line1 == "Неполное квадратное уравнение";
    const bool wrong = *line1 == "Запись уравнения неверна";
    Require(full || incomplete || wrong, "an unknown first line");
    if (wrong) {
        Require(!failed && line2 == "Смотри справку" && !line3, "a wrong notation");
        return;
    }
    for (const auto& line : { line2, line3 }) {
        if (!line || *line == "Нет корней" || *line == "Два одинаковых корня")
            continue;
        Require(std::regex_match(*line, RootPattern()), "a root line out of format");
        const auto digits = std::count_if(line->begin(),
            line->begin() + static_cast<std::ptrdiff_t>(std::min(line->find('E'), line->size())),
            [](char c) { return c >= '0' && c <= '9'; });
        Require(digits <= 15 + 4, "more digits than the format allows");
    }
    if (line2 == "Нет корней")
        Require(!line3 && !failed, "a root after no roots");
    if (!failed && !(line2 == "Нет корней"))
        Require(line2 && line3, "a missing line without an error");
}

// The steps classify the equation as the window's first line does, unless they say that the
// window's result differs from the exact one.
void CheckSteps(const SolutionSteps& steps, const ResultLines& lines, bool failed)
{
    Require(!steps.lines.empty(), "steps without a line");
    // Every accepted text's steps end with their answer.
    Require(EndsWithAnswer(steps.lines), "steps without their answer last");
    // The check uses the roots found, exactly: a failed one would be a wrong root.
    for (const std::string& line : steps.lines)
        Require(line.find("✗") == std::string::npos, "a root that fails its check");
    Require(steps.roots.size() + steps.complexRoots.size() <= 2, "more than two roots");
    Require(steps.complexRoots.empty() || steps.complexRoots.size() == 2,
        "a complex root without its conjugate");
    if (steps.differs || failed)
        return;
    const std::optional<std::string>& line1 = lines[0];
    switch (steps.solutionCase) {
    case SolutionCase::Full:
        Require(line1 == "Полное квадратное уравнение", "a full equation the window calls other");
        break;
    case SolutionCase::IncompleteWithoutConstant:
    case SolutionCase::IncompleteWithoutLinear:
        Require(line1 == "Неполное квадратное уравнение",
            "an incomplete equation the window calls other");
        break;
    case SolutionCase::Notation:
        Require(line1 == "Запись уравнения неверна", "a notation error the window does not see");
        break;
    case SolutionCase::NotQuadratic:
        Require(!line1, "no quadratic equation, yet the window names one");
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int precision = data[0] % 7;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    Coefficients first;
    Coefficients second;
    bool accepted = false;
    bool overflowed = false;
    try {
        accepted = ReadEquation(text, first);
    } catch (const FloatingPointOverflow&) {
        overflowed = true;
    } catch (...) {
        Fail("the reader raised something else");
    }
    try {
        Require(ReadEquation(text, second) == accepted, "a second reading differs");
        Require(!overflowed, "the overflow came only once");
    } catch (const FloatingPointOverflow&) {
        Require(overflowed, "the overflow came only once");
    }
    if (overflowed)
        return 0;
    Require(SameBits(first, second), "a second reading gave other coefficients");
    if (!accepted)
        return 0;

    ResultLines lines;
    bool failed = false;
    try {
        SolveEquation(first, precision, "?", lines);
    } catch (const FloatingPointError& error) {
        Require(IsFloatingPointMessage(error.what()), "an unknown error message");
        failed = true;
    } catch (...) {
        Fail("the root finder raised something else");
    }
    CheckLines(lines, failed);

    try {
        CheckSteps(SolveSteps(text, first, precision, "?"), lines, failed);
    } catch (...) {
        Fail("the steps raised an error");
    }
    return 0;
}
