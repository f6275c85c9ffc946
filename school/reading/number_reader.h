#pragma once

// A number as the notebook writes it and as a pupil types it after «x =», in «Ответ» or in a
// chain of «D = …»: read exactly into surds, for the lines of a pupil's own solution to be
// compared with the solver's values, never with its text.

#include "values/exact.h"

#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// The values the text stands for, one or, with ±, two (+ first), each a + b√r; or the Russian
// message naming what is wrong and where, as the school reader's messages do.
struct NumberReading {
    std::vector<Surd> values;
    std::string refusal;
};

// Reads integers and decimals with "," or ".", fractions with "/" or ":", brackets, the signs
// + - − and ± (typed "+-"), × · * and juxtaposition (2√7), √ before a number or a bracket
// (typed "sqrt", with or without brackets). At most one ±; one kind of square root in a value.
// Examples:
//   ReadPupilNumber("(9 ± √53)/2") -> (9 + √53)/2, (9 − √53)/2
//   ReadPupilNumber("-1/3")        -> −1/3
//   ReadPupilNumber("5+-2sqrt6")   -> 5 + 2√6, 5 − 2√6
//   ReadPupilNumber("√72")         -> 6√2
//   ReadPupilNumber("√(-4)")       -> refusal "под корнем отрицательное число (1-й символ)"
//   ReadPupilNumber("√2 + √3")     -> refusal "в числе два разных корня, √2 и √3 (6-й символ)"
// `offset` is the number of characters before the text in its line, for the places named.
NumberReading ReadPupilNumber(std::string_view text, int offset = 0);

} // namespace quadratic
