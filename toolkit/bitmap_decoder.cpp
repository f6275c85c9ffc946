#include "bitmap_decoder.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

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
//  - the picture has more than 2^25 pixels, or an RLE picture more than 256 per byte of the file.
// Everything else that runs past the end of the file is "Stream read error". The file size and
// image size fields are not checked, since writers fill them in carelessly; the pixel data is
// read from the offset the file header gives. Palette entries the file does not define, and the
// pixels an RLE picture never writes, are black.
//
// Only the headers, the palette and the pixel data are read; whatever follows the picture in the
// file is ignored. Uncompressed pixel data has the size that the width, height and depth give. RLE
// data has no declared size, so it is read for at most 4 bytes per pixel and 4 per row, more than
// any encoder spends on a picture (a pixel costs at most 2 bytes, a move 4); codes beyond that end
// the picture, as a move past its top row does.

namespace quadratic {

namespace {

    constexpr char notValid[] = "Bitmap image is not valid";
    constexpr char readError[] = "Stream read error";

    // 2^25 pixels take 128 MiB decoded: far beyond any window background, and small enough that
    // the program stays under 200 MiB with the largest picture it accepts.
    constexpr std::uint64_t maxPixels = std::uint64_t { 1 } << 25;
    // An RLE file can leave most of a picture unwritten, so its size is bounded by the file's
    // length too; a run code writes at most 255 pixels from 2 bytes.
    constexpr std::uint64_t maxRlePixelsPerByte = 256;
    constexpr std::uint64_t maxRleBytesPerPixel = 4;
    constexpr std::uint64_t maxRleBytesPerRow = 4;
    // 0 255 and 255 pixels of RLE8 padded to 256 bytes.
    constexpr std::uint64_t longestRleCode = 2 + 256;

    // The file header, the longest info header, bit-field masks after it and a palette of 256
    // entries of 4 bytes: the most that comes before the pixel data.
    constexpr std::uint64_t maxHeadersLength = 14 + 124 + 12 + 256 * 4;

    // An uncompressed row is decoded in pieces of this many pixels, so that the file is read in
    // blocks of a bounded size however wide the picture is. A multiple of 8, so that every piece
    // starts on a byte boundary at 1 and 4 bits per pixel too.
    constexpr std::int64_t piecePixels = 8192;
    // Holds a piece of 32-bit pixels and the longest RLE code.
    constexpr std::uint64_t readBlock = 64 * 1024;

    constexpr std::uint32_t opaque = 0xff000000;

    enum Compression : std::uint32_t { Uncompressed = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

    [[noreturn]] void Fail(const char* message) { throw BitmapError(message); }

    // Little-endian fields in order from bytes already read; reading past them is a read error.
    class FieldReader {
    public:
        explicit FieldReader(std::span<const std::uint8_t> bytes)
            : m_bytes(bytes)
        {
        }

        std::span<const std::uint8_t> take(std::uint64_t count)
        {
            if (count > m_bytes.size() - m_position)
                Fail(readError);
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
        std::size_t m_position = 0;
    };

    // The bytes of the source from `begin` up to `end`, in order, read ahead in blocks of at most
    // 64 KiB; reading past `end` or the end of the file is a read error.
    class SourceReader {
    public:
        SourceReader(BitmapSource& source, std::uint64_t begin, std::uint64_t end)
            : m_source(source)
            , m_bufferStart(begin)
            , m_end(std::max(begin, end))
            , m_buffer(static_cast<std::size_t>(std::min(readBlock, m_end - begin)))
        {
        }

        // The file offset of the next byte to be taken.
        std::uint64_t position() const { return m_bufferStart + m_taken; }

        // `count` bytes, valid until the next call.
        std::span<const std::uint8_t> take(std::size_t count)
        {
            if (count > m_filled - m_taken)
                fill(count);
            const auto part = std::span<const std::uint8_t>(m_buffer).subspan(m_taken, count);
            m_taken += count;
            return part;
        }

        std::uint8_t u8() { return take(1)[0]; }

