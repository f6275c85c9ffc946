#pragma once

// A number as its decimal digits, exactly: what the exact values give the writer of numbers.

#include <string>

namespace quadratic {

// The number ±digits·10^exponent, exactly: `digits` has no leading zero and is empty for 0.
struct Decimal {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

} // namespace quadratic
