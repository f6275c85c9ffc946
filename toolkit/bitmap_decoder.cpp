#include "bitmap_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

// What this decoder accepts. A file is "Bitmap image is not valid" when
//  - it does not start with "BM";
//  - its info header is not 12 (core), 40, 108 (version 4) or 124 (version 5) bytes long;
//  - the number of colour planes is not 1;
//  - the width is not positive, or the height is 0 (a negative height means top-down rows);
//  - the bits per pixel are not 1, 4, 8, 16, 24 or 32 (with the core header 1, 4, 8 or 24);
//  - the compression is not 0 (none), 1 (RLE8, with 8 bits), 2 (RLE4, with 4 bits) or
//    3 (bit-field masks, with 16 or 32 bits);
//  - an RLE picture has its rows top-down;
//  - the colour count is above 2^bits for a picture with a palette;
//  - a bit-field mask is not one run of adjacent bits, or has bits beyond the pixel's size;
//  - the pixel data starts inside the headers;
//  - the picture has more than 2^26 pixels, or an RLE picture more than 256 per byte of the file.
// Everything else that runs past the end of the file is "Stream read error". The file size and
// image size fields are not checked, since writers fill them in carelessly; the pixel data is
// read from the offset the file header gives. Palette entries the file does not define, and the
// pixels an RLE picture never writes, are black.

namespace quadratic {

namespace {

    constexpr char notValid[] = "Bitmap image is not valid";
    constexpr char readError[] = "Stream read error";

    // 2^26 pixels take 256 MiB decoded: far beyond any window background, yet bounded.
    constexpr std::uint64_t maxPixels = std::uint64_t { 1 } << 26;
    // An RLE file can leave most of a picture unwritten, so its size is bounded by the file's
    // length too; a run code writes at most 255 pixels from 2 bytes.
    constexpr std::uint64_t maxRlePixelsPerByte = 256;

    constexpr std::uint32_t opaque = 0xff000000;

    enum Compression : std::uint32_t { Uncompressed = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

    [[noreturn]] void fail(const char* message) { throw BitmapError(message); }

    // Little-endian fields in file order; reading past the end is a read error.
    class ByteReader {
    public:
        explicit ByteReader(std::span<const std::uint8_t> bytes, std::uint64_t position = 0)
            : m_bytes(bytes)
            , m_position(position)
        {
        }

        std::span<const std::uint8_t> take(std::uint64_t count)
        {
            if (m_position > m_bytes.size() || count > m_bytes.size() - m_position)
                fail(readError);
            const auto part = m_bytes.subspan(m_position, count);
            m_position += count;
            return part;
        }

        std::uint8_t u8() { return take(1)[0]; }
        std::uint16_t u16()
        {
            const auto b = take(2);
            return static_cast<std::uint16_t>(b[0] | b[1] << 8);
        }
        std::uint32_t u32()
        {
            const auto b = take(4);
            return b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t { b[3] } << 24;
        }
        std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    private:
        std::span<const std::uint8_t> m_bytes;
        std::uint64_t m_position;
    };

    // One colour channel of a 16- or 32-bit pixel, scaled from its mask's width to 0..255.
    class Channel {
    public:
        Channel() = default;
        explicit Channel(std::uint32_t mask)
            : m_mask(mask)
            , m_shift(mask == 0 ? 0 : std::countr_zero(mask))
            , m_maximum(mask >> m_shift)
        {
        }

        bool isContiguous() const { return (m_maximum & (m_maximum + 1)) == 0; }

        std::uint32_t operator()(std::uint32_t pixel) const
        {
            if (m_maximum == 0)
                return 0;
            const std::uint64_t value = (pixel & m_mask) >> m_shift;
            return static_cast<std::uint32_t>((value * 255 + m_maximum / 2) / m_maximum);
        }

    private:
        std::uint32_t m_mask = 0;
        int m_shift = 0;
        std::uint32_t m_maximum = 0;
    };

    struct Header {
        std::uint32_t size = 0; // of the info header
        std::int64_t width = 0;
        std::int64_t height = 0;
        bool topDown = false;
        unsigned planes = 0;
        unsigned bits = 0;
        std::uint32_t compression = Uncompressed;
        std::uint32_t colourCount = 0;
        unsigned paletteEntrySize = 4;
        std::array<std::uint32_t, 3> masks {}; // red, green, blue
        bool masksFollowHeader = false;
    };

