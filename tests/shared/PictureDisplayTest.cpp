#include "shared/PictureDisplay.h"

#include "data/PictureText.h"
#include "shared/EmbeddedPictures.h"
#include "shared/PictureGallery.h"

#include "TestFixture.h"
#include "UserInput.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>

namespace {

class PictureDisplayTest : public testing_support::AppFixture {
protected:
    void TearDown() override
    {
        for (WinPict* w : viewers())
            w->close();
        testing_support::settle();
        AppFixture::TearDown();
    }

    // The picture viewers open now.
    static QList<WinPict*> viewers()
    {
        QList<WinPict*> out;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* v = qobject_cast<WinPict*>(w); v && v->isVisible())
                out << v;
        }
        return out;
    }

    static QByteArray pictureText(int w, int h)
    {
        QImage p(w, h, QImage::Format_RGB32);
        p.fill(Qt::darkBlue);
        return GlobalModule::PictureToString(p);
    }

    static QRect available() { return QGuiApplication::screens().first()->availableGeometry(); }
};

TEST_F(PictureDisplayTest, EachPictureOpensItsOwnViewerFittedToTheScreen)
{
    const QRect screen = available();
    // Wider than the screen is high, so the width decides.
    const QByteArray text = pictureText(screen.width() * 2, screen.height() / 2);
    GlobalModule::String2Image(text, QStringLiteral("Roof seal"));
    ASSERT_EQ(viewers().size(), 1);
    WinPict* viewer = viewers().first();
    EXPECT_NE(viewer, WinPict::instance());
    const QSize shown = viewer->IWpic->Image().size();
    EXPECT_EQ(shown, QSize(screen.width(), screen.height() / 4));
    // The whole picture stays in view: the well holds it exactly.
    EXPECT_EQ(viewer->IWpic->size(), shown);
    EXPECT_EQ(viewer->size(), QSize(shown.width(), shown.height() + 55));
    EXPECT_EQ(viewer->laName->text(), "Roof seal");
    EXPECT_EQ(viewer->pos(), QPoint(0, screen.top() + 24));

    // A tall picture is reduced to the well and the window centred.
    GlobalModule::String2Image(pictureText(100, 4000).toBase64(), QStringLiteral("Hitch"));
    ASSERT_EQ(viewers().size(), 2);
    WinPict* tall = viewers().first() == viewer ? viewers().last() : viewers().first();
    const QSize tallShown = tall->IWpic->Image().size();
    EXPECT_NEAR(tallShown.height(), screen.height() - 55, 1);
    // A narrow picture leaves the window at its smallest width.
    EXPECT_EQ(tall->size(), QSize(std::max(64, tallShown.width()), tallShown.height() + 55));
    EXPECT_EQ(tall->x(), int(screen.width() / 2.0 - tall->width() / 2.0));
}

// A viewer opens 24 below the free area's top unless its frame would then
// reach below the area: then it moves up as far as that takes, and a window
// as high as the area stands at its top.
TEST_F(PictureDisplayTest, AViewerStaysInsideTheScreensFreeArea)
{
    QWidget front;
    front.show();
    front.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &front);
    const QRect area = available();
    const int frame = front.frameGeometry().height() - front.height();
    struct Case {
        int windowHeight, top;
    } const cases[] = {{300, area.top() + 24},
                       {area.height() - 24 - frame, area.top() + 24},
                       {area.height() - 14 - frame, area.top() + 14},
                       {area.height(), area.top()}};
    for (const Case& c : cases) {
        front.activateWindow();
        QApplication::processEvents();
        // Twice the free area's width: the picture is halved, then shown whole.
        GlobalModule::String2Image(pictureText(area.width() * 2, (c.windowHeight - 55) * 2).toBase64(),
                                   QStringLiteral("Awning"));
        ASSERT_EQ(viewers().size(), 1);
        WinPict* viewer = viewers().first();
        EXPECT_EQ(viewer->height(), c.windowHeight);
        EXPECT_EQ(viewer->frameGeometry().top(), c.top) << c.windowHeight;
        if (c.windowHeight + frame <= area.height()) {
            EXPECT_LE(viewer->frameGeometry().bottom(), area.bottom()) << c.windowHeight;
        }
        viewer->close();
        testing_support::settle();
    }
}

TEST_F(PictureDisplayTest, TextWithoutAPictureOpensNothing)
{
    for (const QByteArray& text : {QByteArray(), QByteArray("GetSaveFolderItem(filter"), QByteArray("garbage"),
                                   pictureText(40, 40).left(50)})
        GlobalModule::String2Image(text, QStringLiteral("x"));
    EXPECT_TRUE(viewers().isEmpty());
}

TEST_F(PictureDisplayTest, AMissingPictureShowsTheShippedPlaceholderFittedToTheWell)
{
    const EmbeddedPictures::Picture blank = EmbeddedPictures::picBlank();
    ASSERT_TRUE(blank);
    ASSERT_EQ(blank->size(), QSize(320, 240));

    WinPict win;
    GlobalModule::ShowPicIW1(QImage(), win.IWpic, &win);
    EXPECT_EQ(win.IWpic->Image(), blank->convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(win.size(), blank->size() + QSize(0, 55));

    // A record's picture well: the placeholder shrinks to a smaller well and
    // keeps its own size in a larger one.
    for (const QSize well : {QSize(160, 200), QSize(400, 300)}) {
        WinPict::ImageWell iw;
        iw.resize(well);
        PictureGallery::ShowInWell(QImage(), &iw);
        const QSize expected = well.width() < 320 ? QSize(160, 120) : QSize(320, 240);
        EXPECT_EQ(iw.Image().size(), expected);
        EXPECT_EQ(iw.Image().pixel(2, 2), blank->pixel(4, 4));
    }
}

TEST_F(PictureDisplayTest, APicturePrintsOnOnePageAfterBothDialogs)
{
    GlobalModule::ImagePagePrint(pictureText(300, 200));
    EXPECT_EQ(printer.pageSetups, 1);
    EXPECT_EQ(printer.titles.size(), 1);
    EXPECT_EQ(printer.pageCount, 1);
    EXPECT_GT(QFile(printer.lastFile).size(), 1000);
}

TEST_F(PictureDisplayTest, NothingPrintsWithoutAPictureOrWhenCancelled)
{
    GlobalModule::ImagePagePrint(QByteArray());
    GlobalModule::ImagePagePrint(QByteArray("\x89PNG\r\n\x1a\n broken"));
    EXPECT_EQ(printer.pageSetups, 0);

    printer.cancelPageSetup = true;
    GlobalModule::ImagePagePrint(pictureText(30, 20));
    EXPECT_EQ(printer.pageSetups, 1);
    EXPECT_TRUE(printer.titles.isEmpty());

    printer.cancelPageSetup = false;
    printer.cancelPrint = true;
    GlobalModule::ImagePagePrint(pictureText(30, 20));
    EXPECT_EQ(printer.titles.size(), 1);
    EXPECT_TRUE(printer.lastFile.isEmpty());
}

} // namespace
