/*
 * Builds the bytes of a bitmap file from a BitmapFields and byte strings from hexadecimal text.
 * WriteBitmap first collects everything behind the file header in one buffer: info header, masks,
 * palette, filler, pixels. The file header goes in front last, because its size and offset come
 * from that buffer's length. Field values are written as given, without checking that they agree.
 */
#include "bitmap_writer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace quadratic::test {

namespace {

    // Low byte first, and bits above the sixteenth are dropped: 0x1234 gives 34 12.
    void put16(std::vector<std::uint8_t>& out, std::uint32_t value)
    {
        out.push_back(static_cast<std::uint8_t>(value));
        out.push_back(static_cast<std::uint8_t>(value >> 8));
    }

    void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
    {
        put16(out, value & 0xffff);
        put16(out, value >> 16);
    }

    std::vector<std::uint8_t> infoHeader(const BitmapFields& f)
    {
        std::vector<std::uint8_t> header;
        put32(header, f.headerSize);
        // This layout has 16-bit sizes and ends after 12 bytes, so masks and padding don't apply.
        if (f.headerSize == 12) {
            put16(header, static_cast<std::uint32_t>(f.width));
            put16(header, static_cast<std::uint32_t>(f.height));
            put16(header, f.planes);
            put16(header, f.bits);
            return header;
        }
        put32(header, static_cast<std::uint32_t>(f.width));
        put32(header, static_cast<std::uint32_t>(f.height));
        put16(header, f.planes);
        put16(header, f.bits);
        put32(header, f.compression);
        put32(header, static_cast<std::uint32_t>(f.pixels.size()));
        put32(header, 2835); // 72 dots per inch, both ways
        put32(header, 2835);
        put32(header, f.colourCount);
        put32(header, 0);
        for (std::uint32_t mask : f.masks)
            put32(header, mask);
        // The fields so far take 52 bytes: a size of 40 cuts the masks off, 124 adds 72 zeros. At
        // least the size field itself stays.
        header.resize(std::max<std::size_t>(f.headerSize, 4), 0);
        return header;
    }

} // namespace

std::vector<std::uint8_t> WriteBitmap(const BitmapFields& f)
{
    std::vector<std::uint8_t> body = infoHeader(f);
    if (f.headerSize == 40 && f.compression == 3)
        for (std::uint32_t mask : f.masks)
            put32(body, mask);

    std::vector<std::uint32_t> palette = f.palette;
    // Only ever grows the palette: two entries at 4 bits become 16.
    if (f.bits <= 8 && (f.headerSize == 12 || f.colourCount == 0))
        palette.resize(std::max<std::size_t>(palette.size(), std::size_t { 1 } << f.bits), 0);
    for (std::uint32_t colour : palette) {
        body.push_back(static_cast<std::uint8_t>(colour));
        body.push_back(static_cast<std::uint8_t>(colour >> 8));
        body.push_back(static_cast<std::uint8_t>(colour >> 16));
        if (f.headerSize != 12)
            body.push_back(0);
    }

    body.resize(body.size() + f.gap, 0xee);
    // Taken before the pixels are appended: 14 + 40 = 54 with a 40-byte header and nothing in
    // between.
    const std::uint32_t offset
        = f.pixelOffset.value_or(static_cast<std::uint32_t>(14 + body.size()));
    body.insert(body.end(), f.pixels.begin(), f.pixels.end());

    std::vector<std::uint8_t> file(f.magic.begin(), f.magic.end());
    put32(file, static_cast<std::uint32_t>(14 + body.size()));
    put32(file, 0);
    put32(file, offset);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<std::uint8_t> Hex(std::string_view digits)
{
    std::vector<std::uint8_t> bytes;
    std::string pair;
    for (char c : digits) {
        if (c == ' ')
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            throw std::invalid_argument("not a hexadecimal digit");
        pair += c;
        if (pair.size() == 2) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
            pair.clear();
        }
    }
    // Spaces are skipped even inside a pair, so only a leftover digit ends up here.
    if (!pair.empty())
        throw std::invalid_argument("odd number of hexadecimal digits");
    return bytes;
}

} // namespace quadratic::test
