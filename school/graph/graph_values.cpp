/*
 * Turns exact solutions and polynomials into the long double values and text labels a graph is
 * drawn from. Roots and coefficients stay in rationals or high-precision GMP floats until a final
 * narrowing step. One entry point handles a quotient of polynomials, with its holes and
 * asymptotes, and gives no graph when a value leaves the drawable range; the other handles a
 * parabola and its vertex.
 */
#include "graph_values.h"

#include "writing/notation.h"
#include "writing/root_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quadratic {

namespace {

    // Scales |value| so that its leading 64 bits form an integer, rounds that, and scales back.
    // For 3 = 0.75·2^2 the exponent is 2, so m = 3·2^62 and the final ldexp by −62 gives 3 again.
    long double ToLongDouble(const mpf_class& value)
    {
        if (value == 0)
            return 0;
        long exponent = 0; // |value| = d·2^exponent with 0.5 <= d < 1
        mpf_get_d_2exp(&exponent, value.get_mpf_t());
        const long double sign = value < 0 ? -1 : 1;
        // Too large a magnitude saturates at the largest finite value instead of becoming
        // infinite.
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
        // Conversion to Integer truncates, so adding a half first makes it round to nearest.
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
            // Parts of equal sign add up, so that root has the larger magnitude. For x² − 9x + 7 =
            // 0 it is (9 + √53)/2 ≈ 8.14, and the other follows as 7/8.14 ≈ 0.86. With a zero
            // rational part both magnitudes are equal and either choice works.
            const bool firstIsLarger
                = sgn(s.realRoots[0].rational) * sgn(s.realRoots[0].factor) >= 0;
            const mpf_class larger = Approximate(s.realRoots[firstIsLarger ? 0 : 1]);
            const mpf_class smaller = mpf_class(s.c / s.a, approximationBits) / larger;
            roots = { ToLongDouble(larger), ToLongDouble(smaller) };
        } else {
            for (const Surd& root : s.realRoots)
                roots.push_back(ToLongDouble(Approximate(root)));
        }
        // The larger magnitude was stored first, which is not ascending order when the roots are
        // positive.
        std::sort(roots.begin(), roots.end());
        return roots;
    }

    long double ToLongDouble(const Root& root)
    {
        if (!root.nested)
            return ToLongDouble(Approximate(root.value));
        const mpf_class t = Approximate(root.value);
        // The square root is taken at the GMP precision, before narrowing, and the sign is applied
        // last.
        return root.sign * ToLongDouble(mpf_class(sqrt(t), approximationBits));
    }

    std::vector<long double> CoefficientValues(const Polynomial& polynomial)
    {
        std::vector<long double> coefficients;
        // Index k holds the coefficient of x^k, the order ValueAt relies on.
        for (int k = 0; k <= polynomial.Degree(); ++k)
            coefficients.push_back(ToLongDouble(polynomial.Coefficient(k)));
        return coefficients;
    }

    long double ValueAt(const std::vector<long double>& coefficients, long double x)
    {
        long double value = 0;
        // Horner's scheme from the highest power down: {7, −9, 1} at x = 2 goes 1, then 1·2 − 9 =
        // −7, then −7·2 + 7 = −7.
        for (auto k = coefficients.rbegin(); k != coefficients.rend(); ++k)
            value = value * x + *k;
        return value;
    }

    // Beyond these a curve of a school equation cannot be drawn to say anything true: the
    // powers of x up to the eighth stay far inside the long double's range.
    constexpr long double farthest = 1E100L;
    constexpr long double nearest = 1E-100L;

    bool Drawable(long double value)
    {
        return std::isfinite(value) && std::fabs(value) <= farthest;
    }

    bool DrawableCoefficients(const std::vector<long double>& coefficients)
    {
        // Zero passes because it only means an absent power; a non-zero coefficient must lie
        // between the two limits in magnitude.
        return std::all_of(coefficients.begin(), coefficients.end(), [](long double value) {
            return value == 0 || (std::fabs(value) >= nearest && Drawable(value));
        });
    }

} // namespace

