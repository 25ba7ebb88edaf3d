#pragma once

// Pictures as the database keeps them, and the scaled copies the pages make.
//
// Picture text is the complete bytes of a PNG file, kept as bytes end to end.
// Reading also accepts any other picture format Qt reads and base64 text of
// one. An absent picture is a null QImage and is stored as empty bytes.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtGlobal>

namespace GlobalModule {

// What an old version stored in place of a picture.
inline constexpr char kDamagedPictureMark[] = "GetSaveFolderItem(filter";

// PNG bytes of the picture; empty for an absent one. The quality sets how
// hard the bytes are packed; the pixels are the same at any quality.
QByteArray PictureToString(const QImage& picture, int quality = 80);
// The picture in the text; null for empty, damaged or undecodable text.
QImage StringToPicture(const QByteArray& text);

// The size a thumbnail of a picture of `size` takes in a box: the side the
// orientation picks fills the box less 2 pixels, the other follows the
// proportions (landscape by width, portrait and square by height).
QSize ThumbnailSize(const QSize& size, qint64 boxWidth, qint64 boxHeight);
// The largest size with the proportions of `size` within the limits; small
// sizes grow until a side reaches its limit.
QSize ProportionalSize(const QSize& size, qint64 largestWidth, qint64 largestHeight);

// New 32-bit copies of the picture at those sizes; null for an absent picture
// or a box with no room.
QImage GetThumbnailForPhoto(const QImage& picture, qint64 boxWidth, qint64 boxHeight);
QImage ProportionalScale(const QImage& picture, qint64 largestWidth, qint64 largestHeight);
QImage ResizeToFit(const QImage& picture, qint64 largestWidth, qint64 largestHeight);

// The whole picture drawn into a new 32-bit picture of `size`. A new
// picture is opaque white, so what the source leaves transparent shows white.
QImage ScaledCopy(const QImage& picture, const QSize& size);

} // namespace GlobalModule
