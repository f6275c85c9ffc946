#pragma once

// Arithmetic rules shared by the reader and the root finder: every expression is
// evaluated in the x87 80-bit extended format and rounded to a 64-bit double only
// where a value is stored, exactly as on the machines the program's results were
// first checked on.

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

static_assert(std::numeric_limits<long double>::digits == 64,
    "the arithmetic needs the 80-bit extended format of x86-64 long double");
static_assert(std::numeric_limits<double>::is_iec559);

namespace quadratic {

// Base of the errors that the arithmetic raises. Their messages are shown to the
// user as they stand, so they are part of the program's interface.
class FloatingPointError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A conversion to an integer outside the signed 64-bit range.
class InvalidOperation : public FloatingPointError {
public:
    InvalidOperation();
};

// A value beyond the double range stored into a double.
class FloatingPointOverflow : public FloatingPointError {
public:
    FloatingPointOverflow();
};

// Rounds an extended value to the double that stores it (nearest, ties to even).
// Throws FloatingPointOverflow when the value lies beyond the double range;
// underflow to a subnormal or to zero is silent.
double StoreDouble(long double value);

// Rounds to the nearest signed 64-bit integer, ties to even (2.5 -> 2, 3.5 -> 4).
// Throws InvalidOperation when the rounded value does not fit.
std::int64_t RoundToInt64(long double value);

} // namespace quadratic
