#include "bitmap.h"
#include "bitmap_decoder.h"
#include "bitmap_writer.h"

#include <QDir>
#include <QFile>
#include <QRgb>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quadratic {
namespace {

    using test::BitmapFields;
    using test::Hex;
    using test::WriteBitmap;

    // 3 x 2, 24 bits, bottom-up: red, green, blue below; 0x102030, white, 0x010203 above.
    std::vector<std::uint8_t> GoodFile()
    {
        BitmapFields f;
        f.pixels = Hex("0000FF 00FF00 FF0000 000000  302010 FFFFFF 030201 000000");
        return WriteBitmap(f);
    }

    void WriteFile(const QString& path, const std::vector<std::uint8_t>& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }

    constexpr qint64 MiB = qint64 { 1 } << 20;
    constexpr qint64 GiB = qint64 { 1 } << 30;

    // `bytes` followed by zeros up to `size`, which the file system does not store.
    void WriteSparseFile(const QString& path, const std::vector<std::uint8_t>& bytes, qint64 size)
    {
        WriteFile(path, bytes);
        ASSERT_TRUE(QFile::resize(path, size));
    }

    long PeakResidentKiB()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }

    // The message LoadFromFile throws, or "" when it loads the file.
    std::string ErrorOf(TBitmap& picture, const QString& fileName)
    {
        try {
            picture.LoadFromFile(fileName);
        } catch (const BitmapError& error) {
            return error.what();
        }
        return "";
    }

    class TBitmapLoading : public ::testing::Test {
    protected:
        void SetUp() override { ASSERT_TRUE(dir.isValid()); }
        QString path(const QString& name) const { return dir.filePath(name); }

        QTemporaryDir dir;
    };

    TEST_F(TBitmapLoading, KeepsPictureReadyToPaint)
    {
        WriteFile(path("fon.bmp"), GoodFile());
        TBitmap picture;
        picture.LoadFromFile(path("fon.bmp"));
        ASSERT_FALSE(picture.isEmpty());
        EXPECT_EQ(picture.size(), QSize(3, 2));
        EXPECT_EQ(picture.image().format(), QImage::Format_RGB32);
        EXPECT_EQ(picture.image().pixel(0, 0), 0xff102030);
        EXPECT_EQ(picture.image().pixel(2, 0), 0xff010203);
        EXPECT_EQ(picture.image().pixel(0, 1), 0xffff0000);
        EXPECT_EQ(picture.image().pixel(2, 1), 0xff0000ff);
    }

    TEST_F(TBitmapLoading, EmptyFileGivesEmptyPicture)
    {
        WriteFile(path("fon.bmp"), {});
        TBitmap picture;
        picture.LoadFromFile(path("fon.bmp"));
        EXPECT_TRUE(picture.isEmpty());
        EXPECT_EQ(picture.size(), QSize(0, 0));
    }

    // Whatever goes wrong, the message says what, and the picture loaded before is gone.
    TEST_F(TBitmapLoading, ReportsFileItCannotUse)
    {
        std::vector<std::uint8_t> cut = GoodFile();
        cut.pop_back();
        std::vector<std::uint8_t> wrongMagic = GoodFile();
        wrongMagic[1] = 'A';
        WriteFile(path("cut.bmp"), cut);
        WriteFile(path("wrong_magic.bmp"), wrongMagic);
        WriteFile(path("short.bmp"), { 'B', 'M', 0, 0 });
        ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));
        // A pipe would block the start-up until some other program wrote to it.
        ASSERT_EQ(::mkfifo(path("pipe.bmp").toLocal8Bit().constData(), 0600), 0);

        const struct {
            QString fileName;
            std::string message;
        } cases[] = {
            { path("missing.bmp"), "Cannot open file " + path("missing.bmp").toStdString() },
            { path("folder.bmp"), "Cannot open file " + path("folder.bmp").toStdString() },
            { path("pipe.bmp"), "Cannot open file " + path("pipe.bmp").toStdString() },
            { "/dev/zero", "Cannot open file /dev/zero" },
            { path("cut.bmp"), "Stream read error" },
            { path("short.bmp"), "Stream read error" },
            { path("wrong_magic.bmp"), "Bitmap image is not valid" },
        };
        WriteFile(path("good.bmp"), GoodFile());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.fileName.toStdString());
            TBitmap picture;
            picture.LoadFromFile(path("good.bmp"));
            EXPECT_EQ(ErrorOf(picture, c.fileName), c.message);
            EXPECT_TRUE(picture.isEmpty());
        }
    }

    // The message names the file as it was given, not as a full path.
    TEST_F(TBitmapLoading, NamesFileAsGiven)
    {
        const QString previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        TBitmap picture;
        const std::string message = ErrorOf(picture, "fon.bmp");
        QDir::setCurrent(previous);
        EXPECT_EQ(message, "Cannot open file fon.bmp");
    }

    TEST_F(TBitmapLoading, ReportsUnreadableFile)
    {
        WriteFile(path("fon.bmp"), GoodFile());
        QFile::setPermissions(path("fon.bmp"), QFile::WriteOwner);
        if (QFile file(path("fon.bmp")); file.open(QIODevice::ReadOnly))
            GTEST_SKIP() << "this user reads files without read permission";
        TBitmap picture;
        EXPECT_EQ(
            ErrorOf(picture, path("fon.bmp")), "Cannot open file " + path("fon.bmp").toStdString());
    }

    // Whatever follows a picture is ignored, and gigabytes of nothing are no picture: either way
    // loading costs no more memory than the picture does.
    TEST_F(TBitmapLoading, CostsWhatPictureCosts)
    {
        const struct {
            const char* name;
            std::vector<std::uint8_t> start;
            qint64 size;
            std::string message;
        } cases[] = {
            { "picture and 3 GiB of zeros", GoodFile(), 3 * GiB, "" },
            { "picture and 40 GiB of zeros", GoodFile(), 40 * GiB, "" },
            { "40 GiB of zeros", {}, 40 * GiB, "Bitmap image is not valid" },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            WriteSparseFile(path("fon.bmp"), c.start, c.size);
            const long peakBefore = PeakResidentKiB();
            TBitmap picture;
            EXPECT_EQ(ErrorOf(picture, path("fon.bmp")), c.message);
            EXPECT_LT(PeakResidentKiB() - peakBefore, 16 * 1024) << "KiB more at the peak";
            if (c.message.empty()) {
                EXPECT_EQ(picture.size(), QSize(3, 2));
                EXPECT_EQ(picture.image().pixel(0, 0), 0xff102030);
            }
        }
    }

    // The address space this process has mapped so far, in bytes.
    rlim_t AddressSpaceInUse()
    {
        std::ifstream statm("/proc/self/statm");
        rlim_t pages = 0;
        statm >> pages;
        return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    }

    // Loads `fileName` with only 64 MiB of address space to spare, and exits with 0 when that
    // throws std::bad_alloc and leaves the picture empty.
    void LoadWithin64MiBMore(const QString& fileName)
    {
        const rlimit limit { AddressSpaceInUse() + 64 * rlim_t(MiB), RLIM_INFINITY };
        setrlimit(RLIMIT_AS, &limit);
        TBitmap picture;
        try {
            picture.LoadFromFile(fileName);
        } catch (const std::bad_alloc&) {
            std::_Exit(picture.isEmpty() ? 0 : 1);
        }
        std::_Exit(2);
    }

