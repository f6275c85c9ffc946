#include "flint_functions.h"

#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace quadratic {

namespace {

    // QUADRATIC_FLINT_SONAME is the name the library is installed under, found by the build.
    constexpr const char* kLibrary = QUADRATIC_FLINT_SONAME;

    [[noreturn]] void Fail(const std::string& what)
    {
        const char* reason = dlerror();
        throw std::runtime_error("не удалось загрузить библиотеку " + std::string(kLibrary) + ": "
            + what + (reason ? std::string(" (") + reason + ")" : std::string()));
    }

    template <typename Function> void Find(void* library, const char* name, Function& function)
    {
        void* address = dlsym(library, name);
        if (!address)
            Fail(std::string("нет функции ") + name);
        function = reinterpret_cast<Function>(address);
    }

    FlintFunctions Load()
    {
        // Never closed: the factors it returns are read as long as the program runs.
        void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            Fail("библиотека не найдена");
        FlintFunctions functions {};
        Find(library, "fmpz_poly_init", functions.polynomialInit);
        Find(library, "fmpz_poly_clear", functions.polynomialClear);
        Find(library, "fmpz_poly_set_coeff_mpz", functions.setCoefficient);
        Find(library, "fmpz_poly_factor_init", functions.factorsInit);
        Find(library, "fmpz_poly_factor_clear", functions.factorsClear);
        Find(library, "fmpz_poly_factor", functions.factor);
        Find(library, "fmpz_get_mpz", functions.toMpz);
        return functions;
    }

} // namespace

const FlintFunctions& Flint()
{
    static const FlintFunctions functions = Load();
    return functions;
}

} // namespace quadratic
