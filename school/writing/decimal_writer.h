#pragma once

// Numbers as the notebook and the graph write them: the decimal comma or point as asked, the
// minus sign of printed text, powers of ten as 10⁻⁶ and 2,5·10¹¹.

#include "values/decimal.h"

#include <string>
#include <string_view>

namespace quadratic {

// The minus sign of every number and expression a pupil reads (U+2212, not the hyphen).
inline constexpr std::string_view minusSign = "−";

// `value` written out with every digit; with more than twenty zeros around the digits, or
// more than maxWrittenDigits digits in all, as d,ddd·10ⁿ; with more than maxWrittenDigits
// significant digits by its first six (see IsLong).
// Examples, with ",":
//   WriteExact({false, "25", -1}, ",")  -> "2,5"
//   WriteExact({true, "13", 2}, ",")    -> "−1300"
//   WriteExact({false, "1", -400}, ",") -> "10⁻⁴⁰⁰"
//   WriteExact({false, "15", 29}, ",")  -> "1,5·10³⁰"
std::string WriteExact(const Decimal& value, std::string_view separator);

// True when WriteExact writes `value` digit by digit: 0,00015, not 1,5·10⁻⁴.
bool FitsFixedForm(const Decimal& value);

// Longer than this, a number is no longer written digit by digit: a wall of digits helps no one.
inline constexpr std::size_t maxWrittenDigits = 30;

// True when WriteExact gives only the first digits of `value`, so that it reads "≈", not "=".
bool IsLong(const Decimal& value);

// `value` rounded to exactly `places` digits after the separator (0..6) as a school rounds, a
// dropped 5 away from zero, trailing zeros kept, as the notebook's "≈" gives a value at the
// chosen digits; as d,d·10ⁿ when it has more than ten digits before the separator.
// Examples, with ",":
//   WriteAtPlaces({false, "215", -3}, 0, ",") -> "0"
//   WriteAtPlaces({true, "1", -5}, 2, ",")    -> "0,00"
//   WriteAtPlaces({false, "249999999999", 0}, 2, ",") -> "2,5·10¹¹"
std::string WriteAtPlaces(const Decimal& value, int places, std::string_view separator);

// The same where a reader must tell a small value from zero, as a graph's labels: a value that
// would round to zero without being zero is written by its first digits, down to 0,001, or
// else as d,d·10ⁿ.
// Examples, with ",":
//   WriteRounded({false, "25", -1}, 0, ",")   -> "3"
//   WriteRounded({true, "7", -1}, 2, ",")     -> "−0,70"
//   WriteRounded({false, "125", -3}, 2, ",")  -> "0,13"
//   WriteRounded({true, "1", -5}, 2, ",")     -> "−1·10⁻⁵"
//   WriteRounded({false, "4", -1}, 0, ",")    -> "0,4"
//   WriteRounded({true, "249999999999", 0}, 2, ",") -> "−2,5·10¹¹"
std::string WriteRounded(const Decimal& value, int places, std::string_view separator);

// The first six significant digits of `value`, for a value the lines give only approximately:
// WriteLeadingDigits({false, "314159265358", -11}, ",") -> "3,14159";
// {true, "123456789", 292} -> "−1,23457·10³⁰⁰"
std::string WriteLeadingDigits(const Decimal& value, std::string_view separator);

// The digits as they stand in standard form, for a value given by its first digits:
// WriteStandardForm({false, "123457", 295}, ",") -> "1,23457·10³⁰⁰"; {true, "1", 5} -> "−1·10⁵"
std::string WriteStandardForm(const Decimal& value, std::string_view separator);

// The same for a long double, for the graph's tick and mark labels; "" for inf and nan.
// Examples:
//   WriteDecimal(8.140055L, 2, ",") -> "8,14"
//   WriteDecimal(-0.7L, 2, ".")     -> "−0.70"
//   WriteDecimal(2.5L, 0, ",")      -> "3"
//   WriteDecimal(-1e-5L, 2, ",")    -> "−1·10⁻⁵"
//   WriteDecimal(2.5e11L, 2, ",")   -> "2,5·10¹¹"
std::string WriteDecimal(long double value, int digits, std::string_view separator);

// The exponent as superscript digits: Superscript(-12) -> "⁻¹²".
std::string Superscript(long long exponent);

} // namespace quadratic
