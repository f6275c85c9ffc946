#include "bitmap.h"

#include "bitmap_decoder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <memory>

namespace quadratic {

void TBitmap::LoadFromFile(const QString& fileName)
{
    m_image = QImage();
    QFile file(fileName);
    // Only a regular file is a picture: a pipe or a device would block the start-up or
    // never end. QFile refuses a missing or unreadable file itself.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        throw BitmapError("Cannot open file " + fileName.toStdString());
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw BitmapError("Stream read error");

    DecodedBitmap decoded = DecodeBitmap(std::span(
        reinterpret_cast<const std::uint8_t*>(contents.constData()), std::size_t(contents.size())));
    if (decoded.pixels.empty())
        return;
    // The image takes over the decoded pixels instead of copying them: 0xffRRGGBB words are
    // exactly what Format_RGB32 stores.
    using Pixels = std::vector<std::uint32_t>;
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
