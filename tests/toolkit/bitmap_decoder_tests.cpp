#include "bitmap_decoder.h"
#include "bitmap_writer.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quadratic {
namespace {

    using test::BitmapFields;
    using test::Hex;
    using test::WriteBitmap;

    constexpr std::uint32_t black = 0xff000000;
    constexpr std::uint32_t white = 0xffffffff;
    constexpr std::uint32_t red = 0xffff0000;
    constexpr std::uint32_t green = 0xff00ff00;
    constexpr std::uint32_t blue = 0xff0000ff;
    constexpr std::uint32_t slate = 0xff102030;
    constexpr std::uint32_t dim = 0xff010203;

    const std::vector<std::uint32_t> fourColours { 0x102030, 0xff0000, 0x00ff00, 0x0000ff };

    constexpr char notValid[] = "Bitmap image is not valid";
    constexpr char readError[] = "Stream read error";

    // "3x2: ff102030 ffffffff / ..." rows top to bottom, so that a failure shows the picture.
    std::string Describe(int width, int height, std::span<const std::uint32_t> pixels)
    {
        std::string text = std::to_string(width) + "x" + std::to_string(height) + ":";
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            char hex[10];
            std::snprintf(hex, sizeof hex, " %08x", pixels[i]);
            text += hex;
            if ((i + 1) % static_cast<std::size_t>(width) == 0 && i + 1 < pixels.size())
                text += " /";
        }
        return text;
    }

    std::string Describe(const DecodedBitmap& picture)
    {
        return Describe(picture.width, picture.height, picture.pixels);
    }

    // The message DecodeBitmap throws, or "" when it decodes the bytes.
    std::string ErrorOf(const std::vector<std::uint8_t>& bytes)
    {
        try {
            DecodeBitmap(bytes);
        } catch (const BitmapError& error) {
            return error.what();
        }
        return "";
    }

    constexpr std::uint64_t GiB = std::uint64_t { 1 } << 30;

    // A file of `size` bytes, of which the first are `bytes` and the rest `filler` repeated; with
    // no filler, a file that was cut to `bytes` after its size was taken. Counts what is read.
    class VastSource : public BitmapSource {
    public:
        VastSource(
            std::vector<std::uint8_t> bytes, std::uint64_t size, std::vector<std::uint8_t> filler)
            : m_bytes(std::move(bytes))
            , m_size(size)
            , m_filler(std::move(filler))
        {
        }

        std::uint64_t size() const override { return m_size; }

        std::size_t read(std::uint64_t offset, std::span<std::uint8_t> into) override
        {
            std::size_t count = 0;
            for (std::uint64_t at = offset; count < into.size() && at < m_size; ++at, ++count) {
                if (at < m_bytes.size())
                    into[count] = m_bytes[at];
                else if (m_filler.empty())
                    break;
                else
                    into[count] = m_filler[(at - m_bytes.size()) % m_filler.size()];
            }
            m_bytesRead += count;
            return count;
        }

        std::uint64_t bytesRead() const { return m_bytesRead; }

    private:
        std::vector<std::uint8_t> m_bytes;
        std::uint64_t m_size;
        std::vector<std::uint8_t> m_filler;
        std::uint64_t m_bytesRead = 0;
    };

    DecodedBitmap Decode(BitmapSource& source)
    {
        BitmapDecoder decoder(source);
        DecodedBitmap picture { decoder.width(), decoder.height(), {} };
        picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
        decoder.decode(picture.pixels);
        return picture;
    }

    // The message decoding `source` throws, or "" when it decodes.
    std::string ErrorOf(BitmapSource& source)
    {
        try {
            Decode(source);
        } catch (const BitmapError& error) {
            return error.what();
        }
        return "";
    }

    struct FormatCase {
        const char* name;
        BitmapFields fields;
        int width;
        int height;
        std::vector<std::uint32_t> expected; // rows top to bottom
    };

    BitmapFields Fields(std::uint32_t headerSize, std::uint16_t bits, std::string_view pixels)
    {
        BitmapFields f;
        f.headerSize = headerSize;
        f.bits = bits;
        f.pixels = Hex(pixels);
        return f;
    }

    // Every kind of header, depth and compression. The pictures are 3 pixels wide, so every
    // row is padded, and are stored bottom-up unless the case says otherwise.
    std::vector<FormatCase> FormatCases()
    {
        std::vector<FormatCase> cases;
        const auto add = [&](const char* name, BitmapFields f, int width, int height,
                             std::vector<std::uint32_t> expected) {
            f.width = width;
            f.height = height;
            cases.push_back({ name, std::move(f), width, std::abs(height), std::move(expected) });
        };

        // 1 bit: pixels from the high bit down; bottom row 1 0 1, top row 0 1 1.
        BitmapFields f = Fields(12, 1, "A0 000000  60 000000");
        f.palette = { 0x102030, 0xffffff };
        add("1 bit, 12-byte header, 3-byte palette", f, 3, 2,
            { slate, white, white, white, slate, white });
        f.headerSize = 40;
        f.colourCount = 2; // the most a 1-bit palette may have
        add("1 bit, 40-byte header", f, 3, 2, { slate, white, white, white, slate, white });

        // 4 bits: high nibble first; bottom row 1 2 3, top row 3 0 2.
        f = Fields(40, 4, "12 30 0000  30 20 0000");
        f.palette = fourColours;
        add("4 bits, colour count 0 means 16 colours", f, 3, 2,
            { blue, slate, green, red, green, blue });
        f.headerSize = 124;
        f.colourCount = 4;
        add("4 bits, 124-byte header, 4 colours", f, 3, 2,
            { blue, slate, green, red, green, blue });

        f = Fields(12, 8, "01 02 03 00  03 00 02 00");
        f.palette = fourColours;
        add("8 bits, 12-byte header", f, 3, 2, { blue, slate, green, red, green, blue });
        f.headerSize = 108;
        f.colourCount = 4;
        f.gap = 6;
        add("8 bits, 108-byte header, pixel data after a gap", f, 3, 2,
            { blue, slate, green, red, green, blue });

        // 16 bits without masks are 5-5-5 with the top bit unused: 0x4210 holds 16 of 31 in
        // each channel, which is 132 of 255; 0x0421 holds 1, which is 8.
        f = Fields(40, 16, "007C E003 1F00 0000  1042 FFFF 2104 0000");
        add("16 bits, 5-5-5", f, 3, 2, { 0xff848484, white, 0xff080808, red, green, blue });
        // 5-6-5: 32 of 63 green is 130, 1 of 63 is 4.
        f = Fields(40, 16, "00F8 E007 1F00 0000  1084 FFFF 2108 0000");
        f.compression = 3;
        f.masks = { 0xf800, 0x07e0, 0x001f };
        add("16 bits, 5-6-5 masks after a 40-byte header", f, 3, 2,
            { 0xff848284, white, 0xff080408, red, green, blue });
        f.headerSize = 108;
        add("16 bits, 5-6-5 masks inside a 108-byte header", f, 3, 2,
            { 0xff848284, white, 0xff080408, red, green, blue });

        f = Fields(12, 24, "0000FF 00FF00 FF0000 000000  302010 FFFFFF 030201 000000");
        add("24 bits, 12-byte header", f, 3, 2, { slate, white, dim, red, green, blue });
        f.headerSize = 40;
        add("24 bits, 40-byte header", f, 3, 2, { slate, white, dim, red, green, blue });
        f.headerSize = 124;
        add("24 bits, 124-byte header", f, 3, 2, { slate, white, dim, red, green, blue });
        f = Fields(40, 24, "302010 FFFFFF 030201 000000  0000FF 00FF00 FF0000 000000");
        add("24 bits, top-down", f, 3, -2, { slate, white, dim, red, green, blue });

        // The fourth byte is alpha or unused; the picture is opaque either way.
        f = Fields(40, 32, "0000FF7F 00FF0000 FF0000FF  30201080 FFFFFF00 03020101");
        add("32 bits, 40-byte header", f, 3, 2, { slate, white, dim, red, green, blue });
        f.headerSize = 108;
        f.masks = { 0x0000f0f0, 0x0f000000, 0x000000ff };
        add("32 bits, masks in a 108-byte header count only with bit fields", f, 3, 2,
            { slate, white, dim, red, green, blue });
        f = Fields(124, 32, "FF000000 00FF0000 0000FF00  10203000 FFFFFF00 01020300");
        f.compression = 3;
        f.masks = { 0x000000ff, 0x0000ff00, 0x00ff0000 };
        add("32 bits, red-green-blue masks inside a 124-byte header", f, 3, 2,
            { slate, white, dim, red, green, blue });
        // 10 bits a channel: 512 of 1023 is 128, 4 of 1023 is 1.
        f = Fields(40, 32, "0000F03F 00FC0F00 FF030000  00020820 FFFFFF3F FF034000");
        f.compression = 3;
        f.masks = { 0x3ff00000, 0x000ffc00, 0x000003ff };
        add("32 bits, 10-10-10 masks after a 40-byte header", f, 3, 2,
            { 0xff808080, white, 0xff0100ff, red, green, blue });

        // RLE8: a run of 3, an absolute run of 3 with its padding byte, end of row, a move of
        // 2 right and 1 up, a run of 2, end of picture. Pixels never written are black.
        f = Fields(40, 8, "0301 0003 020301 00  0000 0002 0201 0203 0001");
        f.compression = 1;
        f.palette = fourColours;
        f.colourCount = 4;
        add("RLE8", f, 6, 3,
            { black, black, blue, blue, black, black, //
                black, black, black, black, black, black, //
                red, red, red, green, blue, red });
        // A run past the right edge is cut there; a move past the top row ends the picture.
        f.pixels = Hex("0501 0000 0002 0100 0102 0002 0009");
        add("RLE8, clipped at the right edge and ended by a move past the top", f, 3, 3,
            { black, black, black, black, green, black, red, red, red });

        // RLE4: runs alternate the two nibbles; absolute runs hold two pixels a byte, padded
        // to an even number of bytes.
        f = Fields(40, 4, "0312 0003 2310  0000  0005 123120 00  0000  0002 0300 0233 0001");
        f.compression = 2;
        f.palette = fourColours;
        f.colourCount = 4;
        add("RLE4", f, 6, 3,
            { black, black, black, blue, blue, black, //
                red, green, blue, red, green, black, //
                red, green, red, green, blue, red });
        return cases;
    }

    TEST(BitmapDecoder, DecodesEveryFormat)
    {
        for (const FormatCase& c : FormatCases()) {
            SCOPED_TRACE(c.name);
            const std::vector<std::uint8_t> file = WriteBitmap(c.fields);
            try {
                EXPECT_EQ(Describe(DecodeBitmap(file)), Describe(c.width, c.height, c.expected));
            } catch (const BitmapError& error) {
                ADD_FAILURE() << error.what();
            }
        }
    }

    TEST(BitmapDecoder, EmptyFileIsEmptyPicture)
    {
        const DecodedBitmap picture = DecodeBitmap({});
        EXPECT_EQ(picture.width, 0);
        EXPECT_EQ(picture.height, 0);
        EXPECT_TRUE(picture.pixels.empty());
    }

    struct ErrorCase {
        const char* name;
        std::function<void(BitmapFields&)> spoil;
        const char* message;
    };

    // Each rule on its own, applied to a good 3 x 2 picture of 24 bits.
    const ErrorCase errorCases[] = {
        { "magic BA", [](BitmapFields& f) { f.magic = "BA"; }, notValid },
        { "magic bm", [](BitmapFields& f) { f.magic = "bm"; }, notValid },
        { "header size 0", [](BitmapFields& f) { f.headerSize = 0; }, notValid },
        { "header size 16", [](BitmapFields& f) { f.headerSize = 16; }, notValid },
        { "header size 56", [](BitmapFields& f) { f.headerSize = 56; }, notValid },
        { "header size 64", [](BitmapFields& f) { f.headerSize = 64; }, notValid },
        { "planes 0", [](BitmapFields& f) { f.planes = 0; }, notValid },
        { "planes 2", [](BitmapFields& f) { f.planes = 2; }, notValid },
        { "width 0", [](BitmapFields& f) { f.width = 0; }, notValid },
        { "width -3", [](BitmapFields& f) { f.width = -3; }, notValid },
        { "height 0", [](BitmapFields& f) { f.height = 0; }, notValid },
        { "width 0, 12-byte header",
            [](BitmapFields& f) {
                f.headerSize = 12;
                f.width = 0;
            },
            notValid },
        { "height 0, 12-byte header",
            [](BitmapFields& f) {
                f.headerSize = 12;
                f.height = 0;
            },
            notValid },
        { "0 bits", [](BitmapFields& f) { f.bits = 0; }, notValid },
        { "2 bits", [](BitmapFields& f) { f.bits = 2; }, notValid },
        { "15 bits", [](BitmapFields& f) { f.bits = 15; }, notValid },
        { "64 bits", [](BitmapFields& f) { f.bits = 64; }, notValid },
        { "16 bits, 12-byte header",
            [](BitmapFields& f) {
                f.headerSize = 12;
                f.bits = 16;
            },
            notValid },
        { "32 bits, 12-byte header",
            [](BitmapFields& f) {
                f.headerSize = 12;
                f.bits = 32;
            },
            notValid },
        { "compression 4 (embedded JPEG data)", [](BitmapFields& f) { f.compression = 4; },
            notValid },
        { "compression 6", [](BitmapFields& f) { f.compression = 6; }, notValid },
        { "compression 2^31", [](BitmapFields& f) { f.compression = 0x80000000; }, notValid },
        { "RLE8 with 24 bits", [](BitmapFields& f) { f.compression = 1; }, notValid },
        { "RLE8 with 4 bits",
            [](BitmapFields& f) {
                f.bits = 4;
                f.compression = 1;
            },
            notValid },
        { "RLE4 with 8 bits",
            [](BitmapFields& f) {
                f.bits = 8;
                f.compression = 2;
            },
            notValid },
        { "bit fields with 24 bits", [](BitmapFields& f) { f.compression = 3; }, notValid },
        { "bit fields with 8 bits",
            [](BitmapFields& f) {
                f.bits = 8;
                f.compression = 3;
            },
            notValid },
        { "RLE8 top-down",
            [](BitmapFields& f) {
                f.bits = 8;
                f.compression = 1;
                f.height = -2;
            },
            notValid },
        { "RLE4 top-down",
            [](BitmapFields& f) {
                f.bits = 4;
                f.compression = 2;
                f.height = -2;
            },
            notValid },
        { "3 colours with 1 bit",
            [](BitmapFields& f) {
                f.bits = 1;
                f.colourCount = 3;
            },
            notValid },
        { "257 colours with 8 bits",
            [](BitmapFields& f) {
                f.bits = 8;
                f.colourCount = 257;
            },
            notValid },
        { "red mask with a hole",
            [](BitmapFields& f) {
                f.bits = 16;
                f.compression = 3;
                f.masks = { 0xf0f0, 0x0f00, 0x000f };
            },
            notValid },
        { "red mask beyond 16 bits",
            [](BitmapFields& f) {
                f.bits = 16;
                f.compression = 3;
                f.masks = { 0x1f000, 0x0fc0, 0x003f };
            },
            notValid },
        // 54 bytes of headers come before the pixel data; 66 when masks follow the header.
        { "pixel offset 0", [](BitmapFields& f) { f.pixelOffset = 0; }, notValid },
        { "pixel offset 53", [](BitmapFields& f) { f.pixelOffset = 53; }, notValid },
        { "pixel offset 65 after masks",
            [](BitmapFields& f) {
                f.bits = 16;
                f.compression = 3;
                f.masks = { 0xf800, 0x07e0, 0x001f };
                f.pixelOffset = 65;
            },
            notValid },
        { "pixel offset 25, 12-byte header",
            [](BitmapFields& f) {
                f.headerSize = 12;
                f.pixelOffset = 25;
            },
            notValid },
        // 2^25 pixels at most: the limit itself passes the header and then lacks its data,
        // which is found before anything is allocated.
        { "8193 x 4096 pixels",
            [](BitmapFields& f) {
                f.width = 8193;
                f.height = 4096;
            },
            notValid },
        { "8192 x 4096 pixels",
            [](BitmapFields& f) {
                f.width = 8192;
                f.height = 4096;
            },
            readError },
        { "largest width, height -2^31",
            [](BitmapFields& f) {
                f.width = 0x7fffffff;
                f.height = -0x7fffffff - 1;
            },
            notValid },
        { "pixel offset past the end", [](BitmapFields& f) { f.pixelOffset = 0xffffffff; },
            readError },
        { "RLE8 data without an end",
            [](BitmapFields& f) {
                f.bits = 8;
                f.compression = 1;
                f.pixels = Hex("0301 0000 0301");
            },
            readError },
    };

    BitmapFields GoodPicture()
    {
        return Fields(40, 24, "0000FF 00FF00 FF0000 000000  302010 FFFFFF 030201 000000");
    }

    TEST(BitmapDecoder, RefusesEachBrokenRule)
    {
        ASSERT_EQ(ErrorOf(WriteBitmap(GoodPicture())), "");
        for (const ErrorCase& c : errorCases) {
            SCOPED_TRACE(c.name);
            BitmapFields f = GoodPicture();
            c.spoil(f);
            EXPECT_EQ(ErrorOf(WriteBitmap(f)), c.message);
        }
    }

    // An RLE picture may have 256 pixels for each byte of its file, even when the data
    // writes none of them.
    TEST(BitmapDecoder, BoundsRlePictureByFileLength)
    {
        BitmapFields f = Fields(40, 8, "0001");
        f.compression = 1;
        f.colourCount = 1;
        f.palette = { 0x102030 };
        f.height = 1;
        const std::int32_t pixelsAllowed = 256 * static_cast<std::int32_t>(WriteBitmap(f).size());

        f.width = pixelsAllowed;
        const DecodedBitmap picture = DecodeBitmap(WriteBitmap(f));
        EXPECT_EQ(picture.width, pixelsAllowed);
        EXPECT_EQ(picture.pixels.at(0), black);

        f.width = pixelsAllowed + 1;
        EXPECT_EQ(ErrorOf(WriteBitmap(f)), notValid);
    }

    // Cut anywhere before its end, a good file is a read error, never a crash or a picture.
    TEST(BitmapDecoder, ReportsEveryCutAsReadError)
    {
        for (const FormatCase& c : FormatCases()) {
            SCOPED_TRACE(c.name);
            const std::vector<std::uint8_t> file = WriteBitmap(c.fields);
            for (std::size_t length = 1; length < file.size(); ++length) {
                SCOPED_TRACE(length);
                ASSERT_EQ(ErrorOf({ file.begin(), file.begin() + length }), readError);
            }
        }
    }

    // The headers are read in one block of up to about 1 KiB, whatever the picture's size.
    constexpr std::uint64_t headerReadAhead = 2048;

    // Every variant followed by 40 GiB of junk: the picture is what it is without the junk, and
    // the decoder reads little more than the picture's own bytes.
    TEST(BitmapDecoder, ReadsNothingAfterPicture)
    {
        for (const FormatCase& c : FormatCases()) {
            SCOPED_TRACE(c.name);
            const std::vector<std::uint8_t> file = WriteBitmap(c.fields);
            VastSource source(file, 40 * GiB, { 0xa5, 0x01, 0x02 });
            try {
                EXPECT_EQ(Describe(Decode(source)), Describe(c.width, c.height, c.expected));
            } catch (const BitmapError& error) {
                ADD_FAILURE() << error.what();
            }
            EXPECT_LE(source.bytesRead(), file.size() + headerReadAhead);
        }
    }

    TEST(BitmapDecoder, JunkOfAnySizeIsNotValid)
    {
        const struct {
            const char* name;
            std::vector<std::uint8_t> start;
            std::vector<std::uint8_t> filler;
        } cases[] = {
            { "zeros", {}, { 0 } },
            { "ones", {}, { 0xff } },
            { "\"BM\" and zeros", { 'B', 'M' }, { 0 } },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            VastSource source(c.start, 40 * GiB, c.filler);
            EXPECT_EQ(ErrorOf(source), notValid);
            EXPECT_LE(source.bytesRead(), headerReadAhead);
        }
    }

    // A file cut short after it was opened still reports the pixels it lacks.
    TEST(BitmapDecoder, ReportsFileCutWhileReading)
    {
        for (const FormatCase& c : FormatCases()) {
            SCOPED_TRACE(c.name);
            const std::vector<std::uint8_t> file = WriteBitmap(c.fields);
            VastSource source({ file.begin(), file.end() - 1 }, file.size(), {});
            EXPECT_EQ(ErrorOf(source), readError);
        }
    }

    // RLE data has no declared length. Codes that never end the picture are read for at most
    // 4 bytes per pixel and 4 per row; a picture that skips its first pixel in every row, at 10
    // bytes for a row of 2, is still read whole.
    TEST(BitmapDecoder, ReadsRleDataWithinItsBudget)
    {
        BitmapFields f = Fields(40, 8, "0201");
        f.compression = 1;
        f.palette = fourColours;
        f.colourCount = 4;
        f.width = 4;
        f.height = 2;
        const std::vector<std::uint8_t> endless = WriteBitmap(f);
        const std::uint64_t pixelOffset = endless.size() - 2;
        VastSource noMoves(endless, 40 * GiB, Hex("0002 0000"));
        EXPECT_EQ(Describe(Decode(noMoves)),
            Describe(4, 2, std::vector { black, black, black, black, red, red, black, black }));
        EXPECT_LE(noMoves.bytesRead(), pixelOffset + (4 * 8 + 4 * 2) + headerReadAhead);

        f.width = 2;
        f.pixels = Hex("0002 0100 0101 0000  0002 0100 0101 0001");
        EXPECT_EQ(Describe(DecodeBitmap(WriteBitmap(f))),
            Describe(2, 2, std::vector { black, red, black, red }));
    }

    // A broken header is found as soon as the file holds the whole header, and not before.
    TEST(BitmapDecoder, ReportsBrokenHeaderOnceItIsRead)
    {
        const struct {
            const char* name;
            std::function<void(BitmapFields&)> spoil;
            std::size_t headerEnd;
        } cases[] = {
            { "magic BA", [](BitmapFields& f) { f.magic = "BA"; }, 14 },
            { "header size 16", [](BitmapFields& f) { f.headerSize = 16; }, 18 },
            { "planes 2", [](BitmapFields& f) { f.planes = 2; }, 54 },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            BitmapFields f = GoodPicture();
            c.spoil(f);
            const std::vector<std::uint8_t> file = WriteBitmap(f);
            for (std::size_t length = 1; length <= file.size(); ++length) {
                SCOPED_TRACE(length);
                ASSERT_EQ(ErrorOf({ file.begin(), file.begin() + length }),
                    length < c.headerEnd ? readError : notValid);
            }
        }
    }

} // namespace
} // namespace quadratic
