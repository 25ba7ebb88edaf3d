#pragma once

// Reading pictures from bytes and files we did not write ourselves, and
// turning them. Reading is bounded: a picture whose size the data announces
// beyond the limits below is refused before any pixel memory is taken, and
// Qt's own allocation limit catches the formats that announce nothing.
// Whatever does not decode completely comes back as a null QImage.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

class QIODevice;

namespace platform {

// The largest picture read: about 480 MB of pixels, enough for any camera.
constexpr qint64 kMaxPictureSide = 30000;
constexpr qint64 kMaxPicturePixels = 120'000'000;

// The bytes of a picture file in any format Qt reads.
QImage ReadPicture(const QByteArray& bytes);
// A picture file; turned upright as its EXIF orientation says. A JPEG file
// cut short (no end marker after its last scan) is no picture.
QImage ReadPictureFile(const QString& path);

// A new picture turned by `degrees`, positive counter-clockwise; corners
// the turned picture leaves uncovered are filled with `fill`. Quarter turns
// are exact.
QImage RotatePicture(const QImage& picture, double degrees, const QColor& fill);

} // namespace platform
