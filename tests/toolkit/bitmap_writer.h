#pragma once

// A small bitmap file writer for the tests: every field can be set, so that a test can spoil
// exactly one of them, and the pixel data is given as the bytes the file stores.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic::test {

struct BitmapFields {
    std::string magic = "BM";
    // 12 writes the core layout; any other size the fields of the 124-byte layout, cut or
    // padded with zeros to that size.
    std::uint32_t headerSize = 40;
    std::int32_t width = 3;
    std::int32_t height = 2;
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t colourCount = 0;
    // 0xRRGGBB entries. With the 12-byte header, or a colour count of 0 with up to 8 bits,
    // black entries fill it up to 2^bits.
    std::vector<std::uint32_t> palette;
    // Red, green and blue: inside a header longer than 40 bytes, or after a 40-byte header
    // when the compression is 3.
    std::array<std::uint32_t, 3> masks {};
    std::vector<std::uint8_t> pixels;
    // Filler bytes between the palette and the pixel data.
    std::size_t gap = 0;
    // The pixel data offset the file header gives; by default where the data starts.
    std::optional<std::uint32_t> pixelOffset;
};

std::vector<std::uint8_t> WriteBitmap(const BitmapFields& fields);

// Bytes from hexadecimal digits, with spaces between them as the reader likes:
//   Hex("0a 0B0c") -> {0x0a, 0x0b, 0x0c}
std::vector<std::uint8_t> Hex(std::string_view digits);

} // namespace quadratic::test
