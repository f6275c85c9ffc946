#include "integer_factors.h"

#include <algorithm>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

namespace quadratic {

IntegerFactors FactorOverIntegers(const Polynomial& polynomial)
{
    IntegerFactors result;
    if (polynomial.IsConstant()) {
        result.content = polynomial.Coefficient(0);
        return result;
    }
    mpz_class denominators = 1;
    for (int k = 0; k <= polynomial.Degree(); ++k)
        denominators = lcm(denominators, mpz_class(polynomial.Coefficient(k).get_den()));
    fmpz_poly_t p;
    fmpz_poly_init(p);
    for (int k = 0; k <= polynomial.Degree(); ++k) {
        mpq_class c = polynomial.Coefficient(k) * denominators;
        mpz_class n = c.get_num();
        fmpz_t f;
        fmpz_init(f);
        fmpz_set_mpz(f, n.get_mpz_t());
        fmpz_poly_set_coeff_fmpz(p, k, f);
        fmpz_clear(f);
    }
    fmpz_poly_factor_t fac;
    fmpz_poly_factor_init(fac);
    fmpz_poly_factor(fac, p);
    mpz_class content;
    fmpz_get_mpz(content.get_mpz_t(), &fac->c);
    result.content = mpq_class(content, denominators);
    result.content.canonicalize();
    for (slong i = 0; i < fac->num; ++i) {
        std::vector<mpq_class> coefficients;
        for (slong k = 0; k <= fmpz_poly_degree(fac->p + i); ++k) {
            fmpz_t f;
            fmpz_init(f);
            fmpz_poly_get_coeff_fmpz(f, fac->p + i, k);
            mpz_class v;
            fmpz_get_mpz(v.get_mpz_t(), f);
            coefficients.emplace_back(v);
            fmpz_clear(f);
        }
        Polynomial factor = Polynomial::FromCoefficients(coefficients);
        if (factor.Coefficient(factor.Degree()) < 0) {
            factor = -factor;
            if (fac->exp[i] % 2)
                result.content = -result.content;
        }
        result.factors.emplace_back(factor, static_cast<int>(fac->exp[i]));
    }
    fmpz_poly_factor_clear(fac);
    fmpz_poly_clear(p);
    return result;
}

std::vector<mpq_class> RationalRoots(const Polynomial& polynomial)
{
    std::vector<mpq_class> roots;
    for (const auto& [factor, multiplicity] : FactorOverIntegers(polynomial).factors)
        if (factor.Degree() == 1)
            roots.push_back(-factor.Coefficient(0) / factor.Coefficient(1));
    std::sort(roots.begin(), roots.end());
    return roots;
}

} // namespace quadratic