    private:
        // Moves what is left to the front and reads until the buffer holds `count` bytes.
        void fill(std::size_t count)
        {
            if (count > m_buffer.size())
                Fail(readError);
            const std::size_t left = m_filled - m_taken;
            std::memmove(m_buffer.data(), m_buffer.data() + m_taken, left);
            m_bufferStart += m_taken;
            m_taken = 0;
            m_filled = left;
            while (m_filled < count) {
                const std::uint64_t next = m_bufferStart + m_filled;
                const auto wanted = static_cast<std::size_t>(
                    std::min<std::uint64_t>(m_buffer.size() - m_filled, m_end - next));
                const std::size_t got = wanted == 0
                    ? 0
                    : m_source.read(next, std::span(m_buffer).subspan(m_filled, wanted));
                if (got == 0)
                    Fail(readError);
                m_filled += std::min(got, wanted);
            }
        }

        BitmapSource& m_source;
        std::uint64_t m_bufferStart;
        std::uint64_t m_end;
        std::vector<std::uint8_t> m_buffer;
        std::size_t m_filled = 0;
        std::size_t m_taken = 0;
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

    // The info header after the 14-byte file header, with the bit-field masks it holds itself.
    BitmapLayout ReadInfoHeader(SourceReader& file)
    {
        FieldReader sizeField(file.take(4));
        const std::uint32_t size = sizeField.u32();
        if (size != 12 && size != 40 && size != 108 && size != 124)
            Fail(notValid);
        FieldReader info(file.take(size - 4));
        BitmapLayout layout;
        layout.headerSize = size;
        if (size == 12) {
            layout.width = info.u16();
            layout.height = info.u16();
            layout.planes = info.u16();
            layout.bits = info.u16();
            layout.paletteEntrySize = 3;
            if (layout.bits != 1 && layout.bits != 4 && layout.bits != 8 && layout.bits != 24)
                Fail(notValid);
        } else {
            layout.width = info.i32();
            const std::int32_t height = info.i32();
            layout.topDown = height < 0;
            layout.height = height < 0 ? -std::int64_t { height } : height;
            layout.planes = info.u16();
            layout.bits = info.u16();
            layout.compression = info.u32();
            info.take(12); // image size and resolution
            layout.colourCount = info.u32();
            info.take(4); // important colours
            if (size > 40)
                layout.masks = { info.u32(), info.u32(), info.u32() };
            layout.masksFollowHeader = size == 40 && layout.compression == BitFields;
        }
        return layout;
    }

    bool IsRle(const BitmapLayout& layout)
    {
        return layout.compression == Rle8 || layout.compression == Rle4;
    }

    void Validate(const BitmapLayout& layout, std::uint64_t fileSize)
    {
        const unsigned bits = layout.bits;
        const bool indexed = bits == 1 || bits == 4 || bits == 8;
        bool fitsCompression = false;
        switch (layout.compression) {
        case Uncompressed:
            fitsCompression = indexed || bits == 16 || bits == 24 || bits == 32;
            break;
        case Rle8:
            fitsCompression = bits == 8 && !layout.topDown;
            break;
        case Rle4:
            fitsCompression = bits == 4 && !layout.topDown;
            break;
        case BitFields:
            fitsCompression = bits == 16 || bits == 32;
            break;
        }
        const std::uint64_t rleLimit
            = maxRlePixelsPerByte * std::min(fileSize, maxPixels / maxRlePixelsPerByte);
        const std::uint64_t limit = IsRle(layout) ? rleLimit : maxPixels;
        if (layout.planes != 1 || !fitsCompression || layout.width <= 0 || layout.height == 0
            || static_cast<std::uint64_t>(layout.width * layout.height) > limit
            || (indexed && layout.colourCount > (1u << bits)))
            Fail(notValid);
    }

