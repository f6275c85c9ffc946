#pragma once

// The general number format in which roots are shown.

#include <string>
#include <string_view>

namespace quadratic {

// Writes `value` with at most 15 significant digits: fixed notation for magnitudes
// from 0.0001 to just below 10^15, scientific otherwise; no trailing zeros, no
// thousands separators, and `separator` (one character, UTF-8) as the decimal separator.
// Examples:
//   FormatGeneral(8.14L, ".")     -> "8.14"
//   FormatGeneral(-0.5L, ",")     -> "-0,5"
//   FormatGeneral(0.0001L, ".")   -> "0.0001"
//   FormatGeneral(0.00001L, ".")  -> "1E-5"
//   FormatGeneral(1e14L, ".")     -> "100000000000000"
//   FormatGeneral(1e15L, ".")     -> "1E15"
//   FormatGeneral(0.0L, ".")      -> "0"
std::string FormatGeneral(long double value, std::string_view separator);

} // namespace quadratic
