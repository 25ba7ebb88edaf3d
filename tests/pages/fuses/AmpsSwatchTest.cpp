/*
 * Checks the colour lookup for fuse amperages and the round swatch painted with it. The first test
 * compares AmpsColour with a table of expected colours and then with the amperages offered to the
 * user. The second renders an AmpsSwatch into an image and compares its pixels with the same
 * lookup.
 */
#include "pages/fuses/AmpsSwatch.h"

#include "pages/fuses/FuseRecords.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

TEST(AmpsSwatch, EveryAmperageButNinetyHasItsTableColour)
{
    const struct {
        const char* amps;
        QRgb rgb;
    } cases[] = {
        {"0.5", 0x2D3092}, {"1", 0x2B2E34},  {"2", 0xC4C4C6},  {"3", 0xA35DAE},  {"4", 0xFC9BC9},
        {"5", 0xDC924C},   {"7.5", 0xA95842}, {"10", 0xFF2D16}, {"15", 0x009CCE}, {"20", 0xFFEA3D},
        {"25", 0xFFFEFE},  {"30", 0x55B18B}, {"35", 0x008752}, {"40", 0xFFB130}, {"50", 0xFF2D16},
        {"60", 0x009CCE},  {"70", 0xDC924C}, {"80", 0xFFFEFE}, {"100", 0xA35DAE}, {"120", 0xB31663},
    };
    for (const auto& c : cases) {
        const auto colour = AmpsColour(QString::fromUtf8(c.amps));
        ASSERT_TRUE(colour) << c.amps;
        // The mask drops the alpha byte, which the table leaves out: 0xFF2D3092 is compared as
        // 0x2D3092.
        EXPECT_EQ(colour->rgb() & 0xFFFFFF, c.rgb) << c.amps;
    }
    EXPECT_FALSE(AmpsColour(QStringLiteral("90")));
    // A decimal comma is not read as a point, though "7.5" has a colour.
    EXPECT_FALSE(AmpsColour(QStringLiteral("7,5")));
    // Every amperage offered but "90" has its colour.
    for (const QString& amps : FuseRecords::FuseAmps())
        EXPECT_EQ(AmpsColour(amps).has_value(), amps != QLatin1String("90")) << amps.toStdString();
}

TEST(AmpsSwatch, DrawsARoundDotInTheSameColourLightAndDark)
{
    AmpsSwatch swatch;
    swatch.resize(20, 20);
    for (bool dark : {false, true}) {
        QPalette palette;
        palette.setColor(QPalette::Window, dark ? QColor(0x1E, 0x1E, 0x1E) : QColor(0xEC, 0xEC, 0xEC));
        palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
        swatch.setPalette(palette);
        for (const char* amps : {"15", "20", "90"}) {
            swatch.SetAmps(QString::fromUtf8(amps));
            QImage image(20, 20, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            swatch.render(&image);
            // "90" has no colour and is drawn black, under the dark palette too, so a dot taken
            // from the palette's white text colour would fail here.
            const QRgb expected = AmpsColour(QString::fromUtf8(amps)).value_or(QColor(Qt::black)).rgb();
            EXPECT_EQ(image.pixel(10, 10), expected) << amps << " dark " << dark;
            // A dot: the corners stay empty.
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << amps;
            EXPECT_EQ(qAlpha(image.pixel(19, 19)), 0) << amps;
        }
    }
}