std::optional<Parabola> FunctionGraphOf(const Polynomial& numerator, const Polynomial& denominator,
    const std::vector<Root>& roots, const std::vector<Root>& excluded, int precision,
    std::string_view separator)
{
    // Cancelling the common factor separates holes from asymptotes. (x² − 9)/(x − 3) reduces to x
    // + 3, so x = 3 is a hole at height 6, whereas 1/(x − 3) keeps its zero denominator there.
    const Polynomial common = GreatestCommonDivisor(numerator, denominator);
    if (numerator.IsZero() || denominator.IsZero() || common.IsZero())
        return std::nullopt;
    const Polynomial reducedDenominator = Divide(denominator, common).quotient;
    Parabola graph;
    graph.numerator = CoefficientValues(Divide(numerator, common).quotient);
    graph.denominator = CoefficientValues(reducedDenominator);
    if (!DrawableCoefficients(graph.numerator) || !DrawableCoefficients(graph.denominator))
        return std::nullopt;
    const Polynomial reducedNumerator = Divide(numerator, common).quotient;
    for (const Root& root : roots) {
        graph.roots.push_back(ToLongDouble(root));
        graph.rootLabels.push_back(GraphLabel(root, precision, separator));
        // A single value out of range drops the whole graph, not just this root.
        if (!Drawable(graph.roots.back()))
            return std::nullopt;
    }
    for (const Root& point : excluded) {
        // Starts as an asymptote: y stays unset unless the reduced denominator is non-zero at the
        // point, in which case the height and a point label replace it.
        GraphHole hole { ToLongDouble(point), std::nullopt,
            AsymptoteLabel(point, precision, separator) };
        if (!IsZeroAt(reducedDenominator, point)) {
            hole.y = ValueAt(graph.numerator, hole.x) / ValueAt(graph.denominator, hole.x);
            // The limit exactly where x is a surd; at a nested root, by its value.
            const std::optional<Surd> y = QuotientAt(reducedNumerator, reducedDenominator, point);
            hole.label = y ? GraphPointLabel(point, MakeRoot(*y), precision, separator)
                           : GraphPointLabel(point, *hole.y, precision, separator);
        }
        if (!Drawable(hole.x) || (hole.y && !Drawable(*hole.y)))
            return std::nullopt;
        graph.holes.push_back(std::move(hole));
    }
    return graph;
}

// No range check is made here, unlike in FunctionGraphOf, so the result always exists and huge
// values arrive saturated.
Parabola GraphOf(const Solution& s, int precision, std::string_view separator)
{
    Parabola parabola;
    parabola.a = ToLongDouble(s.a);
    parabola.b = ToLongDouble(s.b);
    parabola.c = ToLongDouble(s.c);
    parabola.roots = RootValues(s);
    // Labels are taken in ascending order to line up by index with the sorted values from
    // RootValues.
    for (const Surd& root : Ascending(s.realRoots))
        parabola.rootLabels.push_back(GraphLabel(MakeRoot(root), precision, separator));
    // Without an x² term there is no vertex, and the divisions below would be by zero.
    if (s.a != 0) {
        const Rational x = -s.b / (2 * s.a);
        // Computed exactly as (4ac − b²)/4a, so the label can be exact too: x² − 9x + 7 has its
        // vertex at x = 9/2, y = (28 − 81)/4 = −53/4.
        const Rational y = (4 * s.a * s.c - s.b * s.b) / (4 * s.a);
        parabola.vertexX = ToLongDouble(x);
        parabola.vertexY = ToLongDouble(y);
        parabola.vertexLabel
            = GraphPointLabel(MakeRoot(MakeSurd(x)), MakeRoot(MakeSurd(y)), precision, separator);
    }
    return parabola;
}

std::string Caption(const Solution& s, std::string_view separator)
{
    return "y = " + PolynomialText(s.a, s.b, s.c, separator);
}

} // namespace quadratic
