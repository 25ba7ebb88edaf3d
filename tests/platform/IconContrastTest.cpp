/*
 * Small drawn icons check how contrast is measured, which ink colour an icon is taken to have, and
 * when it gets an outline against a window colour. The square from the helper goes through
 * ReadableIcon, and single pixels of the result are then compared. Those pixel positions depend on
 * where the helper puts the square, so the two have to change together.
 */
#include "platform/IconContrast.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// A 12 x 12 picture with a filled square of `ink` in its middle.
QImage square(const QColor& ink)
{
    // The format needs an alpha channel, since the empty margin must stay transparent for the
    // outline checks.
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The square covers pixels 4 to 7 both ways, which leaves a margin of four pixels for an
    // outline.
    p.fillRect(QRect(4, 4, 4, 4), ink);
    return image;
}

TEST(IconContrastTest, ContrastRatiosRunFromOneToTwentyOne)
{
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21. The order
    // of the two colours does not matter.
    EXPECT_NEAR(platform::ContrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(platform::ContrastRatio(Qt::white, Qt::black), 21.0, 0.01);
    EXPECT_NEAR(platform::ContrastRatio(QColor(0x4C, 0x4C, 0x4C), QColor(0x4C, 0x4C, 0x4C)), 1.0, 0.001);
    EXPECT_NEAR(platform::ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.02);
    // Without a visible pixel there is no ink to measure, and the answer is an invalid colour.
    EXPECT_FALSE(platform::InkColour(square(Qt::transparent)).isValid());
    EXPECT_EQ(platform::InkColour(square(QColor(0x27, 0x3C, 0x75))), QColor(0x27, 0x3C, 0x75));
}

TEST(IconContrastTest, AnIconOnlyGetsAnOutlineWhereItWouldNotStandOut)
{
    struct Case {
        const char* what;
        QColor ink;
        QColor background;
        QColor outline;   // invalid: the icon stays as it is
    };
    // The ratio alone does not decide. Pale green on the light window reaches only about 1.2, less
    // than the 1.4 or so of dark grey on the dark one, and still stays as it is.
    const Case cases[] = {
        {"dark grey on a dark window", QColor(0x4C, 0x4C, 0x4C), QColor(0x35, 0x35, 0x35), Qt::white},
        {"navy on a dark window", QColor(0x27, 0x3C, 0x75), QColor(0x2D, 0x2D, 0x2D), Qt::white},
        {"pale green on a light window", QColor(0xB8, 0xE9, 0x94), QColor(0xEF, 0xEF, 0xEF), QColor()},
        {"dark grey on a light window", QColor(0x4C, 0x4C, 0x4C), QColor(0xEF, 0xEF, 0xEF), QColor()},
        {"orange on a dark window", QColor(0xFF, 0x93, 0x00), QColor(0x35, 0x35, 0x35), QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage icon = square(c.ink);
        const QImage shown = platform::ReadableIcon(icon, c.background);
        ASSERT_EQ(shown.size(), icon.size());
        // The icon itself is drawn unchanged in either case.
        EXPECT_EQ(QColor(shown.pixel(5, 5)), c.ink);
        if (!c.outline.isValid()) {
            EXPECT_EQ(shown, icon);
            continue;
        }
        // A pixel round the shape, and no further.
        EXPECT_EQ(QColor(shown.pixel(3, 5)), c.outline);
        // This pixel touches the square only at its corner, so the outline must go round
        // diagonally too.
        EXPECT_EQ(QColor(shown.pixel(8, 8)), c.outline);
        // Two pixels out from the square the picture must still be fully transparent.
        EXPECT_EQ(qAlpha(shown.pixel(2, 5)), 0);
        EXPECT_EQ(qAlpha(shown.pixel(9, 9)), 0);
    }
}

} // namespace
