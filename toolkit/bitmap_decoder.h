#pragma once

// Decoding of Windows bitmap files (".bmp") into opaque 0xffRRGGBB pixels. Plain C++ without
// Qt, so that the decoder can be tested and fuzzed on its own.

#include "populated_allocator.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace quadratic {

// A picture that cannot be read. The messages are shown to the user as they stand:
// "Bitmap image is not valid", "Stream read error" or "Cannot open file <name>".
class BitmapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A decoded picture: `pixels` holds width * height values 0xffRRGGBB, rows from top to bottom.
struct DecodedBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t, PopulatedAllocator<std::uint32_t>> pixels;
};

// Decodes the whole contents of a bitmap file; 0 bytes give an empty picture (0 x 0).
// Throws BitmapError "Bitmap image is not valid" when the file does not start with "BM" or its
// headers describe no picture this decoder accepts, and "Stream read error" when the file ends
// before its headers, palette or pixel data do.
DecodedBitmap DecodeBitmap(std::span<const std::uint8_t> bytes);

}
