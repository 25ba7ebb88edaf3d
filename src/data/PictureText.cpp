/*
 * Encodes pictures as PNG bytes, decodes stored bytes and makes scaled copies. Size calculation is
 * kept apart from drawing: ThumbnailSize and ProportionalSize work out a QSize, and ScaledCopy
 * draws into it. Failure travels as an empty size or a null image, which the next step turns into
 * a null result.
 */
#include "data/PictureText.h"

#include "platform/Pictures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace GlobalModule {

namespace {

// A side derived from a ratio: truncated, but never below one pixel, so a
// very long, thin picture keeps a visible copy.
qint64 derivedSide(double value)
{
    // The negated test sends NaN to one pixel as well.
    if (!(value >= 1.0))
        return 1;
    // Limiting before the cast keeps huge values out of the integer conversion. One more than the
    // largest side is returned so that sizeOf rejects it.
    return value >= double(platform::kMaxPictureSide) ? platform::kMaxPictureSide + 1 : qint64(std::trunc(value));
}

QSize sizeOf(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0 || width > platform::kMaxPictureSide || height > platform::kMaxPictureSide)
        return QSize();
    return QSize(int(width), int(height));
}

} // namespace

QByteArray PictureToString(const QImage& picture, int quality)
{
    if (picture.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(quality);
    if (!writer.write(picture))
        return QByteArray();
    return bytes;
}

QImage StringToPicture(const QByteArray& text)
{
    if (text.isEmpty() || text.contains(kDamagedPictureMark))
        return QImage();
    // Raw image bytes are tried first; base64 is decoded only when they give no picture.
    QImage picture = platform::ReadPicture(text);
    if (!picture.isNull())
        return picture;
    return platform::ReadPicture(QByteArray::fromBase64(text));
}

QSize ThumbnailSize(const QSize& size, qint64 boxWidth, qint64 boxHeight)
{
    if (size.isEmpty())
        return QSize();
    const double w = size.width();
    const double h = size.height();
    // A 400 x 300 picture in a 102 x 102 box gets width 100 and height 100 * 0.75 = 75. A square
    // takes the height branch.
    if (h < w) {
        const qint64 width = boxWidth - 2;
        return width > 0 ? sizeOf(width, derivedSide(double(width) * (h / w))) : QSize();
    }
    const qint64 height = boxHeight - 2;
    return height > 0 ? sizeOf(derivedSide(double(height) * (w / h)), height) : QSize();
}

QSize ProportionalSize(const QSize& size, qint64 largestWidth, qint64 largestHeight)
{
    if (size.isEmpty() || largestWidth <= 0 || largestHeight <= 0)
        return QSize();
    // The smaller factor keeps both sides within the limits: 200 x 100 within 100 x 100 gives
    // min(1, 0.5), so 100 x 50.
    const double factor =
        std::min(double(largestHeight) / size.height(), double(largestWidth) / size.width());
    return sizeOf(derivedSide(size.width() * factor), derivedSide(size.height() * factor));
}

QImage ScaledCopy(const QImage& picture, const QSize& size)
{
    if (picture.isNull() || size.isEmpty())
        return QImage();
    QImage copy(size, QImage::Format_ARGB32);
    // The image is null when its memory could not be allocated.
    if (copy.isNull())
        return QImage();
    copy.fill(Qt::white);
    QPainter p(&copy);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), size), picture, picture.rect());
    // The painter must release the image before it is returned.
    p.end();
    return copy;
}

QImage GetThumbnailForPhoto(const QImage& picture, qint64 boxWidth, qint64 boxHeight)
{
    if (picture.isNull())
        return QImage();
    return ScaledCopy(picture, ThumbnailSize(picture.size(), boxWidth, boxHeight));
}

QImage ProportionalScale(const QImage& picture, qint64 largestWidth, qint64 largestHeight)
{
    if (picture.isNull())
        return QImage();
    return ScaledCopy(picture, ProportionalSize(picture.size(), largestWidth, largestHeight));
}

QImage ResizeToFit(const QImage& picture, qint64 largestWidth, qint64 largestHeight)
{
    return ProportionalScale(picture, largestWidth, largestHeight);
}

} // namespace GlobalModule
