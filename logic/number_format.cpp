#include "number_format.h"

#include "extended.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace quadratic {

std::string FormatGeneral(long double value, std::string_view separator)
{
    if (value == 0)
        return "0";

    // First stage: 18 significant digits, rounded to nearest with ties to even, which
    // is what to_chars gives as "d.ddddddddddddddddde±N" at precision 17.
    char buffer[64];
    const auto end = std::to_chars(
        buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 17)
                         .ptr;
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, 17);
    const char* exponentText = buffer + 20;
    exponentText += *exponentText == '+';
    int exponent = 0;
    std::from_chars(exponentText, end, exponent);
    // |value| = 0.d1d2... * 10^point
    int point = exponent + 1;

    // Second stage: 15 digits, where a 16th digit of 5 or more rounds the prefix up
    // (so the two stages together can round a value that lies below a half up).
    const bool roundUp = digits.at(15) >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits = "1";
            ++point;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);

    const int count = static_cast<int>(digits.size());
    std::string text = value < 0 ? "-" : "";
    if (point >= -3 && point <= 15) {
        if (point >= 1) {
            text += digits.substr(0, static_cast<std::size_t>(std::min(point, count)));
            if (point > count)
                text.append(static_cast<std::size_t>(point - count), '0');
            if (count > point) {
                text += separator;
                text += digits.substr(static_cast<std::size_t>(point));
            }
        } else {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-point), '0');
            text += digits;
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += separator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(point - 1);
    }
    return text;
}

} // namespace quadratic
