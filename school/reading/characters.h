#pragma once

// UTF-8 text as characters and back, for the readers that name a character's place.

#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

inline constexpr char32_t kNotUtf8 = 0x110000; // a byte that starts no UTF-8 character

// The text as characters, an invalid byte counting as one (kNotUtf8).
std::vector<char32_t> DecodeUtf8(std::string_view text);

// One character as UTF-8.
std::string EncodeUtf8(char32_t c);

} // namespace quadratic
