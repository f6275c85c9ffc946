#include "integer_factors.h"

#include "flint_functions.h"

#include <algorithm>
#include <utility>

namespace quadratic {

namespace {

    // A FLINT value set up by the function `init` of the library and freed by `clear` however
    // the scope is left.
    template <typename Struct, auto FlintFunctions::*init, auto FlintFunctions::*clear>
    class FlintValue {
    public:
        FlintValue() { (Flint().*init)(&m_value); }
        ~FlintValue() { (Flint().*clear)(&m_value); }
        FlintValue(const FlintValue&) = delete;
        FlintValue& operator=(const FlintValue&) = delete;

        Struct* get() { return &m_value; }

    private:
        Struct m_value;
    };

    using FlintPolynomial = FlintValue<fmpz_poly_struct, &FlintFunctions::polynomialInit,
        &FlintFunctions::polynomialClear>;
    using FlintFactors = FlintValue<fmpz_poly_factor_struct, &FlintFunctions::factorsInit,
        &FlintFunctions::factorsClear>;

    // As a pupil orders the terms of factors: 0 first, then a negative one (x − 1), then a
    // positive one (x + 1).
    int WrittenRank(const mpq_class& value) { return value == 0 ? 0 : value < 0 ? 1 : 2; }

    Polynomial FromFlint(const fmpz_poly_struct* polynomial)
    {
        std::vector<mpq_class> coefficients(static_cast<std::size_t>(polynomial->length));
        mpz_class coefficient;
        for (slong power = 0; power < polynomial->length; ++power) {
            Flint().toMpz(coefficient.get_mpz_t(), polynomial->coeffs + power);
            coefficients[static_cast<std::size_t>(power)] = coefficient;
        }
        return Polynomial::FromCoefficients(std::move(coefficients));
    }

} // namespace

IntegerFactors FactorOverIntegers(const Polynomial& polynomial)
{
    IntegerFactors result;
    const int degree = polynomial.Degree();
    if (degree < 1) {
        result.content = polynomial.Coefficient(0);
        return result;
    }
    // common·polynomial has integer coefficients; its content over `common` is the content.
    mpz_class common = 1;
    for (int power = 0; power <= degree; ++power)
        common = lcm(common, mpz_class(polynomial.Coefficient(power).get_den()));
    FlintPolynomial integers;
    for (int power = 0; power <= degree; ++power) {
        const mpq_class coefficient = polynomial.Coefficient(power);
        const mpz_class scaled = coefficient.get_num() * (common / coefficient.get_den());
        Flint().setCoefficient(integers.get(), power, scaled.get_mpz_t());
    }
    FlintFactors factors;
    Flint().factor(factors.get(), integers.get());

    mpz_class content;
    Flint().toMpz(content.get_mpz_t(), &factors.get()->c);
    result.content = mpq_class(content, common);
    result.content.canonicalize();
    for (slong i = 0; i < factors.get()->num; ++i) {
        Polynomial factor = FromFlint(factors.get()->p + i);
        const int multiplicity = static_cast<int>(factors.get()->exp[i]);
        // The sign belongs to the content, whichever way FLINT leaves it.
        if (factor.Coefficient(factor.Degree()) < 0) {
            factor = -factor;
            if (multiplicity % 2 != 0)
                result.content = -result.content;
        }
        result.factors.emplace_back(std::move(factor), multiplicity);
    }
    std::sort(
        result.factors.begin(), result.factors.end(), [](const auto& first, const auto& second) {
            return WrittenBefore(first.first, second.first);
        });
    return result;
}

std::vector<mpq_class> RationalRoots(const Polynomial& polynomial)
{
    std::vector<mpq_class> roots;
    for (const auto& [factor, multiplicity] : FactorOverIntegers(polynomial).factors) {
        if (factor.Degree() == 1)
            roots.push_back(-factor.Coefficient(0) / factor.Coefficient(1));
    }
    std::sort(roots.begin(), roots.end());
    return roots;
}

bool WrittenBefore(const Polynomial& first, const Polynomial& second)
{
    const int degree = first.Degree();
    if (degree != second.Degree())
        return degree < second.Degree();
    // Divided by the leading coefficient, the constant term of a factor of degree 1 is its root
    // with the other sign: 2x − 1 before x − 1, for 1/2 < 1.
    const mpq_class firstLeading = first.Coefficient(degree);
    const mpq_class secondLeading = second.Coefficient(degree);
    for (int power = degree - 1; power >= 0; --power) {
        const mpq_class a = first.Coefficient(power) / firstLeading;
        const mpq_class b = second.Coefficient(power) / secondLeading;
        if (WrittenRank(a) != WrittenRank(b))
            return WrittenRank(a) < WrittenRank(b);
        if (abs(a) != abs(b))
            return abs(a) < abs(b);
    }
    return false;
}

} // namespace quadratic
