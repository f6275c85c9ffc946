#include "graph_values.h"

#include "notation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quadratic {

namespace {

    long double ToLongDouble(const mpf_class& value)
    {
        if (value == 0)
            return 0;
        long exponent = 0; // |value| = d·2^exponent with 0.5 <= d < 1
        mpf_get_d_2exp(&exponent, value.get_mpf_t());
        const long double sign = value < 0 ? -1 : 1;
        if (exponent > std::numeric_limits<long double>::max_exponent)
            return sign * std::numeric_limits<long double>::max();
        // Below half the smallest subnormal, 2^-16446, everything rounds to zero.
        if (exponent < std::numeric_limits<long double>::min_exponent - 64)
            return 0;
        // The 64 leading bits, rounded, as an integer m: |value| ≈ m·2^(exponent-64).
        mpf_class top(abs(value), approximationBits);
        if (exponent <= 64)
            mpf_mul_2exp(top.get_mpf_t(), top.get_mpf_t(), static_cast<mp_bitcnt_t>(64 - exponent));
        else
            mpf_div_2exp(top.get_mpf_t(), top.get_mpf_t(), static_cast<mp_bitcnt_t>(exponent - 64));
        top += 0.5;
        const Integer leading(top);
        // m may round up to 2^64, which is still exact in the extended format.
        const long double m = mpz_fits_ulong_p(leading.get_mpz_t())
            ? static_cast<long double>(leading.get_ui())
            : std::ldexp(1.0L, 64);
        return sign * std::ldexp(m, static_cast<int>(exponent - 64));
    }

    long double ToLongDouble(const Rational& value)
    {
        return ToLongDouble(mpf_class(value, approximationBits));
    }

    // The real roots ascending. The root whose two parts share a sign loses nothing; the other
    // one is (c/a)/that root instead of a difference of nearly equal numbers.
    std::vector<long double> RootValues(const Solution& s)
    {
        std::vector<long double> roots;
        if (s.realRoots.size() == 2 && !IsRational(s.realRoots[0]) && s.c != 0) {
            const bool firstIsLarger
                = sgn(s.realRoots[0].rational) * sgn(s.realRoots[0].factor) >= 0;
            const mpf_class larger = Approximate(s.realRoots[firstIsLarger ? 0 : 1]);
            const mpf_class smaller = mpf_class(s.c / s.a, approximationBits) / larger;
            roots = { ToLongDouble(larger), ToLongDouble(smaller) };
        } else {
            for (const Surd& root : s.realRoots)
                roots.push_back(ToLongDouble(Approximate(root)));
        }
        std::sort(roots.begin(), roots.end());
        return roots;
    }

} // namespace

Parabola GraphOf(const Solution& s, int precision, std::string_view separator)
{
    Parabola parabola;
    parabola.a = ToLongDouble(s.a);
    parabola.b = ToLongDouble(s.b);
    parabola.c = ToLongDouble(s.c);
    parabola.roots = RootValues(s);
    for (const Surd& root : Ascending(s.realRoots))
        parabola.rootLabels.push_back(ShortValue(root, precision, separator));
    if (s.a != 0) {
        const Rational x = -s.b / (2 * s.a);
        const Rational y = (4 * s.a * s.c - s.b * s.b) / (4 * s.a);
        parabola.vertexX = ToLongDouble(x);
        parabola.vertexY = ToLongDouble(y);
        parabola.vertexLabel = std::string("(")
                                   .append(ShortValue(MakeSurd(x), precision, separator))
                                   .append("; ")
                                   .append(ShortValue(MakeSurd(y), precision, separator))
                                   .append(")");
    }
    return parabola;
}

std::string Caption(const Solution& s, std::string_view separator)
{
    return "y = " + PolynomialText(s.a, s.b, s.c, separator);
}

} // namespace quadratic