    std::array<Channel, 3> Channels(const BitmapLayout& layout)
    {
        if (layout.bits != 16 && layout.bits != 32)
            return {};
        std::array<std::uint32_t, 3> masks = layout.masks;
        if (layout.compression != BitFields)
            masks = layout.bits == 16
                ? std::array<std::uint32_t, 3> { 0x7c00, 0x03e0, 0x001f }
                : std::array<std::uint32_t, 3> { 0xff0000, 0x00ff00, 0x0000ff };
        const std::uint64_t pixelRange = std::uint64_t { 1 } << layout.bits;
        std::array<Channel, 3> result;
        for (std::size_t i = 0; i < masks.size(); ++i) {
            result[i] = Channel(masks[i]);
            if (!result[i].isContiguous() || masks[i] >= pixelRange)
                Fail(notValid);
        }
        return result;
    }

    using Palette = std::array<std::uint32_t, 256>;

    Palette ReadPalette(SourceReader& file, const BitmapLayout& layout)
    {
        Palette palette;
        palette.fill(opaque);
        if (layout.bits > 8)
            return palette;
        const std::uint32_t count
            = layout.colourCount != 0 ? layout.colourCount : 1u << layout.bits;
        FieldReader entries(file.take(count * layout.paletteEntrySize));
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto entry = entries.take(layout.paletteEntrySize);
            palette[i] = opaque | std::uint32_t { entry[2] } << 16 | entry[1] << 8 | entry[0];
        }
        return palette;
    }

    std::uint64_t UncompressedStride(const BitmapLayout& layout)
    {
        return (static_cast<std::uint64_t>(layout.width) * layout.bits + 31) / 32 * 4;
    }

