// Any bytes as the contents of fon.bmp: the decoder gives a picture or one of its two
// messages, and never holds more pixels than so many bytes of a file can describe.

#include "bitmap_decoder.h"
#include "invariant.h"

#include <cstdint>
#include <string_view>

namespace {

using quadratic::Require;

// An uncompressed picture needs at least one bit per pixel of the file; a run of an
// RLE picture writes at most 255 pixels from two bytes; 256 per byte covers both.
constexpr std::uint64_t maxPixelsPerByte = 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const quadratic::DecodedBitmap picture = quadratic::DecodeBitmap({ data, size });
        const auto pixels = static_cast<std::uint64_t>(picture.width)
            * static_cast<std::uint64_t>(picture.height);
        Require(picture.width >= 0 && picture.height >= 0, "a negative size");
        Require(picture.pixels.size() == pixels, "pixels that do not match the size");
        Require(pixels <= maxPixelsPerByte * size, "more pixels than the file can describe");
        Require((pixels == 0) == (size == 0), "an empty picture from a non-empty file");
        for (const std::uint32_t pixel : picture.pixels)
            Require((pixel >> 24) == 0xff, "a pixel that is not opaque");
    } catch (const quadratic::BitmapError& error) {
        const std::string_view message = error.what();
        Require(size > 0, "an error for an empty file");
        Require(message == "Bitmap image is not valid" || message == "Stream read error",
            "an unknown message");
    }
    return 0;
}