    // The info header after the 14-byte file header, with the bit-field masks it holds itself.
    Header readInfoHeader(ByteReader& file)
    {
        const std::uint32_t size = file.u32();
        if (size != 12 && size != 40 && size != 108 && size != 124)
            fail(notValid);
        ByteReader info(file.take(size - 4));
        Header header;
        header.size = size;
        if (size == 12) {
            header.width = info.u16();
            header.height = info.u16();
            header.planes = info.u16();
            header.bits = info.u16();
            header.paletteEntrySize = 3;
            if (header.bits != 1 && header.bits != 4 && header.bits != 8 && header.bits != 24)
                fail(notValid);
        } else {
            header.width = info.i32();
            const std::int32_t height = info.i32();
            header.topDown = height < 0;
            header.height = height < 0 ? -std::int64_t { height } : height;
            header.planes = info.u16();
            header.bits = info.u16();
            header.compression = info.u32();
            info.take(12); // image size and resolution
            header.colourCount = info.u32();
            info.take(4); // important colours
            if (size > 40)
                header.masks = { info.u32(), info.u32(), info.u32() };
            header.masksFollowHeader = size == 40 && header.compression == BitFields;
        }
        return header;
    }

    void validate(const Header& header, std::uint64_t fileSize)
    {
        const unsigned bits = header.bits;
        const bool indexed = bits == 1 || bits == 4 || bits == 8;
        bool fitsCompression = false;
        switch (header.compression) {
        case Uncompressed:
            fitsCompression = indexed || bits == 16 || bits == 24 || bits == 32;
            break;
        case Rle8:
            fitsCompression = bits == 8 && !header.topDown;
            break;
        case Rle4:
            fitsCompression = bits == 4 && !header.topDown;
            break;
        case BitFields:
            fitsCompression = bits == 16 || bits == 32;
            break;
        }
        const bool rle = header.compression == Rle8 || header.compression == Rle4;
        const std::uint64_t rleLimit
            = maxRlePixelsPerByte * std::min(fileSize, maxPixels / maxRlePixelsPerByte);
        const std::uint64_t limit = rle ? rleLimit : maxPixels;
        if (header.planes != 1 || !fitsCompression || header.width <= 0 || header.height == 0
            || static_cast<std::uint64_t>(header.width * header.height) > limit
            || (indexed && header.colourCount > (1u << bits)))
            fail(notValid);
    }

    std::array<Channel, 3> channels(const Header& header)
    {
        if (header.bits != 16 && header.bits != 32)
            return {};
        std::array<std::uint32_t, 3> masks = header.masks;
        if (header.compression != BitFields)
            masks = header.bits == 16
                ? std::array<std::uint32_t, 3> { 0x7c00, 0x03e0, 0x001f }
                : std::array<std::uint32_t, 3> { 0xff0000, 0x00ff00, 0x0000ff };
        const std::uint64_t pixelRange = std::uint64_t { 1 } << header.bits;
        std::array<Channel, 3> result;
        for (std::size_t i = 0; i < masks.size(); ++i) {
            result[i] = Channel(masks[i]);
            if (!result[i].isContiguous() || masks[i] >= pixelRange)
                fail(notValid);
        }
        return result;
    }

    using Palette = std::array<std::uint32_t, 256>;

    Palette readPalette(ByteReader& file, const Header& header)
    {
        Palette palette;
        palette.fill(opaque);
        if (header.bits > 8)
            return palette;
        const std::uint32_t count
            = header.colourCount != 0 ? header.colourCount : 1u << header.bits;
        ByteReader entries(file.take(std::uint64_t { count } * header.paletteEntrySize));
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto entry = entries.take(header.paletteEntrySize);
            palette[i] = opaque | std::uint32_t { entry[2] } << 16 | entry[1] << 8 | entry[0];
        }
        return palette;
    }

    DecodedBitmap blankPicture(const Header& header)
    {
        DecodedBitmap picture;
        picture.width = static_cast<int>(header.width);
        picture.height = static_cast<int>(header.height);
        picture.pixels.assign(static_cast<std::size_t>(header.width * header.height), opaque);
        return picture;
    }

