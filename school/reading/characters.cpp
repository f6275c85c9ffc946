/*
 * Converts UTF-8 bytes to code points and back; decoding continues after a malformed byte, so the
 * characters behind it keep countable places.
 */
#include "characters.h"

namespace quadratic {

std::vector<char32_t> DecodeUtf8(std::string_view text)
{
    std::vector<char32_t> characters;
    characters.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A length of 0 marks a byte that starts no character: 0x80 to 0xC1 and 0xF5 upwards match
        // none of the ranges below.
        int length = 0;
        char32_t value = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        }
        // The length is checked against the end of the text first, so a character cut off there is
        // invalid and no byte past the end is read.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            value = value << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are no characters either.
        valid = valid && !(length == 3 && value < 0x800) && !(length == 4 && value < 0x10000)
            && !(value >= 0xD800 && value <= 0xDFFF) && value <= 0x10FFFF;
        characters.push_back(valid ? value : kNotUtf8);
        // An invalid sequence gives up one byte alone, so a good character behind a broken lead
        // survives: E2 41 yields kNotUtf8 and then A.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return characters;
}

std::string EncodeUtf8(char32_t c)
{
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // The lead byte carries the length and the top bits, each later byte six more: U+2212
        // becomes E2 88 92.
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

} // namespace quadratic
