#pragma once

// Reading an equation in one unknown as a textbook prints it, (x − 3)(x + 3) = 7 or
// y²/2 − y/3 = 1/6, into exact expressions. Plain C++, no Qt; the main window keeps its own
// strict reader.

#include "values/polynomial.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// What the reader refuses beyond, each limit with its own message; no pupil comes near them.
inline constexpr int kMaxCharacters = 10'000;
inline constexpr int kMaxNesting = 100; // brackets inside brackets
inline constexpr int kMaxDepth = 500; // operations inside operations: x/2/2/…/2 as well
inline constexpr unsigned kMaxExponent = 100;
inline constexpr int kMaxDegree = 8; // any power of the unknown met while opening brackets
inline constexpr int kMaxDigits = 2'000; // any exact number met on the way
// 6644 = ceil(2000 · log2(10)): the bits of a 2000-digit number, kMaxDigits as it is checked.
inline constexpr std::size_t kMaxBits = 6'644;

// What every message on a degree too high ends with.
inline constexpr std::string_view kSolvedDegrees
    = "решаются уравнения не выше 8-й степени, которые сводятся к линейным и квадратным";

// One node of a side as typed, with its exact value.
struct Expression {
    enum class Kind {
        Number, // digits, with `fraction` after the decimal separator
        Unknown, // the letter of Equation::unknown
        Sum, // operands, each added or `subtracted`
        Product, // operands, in order
        Quotient, // operands[0] / operands[1]
        Power, // operands[0] to the natural `exponent`
        Negation // −operands[0], a sign inside a product: 2·(−3), x·−1
    };
    Kind kind = Kind::Number;
    int position = 1; // of the first character, counted in characters from 1
    bool bracketed = false; // typed inside brackets
    std::string digits; // Number: the digits before the separator
    std::string fraction; // Number: the digits after it, empty without one
    unsigned exponent = 0; // Power
    std::vector<Expression> operands;
    std::vector<bool> subtracted; // Sum: the sign in front of each operand
    int depth = 1; // levels down to the deepest operand, bounded so that walking them recurses
                   // no deeper than kMaxDepth
    Polynomial value; // the node's value with every bracket opened, over `denominator`
    Polynomial denominator = Polynomial(1); // not a number only where the unknown is in a divisor
};

struct Equation {
    Expression left, right;
    bool decimals = false; // some number was typed with a decimal separator
    bool fractions = false; // something was divided
    bool rational = false; // the unknown stands in a divisor: a side is a fraction with it below
    // The letter of the unknown as the steps write it, UTF-8: "x" for x, X and the Cyrillic х,
    // "y" for y and Y, "у" for the Cyrillic у and У; "x" where no letter is typed, as in 2 = 2.
    std::string unknown = "x";
};

// The equation in `text` (UTF-8), or the Russian message naming what is wrong and where.
struct SchoolReading {
    std::optional<Equation> equation;
    std::string refusal;
};

// Reads numbers with "," or ".", one letter for the unknown (Latin, a capital as its small one;
// the Cyrillic х as x, у as у), + - −, * · × and juxtaposition, / and : by anything, ^n and
// superscripts, brackets and one "=". A divisor with the unknown is of degree at most 2,
// outside brackets. No number has an exponent: e or E right after a number and before digits,
// signed or not, is refused (2,5E-3 is as much 2,5·e − 3); anywhere else, as in 2e² or
// 2e - 3, e is the letter.
// Examples:
//   ReadSchoolEquation("(x − 3)(x + 3) = 7") -> left.value x² − 9, right.value 7
//   ReadSchoolEquation("2x^2 + 3#")          -> refusal "непонятный знак «#» (9-й символ)"
//   ReadSchoolEquation("1/(x − 1) = 2")      -> left.value 1, left.denominator x − 1
//   ReadSchoolEquation("1/x + 1/(x + 2) = 1") -> left.value 2x + 2, left.denominator x² + 2x
//   ReadSchoolEquation("y² − 25 = 0")        -> unknown "y", left.value y² − 25
//   ReadSchoolEquation("x^2 + y = 0")        -> refusal "в уравнении две разные буквы: «x» и
//                                               «y» (7-й символ); неизвестное должно быть одно"
//   ReadSchoolEquation("2,5E-3x^2 = 0")      -> refusal "число с порядком «2,5E-3» (1-й символ)
//                                               не читается: напишите его десятичной дробью,
//                                               а если «E» — неизвестное, поставьте перед ним
//                                               знак умножения"
SchoolReading ReadSchoolEquation(std::string_view text);

// "7-й символ": the place of a character in a message.
std::string CharacterPlace(int position);

// The bounds on the degree and on the digits as the messages name them, before any place:
//   DegreeTooHigh("x") -> "получается x в степени выше 8-й"
//   NumbersTooLong()   -> "получаются числа длиннее 2 000 цифр"
std::string DegreeTooHigh(std::string_view unknown);
std::string NumbersTooLong();

} // namespace quadratic
