#pragma once

// The exact values of the school solution: typed numbers as rationals, square roots as
// surds, and the solution of a·x² + b·x + c = 0 as a value the notebook, the comparison with
// the window and the graph all read.

#include "decimal.h"
#include "solution_case.h"

#include <gmpxx.h>
#include <optional>
#include <string_view>
#include <vector>

namespace quadratic {

using Integer = mpz_class;
using Rational = mpq_class;

// A typed number whose exact value needs more digits than this in its numerator or its
// denominator is taken as the program stores it: 1E-99999999 would need a hundred million
// digits, and the steps must stay quick for any text the reader accepts.
inline constexpr long long maxTypedDigits = 4096;

Integer PowerOfTen(unsigned long exponent);

// The exact value of a term's number as the reader converts it, or nothing when it is no
// number or needs more than maxTypedDigits digits. With `leading`, the term of x² or x may
// stand without digits: "", "+" mean 1 and "-" means −1.
// Examples: ExactNumber("-2,5E-3") -> −1/400; ExactNumber("-", true) -> −1
std::optional<Rational> ExactNumber(std::string_view term, bool leading = false);

// factor·√radicand: a rational times a positive integer that is 1 or no perfect square
// (a square of a large prime may stay inside: the search for square factors is bounded).
struct Radical {
    Rational factor;
    Integer radicand = 1;
};

// √value for value ≥ 0: √72 = 6√2, √(9/4) = 3/2, √(2/9) = √2/3.
Radical SquareRoot(const Rational& value);

// A real value rational + factor·√radicand (radicand 1 when the value is rational).
struct Surd {
    Rational rational;
    Rational factor;
    Integer radicand = 1;
};

Surd MakeSurd(const Rational& rational);
// rational ± radical, with `sign` +1 or −1.
Surd MakeSurd(const Rational& rational, const Radical& radical, int sign);
bool IsRational(const Surd& value);
// The value of a rational surd.
Rational RationalValue(const Surd& value);
Surd Negated(const Surd& value);
// −1, 0 or 1, exactly.
int Sign(const Surd& value);
// The real roots in ascending order, exactly.
std::vector<Surd> Ascending(std::vector<Surd> roots);

// The value as (whole + numerator·√radicand)/denominator with integers, denominator > 0.
struct CommonDenominator {
    Integer whole, numerator, denominator;
};
CommonDenominator OverCommonDenominator(const Surd& value);

// round(value·10^precision) as the window rounds, a tie to the even integer; and as a school
// rounds, a tie away from zero.
Integer RoundTiesToEven(const Surd& value, int precision);
Integer RoundTiesAway(const Surd& value, int precision);

// The places after the point of a finite decimal: 2 for 1/4, nothing for 1/3.
std::optional<unsigned long> DecimalPlaces(const Rational& value);

// The digits of an integer; of a finite decimal, exactly.
Decimal DecimalOf(const Integer& value);
Decimal DecimalOf(const Rational& value);

// The digits of `value` cut, not rounded, after enough places for WriteRounded at `places`:
// rounding the cut digits half away from zero is rounding the value so.
Decimal Truncated(const Surd& value, int places);

// Binary digits of approximations: a long double needs 64.
inline constexpr mp_bitcnt_t approximationBits = 128;

mpf_class Approximate(const Surd& value);

// Multiplying both sides by `factor` gives a·x² + b·x + c = 0.
struct Transformation {
    Rational factor;
    Rational a, b, c;
};

// Everything the steps are built from.
struct Solution {
    Rational a, b, c; // as typed
    SolutionCase solutionCase = SolutionCase::NotQuadratic;
    // The first steps of a full equation, to integers (multiplying by at most 10⁶) with a > 0
    // and no common factor:
    // 0,5x² − 1,5x + 1 = 0 by 2, −x² + 2x + 8 = 0 by −1, 2x² − 10x + 12 = 0 by 1/2,
    // −2,9x² + 5x + 1 = 0 by −10; of one without c, to integers with a > 0: −0,5x² + 2x = 0
    // by −2, the common factor left to be taken out with x.
    std::vector<Transformation> transformations;
    std::optional<Rational> discriminant; // b² − 4ac as typed, full equations only
    std::vector<Surd> realRoots; // as the window orders them: x1 with +√D
    Rational real; // real ± imaginary·i for a non-real pair
    std::optional<Surd> imaginary;
};

// The coefficients after the transformations: as typed when there are none.
Transformation Reduced(const Solution& solution);

Solution Solve(const Rational& a, const Rational& b, const Rational& c);

} // namespace quadratic
