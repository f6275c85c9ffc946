#pragma once

// The window's background picture: a bitmap file read and decoded once, then kept as an
// image that paints without any further conversion.

#include <QImage>
#include <QSize>
#include <QString>

namespace quadratic {

class TBitmap {
public:
    // Reads and decodes the bitmap file `fileName` (relative names from the current directory):
    // its headers, then only the pixel data they describe, whatever follows it in the file.
    // Throws BitmapError "Cannot open file <fileName>" (the name in UTF-8), "Bitmap image is not
    // valid" or "Stream read error", or std::bad_alloc when there is no memory for the picture,
    // and leaves the picture empty; an empty file gives an empty picture.
    void LoadFromFile(const QString& fileName);

    bool isEmpty() const;
    // The picture in QImage::Format_RGB32; a null image while the picture is empty.
    const QImage& image() const;
    QSize size() const;

private:
    QImage m_image;
};

} // namespace quadratic