    // One pixel of an uncompressed row.
    std::uint32_t UncompressedPixel(std::span<const std::uint8_t> line, std::int64_t x,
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

    // Rows are read in file order and each is put where it belongs, so every pixel of the picture
    // is written once and the file is read straight through.
    void DecodeUncompressed(BitmapSource& source, const BitmapLayout& layout,
        const Palette& palette, std::span<std::uint32_t> pixels)
    {
        const auto rgb = Channels(layout);
        const std::uint64_t stride = UncompressedStride(layout);
        const std::uint64_t rowBytes
            = (static_cast<std::uint64_t>(layout.width) * layout.bits + 7) / 8;
        SourceReader data(source, layout.pixelOffset,
            layout.pixelOffset + stride * static_cast<std::uint64_t>(layout.height));
        for (std::int64_t row = 0; row < layout.height; ++row) {
            const std::int64_t y = layout.topDown ? row : layout.height - 1 - row;
            std::uint32_t* line = pixels.data() + y * layout.width;
            for (std::int64_t x = 0; x < layout.width; x += piecePixels) {
                const std::int64_t count = std::min(piecePixels, layout.width - x);
                const auto piece
                    = data.take(static_cast<std::size_t>((count * layout.bits + 7) / 8));
                for (std::int64_t i = 0; i < count; ++i)
                    line[x + i] = UncompressedPixel(piece, i, layout.bits, palette, rgb);
            }
            data.take(static_cast<std::size_t>(stride - rowBytes));
        }
    }

    // Run-length codes of RLE8 and RLE4: a count and a value repeat the value (in RLE4 its two
    // nibbles alternate); 0 0 ends a row, 0 1 ends the picture, 0 2 dx dy moves right and up, and
    // 0 n copies n pixels that follow, padded to an even number of bytes. Rows run bottom-up.
    // Pixels beyond the right edge are dropped, and moving past the top row ends the picture.
    // The position only moves right and up, so no pixel is written twice, and a run beyond the
    // right edge costs nothing: the decoding time is linear in the data read plus the picture.
    void DecodeRle(BitmapSource& source, const BitmapLayout& layout, const Palette& palette,
        std::span<std::uint32_t> pixels)
    {
        std::fill(pixels.begin(), pixels.end(), opaque);
        const bool rle4 = layout.compression == Rle4;
        const auto width = layout.width;
        const auto height = layout.height;
        const std::uint64_t budget
            = maxRleBytesPerPixel * static_cast<std::uint64_t>(width * height)
            + maxRleBytesPerRow * static_cast<std::uint64_t>(height);
        const std::uint64_t stop = layout.pixelOffset + budget;
        // A code that starts within the budget is read whole.
        SourceReader data(source, layout.pixelOffset, stop + longestRleCode);
        std::int64_t x = 0;
        std::int64_t y = 0; // rows from the bottom
        while (y < height && data.position() < stop) {
            std::uint32_t* line = pixels.data() + (height - 1 - y) * width;
            const unsigned count = data.u8();
            const unsigned value = data.u8();
            if (count > 0) {
                const std::int64_t shown = std::clamp<std::int64_t>(width - x, 0, count);
                for (std::int64_t i = 0; i < shown; ++i)
                    line[x + i] = palette[rle4 ? (i % 2 == 0 ? value >> 4 : value & 0x0f) : value];
                x += count;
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
                const std::int64_t shown = std::clamp<std::int64_t>(width - x, 0, value);
                for (std::int64_t i = 0; i < shown; ++i)
                    line[x + i] = palette[rle4 ? (i % 2 == 0 ? run[i / 2] >> 4 : run[i / 2] & 0x0f)
                                               : run[i]];
                x += value;
            }
        }
    }

    class MemorySource : public BitmapSource {
    public:
        explicit MemorySource(std::span<const std::uint8_t> bytes)
            : m_bytes(bytes)
        {
        }

        std::uint64_t size() const override { return m_bytes.size(); }

        std::size_t read(std::uint64_t offset, std::span<std::uint8_t> into) override
        {
            if (offset >= m_bytes.size())
                return 0;
            const auto count = static_cast<std::size_t>(
                std::min<std::uint64_t>(into.size(), m_bytes.size() - offset));
            std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, into.begin());
            return count;
        }

    private:
        std::span<const std::uint8_t> m_bytes;
    };

} // namespace

BitmapDecoder::BitmapDecoder(BitmapSource& source)
    : m_source(source)
{
    const std::uint64_t fileSize = source.size();
    if (fileSize == 0)
        return;
    SourceReader file(source, 0, std::min(fileSize, maxHeadersLength));
    FieldReader fileHeader(file.take(14));
    if (fileHeader.u8() != 'B' || fileHeader.u8() != 'M')
        Fail(notValid);
    fileHeader.take(8); // file size and two reserved fields
    const std::uint32_t pixelOffset = fileHeader.u32();

    BitmapLayout layout = ReadInfoHeader(file);
    layout.pixelOffset = pixelOffset;
    Validate(layout, fileSize);
    if (pixelOffset < 14 + layout.headerSize + (layout.masksFollowHeader ? 12 : 0))
        Fail(notValid);
    if (layout.masksFollowHeader) {
        FieldReader masks(file.take(12));
        layout.masks = { masks.u32(), masks.u32(), masks.u32() };
    }
    Channels(layout); // refuses masks that are no channels
    m_palette = ReadPalette(file, layout);
    // Missing pixel data is found before the caller makes room for the picture.
    if (!IsRle(layout)
        && pixelOffset + UncompressedStride(layout) * static_cast<std::uint64_t>(layout.height)
            > fileSize)
        Fail(readError);
    m_layout = layout;
}

void BitmapDecoder::decode(std::span<std::uint32_t> pixels)
{
    assert(pixels.size() == static_cast<std::size_t>(m_layout.width * m_layout.height));
    if (m_layout.width == 0)
        return;
    if (IsRle(m_layout))
        DecodeRle(m_source, m_layout, m_palette, pixels);
    else
        DecodeUncompressed(m_source, m_layout, m_palette, pixels);
}

DecodedBitmap DecodeBitmap(std::span<const std::uint8_t> bytes)
{
    MemorySource source(bytes);
    BitmapDecoder decoder(source);
    DecodedBitmap picture;
    picture.width = decoder.width();
    picture.height = decoder.height();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    decoder.decode(picture.pixels);
    return picture;
}

} // namespace quadratic
