#include "number_format.h"

#include "extended.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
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
    char digits[18];
    digits[0] = buffer[0];
    std::copy_n(buffer + 2, 17, digits + 1);
    const char* exponentText = buffer + 20;
    exponentText += *exponentText == '+';
    int exponent = 0;
    std::from_chars(exponentText, end, exponent);
    // |value| = 0.d1d2... * 10^point
    int point = exponent + 1;

    // Second stage: 15 digits, where a 16th digit of 5 or more rounds the prefix up
    // (so the two stages together can round a value that lies below a half up).
    int count = 15;
    if (digits[15] >= '5') {
        int i = 14;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0) {
            digits[0] = '1';
            count = 1;
            ++point;
        } else {
            ++digits[i];
        }
    }
    while (digits[count - 1] == '0')
        --count;

    const std::string_view shown(digits, static_cast<std::size_t>(count));
    // A few characters at most: nothing reserved, mostly within the string's own storage.
    std::string text(value < 0 ? "-" : "");
    if (point >= -3 && point <= 15) {
        if (point >= 1) {
            text += shown.substr(0, static_cast<std::size_t>(std::min(point, count)));
            if (point > count)
                text.append(static_cast<std::size_t>(point - count), '0');
            if (count > point) {
                text += separator;
                text += shown.substr(static_cast<std::size_t>(point));
            }
        } else {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-point), '0');
            text += shown;
        }
    } else {
        text += shown[0];
        if (count > 1) {
            text += separator;
            text += shown.substr(1);
        }
        text += 'E';
        char exponentDigits[8];
        text.append(
            exponentDigits, std::to_chars(exponentDigits, std::end(exponentDigits), point - 1).ptr);
    }
    return text;
}

} // namespace quadratic
