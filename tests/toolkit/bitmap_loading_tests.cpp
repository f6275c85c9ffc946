#include "bitmap.h"
#include "bitmap_decoder.h"
#include "bitmap_writer.h"

#include <QDir>
#include <QFile>
#include <QRgb>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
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

}
}
