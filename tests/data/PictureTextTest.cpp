/*
 * Checks the way of a picture into stored bytes and back, and the scaling of pictures for display.
 * PictureToString gives PNG bytes; StringToPicture reads those, their Base64 text and other image
 * formats, and answers with a null image for what it cannot read. The two size functions are
 * checked against tables of numbers, and the functions that make scaled copies by size and pixels
 * on a two-coloured source.
 */
#include "data/PictureText.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

using namespace GlobalModule;

// Every pixel different, some of them see-through.
QImage patterned(int w, int h)
{
    QImage p(w, h, QImage::Format_ARGB32);
    // 7 and 13 share no factor with 256, so red does not repeat within 256 columns nor green
    // within 256 rows. Every third column is half see-through, which shows whether alpha survives.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, qRgba(x * 7 % 256, y * 13 % 256, (x + y) % 256, x % 3 == 0 ? 128 : 255));
    return p;
}

QByteArray encode(const QImage& picture, const char* format)
{
    // Declared before the buffer that writes into it, so the bytes outlive the buffer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes;
}

TEST(PictureTextTest, PicturesKeepTheirPixelsThroughTheirText)
{
    const QImage photo = patterned(37, 23);
    const QByteArray text = PictureToString(photo);
    EXPECT_TRUE(text.startsWith("\x89PNG\r\n\x1a\n"));
    // The reader may choose another pixel format, so the result is brought to the format of the
    // source before the two are compared.
    EXPECT_EQ(StringToPicture(text).convertToFormat(QImage::Format_ARGB32), photo);

    // Base64 text of the same bytes, in one piece or in mail-style lines.
    EXPECT_EQ(StringToPicture(text.toBase64()).convertToFormat(QImage::Format_ARGB32), photo);
    QByteArray lines;
    const QByteArray b64 = text.toBase64();
    for (qsizetype i = 0; i < b64.size(); i += 76)
        lines += b64.mid(i, 76) + "\r\n";
    EXPECT_EQ(StringToPicture(lines).convertToFormat(QImage::Format_ARGB32), photo);

    // Other formats the reader knows are read as well.
    EXPECT_EQ(StringToPicture(encode(photo, "bmp")).size(), photo.size());
    EXPECT_TRUE(PictureToString(QImage()).isEmpty());
}

TEST(PictureTextTest, DamagedTextIsNoPicture)
{
    const QByteArray good = PictureToString(patterned(20, 20));
    // The two cases with a mark begin with a complete picture, so the mark itself has to be looked
    // for, in raw bytes and in Base64 text alike. The truncated picture still has a correct PNG
    // signature: the end chunk takes the last 12 bytes, so cutting 20 also damages the chunk
    // before it.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"old dialog text", QByteArray("GetSaveFolderItem(filter=\"png\")")},
        {"mark inside picture bytes", good + "GetSaveFolderItem(filter"},
        {"mark inside base64 text", good.toBase64() + "GetSaveFolderItem(filter"},
        {"plain text", QByteArray("not a picture at all")},
        {"base64 of text", QByteArray("bm90IGEgcGljdHVyZQ==")},
        {"truncated picture", good.left(good.size() - 20)},
        {"truncated base64", good.toBase64().left(good.toBase64().size() / 2)},
        {"binary noise", QByteArray(500, '\x07')},
    };
    for (const auto& [what, text] : cases)
        EXPECT_TRUE(StringToPicture(text).isNull()) << what;
}