#if defined(__SANITIZE_ADDRESS__)
    constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
    constexpr bool addressSanitizer = __has_feature(address_sanitizer);
#else
    constexpr bool addressSanitizer = false;
#endif

    // With no memory left for the picture, loading throws std::bad_alloc (the error box says
    // "Out of memory") rather than decoding into an image that was never made.
    TEST_F(TBitmapLoading, ReportsMemoryRunningOut)
    {
        if (addressSanitizer)
            GTEST_SKIP() << "AddressSanitizer's allocator cannot run within a small address space";
        BitmapFields f;
        f.width = 8192;
        f.height = 4096;
        f.bits = 1;
        const std::vector<std::uint8_t> headers = WriteBitmap(f);
        // 1024 bytes a row; decoded, 128 MiB.
        WriteSparseFile(path("fon.bmp"), headers, qint64(headers.size()) + 1024 * 4096);
        EXPECT_EXIT(LoadWithin64MiBMore(path("fon.bmp")), ::testing::ExitedWithCode(0), "");
    }

    // WCAG relative luminance of an sRGB colour.
    double RelativeLuminance(QRgb colour)
    {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour))
            + 0.0722 * linear(qBlue(colour));
    }

    // The shipped background fills the window's client area, and black text keeps a contrast
    // of at least 7:1 wherever it lies on it.
    TEST(ShippedBackground, FitsWindowAndKeepsTextReadable)
    {
        TBitmap picture;
        picture.LoadFromFile(QUADRATIC_ASSETS_DIR "/fon.bmp");
        ASSERT_EQ(picture.size(), QSize(537, 234));
        double darkest = 1;
        std::set<QRgb> colours;
        for (int y = 0; y < picture.size().height(); ++y) {
            for (int x = 0; x < picture.size().width(); ++x) {
                const QRgb colour = picture.image().pixel(x, y);
                darkest = std::min(darkest, RelativeLuminance(colour));
                colours.insert(colour);
            }
        }
        EXPECT_GE((darkest + 0.05) / 0.05, 7.0);
        EXPECT_GT(colours.size(), 2u) << "the picture shows more than plain paper";
    }

} // namespace
} // namespace quadratic
