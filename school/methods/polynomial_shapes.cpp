/*
 * Decides by exact rational arithmetic whether a polynomial is a power of another or a polynomial
 * in another, and scales one to primitive integer form. RootOfPower takes the root of the leading
 * coefficient with RationalRoot, derives the lower coefficients from it one by one, and accepts
 * the result only if its power gives the input back. OuterOf works by repeated division. No state
 * is kept between calls.
 */
#include "polynomial_shapes.h"

#include <gmpxx.h>
#include <vector>

namespace quadratic {

namespace {

    // The rational r with r^power = value, if there is one.
    std::optional<mpq_class> RationalRoot(const mpq_class& value, unsigned power)
    {
        // A fraction in lowest terms is a perfect power only if its numerator and denominator both
        // are, so each is tested alone. The root is taken of the absolute value and the sign put
        // back at the end, which only an odd power can reach: −8/27 with power 3 gives −2/3.
        if (value < 0 && power % 2 == 0)
            return std::nullopt;
        mpz_class numerator = abs(value.get_num());
        mpz_class denominator = value.get_den();
        mpz_class numeratorRoot, denominatorRoot;
        if (mpz_root(numeratorRoot.get_mpz_t(), numerator.get_mpz_t(), power) == 0
            || mpz_root(denominatorRoot.get_mpz_t(), denominator.get_mpz_t(), power) == 0)
            return std::nullopt;
        mpq_class root(numeratorRoot, denominatorRoot);
        root.canonicalize();
        return value < 0 ? mpq_class(-root) : root;
    }

} // namespace

std::optional<Polynomial> RootOfPower(const Polynomial& polynomial, unsigned power)
{
    const int degree = polynomial.Degree();
    if (power < 2 || degree < 0 || degree % static_cast<int>(power) != 0)
        return std::nullopt;
    const int rootDegree = degree / static_cast<int>(power);
    const std::optional<mpq_class> leading = RationalRoot(polynomial.Coefficient(degree), power);
    if (!leading)
        return std::nullopt;
    // Each next coefficient of the root is fixed by the next coefficient of its power: the
    // coefficient of x^(degree − j) in A^power is power·a₀^(power−1)·aⱼ plus what a₁ … aⱼ₋₁ give.
    std::vector<mpq_class> coefficients(static_cast<std::size_t>(rootDegree) + 1);
    coefficients[static_cast<std::size_t>(rootDegree)] = *leading;
    // The slope power·a₀^(power−1) is the same for each coefficient, so it is computed once. It is
    // not zero, because the leading coefficient is not.
    mpq_class slope = power;
    for (unsigned k = 1; k < power; ++k)
        slope *= *leading;
    // For x² + 2x + 1 and power 2 the slope is 2; the known part x squares to x², which lacks 2x,
    // so the next coefficient is 2/2 = 1 and the root x + 1. A constant has rootDegree 0 and skips
    // the loop.
    for (int j = 1; j <= rootDegree; ++j) {
        const Polynomial known = Polynomial::FromCoefficients(coefficients);
        const mpq_class missing
            = polynomial.Coefficient(degree - j) - Power(known, power).Coefficient(degree - j);
        coefficients[static_cast<std::size_t>(rootDegree - j)] = missing / slope;
    }
    Polynomial root = Polynomial::FromCoefficients(std::move(coefficients));
    // The loop matched only the top rootDegree + 1 coefficients, so the rest must be checked. x² +
    // 1 yields the candidate x, whose square differs, and is rejected here.
    if (Power(root, power) != polynomial)
        return std::nullopt;
    return root;
}

std::optional<Polynomial> OuterOf(const Polynomial& polynomial, const Polynomial& inner)
{
    // An inner degree of at least 1 makes each quotient smaller in degree, which is what ends the
    // loop below.
    if (inner.Degree() < 1 || polynomial.IsZero())
        return std::nullopt;
    // The digits of the polynomial in base `inner`: each remainder must be a number.
    std::vector<mpq_class> digits;
    Polynomial rest = polynomial;
    while (!rest.IsZero()) {
        PolynomialDivision division = Divide(rest, inner);
        if (!division.remainder.IsConstant())
            return std::nullopt;
        // Digits arrive lowest first, the order FromCoefficients takes. x⁴ − 5x² + 4 in base x²
        // leaves 4, then −5, then 1, giving t² − 5t + 4.
        digits.push_back(division.remainder.Coefficient(0));
        rest = std::move(division.quotient);
    }
    return Polynomial::FromCoefficients(std::move(digits));
}

Polynomial Primitive(const Polynomial& polynomial)
{
    // For zero the gcd below would stay 0 and become the denominator of the scale.
    if (polynomial.IsZero())
        return polynomial;
    mpz_class denominators = 1;
    mpz_class numerators = 0;
    for (int power = 0; power <= polynomial.Degree(); ++power) {
        const mpq_class coefficient = polynomial.Coefficient(power);
        denominators = lcm(denominators, mpz_class(coefficient.get_den()));
        numerators = gcd(numerators, mpz_class(coefficient.get_num()));
    }
    // Multiplying by lcm of denominators over gcd of numerators clears both at once: 2x² − 8x/3
    // has lcm 3 and gcd 2, so the scale 3/2 gives 3x² − 4x.
    mpq_class scale(denominators, numerators);
    scale.canonicalize();
    if (polynomial.Coefficient(polynomial.Degree()) < 0)
        scale = -scale;
    return polynomial * scale;
}

} // namespace quadratic
