#pragma once

// A polynomial factored over the integers as a pupil writes the product: the number in front,
// each factor of several terms in brackets, a repeated factor as a power.

#include "values/integer_factors.h"

#include <string>
#include <string_view>

namespace quadratic {

// Examples, with ",": "(x − 1)(x + 1)", "4x(x + 2)", "(x − 3)²", "x² + 1", "(2x − 1)/2",
// "−(x − 3)"
std::string FactoredText(const IntegerFactors& factored, std::string_view separator);

} // namespace quadratic
