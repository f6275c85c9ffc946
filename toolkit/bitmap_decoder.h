#pragma once

// Decoding of Windows bitmap files (".bmp") into opaque 0xffRRGGBB pixels. Plain C++ without
// Qt, so that the decoder can be tested and fuzzed on its own. It reads the headers first and
// then only the pixel data they describe, so a file costs what its picture costs, whatever
// follows the picture in it.

#include <array>
#include <cstddef>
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

// The bytes of a bitmap file, read on demand.
class BitmapSource {
public:
    virtual ~BitmapSource() = default;
    // The length of the file as it was when it was opened.
    virtual std::uint64_t size() const = 0;
    // Copies up to `into.size()` bytes from `offset` into `into` and returns how many it copied;
    // fewer only where the file ends (or can no longer be read).
    virtual std::size_t read(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
};

// Everything the headers of a file say about its picture and how its pixels are stored.
struct BitmapLayout {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // always positive; `topDown` keeps the sign
    bool topDown = false;
    unsigned planes = 0;
    unsigned bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t colourCount = 0;
    unsigned paletteEntrySize = 4;
    std::array<std::uint32_t, 3> masks {}; // red, green, blue
    bool masksFollowHeader = false;
    std::uint64_t pixelOffset = 0;
};

// Decodes one file in two steps, so that the caller can place the pixels where it wants them.
class BitmapDecoder {
public:
    // Reads and checks the headers and the palette. Throws BitmapError "Bitmap image is not
    // valid" when the file does not start with "BM" or its headers describe no picture this
    // decoder accepts, and "Stream read error" when the file ends before its headers, palette or
    // uncompressed pixel data do. An empty file (0 bytes) is an empty picture, 0 x 0.
    explicit BitmapDecoder(BitmapSource& source);

    int width() const { return static_cast<int>(m_layout.width); }
    int height() const { return static_cast<int>(m_layout.height); }

    // Decodes the pixel data into `pixels`, width() * height() values 0xffRRGGBB with the rows
    // from top to bottom. Throws BitmapError "Stream read error" when the pixel data is cut short.
    void decode(std::span<std::uint32_t> pixels);

private:
    BitmapSource& m_source;
    BitmapLayout m_layout;
    std::array<std::uint32_t, 256> m_palette {};
};

// A decoded picture: `pixels` holds width * height values 0xffRRGGBB, rows from top to bottom.
struct DecodedBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Decodes the whole contents of a bitmap file held in memory, with the errors of BitmapDecoder.
DecodedBitmap DecodeBitmap(std::span<const std::uint8_t> bytes);

} // namespace quadratic
