#pragma once

// Exact polynomials in x with rational coefficients, the values every school equation's
// sides come to once their brackets are opened.

#include <gmpxx.h>
#include <vector>

namespace quadratic {

class Polynomial {
public:
    Polynomial() = default;
    // The constant `value`.
    explicit Polynomial(mpq_class value);
    // `coefficient`·x^`power`.
    static Polynomial Monomial(const mpq_class& coefficient, int power);
    // From the constant term up: {c, b, a} is a·x² + b·x + c.
    static Polynomial FromCoefficients(std::vector<mpq_class> coefficients);

    // -1 for the zero polynomial.
    int Degree() const { return static_cast<int>(m_coefficients.size()) - 1; }
    bool IsZero() const { return m_coefficients.empty(); }
    bool IsConstant() const { return Degree() <= 0; }
    // The coefficient of x^`power`, 0 beyond the degree.
    mpq_class Coefficient(int power) const;
    // The number of coefficients other than zero.
    int TermCount() const;
    mpq_class At(const mpq_class& x) const;

    Polynomial& operator+=(const Polynomial& other);
    Polynomial& operator-=(const Polynomial& other);
    Polynomial& operator*=(const mpq_class& factor);
    friend Polynomial operator+(Polynomial left, const Polynomial& right) { return left += right; }
    friend Polynomial operator-(Polynomial left, const Polynomial& right) { return left -= right; }
    friend Polynomial operator*(const Polynomial& left, const Polynomial& right);
    friend Polynomial operator*(Polynomial left, const mpq_class& factor) { return left *= factor; }
    Polynomial operator-() const { return *this * mpq_class(-1); }
    friend bool operator==(const Polynomial&, const Polynomial&) = default;

    // The largest number of bits in a numerator or denominator of the coefficients.
    std::size_t LargestBits() const;

private:
    void Trim();

    std::vector<mpq_class> m_coefficients; // index = power; the last one is never 0
};

// `base` to the natural power `exponent`, by repeated squaring.
Polynomial Power(const Polynomial& base, unsigned exponent);

// `dividend` = quotient·`divisor` + remainder, the remainder of lower degree than the divisor,
// which is not zero. Example: x² − 1 by x − 1 -> quotient x + 1, remainder 0.
struct PolynomialDivision {
    Polynomial quotient, remainder;
};
PolynomialDivision Divide(const Polynomial& dividend, const Polynomial& divisor);

// The monic greatest common divisor; 0 only for two zeros. Example: x² − 1, x² + x -> x + 1.
Polynomial GreatestCommonDivisor(Polynomial first, Polynomial second);

// The lowest common multiple of two nonzero polynomials, with `first`'s leading coefficient:
// x − 1 and x² − 1 -> x² − 1; 2x and x + 2 -> 2x² + 4x.
Polynomial LowestCommonMultiple(const Polynomial& first, const Polynomial& second);

// The lowest power with a coefficient other than zero: 1 for x³ − 4x; 0 for the zero polynomial.
int LowestPower(const Polynomial& polynomial);

} // namespace quadratic
