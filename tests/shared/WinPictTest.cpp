/*
 * Exercises a picture window through its layout, the scaling of large pictures, its two ways of
 * closing and the painting of its picture. Some tests build windows of their own, others use the
 * shared one that instance() hands out and the static ImageShow() works on. The shared window
 * outlives a single call, so the fixture closes it after each test and lets pending events run.
 */
#include "shared/WinPict.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

class WinPictTest : public testing_support::AppFixture {
protected:
    void TearDown() override
    {
        if (QWidget* w = WinPict::instance())
            w->close();
        // Closing the shared window destroys it through the event loop, so events must run here or
        // the next test could meet the old window and its picture.
        testing_support::settle();
        AppFixture::TearDown();
    }

    static QImage picture(int w, int h, QColor colour = Qt::darkRed)
    {
        // A QImage made from a size starts with undefined pixels, so it has to be filled before
        // use.
        QImage p(w, h, QImage::Format_ARGB32);
        p.fill(colour);
        return p;
    }
};

TEST_F(WinPictTest, NewWindowIsHiddenWithItsControlsInPlace)
{
    WinPict win;
    EXPECT_FALSE(win.isVisible());
    EXPECT_EQ(win.windowTitle(), "Wendmoor - Picture");
    EXPECT_EQ(win.size(), QSize(1000, 600));
    EXPECT_FALSE(win.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(win.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(win.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(win.IWpic->geometry(), QRect(0, 0, 1000, 545));
    EXPECT_EQ(win.PushButton1->geometry(), QRect(900, 557, 80, 20));
    EXPECT_EQ(win.PushButton1->text(), "Close");
    EXPECT_EQ(win.laName->geometry(), QRect(134, 552, 715, 30));
    EXPECT_TRUE(win.laName->text().isEmpty());
    EXPECT_TRUE(win.laName->font().bold());
    EXPECT_TRUE(win.laName->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(win.IWpic->Image().isNull());
    // 14 px, so the caption fits its 20-high button (at 14 points it was cut).
    EXPECT_EQ(win.PushButton1->font().pixelSize(), 14);
    EXPECT_EQ(win.laName->font().pixelSize(), 14);
    EXPECT_LE(QFontMetrics(win.PushButton1->font()).height(), win.PushButton1->height());
}

TEST_F(WinPictTest, ControlsFollowTheSizeCodeGivesAndUsersCannotChangeIt)
{
    WinPict win;
    win.SetSize(1400, 900);
    EXPECT_EQ(win.minimumSize(), win.maximumSize());
    // The controls keep fixed distances from the right and bottom edges: the picture area ends 55
    // above the bottom (900 - 55 = 845) and the button starts 100 from the right (1400 - 100 =
    // 1300).
    EXPECT_EQ(win.IWpic->geometry(), QRect(0, 0, 1400, 845));
    EXPECT_EQ(win.PushButton1->geometry(), QRect(1300, 857, 80, 20));
    EXPECT_EQ(win.laName->geometry(), QRect(134, 852, 1115, 30));
    // Each side is limited by itself: 10 is raised to 64 and 50000 is lowered to 32000.
    win.SetSize(10, 50000);
    EXPECT_EQ(win.size(), QSize(64, 32000));
}

TEST_F(WinPictTest, ImageShowReducesLargePicturesOnlyAndWorksOnTheSharedWindow)
{
    WinPict* shared = WinPict::instance();
    EXPECT_EQ(WinPict::instance(), shared);

    WinPict::ImageShow(QImage());
    EXPECT_TRUE(shared->IWpic->Image().isNull());

    WinPict::ImageShow(picture(200, 100));
    EXPECT_EQ(shared->IWpic->Image().size(), QSize(200, 100));

    WinPict other;
    WinPict::ImageShow(picture(2000, 1000));
    // The width decides here: 2000 is halved to 1000, and the height is halved with it to keep the
    // proportions.
    EXPECT_EQ(shared->IWpic->Image().size(), QSize(1000, 500));
    EXPECT_TRUE(other.IWpic->Image().isNull());
    EXPECT_FALSE(shared->isVisible());
    EXPECT_EQ(shared->size(), QSize(1000, 600));

    WinPict::ImageShow(QImage());
    // A null image leaves the picture that is already there, rather than clearing it.
    EXPECT_EQ(shared->IWpic->Image().size(), QSize(1000, 500));
}

TEST_F(WinPictTest, CloseButtonHidesAndTheCloseBoxEndsTheWindow)
{
    WinPict* shared = WinPict::instance();
    WinPict::ImageShow(picture(300, 200));
    shared->laName->setText(QStringLiteral("Front"));
    shared->show();
    testing_support::click(shared->PushButton1, QPoint(5, 5));
    EXPECT_FALSE(shared->isVisible());
    testing_support::settle();

    // Had the button destroyed the window, the events just run would have removed it and
    // instance() would give another one. Picture and caption must therefore survive the hiding.
    ASSERT_EQ(WinPict::instance(), shared);
    shared->show();
    EXPECT_EQ(shared->IWpic->Image().size(), QSize(300, 200));
    EXPECT_EQ(shared->laName->text(), "Front");

    // A QPointer turns null when its object is destroyed; the plain pointer would dangle after the
    // close.
    QPointer<WinPict> gone = shared;
    shared->close();
    testing_support::settle();
    EXPECT_TRUE(gone.isNull());
    EXPECT_NE(WinPict::instance(), nullptr);
    EXPECT_TRUE(WinPict::instance()->IWpic->Image().isNull());
}

TEST_F(WinPictTest, TheWellShowsItsPictureCentred)
{
    WinPict win;
    win.IWpic->setImage(picture(100, 45, Qt::blue));
    const QImage shot = win.IWpic->grab().toImage();
    // The picture area is 1000 by 545, so a picture of 100 by 45 starts at x (1000 - 100) / 2 =
    // 450 and y (545 - 45) / 2 = 250. The points at 451,251 and at the centre lie inside it, while
    // x 440 and y 240 lie 10 pixels outside.
    EXPECT_EQ(shot.pixelColor(500, 272), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(451, 251), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(440, 272), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(500, 240), QColor(Qt::blue));
}

} // namespace