TEST(PictureTextTest, ThumbnailsFitTheSideTheOrientationPicks)
{
    struct Case {
        QSize picture;
        qint64 boxW, boxH;
        QSize thumb;
    };
    // The chosen side is the box side less 2, and the other follows from the picture's
    // proportions, cut to whole pixels. For 4000 x 3000 the width is 392 - 2 = 390 and the height
    // 390 * 3000 / 4000 = 292.5, so 292. A box side of 2 leaves nothing, which gives an empty
    // size.
    const Case cases[] = {
        {{4000, 3000}, 392, 342, {390, 292}},   // landscape: by width
        {{3000, 4000}, 392, 342, {255, 340}},   // portrait: by height
        {{500, 500}, 392, 342, {340, 340}},     // square: by height
        {{40, 30}, 392, 342, {390, 292}},       // small pictures grow
        {{400, 100}, 100, 392, {98, 24}},       // 24.5 truncated
        {{500, 500}, 200, 400, {398, 398}},     // the other side is not held to the box
        {{1000, 360}, 100, 100, {98, 35}},      // 35.28 truncated
        {{20000, 1}, 392, 342, {390, 1}},       // never thinner than a pixel
        {{300, 200}, 2, 342, {}},               // no room
        {{}, 392, 342, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThumbnailSize(c.picture, c.boxW, c.boxH), c.thumb) << c.picture.width() << "x" << c.picture.height();
}

TEST(PictureTextTest, ProportionalSizesReachOneLimit)
{
    struct Case {
        QSize picture;
        qint64 maxW, maxH;
        QSize scaled;
    };
    // The smaller of the two ratios applies to both sides, without a margin. For 1000 x 2000 these
    // are 1000 / 1000 = 1 and 545 / 2000 = 0.2725, so the width becomes 272.5, cut to 272. Small
    // pictures grow here too.
    const Case cases[] = {
        {{2000, 1000}, 1000, 545, {1000, 500}},
        {{1000, 2000}, 1000, 545, {272, 545}},
        {{100, 50}, 1000, 1000, {1000, 500}},
        {{600, 800}, 300, 300, {225, 300}},
        {{300, 200}, 0, 100, {}},
        {{}, 100, 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProportionalSize(c.picture, c.maxW, c.maxH), c.scaled) << c.picture.width() << "x" << c.picture.height();
}

TEST(PictureTextTest, ScaledCopiesHoldTheWholeSourceAndLeaveItAlone)
{
    // Each source is 200 x 100, its halves in two colours. A new picture is
    // opaque white, so a transparent half (a scan or a logo) shows white.
    struct Case {
        const char* what;
        QImage::Format format;
        QRgb left;
        QRgb right;
        QRgb rightCopied;
    };
    const Case cases[] = {
        {"opaque", QImage::Format_RGB32, qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 255)},
        {"transparent half", QImage::Format_ARGB32, qRgb(0, 0, 255), qRgba(0, 0, 0, 0), qRgba(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage source(200, 100, c.format);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                source.setPixel(x, y, x < 100 ? c.left : c.right);
        // QImage shares its pixels until one copy is written to, so this keeps the old ones even
        // if a scaling function were to paint on source.
        const QImage before = source;

        // The arguments differ but lead to the same size: the thumbnail loses 2 from its box of
        // 52, the others take 50 as it is, and 50 * 100 / 200 gives the height of 25.
        const QImage copies[] = {GetThumbnailForPhoto(source, 52, 52), ProportionalScale(source, 50, 50),
                                 ResizeToFit(source, 50, 50), ScaledCopy(source, QSize(50, 25))};
        for (const QImage& copy : copies) {
            ASSERT_EQ(copy.size(), QSize(50, 25));
            EXPECT_EQ(copy.depth(), 32);
            // Both pixels lie near the outer edges, away from the seam at column 25 where scaling
            // may mix the two colours. They also show that the copy spans the source's full width
            // and not just a part of it.
            EXPECT_EQ(copy.pixel(1, 12), c.left);
            EXPECT_EQ(copy.pixel(48, 12), c.rightCopied);
        }
        EXPECT_EQ(source, before);
    }
    EXPECT_TRUE(GetThumbnailForPhoto(QImage(), 100, 100).isNull());
    EXPECT_TRUE(ProportionalScale(QImage(), 100, 100).isNull());
}

} // namespace
