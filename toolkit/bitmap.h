#pragma once

// The window's background picture: a bitmap file read and decoded once, then kept as an
// image that paints without any further conversion.

#include <QImage>
#include <QSize>
#include <QString>

namespace quadratic {

class TBitmap {
public:
    // Reads and decodes the bitmap file `fileName` (relative names from the current directory).
    // Throws BitmapError "Cannot open file <fileName>" (the name in UTF-8), "Bitmap image is not
    // valid" or "Stream read error", and leaves the picture empty; an empty file gives an empty
    // picture.
    void LoadFromFile(const QString& fileName);

    bool isEmpty() const;
    // The picture in QImage::Format_RGB32; a null image while the picture is empty.
    const QImage& image() const;
    QSize size() const;

private:
    QImage m_image;
};

}
