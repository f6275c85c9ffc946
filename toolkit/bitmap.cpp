#include "bitmap.h"

#include "bitmap_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <memory>
#include <vector>

namespace quadratic {

void TBitmap::LoadFromFile(const QString& fileName)
{
    m_image = QImage();
    QFile file(fileName);
    // Only a regular file is a picture: a pipe or a device would block the start-up or
    // never end. QFile refuses a missing or unreadable file itself.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        throw BitmapError("Cannot open file " + fileName.toStdString());
    std::vector<std::uint8_t, PopulatedAllocator<std::uint8_t>> contents(
        static_cast<std::size_t>(file.size()));
    const qint64 count
        = file.read(reinterpret_cast<char*>(contents.data()), static_cast<qint64>(contents.size()));
    if (count < 0)
        throw BitmapError("Stream read error");
    // A file cut short since its size was taken decodes as what it now holds.
    contents.resize(static_cast<std::size_t>(count));

    DecodedBitmap decoded = DecodeBitmap(contents);
    if (decoded.pixels.empty())
        return;
    // The image takes over the decoded pixels instead of copying them: 0xffRRGGBB words are
    // exactly what Format_RGB32 stores.
    using Pixels = decltype(decoded.pixels);
    auto pixels = std::make_unique<Pixels>(std::move(decoded.pixels));
    m_image = QImage(
        reinterpret_cast<uchar*>(pixels->data()), decoded.width, decoded.height,
        decoded.width * qsizetype(sizeof(std::uint32_t)), QImage::Format_RGB32,
        [](void* buffer) { delete static_cast<Pixels*>(buffer); }, pixels.get());
    pixels.release();
}

bool TBitmap::isEmpty() const { return m_image.isNull(); }

const QImage& TBitmap::image() const { return m_image; }

QSize TBitmap::size() const { return m_image.size(); }

}
