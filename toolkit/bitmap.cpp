#include "bitmap.h"

#include "bitmap_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <new>

namespace quadratic {

namespace {

    // The open file, read where the decoder asks; the size is the one it had when opened.
    class FileSource : public BitmapSource {
    public:
        explicit FileSource(QFile& file)
            : m_file(file)
            , m_size(static_cast<std::uint64_t>(file.size()))
        {
        }

        std::uint64_t size() const override { return m_size; }

        std::size_t read(std::uint64_t offset, std::span<std::uint8_t> into) override
        {
            if (m_file.pos() != static_cast<qint64>(offset)
                && !m_file.seek(static_cast<qint64>(offset)))
                return 0;
            const qint64 count = m_file.read(
                reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
            return count < 0 ? 0 : static_cast<std::size_t>(count);
        }

    private:
        QFile& m_file;
        std::uint64_t m_size;
    };

} // namespace

void TBitmap::LoadFromFile(const QString& fileName)
{
    m_image = QImage();
    QFile file(fileName);
    // Only a regular file is a picture: a pipe or a device would block the start-up or
    // never end. QFile refuses a missing or unreadable file itself. The decoder reads in large
    // blocks of its own, so QFile's buffer would only copy them once more.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw BitmapError("Cannot open file " + fileName.toStdString());
    FileSource source(file);
    BitmapDecoder decoder(source);
    if (decoder.width() == 0)
        return;
    // 0xffRRGGBB words are exactly what Format_RGB32 stores, and its rows have no padding, so
    // the decoder writes straight into the image. QImage reports a failed allocation with a null
    // image rather than an exception.
    QImage image(decoder.width(), decoder.height(), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    decoder.decode({ reinterpret_cast<std::uint32_t*>(image.bits()),
        static_cast<std::size_t>(image.sizeInBytes()) / sizeof(std::uint32_t) });
    m_image = std::move(image);
}

bool TBitmap::isEmpty() const { return m_image.isNull(); }

const QImage& TBitmap::image() const { return m_image; }

QSize TBitmap::size() const { return m_image.size(); }

} // namespace quadratic
