/*
 * Runs the window's own solver on the stored doubles, rebuilds the lines the same window would
 * show from the exact roots, and compares the two. CompareWithWindow rounds the exact roots once,
 * and ExactResult and WindowRoots both read those integers by the index of the root in
 * Solution::realRoots, so the two vectors must keep the same order and length. A
 * FloatingPointError met on either side becomes part of that side's result, since a failure of the
 * window is compared like its lines.
 */
#include "window_comparison.h"

#include "extended.h"
#include "number_format.h"

#include <cstdint>

namespace quadratic {

namespace {

    // round(root·10^precision) of each real root, ties to even, as the window rounds; an
    // irrational root costs a square root of a long integer, so each is rounded once.
    using Rounded = std::vector<Integer>;

    Rounded RoundedRoots(const Solution& s, int precision)
    {
        Rounded rounded;
        for (const Surd& root : s.realRoots)
            rounded.push_back(RoundTiesToEven(root, precision));
        return rounded;
    }

    // The root as the window's FormatRoot writes it if it rounded the exact value; throws
    // InvalidOperation where the rounded value leaves the signed 64-bit range, as the window
    // does.
    std::string WindowRounding(const Integer& rounded, int precision, std::string_view separator)
    {
        // 9223372036854775808 = 2^63
        const Integer limit("9223372036854775808");
        // The range is half-open, as the signed 64-bit one is: −2^63 passes and 2^63 is refused.
        // The test has to come before get_si, which keeps just the low bits of a value that does
        // not fit.
        if (rounded < -limit || rounded >= limit)
            throw InvalidOperation();
        const auto scaled = static_cast<std::int64_t>(rounded.get_si());
        // The scaled integer is divided back in long double: 814 at precision 2 becomes 814/100
        // and is written 8,14.
        return FormatGeneral(
            static_cast<long double>(scaled) / static_cast<long double>(ScaleFactor(precision)),
            separator);
    }

    WindowResult OwnResult(
        const Coefficients& coefficients, int precision, std::string_view separator)
    {
        WindowResult result;
        try {
            // The lines are filled through a reference, so those written before an exception stay
            // in the result beside its message.
            SolveEquation(coefficients, precision, separator, result.lines);
        } catch (const FloatingPointError& error) {
            result.error = error.what();
        }
        return result;
    }

    // The lines of the window's three cases that hold roots, from the exact roots.
    void WriteRootLines(const Solution& s, const Rounded& rounded, int precision,
        std::string_view separator, ResultLines& lines)
    {
        // Rounding happens when root(i) is called, so a root too large for the window throws at
        // the line that needs it and not earlier.
        auto root = [&](std::size_t i) { return WindowRounding(rounded[i], precision, separator); };
        if (s.realRoots.empty()) {
            lines[1] = noRoots;
        } else if (s.realRoots.size() == 1) {
            lines[1] = doubleRoot;
            lines[2] = "x=" + root(0);
        } else {
            // The window writes x1 = 0 of an incomplete equation without rounding it.
            lines[1] = "x1="
                + (s.solutionCase == SolutionCase::IncompleteWithoutConstant
                        ? FormatGeneral(0, separator)
                        : root(0));
            // When this second root throws, x1 already stands in lines[1] and is kept together
            // with the error.
            lines[2] = "x2=" + root(1);
        }
    }

    WindowResult ExactResult(
        const Solution& s, const Rounded& rounded, int precision, std::string_view separator)
    {
        WindowResult result;
        try {
            switch (s.solutionCase) {
            case SolutionCase::Full:
                result.lines[0] = fullEquation;
                WriteRootLines(s, rounded, precision, separator, result.lines);
                break;
            case SolutionCase::IncompleteWithoutConstant:
            case SolutionCase::IncompleteWithoutLinear:
                result.lines[0] = incompleteEquation;
                WriteRootLines(s, rounded, precision, separator, result.lines);
                break;
            case SolutionCase::Notation:
                result.lines[0] = wrongNotation;
                result.lines[1] = seeHelp;
                break;
            // No line is written and no error set: the result stays as it was constructed.
            case SolutionCase::NotQuadratic:
                break;
            }
        } catch (const FloatingPointError& error) {
            result.error = error.what();
        }
        return result;
    }

    std::vector<WindowRoot> WindowRoots(
        const Solution& s, const Rounded& rounded, int precision, std::string_view separator)
    {
        std::vector<WindowRoot> roots;
        // The two other cases show no root lines in ExactResult, so they get no entries here
        // either, whatever realRoots holds.
        const bool windowSolves = s.solutionCase == SolutionCase::Full
            || s.solutionCase == SolutionCase::IncompleteWithoutConstant
            || s.solutionCase == SolutionCase::IncompleteWithoutLinear;
        if (!windowSolves)
            return roots;
        for (std::size_t i = 0; i < s.realRoots.size(); ++i) {
            const Surd& value = s.realRoots[i];
            WindowRoot root;
            std::string name = "x";
            if (s.realRoots.size() > 1)
                name += std::to_string(i + 1);
            try {
                root.line = name + "=" + WindowRounding(rounded[i], precision, separator);
            } catch (const FloatingPointError&) {
                // The root is still pushed, with an empty line and both flags false, so that the
                // result keeps one entry for each real root, in order.
                roots.push_back(root);
                continue;
            }
            // An irrational root is never a tie.
            root.tieToEven = IsRational(value) && rounded[i] != RoundTiesAway(value, precision);
            // A root that is exactly 0 is left unflagged; 0,004 at precision 2 also rounds to 0
            // and is flagged.
            root.roundsToZero = rounded[i] == 0 && Sign(value) != 0;
            roots.push_back(root);
        }
        return roots;
    }

} // namespace

// The two sides take different inputs: the window's run gets the doubles in `stored`, the exact
// side gets `solution`. Both must describe the same equation, or the difference says nothing about
// arithmetic.
WindowComparison CompareWithWindow(
    const Solution& solution, const Coefficients& stored, int precision, std::string_view separator)
{
    WindowComparison comparison;
    comparison.window = OwnResult(stored, precision, separator);
    const Rounded rounded = RoundedRoots(solution, precision);
    comparison.exact = ExactResult(solution, rounded, precision, separator);
    // The comparison covers the lines and the error together, so equal lines with an error on one
    // side still count as a difference.
    comparison.differs = comparison.window != comparison.exact;
    comparison.roots = WindowRoots(solution, rounded, precision, separator);
    return comparison;
}

} // namespace quadratic
