/*
 * Small pictures are made in memory, encoded, often damaged or cut, and then handed to the
 * readers, which must give back either the complete picture or a null image. A second group turns
 * pictures and compares pixels. The readers are judged mostly by size, since JPEG does not keep
 * pixel values exactly, while quarter turns must match to the pixel. Where a file is needed it
 * lives in a temporary folder that goes away with its test.
 */
#include "platform/Pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The writer works through the buffer straight into bytes. Its result is not checked here: a
// failed write would show as a wrong size in the tests that expect a picture.
QByteArray encode(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes;
}

// Two pixels side by side: red on the left, green on the right.
QImage redGreen()
{
    QImage p(2, 1, QImage::Format_ARGB32);
    p.setPixel(0, 0, qRgb(255, 0, 0));
    p.setPixel(1, 0, qRgb(0, 255, 0));
    return p;
}

TEST(PicturesTest, ReadingRefusesWhatDoesNotDecodeCompletely)
{
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const QByteArray png = encode(photo, "png");
    EXPECT_EQ(platform::ReadPicture(png).size(), QSize(64, 48));
    EXPECT_EQ(platform::ReadPicture(encode(photo, "jpeg")).size(), QSize(64, 48));

    // The damaged one has bytes 40 to 69 overwritten and goes on from byte 70, so its start still
    // looks like a proper PNG. A reader that only looks at the signature or the header would
    // accept several of these.
    const std::pair<const char*, QByteArray> bad[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("just some words")},
        {"truncated PNG", png.left(png.size() / 2)},
        {"PNG signature only", png.left(8)},
        {"damaged middle", png.left(40) + QByteArray(30, '\xff') + png.mid(70)},
    };
    for (const auto& [what, bytes] : bad)
        EXPECT_TRUE(platform::ReadPicture(bytes).isNull()) << what;
}

TEST(PicturesTest, PicturesBeyondTheSizeLimitAreNotRead)
{
    // One pixel past the limit is refused and the limit itself is read, which pins the boundary
    // from both sides. A height of 1 keeps such a wide picture small in memory.
    QImage wide(int(platform::kMaxPictureSide) + 1, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    EXPECT_TRUE(platform::ReadPicture(encode(wide, "png")).isNull());
    QImage limit(int(platform::kMaxPictureSide), 1, QImage::Format_RGB32);
    limit.fill(Qt::white);
    EXPECT_EQ(platform::ReadPicture(encode(limit, "png")).size(), limit.size());
}

TEST(PicturesTest, FilesAreReadUprightAndMissingOnesGiveNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("turned.jpg"));
    QImageWriter writer(path, "jpeg");
    // The turn is stored with the picture as a note for the reader. One that ignored it would give
    // 40 x 20 in place of 20 x 40.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    // The pixels are never filled in, which does not matter because only the size is compared.
    ASSERT_TRUE(writer.write(QImage(40, 20, QImage::Format_RGB32)));
    EXPECT_EQ(platform::ReadPictureFile(path).size(), QSize(20, 40));
    EXPECT_TRUE(platform::ReadPictureFile(dir.filePath(QStringLiteral("none.png"))).isNull());
}

TEST(PicturesTest, AJpegFileCutShortIsNoPicture)
{
    QTemporaryDir dir;
    QImage photo(64, 48, QImage::Format_RGB32);
    // The factors keep the colours within a byte: the highest values are 63 * 4 = 252, 47 * 5 =
    // 235 and (63 + 47) * 2 = 220.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            photo.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) * 2));
    const QByteArray jpeg = encode(photo, "jpeg");
    QByteArray progressive;
    {
        // The inner block ends the writer and the buffer before the bytes are used.
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        // A progressive JPEG stores the whole picture coarsely first and refines it later. When
        // cut short it can still decode to a full-sized but blurred picture, so it needs its own
        // check.
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(photo));
    }
    // Opening with WriteOnly empties an existing file, so "cut.jpg" can be used again in each
    // round without leftovers from a longer one. The file is closed on return, before it is read.
    auto file = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    EXPECT_EQ(platform::ReadPictureFile(file("whole.jpg", jpeg)).size(), QSize(64, 48));
    EXPECT_EQ(platform::ReadPictureFile(file("progressive.jpg", progressive)).size(), QSize(64, 48));
    // Bytes some cameras add after the end of the picture do no harm.
    EXPECT_EQ(platform::ReadPictureFile(file("trailer.jpg", jpeg + QByteArray("maker notes"))).size(), QSize(64, 48));
    // Even with nine tenths of the bytes present the file must be refused, not shown with a part
    // missing.
    for (const double kept : {0.9, 0.6, 0.3}) {
        EXPECT_TRUE(platform::ReadPictureFile(file("cut.jpg", jpeg.left(qsizetype(jpeg.size() * kept)))).isNull())
            << kept;
        EXPECT_TRUE(
            platform::ReadPictureFile(file("cutp.jpg", progressive.left(qsizetype(progressive.size() * kept)))).isNull())
            << kept;
    }
}

TEST(PicturesTest, QuarterTurnsAreExactAndUndoEachOther)
{
    struct Case {
        double degrees;
        QSize size;
        QRgb first;    // pixel (0, 0)
        QRgb second;   // the other pixel
    };
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    // Positive degrees turn counter-clockwise. With red on the left and green on the right, 90
    // puts green on top, and -90 puts red there.
    const Case cases[] = {
        {90, QSize(1, 2), green, red},      // counter-clockwise: the right side goes up
        {-90, QSize(1, 2), red, green},
        {180, QSize(2, 1), green, red},
        {360, QSize(2, 1), red, green},
    };
    for (const Case& c : cases) {
        const QImage turned = platform::RotatePicture(redGreen(), c.degrees, Qt::white);
        ASSERT_EQ(turned.size(), c.size) << c.degrees;
        // The second pixel lies below the first in an upright result and to the right of it in a
        // flat one.
        const QPoint other = c.size.width() == 1 ? QPoint(0, 1) : QPoint(1, 0);
        EXPECT_EQ(turned.pixel(0, 0), c.first) << c.degrees;
        EXPECT_EQ(turned.pixel(other), c.second) << c.degrees;
    }

    QImage photo(30, 20, QImage::Format_ARGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 8, y * 12, 100));
    // Equality of the whole image shows that a quarter turn moves pixels without blending them or
    // adding a border. A picture with unequal sides and a different colour at each pixel would
    // give away a wrong direction.
    EXPECT_EQ(platform::RotatePicture(platform::RotatePicture(photo, -90, Qt::white), 90, Qt::white), photo);
    EXPECT_EQ(platform::RotatePicture(platform::RotatePicture(photo, 180, Qt::white), 180, Qt::white), photo);
    // A null picture comes back as null.
    EXPECT_TRUE(platform::RotatePicture(QImage(), 90, Qt::white).isNull());
}

TEST(PicturesTest, OtherAnglesFillTheUncoveredCorners)
{
    QImage photo(40, 40, QImage::Format_ARGB32);
    photo.fill(Qt::black);
    // The diagonal of a 40 x 40 square is about 56.6, so the result must be wider than 55 to hold
    // all of it. Its corners lie outside the turned square and take the given colour, while the
    // middle stays black.
    const QImage turned = platform::RotatePicture(photo, 45, QColor(255, 255, 255));
    EXPECT_GT(turned.width(), 55);
    EXPECT_EQ(turned.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(turned.pixel(turned.width() / 2, turned.height() / 2), qRgb(0, 0, 0));
}

} // namespace
