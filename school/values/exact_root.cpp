#include "exact_root.h"

#include <algorithm>

namespace quadratic {

namespace {

    // Values of Q(√n): every sum and product below stays within one radicand, or meets a
    // rational value.
    Surd Normalized(Surd value)
    {
        if (value.factor == 0 || value.radicand == 1)
            return MakeSurd(RationalValue(value));
        return value;
    }

    Integer RadicandOf(const Surd& first, const Surd& second)
    {
        return IsRational(first) ? second.radicand : first.radicand;
    }

    Surd Sum(const Surd& first, const Surd& second)
    {
        if (IsRational(first) && IsRational(second))
            return MakeSurd(RationalValue(first) + RationalValue(second));
        const Integer radicand = RadicandOf(first, second);
        const Rational firstFactor = IsRational(first) ? Rational(0) : first.factor;
        const Rational secondFactor = IsRational(second) ? Rational(0) : second.factor;
        const Rational firstRational = IsRational(first) ? RationalValue(first) : first.rational;
        const Rational secondRational
            = IsRational(second) ? RationalValue(second) : second.rational;
        return Normalized({ firstRational + secondRational, firstFactor + secondFactor, radicand });
    }

    Surd Product(const Surd& first, const Surd& second)
    {
        if (IsRational(first) || IsRational(second)) {
            const bool firstRational = IsRational(first);
            const Rational scale = RationalValue(firstRational ? first : second);
            const Surd& other = firstRational ? second : first;
            return Normalized({ other.rational * scale, other.factor * scale, other.radicand });
        }
        const Rational radicand(first.radicand);
        return Normalized(
            { first.rational * second.rational + first.factor * second.factor * radicand,
                first.rational * second.factor + first.factor * second.rational, first.radicand });
    }

    Surd ValueAt(const Polynomial& polynomial, const Surd& x)
    {
        Surd value = MakeSurd(0);
        for (int power = polynomial.Degree(); power >= 0; --power)
            value = Sum(Product(value, x), MakeSurd(polynomial.Coefficient(power)));
        return value;
    }

    // The polynomial of the even or the odd powers, in t = x²: x³ − 4x + 1 -> 1 and t − 4.
    Polynomial PartInSquare(const Polynomial& polynomial, int parity)
    {
        std::vector<mpq_class> coefficients;
        for (int power = parity; power <= polynomial.Degree(); power += 2)
            coefficients.push_back(polynomial.Coefficient(power));
        return Polynomial::FromCoefficients(std::move(coefficients));
    }

    int SignOf(const Root& root) { return root.nested ? root.sign : Sign(root.value); }

    Surd SquareOf(const Root& root)
    {
        return root.nested ? root.value : Product(root.value, root.value);
    }

    // Two surds, maybe of different radicands: p + q√m against u√n is decided by the signs and
    // then by the squares, which share √m.
    int CompareSurds(const Surd& first, const Surd& second)
    {
        if (IsRational(first) || IsRational(second) || first.radicand == second.radicand)
            return Sign(Sum(first, Negated(second)));
        const Surd left
            = Normalized({ first.rational - second.rational, first.factor, first.radicand });
        const int leftSign = Sign(left);
        const int rightSign = sgn(second.factor);
        if (leftSign != rightSign)
            return leftSign < rightSign ? -1 : 1;
        const Rational rightSquare = second.factor * second.factor * Rational(second.radicand);
        const int squares = Sign(Sum(Product(left, left), MakeSurd(-rightSquare)));
        return leftSign > 0 ? squares : -squares;
    }

} // namespace

Root MakeRoot(const Surd& value) { return { Normalized(value), false, 1 }; }

Root SquareRootOf(const Surd& t, int sign)
{
    if (IsRational(t))
        return MakeRoot(MakeSurd(0, SquareRoot(RationalValue(t)), sign));
    return { t, true, sign };
}

int Compare(const Root& first, const Root& second)
{
    const int firstSign = SignOf(first);
    const int secondSign = SignOf(second);
    if (firstSign != secondSign)
        return firstSign < secondSign ? -1 : 1;
    if (firstSign == 0)
        return 0;
    if (!first.nested && !second.nested)
        return CompareSurds(first.value, second.value);
    const int squares = CompareSurds(SquareOf(first), SquareOf(second));
    return firstSign > 0 ? squares : -squares;
}

std::vector<Root> AscendingRoots(std::vector<Root> roots)
{
    std::sort(roots.begin(), roots.end(),
        [](const Root& first, const Root& second) { return Compare(first, second) < 0; });
    roots.erase(
        std::unique(roots.begin(), roots.end(),
            [](const Root& first, const Root& second) { return Compare(first, second) == 0; }),
        roots.end());
    return roots;
}

bool IsZeroAt(const Polynomial& polynomial, const Root& root)
{
    if (!root.nested)
        return Sign(ValueAt(polynomial, root.value)) == 0;
    // P(±√t) = E(t) ± √t·O(t) with E, O the even and odd parts of P.
    const Surd even = ValueAt(PartInSquare(polynomial, 0), root.value);
    const Surd odd = ValueAt(PartInSquare(polynomial, 1), root.value);
    if (Sign(odd) == 0)
        return Sign(even) == 0;
    if (Sign(even) != -root.sign * Sign(odd))
        return false;
    return Sign(Sum(Product(even, even), Negated(Product(root.value, Product(odd, odd))))) == 0;
}

std::optional<Surd> QuotientAt(
    const Polynomial& numerator, const Polynomial& denominator, const Root& root)
{
    if (root.nested)
        return std::nullopt;
    const Surd below = ValueAt(denominator, root.value);
    if (Sign(below) == 0)
        return std::nullopt;
    // Over (p + q√n)(p − q√n) = p² − q²n, a rational.
    const Surd conjugate = IsRational(below)
        ? MakeSurd(1)
        : Normalized({ below.rational, -below.factor, below.radicand });
    const Rational norm = RationalValue(Product(below, conjugate));
    return Product(
        Product(ValueAt(numerator, root.value), conjugate), MakeSurd(Rational(1 / norm)));
}

} // namespace quadratic