    // One pixel of an uncompressed row.
    std::uint32_t uncompressedPixel(std::span<const std::uint8_t> line, std::int64_t x,
        unsigned bits, const Palette& palette, const std::array<Channel, 3>& rgb)
    {
        std::uint32_t value = 0;
        switch (bits) {
        case 1:
        case 4:
        case 8: {
            const std::uint64_t bit = x * bits;
            const unsigned index = line[bit / 8] >> (8 - bits - bit % 8);
            return palette[index & ((1u << bits) - 1)];
        }
        case 16:
            value = line[2 * x] | line[2 * x + 1] << 8;
            break;
        case 24:
            return opaque | std::uint32_t { line[3 * x + 2] } << 16 | line[3 * x + 1] << 8
                | line[3 * x];
        case 32:
            value = line[4 * x] | line[4 * x + 1] << 8 | line[4 * x + 2] << 16
                | std::uint32_t { line[4 * x + 3] } << 24;
            break;
        }
        return opaque | rgb[0](value) << 16 | rgb[1](value) << 8 | rgb[2](value);
    }

    DecodedBitmap decodeUncompressed(ByteReader& data, const Header& header, const Palette& palette,
        const std::array<Channel, 3>& rgb)
    {
        const std::uint64_t stride
            = (static_cast<std::uint64_t>(header.width) * header.bits + 31) / 32 * 4;
        const auto rows = data.take(stride * static_cast<std::uint64_t>(header.height));
        // Every pixel comes from the file, so the picture is filled once, from its top row down,
        // without blanking it first.
        DecodedBitmap picture;
        picture.width = static_cast<int>(header.width);
        picture.height = static_cast<int>(header.height);
        picture.pixels.reserve(static_cast<std::size_t>(header.width * header.height));
        for (std::int64_t y = 0; y < header.height; ++y) {
            const std::int64_t row = header.topDown ? y : header.height - 1 - y;
            const auto line = rows.subspan(static_cast<std::size_t>(row * stride), stride);
            for (std::int64_t x = 0; x < header.width; ++x)
                picture.pixels.push_back(uncompressedPixel(line, x, header.bits, palette, rgb));
        }
        return picture;
    }

    // Run-length codes of RLE8 and RLE4: a count and a value repeat the value (in RLE4 its two
    // nibbles alternate); 0 0 ends a row, 0 1 ends the picture, 0 2 dx dy moves right and up, and
    // 0 n copies n pixels that follow, padded to an even number of bytes. Rows run bottom-up.
    // Pixels beyond the right edge are dropped, and moving past the top row ends the picture.
    // Every code costs time in proportion to its bytes or its run of at most 255 pixels, so the
    // decoding time is linear in the file's length plus the picture's size.
    DecodedBitmap decodeRle(ByteReader& data, const Header& header, const Palette& palette)
    {
        DecodedBitmap picture = blankPicture(header);
        const bool rle4 = header.compression == Rle4;
        std::int64_t x = 0;
        std::int64_t y = 0; // rows from the bottom
        const auto put = [&](unsigned index) {
            if (x < header.width)
                picture.pixels[static_cast<std::size_t>((header.height - 1 - y) * header.width + x)]
                    = palette[index];
            ++x;
        };
        while (y < header.height) {
            const unsigned count = data.u8();
            const unsigned value = data.u8();
            if (count > 0) {
                for (unsigned i = 0; i < count; ++i)
                    put(rle4 ? (i % 2 == 0 ? value >> 4 : value & 0x0f) : value);
            } else if (value == 0) {
                x = 0;
                ++y;
            } else if (value == 1) {
                break;
            } else if (value == 2) {
                x += data.u8();
                y += data.u8();
            } else {
                const unsigned size = rle4 ? (value + 1) / 2 : value;
                const auto run = data.take(size + size % 2);
                for (unsigned i = 0; i < value; ++i)
                    put(rle4 ? (i % 2 == 0 ? run[i / 2] >> 4 : run[i / 2] & 0x0f) : run[i]);
            }
        }
        return picture;
    }

}

DecodedBitmap DecodeBitmap(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return {};
    ByteReader file(bytes);
    ByteReader fileHeader(file.take(14));
    if (fileHeader.u8() != 'B' || fileHeader.u8() != 'M')
        fail(notValid);
    fileHeader.take(8); // file size and two reserved fields
    const std::uint32_t pixelOffset = fileHeader.u32();

    Header header = readInfoHeader(file);
    validate(header, bytes.size());
    if (pixelOffset < 14 + header.size + (header.masksFollowHeader ? 12 : 0))
        fail(notValid);
    if (header.masksFollowHeader)
        header.masks = { file.u32(), file.u32(), file.u32() };
    const auto rgb = channels(header);
    const Palette palette = readPalette(file, header);

    ByteReader data(bytes, pixelOffset);
    if (header.compression == Rle8 || header.compression == Rle4)
        return decodeRle(data, header, palette);
    return decodeUncompressed(data, header, palette, rgb);
}

}
