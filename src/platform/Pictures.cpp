#include "platform/Pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace platform {

namespace {

// Above the largest picture we accept, so only the announced size decides.
constexpr int kAllocationLimitMB = 512;

bool withinLimits(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide
        && size.height() <= kMaxPictureSide
        && qint64(size.width()) * qint64(size.height()) <= kMaxPicturePixels;
}

QImage read(QIODevice& device, bool autoTransform)
{
    if (QImageReader::allocationLimit() != kAllocationLimitMB)
        QImageReader::setAllocationLimit(kAllocationLimitMB);
    QImageReader reader(&device);
    reader.setAutoTransform(autoTransform);
    if (!reader.canRead())
        return QImage();
    const QSize announced = reader.size();
    if (announced.isValid() && !withinLimits(announced))
        return QImage();
    QImage picture;
    // A truncated file can still hand back the rows it got; that is no picture.
    if (!reader.read(&picture) || picture.isNull() || !withinLimits(picture.size()))
        return QImage();
    return picture;
}

// A JPEG's last scan ends with the end-of-image marker. The decoder fills
// the rows of a file cut short with grey and calls it a picture. (Markers
// never occur inside the coded data, where every 0xFF byte is escaped.)
bool jpegComplete(const QByteArray& bytes)
{
    if (!bytes.startsWith(QByteArrayView("\xFF\xD8", 2)))
        return true;
    const qsizetype lastScan = bytes.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    return lastScan >= 0 && bytes.indexOf(QByteArrayView("\xFF\xD9", 2), lastScan) >= 0;
}

// No camera writes a picture file anywhere near this large.
constexpr qint64 kMaxPictureFileBytes = qint64(1) << 30;

} // namespace

QImage ReadPicture(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    return read(buffer, false);
}

QImage ReadPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFileBytes)
        return QImage();
    QBuffer buffer;
    buffer.setData(file.readAll());
    if (file.error() != QFileDevice::NoError || !jpegComplete(buffer.data()) || !buffer.open(QIODevice::ReadOnly))
        return QImage();
    return read(buffer, true);
}

QImage RotatePicture(const QImage& picture, double degrees, const QColor& fill)
{
    if (picture.isNull())
        return QImage();
    // Qt turns clockwise for positive angles (its y axis points down).
    const double turn = std::fmod(-degrees, 360.0);
    const QTransform transform = QTransform().rotate(turn);
    const double quarters = turn / 90.0;
    if (quarters == std::floor(quarters))
        return picture.transformed(transform);

    const QRect bounds = transform.mapRect(QRectF(picture.rect())).toAlignedRect();
    QImage turned(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    turned.fill(fill);
    QPainter p(&turned);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(turned.width() / 2.0, turned.height() / 2.0);
    p.rotate(turn);
    p.drawImage(QPointF(-picture.width() / 2.0, -picture.height() / 2.0), picture);
    p.end();
    return turned;
}

} // namespace platform
