#pragma once

// The functions of FLINT that factoring calls, looked up in the library the first time a
// polynomial is factored rather than bound as the program starts: FLINT, and NTL below it, are
// bound in full as they load, which cost the window an eighth of its start-up for a step that
// most sessions never reach. Only values/integer_factors.cpp includes this header: FLINT's
// headers define macros such as ulong.

#include <flint/fmpz_poly.h>

namespace quadratic {

struct FlintFunctions {
    decltype(&fmpz_poly_init) polynomialInit;
    decltype(&fmpz_poly_clear) polynomialClear;
    decltype(&fmpz_poly_set_coeff_mpz) setCoefficient;
    decltype(&fmpz_poly_factor_init) factorsInit;
    decltype(&fmpz_poly_factor_clear) factorsClear;
    decltype(&fmpz_poly_factor) factor;
    decltype(&fmpz_get_mpz) toMpz;
};

// The library loaded once, on the first call; throws std::runtime_error naming the library and
// the loader's reason where it cannot be loaded or lacks a function.
const FlintFunctions& Flint();

} // namespace quadratic
