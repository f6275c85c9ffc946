#include "polynomial.h"

#include <algorithm>
#include <utility>

namespace quadratic {

Polynomial::Polynomial(mpq_class value)
{
    if (value != 0)
        m_coefficients.push_back(std::move(value));
}

Polynomial Polynomial::Monomial(const mpq_class& coefficient, int power)
{
    Polynomial result;
    if (coefficient != 0) {
        result.m_coefficients.resize(static_cast<std::size_t>(power) + 1);
        result.m_coefficients.back() = coefficient;
    }
    return result;
}

Polynomial Polynomial::FromCoefficients(std::vector<mpq_class> coefficients)
{
    Polynomial result;
    result.m_coefficients = std::move(coefficients);
    result.Trim();
    return result;
}

mpq_class Polynomial::Coefficient(int power) const
{
    if (power < 0 || power > Degree())
        return 0;
    return m_coefficients[static_cast<std::size_t>(power)];
}

int Polynomial::TermCount() const
{
    return static_cast<int>(std::count_if(m_coefficients.begin(), m_coefficients.end(),
        [](const mpq_class& coefficient) { return coefficient != 0; }));
}

mpq_class Polynomial::At(const mpq_class& x) const
{
    mpq_class value = 0;
    for (auto coefficient = m_coefficients.rbegin(); coefficient != m_coefficients.rend();
         ++coefficient)
        value = value * x + *coefficient;
    return value;
}

Polynomial& Polynomial::operator+=(const Polynomial& other)
{
    if (other.m_coefficients.size() > m_coefficients.size())
        m_coefficients.resize(other.m_coefficients.size());
    for (std::size_t power = 0; power < other.m_coefficients.size(); ++power)
        m_coefficients[power] += other.m_coefficients[power];
    Trim();
    return *this;
}

Polynomial& Polynomial::operator-=(const Polynomial& other)
{
    if (other.m_coefficients.size() > m_coefficients.size())
        m_coefficients.resize(other.m_coefficients.size());
    for (std::size_t power = 0; power < other.m_coefficients.size(); ++power)
        m_coefficients[power] -= other.m_coefficients[power];
    Trim();
    return *this;
}

Polynomial& Polynomial::operator*=(const mpq_class& factor)
{
    if (factor == 0)
        m_coefficients.clear();
    for (mpq_class& coefficient : m_coefficients)
        coefficient *= factor;
    return *this;
}

Polynomial operator*(const Polynomial& left, const Polynomial& right)
{
    if (left.IsZero() || right.IsZero())
        return {};
    std::vector<mpq_class> product(left.m_coefficients.size() + right.m_coefficients.size() - 1);
    for (std::size_t i = 0; i < left.m_coefficients.size(); ++i) {
        if (left.m_coefficients[i] == 0)
            continue;
        for (std::size_t j = 0; j < right.m_coefficients.size(); ++j)
            product[i + j] += left.m_coefficients[i] * right.m_coefficients[j];
    }
    return Polynomial::FromCoefficients(std::move(product));
}

std::size_t Polynomial::LargestBits() const
{
    std::size_t bits = 0;
    for (const mpq_class& coefficient : m_coefficients)
        bits = std::max({ bits, mpz_sizeinbase(coefficient.get_num_mpz_t(), 2),
            mpz_sizeinbase(coefficient.get_den_mpz_t(), 2) });
    return bits;
}

void Polynomial::Trim()
{
    while (!m_coefficients.empty() && m_coefficients.back() == 0)
        m_coefficients.pop_back();
}

Polynomial Power(const Polynomial& base, unsigned exponent)
{
    Polynomial result(1);
    Polynomial square = base;
    for (; exponent != 0; exponent >>= 1) {
        if (exponent & 1)
            result = result * square;
        if (exponent > 1)
            square = square * square;
    }
    return result;
}

PolynomialDivision Divide(const Polynomial& dividend, const Polynomial& divisor)
{
    PolynomialDivision division { {}, dividend };
    const int degree = divisor.Degree();
    const mpq_class leading = divisor.Coefficient(degree);
    while (!division.remainder.IsZero() && division.remainder.Degree() >= degree) {
        const int power = division.remainder.Degree() - degree;
        const Polynomial term = Polynomial::Monomial(
            division.remainder.Coefficient(division.remainder.Degree()) / leading, power);
        division.quotient += term;
        division.remainder -= term * divisor;
    }
    return division;
}

Polynomial GreatestCommonDivisor(Polynomial first, Polynomial second)
{
    while (!second.IsZero()) {
        Polynomial remainder = Divide(first, second).remainder;
        first = std::move(second);
        second = std::move(remainder);
    }
    if (first.IsZero())
        return first;
    return first * mpq_class(1 / first.Coefficient(first.Degree()));
}

Polynomial LowestCommonMultiple(const Polynomial& first, const Polynomial& second)
{
    return first * Divide(second, GreatestCommonDivisor(first, second)).quotient;
}

int LowestPower(const Polynomial& polynomial)
{
    int power = 0;
    while (power < polynomial.Degree() && polynomial.Coefficient(power) == 0)
        ++power;
    return power;
}

} // namespace quadratic
