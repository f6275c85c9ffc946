#include "root_finder.h"

#include "extended.h"
#include "number_format.h"

#include <cmath>
#include <stdexcept>

namespace quadratic {

namespace {

    // Roots of a full equation with a positive discriminant. The textbook
    // (-b ± √D) / 2a subtracts two nearly equal numbers for the root of smaller
    // magnitude when b² dwarfs 4ac (x^2-100000000000x+100000=0 would give x2 = 0);
    // that root comes from c / q instead, where q adds numbers of one sign.
    // x1 stays the root taken with +√D.
    struct Roots {
        double x1;
        double x2;
    };

    Roots DistinctRoots(long double a, long double b, long double c, double discriminant)
    {
        const long double s = std::sqrt(static_cast<long double>(discriminant));
        if (b < 0) {
            const long double q = (s - b) / 2;
            const double x1 = StoreDouble(q / a);
            return { x1, StoreDouble(c / q) };
        }
        const long double q = -(b + s) / 2;
        const double x2 = StoreDouble(q / a);
        return { StoreDouble(c / q), x2 };
    }

} // namespace

std::int32_t ScaleFactor(int precision)
{
    if (precision > 9)
        throw std::out_of_range("precision above 9");
    std::int32_t factor = 1;
    for (int i = 0; i < precision; ++i)
        factor *= 10;
    return factor;
}

std::string FormatRoot(double root, int precision, std::string_view separator)
{
    const long double scale = ScaleFactor(precision);
    const std::int64_t scaled = RoundToInt64(root * scale);
    return FormatGeneral(static_cast<long double>(scaled) / scale, separator);
}

void SolveEquation(
    const Coefficients& coefficients, int precision, std::string_view separator, ResultLines& lines)
{
    // Every expression is evaluated in the extended format from the stored doubles;
    // comparisons with zero are exact, as the classification is about the
    // coefficients as read, not about their size.
    const long double a = coefficients.a;
    const long double b = coefficients.b;
    const long double c = coefficients.c;
    auto root = [&](double x) { return FormatRoot(x, precision, separator); };

    if (a * b * c != 0) {
        lines[0] = fullEquation;
        const double discriminant = StoreDouble(b * b - 4 * a * c);
        if (discriminant < 0) {
            lines[1] = noRoots;
        } else if (discriminant == 0) {
            lines[1] = doubleRoot;
            const double x = StoreDouble(-b / (2 * a));
            lines[2] = "x=" + root(x);
        } else {
            const Roots roots = DistinctRoots(a, b, c, discriminant);
            lines[1] = "x1=" + root(roots.x1);
            lines[2] = "x2=" + root(roots.x2);
        }
    } else if (a != 0 && b != 0 && c == 0) {
        lines[0] = incompleteEquation;
        lines[1] = "x1=" + FormatGeneral(0, separator);
        const double x2 = StoreDouble(-b / a);
        lines[2] = "x2=" + root(x2);
    } else if (a != 0 && b == 0 && c != 0) {
        lines[0] = incompleteEquation;
        if (c * a > 0) {
            lines[1] = noRoots;
        } else {
            const double x1 = StoreDouble(std::sqrt(-c / a));
            const double x2 = -x1;
            lines[1] = "x1=" + root(x1);
            lines[2] = "x2=" + root(x2);
        }
    } else if ((a != 0) + (b != 0) + (c != 0) == 1) {
        lines[0] = wrongNotation;
        lines[1] = seeHelp;
    }
    // What is left, a = 0 with b and c both non-zero or all three zero, is no
    // equation this program solves: the lines stay empty.
}

} // namespace quadratic
